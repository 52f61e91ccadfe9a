// A paper without a title page (a title set apart, a byline and a date over
// the text, in one section) fixed under a two-column guide through
// `margentquire fix`: a continuous section break ends the front matter, the
// columns go on the body's section below it, and LibreOffice draws the
// title across the page. Release builds only.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "corpus_runs.h"
#include "docx/zip.h"
#include "support/docx_builder.h"
#include "support/render.h"

namespace mq::cli {
namespace {

namespace render = ::mq::testing::render;
using testing::TempDir;
using namespace testing::corpus;

const std::string TITLE = "Sleep and Memory in First-Year Students";

std::string paper() {
    const std::string centre = "<w:jc w:val=\"center\"/>";
    const std::string size = "<w:rPr><w:sz w:val=\"24\"/></w:rPr>";
    std::string b = "<w:p><w:pPr>" + centre + "</w:pPr><w:r><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr><w:t>" + TITLE +
                    "</w:t></w:r></w:p>";
    for (const char* line : {"Jordan A. Lee", "Department of Psychology, Northfield College"})
        b += "<w:p><w:pPr>" + centre + "</w:pPr><w:r>" + size + "<w:t>" + line + "</w:t></w:r></w:p>";
    b += "<w:p/>";
    b += "<w:p><w:r><w:rPr><w:b/><w:sz w:val=\"24\"/></w:rPr><w:t>Introduction</w:t></w:r></w:p>";
    for (int i = 0; i < 6; ++i)
        b += "<w:p><w:pPr><w:ind w:firstLine=\"720\"/></w:pPr><w:r>" + size +
             "<w:t>Students who slept at least seven hours a night recalled more of the word lists the next "
             "morning, and the effect held across the whole term of the study.</w:t></w:r></w:p>";
    b += "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
         "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
    return ::mq::testing::DocxBuilder().body(b).bytes();
}

std::string document_xml(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    for (const docx::zip::Member& m : docx::zip::read_archive(bytes.str()))
        if (m.name == "word/document.xml") return std::string(m.data.begin(), m.data.end());
    return {};
}

TEST(TitleColumnsRender, ColumnsStartBelowTheTitleBlock) {
#ifdef MQ_UNDER_SANITIZER
    GTEST_SKIP() << "the render papers run in the release build only";
#endif
    TempDir work, streams;
    const std::string original = work / "paper.docx";
    const std::string copy = work / "copy.docx";
    const std::string again = work / "again.docx";
    std::ofstream(original, std::ios::binary) << paper();
    const RunResult r = run_program({"fix", original, "--spec", "IEEE-Conference", "--json", "--out", copy},
                                    streams.path(), "fix", std::chrono::seconds(60));
    ASSERT_EQ(judge(r), "");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("section break"), std::string::npos) << r.out;

    // The title section ends on the empty line under the affiliation; the
    // body's section, continuous, holds the two columns.
    const std::string xml = document_xml(copy);
    const std::size_t affiliation = xml.find("Northfield College");
    const std::size_t title_end = xml.find("<w:sectPr", affiliation);
    const std::size_t heading = xml.find(">Introduction<");
    const std::size_t body_end = xml.find("<w:sectPr", heading);
    ASSERT_NE(affiliation, std::string::npos);
    ASSERT_NE(heading, std::string::npos);
    ASSERT_LT(title_end, heading);
    ASSERT_NE(body_end, std::string::npos);
    const std::string title_sect = xml.substr(title_end, xml.find("</w:sectPr>", title_end) - title_end);
    const std::string body_sect = xml.substr(body_end);
    EXPECT_EQ(title_sect.find("w:num="), std::string::npos) << title_sect;
    EXPECT_NE(body_sect.find("<w:type w:val=\"continuous\"/>"), std::string::npos) << body_sect;
    EXPECT_NE(body_sect.find("w:num=\"2\""), std::string::npos) << body_sect;

    // A second fix sets no columns and adds no break.
    const RunResult second = run_program({"fix", copy, "--spec", "IEEE-Conference", "--json", "--out", again},
                                         streams.path(), "fix-again", std::chrono::seconds(60));
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out.find("section break"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("Text columns"), std::string::npos) << second.out;
    EXPECT_EQ(second.out.find("share one section"), std::string::npos) << second.out;

    // Drawn: the title is centred on the page, not in the left column.
    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    const std::vector<std::string> pdfs = render::render_batch({copy}, work / "pdf");
    const render::Drawing d = render::read_drawing(pdfs.at(0));
    ASSERT_FALSE(d.pages.empty());
    bool seen = false;
    for (const render::Line& l : d.pages[0].lines) {
        if (l.text().rfind("Sleep and Memory", 0) != 0) continue;
        seen = true;
        EXPECT_NEAR(l.box.mid_x(), d.pages[0].width / 2, 12.0) << l.text();
    }
    EXPECT_TRUE(seen);
}

// An IEEE paper whose first line names itself the title, bold and flush
// left, over its byline, then sections under Heading 1: the title is not
// made a section heading, the byline keeps its lines flush, and both are
// drawn across the page above the two columns.
TEST(TitleColumnsRender, ALabelledTitleAndItsBylineSpanThePageUnindented) {
#ifdef MQ_UNDER_SANITIZER
    GTEST_SKIP() << "the render papers run in the release build only";
#endif
    const std::string styles =
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/><w:basedOn "
        "w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>";
    const std::string size = "<w:rPr><w:sz w:val=\"24\"/></w:rPr>";
    std::string b = "<w:p><w:r><w:rPr><w:b/><w:sz w:val=\"24\"/></w:rPr><w:t>Title: Reading Habits of First-Year "
                    "Students</w:t></w:r></w:p>";
    for (const char* line : {"Jordan A. Lee", "Department of Psychology, Northfield College", "jlee@northfield.edu"})
        b += "<w:p><w:r>" + size + "<w:t>" + std::string(line) + "</w:t></w:r></w:p>";
    for (const char* heading : {"Introduction", "Method"}) {
        b += "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>" + std::string(heading) + "</w:t></w:r></w:p>";
        for (int i = 0; i < 4; ++i)
            b += "<w:p><w:r>" + size +
                 "<w:t>Students who read for pleasure each week wrote longer essays by the end of the term, and the "
                 "effect held in every class of the study.</w:t></w:r></w:p>";
    }
    b += "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
         "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
    TempDir work, streams;
    const std::string original = work / "labelled.docx";
    const std::string copy = work / "labelled-copy.docx";
    std::ofstream(original, std::ios::binary) << ::mq::testing::DocxBuilder().body(b).styles(styles).bytes();
    const RunResult r = run_program({"fix", original, "--spec", "IEEE-Conference", "--json", "--out", copy},
                                    streams.path(), "fix", std::chrono::seconds(60));
    ASSERT_EQ(judge(r), "");
    ASSERT_EQ(r.status, 0) << r.err;

    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    const std::vector<std::string> pdfs = render::render_batch({copy}, work / "pdf");
    const render::Drawing d = render::read_drawing(pdfs.at(0));
    ASSERT_FALSE(d.pages.empty());
    const render::Page& page = d.pages[0];
    std::optional<double> title_left;
    for (const render::Line& l : page.lines)
        if (l.text().rfind("Title: Reading Habits of First-Year Students", 0) == 0) title_left = l.box.x0;
    ASSERT_TRUE(title_left) << "the title is drawn as typed, not in small capitals";
    // Flush left, where the author set it, not centred as a heading.
    EXPECT_LT(*title_left, page.width / 6) << *title_left;
    for (const char* line : {"Jordan A. Lee", "jlee@northfield.edu"}) {
        bool seen = false;
        for (const render::Line& l : page.lines)
            if (l.text().rfind(line, 0) == 0) {
                seen = true;
                EXPECT_NEAR(l.box.x0, *title_left, 2.0) << line << " takes no first-line indent";
            }
        EXPECT_TRUE(seen) << line;
    }
    // The department line is drawn whole on one line across the page.
    bool whole = false;
    for (const render::Line& l : page.lines)
        whole = whole || l.text() == "Department of Psychology, Northfield College";
    EXPECT_TRUE(whole) << "the byline is set above the columns";
}

}  // namespace
}  // namespace mq::cli

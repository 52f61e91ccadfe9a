// A title its author set lower with empty paragraphs, fixed through
// `margentquire fix` and drawn by LibreOffice: the fix counts the empty
// paragraphs, so the title is not pushed further down on top of them.
// Release builds only.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "corpus_runs.h"
#include "support/docx_builder.h"
#include "support/render.h"

namespace mq::cli {
namespace {

namespace render = ::mq::testing::render;
using nlohmann::json;
using testing::TempDir;
using namespace testing::corpus;

const std::string DOUBLE = "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>";
const std::string TITLE = "Reading Habits of First-Year Students";

std::string text(const std::string& t, const std::string& ppr) {
    return "<w:p><w:pPr>" + ppr + "</w:pPr><w:r><w:t xml:space=\"preserve\">" + t + "</w:t></w:r></w:p>";
}

// Three empty double-spaced lines, then the title page, then the body.
std::string paper() {
    const std::string centre = DOUBLE + "<w:jc w:val=\"center\"/>";
    std::string b;
    for (int i = 0; i < 3; ++i) b += "<w:p><w:pPr>" + DOUBLE + "</w:pPr></w:p>";
    for (const std::string& line : {TITLE, std::string("Jordan A. Lee"), std::string("Northfield College"),
                                    std::string("PSY 101: Introduction to Psychology"), std::string("October 14, 2024")})
        b += text(line, centre);
    b += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
    for (int i = 0; i < 3; ++i)
        b += text("Students who read for pleasure at least one hour a week rated their confidence higher.",
                  DOUBLE + "<w:ind w:firstLine=\"720\"/>");
    b += "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
         "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
    return ::mq::testing::DocxBuilder()
        .body(b)
        .styles("<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New "
                "Roman\"/><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>"
                "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
                "</w:style>")
        .bytes();
}

// How far below the top margin the title's first word is drawn on page 1.
std::optional<double> title_drop(const std::string& pdf) {
    const render::Drawing d = render::read_drawing(pdf);
    if (d.pages.empty()) return std::nullopt;
    for (const render::Line& l : d.pages[0].lines)
        if (l.text().rfind("Reading Habits", 0) == 0) return l.box.y0 - 72.0;
    return std::nullopt;
}

TEST(TitlePlaceRender, EmptyParagraphsAboveTheTitleCountWhenTheFixPlacesIt) {
#ifdef MQ_UNDER_SANITIZER
    GTEST_SKIP() << "the render papers run in the release build only";
#endif
    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    TempDir work, streams;
    const std::string original = work / "paper.docx";
    const std::string copy = work / "copy.docx";
    std::ofstream(original, std::ios::binary) << paper();
    const RunResult r = run_program({"fix", original, "--spec", "APA-Student", "--json", "--out", copy},
                                    streams.path(), "fix", std::chrono::seconds(60));
    ASSERT_EQ(judge(r), "");
    ASSERT_EQ(r.status, 0) << r.err;

    const std::vector<std::string> pdfs = render::render_batch({original, copy}, work / "pdf");
    const std::optional<double> before = title_drop(pdfs.at(0));
    const std::optional<double> after = title_drop(pdfs.at(1));
    ASSERT_TRUE(before && after);
    // Three double-spaced 12 pt lines already set it inside APA's three to
    // four lines, on the paper and on the copy (72 pt more on top of them
    // would draw it six lines down).
    for (const double drop : {*before, *after}) {
        EXPECT_GE(drop, 60.0);
        EXPECT_LE(drop, 110.0);
    }

    // The copy re-checks as placed, and a second fix writes no title move.
    const RunResult check = run_program({"check", copy, "--spec", "APA-Student", "--json"}, streams.path(), "check",
                                        std::chrono::seconds(60));
    ASSERT_EQ(check.status == 0 || check.status == 1, true) << check.err;
    for (const json& f : json::parse(check.out)["findings"])
        if (f["dimension"] == "title_page_layout") {
            EXPECT_EQ(f["severity"], "pass") << f.dump();
        }
}

// The text lines of one page, page numbers and running heads left out.
std::vector<std::string> page_text(const render::Drawing& d, std::size_t page) {
    std::vector<std::string> out;
    if (page >= d.pages.size()) return out;
    for (const render::Line& l : d.pages[page].lines)
        if (!l.furniture) out.push_back(l.text());
    return out;
}

std::string styled_paper(const std::string& body, bool settings = false) {
    ::mq::testing::DocxBuilder b;
    if (settings) b.settings("");
    return b
        .body(body +
              "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
              "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>")
        .styles("<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New "
                "Roman\"/><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>"
                "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
                "</w:style><w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:name w:val=\"Title\"/>"
                "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr></w:style>"
                "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
                "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>")
        .bytes();
}

const std::string BODY_TEXT =
    "Students who read for pleasure at least one hour a week rated their confidence higher than those who did not.";

// A converter's front matter, longer than seven lines, then a heading.
std::string converter_paper() {
    std::string b = text("Reading Habits of First-Year Students", "<w:pStyle w:val=\"Title\"/>");
    for (const char* line : {"Jordan A. Lee1 and Sam Roe2", "1 Department of Psychology, Northfield College",
                             "2 School of Education, Another College", "Draft version",
                             "Correspondence concerning this article should be addressed to Jordan A. Lee.",
                             "jlee@example.edu", "Word count: 4683 words", "Keywords: reading, confidence"})
        b += text(line, "");
    b += text("Introduction", "<w:pStyle w:val=\"Heading1\"/>");
    for (int i = 0; i < 6; ++i) b += text(BODY_TEXT, DOUBLE + "<w:ind w:firstLine=\"720\"/>");
    return styled_paper(b);
}

// A title page that reaches its own page through empty paragraphs only.
std::string flow_paper() {
    const std::string centre = "<w:spacing w:after=\"240\" w:line=\"480\" w:lineRule=\"auto\"/><w:jc w:val=\"center\"/>";
    std::string b;
    for (const char* line : {"Reading Habits of First-Year Students", "Jordan A. Lee", "Northfield College",
                             "PSY 101: Introduction to Psychology", "October 14, 2024"})
        b += text(line, centre);
    for (int i = 0; i < 17; ++i) b += "<w:p><w:pPr>" + DOUBLE + "</w:pPr></w:p>";
    for (int i = 0; i < 6; ++i) b += text(BODY_TEXT, DOUBLE + "<w:ind w:firstLine=\"720\"/>");
    return styled_paper(b);
}

// Through a fix the front matter stays on page 1 as a whole, nothing joins
// it and nothing leaves it, and the text starts page 2.
TEST(TitlePlaceRender, TheFrontMatterComesThroughAFixWhole) {
#ifdef MQ_UNDER_SANITIZER
    GTEST_SKIP() << "the render papers run in the release build only";
#endif
    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    struct Case {
        const char* name;
        std::string paper;
    };
    const Case cases[] = {{"a converter's front matter", converter_paper()}, {"kept by flow", flow_paper()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir work, streams;
        const std::string original = work / "paper.docx";
        const std::string copy = work / "copy.docx";
        std::ofstream(original, std::ios::binary) << c.paper;
        const RunResult r = run_program({"fix", original, "--spec", "APA-Student", "--json", "--out", copy},
                                        streams.path(), "fix", std::chrono::seconds(60));
        ASSERT_EQ(judge(r), "");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> pdfs = render::render_batch({original, copy}, work / "pdf");
        const render::Drawing before = render::read_drawing(pdfs.at(0));
        const render::Drawing after = render::read_drawing(pdfs.at(1));
        auto is_text = [](const std::string& line) {
            return line.rfind("Introduction", 0) == 0 || line.rfind("Students", 0) == 0;
        };
        // The original's page 1 down to its text, if the text starts there.
        std::vector<std::string> front;
        for (const std::string& line : page_text(before, 0)) {
            if (is_text(line)) break;
            front.push_back(line);
        }
        ASSERT_GE(front.size(), 5u);
        EXPECT_EQ(page_text(after, 0), front);
        const std::vector<std::string> page_two = page_text(after, 1);
        ASSERT_FALSE(page_two.empty());
        EXPECT_TRUE(is_text(page_two.front())) << page_two.front();
    }
}

// A cover of label/value lines over a section break (its values in a
// table of underlined cells), then the text: fixed under each guide it is
// drawn where its author drew it, line for line, on a page of its own.
std::string cover_paper() {
    const std::string centre = "<w:jc w:val=\"center\"/><w:spacing w:line=\"360\" w:lineRule=\"auto\"/>";
    const std::string under =
        "<w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/><w:tcBorders><w:bottom w:val=\"single\" w:sz=\"4\"/>"
        "</w:tcBorders></w:tcPr>";
    std::string b = text("Bachelor Thesis", centre + "<w:spacing w:before=\"1200\" w:after=\"600\"/>");
    for (int i = 0; i < 4; ++i) b += "<w:p><w:pPr>" + centre + "</w:pPr></w:p>";
    b += "<w:tbl><w:tblPr><w:jc w:val=\"center\"/></w:tblPr>";
    for (const char* label : {"Name:", "Student ID:", "Department:", "Supervisor:"})
        b += "<w:tr><w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr>" + text(label, "") + "</w:tc><w:tc>" +
             under + text("", "") + "</w:tc></w:tr>";
    b += "</w:tbl>";
    for (int i = 0; i < 4; ++i) b += "<w:p><w:pPr>" + centre + "</w:pPr></w:p>";
    b += text("June 2022", centre) + "<w:p><w:pPr><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar "
                                     "w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" "
                                     "w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr></w:pPr></w:p>";
    b += text("Introduction", "<w:pStyle w:val=\"Heading1\"/>");
    for (int i = 0; i < 6; ++i) b += text(BODY_TEXT, "<w:ind w:firstLine=\"720\"/>");
    return styled_paper(b);
}

TEST(TitlePlaceRender, ACoverIsDrawnAsItsAuthorDrewIt) {
#ifdef MQ_UNDER_SANITIZER
    GTEST_SKIP() << "the render papers run in the release build only";
#endif
    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    for (const char* guide : {"APA-Student", "MLA"}) {
        SCOPED_TRACE(guide);
        TempDir work, streams;
        const std::string original = work / "paper.docx";
        const std::string copy = work / "copy.docx";
        std::ofstream(original, std::ios::binary) << cover_paper();
        const RunResult r = run_program({"fix", original, "--spec", guide, "--json", "--out", copy}, streams.path(),
                                        "fix", std::chrono::seconds(60));
        ASSERT_EQ(judge(r), "");
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> pdfs = render::render_batch({original, copy}, work / "pdf");
        const render::Drawing before = render::read_drawing(pdfs.at(0));
        const render::Drawing after = render::read_drawing(pdfs.at(1));
        ASSERT_FALSE(before.pages.empty());
        ASSERT_FALSE(after.pages.empty());
        // Each line of page 1 where it was, within a point.
        auto places = [](const render::Page& page) {
            std::vector<std::pair<std::string, std::pair<long, long>>> out;
            for (const render::Line& l : page.lines)
                if (!l.furniture) out.push_back({l.text(), {std::lround(l.box.x0), std::lround(l.box.y0)}});
            return out;
        };
        const auto was = places(before.pages[0]);
        const auto is = places(after.pages[0]);
        ASSERT_EQ(is.size(), was.size());
        for (std::size_t i = 0; i < was.size(); ++i) {
            EXPECT_EQ(is[i].first, was[i].first);
            EXPECT_NEAR(is[i].second.first, was[i].second.first, 1) << was[i].first;
            EXPECT_NEAR(is[i].second.second, was[i].second.second, 1) << was[i].first;
        }
        ASSERT_GE(after.pages.size(), 2u);
        EXPECT_EQ(page_text(after, 1).front(), "Introduction");
    }
}

// A title page set in place with three empty double-spaced lines above the
// title, then filled to its foot with empty lines of 9 pt above and below,
// as a word processor's body style spaces them; the text is pushed to the
// next page. LibreOffice draws the space two such lines share once, so they
// fill the first page and the text opens the second at its top: the break
// that keeps the title page goes on the text, and no empty line is carried
// over above it.
std::string spaced_flow_paper() {
    const std::string spaced = "<w:spacing w:before=\"180\" w:after=\"180\"/>";
    std::string b;
    for (int i = 0; i < 3; ++i) b += "<w:p><w:pPr>" + DOUBLE + "</w:pPr></w:p>";
    const std::string centre = DOUBLE + "<w:jc w:val=\"center\"/>";
    b += text("Reading Habits of First-Year Students", centre);
    for (const char* line : {"Jordan A. Lee", "Northfield College", "PSY 101: Introduction to Psychology",
                             "October 14, 2024"})
        b += text(line, centre);
    for (int i = 0; i < 18; ++i) b += "<w:p><w:pPr>" + spaced + "</w:pPr></w:p>";
    for (int i = 0; i < 6; ++i) b += text(BODY_TEXT, spaced + "<w:ind w:firstLine=\"720\"/>");
    return styled_paper(b, true);
}

TEST(TitlePlaceRender, EmptyLinesThatFillTheTitlePageStayOnIt) {
#ifdef MQ_UNDER_SANITIZER
    GTEST_SKIP() << "the render papers run in the release build only";
#endif
    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    TempDir work, streams;
    const std::string original = work / "paper.docx";
    const std::string copy = work / "copy.docx";
    std::ofstream(original, std::ios::binary) << spaced_flow_paper();
    const RunResult r = run_program({"fix", original, "--spec", "APA-Student", "--json", "--out", copy},
                                    streams.path(), "fix", std::chrono::seconds(60));
    ASSERT_EQ(judge(r), "");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> pdfs = render::render_batch({original, copy}, work / "pdf");
    for (const std::string& pdf : pdfs) {
        SCOPED_TRACE(pdf);
        const render::Drawing d = render::read_drawing(pdf);
        ASSERT_GE(d.pages.size(), 2u);
        std::optional<double> top;
        for (const render::Line& l : d.pages[1].lines)
            if (!l.furniture) {
                top = l.box.y0;
                break;
            }
        ASSERT_TRUE(top);
        EXPECT_TRUE(page_text(d, 1).front().rfind("Students", 0) == 0) << page_text(d, 1).front();
        EXPECT_LT(*top - 72.0, 20.0);  // the text's first line at the top margin
    }
}

}  // namespace
}  // namespace mq::cli

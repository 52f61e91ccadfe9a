// IEEE fixes of a paper's title and byline: the title is never made a
// section heading, the byline's lines take no first-line indent, and a
// byline typed as one paragraph of lines is read as the author blocks it
// draws.
#include <gtest/gtest.h>

#include <optional>

#include "../writers/fixture.h"
#include "core/fs.h"
#include "docx/document.h"
#include "docx/qname.h"
#include "engine/checker/run_check.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/policy/findings.h"
#include "engine/questionnaire/spec_target.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer {
namespace {

using test::para;
using test::pstyle;
using test::run;

const std::string BODY =
    "Sleep has long been thought to help memory, and this paper sets out what the studies of the last decade "
    "found about it.";

std::string styles() {
    return test::normal() + test::named_style("Title", "Title") +
           test::named_style("Heading1", "heading 1",
                             "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr>");
}

std::string write(const std::string& body, const std::string& name) {
    const std::string in = testing::temp_path(name);
    testing::DocxBuilder().body(body).styles(styles()).write(in);
    return in;
}

std::string fixed(const std::string& in) {
    const std::string out = dirname(in) + "/fixed-" + basename(in);
    fix_docx(in, out, target_from_spec("IEEE-Conference"));
    return out;
}

std::vector<Finding> findings(const std::string& path) { return run_check(path, target_from_spec("IEEE-Conference")).findings; }

std::optional<Finding> finding(const std::vector<Finding>& all, std::string_view dimension) {
    for (const Finding& f : all)
        if (f.dimension == dimension) return f;
    return std::nullopt;
}

const std::vector<std::string> BYLINE = {"Jane Doe", "Department of Psychology, University of Somewhere",
                                         "jane.doe@somewhere.edu"};

// A title line over a byline, then sections under Heading 1 headings, all
// flush (the fix gives the text the guide's first-line indent); no
// abstract, no title page.
std::string paper(const std::string& title) {
    std::string b = title;
    for (const std::string& line : BYLINE) b += para(run(line));
    for (const char* heading : {"Introduction", "Method", "Results"}) {
        b += para(run(heading), pstyle("Heading1"));
        for (int k = 0; k < 2; ++k) b += para(run(BODY));
    }
    return b;
}

bool small_caps(const docx::Paragraph& p) {
    for (const docx::Run& r : p.runs())
        if (r.element().child(docx::w("rPr")).child(docx::w("smallCaps"))) return true;
    return false;
}

// The paper's title, however it is set apart, is no section heading: the
// IEEE heading writer leaves it, the check reads it as the title, and the
// byline keeps its lines flush.
TEST(IeeeTitleByline, TheTitleIsNoSectionHeadingAndTheBylineKeepsNoIndent) {
    struct Case {
        const char* name;
        std::string title;
    };
    const Case cases[] = {
        {"labelled, bold, flush left", para(run("Title: Sleep and Memory in First-Year Students", "<w:b/>"))},
        {"labelled, in a heading style", para(run("Title: Sleep and Memory in First-Year Students"), pstyle("Heading1"))},
        {"in the Title style", para(run("Sleep and Memory in First-Year Students"), pstyle("Title"))},
        {"the first bold line over a name", para(run("Sleep and Memory in First-Year Students", "<w:b/>"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string in = write(paper(c.title), "title.docx");
        const std::optional<Finding> title = finding(findings(in), "doc_title");
        ASSERT_TRUE(title);
        const std::optional<Finding> authors = finding(findings(in), "byline_structure");
        ASSERT_TRUE(authors);
        EXPECT_NE(authors->actual.find("3 author line(s)"), std::string::npos) << authors->actual;

        const docx::Document copy = docx::Document::open(fixed(in));
        const std::vector<docx::Paragraph> paras = copy.paragraphs();
        EXPECT_FALSE(small_caps(paras[0])) << test::xml(paras[0].element());
        EXPECT_NE(paras[0].element().child(docx::w("pPr")).child(docx::w("jc")).attr(docx::w("val")).value_or(""),
                  "center");
        for (std::size_t i = 0; i <= BYLINE.size(); ++i)
            EXPECT_EQ(paras[i].format().first_line_indent().value_or(0), 0) << paras[i].text();
        // The headings are formatted as IEEE section headings.
        EXPECT_TRUE(small_caps(paras[BYLINE.size() + 1])) << paras[BYLINE.size() + 1].text();
    }
}

// Three author blocks typed as one paragraph of lines: read as the author
// lines they draw, whether an empty line or the next name after an e-mail
// address parts them, or tabs set them side by side.
TEST(IeeeTitleByline, OneParagraphOfLinesIsReadAsTheAuthorLinesItDraws) {
    const std::string br = "</w:t><w:br/><w:t xml:space=\"preserve\">";
    const std::string tab = "</w:t><w:tab/><w:t xml:space=\"preserve\">";
    struct Case {
        const char* name;
        std::string byline;
        const char* lines;
    };
    const Case cases[] = {
        {"blocks parted by the next name",
         "Jane Doe" + br + "University of Somewhere" + br + "jane@somewhere.edu" + br + "John Roe" + br +
             "Another College" + br + "john@another.edu" + br + "Ann Smith" + br + "Third Institute" + br +
             "ann@third.org",
         "9 author line(s)"},
        {"blocks parted by empty lines",
         "Jane Doe" + br + "University of Somewhere" + br + br + "John Roe" + br + "Another College" + br + br +
             "Ann Smith" + br + "Third Institute",
         "6 author line(s)"},
        {"blocks side by side", "Jane Doe" + tab + "John Roe" + tab + "Ann Smith" + br + "University of Somewhere" +
                                    tab + "Another College" + tab + "Third Institute" + br + "Somewhere" + tab + "Elsewhere" + tab +
                                    "Thirdtown" + br + "jane@somewhere.edu" +
                                    tab + "john@another.edu" + tab + "ann@third.org",
         "12 author line(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string b = para(run("Sleep and Memory in First-Year Students"), pstyle("Title")) +
                        "<w:p><w:r><w:t xml:space=\"preserve\">" + c.byline + "</w:t></w:r></w:p>";
        b += para(run("Introduction"), pstyle("Heading1")) + para(run(BODY));
        const std::optional<Finding> authors = finding(findings(write(b, "byline.docx")), "byline_structure");
        ASSERT_TRUE(authors);
        EXPECT_NE(authors->actual.find(c.lines), std::string::npos) << authors->actual;
    }
}

}  // namespace
}  // namespace mq::engine::fixer

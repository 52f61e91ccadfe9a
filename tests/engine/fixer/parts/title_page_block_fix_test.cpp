// Whole fixes of small title pages: the front matter comes through as one
// block (the break after it, never inside it, and none where the paper
// breaks already), a title that cannot be told is formatted as no line, and
// a title page kept on its own page only by flow gets a break.
#include <gtest/gtest.h>

#include <optional>

#include "../writers/fixture.h"
#include "core/fs.h"
#include "docx/document.h"
#include "docx/qname.h"
#include "engine/checker/run_check.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/questionnaire/spec_target.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer {
namespace {

using test::para;
using test::pstyle;
using test::run;

const std::string CENTRE = "<w:jc w:val=\"center\"/>";
const std::string BODY =
    "Sleep has long been thought to help memory, and this paper sets out what the studies of the last decade "
    "found about it.";

std::string styles(const std::string& heading_ppr = {}) {
    return test::normal() + test::named_style("Title", "Title", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>") +
           test::named_style("Heading1", "heading 1",
                             "<w:pPr>" + heading_ppr + "<w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr>");
}

// A converter's front matter, longer than the author window, then the text.
const std::vector<std::string> FRONT = {"Jane Doe1 and John Roe2",
                                        "1 Department of Psychology, University of Somewhere",
                                        "2 School of Medicine, Another College",
                                        "Draft version",
                                        "Correspondence concerning this article should be addressed to Jane Doe, "
                                        "University of Somewhere, 1 Main Street.",
                                        "jane@example.edu",
                                        "Word count: 4683 words",
                                        "Keywords: sleep, memory"};

std::string converter_paper() {
    std::string b = para(run("Sleep and Memory in Students"), pstyle("Title"));
    for (const std::string& line : FRONT) b += para(run(line));
    b += para(run("Introduction"), pstyle("Heading1"));
    for (int k = 0; k < 3; ++k) b += para(run(BODY));
    return b;
}

struct Fixed {
    std::string in, out;
};

Fixed fix(const std::string& body, const std::string& style_xml, const std::string& spec) {
    Fixed f;
    f.in = testing::temp_path("paper.docx");
    testing::DocxBuilder().body(body).styles(style_xml).write(f.in);
    f.out = dirname(f.in) + "/paper-fixed.docx";
    fix_docx(f.in, f.out, target_from_spec(spec));
    return f;
}

// A copy: the findings are often a temporary of the caller's expression.
std::optional<Finding> finding(const std::vector<Finding>& findings, std::string_view dimension) {
    for (const Finding& f : findings)
        if (f.dimension == dimension) return f;
    return std::nullopt;
}

bool own_break(const docx::Paragraph& p) {
    return static_cast<bool>(p.element().child(docx::w("pPr")).child(docx::w("pageBreakBefore")));
}

std::vector<std::string> comment_texts(const std::string& path) {
    docx::Document doc = docx::Document::open(path);
    std::vector<std::string> out;
    for (docx::Part* part : doc.package().parts())
        if (part->name() == "/word/comments.xml")
            for (docx::Element c : part->root().children()) {
                std::string t;
                for (docx::Element r : c.descendants(docx::w("t"))) t += r.text().value_or("");
                out.push_back(t);
            }
    return out;
}

TEST(TitlePageBlockFix, TheBreakGoesAfterTheWholeFrontMatterAndNoneWhereThePaperBreaks) {
    struct Case {
        const char* name;
        std::string heading_ppr;
        bool written;
    };
    const Case cases[] = {
        {"the heading after the front matter takes the break", "", true},
        {"the heading's style breaks the page already", "<w:pageBreakBefore/>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Fixed f = fix(converter_paper(), styles(c.heading_ppr), "APA-Student");
        const docx::Document copy = docx::Document::open(f.out);
        const std::vector<docx::Paragraph> paras = copy.paragraphs();
        const std::size_t heading = FRONT.size() + 1;
        for (std::size_t i = 0; i < heading; ++i) {
            SCOPED_TRACE(paras[i].text());
            EXPECT_FALSE(own_break(paras[i]));
            // The front matter keeps its own look: no body indent.
            EXPECT_FALSE(paras[i].format().first_line_indent().value_or(0) > 0);
        }
        EXPECT_EQ(own_break(paras[heading]), c.written);
        const std::optional<Finding> own_page = finding(run_check(f.out, target_from_spec("APA-Student")).findings,
                                          "title_page_new_page");
        ASSERT_TRUE(own_page);
        EXPECT_EQ(own_page->severity, Severity::pass) << own_page->actual;
    }
}

// The student's name stands first and the title fourth, nothing setting the
// title apart: no line is made the title, and no comment claims one was.
TEST(TitlePageBlockFix, ATitleThatCannotBeToldIsFormattedAsNoLine) {
    std::string b = para(run("Jane Doe"), CENTRE);
    for (const char* line : {"PSY 101: Introduction to Psychology", "Dr. Ann Smith", "Effects of Sleep on Memory"})
        b += para(run(line), CENTRE);
    b += para(run("Abstract"), CENTRE) + para(run(BODY));
    const Fixed f = fix(b, styles(), "APA-Student");
    const docx::Document copy = docx::Document::open(f.out);
    for (const docx::Paragraph& p : copy.paragraphs())
        for (const docx::Run& r : p.runs()) EXPECT_FALSE(r.font().bold().value_or(false)) << p.text();
    for (const std::string& t : comment_texts(f.out)) EXPECT_EQ(t.find("title bold"), std::string::npos) << t;
}

// Empty paragraphs alone carry the text to page 2; the fix changes the
// spacing on page 1, so it keeps the page by a written break.
// Filled by empty paragraphs under it, or by the spacing of its own lines
// with no empty paragraph at all: either way the page is the title page's
// as drawn, and once the fix closes that spacing a written break keeps it.
TEST(TitlePageBlockFix, ATitlePageKeptByFlowGetsABreak) {
    const std::string dbl = "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>";
    const std::string lines = CENTRE + "<w:spacing w:after=\"240\" w:line=\"480\" w:lineRule=\"auto\"/>";
    struct Case {
        const char* name;
        int empties;
        std::string last_line;  // the affiliation's paragraph properties
        const char* filled_by;
        const char* heading;  // over the text, or none
    };
    const Case cases[] = {
        {"empty paragraphs", 26, lines, "through empty paragraphs", ""},
        {"the spacing of its lines", 0, CENTRE + "<w:spacing w:after=\"10800\" w:line=\"480\" w:lineRule=\"auto\"/>",
         "through the spacing of its lines", "Abstract"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string b = para(run("Effects of Sleep on Memory"), lines) + para(run("Jane Doe"), lines) +
                        para(run("University of Somewhere"), c.last_line);
        for (int k = 0; k < c.empties; ++k) b += para("", dbl);
        if (*c.heading) b += para(run(c.heading), pstyle("Heading1"));
        const std::size_t text = 3 + static_cast<std::size_t>(c.empties);
        for (int k = 0; k < 3; ++k) b += para(run(BODY), dbl);
        const std::optional<Finding> before = finding(
            [&] {
                const std::string in = testing::temp_path("flow.docx");
                testing::DocxBuilder().body(b).styles(styles()).write(in);
                return run_check(in, target_from_spec("APA-Student")).findings;
            }(),
            "title_page_new_page");
        ASSERT_TRUE(before);
        EXPECT_EQ(before->severity, Severity::pass) << before->actual;

        const Fixed f = fix(b, styles(), "APA-Student");
        const docx::Document copy = docx::Document::open(f.out);
        const std::vector<docx::Paragraph> paras = copy.paragraphs();
        bool broken = false;
        for (std::size_t i = 3; i <= text; ++i) broken = broken || own_break(paras[i]);
        EXPECT_TRUE(broken);
        bool said = false;
        for (const std::string& t : comment_texts(f.out))
            said = said || (t.starts_with("Title page kept on its own page") && t.find(c.filled_by) != std::string::npos);
        EXPECT_TRUE(said) << c.filled_by;
        const std::optional<Finding> after =
            finding(run_check(f.out, target_from_spec("APA-Student")).findings, "title_page_new_page");
        ASSERT_TRUE(after);
        EXPECT_EQ(after->severity, Severity::pass);
    }
}

}  // namespace
}  // namespace mq::engine::fixer

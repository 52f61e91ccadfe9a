// A paper converted from PDF keeps each page's header line typed into the
// body after every new-page section break. The reference list under such a
// line opens its page: the check reads it so, and the fix writes no page
// break there, which would leave the typed line alone on a blank page.
#include <gtest/gtest.h>

#include <string>

#include "../writers/fixture.h"
#include "core/fs.h"
#include "docx/document.h"
#include "engine/checker/run_check.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/questionnaire/spec_target.h"
#include "support/docx_builder.h"

namespace mq::engine::fixer {
namespace {

using test::para;
using test::run;

const std::string HEAD = "SHORT TITLE OF THE PAPER";
const std::string TEXT = "This is a sentence of body text in the paper, long enough to read as one.";

// Body text, a new-page section break, `above` and the reference list; the
// header shows the running head and the page number.
void write_paper(const std::string& path, const std::string& above) {
    testing::DocxBuilder b;
    const std::string page = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> PAGE </w:instrText>"
                             "</w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
                             run("4") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    const std::string sect = "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"" +
                             b.header(para(run(HEAD) + "<w:r><w:tab/></w:r>" + page)) + "\"/></w:sectPr>";
    const std::string hanging = "<w:ind w:left=\"720\" w:hanging=\"720\"/>";
    b.body(para(run(TEXT)) + para(run(TEXT)) + para("", sect) + above +
           para(run("References"), "<w:jc w:val=\"center\"/>") +
           para(run("Adams, A. (2020). A first book. Press."), hanging) +
           para(run("Brown, B. (2021). A second book. Press."), hanging) + sect)
        .styles(test::normal());
    b.write(path);
}

std::optional<Severity> new_page_finding(const std::string& path) {
    for (const Finding& f : run_check(path, target_from_spec("APA-Student")).findings)
        if (f.dimension == "reference_new_page") return f.severity;
    return std::nullopt;
}

bool heading_breaks_page(const std::string& path) {
    const docx::Document doc = docx::Document::open(path);
    for (const docx::Paragraph& p : doc.paragraphs())
        if (p.text() == "References") return static_cast<bool>(p.element().child(docx::w("pPr")).child(docx::w("pageBreakBefore")));
    ADD_FAILURE() << "no References heading";
    return false;
}

TEST(TypedRunningHead, ReferencesUnderItOpenTheirPageAndGetNoBreak) {
    struct Case {
        const char* name;
        std::string above;
        bool on_new_page;
    };
    const Case cases[] = {
        {"the header's line typed at the page top", para(run(HEAD + " ") + "<w:r><w:tab/></w:r>"), true},
        {"a sentence of text at the page top", para(run(TEXT)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string in = testing::temp_path("paper.docx");
        write_paper(in, c.above);
        EXPECT_EQ(new_page_finding(in), c.on_new_page ? Severity::pass : Severity::fail);

        const std::string first = dirname(in) + "/first.docx";
        fix_docx(in, first, target_from_spec("APA-Student"));
        EXPECT_EQ(heading_breaks_page(first), !c.on_new_page);
        EXPECT_EQ(new_page_finding(first), Severity::pass);

        const std::string second = dirname(in) + "/second.docx";
        const mq::Map again = fix_docx(first, second, target_from_spec("APA-Student"));
        EXPECT_FALSE(again.find("applied")->as_map()->contains(Value("reference_new_page")));
        EXPECT_EQ(heading_breaks_page(second), !c.on_new_page);
    }
}

}  // namespace
}  // namespace mq::engine::fixer

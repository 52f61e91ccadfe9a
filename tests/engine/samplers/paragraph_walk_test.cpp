/*
 * Checks the walk over a document's paragraphs and the small probes that read equation layout from
 * one w:p element. For the walk, walked() flattens the result into pairs of text and table flag,
 * so that order and origin are compared together. For the probes, on_first_p() opens a body,
 * passes the element of its first paragraph to a probe and returns the answer; alignment_of(),
 * right_tab_of() and math_size_of() are thin wrappers around it.
 */
#include "engine/samplers/paragraph_walk.h"

#include <gtest/gtest.h>

#include "engine/samplers/equation_probes.h"
#include "engine/samplers/fixtures.h"

namespace mq::engine::samplers {
namespace {

using namespace fixtures;

std::vector<std::pair<std::string, bool>> walked(const docx::Document& doc) {
    std::vector<std::pair<std::string, bool>> out;
    for (const auto& w : all_paragraphs(doc)) out.emplace_back(w.paragraph.text(), w.in_table);
    return out;
}

using Walk = std::vector<std::pair<std::string, bool>>;

TEST(ParagraphWalk, BodyListFirstThenCellsWithNestedTablesOnce) {
    // The cell holding Q contains a further table with R, so the walk has to go down more than one
    // level.
    std::string two_deep = tbl({tr({tc(p("Q") + tbl({tr({tc("R")})}))})});
    std::string outer = tbl({tr({tc(p("P1") + two_deep + p("P2")), tc("B", "<w:gridSpan w:val=\"2\"/>")}),
                             tr({tc("M", "<w:vMerge w:val=\"restart\"/>"), tc("C"), tc("D")}),
                             tr({tc("", "<w:vMerge/>"), tc("E"), tc("F")})});
    auto doc = open(p("A") + outer + p("C-body"));
    // C-body stands after the table in the document but comes second here, since body paragraphs
    // precede cell paragraphs. Within a cell its own paragraphs come before nested tables, hence
    // P1, P2, then Q and R. B spans two columns and is listed once.
    EXPECT_EQ(walked(doc), (Walk{{"A", false},
                                 {"C-body", false},
                                 {"P1", true},
                                 {"P2", true},
                                 {"Q", true},
                                 {"R", true},
                                 {"B", true},
                                 {"M", true},
                                 {"C", true},
                                 {"D", true},
                                 {"E", true},
                                 {"F", true}}));
}

TEST(ParagraphWalk, WithoutTablesTheBodyListAndEmptyDocuments) {
    EXPECT_EQ(walked(open(p("one") + p("two"))), (Walk{{"one", false}, {"two", false}}));
    EXPECT_TRUE(walked(open("")).empty());
    int visits = 0;
    iter_all_paragraphs(open(p("a") + tbl({tr({tc("b")})})), [&](const docx::Paragraph&, bool) {
        ++visits;
        // Returning false ends the walk, so the count stays at 1 although the document has a
        // second paragraph in its table.
        return false;
    });
    EXPECT_EQ(visits, 1);
}

// Runs `probe` on the w:p of the first body paragraph of `body`.
template <class Probe>
auto on_first_p(const std::string& body, Probe probe) {
    auto doc = open(body);
    // The body must hold at least one paragraph outside tables, because index 0 is not checked.
    // `doc` is destroyed on return, so a probe has to give back a value that does not point into
    // it.
    return probe(doc.paragraphs()[0].element());
}

std::string alignment_of(const std::string& body) { return on_first_p(body, eq_display_alignment); }
bool right_tab_of(const std::string& body) { return on_first_p(body, eq_has_right_tab_stop); }
std::optional<double> math_size_of(const std::string& body) { return on_first_p(body, eq_math_size_pt); }

// An empty `jc` leaves out the m:oMathParaPr element, which stands for an equation that says
// nothing about its alignment.
std::string math_para(const std::string& jc) {
    std::string pr = jc.empty() ? "" : "<m:oMathParaPr><m:jc m:val=\"" + jc + "\"/></m:oMathParaPr>";
    return "<m:oMathPara>" + pr + "<m:oMath><m:r><m:t>x</m:t></m:r></m:oMath></m:oMathPara>";
}

TEST(EquationProbes, DisplayAlignment) {
    struct Case {
        const char* name;
        std::string ppr;
        std::string content;
        const char* expected;
    };
    // The first m:jc found among the paragraph's equations decides, even if an earlier equation
    // has none. Without one the paragraph's w:jc is used, with start read as left, end as right
    // and both as center, and center is the last resort. Unknown m:jc values are kept but
    // lower-cased, so Inline becomes inline.
    const Case cases[] = {
        {"centerGroup in any case", "", math_para("centerGroup"), "center"},
        {"equation left wins over paragraph centre", "<w:jc w:val=\"center\"/>", math_para("left"), "left"},
        {"unknown m:jc passes through", "", math_para("Inline"), "inline"},
        {"first equation without jc, second right", "", math_para("") + math_para("right"), "right"},
        {"paragraph end", "<w:jc w:val=\"end\"/>", math_para(""), "right"},
        {"paragraph start", "<w:jc w:val=\"start\"/>", math_para(""), "left"},
        {"paragraph both", "<w:jc w:val=\"both\"/>", math_para(""), "center"},
        {"nothing anywhere", "", math_para(""), "center"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written out by hand because p() can only hold a text run, not math.
        std::string body =
            "<w:p>" + (c.ppr.empty() ? "" : "<w:pPr>" + c.ppr + "</w:pPr>") + c.content + "</w:p>";
        EXPECT_EQ(alignment_of(body), c.expected);
    }
}

TEST(EquationProbes, RightTabStopOfTheParagraphItself) {
    auto tabs = [](const std::string& vals) { return p("x", "<w:tabs>" + vals + "</w:tabs>"); };
    // The right stop need not come first, and `end` counts as right.
    EXPECT_TRUE(
        right_tab_of(tabs("<w:tab w:val=\"left\" w:pos=\"100\"/><w:tab w:val=\"end\" w:pos=\"9000\"/>")));
    // Blanks around the value and its letter case are ignored.
    EXPECT_TRUE(right_tab_of(tabs("<w:tab w:val=\" Right \" w:pos=\"9000\"/>")));
    EXPECT_FALSE(right_tab_of(tabs("<w:tab w:val=\"left\" w:pos=\"100\"/>")));
    // A right stop that comes only from the style is not seen.
    auto doc = open(
        styled("x", "Eq"),
        para_style("Eq", "Eq", "<w:pPr><w:tabs><w:tab w:val=\"right\" w:pos=\"9000\"/></w:tabs></w:pPr>"));
    // The probe looks at the element alone, so a stop inherited through the style gives false.
    EXPECT_FALSE(eq_has_right_tab_stop(doc.paragraphs()[0].element()));
}

TEST(EquationProbes, MathRunSizes) {
    auto math = [](const std::vector<std::string>& sizes) {
        std::string runs;
        for (const auto& s : sizes)
            runs += "<m:r>" + (s.empty() ? "" : "<w:rPr><w:sz w:val=\"" + s + "\"/></w:rPr>") +
                    "<m:t>x</m:t></m:r>";
        // The ordinary run has size 40, which would be 20 points. It must not influence the
        // result, since only sizes on math runs count.
        return "<w:p><w:r><w:rPr><w:sz w:val=\"40\"/></w:rPr><w:t>t</w:t></w:r><m:oMath>" + runs +
               "</m:oMath></w:p>";
    };
    // Sizes are half-points: 24 / 2 = 12.0, and an odd value such as 21 gives 10.5.
    EXPECT_EQ(math_size_of(math({"24", "24", "22"})), 12.0);
    EXPECT_EQ(math_size_of(math({"24", "22"})), 12.0);
    EXPECT_EQ(math_size_of(math({"21"})), 10.5);
    EXPECT_EQ(math_size_of(math({"", ""})), std::nullopt);
    // Text that is no number and a value too large for a double are both passed over, so the
    // remaining 22 decides and gives 11.0.
    EXPECT_EQ(math_size_of(math({"abc", "1e999", "22"})), 11.0);
}

}  // namespace
}  // namespace mq::engine::samplers

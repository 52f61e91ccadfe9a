/*
 * Tests the collector of display equations, the column width available to them, and the writers
 * for their alignment, spacing and line spacing. The writers work on the paragraphs that
 * eq_display_paras finds and return how many they changed, not a plain yes or no. Most tests share
 * equations_doc, where four paragraphs qualify, so a count of 4 means that all were written and 0
 * that they were already in place or the value was refused.
 */
#include "engine/fixer/writers/equation_format.h"

#include <gtest/gtest.h>

#include "docx/qname.h"
#include "engine/fixer/writers/equation_paragraphs.h"
#include "fixtures.h"

namespace mq::engine::fixer {
namespace {

using namespace fixtures;
using docx::m;
using docx::w;

// On its own this is an inline equation; the m:oMathPara that display() puts around it makes it a
// display equation.
const std::string MATH = "<m:oMath><m:r><m:t>x=1</m:t></m:r></m:oMath>";
// para_pr goes first because m:oMathParaPr must come before the equations in m:oMathPara.
std::string display(const std::string& para_pr = {}) { return "<m:oMathPara>" + para_pr + MATH + "</m:oMathPara>"; }
std::string jc(const std::string& val) { return "<m:oMathParaPr><m:jc m:val=\"" + val + "\"/></m:oMathParaPr>"; }
std::string numbered_table(const std::string& eq) {
    return "<w:tbl><w:tblPr/><w:tr><w:tc>" + para_xml(eq) + "</w:tc><w:tc>" + para("(1)") + "</w:tc></w:tr></w:tbl>";
}

// Body: 0 display, 1 inline only, 2 two displays and text; then a
// numbered-equation table with a nested table holding one more display.
docx::Document equations_doc(const std::string& first_pr = "<w:jc w:val=\"center\"/>") {
    const std::string nested = "<w:tbl><w:tr><w:tc>" + para_xml(display()) + "</w:tc></w:tr></w:tbl>";
    // Five paragraphs here hold a display equation, but the one inside the w:sdt is not collected,
    // which leaves four.
    const std::string body = para_xml(display(), first_pr) + para_xml(run("inline ") + MATH) +
                             para_xml(display(jc("left")) + run(" where ") + display()) +
                             "<w:sdt><w:sdtContent>" + para_xml(display()) + "</w:sdtContent></w:sdt>" +
                             numbered_table(display()) +
                             "<w:tbl><w:tr><w:tc>" + para("outer") + nested + "</w:tc></w:tr></w:tbl>" + sect_pr();
    return open(testing::DocxBuilder().body(body));
}

TEST(EquationParagraphs, DisplayEquationsOfBodyAndCellsOnce) {
    auto doc = equations_doc();
    const auto found = eq_display_paras(doc);
    ASSERT_EQ(found.size(), 4u);  // body 0 and 2, the numbered cell, the nested cell
    EXPECT_EQ(found[0].second, doc.paragraphs().at(0).element());
    EXPECT_EQ(found[1].second, doc.paragraphs().at(2).element());
    // The third hit is already the table cell, so the equation in the w:sdt was passed over and
    // not merely moved back in the order.
    EXPECT_EQ(found[2].second.parent().local_name(), "tc");
    auto plain = open(testing::DocxBuilder().body(para("x") + sect_pr()));
    EXPECT_TRUE(eq_display_paras(plain).empty());
}

// The width is page less margins and gutter, divided by the columns: 12240 - 1440 - 1440 = 9360,
// 4680 for two columns and 3120 for three. The w:space between columns is not taken off. A column
// count of 0 or "abc" counts as one column. Without margins, or where they use up the page (2000 -
// 1000 - 1000 = 0), there is no width.
TEST(EquationParagraphs, TextWidthOfOneColumnOfTheLastSection) {
    struct Case {
        std::string last;
        std::optional<int> width;
    };
    const Case cases[] = {
        {sect_pr(), 9360},
        {sect_pr("<w:cols w:num=\"2\" w:space=\"425\"/>"), 4680},
        {sect_pr("<w:cols w:num=\"3\"/>"), 3120},
        {sect_pr("<w:cols w:num=\"0\"/>"), 9360},
        {"<w:sectPr><w:pgSz w:w=\"12240\"/><w:pgMar w:left=\"1440\" w:right=\"1440\" w:gutter=\"284\"/></w:sectPr>",
         9076},
        {sect_pr("<w:cols w:num=\"abc\"/>"), 9360},
        {"<w:sectPr><w:pgSz w:w=\"12240\"/></w:sectPr>", std::nullopt},
        {"<w:sectPr><w:pgSz w:w=\"2000\"/><w:pgMar w:left=\"1000\" w:right=\"1000\"/></w:sectPr>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        // The first section has two columns; only the last counts.
        auto doc = open(testing::DocxBuilder().body("<w:p><w:pPr>" + sect_pr("<w:cols w:num=\"2\"/>") +
                                                    "</w:pPr></w:p>" + para("x") + c.last));
        EXPECT_EQ(eq_text_width_twips(doc), c.width);
    }
}

TEST(EquationAlignment, WritesMathJustificationOnly) {
    // Values are matched exactly, so "Center" with a capital is refused like the two unsupported
    // words.
    for (const char* bad : {"right", "justify", "Center"}) {
        auto doc = equations_doc();
        EXPECT_EQ(apply_equation_alignment(doc, bad), 0) << bad;
    }
    auto doc = equations_doc();
    EXPECT_EQ(apply_equation_alignment(doc, "left"), 4);  // paragraph 2 counts once
    const auto found = eq_display_paras(doc);
    // Walks each m:oMathPara, not each paragraph: in paragraph 2 the first was already "left" and
    // the second had no properties, and both must end up "left".
    for (const auto& [para, p] : found)
        for (const docx::Element& math : p.children(m("oMathPara"))) {
            const docx::Element pr = math.first_child();
            ASSERT_TRUE(pr.is(m("oMathParaPr")));
            EXPECT_TRUE(pr.first_child().is(m("jc")));
            EXPECT_EQ(pr.first_child().attr(m("val")), "left");
        }
    EXPECT_EQ(found[0].first.ppr().child(w("jc")).attr(w("val")), "center");  // w:jc untouched
    EXPECT_EQ(apply_equation_alignment(doc, "left"), 0);

    // "centerGroup" counts as centred, so asking for "center" leaves it alone; "left" still
    // replaces it.
    auto grouped = open(testing::DocxBuilder().body(para_xml(display(jc("centerGroup")))));
    EXPECT_EQ(apply_equation_alignment(grouped, "center"), 0);
    EXPECT_EQ(apply_equation_alignment(grouped, "left"), 1);
}

// 12 pt is 240 twips, which paragraph 0 already has. It still counts as changed, because its
// w:beforeLines has to go for w:before to take effect.
TEST(EquationSpacing, PointsWrittenLineUnitsDroppedPerSide) {
    auto doc = equations_doc("<w:spacing w:beforeLines=\"100\" w:before=\"240\" w:after=\"60\"/>");
    EXPECT_EQ(apply_equation_spacing(doc, Value(12.0), Value()), 4);
    const docx::Element spacing = eq_display_paras(doc).at(0).first.ppr().child(w("spacing"));
    EXPECT_FALSE(spacing.attr(w("beforeLines")));
    EXPECT_EQ(spacing.attr(w("before")), "240");
    EXPECT_EQ(spacing.attr(w("after")), "60");  // only before given
    EXPECT_EQ(apply_equation_spacing(doc, Value(12.0), Value()), 0);
    EXPECT_EQ(apply_equation_spacing(doc, Value(), Value()), 0);
    // 3 pt is 60 twips. The space before is in place everywhere by now, so only the new space
    // after can cause changes.
    EXPECT_EQ(apply_equation_spacing(doc, Value(12.0), Value(3)), 3);  // paragraph 0 already has 3 pt after
}

// A multiple is stored as 240ths of a line with rule auto: 1.5 gives 360 and 1.15 gives 276. The
// same 360 under "exact" means a fixed height, so that paragraph is rewritten although its number
// stays. Zero, negative and text values are refused.
TEST(EquationLineSpacing, MultiplesCompareAsStored) {
    struct Case {
        std::string spacing;
        Value wanted;
        int count;
        std::string line;
    };
    const Case cases[] = {
        {"<w:spacing w:line=\"360\"/>", Value(1.5), 0, "360"},
        {"<w:spacing w:line=\"360\" w:lineRule=\"exact\"/>", Value(1.5), 1, "360"},
        {"", Value(2), 1, "480"},
        {"", Value(1.15), 1, "276"},
        {"", Value(0), 0, ""},
        {"", Value(-1.0), 0, ""},
        {"", Value(std::string("double")), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing + " " + c.wanted.repr());
        auto doc = open(testing::DocxBuilder().body(
            (c.spacing.empty() ? "<w:p>" + display() + "</w:p>" : para_xml(display(), c.spacing)) + sect_pr()));
        EXPECT_EQ(apply_equation_line_spacing(doc, c.wanted), c.count);
        const docx::Paragraph p = doc.paragraphs().at(0);
        if (c.line.empty()) {
            // A refused value must not leave an empty w:pPr either.
            EXPECT_FALSE(p.ppr());
            continue;
        }
        // A w:pPr that the writer adds must come first in the w:p, ahead of the equation.
        EXPECT_EQ(p.element().first_child().local_name(), "pPr");
        EXPECT_EQ(p.ppr().child(w("spacing")).attr(w("line")), c.line);
        // A missing rule means auto; the first case, which is not written, still has none.
        EXPECT_EQ(p.ppr().child(w("spacing")).attr(w("lineRule")).value_or("auto"), "auto");
        EXPECT_EQ(apply_equation_line_spacing(doc, c.wanted), 0);
    }
    // 1.33 cannot be stored exactly: every fix writes 319 again.
    auto doc = open(testing::DocxBuilder().body(para_xml(display()) + sect_pr()));
    // 1.33 × 240 = 319.2 is stored as 319, which reads back as about 1.329. The count is therefore
    // 1 on each call, unlike in the cases above, so a repeated count here does not mean that the
    // stored value moved.
    EXPECT_EQ(apply_equation_line_spacing(doc, Value(1.33)), 1);
    EXPECT_EQ(apply_equation_line_spacing(doc, Value(1.33)), 1);
    EXPECT_EQ(doc.paragraphs().at(0).ppr().child(w("spacing")).attr(w("line")), "319");
}

}  // namespace
}  // namespace mq::engine::fixer

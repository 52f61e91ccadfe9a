/*
 * Checks how the space before and after a paragraph is worked out in points. Each side is looked
 * up separately, on the paragraph first, then along its style chain, then in the document
 * defaults, and is 0 when none of them writes it. The second test edits a paragraph's style name
 * and then the style itself between calls, so its steps must stay in order. The last one reads a
 * single w:pPr element, with no fallback.
 */
#include "engine/formatting/spacing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "docx/errors.h"
#include "docx/package.h"
#include "docx/styles.h"
#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using std::nullopt;
using namespace test;

std::string spacing(const std::string& attrs) { return "<w:spacing " + attrs + "/>"; }
std::string style_ppr(const std::string& inner) { return "<w:pPr>" + inner + "</w:pPr>"; }

TEST(ParagraphSpacing, EachSideFromTheFirstPlaceThatWritesIt) {
    struct Case {
        const char* label;
        std::string body;
        std::string styles;
        // The type size that line-based spacing is measured with; nullopt leaves it to the
        // paragraph's own size.
        std::optional<double> base;
        // The space before, then the space after, in points.
        SpacingPair expected;
    };
    // beforeLines counts hundredths of a line, so this is one line, and a line is 1.2 times the
    // type size. At 10.5 pt that gives 12.6, at a given base of 10 it gives 12.0, and with no size
    // found 12 pt is assumed, giving 14.4.
    const std::string lines100 = spacing(R"(w:beforeLines="100")");
    // 160 twentieths are 8 pt, written only in the document defaults.
    const std::string pdefault =
        "<w:docDefaults><w:pPrDefault><w:pPr>" + spacing(R"(w:after="160")") + "</w:pPr></w:pPrDefault></w:docDefaults>";
    // A written 0 stops the search for that side, but an unreadable value does not: "5mm" is
    // passed over and the style's 100 gives 5 pt. Line spacing found in a style is still measured
    // at the size of the paragraph's run. The automatic flag is looked up separately from the
    // value, so a style's flag holds even over a 0 written on the paragraph, until the paragraph
    // sets the flag to "0" itself.
    const Case cases[] = {
        {"nothing anywhere", para(run("x")), normal(), nullopt, {0.0, 0.0}},
        {"a written 0 is a value", para(run("x"), spacing(R"(w:after="0")")),
         normal(style_ppr(spacing(R"(w:before="240" w:after="160")"))), nullopt, {12.0, 0.0}},
        {"sides from different levels", para(run("x"), pstyle("S") + spacing(R"(w:before="120")")),
         style("S", style_ppr(spacing(R"(w:after="240")"))), nullopt, {6.0, 12.0}},
        {"lines at the run size", para(run("x", R"(<w:sz w:val="21"/>)"), lines100), normal(), nullopt, {12.6, 0.0}},
        {"lines without any size", para(run("x"), lines100), normal(), nullopt, {14.4, 0.0}},
        {"lines in the style, at the run size", para(run("x", R"(<w:sz w:val="21"/>)"), pstyle("S") + spacing(R"(w:after="0")")),
         style("S", style_ppr(lines100)), nullopt, {12.6, 0.0}},
        {"lines at the given base size", para(run("x", R"(<w:sz w:val="21"/>)"), lines100), normal(), 10.0,
         {12.0, 0.0}},
        {"beforeLines beats before", para(run("x"), spacing(R"(w:before="240" w:beforeLines="50")")), normal(),
         nullopt, {7.2, 0.0}},
        {"unparseable lines fall back to before", para(run("x"), spacing(R"(w:before="120" w:beforeLines="x")")),
         normal(), nullopt, {6.0, 0.0}},
        {"points", para(run("x"), spacing(R"(w:before="6pt")")), normal(), nullopt, {6.0, 0.0}},
        {"inches", para(run("x"), spacing(R"(w:before="0.25in")")), normal(), nullopt, {18.0, 0.0}},
        {"millimetres read nothing, the chain answers", para(run("x"), spacing(R"(w:before="5mm")")),
         normal(style_ppr(spacing(R"(w:before="100")"))), nullopt, {5.0, 0.0}},
        {"negative", para(run("x"), spacing(R"(w:before="-120")")), normal(), nullopt, {-6.0, 0.0}},
        // An automatic side draws 14 pt, whatever is written beside the flag.
        {"autospacing on the paragraph", para(run("x"), spacing(R"(w:beforeAutospacing="1")")),
         normal(style_ppr(spacing(R"(w:before="60")"))), nullopt, {14.0, 0.0}},
        {"autospacing from the style, a value written on the paragraph",
         para(run("x"), pstyle("S") + spacing(R"(w:before="0" w:after="0")")),
         style("S", style_ppr(spacing(R"(w:before="100" w:beforeAutospacing="1" w:after="100" w:afterAutospacing="1")"))),
         nullopt, {14.0, 14.0}},
        {"the paragraph switches the style's autospacing off",
         para(run("x"), pstyle("S") + spacing(R"(w:before="120" w:beforeAutospacing="0")")),
         style("S", style_ppr(spacing(R"(w:beforeAutospacing="1" w:afterAutospacing="true")"))), nullopt, {6.0, 14.0}},
        {"autospacing in the document defaults", para(run("x")),
         "<w:docDefaults><w:pPrDefault><w:pPr>" + spacing(R"(w:after="160" w:afterAutospacing="on")") +
             "</w:pPr></w:pPrDefault></w:docDefaults>" + normal(),
         nullopt, {0.0, 14.0}},
        // Word renders w:docDefaults/w:pPrDefault under every style.
        {"only in the document defaults", para(run("x")), pdefault + normal(), nullopt, {0.0, 8.0}},
        {"style before document defaults", para(run("x")),
         pdefault + normal(style_ppr(spacing(R"(w:after="0")"))), nullopt, {0.0, 0.0}},
        {"document defaults in lines", para(run("x", R"(<w:sz w:val="20"/>)")),
         "<w:docDefaults><w:pPrDefault><w:pPr>" + spacing(R"(w:afterLines="50")") +
             "</w:pPr></w:pPrDefault></w:docDefaults>",
         nullopt, {0.0, 6.0}},
        {"basedOn loop", para(run("x"), pstyle("A")),
         style("A", "<w:basedOn w:val=\"B\"/>") + style("B", "<w:basedOn w:val=\"A\"/>" + style_ppr(spacing(R"(w:after="40")"))),
         nullopt, {0.0, 2.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(c.body, c.styles);
        EXPECT_EQ(spacing_pair_of_para(d.para(), c.base), c.expected);
    }
}

// The answers read from a paragraph's style are kept between asks: a
// paragraph that names another style, and a style the sheet changes, must
// be read afresh, whichever paragraph was asked last.
TEST(ParagraphSpacing, AStyleRenamedOrEditedIsReadAgain) {
    // The two styles differ only in the space after, 12 and 24 pt, so the answer tells which style
    // was read.
    Doc d(para(run("x"), pstyle("A")) + para(run("y"), pstyle("B")),
          style("A", style_ppr(spacing(R"(w:after="240")"))) + style("B", style_ppr(spacing(R"(w:after="480")"))));
    docx::Paragraph first = d.para(0);
    const docx::Paragraph second = d.para(1);
    EXPECT_EQ(spacing_pair_of_para(first, nullopt), (SpacingPair{0.0, 12.0}));
    // Asked again with nothing changed, so that the edit below meets an answer that has already
    // been given twice.
    EXPECT_EQ(spacing_pair_of_para(first, nullopt), (SpacingPair{0.0, 12.0}));

    // Only the paragraph's style name changes here; both styles stay as they were.
    first.ppr().child(docx::w("pStyle")).set_attr(docx::w("val"), "B");
    EXPECT_EQ(spacing_pair_of_para(first, nullopt), (SpacingPair{0.0, 24.0}));

    const docx::Styles sheet(docx::styles_root(d.doc().package()));
    // Now the style changes and the paragraphs do not. 120 twentieths are 6 pt, and both
    // paragraphs name "B" by this point, so both must follow.
    sheet.by_id("B")->ppr().child(docx::w("spacing")).set_attr(docx::w("after"), "120");
    EXPECT_EQ(spacing_pair_of_para(first, nullopt), (SpacingPair{0.0, 6.0}));
    EXPECT_EQ(spacing_pair_of_para(second, nullopt), (SpacingPair{0.0, 6.0}));
    // Coming back to the first paragraph after the second checks that the switch between them does
    // not bring an old answer back.
    EXPECT_EQ(spacing_pair_of_para(first, nullopt), (SpacingPair{0.0, 6.0}));
}

TEST(ParagraphSpacing, OnePprElement) {
    Doc d(para(run("x"), spacing(R"(w:before="5mm" w:after="90")")) + para(run("y"), "<w:jc w:val=\"left\"/>"),
          normal());
    // Here an unreadable "5mm" stays nullopt instead of becoming 0, so a caller can tell that the
    // side still has to be looked up elsewhere.
    EXPECT_EQ(ppr_spacing_pair(d.para(0).ppr()), (OptionalSpacingPair{nullopt, 4.5}));
    EXPECT_EQ(ppr_spacing_pair(d.para(1).ppr()), OptionalSpacingPair{});
    // An empty element is accepted and reads as nothing written, so a paragraph without a w:pPr
    // needs no check beforehand.
    EXPECT_EQ(ppr_spacing_pair(docx::Element()), OptionalSpacingPair{});
}

}  // namespace
}  // namespace mq::engine::formatting

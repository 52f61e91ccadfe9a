/*
 * Tests line spacing as a multiple of a single line, found by going from the paragraph through its
 * style chain to the document defaults and ending at 1.0. Values come as twips, as lengths with a
 * unit, or as exact and at-least heights, and an unreadable one hands the question on to the next
 * source. The last test takes the narrower helpers, which return the raw attributes or a single
 * format's own value and give nothing where the full lookup still finds an answer.
 */
#include "engine/formatting/line_spacing.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using std::nullopt;
using namespace test;

std::string spacing(const std::string& attrs) { return "<w:spacing " + attrs + "/>"; }
// The same w:spacing can stand on a paragraph, on a style or in the document defaults; these
// wrappers let a case place equal attributes at each of the three.
std::string style_spacing(const std::string& attrs) { return "<w:pPr>" + spacing(attrs) + "</w:pPr>"; }
std::string doc_defaults_spacing(const std::string& attrs) {
    return "<w:docDefaults><w:pPrDefault><w:pPr>" + spacing(attrs) + "</w:pPr></w:pPrDefault></w:docDefaults>";
}

TEST(LineSpacing, ParagraphStyleChainAndDocumentDefaults) {
    struct Case {
        const char* label;
        std::string ppr;    // the paragraph's own properties, besides its w:pStyle
        std::string styles;
        std::optional<double> expected;
    };
    const std::string body_on_normal = style("Body", "<w:basedOn w:val=\"Normal\"/>");
    // A plain value is divided by 240: 276 gives 1.15 and 259 gives 1.079. A fixed height is first
    // turned into points and set against the 11.5 pt line: 400 twips are 20 pt, and 20 / 11.5
    // rounds to 1.74. An at-least height under that line, 200 twips or 10 pt, cannot shrink it and
    // gives 1.0. 4.2333 mm is 12 pt, or 240 twips, and so 1.0 as well. The styles that name each
    // other as base must end the search at 1.0 instead of running for ever.
    const Case cases[] = {
        {"nothing anywhere", "", normal(), 1.0},
        {"480 without rule", spacing(R"(w:line="480")"), normal(), 2.0},
        {"360 auto", spacing(R"(w:line="360" w:lineRule="auto")"), normal(), 1.5},
        {"276", spacing(R"(w:line="276")"), normal(), 1.15},
        {"decimal twips round half to even", spacing(R"(w:line="240.5")"), normal(), 1.0},
        {"from Normal through a style that writes none", pstyle("Body"),
         normal(style_spacing(R"(w:line="480")")) + body_on_normal, 2.0},
        // A height in points over the single line of the text's size (10 pt
        // here, none being written: 11.5 pt).
        {"own exact is its points over a single line", spacing(R"(w:line="400" w:lineRule="exact")"),
         normal(style_spacing(R"(w:line="480")")), 1.74},
        {"own at-least the same", spacing(R"(w:line="400" w:lineRule="atLeast")"),
         normal(style_spacing(R"(w:line="480")")), 1.74},
        {"at-least below a single line draws single", spacing(R"(w:line="200" w:lineRule="atLeast")"), normal(),
         1.0},
        {"exact on a style is the style's height, not its base's", pstyle("Fixed"),
         normal(style_spacing(R"(w:line="480")")) +
             style("Fixed", "<w:basedOn w:val=\"Normal\"/>" + style_spacing(R"(w:line="400" w:lineRule="exact")")),
         1.74},
        {"unreadable own w:line", spacing(R"(w:line="abc")"), normal(style_spacing(R"(w:line="360")")), 1.5},
        {"capital Auto is unreadable", spacing(R"(w:line="11.4pt" w:lineRule="Auto")"),
         normal(style_spacing(R"(w:line="480")")), 2.0},
        {"decimal comma with unit", spacing(R"(w:line="1,5pt")"), normal(style_spacing(R"(w:line="480")")), 2.0},
        {"bare unit", spacing(R"(w:line="pt")"), normal(style_spacing(R"(w:line="480")")), 2.0},
        {"millimetres as a multiple", spacing(R"(w:line="4.2333mm")"), normal(), 1.0},
        {"basedOn loop", pstyle("A"),
         style("A", "<w:basedOn w:val=\"B\"/>") + style("B", "<w:basedOn w:val=\"A\"/>"), 1.0},
        {"pStyle naming a character style uses the default style", pstyle("Char"),
         normal(style_spacing(R"(w:line="360")")) + style("Char", style_spacing(R"(w:line="480")"), "character"),
         1.5},
        // Word renders w:docDefaults/w:pPrDefault under every style.
        {"only in the document defaults", "", doc_defaults_spacing(R"(w:line="259" w:lineRule="auto")") + normal(),
         1.079},
        {"style chain wins over the document defaults", "",
         doc_defaults_spacing(R"(w:line="259" w:lineRule="auto")") + normal(style_spacing(R"(w:line="480")")), 2.0},
        {"exact in the document defaults", "", doc_defaults_spacing(R"(w:line="300" w:lineRule="exact")") + normal(),
         1.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(run("Text"), c.ppr), c.styles);
        // The doubles are compared exactly, so rounding belongs to the expected result: 20 / 11.5
        // unrounded would fail against 1.74.
        EXPECT_EQ(line_spacing_of_para(d.para()), c.expected);
    }
}

TEST(LineSpacing, LineHeightInPointsIsReadIn240thsOfALineWhateverTheFontSize) {
    struct Case {
        const char* label;
        std::string runs;
        std::string line;
        std::string rule;
        std::optional<double> expected;
    };
    // 11.4 pt is 228 twips, and 228 / 240 = 0.95 at each run size listed. Setting the height
    // against the font size instead would make these rows differ. 24 pt is 480 twips and gives
    // 2.0, with or without a rule.
    const Case cases[] = {
        {"10 pt runs", run("Text", R"(<w:sz w:val="20"/>)"), "11.4pt", R"( w:lineRule="auto")", 0.95},
        {"no size known", run("Text"), "11.4pt", R"( w:lineRule="auto")", 0.95},
        {"11.4 pt runs", run("Text", R"(<w:sz w:val="23"/>)"), "11.4pt", R"( w:lineRule="auto")", 0.95},
        {"no rule", run("Text", R"(<w:sz w:val="24"/>)"), "11.4pt", "", 0.95},
        {"upper-case suffix", run("Text", R"(<w:sz w:val="24"/>)"), "12PT", R"( w:lineRule="auto")", 1.0},
        {"double", run("Text", R"(<w:sz w:val="20"/>)"), "24pt", "", 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The height is written on the style, so these values also pass through the style lookup
        // and not just the paragraph's own properties.
        Doc d(para(c.runs, pstyle("Body")),
              normal() + style("Body", style_spacing("w:line=\"" + c.line + "\"" + c.rule)));
        EXPECT_EQ(line_spacing_of_para(d.para()), c.expected);
    }
}

TEST(LineSpacing, RawLineAndSingleFormat) {
    Doc d(para(run("Text"), pstyle("Body")),
          normal(style_spacing(R"(w:line="480")")) +
              style("Body", "<w:basedOn w:val=\"Normal\"/>" + style_spacing(R"(w:line="11.4pt" w:lineRule="auto")")));
    // Body's value hides the 480 of Normal, and it comes back as written, with its unit and rule
    // still text.
    EXPECT_EQ(raw_line_pt(d.para()), (RawLine{"11.4pt", "auto"}));
    // The same 240ths of a line read either way: 11.4 pt is 228 twips.
    EXPECT_EQ(line_pt_multiple(d.para()), 0.95);
    EXPECT_EQ(line_spacing_of(d.para().style()->format()), 0.95);
    // A format that writes nothing gives no value; the fallback to 1.0 belongs to
    // line_spacing_of_para.
    EXPECT_EQ(line_spacing_of(docx::ParagraphFormat()), nullopt);

    // An exact height has no multiple for these two helpers, though line_spacing_of_para turns the
    // same 400 twips into 1.74 in the first test.
    Doc exact(para(run("Text"), spacing(R"(w:line="400" w:lineRule="exact")")), normal());
    EXPECT_EQ(line_spacing_of(exact.para().format()), nullopt);
    EXPECT_EQ(line_pt_multiple(exact.para()), nullopt);
}

}  // namespace
}  // namespace mq::engine::formatting

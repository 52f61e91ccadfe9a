/*
 * Checks how equations are sampled from paragraphs written as raw WordprocessingML. The string
 * constants and eq_p() assemble a body, sample() opens it as a document and runs
 * sample_equations(), and the tests read the resulting list. They cover the equation number and
 * its position, display against inline counts, the order in which a font size is looked up, and
 * equations inside table cells.
 */
#include "engine/samplers/equations.h"

#include <gtest/gtest.h>

#include "engine/samplers/fixtures.h"

namespace mq::engine::samplers {
namespace {

using namespace fixtures;

// The m:oMathPara wrapper is what makes an equation count as display; the bare m:oMath of kInline
// counts as inline.
const std::string kDisplay = "<m:oMathPara><m:oMath><m:r><m:t>E=mc</m:t></m:r></m:oMath></m:oMathPara>";
const std::string kInline = "<m:oMath><m:r><m:t>x</m:t></m:r></m:oMath>";
// A styles part without document defaults, so sizes come only from what a
// test writes.
const std::string kPlainStyles = para_style("Normal", "Normal", "") +
                                 "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Body\">"
                                 "<w:name w:val=\"Body\"/></w:style>";

// xml:space="preserve" keeps spaces at the ends of the text, which the number cases with padding
// rely on.
std::string run(const std::string& text) {
    return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
const std::string kTabRun = "<w:r><w:tab/></w:r>";
const std::string kRightStop = "<w:tabs><w:tab w:val=\"right\" w:pos=\"9360\"/></w:tabs>";

// `content` goes in as XML, not as text, so plain words must be wrapped with run() first. Empty
// `ppr` leaves out the w:pPr element altogether.
std::string eq_p(const std::string& content, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + content + "</w:p>";
}

// The document goes out of scope on return, so the tests read the samples without it.
std::vector<EquationSample> sample(const std::string& body, const std::string& styles = kPlainStyles) {
    auto doc = open(body, styles);
    return sample_equations(doc);
}

TEST(Equations, NumberedDisplayEquationAtARightTab) {
    auto samples = sample(p("Before") +
                          eq_p(kDisplay + kTabRun + run("(1)"),
                               kRightStop + "<w:spacing w:before=\"120\" w:after=\"240\" w:line=\"480\"/>"));
    ASSERT_EQ(samples.size(), 1u);
    const EquationSample& s = samples[0];
    // The index counts sampled equations, not paragraphs: the text paragraph in front is skipped.
    EXPECT_EQ(s.index, 1);
    EXPECT_TRUE(s.display);
    EXPECT_EQ(s.display_count, 1);
    EXPECT_EQ(s.inline_count, 0);
    // `alignment` belongs to the equation and `align_para` to the paragraph. With neither set in
    // the XML they differ: center for the first, left for the second.
    EXPECT_EQ(s.alignment, "center");
    EXPECT_EQ(s.align_para, "left");
    EXPECT_EQ(s.number_text, "(1)");
    EXPECT_TRUE(s.number_by_tab);
    EXPECT_TRUE(s.number_at_right);
    EXPECT_FALSE(s.in_table);
    // Spacing is stored in twentieths of a point, so 120 gives 6.0 and 240 gives 12.0. The line
    // value counts 240ths of a line: 480 / 240 = 2.0.
    EXPECT_EQ(s.space_before_pt, 6.0);
    EXPECT_EQ(s.space_after_pt, 12.0);
    EXPECT_EQ(s.line_spacing, 2.0);
}

TEST(Equations, WhereTheNumberStands) {
    struct Case {
        const char* name;
        std::string body;
        bool by_tab, at_right;
    };
    // number_by_tab is true for a tab character or for a tab stop of the paragraph, even a left
    // one. number_at_right needs a right tab stop or a right-aligned paragraph, so a tab character
    // alone leaves it false.
    const Case cases[] = {
        {"no tab character, no tab stop", eq_p(kDisplay + run("(1)")), false, false},
        {"right-aligned paragraph", eq_p(kDisplay + run("(1)"), "<w:jc w:val=\"right\"/>"), false, true},
        {"right tab stop of its own, no tab character", eq_p(kDisplay + run("(1)"), kRightStop), true, true},
        {"left tab stop of its own",
         eq_p(kDisplay + run("(1)"), "<w:tabs><w:tab w:val=\"left\" w:pos=\"100\"/></w:tabs>"), true, false},
        {"tab character without a right stop", eq_p(kDisplay + kTabRun + run("(1)")), true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto samples = sample(c.body);
        ASSERT_EQ(samples.size(), 1u);
        EXPECT_EQ(samples[0].number_by_tab, c.by_tab);
        EXPECT_EQ(samples[0].number_at_right, c.at_right);
    }
}

TEST(Equations, LoneNumberText) {
    struct Case {
        std::string text;
        std::optional<std::string> number;
    };
    // The text beside the equation must be one bracketed number and nothing else. Outer blanks,
    // including the no-break space, are dropped while inner ones stay, as in ( 12 ). A number
    // starts with a digit and may end in a letter, (3a), but a separator needs a digit after it,
    // so (2.) is refused. The two brackets need not match, and full-width ones are not accepted.
    const Case cases[] = {
        {"(1)", "(1)"},
        {"[3]", "[3]"},
        {"\u00a0 ( 12 ) ", "( 12 )"},
        {"(2.1)", "(2.1)"},
        {"(2-1)", "(2-1)"},
        {"(2 \u2013 1)", "(2 \u2013 1)"},
        {"(3a)", "(3a)"},
        {"(4]", "(4]"},
        {"(1) (2)", std::nullopt},
        {"Eq. (1)", std::nullopt},
        {"(a)", std::nullopt},
        {"(2.)", std::nullopt},
        {"1", std::nullopt},
        {"\uFF081\uFF09", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The empty case adds no run at all, so the paragraph holds the equation alone.
        auto samples = sample(eq_p(kDisplay + (c.text.empty() ? "" : run(c.text))));
        ASSERT_EQ(samples.size(), 1u);
        EXPECT_EQ(samples[0].number_text, c.number);
    }
}

TEST(Equations, DisplayInlineAndNestedEquations) {
    auto samples = sample(eq_p(run("Let ") + kInline + run(" be given.")) + eq_p(kDisplay + kInline) +
                          eq_p("<w:hyperlink>" + kInline + "</w:hyperlink>") + p("no math"));
    // Three paragraphs contain math but two samples come back: an equation nested in a hyperlink
    // is not picked up.
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_FALSE(samples[0].display);
    EXPECT_EQ(samples[0].display_count, 0);
    EXPECT_EQ(samples[0].inline_count, 1);
    EXPECT_EQ(samples[0].alignment, std::nullopt);
    EXPECT_EQ(samples[0].number_text, std::nullopt);
    EXPECT_TRUE(samples[1].display);
    // The m:oMath inside m:oMathPara is not counted again as inline, so the mixed paragraph gives
    // one of each.
    EXPECT_EQ(samples[1].display_count, 1);
    EXPECT_EQ(samples[1].inline_count, 1);
    EXPECT_EQ(samples[1].index, 2);
    EXPECT_TRUE(sample(p("no equations")).empty());
}

TEST(Equations, SizeFallbacks) {
    const std::string math24 =
        "<m:oMathPara><m:oMath><m:r><w:rPr><w:sz w:val=\"24\"/></w:rPr><m:t>x</m:t></m:r>"
        "</m:oMath></m:oMathPara>";
    const std::string style11 =
        kPlainStyles + para_style("Eq", "Equation", "<w:rPr><w:sz w:val=\"22\"/></w:rPr>");
    const std::string defaults24 =
        kPlainStyles +
        "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>";
    struct Case {
        const char* name;
        std::string body;
        std::string styles;
        std::optional<double> size;
    };
    // w:sz is in half-points, so 24 means 12.0 and 22 means 11.0. The rows step down the lookup:
    // math run, paragraph style, document default, then no size. The first row sets both 24 on the
    // run and 22 in the style to show which one wins.
    const Case cases[] = {
        {"explicit math size wins over the style", eq_p(math24, "<w:pStyle w:val=\"Eq\"/>"), style11, 12.0},
        {"paragraph style", eq_p(kDisplay, "<w:pStyle w:val=\"Eq\"/>"), style11, 11.0},
        {"document default", eq_p(kDisplay), defaults24, 12.0},
        {"nothing at all", eq_p(kDisplay), kPlainStyles, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto samples = sample(c.body, c.styles);
        ASSERT_EQ(samples.size(), 1u);
        EXPECT_EQ(samples[0].size_pt, c.size);
    }
}

TEST(Equations, EquationsInLayoutTablesComeAfterTheBody) {
    // The equation cell spans two grid columns and must still give one sample.
    std::string layout = tbl({tr({tc(eq_p(kDisplay), "<w:gridSpan w:val=\"2\"/>"), tc("(2)")})});
    // The restart cell covers both rows through the vertical merge, so its equation must not be
    // reported again for the second row. That keeps the total at three.
    std::string merged = tbl({tr({tc(eq_p(kDisplay), "<w:vMerge w:val=\"restart\"/>"), tc("x")}),
                              tr({tc(p(""), "<w:vMerge/>"), tc("y")})});
    auto samples = sample(layout + merged + eq_p(kDisplay + run("(1)"), "<w:jc w:val=\"both\"/>"));
    ASSERT_EQ(samples.size(), 3u);
    // The body paragraph is written last but sampled first; the table equations follow and carry
    // on the numbering with 2 and 3.
    EXPECT_FALSE(samples[0].in_table);
    EXPECT_EQ(samples[0].number_text, "(1)");
    EXPECT_EQ(samples[0].align_para, "both");
    EXPECT_EQ(samples[0].alignment, "center");
    EXPECT_TRUE(samples[1].in_table);
    EXPECT_EQ(samples[1].index, 2);
    EXPECT_TRUE(samples[2].in_table);
    EXPECT_EQ(samples[2].index, 3);
}

}  // namespace
}  // namespace mq::engine::samplers

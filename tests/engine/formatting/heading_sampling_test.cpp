/*
 * Checks the sample of formatting taken from one heading: alignment, emphasis, size, font, indent,
 * capitals, number prefix and spacing. A value is sought on the runs, then on the paragraph or its
 * style, and the document fonts passed in can supply a family that none of them names. An empty
 * optional means that the value is unset or that the runs disagree, which the cases keep apart
 * from an explicit false. Separate tests cover run-in headings, spacing in lines, the kinds of
 * number prefix and lines that an indent moves to the middle.
 */
#include "engine/formatting/heading_sampling.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using std::nullopt;
using namespace test;

TEST(HeadingSampling, AttributesFromRunsParagraphStyleAndDefaults) {
    const std::string styles =
        normal("<w:pPr><w:jc w:val=\"left\"/></w:pPr><w:rPr><w:rFonts w:ascii=\"Calibri\"/></w:rPr>") +
        style("H", "<w:name w:val=\"Heading 1\"/><w:pPr><w:jc w:val=\"center\"/><w:pageBreakBefore/></w:pPr>"
                   "<w:rPr><w:b w:val=\"0\"/><w:i/><w:sz w:val=\"15\"/><w:rFonts w:ascii=\"Arial\"/></w:rPr>") +
        style("Plain", "<w:name w:val=\"Plain heading\"/>");
    // The numbers at the line ends are the indexes passed to d.para below, so a paragraph inserted
    // in between shifts every later check.
    Doc d(para(run("Method", "<w:b/>") + run("ology"), pstyle("H")) +                        // 0
              para(run("Method", "<w:b/>") + run("ology"), pstyle("Plain")) +                // 1
              para(run("RESULTS", "<w:b/><w:sz w:val=\"28\"/>") + run(" ", "<w:sz w:val=\"32\"/>"),
                   pstyle("Plain") + "<w:jc w:val=\"right\"/>") +                            // 2
              para("", pstyle("H")) +                                                        // 3
              para(run("2.1 Sample", "<w:i w:val=\"0\"/><w:rFonts w:hAnsi=\"Georgia\"/>"),
                   pstyle("H") + "<w:ind w:left=\"0\" w:firstLine=\"720\"/>") +              // 4
              para(run("Scope"), "<w:ind w:left=\"360\" w:hanging=\"360\"/>") +              // 5
              para(run("Scope"), "<w:ind w:hanging=\"360\"/><w:pageBreakBefore w:val=\"0\"/>"),  // 6
          styles);
    // The name reaches paragraph 1, whose runs and style write no font; the Calibri set on Normal
    // is not what comes out there.
    const DocumentFonts fonts{{}, "Times New Roman"};

    const HeadingFormatSample s0 = sample_heading_format(d.para(0), fonts);
    EXPECT_EQ(s0.alignment, "center");  // the style's
    EXPECT_EQ(s0.bold, false);          // one run bold, one unset: the style's own false
    EXPECT_EQ(s0.italic, true);
    EXPECT_EQ(s0.size_pt, 7.5);         // the style's 15 half-points
    EXPECT_EQ(s0.font_family, "Arial");
    EXPECT_EQ(s0.indent, false);
    EXPECT_EQ(s0.indent_in, nullopt);
    EXPECT_EQ(s0.uppercase, false);
    EXPECT_EQ(s0.page_break_before, nullopt);  // set on the style only
    EXPECT_EQ(s0.number_prefix, nullopt);
    EXPECT_EQ(s0.space_before_pt, 0.0);
    EXPECT_EQ(s0.line_spacing, 1.0);

    // The runs are the same as in paragraph 0, one bold and one unset, but Plain says nothing
    // about bold. With no style value to fall back on, the disagreement stays open as nullopt.
    const HeadingFormatSample s1 = sample_heading_format(d.para(1), fonts);
    EXPECT_EQ(s1.alignment, "left");
    EXPECT_EQ(s1.bold, nullopt);  // the runs disagree
    EXPECT_EQ(s1.italic, false);  // no run and no style sets it: drawn upright
    EXPECT_EQ(s1.size_pt, nullopt);
    EXPECT_EQ(s1.font_family, "Times New Roman");

    const HeadingFormatSample s2 = sample_heading_format(d.para(2), fonts);
    EXPECT_EQ(s2.alignment, "right");
    EXPECT_EQ(s2.bold, true);  // the space-only run is not sampled
    // The space-only run does count for size: its 32 half-points make 16 pt, where the word itself
    // has 28, or 14 pt.
    EXPECT_EQ(s2.size_pt, 16.0);
    EXPECT_EQ(s2.uppercase, true);

    const HeadingFormatSample s3 = sample_heading_format(d.para(3), DocumentFonts{});
    EXPECT_EQ(s3.bold, false);  // no sampled runs: the style alone
    EXPECT_EQ(s3.italic, true);
    EXPECT_EQ(s3.uppercase, nullopt);

    const HeadingFormatSample s4 = sample_heading_format(d.para(4), fonts);
    EXPECT_EQ(s4.italic, false);  // explicitly not italic although the style is italic
    EXPECT_EQ(s4.font_family, "Georgia");
    EXPECT_EQ(s4.indent, true);
    // Twips over 1440 give inches: a first-line indent of 720 is 0.5.
    EXPECT_EQ(s4.indent_in, 0.5);
    EXPECT_EQ(s4.number_prefix, "number");
    EXPECT_EQ(s4.uppercase, false);

    const HeadingFormatSample s5 = sample_heading_format(d.para(5), DocumentFonts{});
    EXPECT_EQ(s5.alignment, "left");
    // The left indent of 360 twips counts as 0.25 inch, although the equal hanging indent brings
    // the first line back to the margin.
    EXPECT_EQ(s5.indent_in, 0.25);
    const HeadingFormatSample s6 = sample_heading_format(d.para(6), DocumentFonts{});
    EXPECT_EQ(s6.indent, false);  // a hanging indent never counts
    // Written on the paragraph with the value 0, so the answer is false; paragraph 0, where the
    // setting stands on the style, gives nullopt.
    EXPECT_EQ(s6.page_break_before, false);
}

// A run-in heading opening its paragraph's text is sampled over its own
// runs: the text after it, set upright and plain, is not the heading.
TEST(HeadingSampling, ARunInHeadingIsSampledOverItsOwnRuns) {
    const std::string styles = normal() + style("H3", "<w:name w:val=\"heading 3\"/><w:rPr><w:i/></w:rPr>");
    // Sampling both runs would spoil both answers: the second is upright against the style's
    // italic, and it leaves bold unset where the first run sets it.
    Doc d(para(run("Methods: ", "<w:b/>") + run("We did this.", "<w:i w:val=\"0\"/>"), pstyle("H3")), styles);
    const HeadingFormatSample s = sample_heading_format(d.para());
    EXPECT_EQ(s.bold, true);
    EXPECT_EQ(s.italic, true);
}

TEST(HeadingSampling, SpacingIsMeasuredAtTheHeadingsSize) {
    Doc d(para(run("Method", "<w:b/><w:sz w:val=\"40\"/>"),
               "<w:spacing w:beforeLines=\"100\" w:after=\"120\" w:line=\"360\"/>"),
          normal());
    const HeadingFormatSample s = sample_heading_format(d.para());
    // w:beforeLines is in hundredths of a line, so 100 is one line, and at the heading's 20 pt
    // that line comes to 24 pt. The space after is plain twips, 120 / 20 = 6 pt, and the line
    // value is 360 / 240 = 1.5.
    EXPECT_EQ(s.space_before_pt, 24.0);
    EXPECT_EQ(s.space_after_pt, 6.0);
    EXPECT_EQ(s.line_spacing, 1.5);
}

TEST(HeadingSampling, NumberPrefixes) {
    struct Case {
        const char* text;
        std::optional<std::string> kind;
    };
    // A letter that is also a Roman numeral is read as one when a point follows: "C. Results" is
    // roman and "A. Overview" is upper_letter. With a closing bracket the same letter stays a
    // letter, as in "(c) Data". A blank must follow the mark, so "1.Introduction" has no prefix,
    // and neither has a lone "2." or a number without a point.
    const Case cases[] = {
        {"1.2 Scope", "number"},       {"2.3.1. Data", "number"},    {"3) Method", "number_paren"},
        {"2. Results", "number"},      {"IV. Results", "roman"},     {"II. Related Work", "roman"},
        {"C. Results", "roman"},       {"A. Overview", "upper_letter"}, {"iii. Notes", "lower_roman"},
        {"c. Notes", "lower_roman"},   {"b) Data", "lower_letter"},  {"(c) Data", "lower_letter"},
        {"a study of", "lower_letter"}, {"a. Data", nullopt},         {"(1) Data", nullopt},
        {"1.Introduction", nullopt},   {"1 Introduction", nullopt},  {"2.", nullopt},
        {"第一章 绪论", nullopt},      {"  ", nullopt},              {"", nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(detect_number_prefix(c.text), c.kind);
    }
}

TEST(HeadingSampling, CapitalisationCountsLettersOnly) {
    Doc d(para(run("INTRODUCTION")) + para(run("Introduction")) + para(run("2.1")) + para(run("引言")), normal());
    EXPECT_EQ(sample_heading_format(d.para(0)).uppercase, true);
    EXPECT_EQ(sample_heading_format(d.para(1)).uppercase, false);
    EXPECT_EQ(sample_heading_format(d.para(2)).uppercase, nullopt);
    // Chinese characters count as letters and have no lower case, so they pass as capitals. "2.1"
    // holds no letter at all and gives no answer.
    EXPECT_EQ(sample_heading_format(d.para(3)).uppercase, true);
}


// A line set flush left that its indent moves to the middle of its column
// is drawn centred, and sampled so; one set in a little, or a long line,
// stays flush left.
TEST(HeadingSampling, ALineItsIndentMovesToTheColumnsMiddleIsCentred) {
    // The page is 11910 twips wide; less the margins of 520 and 680 and the gap of 720 that leaves
    // 9990, or 4995 for each of two columns. An indent of 2000 puts a short line near the middle
    // of such a column, but not of the full page, so the column count matters to the result.
    const std::string two_columns =
        "<w:sectPr><w:pgSz w:w=\"11910\" w:h=\"16840\"/><w:pgMar w:top=\"1360\" w:right=\"680\" w:bottom=\"920\" "
        "w:left=\"520\"/><w:cols w:num=\"2\" w:space=\"720\"/></w:sectPr>";
    const std::string bold = "<w:b/><w:sz w:val=\"20\"/>";
    Doc d(para(run("1. INTRODUCTION", bold), "<w:ind w:left=\"2000\"/><w:jc w:val=\"left\"/>") +
              para(run("Method", bold), "<w:ind w:left=\"360\"/>") +
              para(run("A line of text much too long to be a heading set in the middle of a column", bold),
                   "<w:ind w:left=\"2000\"/>") +
              two_columns,
          normal());
    const DocumentFonts fonts{{}, "Times New Roman"};
    EXPECT_EQ(sample_heading_format(d.para(0), fonts).alignment, "center");
    EXPECT_EQ(sample_heading_format(d.para(1), fonts).alignment, "left");
    EXPECT_EQ(sample_heading_format(d.para(2), fonts).alignment, "left");
}

}  // namespace
}  // namespace mq::engine::formatting

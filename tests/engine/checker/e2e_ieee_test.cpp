// An IEEE conference paper read from a .docx built in code and checked
// against the IEEE-Conference style guide, conforming and with deviations:
// every finding of the covered areas, field by field. The style guide
// names no page-number position and no running head, so those areas stay
// silent; its column count is judged whatever its origin.
#include <gtest/gtest.h>

#include "e2e_papers.h"
#include "e2e_support.h"
#include "engine/questionnaire/spec_target.h"

namespace mq::engine::e2e {
namespace {

// The numbers come from the Heading1 style in ieee_paper, where spacing is stored in twentieths of
// a point: before 160 gives 8 pt and after 80 gives 4 pt. The roman number is typed into the
// heading text, as in "I. Introduction"; it is not a Word list number.
const char* const LEVEL1_RULE = "centered, numbered (roman), 8 pt before, 4 pt after";
// Heading2 stores 120 and 60 twentieths, hence 6 pt and 3 pt, and the letter is the typed "A." of
// "A. Sensor Placement". The deviating paper leaves this style and text alone, so both tests
// expect a match.
const char* const LEVEL2_RULE = "flush-left, italic, numbered (upper_letter), 6 pt before, 3 pt after";
// Word stores font sizes in half-points, so the 48 of the papertitle style reads as 24 pt.
const char* const TITLE_PAGE_RULE =
    "title centered, title not bold, author/affiliation centered, title 24 pt";
const char* const TITLE_PAGE_SEEN = "Center, not bold, authors Center, title 24 pt";

// The margins, which both papers share.
std::vector<Finding> margins() {
    // The paper stores these in twips, 1440 to the inch: a top of 1080 is 0.75 and a bottom of
    // 1440 is 1.0. A new vector is returned on each call, so a test can append to its own copy.
    return {
        F(PASS, "margins", "top margin", "0.75\"", "0.75\"", "spec"),
        F(PASS, "margins", "bottom margin", "1.0\"", "1.0\"", "spec"),
        // 907 twips read at four decimals, within 0.05 inch of 0.63.
        F(PASS, "margins", "left margin", "0.63\"", "0.6299\"", "spec"),
        F(PASS, "margins", "right margin", "0.63\"", "0.6299\"", "spec"),
    };
}

// The values trace back to the markup of ieee_paper. A size of 20 half-points is 10.0pt, a line
// value of 274 over 240 is 1.14x, a first-line indent of 288 twips is 0.2 inch, and a hanging
// indent of 360 twips is 0.25 inch. Changing one of those numbers there means changing the
// matching string here.
TEST(EndToEndIeee, ConformingPaperPassesEveryCoveredArea) {
    const CheckResult result = check_paper(ieee_conforming(), target_from_spec("IEEE-Conference"));
    std::vector<Finding> want = margins();
    const std::vector<Finding> rest = {
        F(PASS, "columns", "Column layout", "2 columns", "2 columns", "spec"),
        F(PASS, "font", "Body font", "Times New Roman", "Times New Roman", "spec"),
        F(PASS, "font_size", "Body font size", "10.0pt", "10.0pt", "spec"),
        F(PASS, "line_spacing", "Line spacing", "1.14x", "1.14x", "spec"),
        F(PASS, "alignment", "Body alignment", "Justified", "Justified", "spec"),
        F(PASS, "first_line_indent", "Body first-line indent", "0.2\u2033", "0.2\u2033", "spec"),
        F(PASS, "space_before", "Space before paragraph", "0.0pt", "0.0pt", "spec"),
        F(PASS, "space_after", "Space after paragraph", "0.0pt", "0.0pt", "spec"),
        F(PASS, "heading", "Heading levels", "\u22644 levels",
          "Detected 2 levels (styles: Heading 1, Heading 2)", "spec"),
        F(PASS, "heading", "Level 1 heading format", LEVEL1_RULE, "Matches", "spec"),
        F(PASS, "heading", "Level 2 heading format", LEVEL2_RULE, "Matches", "spec"),
        F(PASS, "title_page", "Title page format", TITLE_PAGE_RULE, TITLE_PAGE_SEEN, "spec"),
        F(PASS, "reference", "[IEEE] Numbered form matches (2/2 entries start with [n])", "IEEE", "2 entries",
          "spec"),
        F(PASS, "reference_hanging_indent", "Reference hanging indent", "0.25\u2033", "0.25\u2033", "spec"),
        F(PASS, "reference_size", "Reference entry font size", "8pt", "8.0pt", "spec"),
    };
    want.insert(want.end(), rest.begin(), rest.end());
    EXPECT_EQ(texts(covered(result.findings)), texts(want));
}

TEST(EndToEndIeee, DeviatingPaperGetsTheFindingsAndFixesOfThoseAreas) {
    const CheckResult result = check_paper(ieee_deviating(), target_from_spec("IEEE-Conference"));
    std::vector<Finding> want = margins();
    // Passing findings have no last argument. For a measured value that argument holds the guide's
    // own number, such as 10.0 for the font size, not the distance from it. The reference findings
    // come from the first entry alone: it lacks its "[1] " and has its indent set to zero, while
    // the second entry keeps both, hence "1 of 2".
    const std::vector<Finding> rest = {
        F(WARN, "columns", "Column layout", "2 columns", "1 column", "spec", fix("columns", 2)),
        F(PASS, "font", "Body font", "Times New Roman", "Times New Roman", "spec"),
        F(INFO, "font_size", "Body font size", "10.0pt", "12.0pt (deviation 2.00)", "spec",
          fix("font_size", 10.0)),
        F(INFO, "line_spacing", "Line spacing", "1.14x", "2.0x (deviation 0.86)", "spec",
          fix("line_spacing", 1.14)),
        F(INFO, "alignment", "Body alignment", "Justified", "Left", "spec", fix("alignment", "justify")),
        F(PASS, "first_line_indent", "Body first-line indent", "0.2\u2033", "0.2\u2033", "spec"),
        F(PASS, "space_before", "Space before paragraph", "0.0pt", "0.0pt", "spec"),
        F(PASS, "space_after", "Space after paragraph", "0.0pt", "0.0pt", "spec"),
        F(PASS, "heading", "Heading levels", "\u22644 levels",
          "Detected 2 levels (styles: Heading 1, Heading 2)", "spec"),
        F(INFO, "heading", "Level 1 heading format", "Center, not bold", "Left, bold", "spec",
          fix("heading", 4, {1})),
        // The first level-1 heading has no roman number: reported, never typed in.
        F(INFO, "heading", "Level 1 heading numbering/case (left as-is on purpose)",
          "numbering (I., II., III.)",
          "Text is never rewritten (format-only tool). Add the numbering or uppercasing yourself, or use "
          "Word "
          "multi-level list numbering.",
          "spec", fix("heading", 4, {1})),
        F(PASS, "heading", "Level 2 heading format", LEVEL2_RULE, "Matches", "spec"),
        F(PASS, "title_page", "Title page format", TITLE_PAGE_RULE, TITLE_PAGE_SEEN, "spec"),
        F(WARN, "reference", "Reference sequential numbering",
          "Each reference entry should carry a sequential [n] code (e.g., [1], [2])",
          "1 of 2 entries not numbered", "spec", fix("reference_numbered", true)),
        F(FAIL, "reference_hanging_indent", "Reference hanging indent", "0.25\u2033",
          "0.0\u2033 (deviation 0.25\u2033)", "spec", fix("reference_hanging_indent", 0.25)),
        F(PASS, "reference_size", "Reference entry font size", "8pt", "8.0pt", "spec"),
    };
    want.insert(want.end(), rest.begin(), rest.end());
    EXPECT_EQ(texts(covered(result.findings)), texts(want));
}

// Neither entry has a typed [n] in this paper; the numbers exist only in the Word list definition,
// so a check that looked at the entry text alone would find none. The pass has its own wording,
// different from the one for typed numbers.
TEST(EndToEndIeee, ReferencesNumberedByAWordListAreNumbered) {
    const CheckResult result = check_paper(ieee_word_list_references(), target_from_spec("IEEE-Conference"));
    const std::vector<Finding> want = {
        F(PASS, "reference", "Reference sequential numbering", "Entries numbered in order of citation",
          "2 entries, auto-numbered by Word list", "spec"),
        F(PASS, "reference_hanging_indent", "Reference hanging indent", "0.25\u2033", "0.25\u2033", "spec"),
        F(PASS, "reference_size", "Reference entry font size", "8pt", "8.0pt", "spec"),
    };
    // Only the reference areas are compared, since the rest of this paper is built exactly like
    // the conforming one.
    EXPECT_EQ(texts(in_areas(result.findings, {REFERENCES})), texts(want));
}

}  // namespace
}  // namespace mq::engine::e2e

// An MLA paper read from a .docx built in code and checked against the MLA
// style guide, conforming and with deviations: every finding of the
// covered areas, field by field. The style guide is the baseline: its page
// values are advisory, its page number and running head warn, and the
// reference list is judged strictly.
#include <gtest/gtest.h>

#include "e2e_papers.h"
#include "e2e_support.h"
#include "engine/questionnaire/spec_target.h"

namespace mq::engine::e2e {
namespace {

// Unlike the IEEE rule this one gives no title size. In both tests it appears only as the expected
// side of an INFO finding, never as a rule that was met or broken.
const char* const TITLE_PAGE_RULE = "title centered, title not bold, author/affiliation not centered";
// Both papers start with four left-aligned lines and a centered title, and the text follows with
// no page break between them, so both tests expect this message.
const char* const NO_TITLE_PAGE = "No title page detected (the first page looks like body text)";
// Carr stands before Mangen in both papers, so the order passes even where the paper deviates.
const char* const SORTED = "Entries sorted alphabetically by first author's surname";

// The values trace back to mla_paper: 24 half-points are 12.0pt, a line value of 480 over 240 is
// 2.0x, and 720 twips are the 0.5 inch of the first-line indent, the hanging indent and the header
// distance alike. The page of 12240 by 15840 twips is 8.5 by 11 inches, which is Letter.
TEST(EndToEndMla, ConformingPaperPassesEveryCoveredArea) {
    const CheckResult result = check_paper(mla_conforming(), target_from_spec("MLA"));
    // The header holds the run "Doe " followed by a PAGE field. The running head is expected as
    // just "Doe", without the trailing space and without the number, which is reported on its own
    // as the page number.
    const std::vector<Finding> want = {
        F(PASS, "margins", "top margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "margins", "bottom margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "margins", "left margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "margins", "right margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "columns", "Column layout", "1 column", "1 column", "spec"),
        F(PASS, "paper_size", "Paper size", "Letter", "Letter", "spec"),
        F(PASS, "font", "Body font", "Times New Roman", "Times New Roman", "spec"),
        F(PASS, "font_size", "Body font size", "12.0pt", "12.0pt", "spec"),
        F(PASS, "line_spacing", "Line spacing", "2.0x", "2.0x", "spec"),
        F(PASS, "alignment", "Body alignment", "Left", "Left", "spec"),
        F(PASS, "first_line_indent", "Body first-line indent", "0.5\u2033", "0.5\u2033", "spec"),
        F(PASS, "header_distance", "Header distance from top", "0.5\u2033", "0.5\u2033", "spec"),
        F(PASS, "space_before", "Space before paragraph", "0.0pt", "0.0pt", "spec"),
        F(PASS, "space_after", "Space after paragraph", "0.0pt", "0.0pt", "spec"),
        // MLA papers open with the heading block, not a title page: the
        // style's title-page rule has nothing to judge.
        F(INFO, "title_page", "Title page format", TITLE_PAGE_RULE, NO_TITLE_PAGE, "spec"),
        F(PASS, "reference", "[MLA] Works Cited format roughly matches (2 entries)", "MLA", "2 entries",
          "spec"),
        F(PASS, "reference_hanging_indent", "Reference hanging indent", "0.5\u2033", "0.5\u2033", "spec"),
        F(PASS, "reference_new_page", "References on new page", "begin on a new page", "Starts on a new page",
          "spec"),
        F(PASS, "reference_heading", "Reference heading format", "not bold, centered", "Matches", "spec"),
        F(PASS, "page_number", "Page number", "top-right of the header", "Present at top-right of the header",
          "spec"),
        F(PASS, "running_head", "Running head", "Your last name + page number", "Doe", "spec"),
        F(PASS, "reference_sort", "Reference list order", SORTED, "Appears alphabetically ordered", "spec"),
    };
    // The same texts conversion is applied to both sides, so a mismatch shows up as differing text
    // for a finding rather than as differing objects.
    EXPECT_EQ(texts(covered(result.findings)), texts(want));
}

// Each changed number can be worked out from mla_paper: a top margin of 720 twips is 0.5 inch, 22
// half-points are 11.0pt, a line value of 360 over 240 is 1.5x, a first-line indent of 360 twips
// is 0.25 inch, and a header distance of 432 twips is 0.3 inch, 0.20 short of the rule.
TEST(EndToEndMla, DeviatingPaperGetsTheFindingsAndFixesOfThoseAreas) {
    const CheckResult result = check_paper(mla_deviating(), target_from_spec("MLA"));
    // Areas the deviation does not touch stay in the list as passes, so a change that disturbs
    // them shows up here too. The hanging indent fails because of the first entry alone, which has
    // none; the second keeps its 0.5 inch. The Works Cited heading still starts a new page and is
    // only made bold, so one of its two findings passes and the other fails.
    const std::vector<Finding> want = {
        F(INFO, "margins", "top margin", "1.0\"", "0.5\" (deviation 0.50\")", "spec", fix("margins", 1.0)),
        F(PASS, "margins", "bottom margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "margins", "left margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "margins", "right margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "columns", "Column layout", "1 column", "1 column", "spec"),
        F(PASS, "paper_size", "Paper size", "Letter", "Letter", "spec"),
        F(INFO, "font", "Body font", "Times New Roman", "Arial", "spec", fix("font", "Times New Roman")),
        F(INFO, "font_size", "Body font size", "12.0pt", "11.0pt (deviation 1.00)", "spec",
          fix("font_size", 12.0)),
        F(INFO, "line_spacing", "Line spacing", "2.0x", "1.5x (deviation 0.50)", "spec",
          fix("line_spacing", 2.0)),
        // Outside APA a style-guide alignment and indent are advisory too.
        F(INFO, "alignment", "Body alignment", "Left", "Justified", "spec", fix("alignment", "left")),
        F(INFO, "first_line_indent", "Body first-line indent", "0.5\u2033", "0.25\u2033 (deviation 0.25)",
          "spec", fix("first_line_indent", 0.5)),
        F(INFO, "header_distance", "Header distance from top", "0.5\u2033", "0.3\u2033 (deviation 0.20)",
          "spec", fix("header_distance", 0.5)),
        F(PASS, "space_before", "Space before paragraph", "0.0pt", "0.0pt", "spec"),
        F(PASS, "space_after", "Space after paragraph", "0.0pt", "0.0pt", "spec"),
        F(INFO, "title_page", "Title page format", TITLE_PAGE_RULE, NO_TITLE_PAGE, "spec"),
        F(PASS, "reference", "[MLA] Works Cited format roughly matches (2 entries)", "MLA", "2 entries",
          "spec"),
        F(FAIL, "reference_hanging_indent", "Reference hanging indent", "0.5\u2033",
          "0.0\u2033 (deviation 0.50\u2033)", "spec", fix("reference_hanging_indent", 0.5)),
        F(PASS, "reference_new_page", "References on new page", "begin on a new page", "Starts on a new page",
          "spec"),
        F(FAIL, "reference_heading", "Reference heading format", "not bold, centered",
          "The heading is bolded", "spec", fix("reference_heading", false)),
        F(WARN, "page_number", "Page number position", "top-right of the header",
          "Page number is placed in the footer", "spec", fix("page_number", "top-right")),
        // The number in the footer is no part of the running head, and the
        // empty header is not reported as header text.
        F(WARN, "running_head", "Running head",
          "Your last name followed by the page number, in the upper-right corner of every page",
          "No header text detected (MLA requires a running head with your last name + page number)", "spec",
          fix("running_head", "mla")),
        F(PASS, "reference_sort", "Reference list order", SORTED, "Appears alphabetically ordered", "spec"),
    };
    // The expected running head text is longer here than in the conforming test, because the
    // wording of the rule differs between the pass and the warning; the two strings cannot be
    // shared.
    EXPECT_EQ(texts(covered(result.findings)), texts(want));
}

}  // namespace
}  // namespace mq::engine::e2e

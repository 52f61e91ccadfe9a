// An APA student paper read from a .docx built in code and checked against
// the APA-Student style guide, conforming and with deviations: every
// finding of the covered areas, field by field. The style guide is the
// baseline, so page values it alone requires are advisory ("info"), except
// alignment, first-line indent and headings, which keep a "warn".
#include <gtest/gtest.h>

#include "e2e_papers.h"
#include "e2e_support.h"
#include "engine/questionnaire/spec_target.h"

namespace mq::engine::e2e {
namespace {

const char* const LEVEL1_RULE = "centered, bold, no extra space above or below, 2x line spacing";
const char* const LEVEL2_RULE = "flush-left, bold, no extra space above or below, 2x line spacing";
const char* const TITLE_PAGE_RULE = "title centered, title bold, author/affiliation centered";
const char* const LAYOUT_RULE =
    "Title 3-4 lines below the top margin; one blank line after the title; no extra paragraph spacing";
const char* const APA_FONTS =
    "One of: Times New Roman 12pt, Calibri 11pt, Arial 11pt, Georgia 11pt, Lucida Sans Unicode 10pt, "
    "Computer "
    "Modern 10pt";
const char* const SORTED = "Entries sorted alphabetically by first author's surname";

TEST(EndToEndApa, ConformingPaperPassesEveryCoveredArea) {
    const CheckResult result = check_paper(apa_conforming(), target_from_spec("APA-Student"));
    const std::vector<Finding> want = {
        F(PASS, "margins", "top margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "margins", "bottom margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "margins", "left margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "margins", "right margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "columns", "Column layout", "1 column", "1 column", "spec"),
        F(PASS, "paper_size", "Paper size", "Letter", "Letter", "spec"),
        F(PASS, "font", "Body font", "Times New Roman", "Times New Roman", "spec"),
        // The body size is judged against the size APA pairs with the font.
        F(PASS, "line_spacing", "Line spacing", "2.0x", "2.0x", "spec"),
        F(PASS, "alignment", "Body alignment", "Left", "Left", "spec"),
        F(PASS, "first_line_indent", "Body first-line indent", "0.5\u2033", "0.5\u2033", "spec"),
        F(PASS, "space_before", "Space before paragraph", "0.0pt", "0.0pt", "spec"),
        F(PASS, "space_after", "Space after paragraph", "0.0pt", "0.0pt", "spec"),
        F(PASS, "heading", "Heading levels", "\u22645 levels",
          "Detected 2 levels (styles: Heading 1, Heading 2)", "spec"),
        F(PASS, "heading", "Level 1 heading format", LEVEL1_RULE, "Matches", "spec"),
        F(PASS, "heading", "Level 2 heading format", LEVEL2_RULE, "Matches", "spec"),
        F(PASS, "title_page", "Title page format", TITLE_PAGE_RULE, "Center, bold, authors Center", "spec"),
        F(PASS, "title_page_new_page", "Title page on its own page", "The title page occupies its own page",
          "Matches", "spec"),
        F(PASS, "title_page_layout", "Title page position and spacing", LAYOUT_RULE,
          "title 72.0 pt below the top margin, blank line between the title and the author names, no extra "
          "paragraph spacing",
          "spec"),
        F(PASS, "text_new_page", "Text starts on a new page",
          "The body starts on a new page after the abstract", "Matches", "spec"),
        F(PASS, "title_page_content", "Title page content",
          "Course, instructor and due date are listed on the title page", "Matches", "spec"),
        F(PASS, "reference", "[APA] Detected author-year form with '(year)' (2 entries)", "APA", "2 entries",
          "spec"),
        F(PASS, "reference_hanging_indent", "Reference hanging indent", "0.5\u2033", "0.5\u2033", "spec"),
        F(PASS, "reference_spacing", "Reference entry line spacing", "2x", "2.0x", "spec"),
        F(PASS, "reference_new_page", "References on new page", "begin on a new page", "Starts on a new page",
          "spec"),
        F(PASS, "reference_heading", "Reference heading format", "bold, centered", "Matches", "spec"),
        F(PASS, "page_number", "Page number", "top-right of the header", "Present at top-right of the header",
          "spec"),
        F(PASS, "font_allowlist", "Body font (APA allowlist)", APA_FONTS, "Times New Roman 12 pt", "spec"),
        F(PASS, "reference_sort", "Reference list order", SORTED, "Appears alphabetically ordered", "spec"),
    };
    EXPECT_EQ(texts(covered(result.findings)), texts(want));
}

TEST(EndToEndApa, DeviatingPaperGetsTheFindingsAndFixesOfThoseAreas) {
    const CheckResult result = check_paper(apa_deviating(), target_from_spec("APA-Student"));
    mq::Map title_page_values;
    title_page_values.set(mq::Value("title_page_title_centered"), true);
    title_page_values.set(mq::Value("title_page_title_bold"), true);
    title_page_values.set(mq::Value("title_page_author_centered"), true);
    const std::vector<Finding> want = {
        F(PASS, "margins", "top margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "margins", "bottom margin", "1.0\"", "1.0\"", "spec"),
        F(INFO, "margins", "left margin", "1.0\"", "1.5\" (deviation 0.50\")", "spec", fix("margins", 1.0)),
        F(PASS, "margins", "right margin", "1.0\"", "1.0\"", "spec"),
        F(PASS, "columns", "Column layout", "1 column", "1 column", "spec"),
        F(PASS, "paper_size", "Paper size", "Letter", "Letter", "spec"),
        // Calibri is on the APA list, so the font passes against the
        // required Times New Roman and its size goes to the per-font check.
        F(PASS, "font", "Body font", "Times New Roman", "Calibri", "spec"),
        F(INFO, "line_spacing", "Line spacing", "2.0x", "1.0x (deviation 1.00)", "spec",
          fix("line_spacing", 2.0)),
        F(WARN, "alignment", "Body alignment", "Left", "Justified", "spec", fix("alignment", "left")),
        F(WARN, "first_line_indent", "Body first-line indent", "0.5\u2033", "0.0\u2033 (deviation 0.50)",
          "spec", fix("first_line_indent", 0.5)),
        F(PASS, "space_before", "Space before paragraph", "0.0pt", "0.0pt", "spec"),
        F(PASS, "space_after", "Space after paragraph", "0.0pt", "0.0pt", "spec"),
        F(PASS, "heading", "Heading levels", "\u22645 levels",
          "Detected 2 levels (styles: Heading 1, Heading 2)", "spec"),
        // Single spacing reaches the headings too.
        F(WARN, "heading", "Level 1 heading format", "Center, bold, line spacing 2x",
          "Left, not bold, line spacing 1x", "spec", fix("heading", 5, {1})),
        F(WARN, "heading", "Level 2 heading format", "line spacing 2x", "line spacing 1x", "spec",
          fix("heading", 5, {2})),
        // The style guide's own title-page rule: the area's fix stays.
        F(INFO, "title_page", "Title page format", TITLE_PAGE_RULE, "Title page: not bold", "spec",
          fix("title_page", title_page_values)),
        F(PASS, "title_page_new_page", "Title page on its own page", "The title page occupies its own page",
          "Matches", "spec"),
        F(WARN, "title_page_layout", "Title page position and spacing", LAYOUT_RULE,
          "Title page: title sits 0.0 pt below the top margin (expected 3-4 lines = 72-96 pt)", "spec",
          fix("title_page_layout", true)),
        // Single-spaced like the rest of this paper, the title page included.
        F(WARN, "title_page_line_spacing", "Title page line spacing",
          "Title-page lines double-spaced (2.0x), like the rest of the paper (APA 7th)", "Title-page lines at 1x",
          "spec"),
        F(PASS, "text_new_page", "Text starts on a new page",
          "The body starts on a new page after the abstract", "Matches", "spec"),
        F(INFO, "title_page_content", "Title page content",
          "An APA Style student title page also lists the course number and name, the instructor name, and "
          "the "
          "assignment due date",
          "Not found on the title page: instructor name. This tool never adds text, so please add these "
          "yourself",
          "spec"),
        F(PASS, "reference", "[APA] Detected author-year form with '(year)' (2 entries)", "APA", "2 entries",
          "spec"),
        // Two entries, the first without a hanging indent: the first wins.
        F(FAIL, "reference_hanging_indent", "Reference hanging indent", "0.5\u2033",
          "0.0\u2033 (deviation 0.50\u2033)", "spec", fix("reference_hanging_indent", 0.5)),
        F(FAIL, "reference_spacing", "Reference entry line spacing", "2x", "1.0x (deviation 1.00)", "spec",
          fix("reference_spacing", 2.0)),
        F(PASS, "reference_new_page", "References on new page", "begin on a new page", "Starts on a new page",
          "spec"),
        F(PASS, "reference_heading", "Reference heading format", "bold, centered", "Matches", "spec"),
        F(WARN, "page_number", "Page number position", "top-right of the header",
          "Page number is placed in the footer and center-aligned", "spec", fix("page_number", "top-right")),
        F(INFO, "page_number", "Page number is typed, not automatic",
          "An automatic PAGE field (so Word renumbers every page by itself)",
          "Typed page number \"Page 1\" \u2014 the fix replaces only the digits with a PAGE field and keeps "
          "the "
          "surrounding text",
          "doc", fix("page_number", "top-right")),
        F(INFO, "font_size_by_font", "Body text size for this font", "Calibri 11 pt",
          "Calibri 12 pt (APA pairs each allowed font with a size, e.g. Times New Roman 12 pt / Calibri, "
          "Arial or "
          "Georgia 11 pt; switching font is an option too)",
          "spec"),
        F(PASS, "reference_sort", "Reference list order", SORTED, "Appears alphabetically ordered", "spec"),
    };
    EXPECT_EQ(texts(covered(result.findings)), texts(want));
}

TEST(EndToEndApa, HandMadeHeadingsAreRecognisedAndJudged) {
    const CheckResult result = check_paper(hand_made_headings(), target_from_spec("APA-Student"));
    const std::vector<Finding> want = {
        F(INFO, "doc_title", "Document title", "",
          "Found on page 1 (16pt, centered, bold) \u2014 it is the paper title, so it was not counted as a "
          "heading "
          "level",
          "document"),
        F(INFO, "heading", "Heading levels", "\u22645 levels",
          "No Heading styles; 2 levels recognised from manual bold headings and section numbering (levels "
          "are "
          "inferred)",
          "spec"),
        // The 14 pt lines are level 1, the 12 pt line level 2.
        F(PASS, "heading", "Level 1 heading format", LEVEL1_RULE, "Matches", "spec"),
        F(WARN, "heading", "Level 2 heading format", "Left", "Center", "spec", fix("heading", 5, {2})),
        // Without an abstract or keywords line there is no title page.
        F(INFO, "title_page", "Title page format", TITLE_PAGE_RULE,
          "No title page detected (the first page looks like body text)", "spec"),
    };
    EXPECT_EQ(texts(in_areas(result.findings, {HEADINGS, TITLE_PAGE})), texts(want));
}

}  // namespace
}  // namespace mq::engine::e2e

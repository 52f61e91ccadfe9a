// The papers of the style tables checked against targets whose
// requirements come from an explicit source (a questionnaire answer): such
// requirements are judged strictly, a running head must stand in the
// header, and a forbidden page break is named as what is wanted.
#include <gtest/gtest.h>

#include "e2e_papers.h"
#include "e2e_support.h"
#include "engine/questionnaire/spec_target.h"

namespace mq::engine::e2e {
namespace {

// The style-guide target with every page requirement and the page-number
// position answered by the user instead.
TargetProfile answered_page(const char* key) {
    // Starts from the style-guide values and changes only where they are said to come from, so a
    // finding that differs from a plain style-guide run differs because of its source, not because
    // of another target value.
    TargetProfile t = target_from_spec(key);
    // Rewrites the source of each requirement held in the page table under its own name. The
    // dereference relies on each key being text. Column layout and paper size still report "spec"
    // in the test below.
    for (const auto& [name, value] : t.page) t.resolution[*name.as_text()] = "user";
    // Set by hand because the loop above reaches only names in the page table; the expected
    // position finding then reports "user".
    t.resolution["page_number_position"] = "user";
    return t;
}

// Runs the deviating paper against answered values and expects the plain differences to be
// reported: a 1.5 inch left margin against 1.0 is a FAIL with deviation 0.50, and single spacing
// against 2.0 is a FAIL with deviation 1.00.
TEST(EndToEndRequirements, PageValuesFromTheUserAreNotSoftened) {
    const CheckResult result = check_paper(apa_deviating(), answered_page("APA-Student"));
    // Listed in the order the findings come out of the run, since the lists are compared element
    // by element. Calibri at 12 pt passes the size check because it equals the answered 12.0,
    // although the font list pairs Calibri with 11 pt.
    const std::vector<Finding> want = {
        F(PASS, "margins", "top margin", "1.0\"", "1.0\"", "user"),
        F(PASS, "margins", "bottom margin", "1.0\"", "1.0\"", "user"),
        F(FAIL, "margins", "left margin", "1.0\"", "1.5\" (deviation 0.50\")", "user", fix("margins", 1.0)),
        F(PASS, "margins", "right margin", "1.0\"", "1.0\"", "user"),
        F(PASS, "columns", "Column layout", "1 column", "1 column", "spec"),
        F(PASS, "paper_size", "Paper size", "Letter", "Letter", "spec"),
        // The APA font list stands in only for a style-guide font, and the
        // user's size is judged here, not per font.
        F(WARN, "font", "Body font", "Times New Roman", "Calibri", "user", fix("font", "Times New Roman")),
        F(PASS, "font_size", "Body font size", "12.0pt", "12.0pt", "user"),
        F(FAIL, "line_spacing", "Line spacing", "2.0x", "1.0x (deviation 1.00)", "user",
          fix("line_spacing", 2.0)),
        F(WARN, "alignment", "Body alignment", "Left", "Justified", "user", fix("alignment", "left")),
        F(FAIL, "first_line_indent", "Body first-line indent", "0.5\u2033", "0.0\u2033 (deviation 0.50)",
          "user", fix("first_line_indent", 0.5)),
        F(PASS, "space_before", "Space before paragraph", "0.0pt", "0.0pt", "user"),
        F(PASS, "space_after", "Space after paragraph", "0.0pt", "0.0pt", "user"),
        F(WARN, "page_number", "Page number position", "top-right of the header",
          "Page number is placed in the footer and center-aligned", "user", fix("page_number", "top-right")),
        F(INFO, "page_number", "Page number is typed, not automatic",
          "An automatic PAGE field (so Word renumbers every page by itself)",
          "Typed page number \"Page 1\" \u2014 the fix replaces only the digits with a PAGE field and keeps "
          "the "
          "surrounding text",
          "doc", fix("page_number", "top-right")),
        F(PASS, "font_allowlist", "Body font (APA allowlist)",
          "One of: Times New Roman 12pt, Calibri 11pt, Arial 11pt, Georgia 11pt, Lucida Sans Unicode 10pt, "
          "Computer Modern 10pt",
          "Calibri 12 pt", "spec"),
    };
    // BODY_FONTS also covers font_size_by_font, so leaving that dimension out of the expected list
    // asserts that it yields no finding here. Deviations in headings, title page and references
    // are filtered out before the comparison.
    EXPECT_EQ(texts(in_areas(result.findings, {PAGE_SETUP, BODY_TEXT, PAGE_NUMBER, BODY_FONTS})),
              texts(want));
}

// Turns on both running-head requirements on top of the MLA target. Each needs its value and its
// source entry, as the value alone would not mark it as an answer.
TargetProfile running_head_answered() {
    TargetProfile t = target_from_spec("MLA");
    t.running_head_required = true;
    t.page_number_include_author_name = true;
    // The source is stored as "questionnaire", while the findings expected below print it as
    // "user".
    t.resolution["running_head_required"] = "questionnaire";
    t.resolution["page_number_include_author_name"] = "questionnaire";
    return t;
}

// Two steps report under the same dimension running_head, one with source "spec" and one with
// "user", so both must appear, style-guide finding first. The author-name finding follows under
// its own dimension.
TEST(EndToEndRequirements, RunningHeadStandsInTheHeader) {
    const CheckResult met = check_paper(mla_conforming(), running_head_answered());
    EXPECT_EQ(texts(in_areas(met.findings, {RUNNING_HEAD})),
              texts({
                  F(PASS, "running_head", "Running head", "Your last name + page number", "Doe", "spec"),
                  F(PASS, "running_head", "Running head", "A running head in the header", "Doe", "user"),
                  F(PASS, "running_head_name", "Running head author name", "Last name + page number", "Doe",
                    "user"),
              }));

    // The deviating paper's only page number is in the footer and its
    // header is empty: neither step takes that for a running head.
    const CheckResult unmet = check_paper(mla_deviating(), running_head_answered());
    // Both running_head warnings offer the fix value "mla"; the author-name warning carries no
    // fix.
    EXPECT_EQ(texts(in_areas(unmet.findings, {RUNNING_HEAD})),
              texts({
                  F(WARN, "running_head", "Running head",
                    "Your last name followed by the page number, in the upper-right corner of every page",
                    "No header text detected (MLA requires a running head with your last name + page number)",
                    "spec", fix("running_head", "mla")),
                  F(WARN, "running_head", "Running head",
                    "A running head in the header (short title or last name + page number)",
                    "No running-head text or page number detected in the header", "user",
                    fix("running_head", "mla")),
                  F(WARN, "running_head_name", "Running head author name",
                    "Your last name followed by the page number (e.g., 'Smith 1')",
                    "No author name detected in the header", "user"),
              }));
}

TEST(EndToEndRequirements, ForbiddenTitlePageBreakIsNamedAsWanted) {
    TargetProfile t = target_from_spec("APA-Student");
    // False is a rule of its own here, that no break may follow the title page. The conforming
    // paper does have that break, so it now deviates on this point.
    t.title_page_new_page = false;
    t.resolution["title_page_new_page"] = "user";
    const CheckResult result = check_paper(apa_conforming(), t);
    // A one-entry list is used because TITLE_PAGE would also let the other title-page dimensions
    // through. The array is named so that the span built from it stays valid during the call.
    constexpr std::string_view OWN_PAGE[] = {"title_page_new_page"};
    EXPECT_EQ(
        texts(in_areas(result.findings, {OWN_PAGE})),
        texts({F(WARN, "title_page_new_page", "Title page on its own page",
                 "No forced page break after the title page", "A page break already follows the title page",
                 "user", fix("title_page_new_page", false))}));
}

}  // namespace
}  // namespace mq::engine::e2e

/*
 * Checks the plain-text lines that summary_lines makes from the summary map of a fix run. One
 * table-driven test holds the cases: small helpers build the nested maps, each row pairs a map
 * with the full list of lines expected from it, and a loop at the end compares the two. Formatting
 * changes sit under the "applied" key and the target's page values under "page", while the
 * reference keys sit at the top level of the map.
 */
#include "cli/fix_summary_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mq::cli {
namespace {

using Lines = std::vector<std::string>;

// Expected as the last line in each case whose summary has an "applied" map, and absent from the
// reference cases and the empty summary, which have none. A change to the wording in summary_lines
// has to be matched here, character for character.
const char* const kHeadings = "Headings excluded from body-text formatting (hierarchy preserved)";

// With this page, a recorded margins value of 1.0 is spelled out side by side as top, bottom, left
// and right; without it the same value gives just "Margins → 1.0″".
Map four_margins() {
    return Map{{"margin_top_in", 1.0}, {"margin_bottom_in", 1.0}, {"margin_left_in", 1.0}, {"margin_right_in", 1.0}};
}

// Both maps are taken by value and moved into the summary, so the temporaries built in the table
// rows can be passed straight in.
Map with_applied(Map applied, Map page = {}) {
    Map summary;
    // An omitted page leaves the "page" key out altogether rather than storing an empty map, which
    // is how a row stands for a summary without the target's page.
    if (!page.empty()) summary["page"] = std::move(page);
    summary["applied"] = std::move(applied);
    return summary;
}

TEST(FixSummaryLines, Table) {
    // Rows are filled by position, so the order of these fields must match the order inside every
    // row's braces.
    struct Case {
        const char* name;
        Map summary;
        // The whole output in order; an empty list means the summary must give no line at all.
        Lines lines;
    };
    // The hanging indent alone earns the References line here. Zero added numbers give no
    // numbering line, and reference_numbered being false reads as "Author-Year".
    const Map refs_apa{{"reference_style", "APA"}, {"reference_hanging_indent_in", 0.5}, {"reference_numbered", false},
                       {"reference_hanging_applied", true}, {"reference_numbering_added", 0}};
    // The reverse case: no hanging indent was applied, but 3 added prefixes are enough for the
    // References line and also give a second line with the count.
    const Map refs_numbered{{"reference_style", "APA"}, {"reference_hanging_indent_in", 0.5},
                            {"reference_numbered", true}, {"reference_hanging_applied", false},
                            {"reference_numbering_added", 3}};
    // Number formats differ by line and are part of what is tested: a body size of 12.0 prints as
    // "12.0pt" and body spacing of 2.0 as "2.0x", while an equation size of 11.0 prints as "11 pt"
    // and title page spacing of 2.0 as "2x". Zeros differ too: space_after_pt of 0.0 still gets
    // its line, yet zero reference counters with no hanging indent applied give none.
    const Case cases[] = {
        {"nothing at all", Map{}, {}},
        {"margins and body font",
         with_applied(Map{{"margins", 1.0}, {"font_family", "Times New Roman"}, {"font_size_pt", 12.0}}, four_margins()),
         {"Margins → top 1.0″, bottom 1.0″, left 1.0″, right 1.0″", "Body font → Times New Roman 12.0pt", kHeadings}},
        {"without the target's page the recorded values are named",
         with_applied(Map{{"margins", 1.0}, {"font_family", "Times New Roman"}}),
         {"Margins → 1.0″", "Body font → Times New Roman", kHeadings}},
        {"a size without a font",
         with_applied(Map{{"font_size_pt", 12.0}}, Map{{"font_size_pt", 12.0}}), {"Body font size → 12.0pt", kHeadings}},
        {"plain numbers and a zero that still counts",
         with_applied(Map{{"line_spacing", 2.0}, {"body_alignment", "justify"}, {"first_line_indent_in", 0.5},
                          {"space_after_pt", 0.0}},
                      Map{{"line_spacing", 2.0}}),
         {"Line spacing → 2.0x", "Body alignment → justify", "Body first-line indent → 0.5″",
          "Space after paragraph → 0.0pt", kHeadings}},
        {"page number counters all zero", with_applied(Map{{"page_number", Map{{"added", 0}, {"location", "footer"}}}}),
         {"Page number → footer, right-aligned", kHeadings}},
        {"page number in the footer",
         with_applied(Map{{"page_number", Map{{"location", "footer"}, {"alignment", "center"}, {"replaced", 1}}}}),
         {"Page number → footer, center-aligned", kHeadings}},
        {"page number with an empty alignment",
         with_applied(Map{{"page_number", Map{{"location", "header"}, {"alignment", ""}, {"added", 1}}}}),
         {"Page number → top-right of the header", kHeadings}},
        {"title page and body breaks",
         with_applied(Map{{"running_head", Map{{"running_head", "T"}}},
                          {"title_page_new_page", Map{{"changed", true}, {"new_page", true}}},
                          {"text_new_page", Map{{"changed", true}, {"new_page", true}}}, {"abstract_new_page", true}}),
         {"Running head → short title placed in the header next to the page number", "Title page → now on its own page",
          "Body text → the first paragraph after the abstract starts on a new page", "Abstract → starts on a new page",
          kHeadings}},
        {"an MLA running head is the surname",
         with_applied(Map{{"running_head", Map{{"running_head", "Zhang"}, {"kind", "mla"}}}}),
         {"Running head → your surname placed in the header next to the page number", kHeadings}},
        {"title page spacing in %g form",
         with_applied(Map{{"title_page_layout", Map{{"changed", true}, {"lines", 2}, {"want_pt", 24.0}, {"zeroed", true}}}}),
         {"Title page spacing → title moved to sit 2 line(s) below the top margin (24 pt); extra paragraph spacing on "
          "the title page cleared to 0 pt",
          kHeadings}},
        {"title page lines double-spaced",
         with_applied(Map{{"title_page_layout", Map{{"changed", true}, {"zeroed", true}, {"line_spacing", 2.0}}}}),
         {"Title page spacing → extra paragraph spacing on the title page cleared to 0 pt; title page lines set to 2x "
          "line spacing",
          kHeadings}},
        {"keywords without parts", with_applied(Map{{"keywords", Map{{"label_italic", false}, {"indent_in", Value()}}}}),
         {"Keywords line → formatted", kHeadings}},
        {"keywords with parts", with_applied(Map{{"keywords", Map{{"label_italic", true}, {"indent_in", 0.5}}}}),
         {"Keywords line → label set in italics, 0.5″ indent", kHeadings}},
        {"references after a hanging indent", refs_apa, {"References → APA (hanging indent 0.5″, Author-Year)"}},
        {"references numbered",
         refs_numbered,
         {"References → APA (hanging indent 0.5″, Numbered [n])",
          "Reference numbering → added [n] prefix to 3 unnumbered entries (prefix only, text unchanged)"}},
        {"references without any change",
         Map{{"reference_style", "APA"}, {"reference_hanging_indent_in", 0.5}, {"reference_hanging_applied", false},
             {"reference_numbering_added", 0}, {"reference_entries_reformatted", 0}},
         {}},
        {"references without a hanging indent",
         Map{{"reference_style", "IEEE"}, {"reference_hanging_indent_in", Value()}, {"reference_numbered", true},
             {"reference_numbering_normalized", 4}},
         {"References → IEEE (Numbered [n])", "Reference numbering → 4 list marker(s) changed to [n]"}},
        {"tables and equations",
         with_applied(Map{{"table_lines", "three_line"}, {"equation_space_after_pt", 6.0},
                          {"equation_alignment", "center"}, {"equation_number_position", "right"},
                          {"equation_size_pt", 11.0}, {"equation_line_spacing", 1.0}}),
         {"Table rules → three-line (top / header / bottom, no vertical or inner rules)", "Equation alignment → center",
          "Equation numbering → number pushed to the right margin", "Equation font size → 11 pt",
          "Equation line spacing → 1x", "Equation space after → 6 pt", kHeadings}},
        {"only a split count", with_applied(Map{{"paragraphs_split", 2}}),
         {"Paragraph structure → 2 glued paragraph(s) split at their Shift+Enter line breaks (text unchanged)",
          kHeadings}},
    };
    for (const Case& c : cases) {
        // Every row shares the one assertion below, so the row's name in the trace is what tells
        // which case failed.
        SCOPED_TRACE(c.name);
        // Vector equality checks the count, order and exact text of the lines. EXPECT rather than
        // ASSERT lets the remaining rows run after a mismatch.
        EXPECT_EQ(summary_lines(c.summary), c.lines);
    }
}

}  // namespace
}  // namespace mq::cli

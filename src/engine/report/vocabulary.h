// The fixed English vocabulary of the check report: source labels of the
// origin tags, labels of the target dimensions, the section titles and
// remarks, the list of capability limits and the order in which severities
// are listed. Reports are English only; nothing here is translated, and no
// code changes these tables.
//
// All names live in namespace mq::engine::report.
#pragma once

#include <array>
#include <string_view>

namespace mq::engine::report {

struct LabelRow {
    std::string_view key;
    std::string_view label;
};

// Origin tag -> the source label reports show. The raw source names
// "template" and "ai" read like the tags they are normalised to; a tag
// without a row is shown as itself.
inline constexpr std::array<LabelRow, 8> ORIGIN_LABEL{{
    {"spec", "General Spec"},
    {"school", "School Template"},
    {"school-comment", "School Template (comments)"},
    {"school-default", "General default (template silent)"},
    {"template", "School Template"},
    {"user", "Questionnaire"},
    {"ai_import", "AI Import"},
    {"ai", "AI Import"},
}};

// Dimension key (a target field name or a page key) -> its label. A key
// without a row is shown as the bare key.
inline constexpr std::array<LabelRow, 53> DIM_LABEL{{
    {"margin_top_in", "Top margin"},
    {"margin_bottom_in", "Bottom margin"},
    {"margin_left_in", "Left margin"},
    {"margin_right_in", "Right margin"},
    {"font_family", "Body font"},
    {"font_size_pt", "Body font size"},
    {"line_spacing", "Line spacing"},
    {"heading_levels", "Heading levels"},
    {"body_alignment", "Body alignment"},
    {"first_line_indent_in", "Body first-line indent"},
    {"header_distance_in", "Header distance from top"},
    {"space_before_pt", "Space before paragraph"},
    {"space_after_pt", "Space after paragraph"},
    {"abstract_space_before_pt", "Abstract space before"},
    {"abstract_space_after_pt", "Abstract space after"},
    {"title_page_space_before_pt", "Title page title space before"},
    {"title_page_space_after_pt", "Title page title space after"},
    {"caption_space_before_pt", "Caption space before"},
    {"caption_space_after_pt", "Caption space after"},
    {"table_space_before_pt", "Table cell space before"},
    {"table_space_after_pt", "Table cell space after"},
    {"toc_heading_space_before_pt", "Contents heading space before"},
    {"toc_heading_space_after_pt", "Contents heading space after"},
    {"toc_entry_space_before_pt", "Contents entry space before"},
    {"toc_entry_space_after_pt", "Contents entry space after"},
    {"columns", "Column layout"},
    {"paper_size", "Paper size"},
    {"page_number_position", "Page number position"},
    {"title_page_title_centered", "Title page - title centered"},
    {"title_page_title_bold", "Title page - title bold"},
    {"title_page_author_centered", "Title page - author lines centered"},
    {"abstract_first_line_indent_in", "Abstract first-line indent"},
    {"abstract_new_page", "Abstract on new page"},
    {"caption_font_size_pt", "Caption font size"},
    {"caption_line_spacing", "Caption line spacing"},
    {"caption_position_table", "Table caption position"},
    {"caption_position_figure", "Figure caption position"},
    {"table_lines", "Table rules (three-line)"},
    {"equation_alignment", "Equation alignment"},
    {"equation_number_position", "Equation numbering"},
    {"equation_size_pt", "Equation font size"},
    {"equation_space_before_pt", "Space before equations"},
    {"equation_space_after_pt", "Space after equations"},
    {"equation_line_spacing", "Equation line spacing"},
    {"equation_font_family", "Equation font"},
    {"heading_formats", "Heading formats"},
    {"running_head_required", "Running head required"},
    {"page_number_include_author_name", "Page number includes author name"},
    {"reference_style", "Reference format"},
    {"reference_hanging_indent_in", "Reference hanging indent"},
    {"reference_space_before_pt", "Reference entry space before"},
    {"reference_space_after_pt", "Reference entry space after"},
    {"reference_numbered", "Reference numbering"},
}};

// The label of a dimension key, or the key itself.
std::string_view dim_label(std::string_view key);

// ---- Fixed texts ------------------------------------------------------------------

inline constexpr std::string_view REPORT_TITLE = "Margent Quire \u00b7 Format Check Report";
inline constexpr std::string_view RESOLUTION_TITLE = "Dimension Resolution (which source wins)";
inline constexpr std::string_view NOTES_TITLE = "Notes";
inline constexpr std::string_view CONFLICTS_TITLE = "Spec vs School Template / Inter-source Conflicts";
inline constexpr std::string_view LIMITS_TITLE = "Capability Boundary / Known Limitations";
inline constexpr std::string_view FINDINGS_TITLE = "Detailed Findings";

// Stands in the resolution section when the target's resolution is empty.
inline constexpr std::string_view NO_RESOLUTION =
    "No specific target values set (upload a school template or fill the questionnaire)";

// The remark under the resolution section.
inline constexpr std::string_view GENERAL_SPEC_REMARK =
    "Note: Page-level dimensions labeled \"General Spec\" (margins, fonts, line spacing, etc.) are "
    "shown for reference only and do not force a Fail; page layout follows your school template / "
    "questionnaire. Reference formatting always follows the general spec.";

inline constexpr std::string_view CONFLICTS_LEAD_IN =
    "The following dimensions have conflicting requirements from different sources; they were "
    "checked against the specific source (school / questionnaire / AI):";

inline constexpr std::string_view LIMITS_LEAD_IN =
    "The following are out of scope by design. Items the tool cannot fix are reported here so you "
    "can handle them manually.";

// The capability limits every report lists, in this order.
inline constexpr std::array<std::string_view, 9> KNOWN_LIMITATIONS{{
    "Paragraph structure: if the paper uses Shift+Enter for line breaks inside a paragraph "
    "(very common in student drafts), each break is turned into a real paragraph so headings "
    "and body text can be formatted separately. Not a single character of your text is added, "
    "removed or reordered — but the paragraph count will go up. Page breaks and column breaks "
    "are never touched.",
    "Heading levels 2–5 are only auto-detected when Word Heading styles are applied. If you "
    "formatted sub-headings with manual bold/larger font (no Heading style), the tool leaves "
    "them as-is and does not re-level them.",
    "In-text citation ↔ reference-list correspondence is NOT verified. The tool checks "
    "reference formatting only, not whether every citation has a matching entry.",
    "Equations (Word's own equation objects) are checked and fixed for LAYOUT only — "
    "alignment, number position, font size, paragraph spacing and line spacing — and only "
    "when your template or questionnaire states a rule for them. The maths itself is never "
    "edited, the font of the maths is never substituted (that can make symbols render as "
    "empty boxes), and equations are never renumbered or given a number: adding the number "
    "would mean inserting text. Formulas pasted as pictures are not detected.",
    "Complex tables are handled conservatively. Merged / split cells are fine (the rules are "
    "drawn per row), but nested tables (a table inside a cell) and tables inside "
    "headers/footers/text boxes are NOT processed, and multi-level headers only get one rule "
    "under the first row.",
    "Cross-references (figures/tables/sections) are NOT processed.",
    "Reference alphabetical ordering is advisory only (shown as a hint); the tool does not "
    "reorder your entries, since that changes content.",
    "Footnotes and endnotes are NOT checked or changed: the font, size, line spacing and "
    "paragraph spacing of footnote/endnote text are left exactly as they are — only the body "
    "text around the reference mark is formatted. If your school specifies how footnotes "
    "should look, verify them manually.",
    "Table of contents: only the 'Contents' heading paragraph can be adjusted. The TOC "
    "entries themselves are generated by Word from the TOC 1-9 styles, so changing them "
    "directly would be undone the next time Word updates the field — update those styles in "
    "Word instead.",
}};

// Listed first, by the Markdown report only, when the whole-document
// baseline is a style guide that writes a running head.
inline constexpr std::string_view RUNNING_HEAD_LIMITATION =
    "Running head / page number: the short title written into the header is derived from your own "
    "paper title (APA Professional) or your own name line (MLA) and is cut at a word boundary to "
    "stay within the character limit. It is the ONLY text this tool ever adds, it goes into the "
    "header only, and your body text is never touched. If your document already has header text, "
    "it is never overwritten \u2014 you get a note instead.";

// ---- Severities ----------------------------------------------------------------------

struct SeverityRank {
    std::string_view severity;
    int rank;
};

// The order in which reports list findings: the most severe first. This is
// the opposite of the severity scale and a table of its own.
inline constexpr std::array<SeverityRank, 4> REPORT_SEVERITY_ORDER{{
    {"fail", 0},
    {"warn", 1},
    {"info", 2},
    {"pass", 3},
}};

// The rank of a severity in REPORT_SEVERITY_ORDER; 9 for any other text.
int report_rank(std::string_view severity);

}  // namespace mq::engine::report

// The explicit list of check areas, in the order every run goes through
// them. Adding an area means adding it here, at its place.
#include <array>

#include "engine/checker/areas.h"

namespace mq::engine::checker {

namespace {

// The size is written out and has to change with the table: one row too many does not compile, but
// one too few does, and leaves a last area with no function to call. Each row pairs a readable
// name with its check. Findings are appended as the areas run, so moving a row changes the order
// of the report. The running head has two rows, the style guide's before the target's, with the
// abstract format between them.
constexpr std::array<CheckArea, 31> CHECK_AREAS{{
    {"margins, columns, paper size", &check_margins_columns_paper},
    {"body font, size, line spacing, alignment, first-line indent", &check_body_text},
    {"header distance", &check_header_distance},
    {"space before and after paragraphs", &check_paragraph_spacing},
    {"headings", &check_headings},
    {"title page format", &check_title_page_format},
    {"title page own page, layout, text new page", &check_title_page_layout},
    {"title page content", &check_title_page_content},
    {"reference list", &check_reference_list},
    {"reference heading (target)", &check_reference_heading_target},
    {"page number", &check_page_number},
    {"reference list on a new page (style guide)", &check_reference_page_break},
    {"body font allow-list and size by font", &check_font_allowlist},
    {"running head (style guide)", &check_running_head_spec},
    {"abstract format and keywords", &check_abstract_format},
    {"running head (target)", &check_running_head_target},
    {"caption size", &check_caption_size},
    {"MLA title block", &check_mla_title_block},
    {"APA caption typography", &check_caption_typography},
    {"APA and MLA observations", &check_apa_mla_observations},
    {"IEEE observations", &check_ieee_observations},
    {"byline", &check_byline},
    {"caption spacing and positions", &check_caption_layout},
    {"table rules and gap", &check_tables},
    {"equations", &check_equations},
    {"table cell spacing", &check_table_cell_spacing},
    {"contents and notes", &check_contents_and_notes},
    {"abstract presence (style guide)", &check_abstract_presence},
    {"author note", &check_author_note},
    {"reference order and heading (style guide)", &check_reference_order_and_heading},
    {"MLA title format and first-page heading", &check_mla_title_format},
}};

}  // namespace

// The span refers to the constant table itself, without a copy. The table lives as long as the
// program and cannot be written to, so callers may keep the span and share it between threads.
std::span<const CheckArea> check_areas() { return CHECK_AREAS; }

}  // namespace mq::engine::checker

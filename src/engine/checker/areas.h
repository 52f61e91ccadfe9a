// The check areas of `run_check`, one function per step of its fixed
// order, and the explicit list that holds them in that order. Every area
// reads the run's profile and target and appends findings to the run; an
// area whose requirement the target does not set adds nothing. Areas never
// call one another.
#pragma once

#include <span>
#include <string_view>

#include "engine/checker/check_run.h"

namespace mq::engine::checker {

// page_setup.cpp
void check_margins_columns_paper(CheckRun& run);   // "margins", "columns", "paper_size"
void check_header_distance(CheckRun& run);         // "header_distance"
// body_text.cpp
void check_body_text(CheckRun& run);               // "font", "font_size", "line_spacing", "alignment", "first_line_indent"
void check_paragraph_spacing(CheckRun& run);       // "space_before", "space_after"
// headings.cpp
void check_headings(CheckRun& run);                // "doc_title", "heading"
// title_page_format.cpp
void check_title_page_format(CheckRun& run);       // "title_page"
void check_title_page_content(CheckRun& run);      // "title_page_content"
// title_page_layout.cpp
void check_title_page_layout(CheckRun& run);       // "title_page_new_page", "title_page_layout", "title_page_line_spacing", "text_new_page"
// references.cpp
void check_reference_list(CheckRun& run);          // "reference", "reference_hanging_indent", "reference_font", ...
// reference_heading.cpp
void check_reference_heading_target(CheckRun& run);    // "reference_heading"
void check_reference_order_and_heading(CheckRun& run); // "reference_sort", "reference_heading", "reference_heading_label"
// page_numbers.cpp
void check_page_number(CheckRun& run);             // "page_number"
void check_reference_page_break(CheckRun& run);    // "reference_new_page"
// font_allowlist.cpp
void check_font_allowlist(CheckRun& run);          // "font_allowlist", "font_size_by_font"
// running_head.cpp
void check_running_head_spec(CheckRun& run);       // "running_head"
void check_running_head_target(CheckRun& run);     // "running_head", "running_head_name"
// abstract.cpp
void check_abstract_format(CheckRun& run);         // "abstract_indent", ..., "abstract_heading", "keywords"
void check_abstract_presence(CheckRun& run);       // "abstract"
// captions.cpp
void check_caption_size(CheckRun& run);            // "caption_size"
void check_caption_typography(CheckRun& run);      // "caption_label_bold", "caption_title_italic"
void check_caption_layout(CheckRun& run);          // "caption_spacing", ..., "caption_position_figure", "caption_label"
// style_guide.cpp
void check_mla_title_block(CheckRun& run);         // "mla_title_bold", "mla_title_italic", "mla_title_alignment"
void check_apa_mla_observations(CheckRun& run);    // "body_title_repeat", "numbered_body_heads", "author_note_*"
void check_ieee_observations(CheckRun& run);       // the "ieee_" dimensions and the text-style hints
void check_mla_title_format(CheckRun& run);        // "title_format", "first_page_heading"
// byline.cpp
void check_byline(CheckRun& run);                  // "byline_size", "byline_structure"
// tables.cpp
void check_tables(CheckRun& run);                  // "table_lines", "table_gap"
void check_table_cell_spacing(CheckRun& run);      // "table_space_before", "table_space_after"
// equations.cpp
void check_equations(CheckRun& run);               // "equation_*"
// contents_notes.cpp
void check_contents_and_notes(CheckRun& run);      // "toc_heading_space_*", "toc_entry_spacing", "footnote"
void check_author_note(CheckRun& run);             // "author_note"

using AreaFn = void (*)(CheckRun&);

struct CheckArea {
    std::string_view name;
    AreaFn run;
};

// The 31 areas in the order `run_check` runs them.
std::span<const CheckArea> check_areas();

}  // namespace mq::engine::checker

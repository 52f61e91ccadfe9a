// Section rule parsers: one per segment category that has its own phrases
// (margins, columns, paper size, tables, equations, references, captions,
// page numbers). Each reads the whole segment, category words included,
// writes what it recognises into the result sections it is handed, under
// target field names, and answers true exactly when it wrote a key. Keys the
// text does not mention are left out, never written as none; a later segment
// overwrites an earlier one's key.
#pragma once

#include <string_view>

#include "core/regex.h"
#include "core/value.h"

namespace mq::engine::comment_spec::detail {

// Which caption a caption segment is about.
enum class CaptionOf { table, figure };

extern const LazyRegex MARGIN_SIDE_RE;  // group 1 side, 2 numeral, 3 unit
extern const LazyRegex MARGIN_ALL_RE;   // group 1 numeral, 2 unit
extern const LazyRegex PAPER_DIM_RE;    // group 1 width, 2 height, 3 unit
extern const LazyRegex HANGING_RE;      // group 1 numeral, 2 unit
extern const LazyRegex NOT_NUMBERED_RE;

// margin_top_in / _bottom_in / _left_in / _right_in from per-side values;
// only when no side is given, one value for all four.
bool parse_margins(std::string_view text, Map& page);

// columns 2 or 1 from "two-column", "single column", ...
bool parse_columns(std::string_view text, Map& structural);

// paper_size from a paper word, else from "width x height unit" when that
// names a known paper size in either orientation.
bool parse_paper(std::string_view text, Map& structural);

// table_lines "three_line", table_gap_pt (points, or blank lines at the
// page's body size and line spacing) and zero in-cell spacing. page is only
// read.
bool parse_table_rules(std::string_view text, Map& table, Map& structural, const Map& page);

// Equation numbering, alignment, size, font, line spacing and spacing.
bool parse_equation_rules(std::string_view text, Map& equation);

// reference_style ("apa", "mla", "ieee"), hanging indent, numbering, entry
// font, size and line spacing, and a new page.
bool parse_reference(std::string_view text, Map& reference);

// Caption size, line spacing and spacing (shared by table and figure
// captions) and the position of the caption of `which`.
bool parse_caption(std::string_view text, Map& caption, CaptionOf which);

// page_number_position from the header or footer named and the alignment.
bool parse_page_number(std::string_view text, Map& page);

}  // namespace mq::engine::comment_spec::detail

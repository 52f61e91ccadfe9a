// The gap between each body table's block (its number and title above,
// its note below) and the text right above and below it, measured as the
// check measures it (samplers/table_gaps.h) and kept through the spacing
// of the block's outer paragraph on each side: the space before of the
// number's line (or the space after of text right above the table), the
// space after of the note (or the space before of text right below). A side
// is written only when its gap is below the wanted gap and below the floor;
// the paragraph then takes what the gap lacks of the wanted gap. Sides with
// no paragraph neighbour, a blank neighbour, or a neighbour that starts a
// new page are left alone. No paragraph is added or removed.
#pragma once

#include <optional>
#include <vector>

#include "core/value.h"
#include "docx/document.h"

namespace mq::engine::fixer {

// "changed", "tables", "paragraphs", "gap_pt"; only the first three (false,
// 0, 0) when `gap_pt` is not a number. A `min_pt` that is not a number
// counts as no floor.
Map apply_table_gap(const docx::Document& doc, const Value& gap_pt, const Value& min_pt);

// The least gap the rule accepts: the floor, or the wanted gap without one;
// none when `gap_pt` is not a number.
std::optional<double> accepted_table_gap(const Value& gap_pt, const Value& min_pt);

// The paragraphs whose own space after holds the gap above a body table,
// as the writer above chooses them: other writers leave that space alone
// where it already meets the accepted gap, so two fixes agree.
std::vector<docx::Element> paragraphs_holding_gap_above(const docx::Document& doc);
// The same for the paragraphs whose own space before holds a body table's
// gap: below it (a heading right under a table), or above it as the top
// line of its block (an appendix's heading standing for its one table's
// number).
std::vector<docx::Element> paragraphs_holding_gap_below(const docx::Document& doc);

}  // namespace mq::engine::fixer

// The gap between each body table and the text right above and below it,
// kept through the spacing of the one neighbour paragraph on each side:
// the space after of the paragraph above (the space before of the caption
// block's top when captions stand above the table) and the space before of
// the paragraph below. A side is written only when its gap, as Word
// resolves it (own spacing, style chain, line units), is below the wanted
// gap and below the floor; the value written is always the wanted gap.
// Sides with no paragraph neighbour, a blank neighbour, or a neighbour
// that starts a new page are left alone. No paragraph is added or removed.
#pragma once

#include <optional>

#include "core/value.h"
#include "docx/document.h"

namespace mq::engine::fixer {

// "changed", "tables", "paragraphs", "gap_pt"; only the first three (false,
// 0, 0) when `gap_pt` is not a number. A `min_pt` that is not a number
// counts as no floor.
Map apply_table_gap(const docx::Document& doc, const Value& gap_pt, const Value& min_pt);

}  // namespace mq::engine::fixer

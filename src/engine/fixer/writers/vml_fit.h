// A picture drawn the older way (VML: a w:pict shape or group, placed by
// its style's margin-left/margin-top against the page, the margin, the
// column or the paragraph) fitted to a column the fix narrowed, as a
// DrawingML picture is: one wider than the column is scaled to its width,
// its height in proportion (a group's parts follow it, being laid out in
// its own coordinates); in a section set in columns, one floating in front
// of the text placed against the page or the margin is placed against its
// column at the column's left edge, and one without wrapping gets the text
// above and below it (w10:wrap type "topAndBottom"); one placed against its
// column or the margin that now runs past the column's right edge is moved
// left to end there. One set behind the text is not placed. One holding
// text (a text box, or a group with its caption) wider than the column
// keeps its width, its text not shrinking with its frame: in columns it is
// still placed in its column, the text making way for it, and elsewhere
// it is left as it is.
#pragma once

#include <cstdint>
#include <optional>

#include "docx/xml.h"

namespace mq::engine::fixer {

struct VmlFit {
    std::int64_t was_emu = 0;  // its width before
    bool scaled = false;
    bool placed_in_column = false;
    bool brought_in = false;
};

// Fits the shape or group `pict` draws to a column `column_emu` wide
// (`in_columns`: the section is set in columns). Nullopt where it draws no
// shape of a readable width, or one that fits and needs no place;
// otherwise what was written (nothing, for one left too wide).
std::optional<VmlFit> fit_vml_picture(const docx::Element& pict, std::int64_t column_emu, bool in_columns);

}  // namespace mq::engine::fixer

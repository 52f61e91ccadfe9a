// The MLA paper title set neither bold nor italic: explicit off values on
// the visible runs of the title paragraph the reader located. Alignment,
// size, font, spacing, w:bCs / w:iCs and the text stay as they are, and
// runs inside hyperlinks or fields are not touched.
//
//   <w:r><w:rPr><w:b/></w:rPr><w:t>My Title</w:t></w:r>
//   -> <w:r><w:rPr><w:b w:val="0"/></w:rPr><w:t>My Title</w:t></w:r>
#pragma once

#include "docx/document.h"

namespace mq::engine::fixer {

struct MlaTitleFormatResult {
    bool changed = false;
    // A run of the title is still underlined: its type is not plain yet.
    bool underline_kept = false;
    friend bool operator==(const MlaTitleFormatResult&, const MlaTitleFormatResult&) = default;
};

// `index` is the title's body paragraph index; outside the list nothing is
// written. Blank runs and comment-reference runs are passed over; a run
// whose setting cannot be read or written is left from that point on.
// Never fails.
MlaTitleFormatResult apply_mla_title_format(docx::Document& doc, long long index, bool clear_bold,
                                            bool clear_italic);

}  // namespace mq::engine::fixer

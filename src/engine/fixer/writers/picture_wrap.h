// Floating pictures kept clear of the text the fix moved.
//
// A picture set in front of the text with no wrapping (wp:wrapNone, or a
// picture drawn as VML, alone or grouped with its caption, whose w10:wrap
// writes none) lies over whatever lines come under it: where its author placed it over room
// left for it, the lines the fix moved (other spacing, margins or paper)
// now run under it and are hidden. In each section of one column (the
// column writer places those of sections set in columns), such a picture
// over the text column gets the text above and below it (wp:wrapTopAndBottom,
// w10:wrap type "topAndBottom")
// where, after the fix, it would lie over a line of text: it stays where
// its author placed it and the lines make way. A picture set against its
// paragraph that now lies over empty paragraphs only (the room left for
// it), one no taller than two of its paragraph's lines (an icon set among
// the words), one set behind the text, one in the margin beside the column, and
// text boxes, shapes and groups (labels laid over a drawing) stay as they
// are. A second fix finds no picture in front of the text to set.
#pragma once

#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/fixer/common/types.h"

namespace mq::engine::fixer {

// Whether a picture set against the paragraph at `anchor_at` of the body
// paragraphs lies over a line of text below that paragraph's top, the
// heights read as the fix leaves them; true where its place cannot be read.
bool lies_over_text_below(const std::vector<docx::Paragraph>& paras, std::size_t anchor_at,
                          const docx::Element& anchor);

// The paragraphs that anchor the pictures written, in body order; the
// paragraphs of `keep` (the cover's) are passed over.
std::vector<docx::Paragraph> wrap_pictures_over_text(docx::Document& doc, const ElementSet& keep);

}  // namespace mq::engine::fixer

// Captions set in floating text boxes by the pictures they name.
//
// Word users often caption a floating picture with a small text box of its
// own ("Figure 3" alone, or with its title) placed by its own offset under
// or over the picture, anchored in the picture's paragraph or in one of the
// empty paragraphs after it. The picture writers that set a floating
// picture in the text find that box, and take its caption's lines out of it
// into the text beside the picture, so that the two stay together wherever
// the lines fall.
#pragma once

#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "docx/xml.h"
#include "engine/fixer/common/types.h"

namespace mq::engine::fixer {

// A floating text box (its wp:anchor) that holds a caption and nothing else
// but empty lines: the box's content, or none. Boxes behind the text and
// the older form of a drawing are none.
docx::Element caption_box_content(const docx::Element& anchor, docx::Part* part);

// The caption box of the floating picture `picture` anchored in the
// paragraph at `at`: a box no picture took yet (`taken`) that stands across
// the picture's width (its middle within the picture's span, placed against
// the same edge), in the picture's own paragraph (the nearest above or
// below the picture there) or else in the first of the next paragraphs
// that holds one, before any heading or paragraph of text. The box found is
// marked taken; none where there is none. `below` tells whether it stands
// under the picture.
struct CaptionBox {
    docx::Element anchor;  // the box's wp:anchor, none where there is none
    bool below = true;
};
CaptionBox caption_box_of(const std::vector<docx::Paragraph>& paras, std::size_t at, const docx::Element& picture,
                          ElementSet& taken);

// Takes the caption's lines out of the box `box` (its wp:anchor) into the
// text, after `after` (or before it where `before`), the empty lines that
// only padded the box left out, and removes the box's frame. Returns the
// last line set in the text (`after` itself where the box held none).
docx::Element set_caption_in_text(docx::Document& doc, const docx::Element& box, docx::Element after,
                                  bool before = false);

}  // namespace mq::engine::fixer

// Floating pictures far below the top of a paragraph of text set apart.
//
// A picture floating in a paragraph that holds text, set against that
// paragraph more than half an inch below its top (where its author dragged
// it, beside or under the paragraph's lines), keeps that offset from the
// paragraph's top wherever the fix moves the lines: under other spacing,
// margins or columns the paragraph is taller or shorter and stands
// elsewhere, and the picture comes to lie over its lines, over the
// paragraphs under it or over another picture, away from its caption.
// Where the moved lines now run under such a picture (with no wrapping, or
// with the text kept above and below it), it is set apart: taken out of
// its paragraph into a new paragraph of its own, set in the line and
// centred, so that it takes a place in the flow. The new paragraph stands
// just before the picture's caption where one follows among the next
// paragraphs (the first caption no picture between them claims, before any
// heading or paragraph of text), kept with it; else just after the
// paragraph it floated by.
//
// Left as they are: a picture behind the text, one the text runs beside,
// one set near its paragraph's top (it moves with the lines), or against
// the page or the margin, one over empty lines only (room its author left
// for it), one wider than its column, one by which a floating text box is
// anchored (its caption may be set in the box, placed by its own offset), text boxes, shapes and groups, a
// picture in alternate content, and the cover's. A second fix finds no
// such picture.
#pragma once

#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/fixer/common/types.h"

namespace mq::engine::fixer {

// The new paragraphs that hold the pictures set apart, in body order; the
// paragraphs of `keep` (the cover's) are passed over.
std::vector<docx::Paragraph> set_pictures_apart(docx::Document& doc, const ElementSet& keep);

}  // namespace mq::engine::fixer

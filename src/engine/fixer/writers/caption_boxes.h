// Captions set in text boxes as wide as the lines were.
//
// A caption ("Figure 3", "图 2") set in a floating text box of its own,
// as wide as its column and starting at its edge, its words centred in
// the box, stands centred under its picture only while the column keeps
// that width: when the fix widens the lines (a smaller margin or a larger
// paper), the box keeps its old width at the column's left edge and the
// caption stands left of the middle, under a picture that is centred.
// Such a box is made as wide as the new column (its frame and its shape),
// so that its caption is centred on the lines again. A box narrower or
// wider than its old column, one placed elsewhere across it, one whose
// words are not a centred caption, and every box where the lines got
// narrower (its words would take more lines than its frame holds) are
// left as they were. A second fix finds the box as wide as its column.
#pragma once

#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/fixer/writers/tab_stops.h"

namespace mq::engine::fixer {

// The paragraphs that anchor the boxes widened, in body order; `before`
// holds each section's line width before the page setup.
std::vector<docx::Paragraph> widen_caption_boxes(docx::Document& doc, const LineWidths& before);

}  // namespace mq::engine::fixer

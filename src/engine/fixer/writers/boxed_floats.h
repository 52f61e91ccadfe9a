// Figures and tables boxed at a page's head or foot set in the text.
//
// A template often floats a figure or a table with its caption in a text
// box placed against the page's margin, at its head or its foot (the box
// aligned to the top or the bottom, the text kept above and below it).
// Where the fix sets the page in more columns, or otherwise narrows its
// lines, such a box keeps its width: wider than the new column it lies
// over the next column's text and runs past the paper's edge, where what
// its cells hold is cut, and a box's frame does not shrink with its words.
// Each such box of a body paragraph, wider than its section's new column,
// that holds a table or a picture and nothing else but captions and empty
// lines, is taken apart: its paragraphs and tables stand in the text where
// it was anchored (before that paragraph for a box at the page's head,
// after it for one at its foot, but before a heading or a line kept with
// the next, which keep with what they head), the box goes, and its table is fitted to
// the column as the other tables are. A box placed against its paragraph,
// one of body text (a sidebar), one with a picture wider than the column
// still, one set behind the text, a box drawn only as VML and the cover's
// stay as they are. A second fix finds no box to take apart.
#pragma once

#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/fixer/common/types.h"
#include "engine/fixer/writers/tab_stops.h"

namespace mq::engine::fixer {

// The paragraphs that anchored the boxes taken apart, in body order (each
// still in the text); the paragraphs of `keep` (the cover's) are passed
// over. `before` holds each section's line width before the page setup.
std::vector<docx::Paragraph> set_boxed_floats_in_text(docx::Document& doc, const ElementSet& keep,
                                                      const LineWidths& before);

}  // namespace mq::engine::fixer

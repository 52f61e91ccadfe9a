// The last lines of the text before a page break its author wrote (a
// chapter's end, an abstract's keywords) keep together, so that a fix which
// moves lines leaves no page of one or two lines before that break.
//
// Walking up from the last paragraph with text above each written break
// (past the empty paragraphs under it), the paragraphs are gathered until
// their estimated lines make three: each of them but the last keeps with
// the next, and each keeps widow control, so that the topmost, where the
// page splits it, carries at least two of its lines over with the ones
// below. A last paragraph of three lines or more needs only its widow
// control; a shorter one with nothing above to keep with is left. One or
// two empty paragraphs between the tail's paragraphs keep with the text
// under them and count no line; more end the walk. The walk
// stops at a heading (it keeps with what it heads, not
// with the text above it), a caption, a picture, a contents entry or other
// paragraph a field lays out, a table, a section's end or another break;
// a cover or title page (`keep`) is left as it is.
//
// Widow control reads as Word applies it: the paragraph's own w:widowControl,
// else its style chain's, else the document defaults'; on where none says.
// Nothing is ever switched off.
#pragma once

#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/formatting/level_map.h"

namespace mq::engine::fixer {

// Widow control as Word applies it (above). Never throws.
bool widow_control_on(const docx::Paragraph& para);

// The last paragraph of each tail written (one whose keep or widow control
// was off), in document order.
std::vector<docx::Paragraph> keep_tails_before_breaks(docx::Document& doc, const formatting::ElementSet& keep);

}  // namespace mq::engine::fixer

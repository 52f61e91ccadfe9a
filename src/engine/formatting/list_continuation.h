// A list's continuation paragraph: a further paragraph of a list item.
//
// Word writes one as a paragraph without a label (its numbering switched
// off with w:numId 0, absent, or a level that draws nothing) whose lines
// stand under the item's text: its left indent is the text position of an
// item of the list it follows, within LIST_TEXT_TOLERANCE, or lies between
// that item's label and its text (a block set under the item, its lines
// starting right of where the label does). It follows a
// list item or another continuation directly, or behind empty paragraphs
// only; a table, a content control or a paragraph with text at another
// indent ends the list. A paragraph at left 0 is body text whatever the
// list, as is one where the text before the list stands (a body indented
// as a block), and one between a label and its text that starts where the
// first lines of the text before the list do (a first-line indent typed as
// a left indent); an indented block (a quote) past the list's text, or at
// its labels' place, stays what it is.
//
// A reference entry the author set with a hanging indent (its first line
// stands left of its further lines, and it names a year, a DOI or a link)
// is an item as well: its text position is its left indent, so the
// paragraphs set under it as a block (the annotations of an annotated
// bibliography) continue it.
//
// Like a list item it keeps its own indents: the fix writes none on it,
// and the check does not measure the body indent from it.
#pragma once

#include <vector>

#include "docx/paragraph.h"
#include "docx/units.h"

namespace mq::engine::formatting {

// How far a left indent may stand from an item's text position and still
// be drawn aligned with it: 0.05 inch.
inline constexpr docx::Emu LIST_TEXT_TOLERANCE = docx::EMU_PER_INCH / 20;

// True when the paragraph is a reference entry set with a hanging indent,
// as above. Never fails: an unreadable indent gives false.
bool is_hanging_entry(const docx::Paragraph& para);

// For each paragraph of `paras` (a body paragraph list in document order),
// whether it continues the list before it. Never fails: a paragraph whose
// indent cannot be read is no continuation and ends the list.
std::vector<bool> list_continuations(const std::vector<docx::Paragraph>& paras);

}  // namespace mq::engine::formatting

// Keep-with-next on the paragraphs that head what follows them, so that a
// fix which moves lines (a change of spacing or line spacing) leaves none
// of them at the foot of a page or column apart from what it heads:
//
//   a heading with text, a figure or a table after it (the abstract's
//     heading too, in whatever style it stands),
//   a caption label over a figure or a table (and the title line between
//     the label and the figure: "Figure 4" / "Title of the figure"); a
//     caption under its figure or table heads nothing below it,
//   a paragraph that holds only a picture and is followed by its caption,
//   a picture and its caption, or a label and its figure, with the empty
//     paragraphs between them (each of them kept with the next), the
//     caption going with the nearer of the figures above and below it (a
//     caption set in a text box, anchored in a paragraph of its own, is a
//     caption too),
//   the paragraphs of a table's caption rows and of its header row, where
//     the table has a caption (above it or in its first rows) and at least
//     one body row, so that the caption and the headings do not stand at a
//     page's foot apart from the rows.
//
// The paragraph's own w:keepNext is written only where neither it nor its
// style chain keeps it with the next already; nothing is ever switched off.
// A cover that opens the paper is left as it is: its lines are none of them.
#pragma once

#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"

namespace mq::engine::fixer {

// Keep-with-next as Word applies it: the paragraph's own, else the first
// style of its chain that writes it; false when none does. Never throws.
bool keeps_with_next(const docx::Paragraph& para);

// Switches keep-with-next on where it reads off. True when written.
bool keep_with_next(const docx::Paragraph& para);

// Whether a body paragraph has something to head right under it: a
// paragraph with text, a figure or a table (an empty paragraph, a section's
// end or the end of the body is none). Never throws.
bool heads_what_follows(const docx::Paragraph& para);

// The body paragraphs that head what follows them (the list above), in
// document order. Only reads.
std::vector<docx::Paragraph> labels_heading_what_follows(const docx::Document& doc);

// Keep-with-next on each of those; the paragraphs written, in order.
std::vector<docx::Paragraph> keep_labels_with_what_they_head(docx::Document& doc);

}  // namespace mq::engine::fixer

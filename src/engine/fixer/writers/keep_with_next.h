// Keep-with-next on the paragraphs that head what follows them, so that a
// fix which moves lines (a change of spacing or line spacing) leaves none
// of them at the foot of a page or column apart from what it heads:
//
//   a heading with text, a figure or a table after it, right under it or
//     past an empty line or two (the abstract's heading too, in whatever
//     style it stands),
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

#include <cstddef>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"

namespace mq::engine::fixer {

// Keep-with-next as Word applies it: the paragraph's own, else the first
// style of its chain that writes it; false when none does. Never throws.
bool keeps_with_next(const docx::Paragraph& para);

// Switches keep-with-next on where it reads off. True when written.
bool keep_with_next(const docx::Paragraph& para);

// The empty paragraphs a heading keeps with what it heads across: at most
// this many, none of them breaking the page or ending a section.
constexpr std::size_t BLANKS_UNDER_A_HEADING_MAX = 2;

// Whether a body paragraph has something to head under it: a paragraph
// with text, a figure or a table, right under it or past a few empty
// paragraphs that neither break the page nor end a section (a section's end
// or the end of the body is none). `blanks`, when given, receives the empty
// paragraphs between. Never throws.
bool heads_what_follows(const docx::Paragraph& para, std::vector<docx::Paragraph>* blanks = nullptr);

// Keep-with-next on a heading that heads what follows it, and on the empty
// paragraphs between, so that none of them ends a page apart from it. True
// when the heading heads something.
bool keep_heading_with_what_follows(const docx::Paragraph& heading);

// The body paragraphs that head what follows them (the list above), in
// document order. `across_blanks`, when given, receives each picture that
// heads its caption past empty paragraphs, the picture first and the empty
// paragraphs after it. Only reads.
std::vector<docx::Paragraph> labels_heading_what_follows(
    const docx::Document& doc, std::vector<std::vector<docx::Paragraph>>* across_blanks = nullptr);

// A picture and its caption parted by empty paragraphs only: LibreOffice
// holds no keep-with-next across an empty paragraph, so a page can still
// fall between them. The empty paragraphs go into the picture paragraph's
// space after, as tall as they drew (their estimated heights), so that the
// picture keeps with its caption and the gap stands as before. Only plain
// empty paragraphs (padding.h) are taken in; a run holding any other is
// left. The picture paragraphs written, in order.
std::vector<docx::Paragraph> fold_blanks_between_pictures_and_captions(docx::Document& doc);

// Keep-with-next on each of those; the paragraphs with text or a picture
// written, in order (the empty paragraphs between are written too, and
// left out of the list).
std::vector<docx::Paragraph> keep_labels_with_what_they_head(docx::Document& doc);

}  // namespace mq::engine::fixer

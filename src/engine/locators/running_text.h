// Which body paragraphs are running text, read alike by the check's body
// indent and by the writer of the body's first-line indent. The others keep
// the indents their author gave them:
//
//   own left indent   a left edge of its own right of the body's (a block
//                     quotation, an annotation, a list level set by its
//                     style, an entry set in under its heading); the body's
//                     edge is where most of its paragraphs stand, the
//                     margin or a left indent the whole body shares
//   continuation      a paragraph that opens in lower case: it goes on with
//                     the sentence above it (after an equation or a quoted
//                     list), flush as its author set it
//   opening lines     the short lines that open the paper above its first
//                     running text on page 1: a heading block (name,
//                     instructor, course, date, in any order), a title, a
//                     byline
//   typed entries     two or more paragraphs in a row that open with one
//                     kind of typed label ("[1]", "1.", "(a)", "•"): a list
//                     of notes or entries; one paragraph alone that
//                     opens with a label Chinese writing types before a
//                     note ("1、", "（1）", "①", "［1］")
//   broken-off line   a short line that stops mid-sentence where the next
//                     paragraph goes on with it: a line its author broke
//                     off by hand (a term on one line, its meaning on the
//                     next), set as its author set it
//   drawing anchor    a paragraph that holds a drawing and at most a
//                     stray mark beside it (a chart's label left by a
//                     conversion): it holds the drawing, not text
//   drop cap          the framed paragraph that holds a drop cap, and the
//                     paragraph it opens, whose first line the cap fills
#pragma once

#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::locators {

// The first visible letter of the paragraph is a lower-case one. Never
// fails.
bool continues_a_sentence(const docx::Paragraph& para);

// The paragraph's left edge lies at least a twentieth of an inch in.
// Never fails.
bool has_own_left_indent(const docx::Paragraph& para);

// The left edge most of `paras` with text stand at, to the point (the
// nearer the margin where as many stand at two): the body's own. 0 where
// none has text or none can be read. Never fails.
docx::Emu body_left_indent(const std::vector<docx::Paragraph>& paras);

// The paragraph's left edge lies at least a twentieth of an inch right of
// `body_left`. Never fails.
bool sets_in_from_the_body(const docx::Paragraph& para, docx::Emu body_left);

// Of `paras` (the body paragraph list), those in a run of two or more
// paragraphs with text that open with the same kind of typed label, and
// those that open with a Chinese note label.
std::vector<bool> typed_entry_lines(const std::vector<docx::Paragraph>& paras);

// Of `paras`, the short lines (under 100 characters) with text that end
// without a closing mark (. ! ? : ; and their full-width forms) where the
// paragraph right under them goes on with their sentence.
std::vector<bool> broken_off_lines(const std::vector<docx::Paragraph>& paras);

// The paragraph holds a drawing (w:drawing, w:pict, w:object) in its runs
// and no more text than a mark of up to three characters without a space.
// Never fails.
bool anchors_a_drawing(const docx::Paragraph& para);

// The paragraph is the frame of a drop cap (w:framePr w:dropCap "drop" or
// "margin"). Never fails.
bool is_drop_cap_frame(const docx::Paragraph& para);

// Of `paras`, the drawings' anchors, the drop caps' frames and the
// paragraphs with text the caps open.
std::vector<bool> drawn_apart_lines(const std::vector<docx::Paragraph>& paras);

// Of `paras`, the short lines (under 100 characters) with text that open
// the paper before its first longer paragraph, a heading or a page
// break; only where at least one longer paragraph follows them.
std::vector<bool> opening_lines(const std::vector<docx::Paragraph>& paras);

}  // namespace mq::engine::locators

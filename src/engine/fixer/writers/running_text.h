// Which body paragraphs are running text, the only ones that take the body's
// first-line indent. The others keep the indents their author gave them:
//
//   own left indent   a left edge of its own (a block quotation, an
//                     annotation, a list level set by its style), where most
//                     of the text stands at the margin
//   continuation      a paragraph that opens in lower case: it goes on with
//                     the sentence above it (after an equation or a quoted
//                     list), flush as its author set it
//   opening lines     the short lines that open the paper above its first
//                     running text on page 1: a heading block (name,
//                     instructor, course, date, in any order), a title, a
//                     byline
//   typed entries     two or more paragraphs in a row that open with one
//                     kind of typed label ("[1]", "1.", "(a)", "•"): a list
//                     of notes or entries
//   drawn off-centre  a line Word draws centred or right-aligned once the
//                     body's alignment is written
//
// Running text its author indented by typing keeps what was typed, and the
// typing counts as the indent (formatting/tab_indent.h reads it so): after
// typed spaces the indent written is what they leave of the body's; a
// leading tab is given a stop where the body's indent ends.
#pragma once

#include <optional>
#include <vector>

#include "docx/paragraph.h"
#include "docx/units.h"

namespace mq::engine::fixer {

// The first visible letter of the paragraph is a lower-case one. Never
// fails.
bool continues_a_sentence(const docx::Paragraph& para);

// The paragraph's left edge lies at least a twentieth of an inch in.
// Never fails.
bool has_own_left_indent(const docx::Paragraph& para);

// Of `paras` (the body paragraph list), those in a run of two or more
// paragraphs with text that open with the same kind of typed label.
std::vector<bool> typed_entry_lines(const std::vector<docx::Paragraph>& paras);

// Of `paras`, the short lines (under 100 characters) with text that open
// the paper before its first longer paragraph, a heading or a page
// break; only where at least one longer paragraph follows them.
std::vector<bool> opening_lines(const std::vector<docx::Paragraph>& paras);

// Word draws the paragraph centred or right-aligned. Never fails.
bool drawn_centred_or_right(const docx::Paragraph& para);

// The first-line indent to write on a running paragraph that opens with
// typed spaces so that its text starts `wanted` in: `wanted` less their
// width; none where they reach that far alone (the paragraph keeps its
// indent). Without typed spaces, `wanted`.
std::optional<docx::Emu> indent_after_typed_spaces(const docx::Paragraph& para, docx::Emu wanted);

// Gives a running paragraph that opens with a tab a left stop at `wanted`,
// so that the tab takes its text there, clearing the stops short of it
// (the paragraph's own go, its styles' are cleared on it). Nothing where
// the tab already reaches `wanted` (within a twip), where `wanted` is not
// positive, or where the paragraph's own first-line indent is positive
// (drawn from there). True when written.
bool write_leading_tab_stop(const docx::Paragraph& para, docx::Emu wanted);

}  // namespace mq::engine::fixer

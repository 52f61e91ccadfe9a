// What the body writers pass over, and block quotes.
//
//   comment run     a w:r with a direct w:commentReference (the tool's own
//                   marks from an earlier fix included)
//   note mark run   a w:r with a direct w:footnoteReference or
//                   w:endnoteReference
//   note callout    a note mark run without visible text of its own: the
//                   callout as Word writes it, drawn in its own style
//                   (superscript), which no heading format reaches
//   block quote     a paragraph whose style name contains "quote" (any
//                   case): "Quote", "Intense Quote"; not "Block Quotation"
//
//   own centring   a line Word shows centred that is structure, not body
//                  text: a caption, a paragraph holding only a picture or
//                  an equation, or a short line (under SHORT_CENTRED_CHARS
//                  characters: a title-page line, a title, a hand-made
//                  heading, a section label such as "Abstract"). A short
//                  line counts only while most of the body's running text
//                  (its paragraphs of SHORT_CENTRED_CHARS or more) is not
//                  centred (when it is, the body was centred by mistake).
//   tab-led        a paragraph whose text begins with a tab: its first
//                  line is drawn indented already
//
// Block quotes get a left indent of 0.5 in and no first-line indent.
#pragma once

#include <vector>

#include "docx/paragraph.h"
#include "docx/units.h"

namespace mq::engine::fixer {

inline constexpr docx::Emu BLOCK_QUOTE_LEFT = docx::EMU_PER_INCH / 2;

inline constexpr std::size_t SHORT_CENTRED_CHARS = 100;

// The tests never fail: any failure gives false.
bool is_comment_run(const docx::Run& run);
bool is_note_mark_run(const docx::Run& run);
bool is_note_callout_run(const docx::Run& run);
bool is_block_quote(const docx::Paragraph& para);
bool is_centred(const docx::Paragraph& para);
bool keeps_own_centring(const docx::Paragraph& para, bool body_mostly_centred);
// A short line its author set against the right margin (a date, a
// signature, a quotation's source) keeps its place there.
bool keeps_own_right_alignment(const docx::Paragraph& para);

// Gives each paragraph w:left 720 and w:firstLine 0 (w:hanging and the
// character-unit forms removed) where they differ. True when any paragraph
// changed. Failures of the layer reach the caller.
bool apply_block_quote_indent(const std::vector<docx::Paragraph>& paras);

}  // namespace mq::engine::fixer

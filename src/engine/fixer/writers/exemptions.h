// What the body writers pass over, and block quotes.
//
//   comment run     a w:r with a direct w:commentReference (the tool's own
//                   marks from an earlier fix included)
//   note mark run   a w:r with a direct w:footnoteReference or
//                   w:endnoteReference
//   block quote     a paragraph whose style name contains "quote" (any
//                   case): "Quote", "Intense Quote"; not "Block Quotation"
//
// Block quotes get a left indent of 0.5 in and no first-line indent.
#pragma once

#include <vector>

#include "docx/paragraph.h"
#include "docx/units.h"

namespace mq::engine::fixer {

inline constexpr docx::Emu BLOCK_QUOTE_LEFT = docx::EMU_PER_INCH / 2;

// The three tests never fail: any failure gives false.
bool is_comment_run(const docx::Run& run);
bool is_note_mark_run(const docx::Run& run);
bool is_block_quote(const docx::Paragraph& para);

// Gives each paragraph w:left 720 and w:firstLine 0 (w:hanging and the
// character-unit forms removed) where they differ. True when any paragraph
// changed. Failures of the layer reach the caller.
bool apply_block_quote_indent(const std::vector<docx::Paragraph>& paras);

}  // namespace mq::engine::fixer

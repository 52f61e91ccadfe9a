// Writing a paragraph's own left and first-line indent as lengths.
//
// Word lets the character-unit forms win over the lengths, so a length is
// in place only when no character-unit form of the same indent is there:
//
//   <w:ind w:left="0" w:leftChars="200"/>            left indent not 0
//   <w:ind w:firstLine="720" w:firstLineChars="200"/> first line not 720
//
// Each writer compares the value as it will be stored (whole twips) with the
// indent Word shows (own, numbering level, style chain, document defaults,
// else 0) and, on a difference, writes the length on the paragraph and
// removes the paragraph's own character-unit forms; removing one counts as a
// change. A character-unit form the paragraph inherits (its style chain or
// the document defaults write one other than 0, as Chinese styles often do)
// is set to 0 beside the length, so the page changes as the comment says:
//
//   style: <w:ind w:firstLineChars="200"/>, 0.5 in
//   -> own <w:ind w:firstLine="720" w:firstLineChars="0"/>
//
// w:left
// replaces an own w:start (its ISO name), which would otherwise stand beside
// it; w:end and w:right stay, unless written by the right indent's writer,
// where w:right replaces w:end alike.
#pragma once

#include "docx/paragraph.h"
#include "docx/units.h"

namespace mq::engine::fixer {

// Own w:left = `wanted`; w:start, w:leftChars and w:startChars removed. True when anything was written.
bool write_left_indent(const docx::Paragraph& para, docx::Emu wanted);
// Own w:right = `wanted`; w:end, w:rightChars and w:endChars removed. True when anything was written.
bool write_right_indent(const docx::Paragraph& para, docx::Emu wanted);
// Own first line = `wanted`: w:firstLine for 0 and above, w:hanging of the
// absolute value below 0; the other one and w:firstLineChars and
// w:hangingChars removed. True when anything was written.
bool write_first_line_indent(const docx::Paragraph& para, docx::Emu wanted);

}  // namespace mq::engine::fixer

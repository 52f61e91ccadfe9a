// One heading level's rule written onto one paragraph as its own direct
// formatting: alignment, first-line indent, bold, italic, font and size of
// its direct runs (CJK text stays upright), page break before, space before and
// after, and line spacing. Styles, style ids and numbering stay as they are.
//
//   rule: center, bold, 12 pt, 0 pt after
//   <w:p><w:r><w:t>Method</w:t></w:r></w:p>
//   -> <w:p><w:pPr><w:spacing w:after="0"/><w:jc w:val="center"/></w:pPr>
//        <w:r><w:rPr><w:b/><w:sz w:val="24"/></w:rPr><w:t>Method</w:t></w:r></w:p>
//
// Every value is compared as the document will store it (twips,
// half-points, 240ths of a line) before it is written, so a rule of 12.3 pt
// or a line spacing of 1.33 is written once and a second fix finds it in
// place. Alignment, indent, spacing and font are compared with what Word
// shows (own value, else style chain, numbering level or document
// defaults), so a heading whose style already gives the wanted value gets
// nothing written; bold, italic, page break and line spacing are compared
// with the paragraph's or run's own value, so a value only a style
// supplies is written explicitly.
#pragma once

#include <cstddef>
#include <vector>

#include "docx/paragraph.h"
#include "engine/specs/records.h"

namespace mq::engine::fixer {

// True when anything was written or removed. Comment-reference runs and
// note callouts (a footnote or endnote reference alone in its run) are
// never touched. Failures of the indent, font, size, page-break, spacing
// and line-spacing writes are ignored (that attribute stays as it was).
bool format_heading_one(const docx::Paragraph& para, const specs::HeadingLevelFormat& f);

// A run-in heading that opens a paragraph of text: only its first `count`
// runs take the rule's bold, italic, small capitals, font and size; the
// paragraph and the text after them stay as they are.
bool format_run_in_opening(const docx::Paragraph& para, const specs::HeadingLevelFormat& f, std::size_t count);
// The same on the heading's own runs, as the caller cut them.
bool format_run_in_runs(const std::vector<docx::Run>& runs, const specs::HeadingLevelFormat& f);

}  // namespace mq::engine::fixer

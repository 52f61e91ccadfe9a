// Paragraphs that hold a field or link and take their look from it and
// from their own styles (contents entries, captions and other numbered
// fields, page fields, a field that runs on from or into another
// paragraph), told apart from sentences that hold a citation of a
// reference manager, a cross-reference, a link or an index marker. The
// body writers leave the first kind with the field's look, and the check's
// body reading leaves it out alike, so both take the same running text.
//
//   <w:p><w:hyperlink w:anchor="_Toc12">...</w:hyperlink></w:p>  keeps its look
//   <w:p>See <w:hyperlink r:id="rId5">...</w:hyperlink></w:p>      body text
//   <w:p>As shown ( ADDIN ZOTERO_ITEM ... )</w:p>                  body text
//   <w:p>Table { SEQ Table }: Results</w:p>                         keeps its look
#pragma once

#include "docx/paragraph.h"

namespace mq::engine::locators {

// True when the w:p has a direct w:fldChar, w:instrText, w:hyperlink,
// w:footnoteReference or w:endnoteReference child, or one of its direct
// runs a direct w:fldChar, w:instrText or w:hyperlink child. A bookmark is
// an anchor, not a field. False for an empty paragraph handle.
bool para_has_field(const docx::Paragraph& para);

// A field paragraph that keeps its own look: para_has_field, unless every
// field and link it holds directly is one a sentence holds — a citation
// field (ADDIN, but not the bibliography a reference manager builds), a
// cross-reference (REF, NOTEREF), an index marker (XE), a link
// (w:hyperlink or HYPERLINK) that does not point at a "_Toc" contents
// bookmark — and each of its complex
// fields begins and ends in the paragraph.
bool keeps_field_look(const docx::Paragraph& para);

}  // namespace mq::engine::locators

// What the title page looks like, measured into the title-page fields of
// the document profile: whether there is one (detect_title_page), the
// title's alignment, boldness and spacing, the first author line's
// alignment, the largest spacing among the author lines, the empty lines
// between title and authors, the author block's text and whether the body
// starts on a new page after the title page.
//
// What cannot be read stays without value. Alignment words are those of
// ALIGN_MAP ("left" when nothing resolves); spacings are points as the
// paragraph spacing resolution gives them. Namespace mq::engine::structure.
#pragma once

#include "docx/document.h"
#include "engine/profile/profile.h"

namespace mq::engine::structure {

// Writes title_page_detected and the tp_ fields of `prof`, nothing else;
// nothing at all without a title page. The gap, block text and next-break
// steps turn their own errors into no value; other errors of the layer
// reach the caller.
void sample_title_page(const docx::Document& doc, DocumentProfile& prof);

}  // namespace mq::engine::structure

// Which body paragraphs the body writers (font and size, line spacing,
// alignment, first-line indent, space before and after) may touch: the
// body text the check measures.
//
// Left out, in this order of tests: the byline (author block); headings
// (the fix's own heading set when it has one, else is_heading); text in a
// heading style (is_text_in_heading_style) and code
// paragraphs (is_code_paragraph), which keep their own look; field
// paragraphs outside the reference list that take their look from their
// own styles and fields (contents entries, captions and other numbered
// fields, page fields, a field that runs on from or into another
// paragraph); blank paragraphs (no text, perhaps a picture; text typed with
// Track Changes on is text); and, when
// asked, the reference list itself. A sentence that holds a citation of a
// reference manager, a cross-reference, a link or an index marker is body
// text like any other. Nothing here writes to the document.
//
//   <w:p><w:hyperlink w:anchor="_Toc12">...</w:hyperlink></w:p>  contents entry
//   <w:p>See <w:hyperlink r:id="rId5">...</w:hyperlink></w:p>      body text
//   <w:p>As shown ( ADDIN ZOTERO_ITEM ... )</w:p>                  body text
//   <w:p>Table { SEQ Table }: Results</w:p>                         own look
//   <w:p><w:bookmarkStart w:name="Intro"/>...</w:p>                 body text
#pragma once

#include <unordered_set>
#include <vector>

#include "docx/document.h"
#include "engine/formatting/level_map.h"
#include "engine/locators/field_look.h"

namespace mq::engine::fixer {

using formatting::ElementSet;
// Body paragraph indices (the reference list, its heading included).
using IndexSet = std::unordered_set<int>;

// The kept body paragraphs in document order. `heading_ps` is the fix's
// heading set, or nullptr to ask is_heading paragraph by paragraph (an
// empty set marks no paragraph as a heading). Failures of the heading test
// and of the layer reach the caller.
std::vector<docx::Paragraph> select_paragraphs(docx::Document& doc, const IndexSet& ref_set,
                                               bool include_reference = true,
                                               const ElementSet* heading_ps = nullptr);

// The byline paragraphs: non-blank paragraphs whose style name (trimmed,
// lower-cased) equals or begins with a byline keyword; only when there is
// none, the author lines of the detected title page. Never fails: each
// source stops at its first failure and keeps what it found.
ElementSet byline_paragraph_elements(docx::Document& doc);

// The field tests the check's body selection shares (locators/field_look.h).
using locators::keeps_field_look;
using locators::para_has_field;

}  // namespace mq::engine::fixer

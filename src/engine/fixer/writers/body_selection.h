// Which body paragraphs the body writers (font and size, line spacing,
// alignment, first-line indent, space before and after) may touch.
//
// Left out, in this order of tests: the byline (author block); headings
// (the fix's own heading set when it has one, else is_heading); field
// paragraphs outside the reference list (contents entries, cross-
// references, hyperlinks, bookmarks: they take their look from their own
// styles and fields); and, when asked, the reference list itself. Nothing
// here writes to the document.
//
//   <w:p><w:hyperlink r:id="rId5">...</w:hyperlink></w:p>   field paragraph
//   <w:p><w:bookmarkStart w:name="_GoBack"/>...</w:p>       not one (hidden)
//   <w:p><w:fldSimple w:instr="PAGE">...</w:p>              not one
#pragma once

#include <unordered_set>
#include <vector>

#include "docx/document.h"
#include "engine/formatting/level_map.h"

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

// True when the w:p has a direct w:fldChar, w:instrText, w:hyperlink,
// visible w:bookmarkStart (a name that does not begin with "_"; Word adds
// _GoBack, _Toc... and _Ref... by itself), w:footnoteReference or
// w:endnoteReference child, or one of its direct runs a direct w:fldChar,
// w:instrText or w:hyperlink child. False for an empty paragraph handle.
bool para_has_field(const docx::Paragraph& para);

}  // namespace mq::engine::fixer

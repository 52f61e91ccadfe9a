// Soft-break paragraph splitting: every soft line break at the top level of a
// paragraph becomes a paragraph boundary, in the document held in memory.
//
//   <w:p><w:pPr>..</w:pPr><w:r><w:t>Method</w:t><w:br/><w:t>We ...</w:t></w:r></w:p>
// becomes
//   <w:p><w:pPr>..</w:pPr><w:r><w:t>Method</w:t></w:r></w:p>
//   <w:p><w:pPr>..</w:pPr><w:r><w:t>We ...</w:t></w:r></w:p>
//
// A soft break is a "w:cr", or a "w:br" whose "w:type" is absent or exactly
// "textWrapping"; page and column breaks stay where they are. The top level
// is the paragraph's direct children and the direct children of its direct
// runs; breaks inside hyperlinks, fields, content controls or text boxes
// split nothing. No character is added, removed or changed: every piece gets
// a copy of the paragraph properties, every cut run is rebuilt from copies
// with a copy of its run properties, and containers and markers move whole
// into the piece in which they fall. Section properties stay with exactly one
// piece, the last, so the document keeps its sections.
//
// The pieces show what the one paragraph showed: only the first keeps a page
// break before it and its space before, only the last its space after and
// keep-with-next (a space the style gives is closed with an own 0 between
// pieces); the pieces of a paragraph that kept its lines together keep with
// the next piece. Not split, since their lines belong together as drawn: a
// list item (a piece each would renumber the list), a block quote (a style
// named "Quote" or "Block Text"), a code paragraph, and a run of short lines
// (three breaks or more, every line under POEM_LINE_CHARS characters: a poem,
// an address, a block of author lines).
//
// The split depends on nothing but the package's XML (the paragraph, its
// styles and numbering), so two copies of one package given the same passes
// agree paragraph for paragraph: an index computed on one is valid on the
// other.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "docx/xml.h"

namespace mq::engine {

inline constexpr std::size_t POEM_LINE_CHARS = 60;

// Splits the paragraph element `p` at its top-level soft breaks. Returns the
// number of paragraphs added (0 when there is no soft break, or when `p` has
// no parent). Afterwards `p` holds the first line; the new paragraphs follow
// it as siblings, in line order. Catches nothing; an error while building the
// lines leaves the paragraph as it was.
int split_paragraph_on_soft_breaks(docx::Element p);
int split_paragraph_on_soft_breaks(const docx::Paragraph& para);

// Whether the paragraph element `p` holds a soft break at the top level, where
// a split looks for one. The answer is kept until the paragraph's tree
// changes: a walk that has the paragraph's nodes at hand may ask it first
// for the split to find.
bool has_top_level_soft_break(const docx::Element& p);
// Keeps `found` as that answer for `p` as it stands: for a walk that has
// read its top-level runs' pieces by the same rule.
void remember_top_level_soft_break(const docx::Element& p, bool found);

// The body pass: splits every paragraph of the body paragraph list (a
// snapshot; the new paragraphs are not visited). Paragraphs in tables,
// content controls, text boxes, headers, footers and notes are never split.
// Returns the number of paragraphs added; 0 when the list cannot be taken.
// An error in one paragraph skips that paragraph only. A package unchanged
// since the last body split of this thread finished in it is split already:
// 0, without a walk.
int split_body_soft_breaks(docx::Document& doc);

// Gives the indices of the reference-list entries in a body paragraph list.
using ReferenceEntryLocator = std::function<std::vector<int>(const std::vector<docx::Paragraph>&)>;

// The reference pass: splits only the paragraphs at the entry indices that
// `entries_of` finds (the heading is not split). All targets are selected
// before the first split, so the indices stay valid. Returns the number of
// paragraphs added; 0 when the locator fails or finds no entry.
int split_reference_soft_breaks(docx::Document& doc, const ReferenceEntryLocator& entries_of);

namespace detail {

// The content of a run cut at its soft breaks: k + 1 lists of deep copies for
// a run with k soft breaks; "w:rPr" and the breaks themselves are in none.
std::vector<std::vector<docx::Element>> run_pieces(const docx::Element& run);

// A new "w:r" with a copy of the first "w:rPr" of `like_run` (if any) followed
// by `children`; none of the model run's attributes.
docx::Element new_run(const docx::Element& like_run, const std::vector<docx::Element>& children);

}  // namespace detail

}  // namespace mq::engine

// Marks of what the edits of a package touched, finer than a tree's
// version: a paragraph's own edits, and the edits of the parts a reading
// looks up beside it. An answer read from one paragraph and those parts
// can be kept across edits of the paragraphs around it.
//
//   const auto at = p.element().tree_version().generation;
//   const auto rest = related_trees_mark(package, main, {reltype::styles});
//   ...  // writers edit some paragraphs
//   if (paragraph_edited_at(p) <= at && related_trees_mark(package, main, {reltype::styles}) == rest)
//       ...  // p and its style sheet are as they were
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "docx/package.h"
#include "docx/xml.h"

namespace mq::docx {

// For a paragraph (w:p): the generation of its tree's version
// (Element::tree_version) at the last edit inside it: of the w:p itself,
// its attributes, anything below it, or a node moved or removed out of it,
// leaving out the edits of the kinds in `passed_over` (as
// Element::version_without tells them; the edits it always passes over
// count for none). 0 when no such edit was made since the tree was made,
// and for any other element. A paragraph edited at most at a generation
// taken before holds what it held then, but for the kinds passed over;
// what lies outside it may have changed.
std::uint64_t paragraph_edited_at(const Element& paragraph, FormatEdits passed_over = 0);

// A mark of the trees of the parts `source` relates to by the relationship
// types `types` (the style sheet, the numbering...): which parts they are,
// and each one's tree and edit count. Equal marks taken at two moments tell
// that those parts were not edited, replaced or swapped for others in
// between, whatever else changed.
std::vector<std::uint64_t> related_trees_mark(const Package& package, const Part& source,
                                              std::initializer_list<std::string_view> types);

}  // namespace mq::docx

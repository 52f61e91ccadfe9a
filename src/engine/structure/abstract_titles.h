// The titles over a thesis's abstracts. A thesis that opens with a cover
// (its form, declaration and licence pages: cover.h) names its title again
// at the head of each abstract's page, in the abstract's language: the
// Chinese title over "摘要", the English one over "Abstract". Such a line is
// the title of that page, never a heading of the text, whatever style sets
// it (a thesis template often sets it in Heading 1 beside the abstract's
// own heading): the check reads it as the paper's title and the fix leaves
// it as its author set it, neither numbered among the headings nor
// formatted as text.
//
// A line is such a title when a cover opens the paper (and no title page
// was read after it), it stands after the cover directly over an abstract
// heading (only empty paragraphs between; a run-in heading opens the
// abstract's own text), and it is set apart as a title: centred, bold or
// larger than the abstract's text, a short line of its own (no sentence of
// running text, no list item, no contents line, no chapter's number or a
// section's name such as "目录" or "Introduction"):
//
//   (cover pages) / 基于…的设计与实现 (Heading 1, centred) / 摘要 (Heading 1)
//   / 随着… / 关键词：…  -> the first line is the Chinese abstract's title
//
// Namespace mq::engine::structure.
#pragma once

#include <vector>

#include "docx/document.h"

namespace mq::engine::structure {

// The body indices of the titles over the abstracts, ascending; empty when
// the paper opens with no cover or no abstract has one. Only reads; never
// raises. The answer is remembered while the body, the style sheet and
// the numbering are as they were.
std::vector<int> titles_over_abstracts(const docx::Document& doc);

}  // namespace mq::engine::structure

// The abstract block as the fixers see it, and the writers of its body
// and heading.
//
// The block comes from the one abstract locator the check uses
// (structure::find_abstract_section), found again after every edit. The
// block includes the keywords line; the abstract body does not (unless the
// line is all the block holds), because the style guides lay the two out
// differently: the keywords line is left to keywords.h.
//
//   0 "Abstract"          heading
//   1 "This study ..."    body
//   2 "We found ..."      body
//   3 "Keywords: a, b"    in the block, not in the body
#pragma once

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/value.h"
#include "docx/document.h"
#include "engine/structure/abstract_section.h"

namespace mq::engine::fixer {

structure::AbstractSection abstract_section(const docx::Document& doc);
// The body indices without the keywords line, in the block's order.
std::vector<int> abstract_body_style_indices(const docx::Document& doc);
std::unordered_set<int> abstract_body_indices(const docx::Document& doc);
std::vector<docx::Paragraph> abstract_body_paragraphs(const docx::Document& doc);

// Writes the paragraph's own first-line indent (`inches`, a hanging indent
// below 0) unless it is already within 0.001 in; a character-unit form of
// the indent, which Word lets win, is removed, and counts as a difference.
// True when anything was written.
bool write_abstract_style_indent(const docx::Paragraph& para, double inches);

// The first-line indent on every abstract body paragraph; false without
// writing for an `indent_in` that is not a number.
bool apply_abstract_indent(const docx::Document& doc, const Value& indent_in);

// Space before and after on every abstract body paragraph; a none side is
// left alone.
bool apply_abstract_spacing_pt(const docx::Document& doc, std::optional<double> before_pt,
                               std::optional<double> after_pt);

// The heading's own justification, and the direct bold and italic of its
// runs with visible text: true writes the bare element, false w:val="0",
// none leaves the property alone. An alignment word outside "left",
// "center", "right", "justify" changes no alignment, and neither does any
// word for a run-in abstract: centring its heading would centre the abstract.
bool apply_abstract_heading(const docx::Document& doc, const std::optional<std::string>& alignment,
                            std::optional<bool> bold, std::optional<bool> italic);

}  // namespace mq::engine::fixer

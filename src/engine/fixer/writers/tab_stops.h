// Right and decimal tab stops kept inside a text width the fix narrowed.
//
// A table of contents aligns its page numbers at a right tab stop set at
// the text edge (leader dots up to it). When the fix narrows a section's
// lines (smaller paper, wider margins, more columns), such a stop lies
// beyond the new edge: the leader runs to the margin and the number is no
// longer drawn. Each right or decimal stop beyond the new width, set on a
// paragraph of that section or in a style it uses, is moved to the new
// edge with its alignment and leader. A paragraph's own stop is moved in
// place; a style's is cleared on the paragraph and set again there at the
// edge (style definitions are never changed, and a style shared by
// sections of different widths then gets each paragraph's own width).
//
// Body paragraphs count, those of body-level content controls included (a
// contents block often sits in one); table cells, headers and footers do
// not. A second fix finds the widths unchanged and moves nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "docx/document.h"
#include "docx/section.h"

namespace mq::engine::fixer {

// The width, in twips, a section's lines are drawn in: its text width less
// the gutter (when the gutter is at the side, not at the top), divided
// among its columns, on a Letter page where the section writes no page
// width; none when a margin or the page size written cannot be read.
std::optional<std::int64_t> line_width_twips(const docx::Section& section, bool gutter_at_top);

// The line width of every section, by its w:sectPr.
using LineWidths = std::unordered_map<docx::Element, std::int64_t>;
LineWidths line_widths(const docx::Document& doc);

// Each body paragraph (those of body-level content controls too) with the
// w:sectPr of the section it belongs to, in body order.
std::vector<std::pair<docx::Element, docx::Element>> paragraphs_by_section(const docx::Document& doc);

// Moves the stops beyond the edge of each section whose line width is now
// smaller than in `before`; returns how many stops were moved.
int pull_in_tab_stops(docx::Document& doc, const LineWidths& before);

}  // namespace mq::engine::fixer

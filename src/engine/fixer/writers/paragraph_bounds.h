// Paragraphs kept inside the column the fix narrowed.
//
// A side indent below zero sets a paragraph's lines past its column's
// edge: into the margin, where a page of one column leaves room for it,
// but over the gutter and the next column's text once the section is set
// in columns. In each section of two columns or more whose lines the fix
// narrowed, a body paragraph whose own left or right indent is negative
// has it set to 0, and one whose own first line starts before the
// column's edge (a hanging indent deeper than the left indent) hangs only
// as far as that edge; less than a tenth of an inch past the edge stays in
// the gap between the columns and is left. Indents the paragraph takes from its style or its
// list stay as they are: the style's other users, and the list's labels,
// are laid out by them. A second fix finds nothing to set.
#pragma once

#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/fixer/writers/tab_stops.h"

namespace mq::engine::fixer {

// The paragraphs written, in body order.
std::vector<docx::Paragraph> keep_paragraphs_in_columns(docx::Document& doc, const LineWidths& before);

}  // namespace mq::engine::fixer

// Tables that lay out the page rather than hold data: the three-line rule
// is neither asked of them nor written into them.
//
// A body table lays out the page when it
//   - holds no text outside the maths (only pictures or equations, or
//     nothing at all), or
//     lays out figures: pictures with their captions and nothing else, as
//     R Markdown and Quarto set figures side by side,
//   - stands on the cover pages that open a paper (cover.h), or
//   - holds the author or heading block: it comes before any body text of
//     a paper with a title page (only the title-page block and blank
//     lines above it), or a cell
//     holds a paragraph in a heading or title style, or
//   - draws no border at all (cell, table, style and the conditional
//     formats its w:tblLook enables) and has a single row.
// Nested tables and the tables of headers and footers are not body tables
// and are never ruled. A table in a text box of a body paragraph is one of
// the paper's tables for its rules (ruled_tables), checked and ruled. Namespace mq::engine::samplers.
#pragma once

#include <vector>

#include "docx/document.h"

namespace mq::engine::samplers {

// One flag per table of doc.tables(), in order: true for a layout table.
// Never throws; a table that cannot be read counts as no layout table.
std::vector<bool> layout_tables(docx::Document& doc);

// The tables inside the text boxes that the paragraph `p` anchors (the
// w:tbl children of each w:txbxContent), in document order; a box stored
// again as a legacy fallback counts once, unless `with_fallback` asks for
// that copy too (a writer keeps both in step). Never throws.
std::vector<docx::Table> text_box_tables(const docx::Element& p, const docx::Document& doc,
                                         bool with_fallback = false);

// True when a text box's table lays out the page, by its content and
// borders alone (the front-matter test does not apply). Never throws.
bool is_text_box_layout_table(docx::Document& doc, const docx::Table& table);

// A table whose rules the check reads, and whether it lays out the page.
struct RuledTable {
    docx::Table table;
    bool layout = false;
};

// The body tables and the tables of the body's text boxes, in document
// order, each with its layout flag (a text box's table is judged by its
// content and borders alone). Never throws.
std::vector<RuledTable> ruled_tables(docx::Document& doc);

// True when the table holds a picture and every paragraph of it with text
// outside the maths is a caption: figures laid out side by side, no data.
// The table checks pass it by. Never throws.
bool lays_out_figures(const docx::Element& tbl, const docx::Document& doc);

// True when no side of any cell of the table is drawn.
bool draws_no_border(docx::Document& doc, const docx::Table& table, const std::vector<docx::Row>& rows);

}  // namespace mq::engine::samplers

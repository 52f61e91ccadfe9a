// The paragraphs inside the cells of the body tables, and the cell
// properties of one row, seen the same way by the measuring and the fixing
// side.
//
// Cells come from the layer's row grid, where a cell spanning several grid
// columns repeats and a cell continuing a vertical merge stands for the cell
// that starts it. Both walks here go by the w:tc element itself, so each
// cell counts once:
//
//   <w:tr><w:tc><w:tcPr><w:gridSpan w:val="3"/></w:tcPr>...</w:tc></w:tr>
//   -> its paragraphs once, one entry in row_tc_prs
//
// Only the tables directly in the body are walked; paragraphs of tables
// nested in a cell are not among a cell's paragraphs. Nothing here writes to
// the document. Namespace mq::engine::samplers.
#pragma once

#include <functional>
#include <vector>

#include "docx/document.h"

namespace mq::engine::samplers {

// The cells of one table, row by row as the layer's grid lists them (a
// merged cell repeats). A table whose rows cannot be listed gives none; a
// row whose cells cannot be listed is skipped. Never throws.
std::vector<docx::Cell> readable_cells(const docx::Table& table);

// Called once per table-cell paragraph; return false to end the walk.
using TableParagraphVisitor = std::function<bool(const docx::Paragraph&)>;

// Walks the paragraphs of the body tables: table by table, row by row, cell
// by cell, each w:tc once (a merged cell is visited at its first place).
// Each level is listed when the walk reaches it, so the visitor may change
// the formatting of what it receives. Failures of the layer end the walk or
// skip the table, row or cell where they happen; what the visitor throws
// reaches the caller.
void iter_table_paragraphs(const docx::Document& doc, const TableParagraphVisitor& visit);

// The whole walk of iter_table_paragraphs as a list.
std::vector<docx::Paragraph> table_paragraphs(const docx::Document& doc);

// One entry per distinct w:tc that the row lists, in row order: that cell's
// w:tcPr, or an empty handle when it has none. Empty when the row's cells
// cannot be listed. Never throws.
std::vector<docx::Element> row_tc_prs(const docx::Row& row);

// row_tc_prs of every row of the table, in row order, from one layout of
// the table. Empty when its cells cannot be listed. Never throws.
std::vector<std::vector<docx::Element>> table_tc_prs(const docx::Table& table);

}  // namespace mq::engine::samplers

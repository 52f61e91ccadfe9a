// Three-line tables: a thick rule above the table and below it, a thin rule
// under the header row, no vertical rules and none between the other rows.
// The test is the table-line criterion of the profile reader, so the fix
// rewrites exactly the tables the check reports and a second fix writes
// nothing. Only tables directly in the body are handled; nested tables and
// those of headers, footers and notes are left alone, and so are layout
// tables (the name block, pictures, a borderless single row; see
// samplers/layout_tables.h). Style definitions
// are never changed: direct table borders override the style's.
#pragma once

#include "docx/document.h"
#include "docx/table.h"

namespace mq::engine::fixer {

// Whether the body table already draws the three rules and nothing else;
// false for fewer than two rows or unreadable rows.
bool tbl_is_three_line(docx::Document& doc, const docx::Table& table);

// Rewrites every body table, and every table of the body's text boxes (both
// stored copies of a box), with a w:tblPr and two or more rows that is no
// layout table and not three-line: table edges top and bottom single 12, the four others nil;
// every cell's own w:tcBorders removed; each first-row cell a single 6
// bottom edge. Returns the number of tables rewritten.
int apply_three_line_tables(docx::Document& doc);

}  // namespace mq::engine::fixer

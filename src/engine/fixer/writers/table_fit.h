// Tables kept inside a column the fix narrowed.
//
// A table laid out at a width in twips keeps it whatever the page does:
// when the fix narrows a section's lines (more columns, wider margins,
// smaller paper), a table wider than its new column runs past the column's
// edge, and LibreOffice does not draw what its cells hold beyond it. Each
// body table of such a section that is wider than the column, or that its
// indent pushes past the column's right edge, is fitted to it: its width,
// grid and cell widths (those of the tables nested in it too) scaled in
// proportion so that it is the column's width (a column narrower than its
// longest word then takes that width from the wider ones, so that no cell
// breaks a word inside), and an indent that would still push it past the
// edge brought in. A table whose columns' longest words need more than the
// column together cannot be fitted without breaking words inside: in a
// section of one column its widths are left as they were, past the margin;
// in a section of columns, where it would lie over the next column's text,
// it is narrowed to the column all the same, so that every word is drawn;
// either is reported as not fitted. A table whose width is a share
// of the text width follows the column already and stays. A floating table
// (w:tblpPr) keeps its place against the page while the text reflows: one
// wider than its new column, or in a section now of two columns or more,
// would lie over the text and over the tables floating beside it, so it is
// set in the text where it stands (its floating place and overlap setting
// removed, and an empty paragraph put between it and a table it would
// otherwise touch, which would draw the two as one) and fitted as the
// others. Tables in text boxes and frames are no
// body tables and stay. A second fix finds the widths unchanged and fits
// nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "docx/document.h"
#include "docx/table.h"
#include "engine/fixer/writers/tab_stops.h"

namespace mq::engine::fixer {

struct FittedTable {
    docx::Table table;
    std::int64_t was_twips = 0;     // its width before
    std::int64_t column_twips = 0;  // the column's, which it now has
    // Every column is at least as wide as its longest word; false when the
    // longest words need more than the column together, so that narrowed
    // to it the table breaks some of them.
    bool words_whole = true;
    // Such a table in a section of one column keeps the widths its author
    // gave it (past the margin) instead.
    bool left = false;
    // A floating table set in the text where it stands.
    bool unfloated = false;
};

// Fits the body tables (those of body-level content controls included) of
// each section whose line width is now smaller than in `before`.
std::vector<FittedTable> fit_tables_to_columns(docx::Document& doc, const LineWidths& before);

}  // namespace mq::engine::fixer

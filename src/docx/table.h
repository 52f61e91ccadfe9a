// Tables, rows and cells.
//
// `Row::cells()` gives one entry per grid column that a present cell
// covers: w:gridSpan n repeats the cell n times, up to the last column of
// the table's grid (a present cell always covers one); a w:vMerge with no value
// or "continue" stands for the cell that starts the merge, found at the same
// grid position in the rows above; w:gridBefore / w:gridAfter columns give
// no entry. Cells compare by their w:tc, so callers de-duplicate by it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "docx/paragraph.h"
#include "docx/xml.h"

namespace mq::docx {

class Part;
class Table;

class Cell {
public:
    Cell() = default;
    Cell(Element tc, Part* part) : el_(tc), part_(part) {}

    explicit operator bool() const { return static_cast<bool>(el_); }
    friend bool operator==(const Cell& a, const Cell& b) { return a.el_ == b.el_; }
    Element element() const { return el_; }
    Element tc_pr() const { return el_.child(w("tcPr")); }
    Element get_or_add_tc_pr() { return el_.get_or_add_first(w("tcPr")); }
    // w:tcPr/w:gridSpan/@w:val, 1 when absent or unreadable.
    int grid_span() const;
    std::vector<Paragraph> paragraphs() const { return paragraphs_in(el_, part_); }
    // Direct w:tbl children (nested tables).
    std::vector<Table> tables() const;
    // The paragraph texts joined with "\n"; nested tables left out.
    std::string text() const;

private:
    Element el_;
    Part* part_ = nullptr;
};

class Row {
public:
    Row() = default;
    Row(Element tr, Part* part) : el_(tr), part_(part) {}

    explicit operator bool() const { return static_cast<bool>(el_); }
    Element element() const { return el_; }
    Element tr_pr() const { return el_.child(w("trPr")); }
    int grid_before() const;
    int grid_after() const;
    // Lays out the table's rows from the first down to this one: for a
    // walk over every row, Table::cell_rows() lays the table out once.
    std::vector<Cell> cells() const;

private:
    Element el_;
    Part* part_ = nullptr;
};

class Table {
public:
    Table() = default;
    Table(Element tbl, Part* part) : el_(tbl), part_(part) {}

    explicit operator bool() const { return static_cast<bool>(el_); }
    friend bool operator==(const Table& a, const Table& b) { return a.el_ == b.el_; }
    Element element() const { return el_; }
    Element tbl_pr() const { return el_.child(w("tblPr")); }
    // w:tblPr/w:tblStyle/@w:val as written.
    std::optional<std::string> style_id() const { return tbl_pr().child(w("tblStyle")).attr(w("val")); }
    std::vector<Row> rows() const;
    // Row::cells() of every row, in the order of rows(), from one layout of
    // the table.
    std::vector<std::vector<Cell>> cell_rows() const;

    // Widths in twips. The width the table is laid out at: w:tblW given in
    // twips, else (auto, nil, absent or 0) the sum of its grid columns; none
    // for a width given as a share of the text width, or one that cannot be
    // read.
    std::optional<std::int64_t> width_twips() const;
    // The same in a column `column` twips wide: a share of it (w:type
    // "pct", in fiftieths of a percent or written with "%") is read as its
    // part of the column.
    std::optional<std::int64_t> width_twips(std::int64_t column) const;
    // w:tblInd, 0 when absent; none when it is a share or cannot be read.
    std::optional<std::int64_t> indent_twips() const;
    std::optional<std::int64_t> indent_twips(std::int64_t column) const;
    void set_indent_twips(std::int64_t twips);
    // Scales every width given in twips by width / width_twips(): w:tblW,
    // the grid columns (rounded so that they add up to the scaled grid),
    // the cells' w:tcW and the rows' w:wBefore / w:wAfter, and the same with
    // the indents of the tables nested in its cells. Shares, auto widths and
    // the table's own indent stay. False, and nothing written, when the
    // table's width cannot be read or either width is not above 0.
    bool scale_to_width(std::int64_t width);
    // The grid column widths in twips, none when one cannot be read.
    std::optional<std::vector<std::int64_t>> grid_twips() const;
    // Sets the grid columns to `grid` (one width each, in twips) and each
    // cell's w:tcW given in twips to the columns it spans, w:tblW in twips
    // to their sum; the rows' w:wBefore / w:wAfter to the columns they
    // skip. False, and nothing written, when the grid has another count.
    bool set_grid_twips(const std::vector<std::int64_t>& grid);

private:
    Element el_;
    Part* part_ = nullptr;
};

// The direct w:tbl children of `parent`.
std::vector<Table> tables_in(const Element& parent, Part* part);

}  // namespace mq::docx

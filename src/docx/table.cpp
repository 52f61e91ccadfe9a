// Tables and the cell grid.
#include "docx/table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "core/numbers.h"
#include "docx/schema_order.h"
#include "docx/units.h"

namespace mq::docx {

namespace {

// The whole text has to be a non-negative number. from_chars stops at the first character it
// cannot use and takes neither a leading space nor a plus sign, so "3x", " 3", "+3", "-1" and a
// number too large for int all give the fallback. "0" passes, and callers that need at least 1
// must clamp it.
int int_val(const Element& e, int fallback) {
    auto v = e.attr(w("val"));
    if (!v) return fallback;
    int n = 0;
    auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
    if (ec != std::errc() || ptr != v->data() + v->size() || n < 0) return fallback;
    return n;
}

// A w:vMerge with any other value, such as "restart", begins a merge of its own, so that cell
// stands for itself in layout().
bool continues_merge(const Element& tc) {
    Element vmerge = tc.child(w("tcPr")).child(w("vMerge"));
    if (!vmerge) return false;
    auto v = vmerge.attr(w("val"));
    return !v || *v == "continue";
}

// Word's widest table. A row covers no column past its table's grid (this
// many columns when the table writes no grid, and never more), so a cell's
// span stops at the grid's last column: a span of a hundred million is one
// of the few columns left.
constexpr int MAX_GRID_COLUMNS = 63;

// The minimum is taken before the cast, so the count fits an int however many columns are written:
// 100 w:gridCol elements give 63.
int grid_columns(const Element& tbl) {
    const std::size_t n = tbl.child(w("tblGrid")).children(w("gridCol")).size();
    return n > 0 ? static_cast<int>(std::min<std::size_t>(n, MAX_GRID_COLUMNS)) : MAX_GRID_COLUMNS;
}

using GridRow = std::vector<std::pair<int, Element>>;

// For each grid column a row covers, the w:tc that stands there (the start
// cell of a vertical merge for continuing cells), by ascending column.
// `above` is the layout of the previous row; `columns` the table's grid.
// Every present cell covers at least one column, past the grid too.
GridRow layout(const Element& tr, const GridRow& above, int columns) {
    GridRow out;
    // A w:gridBefore beyond the grid is cut to the grid's end. Cells after it still get one column
    // each, numbered from there on.
    int col = std::min(Row(tr, nullptr).grid_before(), columns);
    for (Element tc : tr.children(w("tc"))) {
        // With 4 columns and col at 3, a w:gridSpan of 5 is cut to 1. Once col reaches or passes
        // the grid's end, columns - col is 0 or less; the inner max keeps the upper bound from
        // falling under the lower one, which std::clamp does not allow.
        const int span = std::clamp(Cell(tc, nullptr).grid_span(), 1, std::max(1, columns - col));
        Element stands = tc;
        if (continues_merge(tc)) {
            // The binary search relies on `above` being sorted by column. It is, because col only
            // grows while a row is laid out.
            auto at = std::lower_bound(above.begin(), above.end(), col,
                                       [](const std::pair<int, Element>& e, int c) { return e.first < c; });
            // The entry above already holds the cell that starts the merge, so one lookup is
            // enough for a merge of any height: the third row finds in the second row's layout the
            // cell of the first. Without an entry at this very column the cell stands for itself.
            if (at != above.end() && at->first == col) stands = at->second;
        }
        // Each covered column gets an entry, so a row below finds the merge at whichever of these
        // columns its own cell begins.
        for (int k = 0; k < span; ++k) out.emplace_back(col + k, stands);
        col += span;
    }
    return out;
}

// A width element (CT_TblWidth) in twips: its w:w when w:type is dxa or
// absent (whole or with a fraction, or a measure such as "72pt"); 0 for
// auto and nil; for a share ("pct": fiftieths of a percent, or a number
// with "%") its part of `column`, none without one; none for a value that
// cannot be read.
std::optional<std::int64_t> width_in_twips(const Element& e, std::optional<std::int64_t> column = std::nullopt) {
    const std::optional<std::string> type = e.attr(w("type"));
    if (type == "auto" || type == "nil") return 0;
    const std::optional<std::string> v = e.attr(w("w"));
    if (type == "pct") {
        if (!column || !v) return std::nullopt;
        std::string text = *v;
        // 5000 fiftieths of a percent are the whole column. In a column of 9000 twips, "2500" and
        // "50%" both come to 4500.
        double per = 5000.0;
        if (!text.empty() && text.back() == '%') {
            text.pop_back();
            per = 100.0;
        }
        const std::optional<double> share = parse_float(text);
        // llround has no defined result for an infinity or NaN, so these stop here.
        if (!share || !std::isfinite(*share)) return std::nullopt;
        return std::llround(*share / per * static_cast<double>(*column));
    }
    if (type && *type != "dxa") return std::nullopt;
    // 0 here means no width of its own, which makes width_twips() go on to the grid.
    if (!v) return 0;
    try {
        // The signed parser is used because indents pass through here too and may be negative.
        // "72pt" becomes 914400 EMU and then 1440 twips.
        return to_twips(parse_signed_twips_measure(*v));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// No column is passed, so a share reads as none and stays as written, as do auto widths, which
// read as 0. A measure with a unit is written back as plain twips: "72pt" halved becomes "720".
void scale_width(Element e, double factor) {
    const std::optional<std::int64_t> twips = width_in_twips(e);
    if (!twips || *twips == 0) return;
    e.set_attr(w("w"), std::to_string(std::llround(static_cast<double>(*twips) * factor)));
}

// The grid column widths, none when one cannot be read.
std::optional<std::vector<std::int64_t>> grid_widths(const Element& grid) {
    std::vector<std::int64_t> out;
    for (const Element& col : grid.children(w("gridCol"))) {
        const std::optional<std::string> v = col.attr(w("w"));
        // A column without w:w counts as 0 instead of being skipped, so the result has one entry
        // for each w:gridCol and scale_grid can walk both in step.
        if (!v) {
            out.push_back(0);
            continue;
        }
        try {
            out.push_back(to_twips(parse_twips_measure(*v)));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return out;
}

// Scales a table's grid so that its columns add up to the scaled sum: each
// column ends where the scaled running sum ends.
void scale_grid(const Element& grid, double factor) {
    // The widths are all read before the first write, so a grid with one unreadable column is left
    // untouched.
    const std::optional<std::vector<std::int64_t>> widths = grid_widths(grid);
    if (!widths) return;
    std::int64_t sum = 0, drawn = 0;
    std::size_t i = 0;
    for (Element col : grid.children(w("gridCol"))) {
        sum += (*widths)[i++];
        // Rounding the running sum keeps the error from piling up. Three columns of 101 halved end
        // at 51, 101 and 152, so they become 51, 50 and 51, which add up to 152; rounding each
        // alone would give 153.
        const std::int64_t end = std::llround(static_cast<double>(sum) * factor);
        if (col.attr(w("w"))) col.set_attr(w("w"), std::to_string(end - drawn));
        drawn = end;
    }
}

}  // namespace

// int_val lets a written 0 through, and the max turns it into 1, so a caller that adds up spans
// moves on by at least one column.
int Cell::grid_span() const { return std::max(1, int_val(tc_pr().child(w("gridSpan")), 1)); }

std::vector<Table> Cell::tables() const { return tables_in(el_, part_); }

std::string Cell::text() const {
    std::string out;
    // A flag is used and not out.empty(), because an empty first paragraph must still be followed
    // by its newline: an empty paragraph and then "a" give "\na".
    bool first = true;
    for (Element p : el_.children(w("p"))) {
        if (!first) out += '\n';
        out += paragraph_text(p);
        first = false;
    }
    return out;
}

int Row::grid_before() const { return int_val(tr_pr().child(w("gridBefore")), 0); }
int Row::grid_after() const { return int_val(tr_pr().child(w("gridAfter")), 0); }

std::vector<Cell> Row::cells() const {
    std::vector<Cell> out;
    Element tbl = el_.parent();
    GridRow grid;
    if (tbl) {
        const int columns = grid_columns(tbl);
        for (Element tr : tbl.children(w("tr"))) {
            // The old grid is read as the row above while the new one is built, and replaced only
            // afterwards. The loop has to start at the first row, since a continuing cell is
            // resolved through the layouts over it.
            grid = layout(tr, grid, columns);
            if (tr == el_) break;
        }
    } else {
        // A row outside a table has no grid and no row above, so the widest grid applies and
        // continuing cells stand for themselves.
        grid = layout(el_, {}, MAX_GRID_COLUMNS);
    }
    for (const auto& [col, tc] : grid) out.emplace_back(tc, part_);
    return out;
}

std::vector<Row> Table::rows() const {
    std::vector<Row> out;
    for (Element tr : el_.children(w("tr"))) out.emplace_back(tr, part_);
    return out;
}

std::vector<std::vector<Cell>> Table::cell_rows() const {
    std::vector<std::vector<Cell>> out;
    const int columns = grid_columns(el_);
    // Empty for the first row, so a continuing cell there finds no start and stands for itself.
    // After that it carries each layout to the next row.
    GridRow grid;
    for (Element tr : el_.children(w("tr"))) {
        grid = layout(tr, grid, columns);
        std::vector<Cell>& cells = out.emplace_back();
        cells.reserve(grid.size());
        for (const auto& [col, tc] : grid) cells.emplace_back(tc, part_);
    }
    return out;
}

std::optional<std::int64_t> Table::width_twips() const {
    if (const Element tbl_w = tbl_pr().child(w("tblW"))) {
        const std::optional<std::int64_t> own = width_in_twips(tbl_w);
        // An unreadable w:tblW ends the search; the grid sum is used only for a width that is
        // absent, 0 or negative.
        if (!own) return std::nullopt;
        if (*own > 0) return own;
    }
    const std::optional<std::vector<std::int64_t>> grid = grid_widths(el_.child(w("tblGrid")));
    if (!grid) return std::nullopt;
    std::int64_t sum = 0;
    for (std::int64_t col : *grid) sum += col;
    return sum;
}

std::optional<std::int64_t> Table::width_twips(std::int64_t column) const {
    if (const Element tbl_w = tbl_pr().child(w("tblW"))) {
        const std::optional<std::int64_t> own = width_in_twips(tbl_w, column);
        if (!own) return std::nullopt;
        // Auto, nil and absent widths go on to the other overload, which adds up the grid.
        if (*own > 0) return own;
    }
    return width_twips();
}

std::optional<std::int64_t> Table::indent_twips() const {
    const Element ind = tbl_pr().child(w("tblInd"));
    // Unlike a table width, a negative or zero indent is returned as it is.
    return ind ? width_in_twips(ind) : std::optional<std::int64_t>(0);
}

std::optional<std::int64_t> Table::indent_twips(std::int64_t column) const {
    const Element ind = tbl_pr().child(w("tblInd"));
    return ind ? width_in_twips(ind, column) : std::optional<std::int64_t>(0);
}

std::optional<std::vector<std::int64_t>> Table::grid_twips() const { return grid_widths(el_.child(w("tblGrid"))); }

bool Table::set_grid_twips(const std::vector<std::int64_t>& grid) {
    const Element tbl_grid = el_.child(w("tblGrid"));
    const std::vector<Element> cols = tbl_grid.children(w("gridCol"));
    // The count is checked before anything is written, so a refused call leaves the table as it
    // was.
    if (cols.empty() || cols.size() != grid.size()) return false;
    // Adds up the columns from `from` on and stops at the grid's end. With a grid of 1000, 2000
    // and 3000, three columns from column 1 give 5000.
    const auto span_width = [&](int from, int count) {
        std::int64_t sum = 0;
        for (int k = from; k < from + count && k < static_cast<int>(grid.size()); ++k)
            sum += grid[static_cast<std::size_t>(k)];
        return sum;
    };
    // Writes only where a width in twips belongs: a missing element is not created, and auto, nil
    // and share widths keep their meaning.
    const auto set_twips = [](Element e, std::int64_t twips) {
        if (!e) return;
        const std::optional<std::string> type = e.attr(w("type"));
        if (type && *type != "dxa") return;
        e.set_attr(w("w"), std::to_string(twips));
    };
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < cols.size(); ++i) {
        Element col = cols[i];
        col.set_attr(w("w"), std::to_string(grid[i]));
        sum += grid[i];
    }
    // A w:tblW of 0 stays 0, so the table goes on taking its width from the grid.
    if (const Element tbl_w = tbl_pr().child(w("tblW")); tbl_w && width_in_twips(tbl_w).value_or(0) > 0)
        set_twips(tbl_w, sum);
    for (const Row& row : rows()) {
        const Element tr_pr = row.tr_pr();
        int col = 0;
        set_twips(tr_pr.child(w("wBefore")), span_width(0, row.grid_before()));
        col += row.grid_before();
        // The w:tc elements themselves are walked, not Row::cells(), which repeats spanned cells
        // and puts the start cell in place of a continuing one. Each w:tc has its own w:tcW to
        // set.
        for (const Element& tc : row.element().children(w("tc"))) {
            const int span = Cell(tc, part_).grid_span();
            set_twips(tc.child(w("tcPr")).child(w("tcW")), span_width(col, span));
            // With a w:gridBefore of 1 and spans of 2 and 1, the cells take columns 1 and 2, then
            // column 3, and w:wAfter starts at column 4.
            col += span;
        }
        set_twips(tr_pr.child(w("wAfter")), span_width(col, row.grid_after()));
    }
    return true;
}

void Table::set_indent_twips(std::int64_t twips) {
    Element ind = tbl_pr().child(w("tblInd"));
    if (!ind) {
        // An absent indent already reads as 0, so no element is added for it.
        if (twips == 0) return;
        ind = el_.get_or_add_first(w("tblPr")).get_or_add(w("tblInd"), order::tbl_pr());
    }
    ind.set_attr(w("w"), std::to_string(twips));
    // The type is written as well, or an earlier "pct" or "auto" would change how the new number
    // is read.
    ind.set_attr(w("type"), "dxa");
}

bool Table::scale_to_width(std::int64_t width) {
    // The present width is read before any write, as the factor depends on it. A share cannot be
    // read without a column, so such a table gives false.
    const std::optional<std::int64_t> now = width_twips();
    if (!now || *now <= 0 || width <= 0) return false;
    const double factor = static_cast<double>(width) / static_cast<double>(*now);
    const Element own_indent = tbl_pr().child(w("tblInd"));
    // The walk takes in this table and the tables nested at any depth, all scaled by the one
    // factor.
    for (const Element& tbl : el_.self_and_descendants()) {
        if (!tbl.is(w("tbl"))) continue;
        const Element pr = tbl.child(w("tblPr"));
        scale_width(pr.child(w("tblW")), factor);
        // Comparing with own_indent leaves out only the outer table's indent; nested ones shrink
        // or grow with their cells.
        if (const Element ind = pr.child(w("tblInd")); ind && ind != own_indent) scale_width(ind, factor);
        scale_grid(tbl.child(w("tblGrid")), factor);
        for (const Element& tr : tbl.children(w("tr"))) {
            const Element tr_pr = tr.child(w("trPr"));
            scale_width(tr_pr.child(w("wBefore")), factor);
            scale_width(tr_pr.child(w("wAfter")), factor);
            // Only direct rows and cells are visited. Those of a nested table are reached when the
            // walk comes to that table, so no width is scaled twice.
            for (const Element& tc : tr.children(w("tc"))) scale_width(tc.child(w("tcPr")).child(w("tcW")), factor);
        }
    }
    return true;
}

std::vector<Table> tables_in(const Element& parent, Part* part) {
    std::vector<Table> out;
    for (Element t : parent.children(w("tbl"))) out.emplace_back(t, part);
    return out;
}

}  // namespace mq::docx

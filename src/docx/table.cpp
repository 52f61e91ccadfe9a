// Tables and the cell grid.
#include "docx/table.h"

#include <charconv>

namespace mq::docx {

namespace {

int int_val(const Element& e, int fallback) {
    auto v = e.attr(w("val"));
    if (!v) return fallback;
    int n = 0;
    auto [ptr, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
    if (ec != std::errc() || ptr != v->data() + v->size() || n < 0) return fallback;
    return n;
}

bool continues_merge(const Element& tc) {
    Element vmerge = tc.child(w("tcPr")).child(w("vMerge"));
    if (!vmerge) return false;
    auto v = vmerge.attr(w("val"));
    return !v || *v == "continue";
}

// For each grid column a row covers, the w:tc that stands there (the start
// cell of a vertical merge for continuing cells). `above` is the layout of
// the previous row.
std::vector<std::pair<int, Element>> layout(const Element& tr, const std::vector<std::pair<int, Element>>& above) {
    std::vector<std::pair<int, Element>> out;
    int col = Row(tr, nullptr).grid_before();
    for (Element tc : tr.children(w("tc"))) {
        int span = std::max(1, Cell(tc, nullptr).grid_span());
        Element stands = tc;
        if (continues_merge(tc)) {
            for (const auto& [c, start] : above)
                if (c == col) stands = start;
        }
        for (int k = 0; k < span; ++k) out.emplace_back(col + k, stands);
        col += span;
    }
    return out;
}

}  // namespace

int Cell::grid_span() const { return std::max(1, int_val(tc_pr().child(w("gridSpan")), 1)); }

std::vector<Table> Cell::tables() const { return tables_in(el_, part_); }

std::string Cell::text() const {
    std::string out;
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
    std::vector<std::pair<int, Element>> grid;
    if (tbl) {
        for (Element tr : tbl.children(w("tr"))) {
            grid = layout(tr, grid);
            if (tr == el_) break;
        }
    } else {
        grid = layout(el_, {});
    }
    for (const auto& [col, tc] : grid) out.emplace_back(tc, part_);
    return out;
}

std::vector<Row> Table::rows() const {
    std::vector<Row> out;
    for (Element tr : el_.children(w("tr"))) out.emplace_back(tr, part_);
    return out;
}

std::vector<Table> tables_in(const Element& parent, Part* part) {
    std::vector<Table> out;
    for (Element t : parent.children(w("tbl"))) out.emplace_back(t, part);
    return out;
}

}  // namespace mq::docx

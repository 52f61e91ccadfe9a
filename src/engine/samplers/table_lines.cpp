// Table line sampling and its English description.
#include "engine/samplers/table_lines.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "core/text.h"
#include "engine/locators/captions.h"
#include "engine/samplers/borders.h"
#include "engine/samplers/layout_tables.h"
#include "engine/samplers/table_cells.h"

namespace mq::engine::samplers {

namespace {

// Decides which rules a table shows by asking, cell by cell and side by side, whether the
// effective border is visible. The table-level inputs (tblPr, style borders, row count) are
// gathered once into a resolver, and the cell properties once into a grid with one entry per row.
// The line state and the no-border test both query these two, so they share one meaning of
// "drawn". The sampler feeds each ruled table through that state, and the description turns the
// resulting flags into words.
struct Resolver {
    docx::Element tbl_pr;
    StyleBorders style;
    std::size_t rows = 0;
    bool drawn(const docx::Element& tc_pr, CellPlace place, std::string_view s) const {
        return border_visible(effective_cell_border(tbl_pr, style, tc_pr, place, s));
    }
    // Whether side `s` is drawn on some cell of row `r`.
    bool any_drawn(const std::vector<docx::Element>& tc_prs, std::size_t r, std::string_view s) const {
        // The index runs over the row's distinct cells, so the last-column test in place() uses
        // this row's own count, not a table-wide one.
        for (std::size_t j = 0; j < tc_prs.size(); ++j)
            if (drawn(tc_prs[j], place(r, j, tc_prs.size()), s)) return true;
        return false;
    }
    // The flags are first row, last row, first column, last column. With 3 rows and 4 cells, r = 2
    // and j = 0 give {false, true, true, false}. A single row is both first and last.
    CellPlace place(std::size_t r, std::size_t j, std::size_t cols) const {
        return {r == 0, r + 1 == rows, j == 0, j + 1 == cols};
    }
};

// `rows` must be the table's full row list, since its size decides which row counts as the last.
Resolver resolver_for(docx::Document& doc, const docx::Table& table, const std::vector<docx::Row>& rows) {
    Resolver res;
    res.rows = rows.size();
    try {
        res.tbl_pr = table.tbl_pr();
    } catch (const std::exception&) {
        // Unreadable table properties become an empty element, so cell and style borders can still
        // be resolved.
        res.tbl_pr = {};
    }
    res.style = table_style_border_parts(doc, table);
    return res;
}

// True needs at least one paragraph with text, and each such paragraph must be a caption. Blank
// paragraphs are ignored, so a wholly blank row is not a caption row.
bool is_caption_row(const docx::Document& doc, const docx::Row& row) {
    bool any = false;
    for (const docx::Cell& cell : row.cells())
        for (const docx::Paragraph& p : cell.paragraphs()) {
            if (text::strip(p.text()).empty()) continue;
            if (!locators::is_caption_paragraph(docx::Paragraph(p.element(), &doc.main_part()))) return false;
            any = true;
        }
    return any;
}

// The distinct cells' w:tcPr of each of `rows`, the table laid out once
// when `rows` are its rows.
std::vector<std::vector<docx::Element>> tc_prs_by_row(const docx::Table& table, const std::vector<docx::Row>& rows) {
    std::vector<std::vector<docx::Element>> out = table_tc_prs(table);
    // Callers index the result by row number, so the whole-table layout is used only when it has
    // one entry per row. Otherwise each row is read by itself, which restores that match.
    if (out.size() == rows.size()) return out;
    out.clear();
    for (const docx::Row& row : rows) out.push_back(row_tc_prs(row));
    return out;
}

}  // namespace

// The bound keeps two rows below the captions: with 4 rows at most 2 can count, and with 2 rows
// none is even tested. It is written as n + 3 because rows.size() - 3 would wrap around for short
// tables.
std::size_t caption_rows(const docx::Document& doc, const std::vector<docx::Row>& rows) {
    std::size_t n = 0;
    try {
        while (n + 3 <= rows.size() && is_caption_row(doc, rows[n])) ++n;
    } catch (const std::exception&) {
        // A failure drops the captions already counted too, so the first row then serves as the
        // header.
        return 0;
    }
    return n;
}

TableLineState table_line_state(docx::Document& doc, const docx::Table& table,
                                const std::vector<docx::Row>& rows) {
    TableLineState st;
    st.rows = static_cast<int>(rows.size());
    // Returning here keeps grid.size() - 1 and grid.back() below valid.
    if (rows.empty()) return st;
    const Resolver res = resolver_for(doc, table, rows);
    const std::vector<std::vector<docx::Element>> grid = tc_prs_by_row(table, rows);

    // A caption set in the table's first rows is not its header: the rules
    // open at the first row of column headings.
    const std::size_t head = std::min(caption_rows(doc, rows), grid.size() - 1);
    const std::vector<docx::Element>& first = grid[head];
    const std::vector<docx::Element>& last = grid.back();
    // Counted on the header row, so a one-cell caption row above four headings still gives 4.
    st.cols = static_cast<int>(first.size());
    st.has_top = res.any_drawn(first, head, side::top);
    st.has_bottom = res.any_drawn(last, rows.size() - 1, side::bottom);
    // This walk starts at row 0, so a vertical or inner rule on a caption row also rules out
    // three_line.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<docx::Element>& cells = grid[r];
        for (std::size_t j = 0; j < cells.size(); ++j) {
            const CellPlace at = res.place(r, j, cells.size());
            if (res.drawn(cells[j], at, side::left) || res.drawn(cells[j], at, side::right) ||
                res.drawn(cells[j], at, side::inside_v))
                st.has_vertical = true;
            if (res.drawn(cells[j], at, side::inside_h)) st.has_inside_h = true;
        }
    }
    st.has_header_line = res.any_drawn(first, head, side::bottom);
    st.three_line = st.has_top && st.has_bottom && st.has_header_line && !st.has_vertical && !st.has_inside_h;
    return st;
}

// Stops at the first visible side. With no rows nothing is tested and the answer is true.
bool draws_no_border(docx::Document& doc, const docx::Table& table, const std::vector<docx::Row>& rows) {
    const Resolver res = resolver_for(doc, table, rows);
    const std::vector<std::vector<docx::Element>> grid = tc_prs_by_row(table, rows);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<docx::Element>& cells = grid[r];
        for (std::size_t j = 0; j < cells.size(); ++j)
            for (std::string_view s : {side::top, side::bottom, side::left, side::right, side::inside_h, side::inside_v})
                if (res.drawn(cells[j], res.place(r, j, cells.size()), s)) return false;
    }
    return true;
}

std::vector<TableLineState> sample_table_lines(docx::Document& doc) {
    std::vector<TableLineState> out;
    const std::vector<RuledTable> tables = ruled_tables(doc);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        if (tables[i].layout) continue;
        std::vector<docx::Row> rows;
        try {
            rows = tables[i].table.rows();
        } catch (const std::exception&) {
            // One unreadable table is passed over without ending the sampling of the others.
            continue;
        }
        if (rows.size() < 2) continue;
        TableLineState st = table_line_state(doc, tables[i].table, rows);
        st.index = static_cast<int>(i) + 1;
        out.push_back(st);
    }
    return out;
}

std::string describe_table_lines(const std::optional<TableLineState>& state) {
    if (!state) return "unknown";
    // The wording is built from the five flags and does not read three_line. A vertical rule with
    // a missing top gives "vertical rules, no top rule".
    std::vector<std::string> problems;
    if (state->has_vertical) problems.emplace_back("vertical rules");
    if (state->has_inside_h) problems.emplace_back("inner horizontal rules");
    if (!state->has_top) problems.emplace_back("no top rule");
    if (!state->has_bottom) problems.emplace_back("no bottom rule");
    if (!state->has_header_line) problems.emplace_back("no rule under the header");
    if (problems.empty()) return "three-line (top / header / bottom, no vertical rules)";
    return text::join(problems, ", ");
}

}  // namespace mq::engine::samplers

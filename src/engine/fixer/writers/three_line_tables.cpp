#include "engine/fixer/writers/three_line_tables.h"

#include <exception>
#include <unordered_set>
#include <vector>

#include "docx/qname.h"
#include "engine/fixer/writers/table_borders.h"
#include "engine/samplers/layout_tables.h"
#include "engine/samplers/table_lines.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

std::vector<std::vector<docx::Cell>> cells_by_row(const docx::Table& table) {
    try {
        return table.cell_rows();
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace

bool tbl_is_three_line(docx::Document& doc, const docx::Table& table) {
    std::vector<docx::Row> rows;
    try {
        rows = table.rows();
    } catch (const std::exception&) {
        return false;
    }
    if (rows.size() < 2) return false;
    return samplers::table_line_state(doc, table, rows).three_line;
}

namespace {

// Rules one data table as a three-line table; false when it already is one
// or cannot be read.
bool rule_table(docx::Document& doc, const docx::Table& table) {
    Element tbl_pr;
    std::vector<docx::Row> rows;
    try {
        tbl_pr = table.tbl_pr();
        rows = table.rows();
    } catch (const std::exception&) {
        return false;
    }
    if (!tbl_pr || rows.size() < 2) return false;
    if (tbl_is_three_line(doc, table)) return false;

    // A caption in the first rows stands above the rules, as a caption
    // above the table would: the top rule and the header rule go on the
    // row of column headings below it.
    const std::size_t head = samplers::caption_rows(doc, rows);
    Element box = ordered_child(tbl_pr, w("tblBorders"), tblpr_after_borders());
    if (head == 0) write_border(box, "top", "single", THICK_SZ);
    else write_border(box, "top", "nil", 0);
    write_border(box, "bottom", "single", THICK_SZ);
    for (const char* side : {"left", "right", "insideH", "insideV"}) write_border(box, side, "nil", 0);

    const std::vector<std::vector<docx::Cell>> grid = cells_by_row(table);
    for (const std::vector<docx::Cell>& cells : grid)
        for (const docx::Cell& cell : cells) {
            try {
                if (Element old = cell.tc_pr().child(w("tcBorders"))) old.remove();
            } catch (const std::exception&) {
            }
        }

    std::unordered_set<Element> ruled;
    if (grid.size() <= head) return true;
    for (docx::Cell cell : grid[head]) {
        if (!ruled.insert(cell.element()).second) continue;
        Element tc_pr;
        try {
            tc_pr = cell.get_or_add_tc_pr();
        } catch (const std::exception&) {
            continue;
        }
        Element borders = ordered_child(tc_pr, w("tcBorders"), tcpr_after_borders());
        if (head > 0) write_border(borders, "top", "single", THICK_SZ);
        write_border(borders, "bottom", "single", THIN_SZ);
    }
    return true;
}

}  // namespace

int apply_three_line_tables(docx::Document& doc) {
    std::vector<docx::Table> tables;
    std::vector<Element> children;
    try {
        tables = doc.tables();
        children = doc.body_children();
    } catch (const std::exception&) {
        return 0;
    }
    const std::vector<bool> layout = samplers::layout_tables(doc);
    int count = 0;
    // A table laying out the name block or pictures is no data table.
    for (std::size_t i = 0; i < tables.size(); ++i)
        if (!(i < layout.size() && layout[i]) && rule_table(doc, tables[i])) ++count;
    // The tables of the body's text boxes, both stored copies of each box.
    for (const Element& child : children)
        for (const docx::Table& table : samplers::text_box_tables(child, doc, true))
            if (!samplers::is_text_box_layout_table(doc, table) && rule_table(doc, table)) ++count;
    return count;
}

}  // namespace mq::engine::fixer

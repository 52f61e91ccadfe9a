// Table-cell paragraph walk and the cell properties of a row.
#include "engine/samplers/table_cells.h"

#include <exception>
#include <unordered_set>

namespace mq::engine::samplers {

// Flattens the grid and keeps its repeats, so a caller that wants each w:tc once has to filter by
// element, as iter_table_paragraphs does.
std::vector<docx::Cell> readable_cells(const docx::Table& table) {
    std::vector<docx::Cell> out;
    std::vector<std::vector<docx::Cell>> rows;
    try {
        rows = table.cell_rows();
    } catch (const std::exception&) {
        return out;
    }
    for (const std::vector<docx::Cell>& cells : rows) out.insert(out.end(), cells.begin(), cells.end());
    return out;
}

void iter_table_paragraphs(const docx::Document& doc, const TableParagraphVisitor& visit) {
    // Declared outside the table loop, so one set covers the whole walk.
    std::unordered_set<docx::Element> visited;
    std::vector<docx::Table> tables;
    try {
        tables = doc.tables();
    } catch (const std::exception&) {
        return;
    }
    for (const docx::Table& table : tables) {
        for (const docx::Cell& cell : readable_cells(table)) {
            docx::Element tc = cell.element();
            // The empty handle is tested first and so never enters the set; the insert reports
            // false for a repeat.
            if (!tc || !visited.insert(tc).second) continue;
            std::vector<docx::Paragraph> paras;
            try {
                paras = cell.paragraphs();
            } catch (const std::exception&) {
                // The cell is already in the set, so its later grid places are not tried again.
                continue;
            }
            for (const docx::Paragraph& p : paras)
                if (!visit(p)) return;
        }
    }
}

std::vector<docx::Paragraph> table_paragraphs(const docx::Document& doc) {
    std::vector<docx::Paragraph> out;
    iter_table_paragraphs(doc, [&out](const docx::Paragraph& p) {
        out.push_back(p);
        return true;
    });
    return out;
}

// The set starts empty on each call, so cells are distinct within one list only: A A B gives two
// entries, and a cell merged down over two rows gives one entry in each row's list.
std::vector<docx::Element> distinct_tc_prs(const std::vector<docx::Cell>& cells) {
    std::vector<docx::Element> out;
    std::unordered_set<docx::Element> seen;
    for (const docx::Cell& cell : cells) {
        docx::Element tc = cell.element();
        if (!tc || !seen.insert(tc).second) continue;
        // Pushed even when there is no w:tcPr, so entry k stays with the k-th distinct cell.
        out.push_back(tc.child(docx::w("tcPr")));
    }
    return out;
}

std::vector<docx::Element> row_tc_prs(const docx::Row& row) {
    try {
        return distinct_tc_prs(row.cells());
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<std::vector<docx::Element>> table_tc_prs(const docx::Table& table) {
    std::vector<std::vector<docx::Element>> out;
    try {
        for (const std::vector<docx::Cell>& cells : table.cell_rows()) out.push_back(distinct_tc_prs(cells));
    } catch (const std::exception&) {
        // A failure part way also drops the rows gathered so far, so the caller gets every row or
        // none, never a shortened list.
        return {};
    }
    return out;
}

}  // namespace mq::engine::samplers

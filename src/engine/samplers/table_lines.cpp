// Table line sampling and its English description.
#include "engine/samplers/table_lines.h"

#include <exception>
#include <string_view>

#include "core/text.h"
#include "engine/samplers/borders.h"
#include "engine/samplers/table_cells.h"

namespace mq::engine::samplers {

namespace {

struct Resolver {
    docx::Element tbl_pr;
    docx::Element style_box;
    bool drawn(const docx::Element& tc_pr, std::string_view s) const {
        return border_visible(effective_border(tbl_pr, style_box, tc_pr, s));
    }
    bool any_drawn(const std::vector<docx::Element>& tc_prs, std::string_view s) const {
        for (const docx::Element& p : tc_prs)
            if (drawn(p, s)) return true;
        return false;
    }
};

}  // namespace

TableLineState table_line_state(docx::Document& doc, const docx::Table& table,
                                const std::vector<docx::Row>& rows) {
    TableLineState st;
    st.rows = static_cast<int>(rows.size());
    if (rows.empty()) return st;
    Resolver res;
    try {
        res.tbl_pr = table.tbl_pr();
    } catch (const std::exception&) {
        res.tbl_pr = {};
    }
    res.style_box = table_style_borders(doc, table);

    std::vector<docx::Element> first = row_tc_prs(rows.front());
    std::vector<docx::Element> last = row_tc_prs(rows.back());
    st.cols = static_cast<int>(first.size());
    st.has_top = res.any_drawn(first, side::top);
    st.has_bottom = res.any_drawn(last, side::bottom);
    for (const docx::Row& row : rows) {
        for (const docx::Element& p : row_tc_prs(row)) {
            if (res.drawn(p, side::left) || res.drawn(p, side::right) || res.drawn(p, side::inside_v))
                st.has_vertical = true;
            if (res.drawn(p, side::inside_h)) st.has_inside_h = true;
        }
    }
    st.has_header_line = res.any_drawn(first, side::bottom);
    st.three_line = st.has_top && st.has_bottom && st.has_header_line && !st.has_vertical && !st.has_inside_h;
    return st;
}

std::vector<TableLineState> sample_table_lines(docx::Document& doc) {
    std::vector<TableLineState> out;
    std::vector<docx::Table> tables;
    try {
        tables = doc.tables();
    } catch (const std::exception&) {
        return out;
    }
    for (std::size_t i = 0; i < tables.size(); ++i) {
        std::vector<docx::Row> rows;
        try {
            rows = tables[i].rows();
        } catch (const std::exception&) {
            continue;
        }
        if (rows.size() < 2) continue;
        TableLineState st = table_line_state(doc, tables[i], rows);
        st.index = static_cast<int>(i) + 1;
        out.push_back(st);
    }
    return out;
}

std::string describe_table_lines(const std::optional<TableLineState>& state) {
    if (!state) return "unknown";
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

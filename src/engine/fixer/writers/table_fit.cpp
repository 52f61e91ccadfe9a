#include "engine/fixer/writers/table_fit.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "docx/qname.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

// Each body table, and each of a body-level content control, with the
// w:sectPr of the section it stands in.
void tables_by_section(const Element& parent, std::vector<Element>& open,
                       std::vector<std::pair<Element, Element>>& out) {
    for (Element c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.is(w("sdt"))) {
            tables_by_section(c.child(w("sdtContent")), open, out);
        } else if (c.is(w("tbl"))) {
            open.push_back(c);
        } else if (c.is(w("p"))) {
            if (Element sect = c.child(w("pPr")).child(w("sectPr"))) {
                for (const Element& t : open) out.emplace_back(t, sect);
                open.clear();
            }
        }
    }
}

// Fits one table to a column `column` twips wide; its width before when it
// was wider or stood past the column's edge.
std::optional<std::int64_t> fit(docx::Table table, std::int64_t column) {
    if (table.tbl_pr().child(w("tblpPr"))) return std::nullopt;
    const std::optional<std::int64_t> width = table.width_twips();
    const std::optional<std::int64_t> indent = table.indent_twips();
    if (!width || !indent || *width <= 0) return std::nullopt;
    if (*width <= column && *indent + *width <= column) return std::nullopt;
    if (*width > column && !table.scale_to_width(column)) return std::nullopt;
    const std::int64_t now = std::min(*width, column);
    // A negative indent sets the cells' text on the column's edge and stays.
    if (*indent > 0 && *indent + now > column) table.set_indent_twips(column - now);
    return width;
}

}  // namespace

std::vector<FittedTable> fit_tables_to_columns(docx::Document& doc, const LineWidths& before) {
    const LineWidths now = line_widths(doc);
    std::vector<Element> open;
    std::vector<std::pair<Element, Element>> tables;
    tables_by_section(doc.body(), open, tables);
    // The tables after the last break stand in the body's own section.
    if (Element last = doc.body().child(w("sectPr")))
        for (const Element& t : open) tables.emplace_back(t, last);
    std::vector<FittedTable> out;
    for (const auto& [t, sect] : tables) {
        const auto was = before.find(sect);
        const auto is = now.find(sect);
        if (was == before.end() || is == now.end() || is->second >= was->second || is->second <= 0) continue;
        docx::Table table(t, &doc.main_part());
        if (const std::optional<std::int64_t> width = fit(table, is->second))
            out.push_back({table, *width, is->second});
    }
    return out;
}

}  // namespace mq::engine::fixer

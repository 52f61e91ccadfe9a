#include "engine/fixer/writers/table_fit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <utility>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/formatting/sizes.h"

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

// Whether a line may break after `ch`: white space, a hyphen or slash,
// and the ideographs of Chinese, Japanese and Korean, each of which may
// end a line.
bool breaks_after(char32_t ch) {
    return ch == U' ' || ch == U'\t' || ch == U'\n' || ch == 0xA0 || ch == 0x3000 || ch == U'-' || ch == U'/' ||
           ch >= 0x2E80;
}

// The width a word of `chars` characters at `size_pt` takes in a cell,
// in twips: a generous average advance, so that a column given it keeps
// the word on one line, and the cell's default side margins.
std::int64_t word_twips(std::size_t chars, double size_pt) {
    constexpr double ADVANCE_EM = 0.6;
    constexpr std::int64_t CELL_MARGINS = 2 * 108;
    return std::llround(static_cast<double>(chars) * size_pt * ADVANCE_EM * 20.0) + CELL_MARGINS;
}

// For each grid column, the width its longest word needs, from the cells
// that span that column alone.
std::vector<std::int64_t> word_widths(const docx::Table& table, std::size_t columns, docx::Part* part) {
    std::vector<std::int64_t> out(columns, 0);
    for (const docx::Row& row : table.rows()) {
        std::size_t col = static_cast<std::size_t>(row.grid_before());
        for (const Element& tc : row.element().children(w("tc"))) {
            const std::size_t span = static_cast<std::size_t>(docx::Cell(tc, nullptr).grid_span());
            if (span == 1 && col < columns)
                for (const Element& p : tc.children(w("p"))) {
                    const docx::Paragraph para(p, part);
                    double size = 11.0;
                    try {
                        size = formatting::font_size_hint(para).value_or(11.0);
                    } catch (const std::exception&) {
                    }
                    const std::u32string text = text::to_u32(para.text());
                    std::size_t run = 0;
                    for (char32_t ch : text) {
                        run = breaks_after(ch) ? 0 : run + 1;
                        out[col] = std::max(out[col], word_twips(run, size));
                    }
                }
            col += span;
        }
    }
    return out;
}

// Gives each column of `grid` (already fitted to `column`) at least the
// width its longest word needs, the others giving way in proportion to
// what they have above their own need. False when the words cannot all
// keep whole in the column.
bool widen_for_words(docx::Table& table, std::int64_t column, docx::Part* part) {
    const std::optional<std::vector<std::int64_t>> fitted = table.grid_twips();
    if (!fitted || fitted->empty()) return true;
    std::vector<std::int64_t> grid = *fitted;
    const std::vector<std::int64_t> need = word_widths(table, grid.size(), part);
    std::int64_t short_by = 0, need_sum = 0, spare = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        need_sum += need[i];
        if (grid[i] < need[i]) short_by += need[i] - grid[i];
        else spare += grid[i] - need[i];
    }
    if (short_by == 0) return true;
    if (need_sum > column || spare < short_by) return false;
    // The columns above their need give up the shortfall in proportion.
    const double give = static_cast<double>(short_by) / static_cast<double>(spare);
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        if (grid[i] < need[i]) grid[i] = need[i];
        else grid[i] -= std::llround(static_cast<double>(grid[i] - need[i]) * give);
        sum += grid[i];
    }
    // Rounding: the last column that has room takes the difference.
    for (std::size_t i = grid.size(); i-- > 0 && sum != column;)
        if (grid[i] + (column - sum) >= need[i]) {
            grid[i] += column - sum;
            sum = column;
        }
    return table.set_grid_twips(grid);
}

// Fits one table to a column `column` twips wide; what it did, none when
// the table was within the column.
std::optional<FittedTable> fit(docx::Table table, std::int64_t column, docx::Part* part) {
    if (table.tbl_pr().child(w("tblpPr"))) return std::nullopt;
    const std::optional<std::int64_t> width = table.width_twips(column);
    const std::optional<std::int64_t> indent = table.indent_twips(column);
    if (!width || !indent || *width <= 0) return std::nullopt;
    if (*width <= column && *indent + *width <= column) return std::nullopt;
    FittedTable out{table, *width, column};
    if (*width > column) {
        // A share of the column follows it by itself.
        if (!table.width_twips()) return std::nullopt;
        if (!table.scale_to_width(column)) return std::nullopt;
        out.words_whole = widen_for_words(table, column, part);
    }
    const std::int64_t now = std::min(*width, column);
    // A negative indent sets the cells' text on the column's edge and stays.
    if (*indent > 0 && *indent + now > column) table.set_indent_twips(column - now);
    return out;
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
        if (std::optional<FittedTable> fitted = fit(table, is->second, &doc.main_part())) out.push_back(std::move(*fitted));
    }
    return out;
}

}  // namespace mq::engine::fixer

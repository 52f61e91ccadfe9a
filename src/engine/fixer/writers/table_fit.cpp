#include "engine/fixer/writers/table_fit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"
#include "engine/formatting/bold_italic.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/sizes.h"
#include "engine/locators/text_widths.h"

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

// Whether a line may break after the character at `i` of `text`: white
// space, the ideographs of Chinese, Japanese and Korean, each of which may
// end a line, and a hyphen with a letter after it ("well-known"). A hyphen
// before a figure or a bracket ("COVID-19", "pre-(test)") is no break, and
// a slash between letters ("architecture/mission") is measured as one word
// too (not every layout breaks there), as are the words a no-break space
// joins ("10\u00A0km").
bool breaks_after(std::u32string_view text, std::size_t i) {
    const char32_t ch = text[i];
    if (ch == U'-') {
        if (i + 1 >= text.size()) return true;
        const char32_t next = text[i + 1];
        return (next >= U'a' && next <= U'z') || (next >= U'A' && next <= U'Z') || next >= 0xC0;
    }
    return ch == U' ' || ch == U'\t' || ch == U'\n' || ch == 0x3000 || ch >= 0x2E80;
}

// How much wider bold letters are drawn than upright ones, at most: the
// bold faces' letters are up to a tenth wider (Times's), and a column
// fitted to its longest bold word by the upright widths would break it.
constexpr double BOLD_WIDER = 1.1;

// The advance of a character in ems in the face `face`, as the page flow
// reads the known faces. Text in a face whose widths are not known is
// measured in the common sans-serif face (wider than most faces), or in
// the common serif one where its name says it is a serif face; an
// ideograph, which breaks anyway, takes a whole em.
double advance_em(char32_t ch, locators::detail::Face face) {
    using locators::detail::Face;
    if (ch >= 0x2E80) return 1.0;
    return locators::detail::char_em(face == Face::unknown ? Face::arial : face, ch);
}

// The width the word `word` at `size_pt` takes in a cell, in twips: its
// advances with a fiftieth to spare (a face drawn a little wider, a
// rounding in the layout) and the cell's default side margins.
std::int64_t word_twips(std::u32string_view word, double size_pt, locators::detail::Face face, bool bold) {
    constexpr std::int64_t CELL_MARGINS = 2 * 108;
    double em = 0.0;
    for (char32_t ch : word) em += advance_em(ch, face);
    if (bold) em *= BOLD_WIDER;
    return static_cast<std::int64_t>(std::ceil(em * size_pt * 1.02 * 20.0)) + CELL_MARGINS;
}

// The face of the paragraph's first run with text: one whose widths the
// page flow knows, else Times's for a serif face by its name, else none.
locators::detail::Face face_of(const docx::Paragraph& para) {
    using locators::detail::Face;
    try {
        for (const docx::Run& run : para.runs()) {
            if (text::strip(run.text()).empty()) continue;
            const std::string name = formatting::effective_font_name(para, run).value_or("");
            if (const Face known = locators::detail::face_of(name); known != Face::unknown) return known;
            const std::string lower = text::lower(name);
            const auto has = [&](std::string_view part) { return text::contains(lower, part); };
            if (has("courier") || has("mono") || has("consolas")) return Face::courier;
            if (has("times") || (has("serif") && !has("sans")) || has("georgia") || has("garamond") ||
                has("palatino") || has("book antiqua") || has("century") || has("baskerville"))
                return Face::times;
            return Face::unknown;
        }
    } catch (const std::exception&) {
    }
    return locators::detail::Face::unknown;
}

// For each grid column, the width its longest word needs, from the cells
// that span that column alone.
std::vector<std::int64_t> word_widths(const docx::Table& table, std::size_t columns, docx::Part* part,
                                      double default_size) {
    // A column without words of its own needs its cell margins.
    std::vector<std::int64_t> out(columns, word_twips({}, 0.0, locators::detail::Face::unknown, false));
    for (const docx::Row& row : table.rows()) {
        std::size_t col = static_cast<std::size_t>(row.grid_before());
        for (const Element& tc : row.element().children(w("tc"))) {
            const std::size_t span = static_cast<std::size_t>(docx::Cell(tc, nullptr).grid_span());
            if (span == 1 && col < columns)
                for (const Element& p : tc.children(w("p"))) {
                    const docx::Paragraph para(p, part);
                    double size = default_size;
                    try {
                        size = formatting::font_size_hint(para).value_or(default_size);
                    } catch (const std::exception&) {
                    }
                    const locators::detail::Face face = face_of(para);
                    bool bold = false;
                    try {
                        bold = formatting::run_bool_with_style(para.runs(), para, formatting::OnOffProp::Bold)
                                   .value_or(false);
                    } catch (const std::exception&) {
                    }
                    const std::u32string text = text::to_u32(para.text());
                    std::size_t from = 0;
                    for (std::size_t i = 0; i <= text.size(); ++i) {
                        if (i < text.size() && !breaks_after(text, i)) continue;
                        // A breaking mark stays on the line it ends.
                        const std::size_t end = i < text.size() && text[i] > U' ' && text[i] != 0x3000
                                                    ? i + 1
                                                    : i;
                        if (end > from)
                            out[col] = std::max(out[col],
                                                word_twips(std::u32string_view(text).substr(from, end - from), size,
                                                           face, bold));
                        from = i + 1;
                    }
                }
            col += span;
        }
    }
    return out;
}

// What the longest words of the columns need together, in twips.
std::int64_t words_need(const docx::Table& table, docx::Part* part, double default_size) {
    const std::optional<std::vector<std::int64_t>> grid = table.grid_twips();
    if (!grid || grid->empty()) return 0;
    std::int64_t sum = 0;
    for (std::int64_t n : word_widths(table, grid->size(), part, default_size)) sum += n;
    return sum;
}

// Gives each column of `grid` (already fitted to `column`) at least the
// width its longest word needs, the others giving way in proportion to
// what they have above their own need. Where the needs add up to more than
// the column, the columns with the widest needs give up the difference,
// so that the words of the others keep whole, and the answer is false: the
// longest words break.
bool widen_for_words(docx::Table& table, std::int64_t column, docx::Part* part, double default_size) {
    const std::optional<std::vector<std::int64_t>> fitted = table.grid_twips();
    if (!fitted || fitted->empty()) return true;
    std::vector<std::int64_t> grid = *fitted;
    const std::vector<std::int64_t> need = word_widths(table, grid.size(), part, default_size);
    std::int64_t short_by = 0, need_sum = 0, spare = 0, sum = 0;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        need_sum += need[i];
        if (grid[i] < need[i]) short_by += need[i] - grid[i];
        else spare += grid[i] - need[i];
    }
    if (short_by == 0) return true;
    const bool whole = need_sum <= column && spare >= short_by;
    if (whole) {
        // The columns above their need give up the shortfall in proportion.
        const double give = static_cast<double>(short_by) / static_cast<double>(spare);
        for (std::size_t i = 0; i < grid.size(); ++i) {
            if (grid[i] < need[i]) grid[i] = need[i];
            else grid[i] -= std::llround(static_cast<double>(grid[i] - need[i]) * give);
        }
    } else {
        // As few columns as may be fall short: the widest needs give way
        // first, each to half of its need, so that only their longest words
        // break.
        grid = need;
        std::vector<std::size_t> order(grid.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t l, std::size_t r) { return need[l] > need[r]; });
        std::int64_t over = need_sum - column;
        for (std::size_t i : order) {
            const std::int64_t give = std::min(over, grid[i] / 2);
            grid[i] -= give;
            over -= give;
        }
        if (over > 0) return false;
    }
    for (std::int64_t g : grid) sum += g;
    // Rounding: the last column that has room takes the difference.
    for (std::size_t i = grid.size(); i-- > 0 && sum != column;)
        if (!whole || grid[i] + (column - sum) >= need[i]) {
            grid[i] += column - sum;
            sum = column;
        }
    return table.set_grid_twips(grid) && whole;
}

// Fits one table to a column `column` twips wide; what it did, none when
// the table was within the column.
// `default_size` is the size of text that writes none (the document's).
std::optional<FittedTable> fit(docx::Table table, std::int64_t column, bool in_columns, docx::Part* part,
                               double default_size) {
    const std::optional<std::int64_t> width = table.width_twips(column);
    const std::optional<std::int64_t> indent = table.indent_twips(column);
    if (!width || !indent || *width <= 0) return std::nullopt;
    FittedTable out{table, *width, column};
    // A floating table keeps its place against the page while the text
    // reflows: wider than its new column, or in columns, it lies over the
    // text and the tables beside it. It is set in the text where it stands.
    if (Element floating = table.tbl_pr().child(w("tblpPr"))) {
        if (*width <= column && !in_columns) return std::nullopt;
        floating.remove();
        if (Element overlap = table.tbl_pr().child(w("tblOverlap"))) overlap.remove();
        out.unfloated = true;
        // Tables that stand one against the other in the text are drawn as
        // one: an empty paragraph keeps this one apart from its neighbours.
        Element t = table.element();
        if (Element next = t.next_sibling(); next && next.is(w("tbl"))) t.insert_after(t.make(w("p")));
        if (Element prev = t.previous_sibling(); prev && prev.is(w("tbl"))) t.insert_before(t.make(w("p")));
    }
    if (*width <= column && *indent + *width <= column) {
        if (out.unfloated) return out;
        return std::nullopt;
    }
    if (*width > column) {
        // A share of the column follows it by itself.
        if (!table.width_twips()) return std::nullopt;
        // A table whose longest words need more than the column cannot be
        // fitted to it: narrowed, it breaks them inside. In a section of one
        // column it keeps the widths its author gave it, past the margin; in
        // columns, where it would lie over the next column's text, it is
        // narrowed all the same, every word drawn, and reported so.
        if (words_need(table, part, default_size) > column) {
            out.words_whole = false;
            out.left = !in_columns;
            if (out.left) return out;
        }
        if (!table.scale_to_width(column)) return std::nullopt;
        out.words_whole = widen_for_words(table, column, part, default_size) && out.words_whole;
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
    // Text that writes no size draws at the document's default: Word's own
    // 11 pt where the document writes none either.
    const double default_size = formatting::doc_default_size_pt(doc).value_or(11.0);
    std::vector<FittedTable> out;
    for (const auto& [t, sect] : tables) {
        const auto was = before.find(sect);
        const auto is = now.find(sect);
        if (was == before.end() || is == now.end() || is->second >= was->second || is->second <= 0) continue;
        docx::Table table(t, &doc.main_part());
        const std::optional<std::int64_t> count = parse_int(sect.child(w("cols")).attr(w("num")).value_or("1"));
        const bool in_columns = count && *count >= 2;
        if (std::optional<FittedTable> fitted =
                fit(table, is->second, in_columns, &doc.main_part(), default_size))
            out.push_back(std::move(*fitted));
    }
    return out;
}

}  // namespace mq::engine::fixer

// Centred lines, measured in their column, and the column layout.
#include <algorithm>
#include <cmath>
#include <map>

#include "support/render_parts.h"

namespace mq::testing::render::detail {
namespace {

// Lines of a third of the page or wider tell the columns apart.
bool votes(const Page& p, const Line& l) { return l.box.width() >= 0.3 * p.width; }

bool beside(const Line& a, const Line& b) {
    const double overlap = std::min(a.box.y1, b.box.y1) - std::max(a.box.y0, b.box.y0);
    const double h = std::min(a.box.height(), b.box.height());
    const bool apart = a.box.x1 + 4 <= b.box.x0 || b.box.x1 + 4 <= a.box.x0;
    return h > 0 && overlap >= 0.5 * h && apart;
}

struct Placed {
    std::size_t page;
    const Line* line;
    int columns = 1, column = 0;
};

// Every body line with the number of columns drawn at its height and its
// column among them.
std::vector<Placed> placed_lines(const Drawing& d) {
    std::vector<Placed> out;
    for (std::size_t pi = 0; pi < d.pages.size(); ++pi) {
        const Page& p = d.pages[pi];
        for (const Line& l : p.lines) {
            if (is_furniture(p, l)) continue;
            Placed pl{pi, &l};
            // Two stacked lines of one column may both reach the height of
            // a shorter line beside them (a caption's): they are one column.
            std::vector<const Line*> counted;
            for (const Line& o : p.lines)
                if (&o != &l && !is_furniture(p, o) && votes(p, o) && beside(l, o)) {
                    const bool same_column = std::any_of(counted.begin(), counted.end(), [&](const Line* c) {
                        return std::min(c->box.x1, o.box.x1) > std::max(c->box.x0, o.box.x0);
                    });
                    if (same_column) continue;
                    counted.push_back(&o);
                    ++pl.columns;
                    if (o.box.mid_x() < l.box.mid_x()) ++pl.column;
                }
            out.push_back(pl);
        }
    }
    return out;
}

struct Columns {
    std::map<std::pair<int, int>, Box> boxes;  // (columns, column) -> extent
    Box of(const Placed& pl, const Page& p) const {
        if (auto it = boxes.find({pl.columns, pl.column}); it != boxes.end()) return it->second;
        if (auto it = boxes.find({1, 0}); it != boxes.end()) return it->second;
        return {72, 0, p.width - 72, p.height};
    }
};

// An edge of a line and the page it is drawn on.
struct Edge {
    double at;
    std::size_t page;
};

// The outermost edge that at least three lines share (within 1.5 pt), so
// that one equation or table row across the gutter does not widen a column;
// lines of more than one page where some share one (the first column of one
// table is no column of the text); the outermost of all where no three
// agree.
double shared_edge(std::vector<Edge> at, bool lowest) {
    std::sort(at.begin(), at.end(), [&](const Edge& a, const Edge& b) { return lowest ? a.at < b.at : a.at > b.at; });
    for (bool across_pages : {true, false})
        for (std::size_t i = 0; i + 2 < at.size(); ++i) {
            std::size_t j = i;
            bool pages = false;
            for (; j < at.size() && std::abs(at[j].at - at[i].at) <= 1.5; ++j) pages = pages || at[j].page != at[i].page;
            if (j - i >= 3 && (pages || !across_pages)) return at[i].at;
        }
    return at.front().at;
}

// A line ending in CJK punctuation (，。、) may hang it past the column's
// right edge, as Chinese and Japanese typesetting does: its end tells
// nothing of where the column ends.
bool hangs_punctuation(const Line& l) {
    const std::u32string text = decode(l.text());
    if (text.empty()) return false;
    static const std::u32string hanging = U"\u3001\u3002\uFF0C\uFF0E\uFF1A\uFF1B\uFF01\uFF1F\u300D\u300F\u300B\uFF09";
    return hanging.find(text.back()) != std::u32string::npos;
}

// Pages of one width (in whole points): a paper of A4 and Letter pages, or
// with a landscape page, sets its text in other columns on each.
int width_of(const Page& p) { return static_cast<int>(std::lround(p.width)); }

// Each column's extent on the pages `width` wide: its voting lines'
// leftmost shared start, and the width of the widest column; a single
// column reaches at least as far from the right edge as it starts from the
// left, since ragged lines stop short of it.
Columns columns_of(const Drawing& d, const std::vector<Placed>& placed, int width) {
    Columns c;
    double page_width = 0;
    std::map<std::pair<int, int>, std::pair<std::vector<Edge>, std::vector<Edge>>> edges;
    for (const Placed& pl : placed) {
        if (width_of(d.pages[pl.page]) != width || !votes(d.pages[pl.page], *pl.line)) continue;
        page_width = std::max(page_width, d.pages[pl.page].width);
        auto& [lefts, rights] = edges[{pl.columns, pl.column}];
        lefts.push_back({pl.line->box.x0, pl.page});
        if (!hangs_punctuation(*pl.line)) rights.push_back({pl.line->box.x1, pl.page});
    }
    // Short lines start at the column's edge too (the last lines of
    // paragraphs whose first lines are indented).
    for (const Placed& pl : placed)
        if (width_of(d.pages[pl.page]) == width && !votes(d.pages[pl.page], *pl.line))
            if (auto it = edges.find({pl.columns, pl.column}); it != edges.end())
                it->second.first.push_back({pl.line->box.x0, pl.page});
    for (const auto& [at, e] : edges)
        c.boxes[at] = {shared_edge(e.first, true), 0, e.second.empty() ? 0 : shared_edge(e.second, false), 0};
    std::map<int, double> widest;
    for (const auto& [at, box] : c.boxes) widest[at.first] = std::max(widest[at.first], box.width());
    for (auto& [at, box] : c.boxes) {
        box.x1 = box.x0 + widest[at.first];
        if (at.first == 1) box.x1 = std::max(box.x1, page_width - box.x0);
    }
    return c;
}

// Which of `n` columns holds the whole line; -1 for none.
int column_in(const Columns& c, const Line& line, int n) {
    for (int k = 0; k < n; ++k)
        if (auto it = c.boxes.find({n, k}); it != c.boxes.end())
            if (line.box.x0 >= it->second.x0 - 3 && line.box.x1 <= it->second.x1 + 3) return k;
    return -1;
}

bool centred(const Box& line, const Box& col) {
    const double w = col.width();
    return line.width() < w && std::abs(line.mid_x() - col.mid_x()) <= 3.0 && line.x0 - col.x0 >= 0.05 * w &&
           col.x1 - line.x1 >= 0.05 * w;
}

// A centred line pushed right by a first-line indent of up to an inch: its
// gaps differ by the indent, and the right one is still wide.
bool centred_past_indent(const Box& line, const Box& col) {
    const double w = col.width();
    const double left = line.x0 - col.x0, right = col.x1 - line.x1;
    return line.width() < w && right >= 0.05 * w && left - right >= 6 && left - right <= 72 + 6;
}

// A line too wide to show how it is set: its middle is the column's, yet
// its gaps are under the 5% a centred line needs.
bool too_wide_to_tell(const Box& line, const Box& col) {
    return std::abs(line.mid_x() - col.mid_x()) <= 3.0 && !centred(line, col);
}

struct Layout {
    std::vector<Placed> placed;
    std::map<int, Columns> columns_by_width;
    const Columns& columns(const Page& p) const { return columns_by_width.at(width_of(p)); }
    std::map<std::string, std::vector<std::size_t>> by_text;  // body lines with a letter
    std::vector<int> page_columns;                            // collapsed per-page count
    std::vector<int> most;  // per page, the most columns it sets lines in
};

Layout layout_of(const Drawing& d) {
    Layout l;
    l.placed = placed_lines(d);
    for (const Page& p : d.pages)
        if (!l.columns_by_width.count(width_of(p))) l.columns_by_width[width_of(p)] = columns_of(d, l.placed, width_of(p));
    for (std::size_t i = 0; i < l.placed.size(); ++i)
        if (const std::string text = l.placed[i].line->text(); has_letter(text)) l.by_text[text].push_back(i);
    std::vector<int>& most = l.most;
    most.assign(d.pages.size(), 1);
    for (const Placed& pl : l.placed) most[pl.page] = std::max(most[pl.page], pl.columns);
    // The line's column among the fewest columns, two or more and up to `n`,
    // that hold it whole; `n` becomes their count. A table row beside a
    // figure may count three where the page sets two.
    const auto column_at = [&](const Page& page, const Line& line, int& n) {
        for (int m = 2; m <= n; ++m)
            if (const int k = column_in(l.columns(page), line, m); k >= 0) return n = m, k;
        return -1;
    };
    // A page whose full lines all stand in one column of the paper's columns
    // (the last page, its second column empty) is set in those columns too.
    int paper_most = 1;
    for (const auto& [width, c] : l.columns_by_width)
        if (!c.boxes.empty()) paper_most = std::max(paper_most, c.boxes.rbegin()->first.first);
    for (std::size_t pi = 0; pi < d.pages.size(); ++pi) {
        if (most[pi] != 1 || paper_most < 2) continue;
        bool any = false, all_fit = true;
        for (const Placed& pl : l.placed)
            if (pl.page == pi && votes(d.pages[pi], *pl.line)) {
                int n = paper_most;
                any = true, all_fit = all_fit && column_at(d.pages[pi], *pl.line, n) >= 0;
            }
        if (any && all_fit) most[pi] = paper_most;
    }
    // A line with nothing beside it on a page set in columns (a caption under
    // a figure, a heading whose neighbour column is blank there) belongs to
    // the column it lies within; a line across the gap between them does not.
    for (Placed& pl : l.placed) {
        int n = most[pl.page];
        if (pl.columns != 1 || n < 2) continue;
        if (const int k = column_at(d.pages[pl.page], *pl.line, n); k >= 0) pl.columns = n, pl.column = k;
    }
    // The page's count is the one most of its full lines are set in, each
    // line in its column as above: the two columns of a page need not hold
    // their lines at the same heights (space after paragraphs in one and
    // not the other), while a line across the page fits no column.
    std::vector<std::map<int, int>> votes_per_page(d.pages.size());
    for (const Placed& pl : l.placed)
        if (votes(d.pages[pl.page], *pl.line)) ++votes_per_page[pl.page][pl.columns];
    for (const auto& counts : votes_per_page) {
        if (counts.empty()) continue;
        const int mode = std::max_element(counts.begin(), counts.end(), [](auto& x, auto& y) {
                             return x.second < y.second;
                         })->first;
        if (l.page_columns.empty() || l.page_columns.back() != mode) l.page_columns.push_back(mode);
    }
    return l;
}

std::string joined(const std::vector<int>& v) {
    std::string out;
    for (int n : v) out += (out.empty() ? "" : ", ") + std::to_string(n);
    return out;
}

// Whether `lower` carries on the paragraph of `upper`, the line just above
// it: close under it, starting no further left than the column, and either
// a full line or beginning with a word that would not have fitted at the end
// of `upper` (so the text wrapped there).
bool wraps_into(const Line& upper, const Line& lower, const Box& col) {
    const double gap = lower.box.y0 - upper.box.y1;
    if (gap <= 0 || gap > 1.5 * upper.box.height() || lower.box.x0 < col.x0 - 3 || lower.words.empty()) return false;
    const double room = col.x1 - upper.box.x1;
    return room < lower.words.front().box.width() + 0.25 * upper.box.height();
}

// A one-line paragraph, or a line of a short centred one (a title over two
// lines); the lines of an indented block quote are neither, nor is the
// indented first line of a paragraph that goes on below it, nor a line that
// carries on the paragraph above it (a hanging indent's second line),
// whatever pdftotext made of its blocks.
bool own_paragraph(const Layout& l, std::size_t i, const Box& col) {
    const Line& line = *l.placed[i].line;
    if (line.block_lines != 1 && line.box.width() >= 0.8 * col.width()) return false;
    const bool near_edge = line.box.x0 - col.x0 <= 0.12 * col.width();
    if (i > 0 && l.placed[i - 1].page == l.placed[i].page) {
        const Line& above = *l.placed[i - 1].line;
        if (near_edge && above.box.x0 >= col.x0 - 3 && above.box.x0 <= line.box.x0 + 3 &&
            above.box.width() >= 0.8 * col.width() && wraps_into(above, line, col))
            return false;
    }
    if (i + 1 >= l.placed.size() || l.placed[i + 1].page != l.placed[i].page) return true;
    const Line& next = *l.placed[i + 1].line;
    const double below = next.box.y0 - line.box.y1;
    const bool full = below > 0 && below <= 1.5 * line.box.height() && std::abs(next.box.x0 - col.x0) <= 3 &&
                      next.box.width() >= 0.8 * col.width();
    const bool goes_on = full || (next.box.x0 <= line.box.x0 + 3 && wraps_into(line, next, col));
    return !(goes_on && near_edge);
}

// A fragment of a drawn line that pdftotext set apart at a wide gap (a tab
// inside a heading): another fragment stands beside it in the same column.
// Its centring says nothing of the line's.
bool fragment_of_line(const Drawing& d, const Layout& l, std::size_t i) {
    const Placed& pl = l.placed[i];
    const int n = l.most[pl.page];
    const Columns& cols = l.columns(d.pages[pl.page]);
    for (const Placed& o : l.placed)
        if (o.page == pl.page && o.line != pl.line && beside(*pl.line, *o.line) &&
            (n < 2 || column_in(cols, *o.line, n) == column_in(cols, *pl.line, n)))
            return true;
    return false;
}

// At most 70 bytes, cut at a character's start.
std::string shortened(const std::string& text) {
    std::size_t n = std::min<std::size_t>(text.size(), 70);
    while (n < text.size() && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n);
}

}  // namespace

std::vector<std::vector<int>> centred_lines(const Drawing& d) {
    const Layout l = layout_of(d);
    std::vector<std::vector<int>> out(d.pages.size());
    for (std::size_t pi = 0; pi < d.pages.size(); ++pi) out[pi].assign(d.pages[pi].lines.size(), -1);
    for (std::size_t i = 0; i < l.placed.size(); ++i) {
        const Placed& pl = l.placed[i];
        const Box col = l.columns(d.pages[pl.page]).of(pl, d.pages[pl.page]);
        if (fragment_of_line(d, l, i) || too_wide_to_tell(pl.line->box, col) || !own_paragraph(l, i, col))
            continue;
        out[pl.page][static_cast<std::size_t>(pl.line - d.pages[pl.page].lines.data())] =
            centred(pl.line->box, col) ? 1 : 0;
    }
    return out;
}

void compare_layout(const Drawing& a, const Drawing& b, const Allowances& allowed, Differences& out) {
    const Layout la = layout_of(a), lb = layout_of(b);
    std::vector<std::string> lost_centre, new_centre, columns;
    for (const auto& [text, ia] : la.by_text) {
        auto it = lb.by_text.find(text);
        if (it == lb.by_text.end()) continue;
        for (std::size_t k = 0; k < std::min(ia.size(), it->second.size()); ++k) {
            const Placed& pa = la.placed[ia[k]];
            const Placed& pb = lb.placed[it->second[k]];
            const Box col_a = la.columns(a.pages[pa.page]).of(pa, a.pages[pa.page]);
            const Box col_b = lb.columns(b.pages[pb.page]).of(pb, b.pages[pb.page]);
            const bool ca = centred(pa.line->box, col_a), cb = centred(pb.line->box, col_b);
            // A fragment of a line, or a line too wide to tell, says nothing of
            // how its paragraph is set.
            // So does a line drawn where it was on a page as wide: only the
            // column measured around it moved (a cover in its own section
            // under the body's new margins, ragged lines against justified
            // ones).
            const bool kept_place = std::abs(a.pages[pa.page].width - b.pages[pb.page].width) <= 0.5 &&
                                    std::abs(pa.line->box.x0 - pb.line->box.x0) <= 0.5 &&
                                    std::abs(pa.line->box.x1 - pb.line->box.x1) <= 0.5;
            const bool untold = kept_place || fragment_of_line(a, la, ia[k]) || fragment_of_line(b, lb, it->second[k]) ||
                                too_wide_to_tell(pa.line->box, col_a) || too_wide_to_tell(pb.line->box, col_b);
            // The abstract writer sets a run-in abstract's alignment as the
            // guide asks, and its summary says so.
            const bool excused = untold || (allowed.abstract_formatted && opens_with_abstract_label(text)) ||
                                 (allowed.comments_read &&
                                            (allowed.realigned(text) ||
                                             (allowed.title_page_realigned && pa.page == 0 && pb.page == 0)));
            const std::string shown = "\u201c" + shortened(text) + "\u201d";
            if (ca && !cb && !excused && own_paragraph(la, ia[k], col_a)) lost_centre.push_back(shown);
            // The body indent written, centred lines take none: one drawn off
            // the middle by its indent now sits in it.
            const bool indent_cleared = allowed.centred_indent_cleared && centred_past_indent(pa.line->box, col_a);
            if (!ca && cb && !excused && !indent_cleared && own_paragraph(lb, it->second[k], col_b))
                new_centre.push_back(shown);
            // A reported column change still leaves a title spanning the page.
            if (ca && pa.columns != pb.columns && (!allowed.columns || (pa.columns == 1 && pb.columns > 1)))
                columns.push_back(shown + " drawn in " + std::to_string(pa.columns) + " \u2192 " +
                                  std::to_string(pb.columns) + " columns");
        }
    }
    if (allowed.comments_read) {
        out[Kind::no_longer_centred] = std::move(lost_centre);
        out[Kind::newly_centred] = std::move(new_centre);
    } else if (lost_centre.size() + new_centre.size() > allowed.realigned_lines) {
        out[Kind::no_longer_centred] = std::move(lost_centre);
        out[Kind::newly_centred] = std::move(new_centre);
    }
    if (!allowed.columns && la.page_columns != lb.page_columns)
        columns.insert(columns.begin(), "columns page by page " + joined(la.page_columns) + " \u2192 " + joined(lb.page_columns));
    out[Kind::columns_changed] = std::move(columns);
}

}  // namespace mq::testing::render::detail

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
            for (const Line& o : p.lines)
                if (&o != &l && !is_furniture(p, o) && votes(p, o) && beside(l, o)) {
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

// Each column's extent: its voting lines' leftmost start, and the width of
// the widest column; a single column reaches at least as far from the right
// edge as it starts from the left, since ragged lines stop short of it.
Columns columns_of(const Drawing& d, const std::vector<Placed>& placed) {
    Columns c;
    double page_width = 0;
    for (const Placed& pl : placed) {
        if (!votes(d.pages[pl.page], *pl.line)) continue;
        page_width = std::max(page_width, d.pages[pl.page].width);
        auto [it, fresh] = c.boxes.try_emplace({pl.columns, pl.column}, pl.line->box);
        if (!fresh) {
            it->second.x0 = std::min(it->second.x0, pl.line->box.x0);
            it->second.x1 = std::max(it->second.x1, pl.line->box.x1);
        }
    }
    std::map<int, double> widest;
    for (const auto& [at, box] : c.boxes) widest[at.first] = std::max(widest[at.first], box.width());
    for (auto& [at, box] : c.boxes) {
        box.x1 = box.x0 + widest[at.first];
        if (at.first == 1) box.x1 = std::max(box.x1, page_width - box.x0);
    }
    return c;
}

bool centred(const Box& line, const Box& col) {
    const double w = col.width();
    return line.width() < w && std::abs(line.mid_x() - col.mid_x()) <= 3.0 && line.x0 - col.x0 >= 0.05 * w &&
           col.x1 - line.x1 >= 0.05 * w;
}

struct Layout {
    std::vector<Placed> placed;
    Columns columns;
    std::map<std::string, std::vector<std::size_t>> by_text;  // body lines with a letter
    std::vector<int> page_columns;                            // collapsed per-page count
};

Layout layout_of(const Drawing& d) {
    Layout l;
    l.placed = placed_lines(d);
    l.columns = columns_of(d, l.placed);
    std::vector<std::map<int, int>> votes_per_page(d.pages.size());
    for (std::size_t i = 0; i < l.placed.size(); ++i) {
        const Placed& pl = l.placed[i];
        const std::string text = pl.line->text();
        if (has_letter(text)) l.by_text[text].push_back(i);
        if (votes(d.pages[pl.page], *pl.line)) ++votes_per_page[pl.page][pl.columns];
    }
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

}  // namespace

void compare_layout(const Drawing& a, const Drawing& b, const Allowances& allowed, Differences& out) {
    const Layout la = layout_of(a), lb = layout_of(b);
    std::vector<std::string> lost_centre, new_centre, columns;
    for (const auto& [text, ia] : la.by_text) {
        auto it = lb.by_text.find(text);
        if (it == lb.by_text.end()) continue;
        for (std::size_t k = 0; k < std::min(ia.size(), it->second.size()); ++k) {
            const Placed& pa = la.placed[ia[k]];
            const Placed& pb = lb.placed[it->second[k]];
            const bool ca = centred(pa.line->box, la.columns.of(pa, a.pages[pa.page]));
            const bool cb = centred(pb.line->box, lb.columns.of(pb, b.pages[pb.page]));
            const std::string shown = "\u201c" + text.substr(0, 70) + "\u201d";
            if (ca && !cb) lost_centre.push_back(shown);
            if (!ca && cb) new_centre.push_back(shown);
            if (ca && pa.columns != pb.columns)
                columns.push_back(shown + " drawn in " + std::to_string(pa.columns) + " \u2192 " +
                                  std::to_string(pb.columns) + " columns");
        }
    }
    if (lost_centre.size() + new_centre.size() > allowed.realigned_lines) {
        out[Kind::no_longer_centred] = std::move(lost_centre);
        out[Kind::newly_centred] = std::move(new_centre);
    }
    if (allowed.columns) return;
    if (la.page_columns != lb.page_columns)
        columns.insert(columns.begin(), "columns page by page " + joined(la.page_columns) + " \u2192 " + joined(lb.page_columns));
    out[Kind::columns_changed] = std::move(columns);
}

}  // namespace mq::testing::render::detail

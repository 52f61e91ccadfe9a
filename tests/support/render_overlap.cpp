// What a reader cannot read on the page: words a picture lies over or
// other text is drawn over, and text drawn past the page's edge or into the
// next column. Each against the original, word by word, so that a picture
// the author set behind text, or a table that already ran past the edge,
// counts only where the copy covers more.
#include <algorithm>
#include <map>
#include <string>

#include "support/render_parts.h"

namespace mq::testing::render::detail {
namespace {

double overlap_area(const Box& a, const Box& b) {
    const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0),
                 h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
    return w > 0 && h > 0 ? w * h : 0;
}
double area(const Box& b) { return std::max(0.0, b.width()) * std::max(0.0, b.height()); }

// The picture as it shows on the page (pdftohtml gives the part of a picture
// that runs past the page's edge too).
Box on_page(const Page& p, Box b) {
    b.x0 = std::max(b.x0, 0.0), b.y0 = std::max(b.y0, 0.0);
    b.x1 = std::min(b.x1, p.width), b.y1 = std::min(b.y1, p.height);
    return b;
}

// A line of a page with the words of it that something covers.
struct Hidden {
    std::size_t page = 0;
    const Line* line = nullptr;
    const Line* under = nullptr;  // the line drawn over it, or none for a picture
    std::vector<std::string> cores;
};

using Bag = std::map<std::string, std::size_t>;

void add(Bag& bag, const std::vector<std::string>& cores) {
    for (const std::string& c : cores) ++bag[c];
}

// Takes the line's words out of the bag; whether some were not in it.
bool beyond_bag(Bag& bag, const std::vector<std::string>& cores) {
    bool more = false;
    for (const std::string& c : cores) {
        auto it = bag.find(c);
        if (it == bag.end() || it->second == 0)
            more = true;
        else
            --it->second;
    }
    return more;
}

std::vector<std::string> cores_of(const std::vector<const Word*>& words) {
    std::vector<std::string> out;
    for (const Word* w : words)
        if (std::string c = core_of(w->text); !c.empty()) out.push_back(std::move(c));
    return out;
}

// Words half or more under a picture of the page.
std::vector<Hidden> under_pictures(const Drawing& d) {
    std::vector<Hidden> out;
    for (std::size_t pi = 0; pi < d.pages.size(); ++pi) {
        const Page& p = d.pages[pi];
        for (const Line& l : p.lines) {
            if (l.furniture) continue;
            std::vector<const Word*> covered;
            for (const Word& w : l.words)
                if (std::any_of(p.pictures.begin(), p.pictures.end(), [&](const Box& pic) {
                        return overlap_area(w.box, on_page(p, pic)) >= 0.5 * area(w.box);
                    }))
                    covered.push_back(&w);
            if (std::vector<std::string> cores = cores_of(covered); !cores.empty())
                out.push_back({pi, &l, nullptr, std::move(cores)});
        }
    }
    return out;
}

// Pairs of lines whose words are drawn over each other: a third or more of
// the smaller word's box shared (lines set closer than their height touch
// at the ascenders and descenders only).
std::vector<Hidden> text_over_text(const Drawing& d) {
    std::vector<Hidden> out;
    for (std::size_t pi = 0; pi < d.pages.size(); ++pi) {
        const auto& lines = d.pages[pi].lines;
        for (std::size_t i = 0; i < lines.size(); ++i)
            for (std::size_t j = i + 1; j < lines.size(); ++j) {
                const Line &a = lines[i], &b = lines[j];
                if (a.furniture || b.furniture || overlap_area(a.box, b.box) <= 0) continue;
                std::vector<const Word*> hit;
                for (const Word& wa : a.words)
                    for (const Word& wb : b.words)
                        if (overlap_area(wa.box, wb.box) >= std::min(area(wa.box), area(wb.box)) / 3) {
                            if (std::find(hit.begin(), hit.end(), &wa) == hit.end()) hit.push_back(&wa);
                            if (std::find(hit.begin(), hit.end(), &wb) == hit.end()) hit.push_back(&wb);
                        }
                if (std::vector<std::string> cores = cores_of(hit); !cores.empty())
                    out.push_back({pi, &b, &a, std::move(cores)});
            }
    }
    return out;
}

// The edge the right column's text starts at on a page set in two columns
// (three lines of a quarter of the page or wider in each half): the lowest
// start that two of its lines share. The page's width on a page of one
// column.
double right_column_edge(const Page& p) {
    std::vector<double> starts;
    std::size_t left = 0;
    for (const Line& l : p.lines) {
        if (l.furniture || l.box.width() < 0.25 * p.width) continue;
        if (l.box.x0 >= p.width / 2 - 6) starts.push_back(l.box.x0);
        if (l.box.x1 <= p.width / 2 + 6) ++left;
    }
    if (left < 3 || starts.size() < 3) return p.width;
    std::sort(starts.begin(), starts.end());
    for (std::size_t i = 0; i + 1 < starts.size(); ++i)
        if (starts[i + 1] - starts[i] <= 1.5) return starts[i];
    return p.width;
}

// Words drawn past the page's edge, or, on a page set in two columns, words
// of a line that starts in the left column and runs on into the right
// column's text, beside lines of that column's flow, set at its edge (a
// title, a page-wide figure or a table of a section of one column has none
// of them beside it: a cell's lines start elsewhere).
std::vector<Hidden> past_edges(const Drawing& d) {
    std::vector<Hidden> out;
    for (std::size_t pi = 0; pi < d.pages.size(); ++pi) {
        const Page& p = d.pages[pi];
        const double right = right_column_edge(p);
        const bool columns = right < p.width;
        std::vector<const Line*> right_lines;
        if (columns)
            for (const Line& l : p.lines)
                if (!l.furniture && l.box.x0 >= right - 3 && l.box.x0 <= right + 20)
                    right_lines.push_back(&l);
        for (const Line& l : p.lines) {
            const bool beside_column =
                columns && l.box.x0 < p.width / 2 - 6 && l.box.x1 > right + 3 &&
                std::any_of(right_lines.begin(), right_lines.end(), [&](const Line* r) {
                    return r != &l && std::min(r->box.y1, l.box.y1) - std::max(r->box.y0, l.box.y0) >
                                          0.5 * l.box.height();
                });
            std::vector<const Word*> past;
            for (const Word& w : l.words) {
                // pdftotext cuts a word at the page's edge ("read" drawn past it is "r").
                const bool off =
                    w.box.x0 < 1 || w.box.y0 < 1 || w.box.x1 > p.width - 1 || w.box.y1 > p.height - 1;
                if (off || (beside_column && w.box.x1 > right + 3)) past.push_back(&w);
            }
            if (std::vector<std::string> cores = cores_of(past); !cores.empty())
                out.push_back({pi, &l, beside_column ? &l : nullptr, std::move(cores)});
        }
    }
    return out;
}

// The copy's lines whose hidden words the original did not hide so.
std::vector<const Hidden*> more_than(const std::vector<Hidden>& original, const std::vector<Hidden>& copy) {
    Bag had;
    for (const Hidden& h : original) add(had, h.cores);
    std::vector<const Hidden*> out;
    for (const Hidden& h : copy)
        if (beyond_bag(had, h.cores)) out.push_back(&h);
    return out;
}

std::string quoted_line(const Line& l) { return "\u201c" + clipped(l.text(), 60) + "\u201d"; }

}  // namespace

void compare_overlaps(const Drawing& a, const Drawing& b, Differences& out) {
    const std::vector<Hidden> pa = under_pictures(a), pb = under_pictures(b);
    for (const Hidden* h : more_than(pa, pb))
        out[Kind::pictures_over_text].push_back(quoted_line(*h->line) + " under a picture on " +
                                                page_name(h->page));
    const std::vector<Hidden> ta = text_over_text(a), tb = text_over_text(b);
    for (const Hidden* h : more_than(ta, tb))
        out[Kind::pictures_over_text].push_back(quoted_line(*h->line) + " drawn over " +
                                                quoted_line(*h->under) + " on " + page_name(h->page));
}

void compare_edges(const Drawing& a, const Drawing& b, Differences& out) {
    const std::vector<Hidden> ea = past_edges(a), eb = past_edges(b);
    for (const Hidden* h : more_than(ea, eb))
        out[Kind::beyond_the_edge].push_back(quoted_line(*h->line) +
                                             (h->under ? " into the next column" : " past the page's edge") +
                                             " on " + page_name(h->page));
}

}  // namespace mq::testing::render::detail

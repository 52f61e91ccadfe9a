// How the paragraphs stand on the pages: a page that ends in a break keeps
// its paragraphs, no page of a line or two appears, a heading or caption
// label stays with what it heads and a caption with its picture, a block
// indent stays a block.
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "support/render_parts.h"

namespace mq::testing::render::detail {

std::string clipped(const std::string& text, std::size_t n) {
    if (text.size() <= n) return text;
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
    return text.substr(0, n) + "\u2026";
}

std::string page_name(std::size_t page) { return "page " + std::to_string(page + 1); }

std::string opening(const Paragraph& p) {
    const std::vector<std::string> words = words_of(p.text);
    std::string out;
    for (std::size_t i = 0; i < words.size() && i < 6; ++i) out += (i ? " " : "") + words[i];
    return "\u201c" + out + (words.size() > 6 ? "\u2026" : "") + "\u201d";
}

namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);


// Whether the title page may end before paragraph `i` of the original: an
// abstract, a heading or body text begins there, not one more centred line
// of the title page (a byline, an affiliation, an author note's heading).
bool title_page_may_end_before(const Read& a, std::size_t i) {
    const Paragraph& p = a.d.paragraphs[i];
    if (p.heading || reference_heading(p.text)) return true;
    const std::vector<std::string> cores = cores_of_text(p.text);
    static const std::set<std::string> openings{"abstract", "summary", "keywords", "\u6458\u8981"};
    if (!cores.empty() && openings.count(cores.front())) return true;
    if (!a.at[i].found) return false;
    const auto [page, line] = a.at[i].lines.front();
    const Page& pg = a.d.pages[page];
    const Line& l = pg.lines[line];
    const auto edges = left_edges(a.d);
    const double left = edges.count(0) ? edges.at(0) : 72, right = pg.width - left;
    const bool centred = std::abs(l.box.mid_x() - (left + right) / 2) <= 6 && l.box.x0 - left >= 18;
    return !centred;
}

// The paragraphs whose first word is on each page, in order.
std::map<std::size_t, std::vector<std::size_t>> by_page(const Read& r) {
    std::map<std::size_t, std::vector<std::size_t>> out;
    for (std::size_t i = 0; i < r.at.size(); ++i)
        if (r.at[i].found) out[r.at[i].page].push_back(i);
    return out;
}

// Each page of the original that ends in a break (the paragraph after its
// last one starts a page, and is drawn at the next page's top) keeps what
// it held: the copy's page that holds the first of them holds all of them
// and nothing else.
void compare_breaks(const Read& a, const Read& b, const std::vector<std::size_t>& to_b, const Allowances& allowed,
                    Differences& out) {
    const auto pages_a = by_page(a), pages_b = by_page(b);
    std::vector<std::size_t> from_b(b.at.size(), npos);
    for (std::size_t i = 0; i < to_b.size(); ++i)
        if (to_b[i] != npos) from_b[to_b[i]] = i;
    for (const auto& [page, held] : pages_a) {
        auto next = pages_a.upper_bound(page);
        if (next == pages_a.end() || next->first != page + 1) continue;
        const std::size_t first_next = next->second.front();
        if (!a.d.paragraphs[first_next].starts_page || first_next != held.back() + 1) continue;
        if (std::any_of(held.begin(), held.end(), [&](std::size_t i) { return a.at[i].last_page != page; })) continue;
        std::optional<std::size_t> copy_page;
        for (std::size_t i : held)
            if (to_b[i] != npos && b.at[to_b[i]].found) {
                copy_page = b.at[to_b[i]].page;
                break;
            }
        if (!copy_page) continue;
        // A title page set on a page of its own: what followed it moved to
        // the next page whole, from where the title page may end.
        std::size_t moved_from = held.size();
        if (allowed.title_page_new_page && page == 0) {
            std::size_t s = 0;
            while (s < held.size() && (to_b[held[s]] == npos || b.at[to_b[held[s]]].page == *copy_page)) ++s;
            const bool whole = std::all_of(held.begin() + static_cast<std::ptrdiff_t>(s), held.end(), [&](std::size_t i) {
                return to_b[i] == npos || (b.at[to_b[i]].page == *copy_page + 1 && b.at[to_b[i]].last_page == *copy_page + 1);
            });
            if (s > 0 && s < held.size() && whole && title_page_may_end_before(a, held[s])) moved_from = s;
        }
        for (std::size_t k = 0; k < moved_from; ++k) {
            const std::size_t i = held[k];
            if (to_b[i] == npos || !b.at[to_b[i]].found) continue;
            const ParagraphPlace& p = b.at[to_b[i]];
            if (p.page > *copy_page || p.last_page > *copy_page)
                out[Kind::paragraphs_moved].push_back(opening(a.d.paragraphs[i]) + " moved to a later page (" +
                                                      page_name(p.page == *copy_page ? p.last_page : p.page) +
                                                      ", it was with " + opening(a.d.paragraphs[held.front()]) + ")");
        }
        if (auto it = pages_b.find(*copy_page); it != pages_b.end())
            for (std::size_t j : it->second) {
                // A paragraph the fix rewrote (a reference entry in another
                // form) is not known by its words: only a known one joins.
                const std::size_t i = from_b[j];
                if (i == npos || std::find(held.begin(), held.end(), i) != held.end()) continue;
                // A page that began by flow takes what came before it up
                // when the copy sets more on a page; after its break, nothing.
                if (i < held.front() && !a.d.paragraphs[held.front()].starts_page) continue;
                out[Kind::paragraphs_moved].push_back(opening(b.d.paragraphs[j]) + " joined " + page_name(*copy_page) +
                                                      " (the page of " + opening(a.d.paragraphs[held.front()]) + ")");
            }
    }
}

std::size_t body_lines(const Page& p) {
    return static_cast<std::size_t>(std::count_if(p.lines.begin(), p.lines.end(), [](const Line& l) { return !l.furniture; }));
}

std::string page_text(const Page& p) {
    std::string out;
    for (const Line& l : p.lines)
        if (!l.furniture)
            for (const std::string& c : cores_of_text(l.text())) out += c;
    return out;
}

bool near_empty(const Page& p) {
    const std::size_t n = body_lines(p);
    return n >= 1 && n <= 2 && p.pictures.empty();
}

// The copy's first page holds the original's first paragraphs, up to
// where a title page may end.
bool title_page_alone(const Read& a, const Read& b, const std::vector<std::size_t>& to_b) {
    std::size_t k = 0;
    for (; k < a.at.size(); ++k) {
        if (!a.at[k].found) continue;
        if (to_b[k] == npos || !b.at[to_b[k]].found || b.at[to_b[k]].page != 0) break;
    }
    if (k == 0 || k == a.at.size()) return false;
    for (std::size_t j = 0; j < b.at.size(); ++j)
        if (b.at[j].found && b.at[j].page == 0 &&
            std::find(to_b.begin(), to_b.begin() + static_cast<std::ptrdiff_t>(k), j) == to_b.begin() + static_cast<std::ptrdiff_t>(k))
            return false;
    return title_page_may_end_before(a, k);
}

// A page of one or two lines of text (no picture) before the paper's end
// that the original has nowhere (the same text on such a page).
void compare_near_empty(const Read& ra, const Read& rb, const std::vector<std::size_t>& to_b, const Allowances& allowed,
                        Differences& out) {
    const Drawing &a = ra.d, &b = rb.d;
    // Only against pages that are filled: a note of a few lines has no page
    // that a line alone would stand out from.
    if (std::none_of(a.pages.begin(), a.pages.end(), [](const Page& p) { return body_lines(p) >= 8; })) return;
    std::multiset<std::string> had;
    for (const Page& p : a.pages)
        if (near_empty(p)) had.insert(page_text(p));
    for (std::size_t i = 0; i < b.pages.size(); ++i) {
        const Page& p = b.pages[i];
        if (!near_empty(p)) continue;
        if (auto it = had.find(page_text(p)); it != had.end()) {
            had.erase(it);
            continue;
        }
        // The paper's last lines end where they end: reflow alone sets a
        // line or two on a last page.
        if (i + 1 == b.pages.size()) continue;
        if (i == 0 && allowed.title_page_new_page && title_page_alone(ra, rb, to_b)) continue;
        std::string text;
        for (const Line& l : p.lines)
            if (!l.furniture) text += (text.empty() ? "" : " / ") + l.text();
        // The abstract's own page, which the guide asks for.
        if (allowed.abstract_new_page && opens_with_abstract_label(text)) continue;
        out[Kind::near_empty_pages].push_back(page_name(i) + ": \u201c" + clipped(text, 80) + "\u201d");
    }
}

// Whether a picture on the page stands in the line's column (a picture
// across both columns stands in each).
bool in_column(const Page& p, const Box& pic, int column) {
    if (column < 0) return true;
    const double mid = p.width / 2;
    if (pic.x0 < mid - 6 && pic.x1 > mid + 6) return true;
    return column == 0 ? pic.mid_x() < mid : pic.mid_x() > mid;
}

// The gap from a line to the nearest picture of its page and column, or
// none.
std::optional<double> picture_gap(const Page& p, const Line& l) {
    std::optional<double> best;
    const int column = column_of(p, l);
    for (const Box& pic : p.pictures) {
        if (!in_column(p, pic, column)) continue;
        const double gap = std::max({0.0, pic.y0 - l.box.y1, l.box.y0 - pic.y1});
        if (!best || gap < *best) best = gap;
    }
    return best;
}

bool beside_its_picture(const Page& p, const Line& l) {
    const auto gap = picture_gap(p, l);
    return gap && *gap <= 0.2 * p.height;
}

// Nothing of the text and no picture stands below the line in its column
// (or, for a line across the columns, in either). A line below is one
// whose middle lies under the line's foot: a tall heading's box may reach
// into the line set close under it.
bool last_in_column(const Page& p, const Line& l) {
    const int column = column_of(p, l);
    const bool text_below = std::any_of(p.lines.begin(), p.lines.end(), [&](const Line& o) {
        if (&o == &l || o.furniture || o.box.mid_y() <= l.box.y1) return false;
        const int oc = column_of(p, o);
        return column < 0 || oc < 0 || oc == column;
    });
    const bool picture_below = std::any_of(p.pictures.begin(), p.pictures.end(), [&](const Box& pic) {
        return pic.mid_y() > l.box.y1 && pic.y0 < 0.875 * p.height && in_column(p, pic, column);
    });
    return !text_below && !picture_below;
}

// A paragraph in a heading style that holds only a number or a bracketed
// label ("(3).") heads nothing.
bool is_heading_label(const Paragraph& p) {
    return (p.heading && has_letter(p.text)) || reference_heading(p.text) || caption_label(p.text);
}

// A heading or caption label drawn last on its page or column, what it
// heads on the next, where the original kept them together. A caption set
// below its picture ends with it.
void compare_parted(const Read& a, const Read& b, const std::vector<std::size_t>& to_b, Differences& out) {
    std::vector<std::size_t> from_b(b.at.size(), npos);
    for (std::size_t i = 0; i < to_b.size(); ++i)
        if (to_b[i] != npos) from_b[to_b[i]] = i;
    const auto last_line = [](const Read& r, std::size_t i) -> std::pair<const Page*, const Line*> {
        const auto [page, line] = r.at[i].lines.back();
        return {&r.d.pages[page], &r.d.pages[page].lines[line]};
    };
    std::size_t last_found = npos;
    for (std::size_t j = 0; j < b.at.size(); ++j)
        if (b.at[j].found) last_found = j;
    for (std::size_t j = 0; j < b.at.size(); ++j) {
        if (!b.at[j].found || j == last_found || !is_heading_label(b.d.paragraphs[j]) || b.at[j].lines.size() > 3) continue;
        // A heading right over one that opens a new page heads nothing there
        // (an empty section, the reference list's page after it).
        if (j + 1 < b.d.paragraphs.size() && b.d.paragraphs[j + 1].starts_page && is_heading_label(b.d.paragraphs[j + 1]))
            continue;
        const auto [page, line] = last_line(b, j);
        if (!last_in_column(*page, *line)) continue;
        const bool caption = caption_label(b.d.paragraphs[j].text);
        if (caption && beside_its_picture(*page, *line)) {
            const auto gap = picture_gap(*page, *line);
            bool above = false;
            for (const Box& pic : page->pictures)
                above = above || (pic.y1 <= line->box.y0 + 1 && line->box.y0 - pic.y1 <= *gap + 1);
            if (above) continue;
        }
        const std::size_t i = from_b[j];
        if (i != npos && a.at[i].found) {
            const auto [pa, la] = last_line(a, i);
            if (last_in_column(*pa, *la)) continue;
        }
        out[Kind::labels_parted].push_back(opening(b.d.paragraphs[j]) + " last on " + page_name(b.at[j].lines.back().first) +
                                           ", apart from what it heads");
    }
}

// The label of a caption line, as a key: "figure3", "fig3", "表1".
std::string caption_key(const std::string& text) {
    const std::vector<std::string> cores = cores_of_text(text);
    if (cores.empty()) return {};
    if (cores.size() >= 2 && has_letter(cores[0]) && decode(cores[0]).size() > 1) return cores[0] + cores[1];
    return cores.size() >= 2 ? cores[0] + cores[1] : cores[0];
}

// The caption lines of a drawing by their label: (page, line) each. With
// paragraphs read, only a paragraph's first line counts.
std::multimap<std::string, std::pair<std::size_t, const Line*>> captions_of(const Read& r) {
    std::multimap<std::string, std::pair<std::size_t, const Line*>> out;
    if (!r.d.paragraphs.empty()) {
        for (std::size_t i = 0; i < r.at.size(); ++i)
            if (r.at[i].found && caption_label(r.d.paragraphs[i].text)) {
                const auto [page, line] = r.at[i].lines.front();
                out.emplace(caption_key(r.d.paragraphs[i].text), std::make_pair(page, &r.d.pages[page].lines[line]));
            }
        return out;
    }
    for (std::size_t pi = 0; pi < r.d.pages.size(); ++pi)
        for (const Line& l : r.d.pages[pi].lines)
            if (!l.furniture && caption_label(l.text())) out.emplace(caption_key(l.text()), std::make_pair(pi, &l));
    return out;
}

// A caption drawn beside a picture of its page and column in the original
// is so in the copy too.
void compare_captions(const Read& a, const Read& b, Differences& out) {
    const auto ca = captions_of(a), cb = captions_of(b);
    std::set<std::string> done;
    for (const auto& [key, at] : ca) {
        if (done.count(key) || !beside_its_picture(a.d.pages[at.first], *at.second)) continue;
        done.insert(key);
        const auto [from, to] = cb.equal_range(key);
        if (from == to) continue;
        const bool kept = std::any_of(from, to, [&](const auto& c) { return beside_its_picture(b.d.pages[c.second.first], *c.second.second); });
        if (!kept)
            out[Kind::captions_parted].push_back("\u201c" + clipped(at.second->text(), 40) + "\u201d on " +
                                                 page_name(from->second.first) + ", apart from its picture");
    }
}

}  // namespace

// The leftmost start that lines of some width share, at least two of them
// and a twentieth of the column's (indented lines may outnumber those at
// the edge, a stray line may stand left of it).
std::map<int, double> left_edges(const Drawing& d) {
    std::map<int, std::map<long, std::size_t>> votes;
    std::map<int, std::size_t> lines;
    for (const Page& p : d.pages)
        for (const Line& l : p.lines)
            if (!l.furniture && l.box.width() >= 0.25 * p.width) {
                const int column = std::max(column_of(p, l), 0);
                ++votes[column][std::lround(l.box.x0)];
                ++lines[column];
            }
    std::map<int, double> out;
    for (const auto& [column, at] : votes) {
        const std::size_t enough = std::max<std::size_t>(2, lines[column] / 20);
        for (auto it = at.begin(); it != at.end() && !out.count(column); ++it) {
            std::size_t n = 0;
            for (auto near = it; near != at.end() && near->first - it->first <= 2; ++near) n += near->second;
            if (n >= enough) out[column] = static_cast<double>(it->first);
        }
        if (!out.count(column)) out[column] = static_cast<double>(at.begin()->first);
    }
    return out;
}

namespace {

const Line& line_at(const Drawing& d, std::pair<std::size_t, std::size_t> at) { return d.pages[at.first].lines[at.second]; }

// A paragraph of two lines or more whose every line starts at least a
// quarter inch right of the text's edge, its wrapped lines level (a block
// quotation, an annotation, a list item's further paragraph), whose
// wrapped lines now start at the edge.
void compare_block_indents(const Read& a, const Read& b, const std::vector<std::size_t>& to_b, Differences& out) {
    const auto ea = left_edges(a.d), eb = left_edges(b.d);
    const auto edge = [](const std::map<int, double>& e, const Page& p, const Line& l) {
        auto it = e.find(std::max(column_of(p, l), 0));
        return it == e.end() ? 72.0 : it->second;
    };
    for (std::size_t i = 0; i < a.at.size(); ++i) {
        const ParagraphPlace& pa = a.at[i];
        if (!pa.found || pa.lines.size() < 2 || to_b[i] == npos || !b.at[to_b[i]].found) continue;
        const double wrap_x = line_at(a.d, pa.lines[1]).box.x0;
        const bool block = std::all_of(pa.lines.begin(), pa.lines.end(), [&](const auto& at) {
            const Page& p = a.d.pages[at.first];
            const Line& l = line_at(a.d, at);
            return l.box.x0 >= edge(ea, p, l) + 18;
        }) && std::all_of(pa.lines.begin() + 1, pa.lines.end(), [&](const auto& at) {
            return std::abs(line_at(a.d, at).box.x0 - wrap_x) <= 2;
        });
        if (!block) continue;
        const ParagraphPlace& pb = b.at[to_b[i]];
        if (pb.lines.size() < 2) continue;
        const bool flush = std::all_of(pb.lines.begin() + 1, pb.lines.end(), [&](const auto& at) {
            const Page& p = b.d.pages[at.first];
            const Line& l = line_at(b.d, at);
            return l.box.x0 <= edge(eb, p, l) + 4;
        });
        if (flush)
            out[Kind::block_indents_lost].push_back(opening(a.d.paragraphs[i]) + " on " + page_name(pb.page) +
                                                    " starts its lines at the edge");
    }
}

}  // namespace

void compare_pages(const Drawing& a, const Drawing& b, const Allowances& allowed, Differences& out) {
    const Read ra{a, place_paragraphs(a)}, rb{b, place_paragraphs(b)};
    const std::vector<std::size_t> to_b = match_paragraphs(a, b);
    compare_near_empty(ra, rb, to_b, allowed, out);
    compare_captions(ra, rb, out);
    compare_page_numbers(ra, rb, to_b, out);
    if (a.paragraphs.empty() || b.paragraphs.empty()) return;
    compare_breaks(ra, rb, to_b, allowed, out);
    compare_parted(ra, rb, to_b, out);
    compare_block_indents(ra, rb, to_b, out);
    compare_looks(ra, rb, to_b, allowed, out);
    compare_title_block(ra, rb, to_b, out);
}

}  // namespace mq::testing::render::detail

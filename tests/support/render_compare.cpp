// Holding a copy's drawing against the original's: words as a bag, list
// labels by the words that follow them, doubled markers, blank pages,
// centred lines per column, fonts per word and the column layout.
#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/regex.h"
#include "core/text.h"
#include "support/render.h"

namespace mq::testing::render {
namespace {

bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
bool is_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0; }
bool is_hyphen(char32_t c) { return c == '-' || c == 0xAD || c == 0x2010; }

std::u32string decode(std::string_view s) {
    std::u32string out;
    for (std::size_t pos = 0; pos < s.size();) out += text::decode_next(s, pos);
    return out;
}
std::string encode(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) text::append_utf8(out, c);
    return out;
}

// The word as compared: soft hyphens gone, and a hyphen between letters
// too, so that "exam-" "ple" broken at a line end and "First-" "Year"
// broken at its own hyphen both meet their unbroken forms.
std::string key_of(std::string_view word) {
    const std::u32string w = decode(word);
    std::u32string out;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (w[i] == 0xAD) continue;
        if (is_hyphen(w[i]) && i > 0 && i + 1 < w.size() && is_letter(w[i - 1]) && is_letter(w[i + 1])) continue;
        out += w[i];
    }
    return encode(out);
}

// Chinese, Japanese and Korean have no spaces: each character is a word,
// the rest of the token stays whole.
std::vector<std::string> split_cjk(const std::string& word) {
    std::vector<std::string> out;
    std::u32string rest;
    for (char32_t c : decode(word)) {
        if (!is_cjk(c)) {
            rest += c;
            continue;
        }
        if (!rest.empty()) out.push_back(encode(rest)), rest.clear();
        out.push_back(encode(std::u32string(1, c)));
    }
    if (!rest.empty()) out.push_back(encode(rest));
    return out;
}

const Regex& label_pattern() {
    static const Regex r(
        R"(^(?:\(?[0-9]{1,3}[.)]|[0-9]{1,3}(?:\.[0-9]{1,3})+\.?|\(?[a-zA-Z][.)]|\(?[ivxlcdmIVXLCDM]{1,6}[.)]|\[[0-9]{1,3}\]|[\u2022\u25e6\u25aa\u25ab\u2023\u2043\u25cb\u25cf\u25a0\u25a1\u25c6\u25c7\u25ba\u25b8\u2013\u2014*\u00b7o\-\u27a2\u2713\u2714]|[\uf000-\uf0ff])$)");
    return r;
}
bool is_label(std::string_view w) { return label_pattern().match(w).has_value(); }
bool is_marker(std::string_view w) {
    static const Regex r(R"(^(?:\[[0-9]{1,3}\]|\(?[0-9]{1,3}[.)])$)");
    return r.match(w).has_value();
}
bool is_page_number(std::string_view w) {
    static const Regex r(R"(^[-\u2013\u2014(\[]?(?:[0-9]{1,4}|[ivxlcdmIVXLCDM]{1,7})[-\u2013\u2014)\].,]?$)");
    return r.match(w).has_value();
}
bool has_letter(std::string_view s) {
    for (char32_t c : decode(s))
        if (is_letter(c) || is_cjk(c)) return true;
    return false;
}

bool is_furniture(const Page& p, const Line& l) {
    return l.box.mid_y() < FURNITURE_BAND_PT || l.box.mid_y() > p.height - FURNITURE_BAND_PT;
}

struct BodyWord {
    std::string text, key, font;
};

// The words inside the margins, hyphen-broken words joined, line-start
// list labels left out (they are compared as labels).
std::vector<BodyWord> body_words(const Drawing& d) {
    std::vector<BodyWord> out;
    for (const Page& p : d.pages) {
        std::vector<const Line*> lines;
        for (const Line& l : p.lines)
            if (!is_furniture(p, l)) lines.push_back(&l);
        std::string carry, carry_font;
        for (std::size_t li = 0; li < lines.size(); ++li) {
            const std::vector<Word>& ws = lines[li]->words;
            std::size_t leading = 0;  // the label, or a label doubled ("[1] [1]")
            for (std::size_t wi = 0; wi < ws.size(); ++wi) {
                const bool label = wi == 0 ? is_label(ws[0].text) : is_marker(ws[0].text) && is_marker(ws[wi].text);
                if (wi == leading && carry.empty() && wi + 1 < ws.size() && wi < 2 && label) {
                    ++leading;
                    continue;
                }
                std::string text = carry + ws[wi].text;
                const std::string font = carry.empty() ? ws[wi].font + (ws[wi].bold ? "+b" : "") + (ws[wi].italic ? "+i" : "") : carry_font;
                carry.clear();
                const std::u32string t = decode(text);
                const bool last = wi + 1 == ws.size() && li + 1 < lines.size();
                if (last && t.size() > 1 && is_hyphen(t.back()) && is_letter(t[t.size() - 2]) &&
                    !lines[li + 1]->words.empty() && is_letter(decode(lines[li + 1]->words[0].text).front())) {
                    carry = text, carry_font = font;
                    continue;
                }
                for (std::string& part : split_cjk(text)) out.push_back({part, key_of(part), font});
            }
        }
        if (!carry.empty())
            for (std::string& part : split_cjk(carry)) out.push_back({part, key_of(part), carry_font});
    }
    return out;
}

// The distinct running-head and footer lines, page numbers left out.
std::set<std::string> furniture_lines(const Drawing& d) {
    std::set<std::string> out;
    for (const Page& p : d.pages)
        for (const Line& l : p.lines) {
            if (!is_furniture(p, l)) continue;
            std::string text;
            for (const Word& w : l.words)
                if (!is_page_number(w.text)) text += (text.empty() ? "" : " ") + w.text;
            if (!text.empty()) out.insert(text);
        }
    return out;
}

std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream s(line);
    for (std::string w; s >> w;) out.push_back(w);
    return out;
}

// Removes from `lost` and `added` each pair that `same` matches.
template <class F>
void drop_pairs(std::vector<std::string>& lost, std::vector<std::string>& added, F&& same) {
    for (auto a = added.begin(); a != added.end();) {
        auto l = std::find_if(lost.begin(), lost.end(), [&](const std::string& w) { return same(w, *a); });
        if (l == lost.end()) {
            ++a;
            continue;
        }
        lost.erase(l);
        a = added.erase(a);
    }
}

std::string core_of(std::string_view w) {
    std::string out;
    for (char32_t c : decode(w))
        if (is_letter(c) || is_cjk(c) || (c >= '0' && c <= '9'))
            text::append_utf8(out, c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

void compare_words(const Drawing& a, const Drawing& b, const Allowances& allowed, Differences& out) {
    std::map<std::string, std::vector<std::string>> bag_a, bag_b;
    for (BodyWord& w : body_words(a)) bag_a[w.key].push_back(w.text);
    for (BodyWord& w : body_words(b)) bag_b[w.key].push_back(w.text);
    std::vector<std::string> lost, added;
    for (const auto& [key, ws] : bag_a) {
        const std::size_t have = bag_b.count(key) ? bag_b[key].size() : 0;
        for (std::size_t i = have; i < ws.size(); ++i) lost.push_back(ws[i]);
    }
    for (const auto& [key, ws] : bag_b) {
        const std::size_t had = bag_a.count(key) ? bag_a[key].size() : 0;
        for (std::size_t i = had; i < ws.size(); ++i) added.push_back(ws[i]);
    }
    if (allowed.reference_markers) {
        std::erase_if(lost, [](const std::string& w) { return is_marker(w); });
        std::erase_if(added, [](const std::string& w) { return is_marker(w); });
    }
    if (allowed.heading_end_marks)
        drop_pairs(lost, added, [](const std::string& l, const std::string& a) { return a == l + "." || a == l + ":"; });
    if (allowed.entry_rewrites) {
        drop_pairs(lost, added, [](const std::string& l, const std::string& a) { return core_of(l) == core_of(a); });
        static const std::set<std::string> ieee_words{"and", "vol.", "no.", "pp.", "&"};
        for (auto* list : {&lost, &added})
            std::erase_if(*list, [](const std::string& w) { return core_of(w).empty() || ieee_words.count(w); });
    }

    // Running heads and footers: each distinct line once, whatever the page count.
    const std::set<std::string> fa = furniture_lines(a), fb = furniture_lines(b);
    const std::set<std::string> header_words(allowed.header_words.begin(), allowed.header_words.end());
    for (const std::string& line : fa)
        if (!fb.count(line) && !allowed.header_replaced)
            for (std::string& w : words_of(line)) lost.push_back(std::move(w));
    for (const std::string& line : fb)
        if (!fa.count(line))
            for (std::string& w : words_of(line))
                if (!header_words.count(w)) added.push_back(std::move(w));
    std::sort(lost.begin(), lost.end());
    std::sort(added.begin(), added.end());
    out[Kind::words_lost] = std::move(lost);
    out[Kind::words_added] = std::move(added);
}

// Each body line's label ("" for none) under the first three words after it.
std::map<std::string, std::vector<std::string>> line_starts(const Drawing& d) {
    std::map<std::string, std::vector<std::string>> out;
    for (const Page& p : d.pages)
        for (const Line& l : p.lines) {
            if (is_furniture(p, l)) continue;
            const bool labelled = l.words.size() > 1 && is_label(l.words[0].text);
            std::string key;
            for (std::size_t i = labelled ? 1 : 0, n = 0; i < l.words.size() && n < 3; ++i, ++n)
                key += (key.empty() ? "" : " ") + key_of(l.words[i].text);
            if (!key.empty()) out[key].push_back(labelled ? l.words[0].text : "");
        }
    return out;
}

void compare_labels(const Drawing& a, const Drawing& b, const Allowances& allowed, Differences& out) {
    const auto sa = line_starts(a), sb = line_starts(b);
    const auto labels = [](const std::vector<std::string>& v) {
        std::vector<std::string> out;
        for (const std::string& l : v)
            if (!l.empty()) out.push_back(l);
        return out;
    };
    for (const auto& [key, va] : sa) {
        auto it = sb.find(key);
        if (it == sb.end()) continue;
        const std::vector<std::string> la = labels(va), lb = labels(it->second);
        const auto excused = [&](const std::string& l) { return allowed.reference_markers && is_marker(l); };
        const std::size_t both = std::min(la.size(), lb.size());
        for (std::size_t i = 0; i < both; ++i)
            if (la[i] != lb[i] && !(excused(la[i]) && excused(lb[i])))
                out[Kind::labels_changed].push_back("\u201c" + la[i] + "\u201d \u2192 \u201c" + lb[i] + "\u201d before \u201c" +
                                                    key + "\u201d");
        for (std::size_t i = both; i < lb.size(); ++i)
            if (!excused(lb[i])) out[Kind::labels_appeared].push_back("\u201c" + lb[i] + "\u201d before \u201c" + key + "\u201d");
        for (std::size_t i = both; i < la.size(); ++i)
            if (!excused(la[i])) out[Kind::labels_vanished].push_back("\u201c" + la[i] + "\u201d before \u201c" + key + "\u201d");
    }
}

// Lines that begin with one reference number twice ("[1] [1]", "[2] (2)").
std::map<std::string, int> doubled_lines(const Drawing& d) {
    static const Regex twice(R"(^(?:\[([0-9]+)\]|\(([0-9]+)\)|([0-9]+)\.)\s*(?:\[([0-9]+)\]|\(([0-9]+)\)|([0-9]+)\.)(?:\s|$))");
    std::map<std::string, int> out;
    for (const Page& p : d.pages)
        for (const Line& l : p.lines) {
            const std::string text = l.text();
            auto m = twice.match(text);
            if (!m) continue;
            const std::string first = m->str(1) + m->str(2) + m->str(3), second = m->str(4) + m->str(5) + m->str(6);
            if (first == second) ++out[text];
        }
    return out;
}

void compare_doubled(const Drawing& a, const Drawing& b, Differences& out) {
    const auto da = doubled_lines(a);
    for (const auto& [line, n] : doubled_lines(b)) {
        const int had = da.count(line) ? da.at(line) : 0;
        for (int i = had; i < n; ++i) out[Kind::doubled_markers].push_back(line);
    }
}

bool blank(const Page& p) {
    return std::none_of(p.lines.begin(), p.lines.end(), [&](const Line& l) { return !is_furniture(p, l); });
}

// A blank page's neighbours: the last body line before it, the first after.
std::string blank_context(const Drawing& d, std::size_t i) {
    std::string before, after;
    for (std::size_t k = i; k-- > 0 && before.empty();)
        for (const Line& l : d.pages[k].lines)
            if (!is_furniture(d.pages[k], l)) before = l.text();
    for (std::size_t k = i + 1; k < d.pages.size() && after.empty(); ++k)
        for (const Line& l : d.pages[k].lines)
            if (!is_furniture(d.pages[k], l)) {
                after = l.text();
                break;
            }
    return before + "\n" + after;
}

void compare_blank_pages(const Drawing& a, const Drawing& b, Differences& out) {
    std::multiset<std::string> had;
    std::size_t blank_a = 0, blank_b = 0;
    for (std::size_t i = 0; i < a.pages.size(); ++i)
        if (blank(a.pages[i])) ++blank_a, had.insert(blank_context(a, i));
    std::vector<std::string> fresh;
    for (std::size_t i = 0; i < b.pages.size(); ++i) {
        if (!blank(b.pages[i])) continue;
        ++blank_b;
        const std::string ctx = blank_context(b, i);
        if (auto it = had.find(ctx); it != had.end()) {
            had.erase(it);
            continue;
        }
        const std::string before = ctx.substr(0, ctx.find('\n'));
        fresh.push_back("page " + std::to_string(i + 1) + " (after \u201c" + before.substr(0, 60) + "\u201d)");
    }
    // Reflow moves the neighbours of a blank page the original had too.
    const std::size_t excess = blank_b > blank_a ? blank_b - blank_a : 0;
    if (fresh.size() > excess) fresh.erase(fresh.begin(), fresh.end() - static_cast<std::ptrdiff_t>(excess));
    out[Kind::blank_pages] = std::move(fresh);
}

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

void compare_fonts(const Drawing& a, const Drawing& b, const Allowances& allowed, Differences& out) {
    std::map<std::string, std::vector<std::string>> fa, fb;
    std::map<std::string, std::string> shown;
    for (BodyWord& w : body_words(a))
        if (!w.font.empty()) fa[w.key].push_back(w.font);
    for (BodyWord& w : body_words(b))
        if (!w.font.empty()) fb[w.key].push_back(w.font), shown.emplace(w.key, w.text);
    const auto family = [](const std::string& f) { return f.substr(0, f.find('+')); };
    const std::set<std::string> fonts(allowed.fonts.begin(), allowed.fonts.end());
    for (auto& [key, va] : fa) {
        auto it = fb.find(key);
        if (it == fb.end()) continue;
        std::vector<std::string> xa = va, xb = it->second, only_a, only_b;
        std::sort(xa.begin(), xa.end());
        std::sort(xb.begin(), xb.end());
        std::set_difference(xa.begin(), xa.end(), xb.begin(), xb.end(), std::back_inserter(only_a));
        std::set_difference(xb.begin(), xb.end(), xa.begin(), xa.end(), std::back_inserter(only_b));
        for (std::size_t i = 0; i < std::min(only_a.size(), only_b.size()); ++i) {
            const std::string &from = only_a[i], &to = only_b[i];
            const bool family_ok = family(from) == family(to) || fonts.count(family(to));
            const bool style_ok = from.substr(family(from).size()) == to.substr(family(to).size()) || allowed.font_styles;
            if (family_ok && style_ok) continue;
            out[Kind::fonts_changed].push_back(shown[key] + ": " + from + " \u2192 " + to);
        }
    }
}

std::int64_t number(const nlohmann::json& j, const char* key) {
    if (!j.is_object() || !j.contains(key)) return 0;
    const nlohmann::json& v = j[key];
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number()) return static_cast<std::int64_t>(v.get<double>());
    return 0;
}

}  // namespace

std::string_view kind_name(Kind kind) {
    static constexpr std::array<std::string_view, KIND_COUNT> names{
        "words_lost",      "words_added",       "labels_changed", "labels_appeared",
        "labels_vanished", "doubled_markers",   "blank_pages",    "no_longer_centred",
        "newly_centred",   "fonts_changed",     "columns_changed"};
    return names[static_cast<std::size_t>(kind)];
}

bool Differences::empty() const {
    return std::all_of(items.begin(), items.end(), [](const auto& v) { return v.empty(); });
}

std::string Differences::describe() const {
    std::string out;
    for (std::size_t k = 0; k < KIND_COUNT; ++k) {
        const auto& v = items[k];
        if (v.empty()) continue;
        out += std::string(kind_name(static_cast<Kind>(k))) + " " + std::to_string(v.size()) + ": ";
        for (std::size_t i = 0; i < std::min<std::size_t>(v.size(), 12); ++i) out += (i ? " | " : "") + v[i];
        if (v.size() > 12) out += " | \u2026";
        out += "\n";
    }
    return out;
}

std::string drawn_font(std::string_view family) {
    std::string squeezed, lower;
    for (char c : family)
        if (c != ' ') squeezed += c, lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, std::string> metric{
        {"timesnewroman", "LiberationSerif"}, {"times", "LiberationSerif"}, {"arial", "LiberationSans"},
        {"helvetica", "LiberationSans"},      {"couriernew", "LiberationMono"}, {"courier", "LiberationMono"},
        {"calibri", "Carlito"},               {"cambria", "Caladea"}};
    if (auto it = metric.find(lower); it != metric.end()) return it->second;
    return squeezed;
}

Allowances Allowances::from_summary(const nlohmann::json& s) {
    Allowances a;
    const nlohmann::json applied = s.is_object() && s.contains("applied") ? s["applied"] : nlohmann::json::object();
    const auto has = [&](const char* key) { return applied.is_object() && applied.contains(key) && !applied[key].is_null(); };
    a.reference_markers = number(s, "reference_numbering_added") + number(s, "reference_numbering_normalized") +
                              number(s, "reference_numbering_stripped") >
                          0;
    a.entry_rewrites = number(s, "reference_entries_reformatted") > 0;
    const std::int64_t headings = number(s, "headings_formatted") + number(s, "headings_pseudo_formatted");
    a.heading_end_marks = headings > 0;
    if (has("running_head") && applied["running_head"].is_object())
        if (auto t = applied["running_head"].value("running_head", std::string()); !t.empty()) a.header_words = words_of(t);
    a.header_replaced = has("running_head") || has("page_number");
    a.realigned_lines = static_cast<std::size_t>(headings + number(s, "title_page_formatted") +
                                                 number(s, "reference_heading_formatted") + (has("abstract_heading") ? 1 : 0) +
                                                 (has("mla_title_format") ? 1 : 0));
    if (has("font_family") && applied["font_family"].is_string())
        a.fonts.push_back(drawn_font(applied["font_family"].get<std::string>()));
    a.font_styles = headings + number(s, "title_page_formatted") + number(s, "reference_heading_formatted") > 0 ||
                    has("abstract_heading") || has("mla_title_format") || has("caption_typography") || has("keywords");
    a.columns = has("columns");
    return a;
}

Differences compare(const Drawing& original, const Drawing& copy, const Allowances& allowed) {
    Differences d;
    compare_words(original, copy, allowed, d);
    compare_labels(original, copy, allowed, d);
    compare_doubled(original, copy, d);
    compare_blank_pages(original, copy, d);
    compare_layout(original, copy, allowed, d);
    compare_fonts(original, copy, allowed, d);
    return d;
}

Differences compare(const std::string& original_pdf, const std::string& copy_pdf, const Allowances& allowed) {
    return compare(read_drawing(original_pdf), read_drawing(copy_pdf), allowed);
}

}  // namespace mq::testing::render

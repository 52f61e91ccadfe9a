// The copy's words, list labels, reference markers, blank pages and fonts
// against the original's.
#include <algorithm>
#include <map>
#include <set>

#include "core/regex.h"
#include "core/text.h"
#include "support/render_parts.h"

namespace mq::testing::render::detail {
namespace {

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


}  // namespace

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
    // A word broken at a line end in one drawing and written with a
    // suspended hyphen ("department- or") in the other; a line broken before
    // a dash or an ellipsis ("purposes" "\u2014much"); a dash drawn apart from
    // both its numbers ("1267 \u2013 1274", the dash alone is label-like and
    // not in the bag).
    using Words = std::vector<std::string>;
    for (auto [joined, parts] : {std::pair<Words*, Words*>{&lost, &added}, std::pair<Words*, Words*>{&added, &lost}}) {
        // Takes both halves out of `parts` when both are there.
        const auto take = [parts = parts](const std::u32string& x, const std::u32string& y) {
            auto first = std::find(parts->begin(), parts->end(), encode(x));
            auto second = std::find(parts->begin(), parts->end(), encode(y));
            if (first == parts->end() || second == parts->end() || first == second) return false;
            parts->erase(std::max(first, second));
            parts->erase(std::min(first, second));
            return true;
        };
        for (auto j = joined->begin(); j != joined->end();) {
            bool dropped = false;
            const std::u32string w = decode(*j);
            for (std::size_t cut = 1; cut < w.size() && !dropped; ++cut) {
                const char32_t c = w[cut - 1], d = w[cut];
                const bool dash = d == 0x2013 || d == 0x2014;
                if (cut + 1 < w.size() && (is_hyphen(c) || c == 0x2013 || c == 0x2014 || c == '/'))
                    dropped = take(w.substr(0, cut), w.substr(cut));
                if (!dropped && (dash || d == 0x2026)) dropped = take(w.substr(0, cut), w.substr(cut));
                if (!dropped && dash && cut + 1 < w.size()) dropped = take(w.substr(0, cut), w.substr(cut + 1));
            }
            j = dropped ? joined->erase(j) : j + 1;
        }
    }
    // A label drawn close up to its text ("C.Two-dimensional") in one drawing
    // and apart in the other: labels are compared as labels.
    const auto glued = [](const std::string& whole, const std::string& word) {
        return whole.size() > word.size() && whole.ends_with(word) && has_letter(word) &&
               is_label(whole.substr(0, whole.size() - word.size()));
    };
    drop_pairs(lost, added, glued);
    drop_pairs(added, lost, glued);
    if (allowed.reference_markers) {
        std::erase_if(lost, [](const std::string& w) { return is_marker(w); });
        std::erase_if(added, [](const std::string& w) { return is_marker(w); });
    }
    drop_pairs(lost, added, [&](const std::string& l, const std::string& a) {
        return (a == l + "." || a == l + ":") && allowed.end_mark_added(a);
    });
    if (allowed.entry_rewrites) {
        drop_pairs(lost, added, [](const std::string& l, const std::string& a) { return core_of(l) == core_of(a); });
        static const std::set<std::string> ieee_words{"and", "vol.", "no.", "pp.", "&"};
        for (auto* list : {&lost, &added})
            std::erase_if(*list, [](const std::string& w) { return core_of(w).empty() || ieee_words.count(w); });
    }

    // Running heads and footers: each distinct line once, whatever the page count.
    const std::set<std::string> fa = furniture_lines(a), fb = furniture_lines(b);
    const std::set<std::string> header_words(allowed.header_words.begin(), allowed.header_words.end());
    // The words of those lines as a bag, so that a head wrapped onto a second
    // line by a narrower text width is the same head.
    std::vector<std::string> outer_lost, outer_added;
    for (const std::string& line : fa)
        if (!fb.count(line) && !allowed.header_replaced)
            for (std::string& w : words_of(line)) outer_lost.push_back(std::move(w));
    for (const std::string& line : fb)
        if (!fa.count(line))
            for (std::string& w : words_of(line))
                if (!header_words.count(w)) outer_added.push_back(std::move(w));
    const auto same = [](const std::string& x, const std::string& y) { return x == y; };
    drop_pairs(outer_lost, outer_added, same);
    // Words that moved between the margin and the text area (a first-page
    // header drawn lower or higher) are on the page still.
    drop_pairs(lost, outer_added, same);
    drop_pairs(outer_lost, added, same);
    lost.insert(lost.end(), outer_lost.begin(), outer_lost.end());
    added.insert(added.end(), outer_added.begin(), outer_added.end());
    std::sort(lost.begin(), lost.end());
    std::sort(added.begin(), added.end());
    out[Kind::words_lost] = std::move(lost);
    out[Kind::words_added] = std::move(added);
}

// Each body line's label ("" for none) under the first three words after it.
// With `marks` (the copy's), a heading's last word keys without the end
// mark the fix reports adding to it.
std::map<std::string, std::vector<std::string>> line_starts(const Drawing& d, const Allowances* marks = nullptr) {
    std::map<std::string, std::vector<std::string>> out;
    const auto key_word = [&](const Line& l, std::size_t i) {
        std::string k = key_of(l.words[i].text);
        if (marks && i + 1 == l.words.size() && k.size() > 1 && (k.back() == '.' || k.back() == ':') &&
            marks->end_mark_added(l.words[i].text))
            k.pop_back();
        return k;
    };
    std::set<const Line*> taken;  // the text lines of labels set apart
    for (const Page& p : d.pages)
        for (std::size_t li = 0; li < p.lines.size(); ++li) {
            const Line& l = p.lines[li];
            if (is_furniture(p, l)) continue;
            // A label set far from its text is a line of its own beside it.
            if (l.words.size() == 1 && is_label(l.words[0].text)) {
                const Line* text = nullptr;
                for (const Line& o : p.lines) {
                    const double overlap = std::min(l.box.y1, o.box.y1) - std::max(l.box.y0, o.box.y0);
                    if (&o != &l && overlap > 0.5 * l.box.height() && o.box.x0 > l.box.x1 &&
                        (!text || o.box.x0 < text->box.x0))
                        text = &o;
                }
                if (text) {
                    std::string key;
                    for (std::size_t i = 0; i < text->words.size() && i < 3; ++i)
                        key += (key.empty() ? "" : " ") + key_word(*text, i);
                    out[key].push_back(l.words[0].text);
                    taken.insert(text);
                    continue;
                }
            }
            if (taken.count(&l)) continue;
            const bool labelled = l.words.size() > 1 && is_label(l.words[0].text);
            std::string key;
            for (std::size_t i = labelled ? 1 : 0, n = 0; i < l.words.size() && n < 3; ++i, ++n)
                key += (key.empty() ? "" : " ") + key_word(l, i);
            if (!key.empty()) out[key].push_back(labelled ? l.words[0].text : "");
        }
    return out;
}

// Every label-like word with the word after it ("23.87" "times"), wherever
// it stands: a number that began a line in one drawing and stands inside
// one in the other was reflowed, not numbered anew.
std::map<std::pair<std::string, std::string>, std::size_t> labels_in_text(const Drawing& d) {
    std::vector<const Word*> words;
    for (const Page& p : d.pages)
        for (const Line& l : p.lines)
            if (!is_furniture(p, l))
                for (const Word& w : l.words) words.push_back(&w);
    std::map<std::pair<std::string, std::string>, std::size_t> out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!is_label(words[i]->text)) continue;
        if (i + 1 < words.size()) ++out[{words[i]->text, key_of(words[i + 1]->text)}];
    }
    return out;
}

void compare_labels(const Drawing& a, const Drawing& b, const Allowances& allowed, Differences& out) {
    const auto sa = line_starts(a), sb = line_starts(b, &allowed);
    std::set<int> removed;  // the numbers of reference labels the fix reports removing
    const auto ta = labels_in_text(a), tb = labels_in_text(b);
    // The other drawing sets this label before these words more often than
    // at the starts of its lines: once inside a line.
    const auto inline_in = [](const auto& text, const std::string& label, const std::string& key,
                              const std::vector<std::string>& starts) {
        const auto it = text.find({label, key.substr(0, key.find(' '))});
        return it != text.end() && it->second > static_cast<std::size_t>(std::count(starts.begin(), starts.end(), label));
    };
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
            if (!excused(lb[i]) && !inline_in(ta, lb[i], key, la))
                out[Kind::labels_appeared].push_back("\u201c" + lb[i] + "\u201d before \u201c" + key + "\u201d");
        for (std::size_t i = both; i < la.size(); ++i) {
            if (inline_in(tb, la[i], key, lb)) continue;
            if (!excused(la[i])) out[Kind::labels_vanished].push_back("\u201c" + la[i] + "\u201d before \u201c" + key + "\u201d");
            else if (std::string digits = core_of(la[i]); !digits.empty() && digits.size() <= 3 && !has_letter(digits))
                removed.insert(std::stoi(digits));
        }
    }
    compare_citations(b, removed, out);
}

// Numeric citations the copy's text still holds ("[2]", "(1)", "(1\u20135)",
// "[3, 4]", a raised "2") that name a number the reference list no longer
// draws.
void compare_citations(const Drawing& b, const std::set<int>& numbers_removed, Differences& out) {
    if (numbers_removed.empty()) return;
    static const Regex cited(
        R"((?<![\w(\[])[\[(]([0-9]{1,3})(?:\s*[,;\u2013\u2014-]\s*[0-9]{1,3})*[\])])");
    static const Regex raised(R"(^[0-9]{1,3}(?:[,\u2013-][0-9]{1,3})*$)");
    const auto removed = [&](const std::string& n) { return numbers_removed.count(std::stoi(n)) > 0; };
    for (std::size_t pi = 0; pi < b.pages.size(); ++pi)
        for (const Line& l : b.pages[pi].lines) {
            if (l.furniture) continue;
            const std::string text = l.text();
            for (const Match& m : cited.finditer(text)) {
                // A label the line begins with is the list's, not a citation.
                if (m.start() == 0 && is_label(l.words.front().text)) continue;
                if (removed(m.str(1)))
                    out[Kind::citations_orphaned].push_back("\u201c" + m.str() + "\u201d on page " + std::to_string(pi + 1));
            }
            // A superscript number: smaller than its line's words and raised;
            // on the first page it marks an author's affiliation.
            if (pi == 0) continue;
            std::vector<double> heights;
            for (const Word& w : l.words) heights.push_back(w.box.height());
            if (heights.size() < 3) continue;
            std::nth_element(heights.begin(), heights.begin() + heights.size() / 2, heights.end());
            const double usual = heights[heights.size() / 2];
            double base = 0;
            for (const Word& w : l.words) base = std::max(base, w.box.y1);
            for (std::size_t wi = 1; wi < l.words.size(); ++wi) {
                const Word& w = l.words[wi];
                if (!raised.match(w.text) || w.box.height() > 0.8 * usual || w.box.y1 > base - 0.2 * usual) continue;
                if (removed(w.text.substr(0, w.text.find_first_not_of("0123456789"))))
                    out[Kind::citations_orphaned].push_back("raised \u201c" + w.text + "\u201d after \u201c" +
                                                            l.words[wi - 1].text + "\u201d on page " + std::to_string(pi + 1));
            }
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

// No text inside the margins and no picture either (a figure on a page of
// its own fills it; a logo in the outer eighth of the page is furniture).
bool blank(const Page& p) {
    const bool picture = std::any_of(p.pictures.begin(), p.pictures.end(), [&](const Box& pic) {
        return pic.mid_y() > 0.125 * p.height && pic.mid_y() < 0.875 * p.height;
    });
    return !picture && std::none_of(p.lines.begin(), p.lines.end(), [&](const Line& l) { return !is_furniture(p, l); });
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

void compare_fonts(const Drawing& a, const Drawing& b, const Allowances& allowed, Differences& out) {
    std::map<std::string, std::vector<std::string>> fa, fb;
    std::map<std::string, std::string> shown;
    // A word's font is the one at its middle: a lone comma or bracket at the
    // seam of two spans, or split from a word it was drawn in, may take its
    // neighbour's, and nobody reads a font off a comma. Words with a letter
    // or digit count.
    const auto counted = [](const BodyWord& w) {
        const std::u32string k = decode(w.key);
        return !w.font.empty() && std::any_of(k.begin(), k.end(), [](char32_t c) { return text::isalnum(c); });
    };
    for (BodyWord& w : body_words(a))
        if (counted(w)) fa[w.key].push_back(w.font);
    for (BodyWord& w : body_words(b))
        if (counted(w)) fb[w.key].push_back(w.font), shown.emplace(w.key, w.text);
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
        const auto excused = [&](const std::string& from, const std::string& to) {
            const bool family_ok = family(from) == family(to) || fonts.count(family(to));
            const bool style_ok = from.substr(family(from).size()) == to.substr(family(to).size()) || allowed.font_styles;
            return family_ok && style_ok;
        };
        // Each drawn font of the copy is first taken as a change the fix
        // reports, where one fits; what is left is reported in pairs.
        drop_pairs(only_a, only_b, excused);
        for (std::size_t i = 0; i < std::min(only_a.size(), only_b.size()); ++i)
            out[Kind::fonts_changed].push_back(shown[key] + ": " + only_a[i] + " \u2192 " + only_b[i]);
    }
}

}  // namespace mq::testing::render::detail

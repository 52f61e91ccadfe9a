// Words as the comparison counts them, and the furniture of a drawing.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include "core/regex.h"
#include "core/text.h"
#include "support/render_parts.h"

namespace mq::testing::render {
namespace detail {
namespace {

const Regex& label_pattern() {
    static const Regex r(
        R"(^(?:[0-9]{1,2}[.)]|\([0-9]{1,2}\)|[0-9]{1,2}(?:\.[0-9]{1,2})+\.?|[a-zA-Z][.)]|\([a-zA-Z]\)|)"
        R"([ivxlcdmIVXLCDM]{1,6}[.)]|\([ivxlcdmIVXLCDM]{1,6}\)|\[[0-9]{1,3}\]|)"
        R"([\u2022\u25e6\u25aa\u25ab\u2023\u2043\u25cb\u25cf\u25a0\u25a1\u25c6\u25c7\u25ba\u25b8\u2013\u2014*\u00b7o\-\u27a2\u2713\u2714]|)"
        R"([\uf000-\uf0ff])$)");
    return r;
}

// A table of contents' dot leaders and the page numbers after them
// ("Introduction.......12") change with the pagination; the entry's words stay.
std::string without_leader(const std::string& word) {
    static const Regex leader(R"([.…·_]{3,}[0-9ivxlcdmIVXLCDM]*$)");
    if (auto m = leader.search(word)) return word.substr(0, m->start());
    return word;
}

// What stands for a leader's page number in the words: its value changes
// with the pagination, that it is drawn does not.
const std::string LEADER_NUMBER = "(page number)";

bool ends_in_leader(const std::string& word) { return word.size() >= without_leader(word).size() + 4; }

}  // namespace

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

bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
bool is_letter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0xC0; }
bool is_hyphen(char32_t c) { return c == '-' || c == 0xAD || c == 0x2010; }
// Where LibreOffice breaks a word at a line end: hyphens, dashes, slashes.
bool is_break(char32_t c) { return is_hyphen(c) || c == 0x2013 || c == 0x2014 || c == '/'; }
bool is_alnum(char32_t c) { return is_letter(c) || (c >= '0' && c <= '9'); }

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


std::string furniture_text(const Line& l) {
    std::string text;
    for (const Word& w : l.words)
        if (!is_page_number(w.text)) text += (text.empty() ? "" : " ") + w.text;
    return text;
}


std::vector<BodyWord> body_words(const Drawing& d) {
    std::vector<const Line*> lines;  // a word may break across a column or a page
    for (const Page& p : d.pages)
        for (const Line& l : p.lines)
            if (!is_furniture(p, l)) lines.push_back(&l);
    std::vector<BodyWord> out;
    const auto add = [&](std::string text, const std::string& font) {
        const std::string whole = text;
        text = without_leader(text);
        if (text.size() < whole.size() && std::isalnum(static_cast<unsigned char>(whole.back())))
            out.push_back({LEADER_NUMBER, LEADER_NUMBER, ""});
        // A drawn word has the font at its middle; the characters of one that
        // mixes Chinese and Latin text may be drawn in others.
        std::vector<std::string> parts = split_cjk(text);
        const auto cjk = [](const std::string& part) { return is_cjk(decode(part).front()); };
        const bool mixed = std::any_of(parts.begin(), parts.end(), cjk) && !std::all_of(parts.begin(), parts.end(), cjk);
        const std::string known = mixed ? std::string() : font;
        for (std::string& part : parts) out.push_back({part, key_of(part), known});
    };
    std::string carry, carry_font;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const std::vector<Word>& ws = lines[li]->words;
        for (std::size_t wi = 0; wi < ws.size(); ++wi) {
            // Labels are compared as labels, wherever reflow puts them.
            if (carry.empty() && is_label(ws[wi].text)) continue;
            // A leader's page number, drawn apart from its dots (which may be
            // drawn close up to the entry's last word: "Method....... 12";
            // an ellipsis before a number in the text is no leader).
            if (wi > 0 && wi + 1 == ws.size() && is_page_number(ws[wi].text) && ends_in_leader(ws[wi - 1].text)) {
                out.push_back({LEADER_NUMBER, LEADER_NUMBER, ""});
                continue;
            }
            const std::string text = carry + ws[wi].text;
            const std::string font =
                carry.empty() ? ws[wi].font + (ws[wi].bold ? "+b" : "") + (ws[wi].italic ? "+i" : "") : carry_font;
            carry.clear();
            const std::u32string t = decode(text);
            const bool last = wi + 1 == ws.size() && li + 1 < lines.size();
            if (last && t.size() > 1 && is_break(t.back()) && !is_break(t[t.size() - 2]) &&
                is_alnum(decode(lines[li + 1]->words[0].text).front())) {
                carry = text, carry_font = font;
                continue;
            }
            add(text, font);
        }
    }
    return out;
}

std::set<std::string> furniture_lines(const Drawing& d) {
    std::set<std::string> out;
    for (const Page& p : d.pages)
        for (const Line& l : p.lines) {
            if (!is_furniture(p, l)) continue;
            if (std::string text = furniture_text(l); !text.empty()) out.insert(text);
        }
    return out;
}

std::vector<std::string> words_of(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream s(line);
    for (std::string w; s >> w;) out.push_back(w);
    return out;
}

std::string core_of(std::string_view w) {
    std::string out;
    for (char32_t c : decode(w))
        if (is_letter(c) || is_cjk(c) || (c >= '0' && c <= '9'))
            text::append_utf8(out, c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

}  // namespace detail

using namespace detail;

void mark_furniture(Drawing& d) {
    const auto outer = [](const Page& p, const Line& l) {
        return l.box.mid_y() < p.height / 8 || l.box.mid_y() > p.height * 7 / 8;
    };
    // (text, height) of the outer lines of each page; a title repeated at the
    // top of the text's first page is no running head, so three pages it takes
    std::map<std::pair<std::string, long>, std::set<std::size_t>> seen;
    for (std::size_t i = 0; i < d.pages.size(); ++i)
        for (const Line& l : d.pages[i].lines)
            if (outer(d.pages[i], l))
                seen[{furniture_text(l), std::lround(l.box.mid_y() / 3)}].insert(i);
    const auto repeated = [&](const std::string& text, double y, std::size_t page) {
        for (long at : {std::lround(y / 3) - 1, std::lround(y / 3), std::lround(y / 3) + 1})
            if (auto it = seen.find({text, at}); it != seen.end())
                if (it->second.size() >= std::min<std::size_t>(3, d.pages.size()) && (it->second.size() > 1 || !it->second.count(page)))
                    return true;
        return false;
    };
    // A number just before the text beside it is a label ("II." of a heading
    // at the top of a page, "[1]" of a reference set at its hanging indent)
    // or a note mark ("1" of an affiliation line), not a page number. A
    // label with its mark may stand as far from its text as a half-inch
    // hanging indent puts it, and so may a bullet: list items at the tops of
    // three pages are no running head.
    const auto labels_text = [](const Page& p, const Line& l) {
        const std::string& w = l.words.back().text;
        if (l.words.size() != 1) return false;
        const double reach = is_label(w) || w.ends_with(".") || w.ends_with(")") || w.ends_with("]") ? 36 : 6;
        return std::any_of(p.lines.begin(), p.lines.end(), [&](const Line& o) {
            const double overlap = std::min(l.box.y1, o.box.y1) - std::max(l.box.y0, o.box.y0);
            return &o != &l && overlap > 0.5 * l.box.height() && o.box.x0 > l.box.x1 && o.box.x0 - l.box.x1 <= reach &&
                   has_letter(o.text());
        });
    };
    const auto in_row_of_numbers = [](const Page& p, const Line& l) {
        return std::any_of(p.lines.begin(), p.lines.end(), [&](const Line& o) {
            const double overlap = std::min(l.box.y1, o.box.y1) - std::max(l.box.y0, o.box.y0);
            return &o != &l && overlap > 0.5 * l.box.height() && o.words.size() == 1 && furniture_text(o).empty();
        });
    };
    for (std::size_t i = 0; i < d.pages.size(); ++i)
        for (Line& l : d.pages[i].lines) {
            if (!outer(d.pages[i], l)) continue;
            const std::string text = furniture_text(l);
            // A row of numbers (a table's heading row near the page's edge,
            // drawn as one line or a line per cell) is no page number.
            const bool page_number = text.empty() && l.words.size() <= 1 && !labels_text(d.pages[i], l) &&
                                     !in_row_of_numbers(d.pages[i], l);
            l.furniture = page_number || (repeated(text, l.box.mid_y(), i) && !labels_text(d.pages[i], l));
        }
}

}  // namespace mq::testing::render

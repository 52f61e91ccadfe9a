// The page numbers as drawn: the number in each page's header or footer,
// read off the page. A copy shows no "0", no number twice and none out of
// sequence where the original did not, and no number on a page that the
// original left unnumbered while it counted its others (a cover).
#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>

#include "support/render_parts.h"

namespace mq::testing::render::detail {
namespace {

constexpr std::size_t npos = static_cast<std::size_t>(-1);

struct Number {
    int value = 0;
    bool roman = false;
    std::string text;
};

// The value of a roman numeral written the usual way ("xiv"), or 0.
int roman_value(const std::string& s) {
    static const std::map<char, int> digit{{'i', 1},   {'v', 5},   {'x', 10},  {'l', 50},
                                           {'c', 100}, {'d', 500}, {'m', 1000}};
    std::string lower;
    for (char c : s) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int value = 0;
    for (std::size_t i = 0; i < lower.size(); ++i) {
        auto it = digit.find(lower[i]);
        if (it == digit.end()) return 0;
        auto next = i + 1 < lower.size() ? digit.find(lower[i + 1]) : digit.end();
        value += next != digit.end() && next->second > it->second ? -it->second : it->second;
    }
    // Written back, it must read the same ("iiii", "vx" are no numerals).
    static const std::pair<int, const char*> parts[]{
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    std::string again;
    for (int rest = value; const auto& [n, text] : parts)
        while (rest >= n) again += text, rest -= n;
    return again == lower ? value : 0;
}

// A page number: below 1000 (a year in a footer is none), in roman
// numerals below 50 (a lone "C" or "D" is a letter).
std::optional<Number> number_of(const std::string& word) {
    std::string core;
    for (char c : word)
        if (std::isalnum(static_cast<unsigned char>(c))) core += c;
    if (core.empty()) return std::nullopt;
    if (std::all_of(core.begin(), core.end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        if (core.size() > 3) return std::nullopt;
        return Number{std::stoi(core), false, core};
    }
    if (const int v = roman_value(core); v > 0 && v < 50) return Number{v, true, core};
    return std::nullopt;
}

// The number a page shows in its header or footer: the first page number
// of its furniture lines that is not a count of pages ("Page 3 of 12").
std::optional<Number> shown(const Page& p) {
    for (const Line& l : p.lines) {
        if (!l.furniture) continue;
        for (std::size_t i = 0; i < l.words.size(); ++i) {
            if (!is_page_number(l.words[i].text)) continue;
            if (i > 0 && (core_of(l.words[i - 1].text) == "of" || l.words[i - 1].text == "/")) continue;
            if (auto n = number_of(l.words[i].text)) return n;
        }
    }
    return std::nullopt;
}

// What a drawing's numbers show that a reader stops at: "0", a number shown
// twice, a number out of sequence. Each item under a key that does not
// depend on where the page falls, so that reflow alone matches them.
struct Faults {
    std::multimap<std::string, std::string> items;  // key -> item
};

Faults faults_of(const std::vector<std::optional<Number>>& numbers) {
    Faults out;
    std::map<std::pair<bool, int>, std::size_t> seen;       // (roman, value) -> first page
    std::optional<std::pair<std::size_t, Number>> last[2];  // the last numbered page, arabic and roman
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (!numbers[i]) continue;
        const Number& n = *numbers[i];
        const std::string shown = "\u201c" + n.text + "\u201d";
        if (n.value == 0) out.items.emplace("0", page_name(i) + " shows " + shown);
        auto& previous = last[n.roman ? 1 : 0];
        if (auto it = seen.find({n.roman, n.value}); it != seen.end()) {
            out.items.emplace("twice", shown + " on " + page_name(it->second) + " and " + page_name(i));
        } else if (previous) {
            const int expected = previous->second.value + static_cast<int>(i - previous->first);
            if (n.value != expected)
                out.items.emplace(n.value < expected ? "back to " + n.text : "on",
                                  shown + " on " + page_name(i) + " after \u201c" + previous->second.text +
                                      "\u201d on " + page_name(previous->first));
        }
        seen.emplace(std::make_pair(n.roman, n.value), i);
        previous = std::make_pair(i, n);
    }
    return out;
}

// Whether a drawing's numbers count its pages: two of them step on as the
// pages do (7 on the page after 6), or half its pages or more show one.
bool counts_pages(const std::vector<std::optional<Number>>& numbers) {
    std::size_t shown = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (!numbers[i]) continue;
        ++shown;
        for (std::size_t j = i + 1; j < numbers.size(); ++j)
            if (numbers[j] && numbers[j]->roman == numbers[i]->roman &&
                numbers[j]->value - numbers[i]->value == static_cast<int>(j - i))
                return true;
    }
    return shown > 0 && 2 * shown >= numbers.size();
}

}  // namespace

void compare_page_numbers(const Read& a, const Read& b, const std::vector<std::size_t>& to_b,
                          Differences& out) {
    std::vector<std::optional<Number>> na, nb;
    for (const Page& p : a.d.pages) na.push_back(shown(p));
    for (const Page& p : b.d.pages) nb.push_back(shown(p));
    Faults had = faults_of(na);
    for (const auto& [key, item] : faults_of(nb).items) {
        if (auto it = had.items.find(key); it != had.items.end()) {
            had.items.erase(it);
            continue;
        }
        out[Kind::page_numbers].push_back(item);
    }
    // A page the original left unnumbered, opening by a break (or the first
    // page), while it numbered others: the copy's page that holds what it
    // opened with shows no number either. A paper that draws no numbers at
    // all leaves no page unnumbered against the others: a table's cell or a
    // contents entry's number at a page's edge is no count of its pages.
    if (a.d.paragraphs.empty() || !counts_pages(na)) return;
    std::map<std::size_t, std::size_t> first_on;  // page -> its first paragraph
    for (std::size_t i = 0; i < a.at.size(); ++i)
        if (a.at[i].found) first_on.emplace(a.at[i].page, i);
    for (const auto& [page, i] : first_on) {
        if (na[page] || (page > 0 && !a.d.paragraphs[i].starts_page)) continue;
        if (to_b[i] == npos || !b.at[to_b[i]].found) continue;
        const std::size_t copy_page = b.at[to_b[i]].page;
        if (copy_page < nb.size() && nb[copy_page])
            out[Kind::page_numbers].push_back(page_name(copy_page) + " numbered \u201c" +
                                              nb[copy_page]->text + "\u201d, where the original's " +
                                              page_name(page) + " with " + opening(a.d.paragraphs[i]) +
                                              " shows none");
    }
}

}  // namespace mq::testing::render::detail

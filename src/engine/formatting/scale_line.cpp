#include "engine/formatting/scale_line.h"

#include <string>
#include <vector>

#include "core/ascii_case.h"
#include "core/regex.h"
#include "core/text.h"

namespace mq::engine::formatting {

namespace {

// Three or more small numbers and nothing else but spaces, tabs, dashes or
// bars (a date "10/09/22" is no scale).
const LazyRegex NUMBER_ROW{R"(^\s*\(?\d{1,2}\)?(?:[\s\-\u2013\u2014|]+\(?\d{1,2}\)?){2,}[\s.]*$)"};
// The anchors of a rating scale.
const LazyRegex ANCHOR{
    R"((?i)\b(?:strongly\s+(?:dis)?agree|(?:very|somewhat)\s+(?:dis)?satisfied|neither\s+agree\s+nor\s+disagree)\b)"};
// A check box or an answer circle.
const LazyRegex OPTION_MARK{R"([\u2610\u2611\u2612\u25A1\u25CB\u25CF\u25EF\u274D\u2B1C])"};
// One sentence ends inside the line: running text, not a row of options.
const LazyRegex SENTENCE_END{R"([.?!]\s+\p{Lu})"};

constexpr std::size_t MAX_SCALE_WORDS = 20;
constexpr std::size_t MAX_OPTION_WORDS = 4;

// Whether `s` has more than `limit` words (as text::split cuts them),
// counted only as far as the answer needs.
bool more_words_than(std::string_view s, std::size_t limit) {
    std::size_t words = 0;
    bool in_word = false;
    std::size_t pos = 0;
    while (pos < s.size()) {
        // An ASCII byte is its own code point.
        const auto byte = static_cast<unsigned char>(s[pos]);
        const bool space =
            byte < 0x80 ? text::isspace(static_cast<char32_t>(s[pos++])) : text::isspace(text::decode_next(s, pos));
        if (space) {
            in_word = false;
        } else if (!in_word) {
            in_word = true;
            if (++words > limit) return true;
        }
    }
    return false;
}

// Three or more short cells set apart by tabs.
bool tabbed_options(std::string_view line) {
    if (line.find('\t') == std::string_view::npos) return false;
    std::size_t cells = 0;
    for (const std::string& cell : text::split(line, "\t")) {
        const std::string c = text::strip(cell);
        if (c.empty()) continue;
        if (more_words_than(c, MAX_OPTION_WORDS)) return false;
        ++cells;
    }
    return cells >= 3;
}

}  // namespace

bool is_scale_line(std::string_view raw) {
    try {
        const std::string line = text::strip(raw);
        if (line.empty()) return false;
        // Each pattern runs only where a byte it needs is there: a row of
        // numbers opens with a digit (of any script) or a parenthesis, a
        // sentence ends in a stop, every anchor ends in "agree" or
        // "satisfied" (no letter of "agree" or "fied" has a case partner
        // outside ASCII) and every mark is a code point from U+2000 on.
        const auto first = static_cast<unsigned char>(line.front());
        if ((first == '(' || (first >= '0' && first <= '9') || first >= 0x80) && NUMBER_ROW->fullmatch(line))
            return true;
        if (more_words_than(line, MAX_SCALE_WORDS)) return false;
        if (line.find_first_of(".?!") != std::string::npos && SENTENCE_END->search(line)) return false;
        // Both ends of the scale, or one beside the tabs of its columns: a
        // sentence that merely says "strongly agree" is running text.
        const std::size_t anchors =
            text::contains_ascii_nocase(line, "agree") || text::contains_ascii_nocase(line, "fied")
                ? ANCHOR->finditer(line).size()
                : 0;
        if (anchors >= 2 || (anchors == 1 && line.find('\t') != std::string::npos)) return true;
        if (line.find('\xE2') != std::string::npos && OPTION_MARK->finditer(line).size() >= 2) return true;
        return tabbed_options(line);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace mq::engine::formatting

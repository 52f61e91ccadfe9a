/*
 * Recognises paragraphs that open with a section number and turns that number into a list of
 * integers, one per level. A text passes length and closing-mark gates, then an equation check,
 * and is last matched against one combined expression that gives only a yes or no. Reading the
 * value is a separate path: parse_section_number tries narrower expressions in a fixed order and
 * hands the captured text to the digit, Roman or Chinese converters. The two paths share no
 * result, so a numbering form added to one has to be added to the other as well. Paragraph-level
 * tests wrap the text tests and answer false when reading throws.
 */
#include "engine/formatting/section_lines.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "docx/node_memo.h"
#include "engine/formatting/pseudo_headings.h"

namespace mq::engine::formatting {

namespace {

const LazyRegex SECTION_HEADING_RE{
    R"(^\s*(?:\d+(?:\.\d+)*\.?\s+\S|\d{1,2}(?:\.\d{1,2})*\.?(?=\p{Han})(?![年月日号])|[IVXLC]+\.\s+\S|[A-Z]\.\s+\S|[一二三四五六七八九十]+[、.．]\s*\S|(?i:chapter|section|part)\s+(?:\d+|[IVXLC]+)\b))"};

// The group stops before an optional closing dot, so "3.2.1. Detail" captures "3.2.1" and
// splitting it leaves no empty last part.
const LazyRegex DECIMAL_FORM{R"(^(\d+(?:\.\d+)*)\.?\s+\S)"};
// A number set straight before Chinese or Japanese text, as those scripts
// are typed without a space ("3内容安全", "2.1以信息为中心的网络"): at most
// two digits a part, and never a date's ("6月", "2023年").
const LazyRegex CJK_DECIMAL_FORM{R"(^(\d{1,2}(?:\.\d{1,2})*)\.?(?=\p{Han})(?![年月日号]))"};
// Case is ignored in both keyword forms, and the word boundary keeps "Part Volume" from being read
// as part V.
const LazyRegex KEYWORD_DECIMAL_FORM{R"((?i)^(?:chapter|section|part)\s+(\d+)\b)"};
const LazyRegex KEYWORD_ROMAN_FORM{R"((?i)^(?:chapter|section|part)\s+([IVXLC]+)\b)"};
const LazyRegex ROMAN_FORM{R"(^([IVXLC]+)\.\s+\S)"};
const LazyRegex LETTER_FORM{R"(^([A-Z])\.\s+\S)"};
const LazyRegex CHINESE_FORM{R"(^([一二三四五六七八九十]+)[、.．])"};

struct CnDigit {
    std::string_view numeral;
    int value;
};
constexpr CnDigit ORD_CN[] = {{"一", 1}, {"二", 2}, {"三", 3}, {"四", 4}, {"五", 5},
                              {"六", 6}, {"七", 7}, {"八", 8}, {"九", 9}, {"十", 10}};

// An empty text matches no entry and gives nullopt, which cn_to_int relies on when nothing stands
// before or after 十.
std::optional<int> ord_cn(std::string_view s) {
    for (const CnDigit& d : ORD_CN)
        if (d.numeral == s) return d.value;
    return std::nullopt;
}

// Gates 1 to 4 of both tests, on the stripped text.
bool has_heading_shape(std::string_view stripped) {
    if (stripped.empty() || text::longer_than(stripped, PSEUDO_HEADING_MAX_LEN)) return false;
    return std::none_of(std::begin(SENTENCE_END), std::end(SENTENCE_END),
                        [&](std::string_view m) { return text::endswith(stripped, m); });
}

std::optional<SectionNumber> one(std::optional<std::int64_t> v) {
    if (!v) return std::nullopt;
    return SectionNumber{*v};
}

// Zero means no usable value here. Letters alone do not rule it out: "IIIIIV" is 5 less five ones,
// which is 0.
std::optional<SectionNumber> roman(std::string_view letters) {
    const std::int64_t v = roman_to_int(letters);
    if (v == 0) return std::nullopt;
    return SectionNumber{v};
}

}  // namespace

bool is_section_heading_text(std::string_view t) {
    const std::string stripped = text::strip(t);
    if (!has_heading_shape(stripped)) return false;
    if (looks_like_equation(stripped)) return false;
    return SECTION_HEADING_RE->match(stripped).has_value();
}

bool is_standalone_heading_text(std::string_view t) { return has_heading_shape(text::strip(t)); }

bool has_standalone_heading_shape(std::string_view stripped) { return has_heading_shape(stripped); }

std::string without_closing_colon(std::string_view t) {
    std::string s = text::strip(t);
    // Returns at the first match, so "Method::" keeps one colon. The strip afterwards drops a
    // space typed before the colon, as in "Method :".
    for (std::string_view colon : {":", "\uFF1A"})
        if (text::endswith(s, colon)) return text::rstrip(s.substr(0, s.size() - colon.size()));
    return s;
}

// Until a word has been judged, length excuses nothing: in "2.1 the Results" the number is passed
// over and "the" fails the text.
bool is_title_cased_text(std::string_view t) {
    bool judged = false;
    for (const std::string& word : text::split(t)) {
        // The word's first letter or digit, and how many letters it has.
        std::optional<char32_t> first;
        std::size_t letters = 0;
        std::size_t pos = 0;
        while (pos < word.size()) {
            const char32_t cp = text::decode_next(word, pos);
            if (!first && text::isalnum(cp)) first = cp;
            if (text::isalpha(cp)) ++letters;
        }
        if (!first || !text::isalpha(*first)) continue;  // "2.1", "13th", "&"
        // Short words (articles, conjunctions, prepositions) may stay lower
        // case after the first word; every other word is capitalised.
        if (judged && letters <= 3) continue;
        if (!text::isupper(*first)) return false;
        judged = true;
    }
    return judged;
}

bool is_section_heading_line(const docx::Paragraph& para) {
    // The body selection and the structural heading map ask it of the same
    // paragraphs: remembered while the paragraph's tree stays as it is.
    thread_local docx::NodeMemo<bool> memo;
    // The catch sits inside the computation, so the false of an unreadable paragraph is an
    // ordinary answer to the memo.
    return docx::recall_or_compute(memo, docx::style_memo_key(para), [&] {
        try {
            return is_section_heading_text(para.text());
        } catch (const std::exception&) {
            return false;
        }
    });
}

bool is_standalone_heading_shape(const docx::Paragraph& para) {
    try {
        return is_standalone_heading_text(para.text());
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<SectionNumber> parse_section_number(std::string_view t) {
    const std::string s = text::strip(t);
    if (s.empty()) return std::nullopt;
    auto decimal = DECIMAL_FORM->match(s);
    if (!decimal) decimal = CJK_DECIMAL_FORM->match(s);
    if (decimal) {
        SectionNumber parts;
        for (const std::string& piece : text::split(decimal->str(1), ".")) {
            auto v = parse_digits(piece);
            // One oversized part drops the whole number, since a shortened list would name a
            // different section.
            if (!v) return std::nullopt;  // beyond int64
            parts.push_back(*v);
        }
        return parts;
    }
    if (auto m = KEYWORD_DECIMAL_FORM->match(s)) return one(parse_digits(m->str(1)));
    if (auto m = KEYWORD_ROMAN_FORM->match(s)) return roman(m->str(1));
    // Tried before the single letter, so "I. Introduction" gives 1 and not 9.
    if (auto m = ROMAN_FORM->match(s)) return roman(m->str(1));
    // The form admits only A to Z, which keeps the result within 1 to 26: "D" gives 4.
    if (auto m = LETTER_FORM->match(s)) return SectionNumber{m->str(1)[0] - 'A' + 1};
    if (auto m = CHINESE_FORM->match(s)) {
        auto v = cn_to_int(m->str(1));
        if (!v || *v == 0) return std::nullopt;
        return SectionNumber{*v};
    }
    return std::nullopt;
}

std::optional<std::int64_t> cn_to_int(std::string_view s) {
    if (s.empty()) return std::nullopt;
    if (s == "十") return 10;
    // Offsets are in bytes, so the units start a whole encoded numeral after the match. "二十三"
    // splits into 2 and 3 and gives 23; in "十二" nothing precedes 十, so the tens default to 1 and
    // the result is 12.
    if (const auto ten = s.find("十"); ten != std::string_view::npos) {
        const int tens = ord_cn(s.substr(0, ten)).value_or(1);
        const int units = ord_cn(s.substr(ten + std::string_view("十").size())).value_or(0);
        return tens * 10 + units;
    }
    if (auto v = ord_cn(s)) return *v;
    return std::nullopt;
}

std::int64_t roman_to_int(std::string_view s) {
    // Upper-casing matters because the keyword form also captures lower-case numerals, as in
    // "chapter iv".
    const std::string letters = text::upper(text::strip(s));
    std::int64_t total = 0;
    int largest = 0;
    for (auto it = letters.rbegin(); it != letters.rend(); ++it) {
        int v = 0;
        switch (*it) {
            case 'I': v = 1; break;
            case 'V': v = 5; break;
            case 'X': v = 10; break;
            case 'L': v = 50; break;
            case 'C': v = 100; break;
            case 'D': v = 500; break;
            case 'M': v = 1000; break;
            default: return 0;
        }
        if (v < largest) {
            total -= v;
        } else {
            total += v;
            largest = v;
        }
    }
    return total;
}

}  // namespace mq::engine::formatting

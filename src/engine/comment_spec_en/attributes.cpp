/*
 * Reads the formatting attributes out of one rule segment. parse_attrs runs its finders over the
 * same unchanged text and gathers their answers in a CommentAttributes, where an empty optional
 * means not mentioned. The size is looked up before the indent, because an indent given in
 * characters depends on it. For fonts, alignment and worded line spacing, the order of the pattern
 * tables decides, not the place in the text. The empty and to_map methods then let callers test
 * and copy only what was stated.
 */
#include "engine/comment_spec_en/attributes.h"

#include <algorithm>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/comment_spec_en/measures.h"
#include "engine/comment_spec_en/vocabulary.h"

namespace mq::engine::comment_spec {

// An explicit "not bold" or an indent of 0 counts as found, because the optionals are tested for
// presence, not for their value. Only uppercase is tested by value.
bool CommentAttributes::empty() const noexcept {
    return !font_family && !size_pt && !bold && !italic && !alignment && !line_spacing && !space_before_pt &&
           !space_after_pt && !first_line_indent_in && !uppercase;
}

Map CommentAttributes::to_map() const {
    Map m;
    if (font_family) m.set("font_family", *font_family);
    if (size_pt) m.set("size_pt", *size_pt);
    if (bold) m.set("bold", *bold);
    if (italic) m.set("italic", *italic);
    if (alignment) m.set("alignment", *alignment);
    if (line_spacing) m.set("line_spacing", *line_spacing);
    if (space_before_pt) m.set("space_before_pt", *space_before_pt);
    if (space_after_pt) m.set("space_after_pt", *space_after_pt);
    if (first_line_indent_in) m.set("first_line_indent_in", *first_line_indent_in);
    if (uppercase) m.set("uppercase", true);
    return m;
}

namespace detail {

const LazyRegex BOLD_RE{R"re(\bbold(?:face|ened)?\b)re", PATTERN_FLAGS};
const LazyRegex BOLD_NEG_RE{R"re(\b(?:not\s+bold|non[-\s]?bold|unbold|no\s+bold)\b)re", PATTERN_FLAGS};
const LazyRegex ITAL_RE{R"re(\bitalic(?:s|ized)?\b)re", PATTERN_FLAGS};
const LazyRegex ITAL_NEG_RE{R"re(\b(?:not\s+italic|non[-\s]?italic|no\s+italic)\b)re", PATTERN_FLAGS};
const LazyRegex UPPER_RE{R"re(\ball\s+caps\b|\bupper[-\s]?case\b)re", PATTERN_FLAGS};
const LazyRegex SIZE_RE{R"re((\d+(?:\.\d+)?)\s*(?:pt|points?)\b)re", PATTERN_FLAGS};
const LazyRegex SIZE_HYPHEN_RE{R"re((\d+(?:\.\d+)?)[-\s]point\b)re", PATTERN_FLAGS};
const LazyRegex LS_VALUE_RE{
    R"re(([0-3](?:\.\d+)?)\s*(?:x\s*)?line\s+spacing|line\s+spacing\s*(?:of|:|=)?\s*([0-3](?:\.\d+)?))re",
    PATTERN_FLAGS};

namespace {

struct AlignPattern {
    LazyRegex pattern;
    std::string_view word;
};

// Justify stands before left because "flush left and right" also contains "flush left". A bare
// "left" or "right" matches nothing, so "left margin" sets no alignment.
const std::array<AlignPattern, 4> ALIGN_PATTERNS{{
    {{R"re(\bcent(?:er|re)(?:ed|d|ing)?\b)re", PATTERN_FLAGS}, "center"},
    {{R"re(\bjustified\b|\bjustify\b|\bflush\s+left\s+and\s+right\b)re", PATTERN_FLAGS}, "justify"},
    {{R"re(\bleft[-\s]?aligned\b|\bflush\s+left\b)re", PATTERN_FLAGS}, "left"},
    {{R"re(\bright[-\s]?aligned\b|\bflush\s+right\b)re", PATTERN_FLAGS}, "right"},
}};

struct SpacingPattern {
    LazyRegex pattern;
    double multiple;
};

const std::array<SpacingPattern, 4> LS_PATTERNS{{
    {{R"re(\bsingle[-\s]?spaced?\b|\bsingle\s+line\s+spacing\b)re", PATTERN_FLAGS}, 1.0},
    {{R"re(\bdouble[-\s]?spaced?\b|\bdouble\s+line\s+spacing\b)re", PATTERN_FLAGS}, 2.0},
    {{R"re(\b1\.5[-\s]?(?:spaced?|lines?)\b|\bone\s+and\s+a\s+half\s+(?:line\s+)?spac)re", PATTERN_FLAGS}, 1.5},
    {{R"re(\btriple[-\s]?spaced?\b)re", PATTERN_FLAGS}, 3.0},
}};

const std::array<LazyRegex, 3> SCRUB_PATTERNS{{
    {R"re([\d.]+\s*(?:pt|points?)\s+(?:of\s+)?(?:space|spacing|gap)\b)re", PATTERN_FLAGS},
    {R"re(\b(?:space|spacing|gap)\s+(?:before|above|after|below)\s*(?:of\s*)?[\d.]+\s*(?:pt|points?))re",
     PATTERN_FLAGS},
    {R"re([\d.]+\s*(?:pt|points?)\s+(?:before|above|after|below)\b)re", PATTERN_FLAGS},
}};

// One whole-word pattern per font, in search order, for lower-cased text.
const std::vector<Regex>& font_patterns() {
    // Built on the first call and then reused. find_font pairs the two lists by index, so the
    // patterns must be made from font_search_order in its own order, without skipping a name.
    static const std::vector<Regex> patterns = [] {
        std::vector<Regex> out;
        for (std::string_view name : font_search_order()) {
            out.emplace_back("\\b" + Regex::escape(text::lower(name)) + "\\b", PATTERN_FLAGS);
        }
        return out;
    }();
    return patterns;
}

}  // namespace

const std::array<std::string_view, 25>& font_search_order() {
    static const std::array<std::string_view, 25> order = [] {
        auto names = FONT_NAMES;
        // "Courier" also matches as a whole word inside "Courier New", so the longer name has to
        // be tried first.
        std::stable_sort(names.begin(), names.end(),
                         [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
        return names;
    }();
    return order;
}

CommentAttributes parse_attrs(std::string_view text, double font_size_hint) {
    CommentAttributes a;
    a.font_family = find_font(text);
    a.size_pt = find_size(text);
    a.bold = find_bool(text, *BOLD_RE, *BOLD_NEG_RE);
    a.italic = find_bool(text, *ITAL_RE, *ITAL_NEG_RE);
    a.alignment = find_alignment(text);
    a.line_spacing = find_line_spacing(text);
    a.space_before_pt = find_space_pt(text, *SP_BEFORE_RE);
    a.space_after_pt = find_space_pt(text, *SP_AFTER_RE);
    // A size in the segment itself beats the hint: "10 pt" with a hint of 12 converts the indent
    // with 10. This reads a.size_pt, so it must stay after find_size.
    a.first_line_indent_in = find_first_line_indent_in(text, a.size_pt.value_or(font_size_hint));
    a.uppercase = UPPER_RE->search(text).has_value();
    return a;
}

std::optional<std::string> find_font(std::string_view text) {
    const std::string lowered = text::lower(text);
    const auto& names = font_search_order();
    const auto& patterns = font_patterns();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (patterns[i].search(lowered)) return std::string(names[i]);
    }
    return std::nullopt;
}

// A number of points that belongs to another measure: a spacing written
// after it ("6 pt space after", "12 pt before") or a measure named just
// before it ("space after 6 pt", "indent of 12 pt").
const LazyRegex MEASURE_AFTER_RE{
    R"re(^\s*(?:of\s+)?(?:(?:space|spacing)\s*)?(?:before|after|above|below|between)\b|^\s*(?:of\s+)?(?:space|spacing|gap|indent(?:ation)?)\b)re",
    PATTERN_FLAGS};
const LazyRegex MEASURE_BEFORE_RE{
    R"re(\b(?:space|spacing|before|after|above|below|indent(?:ation)?|gap|margins?|distance)\s*(?:of|:|=)?\s*$)re",
    PATTERN_FLAGS};

std::optional<double> find_size(std::string_view text) {
    // The first number of points that is not another measure's is the size.
    for (const LazyRegex* rx : {&SIZE_RE, &SIZE_HYPHEN_RE}) {
        // "12 pt before, 14 pt bold" gives 14: the text after 12 pt starts with "before", so that
        // match is skipped. SIZE_RE goes through its matches before a hyphenated size is tried, so
        // "10-point" loses to a later "12 pt".
        for (const Match& m : (*rx)->finditer(text)) {
            if (MEASURE_AFTER_RE->search(text.substr(m.end()))) continue;
            if (MEASURE_BEFORE_RE->search(text.substr(0, m.start()))) continue;
            const auto value = numeral_value(m.str(1));
            // The first number that is a size ends the search even when it is out of range: 80 pt
            // followed by 12 pt gives absent, not 12.
            if (!value || *value < 4.0 || *value > 72.0) return std::nullopt;
            return value;
        }
    }
    return std::nullopt;
}

std::optional<bool> find_bool(std::string_view text, const Regex& pos_re, const Regex& neg_re) {
    // Must come first, since the words of a negation such as "not italic" satisfy pos_re as well.
    if (neg_re.search(text)) return false;
    if (pos_re.search(text)) return true;
    return std::nullopt;
}

std::optional<std::string> find_alignment(std::string_view text) {
    for (const auto& [pattern, word] : ALIGN_PATTERNS) {
        if (pattern->search(text)) return std::string(word);
    }
    return std::nullopt;
}

std::optional<double> find_line_spacing(std::string_view text) {
    for (const auto& [pattern, multiple] : LS_PATTERNS) {
        if (pattern->search(text)) return multiple;
    }
    // Reached only when no worded multiple occurs. "line spacing of 1.15" leaves group 1 empty, so
    // group 2 gives 1.15; "1.257 line spacing" is rounded to 1.26.
    const auto m = LS_VALUE_RE->search(text);
    if (!m) return std::nullopt;
    std::string number = m->str(1);
    if (number.empty()) number = m->str(2);
    if (number.empty()) return std::nullopt;
    const auto value = numeral_value(number);
    if (!value) return std::nullopt;
    return round_to(*value, 2);
}

std::string scrub_space_phrases(std::string_view text) {
    std::string out(text);
    // Each pattern works on the output of the one before. The blank keeps neighbouring words
    // apart: "12 pt, space before 6 pt" keeps only 12 pt as a size.
    for (const auto& pattern : SCRUB_PATTERNS) out = pattern->sub(" ", out);
    return out;
}

Map heading_dict() {
    Map m;
    for (const char* key : {"alignment", "bold", "italic", "indent", "indent_in", "font_family", "size_pt",
                            "number_prefix", "uppercase", "page_break_before", "space_before_pt",
                            "space_after_pt", "line_spacing"}) {
        // Every key is present from the start, with none for not stated; apply_heading then
        // overwrites the ones its segment mentions.
        m.set(key, Value());
    }
    return m;
}

}  // namespace detail
}  // namespace mq::engine::comment_spec

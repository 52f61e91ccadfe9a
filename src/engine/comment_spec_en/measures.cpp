#include "engine/comment_spec_en/measures.h"

#include <cmath>

#include <cstdint>
#include <limits>
#include <string>

#include "core/errors.h"
#include "core/numbers.h"
#include "core/text.h"
#include "engine/comment_spec_en/vocabulary.h"

namespace mq::engine::comment_spec::detail {

namespace {

const std::string FIRST_INDENT_SRC =
    std::string(R"re(\b(?:first[-\s]line\s+indent(?:ation)?|indented?)\s*(?:of\s*)?([\d.]+)\s*)re") +
    std::string(UNIT);

}  // namespace

const LazyRegex NO_INDENT_RE{R"re(\b(?:no|without\s+(?:a|any))\s+(?:first[-\s]line\s+)?indent(?:ation)?\b)re",
                             PATTERN_FLAGS};
const LazyRegex FIRST_INDENT_RE{FIRST_INDENT_SRC.c_str(), PATTERN_FLAGS};
const LazyRegex INDENT_CHARS_RE{
    R"re(\b(?:first[-\s]line\s+)?indent(?:ation)?\s*(?:of\s*)?([\d.]+)\s*(?:characters?|chars?)\b)re",
    PATTERN_FLAGS};
const LazyRegex SP_BEFORE_RE{
    R"re((?:space\s+(?:before|above)\s*(?:of\s*)?([\d.]+)\s*(?:pt|points?))|(?:([\d.]+)\s*(?:pt|points?)\s+(?:of\s+)?(?:space|spacing)\s+(?:before|above)\b)|(?:([\d.]+)\s*(?:pt|points?)\s+(?:before|above)\b))re",
    PATTERN_FLAGS};
const LazyRegex SP_AFTER_RE{
    R"re((?:space\s+(?:after|below)\s*(?:of\s*)?([\d.]+)\s*(?:pt|points?))|(?:([\d.]+)\s*(?:pt|points?)\s+(?:of\s+)?(?:space|spacing)\s+(?:after|below)\b)|(?:([\d.]+)\s*(?:pt|points?)\s+(?:after|below)\b))re",
    PATTERN_FLAGS};

std::optional<double> numeral_value(std::string_view numeral) {
    // Decimal digits of every script read as their ASCII digit; anything
    // else is passed on and rejected by the number parser.
    std::string ascii;
    ascii.reserve(numeral.size());
    std::size_t pos = 0;
    while (pos < numeral.size()) {
        const std::size_t at = pos;
        const char32_t cp = text::decode_next(numeral, pos);
        const int digit = digit_value(cp);
        if (digit >= 0) {
            ascii.push_back(static_cast<char>('0' + digit));
        } else {
            ascii.append(numeral.substr(at, pos - at));
        }
    }
    // A numeral too long for a double reads as infinity; no instruction
    // means that, so it counts as not converting.
    const auto value = parse_float(ascii);
    if (value && !std::isfinite(*value)) return std::nullopt;
    return value;
}

double require_numeral(std::string_view numeral) {
    if (auto v = numeral_value(numeral)) return *v;
    throw ValueError("could not convert string to float: " + text::repr(numeral));
}

std::optional<double> find_space_pt(std::string_view text, const Regex& rx) {
    const auto m = rx.search(text);
    if (!m) return std::nullopt;
    for (std::size_t g = 1; g <= m->group_count(); ++g) {
        const auto grp = m->group(g);
        if (!grp || grp->empty()) continue;
        const auto value = numeral_value(*grp);
        if (!value) return std::nullopt;
        if (*value < 0.0 || *value > 200.0) return std::nullopt;
        return round_to(*value, 1);
    }
    return std::nullopt;
}

std::optional<double> find_first_line_indent_in(std::string_view text, double font_size_pt) {
    if (NO_INDENT_RE->search(text)) return 0.0;
    if (const auto m = FIRST_INDENT_RE->search(text)) {
        const double value = require_numeral(m->str(1));
        return to_inches(value, m->group(2));
    }
    if (const auto m = INDENT_CHARS_RE->search(text)) {
        const auto count = numeral_value(m->str(1));
        if (!count) return std::nullopt;
        return round_to(*count * 0.5 * font_size_pt / 72.0, 3);
    }
    return std::nullopt;
}

std::optional<double> to_inches(double value, std::optional<std::string_view> unit) {
    const std::string u = text::lower(text::strip(unit.value_or("")));
    if (text::startswith(u, "in") || u == "\"" || u == "\u201d") return round_to(value, 3);
    if (text::startswith(u, "cm")) return round_to(value / 2.54, 3);
    if (text::startswith(u, "mm")) return round_to(value / 25.4, 3);
    return std::nullopt;
}

std::optional<int> num(std::optional<std::string_view> token) {
    const std::string t = text::lower(text::strip(token.value_or("")));
    if (t.empty()) return std::nullopt;
    if (const auto digits = parse_digits(t)) {
        // A level or count beyond the 32-bit range is no number at all.
        if (*digits > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
        return static_cast<int>(*digits);
    }
    for (const auto& [word, value] : NUM_WORDS) {
        if (word == t) return value;
    }
    return std::nullopt;
}

}  // namespace mq::engine::comment_spec::detail

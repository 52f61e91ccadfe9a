// Measure finders: turn a number written in an English instruction into the
// system's units. Paragraph spacing comes back in points (1 decimal), lengths
// in inches (3 decimals), counts as integers. Nothing found is always
// absent, never zero.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "core/regex.h"

namespace mq::engine::comment_spec::detail {

// Number words of num(), matched after lower-casing.
inline constexpr std::array<std::pair<std::string_view, int>, 12> NUM_WORDS{{
    {"one", 1}, {"two", 2}, {"three", 3}, {"four", 4}, {"five", 5}, {"six", 6},
    {"first", 1}, {"second", 2}, {"third", 3}, {"fourth", 4}, {"fifth", 5}, {"sixth", 6},
}};

// Indent patterns; NO_INDENT_RE is also read by the table rules.
extern const LazyRegex NO_INDENT_RE;
extern const LazyRegex FIRST_INDENT_RE;   // group 1 the numeral, group 2 the unit
extern const LazyRegex INDENT_CHARS_RE;   // group 1 the count of characters
// Spacing patterns handed to find_space_pt: three alternatives, one group each.
extern const LazyRegex SP_BEFORE_RE;
extern const LazyRegex SP_AFTER_RE;

// A numeral of digits (of any script) and points as a decimal number;
// absent when it has no digit, more than one point or anything else.
std::optional<double> numeral_value(std::string_view numeral);

// numeral_value, or a ValueError "could not convert string to float: '...'"
// for a numeral that does not convert.
double require_numeral(std::string_view numeral);

// The leftmost match of rx in text, its first non-empty group read as points:
// rounded to 1 decimal when 0 <= value <= 200, else absent. A group that does
// not convert gives absent; later matches are not tried.
std::optional<double> find_space_pt(std::string_view text, const Regex& rx);

// A first-line indent in inches: 0.0 when the text says there is none, else
// a length with a unit, else a count of characters (one character is half
// of font_size_pt), rounded to 3 decimals; absent when none is found.
// Throws ValueError for an inch, centimetre or millimetre numeral that does
// not convert.
std::optional<double> find_first_line_indent_in(std::string_view text, double font_size_pt);

// value in inches for a unit as the unit group captures it ("in", "inch",
// "inches", a straight or right curly double quote, "cm", "mm"; any case,
// surrounding white space ignored), rounded to 3 decimals; absent for any
// other unit or none.
std::optional<double> to_inches(double value, std::optional<std::string_view> unit);

// A count written as decimal digits of any script ("07" -> 7) or as a number
// word of NUM_WORDS ("Three" -> 3); absent for anything else, for an absent
// or empty token, and for digits beyond the 32-bit integer range.
std::optional<int> num(std::optional<std::string_view> token);

}  // namespace mq::engine::comment_spec::detail

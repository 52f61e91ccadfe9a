// The words the change planner's lines share, in English ("en") and Chinese
// ("zh"): the language code, the labels of the dimensions, the alignment
// words and the one generic "label: current → target" line. Values taken
// from the paper or the target are printed as they are, in both languages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"

namespace mq::engine::fixer {

// The arrow between a current and a wanted value.
inline constexpr std::string_view ARROW_SEP = " → ";
// The unit of lengths in inches in the generic lines: the plain double quote.
inline constexpr std::string_view INCH_MARK = "\"";
// The double prime that the abstract indent line uses instead.
inline constexpr std::string_view DOUBLE_PRIME = "″";

// "zh" for exactly "zh", "en" for every other code (absent included).
std::string_view lang_of(std::optional<std::string_view> lang) noexcept;

// The label of `key` in the language of `lang`; a key the table lacks is its
// own label.
std::string line_label(std::string_view lang, std::string_view key);

// The display word of an alignment value: the Chinese word or the English
// label; an absent value gives the unknown word, any other value its own text.
std::string align_text(std::string_view lang, const std::optional<std::string>& value);

// The change line "label: cur → exp" with `unit` after each value (Chinese:
// full-width colon, no blank), the set-to line when `cur` is none, and no line
// when `exp` is none or the two are the same (numbers within 1e-06, else the
// same text form). Values print in their plain text form (12.0, 12, 1.25).
std::optional<std::string> diff_line(std::string_view label, const mq::Value& cur, const mq::Value& exp,
                                     std::string_view unit, std::string_view lang = "en");

// An optional field as a value (none when absent).
template <class T>
mq::Value value_of(const std::optional<T>& v) {
    return v ? mq::Value(*v) : mq::Value();
}

// printf "%g" of a number.
std::string g(double v);

}  // namespace mq::engine::fixer

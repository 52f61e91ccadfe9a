// Tests of text for a word whose ASCII letters may stand in either case,
// without decoding or copying: cheap tests that rule out a caseless pattern
// around such a word before it runs, where none of the word's letters has a
// case partner outside ASCII (as "k" and "s" have).
#pragma once

#include <cstddef>
#include <string_view>

namespace mq::text {

namespace detail {

constexpr char ascii_folded(char c) noexcept { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace detail

// True when s holds `lower_part` (written in lower case) at byte `at`,
// its ASCII letters in either case.
constexpr bool holds_ascii_nocase_at(std::string_view s, std::size_t at, std::string_view lower_part) noexcept {
    if (at > s.size() || s.size() - at < lower_part.size()) return false;
    for (std::size_t k = 0; k < lower_part.size(); ++k)
        if (detail::ascii_folded(s[at + k]) != lower_part[k]) return false;
    return true;
}

// The same at the start of s.
constexpr bool startswith_ascii_nocase(std::string_view s, std::string_view lower_prefix) noexcept {
    return holds_ascii_nocase_at(s, 0, lower_prefix);
}

// The same anywhere in s.
constexpr bool contains_ascii_nocase(std::string_view s, std::string_view lower_part) noexcept {
    if (lower_part.empty()) return true;
    for (std::size_t i = 0; i + lower_part.size() <= s.size(); ++i)
        if (detail::ascii_folded(s[i]) == lower_part.front() && holds_ascii_nocase_at(s, i, lower_part)) return true;
    return false;
}

}  // namespace mq::text

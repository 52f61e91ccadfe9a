// Text is UTF-8 in std::string throughout. These helpers count, cut and
// slice in code points, classify characters with Unicode properties, and
// give texts Python-compatible forms (white-space set, full case mapping, the
// quoted form). Invalid UTF-8 is never produced; where a function decodes
// invalid input, each bad byte reads as U+FFFD.
#pragma once

#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mq::text {

// ---- UTF-8 ----------------------------------------------------------------------

// True when s is well-formed UTF-8: shortest forms only, no surrogates,
// nothing above U+10FFFF.
bool is_valid_utf8(std::string_view s);

// The code point starting at byte pos, advancing pos past it. A byte that
// does not start a well-formed sequence reads as U+FFFD and advances by one.
// pos must be < s.size().
char32_t decode_next(std::string_view s, std::size_t& pos);

// Appends the UTF-8 form of cp (a surrogate or a value above U+10FFFF
// appends U+FFFD).
void append_utf8(std::string& out, char32_t cp);
std::string to_utf8(char32_t cp);
std::string to_utf8(std::u32string_view s);
std::u32string to_u32(std::string_view s);

// ---- Counting, cutting and slicing by code points --------------------------------

// Number of code points.
std::size_t length(std::string_view s);

// Whether s holds more than n code points: a code point takes one to four
// bytes, so they are counted only where the byte length leaves it open.
bool longer_than(std::string_view s, std::size_t n);

// Code points before byte offset byte_pos (clamped to the text's end).
std::size_t cp_index(std::string_view s, std::size_t byte_pos);

// Byte offset of code point number cp_pos (s.size() when past the end).
std::size_t byte_offset(std::string_view s, std::size_t cp_pos);

// s[start:stop] in code points, with Python's slice rules: negative indices
// count from the end, out-of-range indices clamp, no stop means the end.
std::string slice(std::string_view s, std::int64_t start, std::optional<std::int64_t> stop = std::nullopt);

// s[:n] and s[-n:] (tail(s, 0) is "").
std::string head(std::string_view s, std::size_t n);
std::string tail(std::string_view s, std::size_t n);

// s[i] as a text (negative i from the end); "" when out of range.
std::string char_at(std::string_view s, std::int64_t i);

// s itself when it has at most n code points, else its first n code points
// followed by ellipsis.
std::string cut(std::string_view s, std::size_t n, std::string_view ellipsis = "\u2026");

// ---- White space ------------------------------------------------------------------

// The white space outside ASCII (see isspace).
bool is_wide_space(char32_t cp);
// The white-space set: TAB, LF, VT, FF, CR, U+001C-U+001F, SPACE, U+0085,
// U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
// U+200B and U+FEFF are not white space. Asked of nearly every character
// the readings look at, so the ASCII test is made in place.
inline bool isspace(char32_t cp) {
    if (cp < 0x80) return (cp >= 0x09 && cp <= 0x0D) || (cp >= 0x1C && cp <= 0x20);
    return is_wide_space(cp);
}
// True when every byte is ASCII (true for "").
bool is_ascii(std::string_view s);
// True when s is non-empty and all white space.
bool isspace(std::string_view s);

// s without leading / trailing white space.
std::string strip(std::string_view s);
std::string lstrip(std::string_view s);
std::string rstrip(std::string_view s);
// s without leading / trailing code points that occur in chars.
std::string strip(std::string_view s, std::string_view chars);
std::string lstrip(std::string_view s, std::string_view chars);
std::string rstrip(std::string_view s, std::string_view chars);

// The pieces between runs of white space; no empty pieces ("  a  b " ->
// {"a", "b"}, "" -> {}).
std::vector<std::string> split(std::string_view s);

// The pieces between occurrences of the non-empty literal sep, empty pieces
// kept ("a,,b" -> {"a", "", "b"}); at most maxsplit cuts when maxsplit >= 0.
// Throws ValueError for an empty sep.
std::vector<std::string> split(std::string_view s, std::string_view sep, std::int64_t maxsplit = -1);

// Lines broken at "\n", "\r", "\r\n", VT, FF, U+001C-U+001E, U+0085, U+2028
// and U+2029; a final line break adds no empty line. keepends keeps the breaks.
std::vector<std::string> splitlines(std::string_view s, bool keepends = false);

// ---- Case ---------------------------------------------------------------------------

// Full Unicode case mapping, root locale: lower("İ") == "i̇", upper("ß") == "SS".
std::string lower(std::string_view s);
std::string upper(std::string_view s);
// A-Z -> a-z only.
std::string ascii_lower(std::string_view s);

// ---- Character properties -------------------------------------------------------
// The per-code-point forms test one character; the per-text forms follow
// Python's str methods: isdigit / isalpha / isalnum / isdecimal / isnumeric
// are true when the text is non-empty and every character passes; isupper
// (islower) is true when the text has at least one cased character and none
// is lower (upper) or title case.

// Numeric_Type Decimal or Digit (so superscripts and circled digits count).
bool isdigit(char32_t cp);
bool isdigit(std::string_view s);
// General category Nd.
bool isdecimal(char32_t cp);
bool isdecimal(std::string_view s);
// Any Numeric_Type (also fractions, Roman numerals, CJK numerals).
bool isnumeric(char32_t cp);
bool isnumeric(std::string_view s);
// General category Lu, Ll, Lt, Lm or Lo.
bool isalpha(char32_t cp);
bool isalpha(std::string_view s);
// isalpha, isdecimal, isdigit or isnumeric.
bool isalnum(char32_t cp);
bool isalnum(std::string_view s);
// The words of `s` (runs of characters other than white space), and its
// letters (isalpha).
int count_words(std::string_view s);
int count_letters(std::string_view s);
// The Uppercase / Lowercase properties.
bool isupper(char32_t cp);
bool isupper(std::string_view s);
bool islower(char32_t cp);
bool islower(std::string_view s);

// ---- Searching, joining, replacing ------------------------------------------------

bool startswith(std::string_view s, std::string_view prefix) noexcept;
bool endswith(std::string_view s, std::string_view suffix) noexcept;
bool contains(std::string_view s, std::string_view part) noexcept;

// The parts with sep between them.
std::string join(const std::vector<std::string>& parts, std::string_view sep);
std::string join(const std::vector<std::string_view>& parts, std::string_view sep);
std::string join(std::initializer_list<std::string_view> parts, std::string_view sep);

// s with the first count (all when count < 0) non-overlapping occurrences of
// old replaced by replacement, left to right. An empty old matches before
// every code point and at the end.
std::string replace(std::string_view s, std::string_view old, std::string_view replacement,
                    std::int64_t count = -1);

// ---- Quoted form ---------------------------------------------------------------------

// Python's repr of a text: single quotes, or double quotes when the
// text holds ' and no "; backslash doubled, the enclosing quote escaped;
// TAB, LF, CR as \t \n \r; every other Cc, Cf, Cs, Co, Cn, Zl, Zp and Zs
// character except SPACE as \xhh, \uhhhh or \Uhhhhhhhh (lower-case hex).
// repr("it's") == "\"it's\"", repr("\u00a0") == "'\\xa0'", repr("") == "''".
std::string repr(std::string_view s);
// repr of the text, or "None" when absent.
std::string repr_optional(const std::optional<std::string>& s);

// ---- Time ----------------------------------------------------------------------------

// "%Y-%m-%dT%H:%M:%SZ" of t in UTC, whole seconds.
std::string utc_timestamp(std::time_t t);
// The same for the current time.
std::string utc_timestamp_now();

}  // namespace mq::text

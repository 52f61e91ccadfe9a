// Three observations on the characters of the body text that IEEE papers
// need, hint-only because correcting them would change the text:
// - citation ranges written as two bracketed numbers joined by a dash,
//   "[1]–[4]" (IEEE lists each reference);
// - a comma before a name suffix, "Smith, III" (IEEE writes no comma);
// - the styles in which the numbers of display equations are written,
//   "(1)", "(1a)", "(2.1)", "(2-1)", "(A1)", so that a mix can be told.
// Only the body paragraph list is scanned for the first two: no table
// cells, content controls, headers, footers or notes; the equation numbers
// are those the equation sampler found. Namespace mq::engine::samplers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "docx/document.h"
#include "engine/profile/sampler_records.h"

namespace mq::engine::samplers {

inline constexpr const char* CITATION_RANGE_RE = R"(\[\s*\d+\s*\]\s*[\u2013\u2014-]\s*\[\s*\d+\s*\])";
// ", Jr." is how the IEEE template itself writes an author's suffix, and a
// lone "V." after a comma is an initial ("Smith, V."): neither is flagged.
inline constexpr const char* SUFFIX_COMMA_RE = R"(,\s+(?:Sr|II|III|IV)\.?(?=\s|$|[),.;]))";

struct EqNumStyle {
    std::string_view name;
    const char* pattern;
};

// Tried in this order; a number counts for the first style that occurs.
inline constexpr EqNumStyle EQ_NUM_STYLE_RES[] = {
    {"plain", R"(\(\s*\d+\s*\))"},
    {"letter_suffix", R"(\(\s*\d+\s*[a-z]\s*\))"},
    {"dotted", R"(\(\s*\d+(?:\.\d+)+\s*\))"},
    {"hyphenated", R"(\(\s*\d+-\d+[a-z]?\s*\))"},
    {"appendix", R"(\(\s*[A-Z]\d+[a-z]?\s*\))"},
};

// The cut of a hit text, in characters ("…" is appended beyond it).
inline constexpr std::size_t NOTE_LIMIT = 48;

struct TextStyleNotes {
    std::vector<TextStyleHit> citation_range_en_dash;  // paragraph order, then position
    std::vector<TextStyleHit> suffix_name_comma;
    std::vector<std::string> equation_number_styles;  // distinct names, ascending
    friend bool operator==(const TextStyleNotes&, const TextStyleNotes&) = default;
};

// Scans the trimmed text of every body paragraph once; the equation-number
// styles come from `equations` (equation_number_styles). Errors of the
// layer reach the caller.
TextStyleNotes sample_text_style_notes(const docx::Document& doc, const std::vector<EquationSample>& equations = {});

// The fewest numbered display equations whose numbering style is judged.
inline constexpr std::size_t MIN_NUMBERED_EQUATIONS = 2;

// The distinct styles (EQ_NUM_STYLE_RES names, ascending) of the numbers
// of the display equations, each number given to the first pattern it
// matches; none when fewer than MIN_NUMBERED_EQUATIONS display equations
// carry a number. A year in parentheses ("(2019)") is no equation number.
std::vector<std::string> equation_number_styles(const std::vector<EquationSample>& equations);

// Appends a hit for paragraph `i`: the text trimmed, cut to `limit`
// characters plus "…" when longer; nothing for a blank text.
void note(std::vector<TextStyleHit>& bucket, int i, std::string_view text, std::size_t limit = NOTE_LIMIT);

}  // namespace mq::engine::samplers

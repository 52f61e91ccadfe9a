// The shared vocabulary of the template comment language: the category words,
// the category markers that cut a comment into rule segments, the strong
// patterns that place a whole comment without a marker, and the unit group
// that every length pattern ends with.
//
// Every pattern of this module is compiled once, case-insensitive (Unicode
// simple case folding), with Unicode-aware \s, \d and \b. A search finds the
// leftmost match; alternatives are tried left to right and the first that
// matches wins. No pattern has an implicit word boundary, so "title" also
// matches inside "Subtitle".
#pragma once

#include <array>
#include <string_view>

#include "core/regex.h"

namespace mq::engine::comment_spec {

// What a rule segment is about. Every category but `unknown` names a marker
// of PART_MARKERS; `tables` and `references` are also given to whole
// comments by the strong patterns.
enum class Category {
    caption_table,
    caption_figure,
    abstract_heading,
    abstract_body,
    title,
    heading,
    keywords,
    equations,
    body,
    margins,
    paper_size,
    columns,
    tables,
    references,
    toc,
    page_number,
    line_spacing,
    indent,
    font,
    unknown,
};

// The category's word: "caption_table", ..., "font", "unknown".
std::string_view category_word(Category category) noexcept;

namespace detail {

// The unit group that the length patterns end with: one capturing group,
// always the pattern's last. "inch"/"inches", "in" as a word, a straight
// double quote, the right curly double quote, "cm", "mm".
inline constexpr std::string_view UNIT = R"re((inch(?:es)?|in\b|\"|”|cm|mm))re";

// The flag of every pattern in this module.
inline constexpr RegexFlag PATTERN_FLAGS = RegexFlag::ignorecase;

// Heading-level markers; group 1 is the level as digits or a number word.
extern const LazyRegex HEADING_AFTER_RE;   // Heading 2, Heading #2, Level three
extern const LazyRegex HEADING_H_RE;       // H1 to H6
extern const LazyRegex HEADING_BEFORE_RE;  // second-level heading, 2nd level heading
// The equations marker.
extern const LazyRegex EQ_WORD_RE;

// Strong patterns: table rules, and the style names.
extern const LazyRegex THREE_LINE_RE;
extern const LazyRegex GAP_PT_RE;     // group 1: the gap in points
extern const LazyRegex GAP_LINES_RE;  // group 1: the count of blank lines
extern const LazyRegex APA_RE;
extern const LazyRegex MLA_RE;
extern const LazyRegex IEEE_RE;

// One category marker.
struct PartMarker {
    Category category;
    const LazyRegex* pattern;
};

// The 21 category markers. Their order decides which marker wins an overlap
// when a comment is split, and which category a comment without markers gets.
extern const std::array<PartMarker, 21> PART_MARKERS;

}  // namespace detail
}  // namespace mq::engine::comment_spec

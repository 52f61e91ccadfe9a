// Attribute finders: the generic formatting attributes of one rule segment
// (font, size, bold, italic, alignment, line spacing, space before and after,
// first-line indent, upper case). Each finder sees the whole segment,
// category words included, and consumes nothing, so one phrase can feed
// several finders. A finder that finds nothing answers absent.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/regex.h"
#include "core/value.h"

namespace mq::engine::comment_spec {

// What one segment says, holding only what the text mentions.
struct CommentAttributes {
    std::optional<std::string> font_family;  // a FONT_NAMES name as written there
    std::optional<double> size_pt;           // 4 to 72
    std::optional<bool> bold;                // false for an explicit negation
    std::optional<bool> italic;
    std::optional<std::string> alignment;  // "center", "justify", "left", "right"
    std::optional<double> line_spacing;    // a multiple of single spacing
    std::optional<double> space_before_pt;
    std::optional<double> space_after_pt;
    std::optional<double> first_line_indent_in;  // 0 when the text says there is none
    bool uppercase = false;                      // only ever stated as true

    // True when nothing was found.
    bool empty() const noexcept;
    // The attributes found, as a map in the order of the fields above
    // ("font_family", "size_pt", ..., "uppercase").
    Map to_map() const;

    friend bool operator==(const CommentAttributes&, const CommentAttributes&) = default;
};

namespace detail {

// The 25 known font names in stored order.
inline constexpr std::array<std::string_view, 25> FONT_NAMES{
    "Times New Roman", "Book Antiqua", "Courier New", "Century Schoolbook", "Palatino Linotype",
    "Trebuchet MS",    "Comic Sans MS", "Cambria Math", "Helvetica Neue",   "Lucida Sans",
    "Segoe UI",        "Georgia",       "Garamond",     "Cambria",          "Calibri",
    "Arial",           "Helvetica",     "Verdana",      "Tahoma",           "Palatino",
    "Century",         "Courier",       "Consolas",     "Times",            "SimSun",
};

// FONT_NAMES in search order: longest first, equal lengths in stored order.
const std::array<std::string_view, 25>& font_search_order();

extern const LazyRegex BOLD_RE;
extern const LazyRegex BOLD_NEG_RE;
extern const LazyRegex ITAL_RE;
extern const LazyRegex ITAL_NEG_RE;
extern const LazyRegex UPPER_RE;
extern const LazyRegex SIZE_RE;
extern const LazyRegex SIZE_HYPHEN_RE;
extern const LazyRegex LS_VALUE_RE;

// Every attribute the text mentions. font_size_hint is the body size that
// turns an indent given in characters into inches when the text names no
// size itself. Throws the ValueError of find_first_line_indent_in.
CommentAttributes parse_attrs(std::string_view text, double font_size_hint = 12.0);

// The first font of FONT_NAMES, in search order, that the text mentions as a
// whole word, in any case; the longest name wins wherever it stands.
std::optional<std::string> find_font(std::string_view text);

// The first size in points ("12 pt", "12 points", "12-point") when it lies in
// 4..72; absent otherwise, even when a later size would be in range.
std::optional<double> find_size(std::string_view text);

// false when neg_re occurs anywhere, else true when pos_re does, else absent.
std::optional<bool> find_bool(std::string_view text, const Regex& pos_re, const Regex& neg_re);

// The word of the first alignment pattern that occurs: "center", "justify",
// "left", "right"; absent when none does.
std::optional<std::string> find_alignment(std::string_view text);

// A line spacing multiple: a spacing phrase ("double-spaced"), else a number
// before or after "line spacing", rounded to 2 decimals; absent otherwise.
std::optional<double> find_line_spacing(std::string_view text);

// The text with its paragraph-spacing phrases ("6 pt space", "space before
// 6 pt", "6 pt after") replaced by blanks, so that a size search does not
// read a spacing value.
std::string scrub_space_phrases(std::string_view text);

// A new per-level heading map: the 13 heading-sample keys in their order,
// each none.
Map heading_dict();

}  // namespace detail
}  // namespace mq::engine::comment_spec

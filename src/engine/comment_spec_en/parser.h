// The inner steps of parse_comments: cutting a comment into (category,
// segment) pairs, placing a comment that has no marker, and applying one
// segment to the result.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/comment_spec_en/comment_spec.h"
#include "engine/comment_spec_en/vocabulary.h"

namespace mq::engine::comment_spec::detail {

using Part = std::pair<Category, std::string>;

// Body-text attributes to page keys.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 7> BODY_PAGE_KEYS{{
    {"font_family", "font_family"},
    {"size_pt", "font_size_pt"},
    {"line_spacing", "line_spacing"},
    {"alignment", "body_alignment"},
    {"first_line_indent_in", "first_line_indent_in"},
    {"space_before_pt", "space_before_pt"},
    {"space_after_pt", "space_after_pt"},
}};

// Font, line-spacing and indent attributes to page keys.
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 4> GENERIC_PAGE_KEYS{{
    {"font_family", "font_family"},
    {"size_pt", "font_size_pt"},
    {"line_spacing", "line_spacing"},
    {"first_line_indent_in", "first_line_indent_in"},
}};

// The comment cut at its markers, a marker being a marker match followed,
// within four characters, by white space and ":". Each segment starts with
// its own marker; text before the first marker joins the first segment.
// Without a marker: the single pair (category_of(text), text). Never empty.
std::vector<Part> split_parts(std::string_view text);

// The category of a comment without markers: "tables" for a table rule,
// else the first marker that occurs anywhere (no colon needed), else
// "references" for a style name, else unknown.
Category category_of(std::string_view text);

// Writes what the segment states for its category into out; true when it
// recorded at least one value. The record is not consulted. Throws the
// ValueError of an unconvertible numeral.
bool apply_part(CommentSpecResult& out, Category cat, std::string_view seg, const TemplateComment& meta);

}  // namespace mq::engine::comment_spec::detail

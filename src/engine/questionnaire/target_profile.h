// The target profile: the one record that says what format a paper must
// have, and the small tables that travel with it (key groups, source and
// origin tags, channel order, page-number positions).
//
// Rule of absence: every requirement is optional; an absent field (or a
// missing `page` key) is neither required nor checked. A tri-state is
// std::optional<bool>: absent (no requirement), true (required), false (the
// opposite is required). Lengths are inches (`_in`), sizes and paragraph
// spacing points (`_pt`), line spacing a multiple.
//
// Containers whose order shows in output keep insertion order:
// - `page` and each HeadingLevelRule are mq::Map (text keys), because their
//   values are of mixed kinds (numbers and texts, and absent entries in a
//   rule taken from a style guide) and a number keeps its int/float kind;
// - `heading_formats` is ordered by first insertion of a level (the order in
//   which the source gave them), keyed by integer level;
// - `resolution` maps a dimension to its source tag in the order written.
//
// Builders reach fields by name through visit_fields / get_field /
// set_field, as the key groups below list them.
//
// All names live in namespace mq::engine.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/value.h"
#include "core/ordered_map.h"

namespace mq::engine {

// One heading level's rule: keys of HEADING_LEVEL_KEYS (plus "desc" in rules
// copied from a style guide) to their values.
using HeadingLevelRule = mq::Map;

// Level (1 = top) to its rule, in the order the levels were given.
using HeadingFormats = OrderedMap<std::int64_t, HeadingLevelRule>;

// Dimension (field name or page key) to the source tag of its requirement.
using Resolution = OrderedMap<std::string, std::string>;

// One (origin, value) side of a conflict.
struct ConflictEntry {
    std::string origin;
    mq::Value value;
    friend bool operator==(const ConflictEntry&, const ConflictEntry&) = default;
};

// A dimension on which two explicit sources disagreed: the overwritten value
// with its origin, then the value that replaced it with its origin.
struct SourceConflict {
    std::string dim;
    std::array<ConflictEntry, 2> entries;
    friend bool operator==(const SourceConflict&, const SourceConflict&) = default;
};

struct TargetProfile {
    std::string source = "spec";
    std::optional<std::string> spec_key;
    mq::Map page;  // PAGE_KEYS -> value
    std::optional<std::int64_t> heading_levels;
    std::optional<std::string> reference_style;
    std::optional<double> reference_hanging_indent_in;
    std::optional<bool> reference_numbered;
    std::optional<std::string> reference_font_family;
    std::optional<double> reference_size_pt;
    std::optional<double> reference_line_spacing;
    std::optional<double> reference_space_before_pt;
    std::optional<double> reference_space_after_pt;
    std::optional<bool> reference_new_page;
    std::optional<bool> reference_heading_bold;
    std::optional<bool> reference_heading_centered;
    std::optional<std::int64_t> columns;
    std::optional<std::string> paper_size;
    std::optional<std::string> page_number_position;
    std::optional<bool> title_page_title_centered;
    std::optional<bool> title_page_title_bold;
    std::optional<bool> title_page_author_centered;
    std::optional<double> title_page_space_before_pt;
    std::optional<double> title_page_space_after_pt;
    std::optional<double> title_page_title_size_pt;
    std::optional<std::string> title_page_title_font;
    std::optional<bool> title_page_new_page;
    std::optional<bool> title_page_zero_extra_spacing;
    std::optional<double> abstract_first_line_indent_in;
    std::optional<bool> abstract_new_page;
    std::optional<bool> text_new_page;
    std::optional<std::string> abstract_heading_alignment;
    std::optional<bool> abstract_heading_bold;
    std::optional<bool> abstract_heading_italic;
    std::optional<bool> keywords_label_italic;
    std::optional<double> keywords_indent_in;
    std::optional<double> abstract_space_before_pt;
    std::optional<double> abstract_space_after_pt;
    std::optional<double> abstract_font_size_pt;
    std::optional<bool> abstract_bold;
    std::optional<std::string> abstract_alignment;
    std::optional<bool> running_head_required;
    std::optional<bool> page_number_include_author_name;
    std::optional<double> caption_font_size_pt;
    std::optional<double> caption_line_spacing;
    std::optional<double> caption_space_before_pt;
    std::optional<double> caption_space_after_pt;
    std::optional<std::string> caption_position_table;
    std::optional<std::string> caption_position_figure;
    std::optional<double> table_space_before_pt;
    std::optional<double> table_space_after_pt;
    std::optional<double> table_gap_pt;
    std::optional<double> table_gap_min_pt;
    std::optional<double> table_gap_ratio;
    std::optional<double> byline_size_pt;
    std::optional<std::string> table_lines;
    std::optional<std::string> equation_alignment;
    std::optional<std::string> equation_number_position;
    std::optional<double> equation_size_pt;
    std::optional<std::string> equation_font_family;
    std::optional<double> equation_line_spacing;
    std::optional<double> equation_space_before_pt;
    std::optional<double> equation_space_after_pt;
    std::optional<double> toc_heading_space_before_pt;
    std::optional<double> toc_heading_space_after_pt;
    std::optional<double> toc_entry_space_before_pt;
    std::optional<double> toc_entry_space_after_pt;
    HeadingFormats heading_formats;
    bool reference_rewrite = false;
    Resolution resolution;
    std::vector<SourceConflict> conflicts;
    std::vector<std::string> notes;

    // The plain map of the requirements: 61 keys in a fixed order, absent
    // values as none; the table-cell, table-gap, byline and contents fields
    // are left out. Heading levels become text keys ("1").
    mq::Value to_dict() const;

    friend bool operator==(const TargetProfile&, const TargetProfile&) = default;
};

namespace detail {
template <class Self, class T>
concept TargetSelf = std::same_as<std::remove_const_t<Self>, T>;
}

// Calls f(name, field) for all 71 fields, in declaration order.
template <detail::TargetSelf<TargetProfile> Self, class F>
void visit_fields(Self& p, F&& f) {
    f("source", p.source);
    f("spec_key", p.spec_key);
    f("page", p.page);
    f("heading_levels", p.heading_levels);
    f("reference_style", p.reference_style);
    f("reference_hanging_indent_in", p.reference_hanging_indent_in);
    f("reference_numbered", p.reference_numbered);
    f("reference_font_family", p.reference_font_family);
    f("reference_size_pt", p.reference_size_pt);
    f("reference_line_spacing", p.reference_line_spacing);
    f("reference_space_before_pt", p.reference_space_before_pt);
    f("reference_space_after_pt", p.reference_space_after_pt);
    f("reference_new_page", p.reference_new_page);
    f("reference_heading_bold", p.reference_heading_bold);
    f("reference_heading_centered", p.reference_heading_centered);
    f("columns", p.columns);
    f("paper_size", p.paper_size);
    f("page_number_position", p.page_number_position);
    f("title_page_title_centered", p.title_page_title_centered);
    f("title_page_title_bold", p.title_page_title_bold);
    f("title_page_author_centered", p.title_page_author_centered);
    f("title_page_space_before_pt", p.title_page_space_before_pt);
    f("title_page_space_after_pt", p.title_page_space_after_pt);
    f("title_page_title_size_pt", p.title_page_title_size_pt);
    f("title_page_title_font", p.title_page_title_font);
    f("title_page_new_page", p.title_page_new_page);
    f("title_page_zero_extra_spacing", p.title_page_zero_extra_spacing);
    f("abstract_first_line_indent_in", p.abstract_first_line_indent_in);
    f("abstract_new_page", p.abstract_new_page);
    f("text_new_page", p.text_new_page);
    f("abstract_heading_alignment", p.abstract_heading_alignment);
    f("abstract_heading_bold", p.abstract_heading_bold);
    f("abstract_heading_italic", p.abstract_heading_italic);
    f("keywords_label_italic", p.keywords_label_italic);
    f("keywords_indent_in", p.keywords_indent_in);
    f("abstract_space_before_pt", p.abstract_space_before_pt);
    f("abstract_space_after_pt", p.abstract_space_after_pt);
    f("abstract_font_size_pt", p.abstract_font_size_pt);
    f("abstract_bold", p.abstract_bold);
    f("abstract_alignment", p.abstract_alignment);
    f("running_head_required", p.running_head_required);
    f("page_number_include_author_name", p.page_number_include_author_name);
    f("caption_font_size_pt", p.caption_font_size_pt);
    f("caption_line_spacing", p.caption_line_spacing);
    f("caption_space_before_pt", p.caption_space_before_pt);
    f("caption_space_after_pt", p.caption_space_after_pt);
    f("caption_position_table", p.caption_position_table);
    f("caption_position_figure", p.caption_position_figure);
    f("table_space_before_pt", p.table_space_before_pt);
    f("table_space_after_pt", p.table_space_after_pt);
    f("table_gap_pt", p.table_gap_pt);
    f("table_gap_min_pt", p.table_gap_min_pt);
    f("table_gap_ratio", p.table_gap_ratio);
    f("byline_size_pt", p.byline_size_pt);
    f("table_lines", p.table_lines);
    f("equation_alignment", p.equation_alignment);
    f("equation_number_position", p.equation_number_position);
    f("equation_size_pt", p.equation_size_pt);
    f("equation_font_family", p.equation_font_family);
    f("equation_line_spacing", p.equation_line_spacing);
    f("equation_space_before_pt", p.equation_space_before_pt);
    f("equation_space_after_pt", p.equation_space_after_pt);
    f("toc_heading_space_before_pt", p.toc_heading_space_before_pt);
    f("toc_heading_space_after_pt", p.toc_heading_space_after_pt);
    f("toc_entry_space_before_pt", p.toc_entry_space_before_pt);
    f("toc_entry_space_after_pt", p.toc_entry_space_after_pt);
    f("heading_formats", p.heading_formats);
    f("reference_rewrite", p.reference_rewrite);
    f("resolution", p.resolution);
    f("conflicts", p.conflicts);
    f("notes", p.notes);
}

// ---- Field access by name ------------------------------------------------------

// The 71 field names, in declaration order.
const std::vector<std::string_view>& target_field_names();
bool is_target_field(std::string_view name);

// A scalar requirement field (every optional field, plus `source` and
// `reference_rewrite`) as a Value: none when absent, a float for a number
// field, an int for `heading_levels` and `columns`. Also gives `page`,
// `notes` and the other containers in their plain form. A name that is no
// field gives none.
mq::Value get_field(const TargetProfile& p, std::string_view name);

// Stores `value` in the scalar field `name`; none makes an optional field
// absent. A number field takes an int or a float (kept as a float); an
// integer field takes an int; a tri-state a bool; a text field a text.
// Returns false, changing nothing, for a value of another kind, for a name
// that is no field and for the container fields.
bool set_field(TargetProfile& p, std::string_view name, const mq::Value& value);

// Removes the `resolution` entry of `key`; false when it had none.
bool erase_resolution(TargetProfile& p, std::string_view key);

// The `resolution` entry of `key`, or nullptr.
const std::string* find_resolution(const TargetProfile& p, std::string_view key);

// ---- Key groups ---------------------------------------------------------------------

inline constexpr std::array<std::string_view, 12> PAGE_KEYS{
    "margin_top_in",        "margin_bottom_in", "margin_left_in", "margin_right_in",
    "font_family",          "font_size_pt",     "line_spacing",   "body_alignment",
    "first_line_indent_in", "space_before_pt",  "space_after_pt", "header_distance_in",
};

inline constexpr std::array<std::string_view, 9> TITLE_PAGE_KEYS{
    "title_page_title_centered",  "title_page_title_bold",     "title_page_author_centered",
    "title_page_space_before_pt", "title_page_space_after_pt", "title_page_title_size_pt",
    "title_page_title_font",      "title_page_new_page",       "title_page_zero_extra_spacing",
};

inline constexpr std::array<std::string_view, 8> REFERENCE_KEYS{
    "reference_font_family",    "reference_size_pt",  "reference_line_spacing", "reference_space_before_pt",
    "reference_space_after_pt", "reference_new_page", "reference_heading_bold", "reference_heading_centered",
};

inline constexpr std::array<std::string_view, 13> ABSTRACT_KEYS{
    "abstract_first_line_indent_in",
    "abstract_new_page",
    "abstract_space_before_pt",
    "abstract_space_after_pt",
    "abstract_font_size_pt",
    "abstract_bold",
    "abstract_alignment",
    "text_new_page",
    "abstract_heading_alignment",
    "abstract_heading_bold",
    "abstract_heading_italic",
    "keywords_label_italic",
    "keywords_indent_in",
};

inline constexpr std::array<std::string_view, 3> TABLE_KEYS{"table_space_before_pt", "table_space_after_pt",
                                                            "table_gap_pt"};

inline constexpr std::array<std::string_view, 4> EQUATION_KEYS{
    "equation_size_pt", "equation_line_spacing", "equation_space_before_pt", "equation_space_after_pt"};

// The four single element values followed by EQUATION_KEYS.
inline constexpr std::array<std::string_view, 8> ELEMENT_KEYS{
    "table_lines",      "equation_alignment",    "equation_number_position", "equation_font_family",
    "equation_size_pt", "equation_line_spacing", "equation_space_before_pt", "equation_space_after_pt",
};

inline constexpr std::array<std::string_view, 4> TOC_KEYS{
    "toc_heading_space_before_pt", "toc_heading_space_after_pt", "toc_entry_space_before_pt",
    "toc_entry_space_after_pt"};

inline constexpr std::array<std::string_view, 2> RUNNING_HEAD_KEYS{"running_head_required",
                                                                   "page_number_include_author_name"};

inline constexpr std::array<std::string_view, 6> CAPTION_KEYS{
    "caption_font_size_pt",   "caption_line_spacing",   "caption_space_before_pt",
    "caption_space_after_pt", "caption_position_table", "caption_position_figure",
};

bool is_page_key(std::string_view key);

// ---- Source and origin tags ---------------------------------------------------------

// Source tag -> origin tag ("template", "school", "school-comment",
// "school-default" -> "school"; "ai_import", "ai" -> "ai_import"; "user",
// "questionnaire" -> "user"; "spec" -> "spec").
inline constexpr std::array<std::pair<std::string_view, std::string_view>, 9> SOURCE_ORIGIN{{
    {"template", "school"},
    {"school", "school"},
    {"school-comment", "school"},
    {"school-default", "school"},
    {"ai_import", "ai_import"},
    {"ai", "ai_import"},
    {"user", "user"},
    {"questionnaire", "user"},
    {"spec", "spec"},
}};

// The origin of a template value taken from a Word comment, and of a general
// default applied where the template is silent.
inline constexpr std::string_view COMMENT_ORIGIN = "school-comment";
inline constexpr std::string_view DEFAULT_ORIGIN = "school-default";

// The SOURCE_ORIGIN row of `tag`, or nullptr (exact match).
const std::string_view* find_source_origin(std::string_view tag);

// The origin tag of a source tag: absent stays absent; a tag without a row
// comes back unchanged (no case folding).
std::optional<std::string> origin_of_source(const std::optional<std::string>& tag);
// The same for a dynamic tag: none gives absent, any other value its text form.
std::optional<std::string> origin_of_source(const mq::Value& tag);

// The order in which the explicit sources are laid over the base.
inline constexpr std::array<std::string_view, 3> CHANNEL_ORDER{"questionnaire", "ai", "template"};

// ---- Page-number positions -----------------------------------------------------------

inline constexpr std::array<std::string_view, 3> PAGE_NUMBER_POSITIONS{"top-right", "bottom-center",
                                                                       "bottom-right"};

struct PageNumberLayout {
    std::string_view position;
    std::string_view part;       // "header" or "footer"
    std::string_view alignment;  // "right" or "center"
};

inline constexpr std::array<PageNumberLayout, 3> PAGE_NUMBER_LAYOUT{{
    {"top-right", "header", "right"},
    {"bottom-center", "footer", "center"},
    {"bottom-right", "footer", "right"},
}};

// The PAGE_NUMBER_LAYOUT row of a position, or nullptr.
const PageNumberLayout* find_page_number_layout(std::string_view position);

}  // namespace mq::engine

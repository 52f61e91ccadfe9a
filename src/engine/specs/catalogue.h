// The built-in style catalogue: APA 7 (student and professional editions),
// MLA 9, IEEE for conference papers and for journal submissions, and
// "Other", which carries no values. Everything here is built once from
// constants, on first use, and never changed afterwards.
//
// `SPECS` holds six records under eight keys: "APA" is the student record and
// "IEEE" the conference record, each record keeping its full key. Both APA
// records carry the `APA_HEADING` rules and the IEEE conference record the
// `IEEE_HEADING` rules (as equal copies).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/specs/records.h"

namespace mq::specs {

struct FontSize {
    std::string_view name;
    double size_pt;
};

// Compliant body size of each font that APA accepts, in this order.
inline constexpr std::array<FontSize, 6> APA_FONT_SIZES{{
    {"Times New Roman", 12.0},
    {"Calibri", 11.0},
    {"Arial", 11.0},
    {"Georgia", 11.0},
    {"Lucida Sans Unicode", 10.0},
    {"Computer Modern", 10.0},
}};

// The four page fields that the body-layout step sets, in this order.
inline constexpr std::array<std::string_view, 4> BODY_LAYOUT_KEYS{
    "body_alignment", "first_line_indent_in", "space_before_pt", "space_after_pt"};

struct MarginDim {
    std::string_view field;  // PageLayout field
    std::string_view side;   // "top", "bottom", "left", "right"
    std::string_view label;  // English label
};

inline constexpr std::array<MarginDim, 4> MARGIN_DIMS{{
    {"margin_top_in", "top", "Top margin"},
    {"margin_bottom_in", "bottom", "Bottom margin"},
    {"margin_left_in", "left", "Left margin"},
    {"margin_right_in", "right", "Right margin"},
}};

// Display order of the selectable styles (no aliases).
inline constexpr std::array<std::string_view, 6> SPEC_ORDER{
    "APA-Student", "APA-Professional", "MLA", "IEEE-Conference", "IEEE-Journal", "Other"};

// The reference styles that have built-in rules.
inline constexpr std::array<std::string_view, 3> REFERENCE_STYLE_KEYS{"APA", "MLA", "IEEE"};
// No built-in reference style.
inline constexpr std::string_view REFERENCE_STYLE_CUSTOM = "custom";
inline constexpr std::array<std::string_view, 4> REFERENCE_STYLE_CHOICES{
    REFERENCE_STYLE_CUSTOM, REFERENCE_STYLE_KEYS[0], REFERENCE_STYLE_KEYS[1], REFERENCE_STYLE_KEYS[2]};

// Spec key -> record, in insertion order. Alias keys point at the record of
// their full key, so both give the same object.
class SpecTable {
public:
    struct Entry {
        std::string key;
        const StyleSpec* spec;
    };

    // The record under exactly `key`, or nullptr.
    const StyleSpec* find(std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    const std::vector<Entry>& entries() const { return entries_; }
    std::size_t size() const { return entries_.size(); }

    // Building: store a record, then list it under one or more keys.
    StyleSpec* add_record(StyleSpec spec);
    void add_entry(std::string key, const StyleSpec* spec);
    // The stored record under `key`, for the building steps only.
    StyleSpec* find_mutable(std::string_view key);

private:
    std::vector<std::unique_ptr<StyleSpec>> records_;
    std::vector<Entry> entries_;
};

namespace detail {

const HeadingFormatMap& apa_heading();
const HeadingFormatMap& ieee_heading();
const SpecTable& specs();

// The names of `APA_FONT_SIZES`, in its order.
std::vector<std::string> apa_font_names();

// The options of the APA builder; the first five have no meaningful default
// and are always given.
struct ApaSpecOptions {
    bool running_head = false;
    bool expect_abstract = false;
    bool expect_author_note = false;
    std::string title_page_kind{};
    std::string notes{};
    std::optional<std::string> page_number_position = "top-right";
    bool reference_new_page = true;
    std::vector<std::string> font_allowlist = apa_font_names();
    std::optional<int> running_head_max_chars = std::nullopt;
    bool reference_alpha_sort_hint = true;
    std::optional<double> abstract_first_line_indent_in = 0.0;
    std::optional<bool> abstract_new_page = std::nullopt;
    std::optional<std::string> abstract_heading_alignment = "center";
    std::optional<bool> abstract_heading_bold = true;
    std::optional<bool> abstract_heading_italic = false;
    std::optional<bool> keywords_label_italic = true;
    std::optional<double> keywords_indent_in = 0.5;
    std::optional<bool> title_page_new_page = true;
    std::optional<std::string> caption_position_table = "top";
    std::optional<std::string> caption_position_figure = "bottom";
    std::optional<double> table_gap_pt = 24.0;
    std::optional<double> table_gap_min_pt = 12.0;
    std::optional<double> table_gap_ratio = 0.8;
    std::optional<double> byline_size_pt = std::nullopt;
};

// Builds an APA record (both editions share everything but the options).
StyleSpec apa_spec(std::string key, std::string name, const ApaSpecOptions& options);

}  // namespace detail

// Per-level heading rules of APA (levels 1 to 5) and of IEEE (levels 1 to 4).
inline const HeadingFormatMap& APA_HEADING = detail::apa_heading();
inline const HeadingFormatMap& IEEE_HEADING = detail::ieee_heading();

// Spec key -> record: "APA", "APA-Student", "APA-Professional", "MLA",
// "IEEE-Conference", "IEEE-Journal", "Other", "IEEE".
inline const SpecTable& SPECS = detail::specs();

}  // namespace mq::specs

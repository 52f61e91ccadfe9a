// The records of a built-in style guide: the whole style (`StyleSpec`) with
// its page and body defaults (`PageLayout`), its reference-list rule
// (`ReferenceRule`), one direct-formatting rule per heading level
// (`HeadingLevelFormat`) and the title-page rule (`TitlePageFormat`).
//
// An absent value means the style prescribes nothing for that property:
// consumers neither require nor change it. A std::optional<bool> is a
// tri-state: absent (not prescribed), true (required), false (required not
// to be so). Lengths are inches (`_in`), sizes and paragraph spacing points
// (`_pt`), line spacing a plain multiple (2.0 is double spacing). Alignments
// are "left", "center", "right" and "justify".
//
// The records are aggregates: build them with designated initialisers or by
// giving leading fields in declaration order, so the field order below is
// part of the interface. Nothing is validated on construction.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/value.h"

namespace mq::specs {

struct PageLayout {
    std::optional<double> margin_top_in = 1.0;
    std::optional<double> margin_bottom_in = 1.0;
    std::optional<double> margin_left_in = 1.0;
    std::optional<double> margin_right_in = 1.0;
    std::optional<std::string> font_family = "Times New Roman";
    std::optional<double> font_size_pt = 12.0;
    std::optional<double> line_spacing = 2.0;
    std::optional<std::string> body_alignment = std::nullopt;
    std::optional<double> first_line_indent_in = std::nullopt;
    std::optional<double> space_before_pt = std::nullopt;
    std::optional<double> space_after_pt = std::nullopt;
    // Distance of the header from the top edge of the page.
    std::optional<double> header_distance_in = std::nullopt;

    bool operator==(const PageLayout&) const = default;
};

struct ReferenceRule {
    // "APA", "MLA", "IEEE" or "Other".
    std::string style_key{};
    std::optional<double> hanging_indent_in = 0.5;
    // Entries carry sequence numbers ("[1]"); absent for a style that says nothing.
    std::optional<bool> numbered = false;
    // English description of the order of an entry's elements.
    std::string order_hint{};
    // English example entry.
    std::string pattern_hint{};
    // Reference checks the rule engine runs for this style: "has_year_paren",
    // "author_year_order", "author_title_order", "numbered_ref".
    std::vector<std::string> checks{};
    std::optional<double> line_spacing = std::nullopt;

    bool operator==(const ReferenceRule&) const = default;
};

// Direct paragraph and run formatting for one heading level; never a style
// definition.
struct HeadingLevelFormat {
    std::optional<std::string> alignment = std::nullopt;
    std::optional<bool> bold = std::nullopt;
    std::optional<bool> italic = std::nullopt;
    // The heading runs into the body text of the same paragraph.
    bool run_in = false;
    // Text that ends a run-in heading.
    std::string run_in_sep = ".";
    // The heading's first line is indented (by `indent_in`, when given).
    bool indent = false;
    std::optional<double> indent_in = std::nullopt;
    std::optional<std::string> font_family = std::nullopt;
    std::optional<double> size_pt = std::nullopt;
    // Numbering style of the number prefix ("number", "roman", ...); absent: no numbering.
    std::optional<std::string> number_prefix = std::nullopt;
    bool uppercase = false;
    std::optional<bool> small_caps = std::nullopt;
    std::optional<bool> page_break_before = std::nullopt;
    std::optional<double> space_before_pt = std::nullopt;
    std::optional<double> space_after_pt = std::nullopt;
    std::optional<double> line_spacing = std::nullopt;
    // Short English description, such as "centered, bold, title case, ...".
    std::string desc{};

    bool operator==(const HeadingLevelFormat&) const = default;
};

// Heading rules by level, 1 being the top level.
using HeadingFormatMap = std::map<int, HeadingLevelFormat>;

// Direct formatting of the title, author and affiliation lines of the title page.
struct TitlePageFormat {
    std::optional<bool> title_centered = std::nullopt;
    std::optional<bool> title_bold = std::nullopt;
    // Author and affiliation lines centred.
    std::optional<bool> author_centered = std::nullopt;
    // Space above the title, and its largest accepted value, in lines of body text.
    std::optional<double> title_space_before_lines = std::nullopt;
    std::optional<double> title_space_before_lines_max = std::nullopt;
    // Space below the title, in lines.
    std::optional<double> title_space_after_lines = std::nullopt;
    // Tolerance, in lines, when the spacing around the title is compared.
    double title_page_lines_tolerance = 0.25;
    // The other title-page paragraphs carry no extra space before or after.
    std::optional<bool> zero_extra_spacing = std::nullopt;
    std::optional<double> title_size_pt = std::nullopt;

    bool operator==(const TitlePageFormat&) const = default;
};

// Compliant body size, in points, of each accepted font, in table order.
using FontSizeTable = std::vector<std::pair<std::string, double>>;

struct StyleSpec {
    // Required: key, name, page, reference.
    std::string key{};
    std::string name{};
    PageLayout page{};
    ReferenceRule reference{};
    // Number of heading levels the style defines; 0: none prescribed.
    int heading_levels = 0;
    std::optional<int> columns = 1;
    std::optional<std::string> paper_size = std::nullopt;
    HeadingFormatMap heading_formats{};
    std::optional<TitlePageFormat> title_page = std::nullopt;
    bool running_head = false;
    bool expect_abstract = false;
    bool expect_author_note = false;
    // An index-terms (keywords) line is expected.
    bool expect_index_terms = false;
    // "student", "professional" or empty.
    std::string title_page_kind{};
    // English prompt about the front matter.
    std::string front_matter_note{};
    std::optional<std::string> page_number_position = std::nullopt;
    bool reference_new_page = false;
    std::vector<std::string> font_allowlist{};
    FontSizeTable font_allowlist_sizes{};
    std::optional<int> running_head_max_chars = std::nullopt;
    // Reference entries expected in alphabetical order of the first author (a hint).
    bool reference_alpha_sort_hint = false;
    // "apa" (short title with page number) or "mla" (last name with page number).
    std::string running_head_kind = "apa";
    std::optional<bool> reference_heading_bold = std::nullopt;
    // Whether the reference-heading rule requires bold ("require") or forbids it ("forbid").
    std::string reference_heading_bold_mode = "require";
    std::optional<bool> reference_heading_centered = std::nullopt;
    std::optional<double> abstract_first_line_indent_in = std::nullopt;
    std::optional<bool> abstract_new_page = std::nullopt;
    std::optional<std::string> abstract_heading_alignment = std::nullopt;
    std::optional<bool> abstract_heading_bold = std::nullopt;
    std::optional<bool> abstract_heading_italic = std::nullopt;
    std::optional<bool> keywords_label_italic = std::nullopt;
    std::optional<double> keywords_indent_in = std::nullopt;
    std::optional<bool> title_page_new_page = std::nullopt;
    // The body text starts on a new page after the front matter.
    std::optional<bool> text_new_page = std::nullopt;
    std::optional<double> caption_font_size_pt = std::nullopt;
    std::optional<double> caption_line_spacing = std::nullopt;
    std::optional<double> abstract_font_size_pt = std::nullopt;
    std::optional<bool> abstract_bold = std::nullopt;
    std::optional<std::string> abstract_alignment = std::nullopt;
    std::optional<double> abstract_space_after_pt = std::nullopt;
    std::optional<double> reference_font_size_pt = std::nullopt;
    // "top" (above) or "bottom" (below) the table or figure.
    std::optional<std::string> caption_position_table = std::nullopt;
    std::optional<std::string> caption_position_figure = std::nullopt;
    // "three_line" is the three-line academic table.
    std::optional<std::string> table_lines = std::nullopt;
    std::optional<double> table_gap_pt = std::nullopt;
    std::optional<double> table_gap_min_pt = std::nullopt;
    std::optional<double> table_gap_ratio = std::nullopt;
    std::optional<std::string> equation_alignment = std::nullopt;
    std::optional<std::string> equation_number_position = std::nullopt;
    std::optional<double> equation_size_pt = std::nullopt;
    std::optional<std::string> equation_font_family = std::nullopt;
    std::optional<double> equation_line_spacing = std::nullopt;
    std::optional<double> equation_space_before_pt = std::nullopt;
    std::optional<double> equation_space_after_pt = std::nullopt;
    std::optional<double> byline_size_pt = std::nullopt;
    // English explanation of the style.
    std::string notes{};

    bool operator==(const StyleSpec&) const = default;

    // The plain-map form of the style: 44 keys in a fixed order (twelve
    // fields are left out); heading levels become text keys ("1", ...).
    // Nothing of the record is shared with the result.
    Value to_dict() const;
};

// The plain maps of the smaller records: every field under its own name, in
// declaration order, absent values as none.
Value to_dict(const PageLayout& page);
Value to_dict(const ReferenceRule& rule);
Value to_dict(const HeadingLevelFormat& format);
Value to_dict(const TitlePageFormat& format);

}  // namespace mq::specs

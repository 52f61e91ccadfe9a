// Turning origins, dimension values and disagreements into report text:
// the label of one origin tag, the display text of one dimension value with
// its unit, the one-line list of the sources a target uses, and the conflict
// lines of a target (spec defaults overridden by an explicit source, then
// the conflicts recorded between explicit sources).
//
// Nothing here keeps state, reads a file or changes what it is given; an
// unknown tag, key or alignment word is shown as its own text and an absent
// value as "—".
//
// All names live in namespace mq::engine::report.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine::report {

// One conflict as every rendering shows it, read by position: the dimension
// label; the first side ("General Spec " and the spec's value, or "Source
// conflict"); the second side (the overriding source and its value, or the
// chain of recorded sources).
struct ConflictLine {
    std::string dim;
    std::string left;
    std::string right;
    friend bool operator==(const ConflictLine&, const ConflictLine&) = default;
};

// Keys whose values are shown with the inch mark.
inline constexpr std::array<std::string_view, 7> INCH_KEYS{
    "margin_top_in",
    "margin_bottom_in",
    "margin_left_in",
    "margin_right_in",
    "reference_hanging_indent_in",
    "first_line_indent_in",
    "header_distance_in",
};

// Paragraph-spacing keys whose values are shown with "pt" (the equation
// spacing keys are not among them).
inline constexpr std::array<std::string_view, 16> POINT_SPACING_KEYS{
    "space_before_pt",
    "space_after_pt",
    "reference_space_before_pt",
    "reference_space_after_pt",
    "abstract_space_before_pt",
    "abstract_space_after_pt",
    "caption_space_before_pt",
    "caption_space_after_pt",
    "table_space_before_pt",
    "table_space_after_pt",
    "toc_heading_space_before_pt",
    "toc_heading_space_after_pt",
    "toc_entry_space_before_pt",
    "toc_entry_space_after_pt",
    "title_page_space_before_pt",
    "title_page_space_after_pt",
};

// The ORIGIN_LABEL label of `origin`, or `origin` itself.
std::string source_label(std::string_view origin);

// A dimension value as the report shows it: "—" for none; else the plain
// text form (Value::str(): 1 -> "1", 1.0 -> "1.0", true -> "True") with the
// unit of the key: the inch mark '"' for INCH_KEYS, "pt" for
// "font_size_pt" and POINT_SPACING_KEYS, "x" for "line_spacing"; the
// alignment word for "body_alignment" (an unknown word unchanged);
// "Numbered" or "Author-Year" for "reference_numbered" by truthiness. Every
// other key gets the bare text form.
std::string fmt_val(std::string_view key, const mq::Value& v);

// The labels of the distinct non-empty origin tags of the target's
// resolution, sorted by tag text and joined by " + "; "Not set" when none.
std::string friendly_source(const TargetProfile& target);

// The conflict lines of a target. First, when the target's `spec_key` is a
// non-empty text other than "Other": one line for each resolution entry
// whose origin is not "spec", whose key is a page key, "heading_levels",
// "reference_style", "reference_hanging_indent_in" or "reference_numbered",
// and whose target value and spec value are both set and differ. Then one
// "Source conflict" line per recorded conflict, in recording order.
std::vector<ConflictLine> collect_conflicts(const TargetProfile& target);

}  // namespace mq::engine::report

/*
 * Turns one catalogue style into a target profile by copying its requirements field by field and
 * recording the origin "spec" for those it states. Page values travel by name through a map; the
 * other values are assigned to their fields directly. A small helper writes the origin tags,
 * another copies a value together with its tag. Because the resolution map keeps insertion order,
 * the order of the statements here is also the order of the tags.
 */
#include "engine/questionnaire/spec_target.h"

#include <string>

#include "engine/specs/lookup.h"
#include "engine/specs/records.h"

namespace mq::engine {

namespace {

using mq::Value;

}  // namespace

TargetProfile target_from_spec(std::optional<std::string_view> key) {
    const specs::StyleSpec& spec = specs::get_spec(key);
    const specs::ReferenceRule& ref = spec.reference;

    TargetProfile p;
    p.source = "spec";
    if (key) p.spec_key = std::string(*key);

    // The dictionary is held in a named value because as_map() points into it; looping over a
    // temporary would leave the pointer dangling.
    const Value layout = specs::to_dict(spec.page);
    for (const auto& [name, value] : *layout.as_map()) {
        // An absent entry must not reach the page map, where a missing key is what says "no
        // requirement".
        if (value.is_none()) continue;
        p.page.set(name, value);
        p.resolution[*name.as_text()] = "spec";
    }
    auto mark = [&](std::string_view name) { p.resolution[std::string(name)] = "spec"; };

    // Zero stands for a style that states no number of levels, so the field stays absent instead
    // of requiring 0.
    if (spec.heading_levels != 0) {
        p.heading_levels = spec.heading_levels;
        mark("heading_levels");
    }

    p.reference_style = ref.style_key;
    p.reference_hanging_indent_in = ref.hanging_indent_in;
    p.reference_numbered = ref.numbered;
    mark("reference_style");
    mark("reference_hanging_indent_in");
    mark("reference_numbered");
    if (ref.line_spacing) {
        p.reference_line_spacing = ref.line_spacing;
        mark("reference_line_spacing");
    }
    if (spec.reference_new_page) {
        p.reference_new_page = true;
        mark("reference_new_page");
    }
    if (spec.reference_heading_bold) {
        p.reference_heading_bold = spec.reference_heading_bold;
        mark("reference_heading_bold");
    }
    if (spec.reference_heading_centered) {
        p.reference_heading_centered = spec.reference_heading_centered;
        mark("reference_heading_centered");
    }

    if (spec.columns) {
        p.columns = *spec.columns;
        mark("columns");
    }
    p.paper_size = spec.paper_size;
    // An empty text gets no tag, although the field is copied as it is. The page-number position
    // and the table ruling follow the same rule.
    if (spec.paper_size && !spec.paper_size->empty()) mark("paper_size");
    p.page_number_position = spec.page_number_position;
    if (spec.page_number_position && !spec.page_number_position->empty()) mark("page_number_position");

    // Copies a style value that is present (zero and false count).
    auto copy = [&](auto& field, const auto& value, std::string_view name) {
        if (!value) return;
        field = value;
        mark(name);
    };
    // The helper tests presence, not value: a style that states 0.0 here requires an unindented
    // first line and gets a tag, while a style that states nothing leaves field and tag out.
    copy(p.abstract_first_line_indent_in, spec.abstract_first_line_indent_in,
         "abstract_first_line_indent_in");
    copy(p.abstract_new_page, spec.abstract_new_page, "abstract_new_page");
    copy(p.abstract_heading_alignment, spec.abstract_heading_alignment, "abstract_heading_alignment");
    copy(p.abstract_heading_bold, spec.abstract_heading_bold, "abstract_heading_bold");
    copy(p.abstract_heading_italic, spec.abstract_heading_italic, "abstract_heading_italic");
    copy(p.keywords_label_italic, spec.keywords_label_italic, "keywords_label_italic");
    copy(p.keywords_indent_in, spec.keywords_indent_in, "keywords_indent_in");
    copy(p.caption_font_size_pt, spec.caption_font_size_pt, "caption_font_size_pt");
    copy(p.caption_line_spacing, spec.caption_line_spacing, "caption_line_spacing");
    copy(p.caption_position_table, spec.caption_position_table, "caption_position_table");
    copy(p.caption_position_figure, spec.caption_position_figure, "caption_position_figure");
    p.table_lines = spec.table_lines;
    if (spec.table_lines && !spec.table_lines->empty()) mark("table_lines");
    copy(p.table_gap_pt, spec.table_gap_pt, "table_gap_pt");
    copy(p.table_gap_min_pt, spec.table_gap_min_pt, "table_gap_min_pt");
    copy(p.table_gap_ratio, spec.table_gap_ratio, "table_gap_ratio");
    copy(p.byline_size_pt, spec.byline_size_pt, "byline_size_pt");
    // The tag uses the target's field name, which differs here from the style's, because
    // resolution is looked up by profile names.
    copy(p.reference_size_pt, spec.reference_font_size_pt, "reference_size_pt");
    copy(p.equation_alignment, spec.equation_alignment, "equation_alignment");
    copy(p.equation_number_position, spec.equation_number_position, "equation_number_position");
    copy(p.equation_size_pt, spec.equation_size_pt, "equation_size_pt");
    copy(p.equation_font_family, spec.equation_font_family, "equation_font_family");
    copy(p.equation_line_spacing, spec.equation_line_spacing, "equation_line_spacing");
    copy(p.equation_space_before_pt, spec.equation_space_before_pt, "equation_space_before_pt");
    copy(p.equation_space_after_pt, spec.equation_space_after_pt, "equation_space_after_pt");

    for (const auto& [level, format] : spec.heading_formats) {
        // Unlike the page loop, this copies the whole rule, none entries included.
        const Value rule = specs::to_dict(format);
        p.heading_formats[level] = *rule.as_map();
    }
    // One tag covers all the levels together.
    if (!p.heading_formats.empty()) mark("heading_formats");

    if (!spec.notes.empty()) p.notes.push_back(spec.notes);
    return p;
}

}  // namespace mq::engine

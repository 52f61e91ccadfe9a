/*
 * Converts style records into dynamic maps, one function per record type, with StyleSpec::to_dict
 * nesting the results of the others. Field names are written out as text keys, so a new record
 * field appears in the output only once a line is added here. Absent optional fields keep their
 * key and get an empty Value, which leaves the key set of a record's map the same whatever the
 * record holds. The exceptions are the two inner maps keyed by heading level and by font name,
 * whose keys come from the data. The records are only read.
 */
#include "engine/specs/records.h"

#include <string>

namespace mq::specs {

namespace {

template <class T>
Value opt(const std::optional<T>& v) {
    return v ? Value(*v) : Value();
}

// An empty vector gives an empty list, not an absent value.
Value texts(const std::vector<std::string>& items) {
    List list;
    for (const std::string& item : items) list.emplace_back(item);
    return Value(std::move(list));
}

}  // namespace

Value to_dict(const PageLayout& page) {
    Map m;
    m.set("margin_top_in", opt(page.margin_top_in));
    m.set("margin_bottom_in", opt(page.margin_bottom_in));
    m.set("margin_left_in", opt(page.margin_left_in));
    m.set("margin_right_in", opt(page.margin_right_in));
    m.set("font_family", opt(page.font_family));
    m.set("font_size_pt", opt(page.font_size_pt));
    m.set("line_spacing", opt(page.line_spacing));
    m.set("body_alignment", opt(page.body_alignment));
    m.set("first_line_indent_in", opt(page.first_line_indent_in));
    m.set("space_before_pt", opt(page.space_before_pt));
    m.set("space_after_pt", opt(page.space_after_pt));
    m.set("header_distance_in", opt(page.header_distance_in));
    return Value(std::move(m));
}

// The texts and the list of checks are written even when empty; only the optional fields can come
// out absent.
Value to_dict(const ReferenceRule& rule) {
    Map m;
    m.set("style_key", rule.style_key);
    m.set("hanging_indent_in", opt(rule.hanging_indent_in));
    m.set("numbered", opt(rule.numbered));
    m.set("order_hint", rule.order_hint);
    m.set("pattern_hint", rule.pattern_hint);
    m.set("checks", texts(rule.checks));
    m.set("line_spacing", opt(rule.line_spacing));
    return Value(std::move(m));
}

// These keys are the ones heading_level_format_from_dict reads, so the two must change together.
// That reader ignores unknown keys, so a key renamed only here would be lost on reading back
// without any error.
Value to_dict(const HeadingLevelFormat& f) {
    Map m;
    m.set("alignment", opt(f.alignment));
    m.set("bold", opt(f.bold));
    m.set("italic", opt(f.italic));
    m.set("run_in", f.run_in);
    m.set("run_in_sep", f.run_in_sep);
    m.set("indent", f.indent);
    m.set("indent_in", opt(f.indent_in));
    m.set("font_family", opt(f.font_family));
    m.set("size_pt", opt(f.size_pt));
    m.set("number_prefix", opt(f.number_prefix));
    m.set("uppercase", f.uppercase);
    m.set("small_caps", opt(f.small_caps));
    m.set("page_break_before", opt(f.page_break_before));
    m.set("space_before_pt", opt(f.space_before_pt));
    m.set("space_after_pt", opt(f.space_after_pt));
    m.set("line_spacing", opt(f.line_spacing));
    m.set("desc", f.desc);
    return Value(std::move(m));
}

Value to_dict(const TitlePageFormat& f) {
    Map m;
    m.set("title_centered", opt(f.title_centered));
    m.set("title_bold", opt(f.title_bold));
    m.set("author_centered", opt(f.author_centered));
    m.set("title_space_before_lines", opt(f.title_space_before_lines));
    m.set("title_space_before_lines_max", opt(f.title_space_before_lines_max));
    m.set("title_space_after_lines", opt(f.title_space_after_lines));
    // The tolerance is a plain value, not an optional one, so it is present in the map even when
    // no line counts are set.
    m.set("title_page_lines_tolerance", f.title_page_lines_tolerance);
    m.set("zero_extra_spacing", opt(f.zero_extra_spacing));
    m.set("title_size_pt", opt(f.title_size_pt));
    return Value(std::move(m));
}

Value StyleSpec::to_dict() const {
    Map m;
    m.set("key", key);
    m.set("name", name);
    // The specs:: prefix is needed: inside this member function the plain name to_dict finds the
    // member, which takes no arguments and hides the free functions.
    m.set("page", specs::to_dict(page));
    m.set("reference", specs::to_dict(reference));
    // Written as stored, not counted from heading_formats, so the two can differ in the output.
    m.set("heading_levels", heading_levels);
    m.set("columns", opt(columns));
    m.set("paper_size", opt(paper_size));
    Map levels;
    // Level numbers become text keys, so level 1 is stored under "1". A record without heading
    // rules gives an empty map, not an absent value.
    for (const auto& [level, format] : heading_formats) levels.set(std::to_string(level), specs::to_dict(format));
    m.set("heading_formats", Value(std::move(levels)));
    // An absent title page gives an empty Value, while a present one gives a full map even if its
    // optional fields are unset. opt does not fit here because the record must first be converted
    // to a map.
    m.set("title_page", title_page ? specs::to_dict(*title_page) : Value());
    m.set("running_head", running_head);
    m.set("expect_abstract", expect_abstract);
    m.set("expect_author_note", expect_author_note);
    m.set("title_page_kind", title_page_kind);
    m.set("front_matter_note", front_matter_note);
    m.set("page_number_position", opt(page_number_position));
    m.set("reference_new_page", reference_new_page);
    // The allowed fonts go out as a list, which keeps their order. The sizes follow under a
    // separate key, so a font may be listed without having a size.
    m.set("font_allowlist", texts(font_allowlist));
    Map sizes;
    // The font name is used as the key just as the table spells it, not in the normal form that
    // size_for_font compares. "Times New Roman" keeps its spaces and capitals, so a reader of this
    // map has to normalise names itself to match as loosely.
    for (const auto& [font, size] : font_allowlist_sizes) sizes.set(font, size);
    m.set("font_allowlist_sizes", Value(std::move(sizes)));
    m.set("running_head_max_chars", opt(running_head_max_chars));
    m.set("reference_alpha_sort_hint", reference_alpha_sort_hint);
    m.set("abstract_first_line_indent_in", opt(abstract_first_line_indent_in));
    m.set("abstract_new_page", opt(abstract_new_page));
    m.set("abstract_heading_alignment", opt(abstract_heading_alignment));
    m.set("abstract_heading_bold", opt(abstract_heading_bold));
    m.set("abstract_heading_italic", opt(abstract_heading_italic));
    m.set("keywords_label_italic", opt(keywords_label_italic));
    m.set("keywords_indent_in", opt(keywords_indent_in));
    m.set("caption_font_size_pt", opt(caption_font_size_pt));
    m.set("caption_line_spacing", opt(caption_line_spacing));
    m.set("caption_position_table", opt(caption_position_table));
    m.set("caption_position_figure", opt(caption_position_figure));
    m.set("table_lines", opt(table_lines));
    m.set("table_gap_pt", opt(table_gap_pt));
    m.set("table_gap_min_pt", opt(table_gap_min_pt));
    m.set("table_gap_ratio", opt(table_gap_ratio));
    m.set("equation_alignment", opt(equation_alignment));
    m.set("equation_number_position", opt(equation_number_position));
    m.set("equation_size_pt", opt(equation_size_pt));
    m.set("equation_font_family", opt(equation_font_family));
    m.set("equation_line_spacing", opt(equation_line_spacing));
    m.set("equation_space_before_pt", opt(equation_space_before_pt));
    m.set("equation_space_after_pt", opt(equation_space_after_pt));
    m.set("byline_size_pt", opt(byline_size_pt));
    m.set("notes", notes);
    return Value(std::move(m));
}

}  // namespace mq::specs

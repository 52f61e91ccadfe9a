/*
 * Decides for each finished finding whether it carries a fix and with which value. A map from
 * dimension to wanted value is built first, from the target and, where the target takes a style
 * guide as its baseline, from the guide's record. One pass over the findings then clears the fix
 * of those that are met or name nothing to change, and looks the others up in the map. A second
 * pass serves the heading findings, which need a level count and a list of levels. Both passes
 * read severities, messages and texts written by the check areas, so those strings are part of the
 * contract.
 */
#include "engine/checker/fix_binding.h"

#include <algorithm>
#include <string>

#include "engine/checker/page_numbers.h"
#include "core/ordered_map.h"
#include "engine/policy/compare.h"
#include "engine/policy/describe.h"
#include "engine/specs/lookup.h"
#include "engine/specs/section_heading.h"

namespace mq::engine::checker {

namespace {

using FixValues = OrderedMap<std::string, mq::Value>;

// A missing key gives a default Value instead of leaving the entry out. The dimensions filled this
// way are always in the map, so the lookup succeeds for them whether or not the target states a
// value.
mq::Value page_value(const TargetProfile& target, std::string_view key) {
    const mq::Value* v = target.page.find(key);
    return v ? *v : mq::Value();
}

template <class T>
mq::Value optional_value(const std::optional<T>& v) {
    return v ? mq::Value(*v) : mq::Value();
}

// The dimension to target value map of one run.
FixValues fix_values(const DocumentProfile& prof, const TargetProfile& target) {
    const specs::StyleSpec& spec = specs::resolve_spec(target);
    const bool baseline = specs::spec_is_baseline(target);
    FixValues map;

    // One value stands for the whole margins dimension, and it is the top margin.
    map["margins"] = page_value(target, "margin_top_in");
    map["font"] = page_value(target, "font_family");
    map["font_size"] = page_value(target, "font_size_pt");
    map["line_spacing"] = page_value(target, "line_spacing");
    map["alignment"] = page_value(target, "body_alignment");
    map["first_line_indent"] = page_value(target, "first_line_indent_in");
    map["space_before"] = page_value(target, "space_before_pt");
    map["space_after"] = page_value(target, "space_after_pt");
    map["header_distance"] = page_value(target, "header_distance_in");
    map["columns"] = optional_value(target.columns);
    map["paper_size"] = optional_value(target.paper_size);
    map["reference_hanging_indent"] = optional_value(target.reference_hanging_indent_in);

    // Unlike the entries above, an absent field leaves no key at all. The lookup then misses and
    // the finding keeps whatever its area attached.
    auto if_set = [&](std::string_view dim, const auto& field) {
        if (field) map[std::string(dim)] = mq::Value(*field);
    };
    if_set("reference_font", target.reference_font_family);
    if_set("reference_size", target.reference_size_pt);
    if_set("reference_spacing", target.reference_line_spacing);
    if_set("reference_space_before", target.reference_space_before_pt);
    if_set("reference_space_after", target.reference_space_after_pt);
    if_set("reference_new_page", target.reference_new_page);
    // There is room for one value, so the bold setting wins when both are stated; the centring is
    // used only if nothing is said about bold.
    if (target.reference_heading_bold)
        map["reference_heading"] = *target.reference_heading_bold;
    else if (target.reference_heading_centered)
        map["reference_heading"] = *target.reference_heading_centered;

    // The value is a plain marker that some title page rule exists. Presence is what counts: a
    // target that states "not bold" sets it as well.
    if (target.title_page_title_centered || target.title_page_title_bold || target.title_page_author_centered ||
        target.title_page_space_before_pt || target.title_page_space_after_pt || target.title_page_title_size_pt ||
        target.title_page_title_font)
        map["title_page"] = true;

    // The target's own wish comes first and the guide's is used only under a baseline. The entry
    // also needs a measured break that differs: wanted true and measured false binds true, while
    // an unread or equal break binds nothing.
    if (prof.title_page_detected) {
        std::optional<bool> want = target.title_page_new_page;
        if (!want && baseline) want = spec.title_page_new_page;
        if (want && prof.tp_next_break_before && *prof.tp_next_break_before != *want)
            map["title_page_new_page"] = *want;
    }

    const bool spec_layout = baseline && spec.title_page &&
                             (spec.title_page->title_space_before_lines || spec.title_page->title_space_after_lines ||
                              spec.title_page->zero_extra_spacing.value_or(false));
    if (spec_layout || target.title_page_zero_extra_spacing.value_or(false)) map["title_page_layout"] = true;

    {
        // Same precedence as for the title page, but it applies only to a paper with an abstract.
        std::optional<bool> want = target.text_new_page;
        if (!want && baseline) want = spec.text_new_page;
        if (want && prof.has_abstract && prof.text_break_before && *prof.text_break_before != *want)
            map["text_new_page"] = *want;
    }

    // A position that is neither explicit nor backed by a baseline guide is not bound.
    const PageNumberRequirement pn = page_number_requirement(target, spec);
    if (!pn.position.empty() && (pn.explicit_origin || baseline)) map["page_number"] = pn.position;

    // Binds a value only if its origin counts as explicit. A number that came into the target some
    // other way adds no entry, so it does not by itself make a finding fixable.
    auto explicit_real = [&](std::string_view dim, const std::optional<double>& field, std::string_view key) {
        if (field && policy::origin_is_explicit(target, key)) map[std::string(dim)] = *field;
    };
    explicit_real("abstract_indent", target.abstract_first_line_indent_in, "abstract_first_line_indent_in");
    // Looser than the entries around it: a baseline guide is enough here, even without an explicit
    // origin.
    if (target.abstract_new_page && (policy::origin_is_explicit(target, "abstract_new_page") || baseline))
        map["abstract_new_page"] = *target.abstract_new_page;
    explicit_real("caption_size", target.caption_font_size_pt, "caption_font_size_pt");
    explicit_real("caption_spacing", target.caption_line_spacing, "caption_line_spacing");
    explicit_real("abstract_space_before", target.abstract_space_before_pt, "abstract_space_before_pt");
    explicit_real("abstract_space_after", target.abstract_space_after_pt, "abstract_space_after_pt");
    explicit_real("caption_space_before", target.caption_space_before_pt, "caption_space_before_pt");
    explicit_real("caption_space_after", target.caption_space_after_pt, "caption_space_after_pt");
    explicit_real("table_space_before", target.table_space_before_pt, "table_space_before_pt");
    explicit_real("table_space_after", target.table_space_after_pt, "table_space_after_pt");
    explicit_real("toc_heading_space_before", target.toc_heading_space_before_pt, "toc_heading_space_before_pt");
    explicit_real("toc_heading_space_after", target.toc_heading_space_after_pt, "toc_heading_space_after_pt");
    return map;
}

// The number of heading levels the heading fixes work to; absent when the
// target has no heading requirement.
std::optional<std::int64_t> heading_level_count(const TargetProfile& target) {
    // A count of zero is treated like a missing one, and the deepest level with a format stands
    // in: formats for levels 1, 2 and 4 give 4. With neither a positive count nor a format there
    // is no heading requirement.
    const bool levels_set = target.heading_levels && *target.heading_levels > 0;
    if (!levels_set && target.heading_formats.empty()) return std::nullopt;
    if (target.heading_levels && *target.heading_levels != 0) return *target.heading_levels;
    std::int64_t deepest = 0;
    for (const auto& [level, rule] : target.heading_formats) deepest = std::max(deepest, level);
    return deepest;
}

}  // namespace

// Needs the complete list of findings, since each is visited in place and one added later would
// get no binding. The clearing cases come before the lookup and skip it; otherwise the map would
// attach the fix again.
void bind_fix_actions(const DocumentProfile& prof, const TargetProfile& target, std::vector<Finding>& findings) {
    const FixValues map = fix_values(prof, target);
    const specs::StyleSpec& spec = specs::resolve_spec(target);
    const bool baseline = specs::spec_is_baseline(target);

    for (Finding& f : findings) {
        if (f.severity == Severity::pass) {
            // A met requirement authorises no change, whatever its area attached.
            f.fix.reset();
            continue;
        }
        // A body indent that could not be read (every paragraph keeps its
        // own: list items, their continuations, quotes) names no paragraph
        // to change.
        if (f.dimension == "first_line_indent" && f.severity == Severity::info && !prof.first_line_indent_in) {
            f.fix.reset();
            continue;
        }
        // A title page on which nothing read is off, and some settings could
        // not be read, names nothing to change.
        if (f.dimension == "title_page" && f.severity == Severity::info &&
            f.actual.rfind("Title page: ", 0) != 0 && f.actual.find("could not read") != std::string::npos) {
            f.fix.reset();
            continue;
        }
        // Without a heading over the list there is no heading to format.
        if (f.dimension == "reference_heading" && prof.reference_heading_missing) {
            f.fix.reset();
            continue;
        }
        // A map entry replaces a fix set by the area. A finding that matches no branch keeps its
        // own, which is how the equation fixes come through.
        if (auto it = map.find(f.dimension); it != map.end()) {
            f.fix = FixAction{.dimension = f.dimension, .value = it->second};
        } else if (f.dimension == "reference" && target.reference_numbered.value_or(false)) {
            // The action is named "reference_numbered" while the finding is "reference", so the
            // two dimensions differ here on purpose of the lookup by the fixer's name.
            f.fix = FixAction{.dimension = "reference_numbered", .value = true};
        } else if (f.dimension == "table_lines" && target.table_lines == "three_line") {
            f.fix = FixAction{.dimension = "table_lines", .value = "three_line"};
        } else if (f.dimension == "running_head" && baseline && spec.running_head) {
            // An empty kind in the record is bound as "apa", so the action does not carry an empty
            // string.
            const std::string kind = spec.running_head_kind.empty() ? std::string("apa") : spec.running_head_kind;
            f.fix = FixAction{.dimension = "running_head", .value = kind};
        }
    }

    // Heading fixes go to every heading finding that is not met, the
    // text-lock notes included, but never to the level count; they only
    // ever write formatting (the text stays locked).
    const std::optional<std::int64_t> level_count = heading_level_count(target);
    if (!level_count) return;
    for (Finding& f : findings) {
        // The level count is recognised by its exact message, as written by the headings area.
        // Rewording it there alone would make that finding fixable.
        if (f.severity == Severity::pass || f.dimension != "heading" || f.message == "Heading levels") continue;
        // Narrows the fix to what the finding is about: "Level 2 heading format" gives 2, and the
        // section heading message gives its own marker. A message that yields neither leaves the
        // list empty.
        std::vector<int> levels;
        if (const std::optional<int> level = policy::finding_heading_level(f.message)) levels.push_back(*level);
        if (f.message == specs::SECTION_HEADING_MESSAGE) levels.push_back(specs::SECTION_HEADINGS);
        f.fix = FixAction{.dimension = "heading", .value = *level_count, .levels = std::move(levels)};
    }
}

}  // namespace mq::engine::checker

/*
 * Turns origin tags and dimension values into display text and derives a target's conflict lines
 * from them. The conflict pass looks up each resolved dimension in the target and in the spec,
 * compares the raw values, and only then formats them; conflicts recorded on the target are
 * appended afterwards. Label and unit choices go through the two formatting functions, so every
 * line shows a source or a value in the same form.
 */
#include "engine/report/labels.h"

#include <algorithm>
#include <optional>

#include "engine/policy/findings.h"
#include "engine/report/vocabulary.h"
#include "engine/specs/lookup.h"
#include "engine/specs/records.h"

namespace mq::engine::report {

namespace {

constexpr std::string_view EM_DASH = "\u2014";
constexpr std::string_view CHAIN_ARROW = " \u2192 ";

template <std::size_t N>
bool among(const std::array<std::string_view, N>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// An unset optional becomes a none Value, the form in which the conflict pass recognises a missing
// side.
template <class T>
mq::Value value_of(const std::optional<T>& v) {
    return v ? mq::Value(*v) : mq::Value();
}

// The target's value and the spec's value of one dimension, or nothing when
// the dimension is not compared with the spec.
struct ComparedValues {
    mq::Value target;
    mq::Value spec;
};

// Two kinds of absence are kept apart: nullopt means the key is not compared at all, while a none
// member means that side states no value. A new comparable dimension needs its own branch here, or
// it never yields a spec conflict.
std::optional<ComparedValues> compared_values(const TargetProfile& target, const specs::StyleSpec& spec,
                                              const mq::Value& spec_page, std::string_view key) {
    if (is_page_key(key)) {
        const mq::Value* t = target.page.find(key);
        const mq::Value* s = spec_page.get(key);
        return ComparedValues{t ? *t : mq::Value(), s ? *s : mq::Value()};
    }
    if (key == "heading_levels")
        return ComparedValues{value_of(target.heading_levels), mq::Value(spec.heading_levels)};
    if (key == "reference_style")
        return ComparedValues{value_of(target.reference_style), mq::Value(spec.reference.style_key)};
    if (key == "reference_hanging_indent_in")
        return ComparedValues{value_of(target.reference_hanging_indent_in),
                              value_of(spec.reference.hanging_indent_in)};
    if (key == "reference_numbered")
        return ComparedValues{value_of(target.reference_numbered), value_of(spec.reference.numbered)};
    return std::nullopt;
}

}  // namespace

std::string source_label(std::string_view origin) {
    for (const auto& row : ORIGIN_LABEL)
        if (row.key == origin) return std::string(row.label);
    return std::string(origin);
}

std::string fmt_val(std::string_view key, const mq::Value& v) {
    // Tested before the units, so an absent value shows no stray "pt", and an absent
    // "reference_numbered" is not taken for a false one and shown as "Author-Year".
    if (v.is_none()) return std::string(EM_DASH);
    const std::string text = v.str();
    // For example, 1.0 under "margin_top_in" becomes 1.0", and 12 under "font_size_pt" becomes
    // 12pt.
    if (among(INCH_KEYS, key)) return text + "\"";
    if (key == "font_size_pt") return text + "pt";
    if (key == "line_spacing") return text + "x";
    if (among(POINT_SPACING_KEYS, key)) return text + "pt";
    if (key == "body_alignment") return align_label_or_value(text);
    if (key == "reference_numbered") return v.truthy() ? "Numbered" : "Author-Year";
    return text;
}

// Origins "user", "spec", "user" reduce to two tags, sort to "spec", "user", and give "General
// Spec + Questionnaire". Sorting makes the text independent of the order of the resolution map.
std::string friendly_source(const TargetProfile& target) {
    std::vector<std::string> tags;
    for (const auto& [key, origin] : target.resolution) {
        if (origin.empty()) continue;
        if (std::find(tags.begin(), tags.end(), origin) == tags.end()) tags.push_back(origin);
    }
    if (tags.empty()) return "Not set";
    // Byte order of UTF-8 texts is code-point order.
    std::sort(tags.begin(), tags.end());
    std::string out;
    for (const auto& tag : tags) {
        if (!out.empty()) out += " + ";
        out += source_label(tag);
    }
    return out;
}

std::vector<ConflictLine> collect_conflicts(const TargetProfile& target) {
    std::vector<ConflictLine> lines;

    // The checks run left to right, so the key is read only when it is set. Without a usable key
    // only the spec comparison is skipped; the recorded conflicts below are still listed.
    if (target.spec_key && !target.spec_key->empty() && *target.spec_key != "Other") {
        const specs::StyleSpec& spec = specs::get_spec(*target.spec_key);
        const mq::Value spec_page = specs::to_dict(spec.page);
        for (const auto& [key, origin] : target.resolution) {
            if (origin == "spec") continue;
            const auto values = compared_values(target, spec, spec_page, key);
            // A side without a value cannot disagree, so the line is dropped here rather than
            // shown with a dash.
            if (!values || values->target.is_none() || values->spec.is_none()) continue;
            // Compares the values, not their display texts. A spec margin of 1.0 against 1.5 from
            // the questionnaire gives General Spec 1.0" and Questionnaire 1.5".
            if (values->target == values->spec) continue;
            lines.push_back({std::string(dim_label(key)), "General Spec " + fmt_val(key, values->spec),
                             source_label(origin) + " " + fmt_val(key, values->target)});
        }
    }

    // Independent of the loop above: a dimension that differs from the spec and also has a
    // recorded conflict gets a line from each. Entries 12 from "school" and 11 from "user" for
    // "font_size_pt" give "School Template 12pt → Questionnaire 11pt".
    for (const auto& conflict : target.conflicts) {
        std::string chain;
        for (const auto& entry : conflict.entries) {
            if (!chain.empty()) chain += CHAIN_ARROW;
            chain += source_label(entry.origin) + " " + fmt_val(conflict.dim, entry.value);
        }
        lines.push_back({std::string(dim_label(conflict.dim)), "Source conflict", std::move(chain)});
    }
    return lines;
}

}  // namespace mq::engine::report

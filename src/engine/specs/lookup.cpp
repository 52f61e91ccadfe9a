/*
 * Looks up style records and font sizes by text key, with absent input allowed throughout. The
 * record lookups all end in get_spec, whose fallback to "Other" means callers get a reference and
 * need no null check. The optional results, by contrast, use absence to say that there is no
 * answer.
 */
#include "engine/specs/lookup.h"

#include "core/text.h"

namespace mq::specs {

namespace {

bool given(const std::optional<std::string_view>& text) { return text.has_value() && !text->empty(); }

}  // namespace

const StyleSpec& get_spec(std::optional<std::string_view> key) {
    // Calling the function instead of using the SPECS reference also works during start-up, before
    // that reference is initialised.
    const SpecTable& table = detail::specs();
    if (key) {
        if (const StyleSpec* spec = table.find(*key)) return *spec;
    }
    // Dereferenced without a check, so the catalogue must keep its "Other" entry.
    return *table.find("Other");
}

std::optional<std::string> spec_display(std::optional<std::string_view> key) {
    if (!key) return std::nullopt;
    for (const SpecDisplayRow& row : SPEC_DISPLAY) {
        if (row.key == *key) return std::string(row.name);
    }
    return std::string(*key);
}

std::vector<const StyleSpec*> list_specs() {
    std::vector<const StyleSpec*> out;
    for (std::string_view key : SPEC_ORDER) out.push_back(&get_spec(key));
    return out;
}

const StyleSpec& resolve_spec(std::optional<std::string_view> spec_key,
                              std::optional<std::string_view> reference_style) {
    // An empty key counts as not chosen: "" with reference style "IEEE" gives the conference
    // record.
    if (given(spec_key)) return get_spec(spec_key);
    if (given(reference_style)) return get_spec(reference_style);
    return get_spec("Other");
}

bool spec_is_baseline(std::optional<std::string_view> spec_key) {
    return given(spec_key) && *spec_key != "Other";
}

namespace detail {

std::string norm_font_name(std::string_view name) {
    std::string kept;
    kept.reserve(name.size());
    for (char c : name) {
        if (c != '\'' && c != '"') kept.push_back(c);
    }
    // Splitting and joining with "" drops the white space, so "'Times New Roman'" becomes
    // "timesnewroman".
    return text::lower(text::join(text::split(kept), ""));
}

}  // namespace detail

std::optional<double> size_for_font(std::optional<std::string_view> family, const FontSizeTable& pairs) {
    if (!given(family) || pairs.empty()) return std::nullopt;
    const std::string wanted = detail::norm_font_name(*family);
    for (const auto& [name, size] : pairs) {
        if (detail::norm_font_name(name) == wanted) return size;
    }
    return std::nullopt;
}

}  // namespace mq::specs

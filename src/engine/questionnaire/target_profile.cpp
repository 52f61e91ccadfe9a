/*
 * Gives by-name access to the fields of a target profile and looks up the small constant tables
 * that go with it. Reading and writing both run through visit_fields, which hands each field to a
 * generic lambda; the field's type then decides at compile time how it becomes a Value or accepts
 * one. The dictionary form is built on the same reader, one name at a time. The lookups are linear
 * searches that return a pointer into the searched data, or null when there is no exact match.
 */
#include "engine/questionnaire/target_profile.h"

#include <algorithm>
#include <type_traits>

namespace mq::engine {

namespace {

// Tells optional fields from plain ones at compile time, so that set_field can send the first kind
// to store().
template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};

mq::Value plain(const std::string& s) { return mq::Value(s); }
mq::Value plain(bool b) { return mq::Value(b); }
mq::Value plain(const mq::Map& m) { return mq::Value(m); }

// Levels become text keys for the dictionary form and stay integers for get_field; level 1 is "1"
// in the first and 1 in the second. Both keep the insertion order.
mq::Value plain(const HeadingFormats& formats, bool text_keys) {
    mq::Map out;
    for (const auto& [level, rule] : formats) {
        if (text_keys)
            out.set(mq::Value(std::to_string(level)), mq::Value(rule));
        else
            out.set(mq::Value(level), mq::Value(rule));
    }
    return mq::Value(std::move(out));
}

mq::Value plain(const Resolution& resolution) {
    mq::Map out;
    for (const auto& [key, tag] : resolution) out.set(mq::Value(key), mq::Value(tag));
    return mq::Value(std::move(out));
}

// Each conflict becomes a map with "dim" and "entries", where an entry is a two-item list of
// origin and value, in the stored order.
mq::Value plain(const std::vector<SourceConflict>& conflicts) {
    mq::List out;
    for (const auto& c : conflicts) {
        mq::List entries;
        for (const auto& e : c.entries) entries.push_back(mq::Value(mq::List{mq::Value(e.origin), e.value}));
        out.push_back(mq::Value(mq::Map{{mq::Value("dim"), mq::Value(c.dim)},
                                        {mq::Value("entries"), mq::Value(std::move(entries))}}));
    }
    return mq::Value(std::move(out));
}

mq::Value plain(const std::vector<std::string>& notes) {
    mq::List out;
    for (const auto& n : notes) out.push_back(mq::Value(n));
    return mq::Value(std::move(out));
}

template <class T>
mq::Value plain(const std::optional<T>& v) {
    if (!v) return mq::Value();
    return mq::Value(*v);
}

// The heading formats need a branch of their own because their overload takes a second argument.
// The reference and const are stripped first, or the type comparison would never match.
mq::Value plain_field(const auto& field) {
    using T = std::remove_cvref_t<decltype(field)>;
    if constexpr (std::is_same_v<T, HeadingFormats>)
        return plain(field, false);
    else
        return plain(field);
}

// Stores `v` into an optional field of type T; false when the kind does not fit.
template <class T>
bool store(std::optional<T>& field, const mq::Value& v) {
    // None is a valid value for each optional field: it clears the requirement and counts as
    // stored.
    if (v.is_none()) {
        field.reset();
        return true;
    }
    // Each kind is tested before the assignment, so a refused value leaves the field as it was.
    // The int 12 is stored in a number field as 12.0, but the float 2.0 is refused by an integer
    // field.
    if constexpr (std::is_same_v<T, double>) {
        if (!v.is_number()) return false;
        field = *v.as_number();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        if (!v.is_int()) return false;
        field = *v.as_int();
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_bool()) return false;
        field = *v.as_bool();
    } else {
        if (!v.is_text()) return false;
        field = *v.as_text();
    }
    return true;
}

}  // namespace

mq::Value TargetProfile::to_dict() const {
    mq::Map out;
    // A misspelt name raises no error here: get_field returns none for it, and the key would
    // appear in the output with no value.
    auto put = [&](std::string_view name) { out.set(mq::Value(name), get_field(*this, name)); };
    for (auto name : {"source", "spec_key", "page", "heading_levels", "reference_style",
                      "reference_hanging_indent_in", "reference_numbered"})
        put(name);
    for (auto name : REFERENCE_KEYS) put(name);
    for (auto name : {"columns", "paper_size", "page_number_position"}) put(name);
    for (auto name : TITLE_PAGE_KEYS) put(name);
    for (auto name : ABSTRACT_KEYS) put(name);
    for (auto name : RUNNING_HEAD_KEYS) put(name);
    for (auto name : CAPTION_KEYS) put(name);
    for (auto name :
         {"table_lines", "equation_alignment", "equation_number_position", "equation_font_family"})
        put(name);
    for (auto name : EQUATION_KEYS) put(name);
    // Written directly because get_field would give integer level keys, and the dictionary form
    // needs text keys.
    out.set(mq::Value("heading_formats"), plain(heading_formats, true));
    for (auto name : {"reference_rewrite", "resolution", "conflicts", "notes"}) put(name);
    return mq::Value(std::move(out));
}

const std::vector<std::string_view>& target_field_names() {
    // Built once, on the first call. The views stay valid after the local profile is gone because
    // they refer to the string literals in visit_fields.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> out;
        const TargetProfile p;
        visit_fields(p, [&](std::string_view name, const auto&) { out.push_back(name); });
        return out;
    }();
    return names;
}

bool is_target_field(std::string_view name) {
    const auto& names = target_field_names();
    return std::find(names.begin(), names.end(), name) != names.end();
}

mq::Value get_field(const TargetProfile& p, std::string_view name) {
    mq::Value out;
    visit_fields(p, [&](std::string_view field_name, const auto& field) {
        if (field_name == name) out = plain_field(field);
    });
    return out;
}

bool set_field(TargetProfile& p, std::string_view name, const mq::Value& value) {
    bool stored = false;
    visit_fields(p, [&](std::string_view field_name, auto& field) {
        if (field_name != name) return;
        using T = std::remove_cvref_t<decltype(field)>;
        // This body is compiled for every field type. Containers match none of the branches, so
        // `stored` stays false for them.
        if constexpr (is_optional<T>::value) {
            stored = store(field, value);
        } else if constexpr (std::is_same_v<T, bool>) {
            if (value.is_bool()) {
                field = *value.as_bool();
                stored = true;
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (value.is_text()) {
                field = *value.as_text();
                stored = true;
            }
        }
    });
    return stored;
}

bool erase_resolution(TargetProfile& p, std::string_view key) {
    if (!p.resolution.contains(key)) return false;
    // Rebuilding the map keeps the remaining entries in order. The old map stays whole until the
    // copy is done, so `key` may even be a view into it.
    Resolution kept;
    for (const auto& [k, tag] : p.resolution)
        if (k != key) kept[k] = tag;
    p.resolution = std::move(kept);
    return true;
}

const std::string* find_resolution(const TargetProfile& p, std::string_view key) {
    auto it = p.resolution.find(key);
    // The pointer refers into the profile's own map, so it must not be kept across changes to the
    // resolution.
    return it == p.resolution.end() ? nullptr : &it->second;
}

bool is_page_key(std::string_view key) {
    return std::find(PAGE_KEYS.begin(), PAGE_KEYS.end(), key) != PAGE_KEYS.end();
}

const std::string_view* find_source_origin(std::string_view tag) {
    // The binding refers to the constant table itself, so the returned address stays valid.
    for (const auto& [source, origin] : SOURCE_ORIGIN)
        if (source == tag) return &origin;
    return nullptr;
}

std::optional<std::string> origin_of_source(const std::optional<std::string>& tag) {
    if (!tag) return std::nullopt;
    // For example, "ai" becomes "ai_import", while a tag such as "custom" has no row and comes
    // back as "custom".
    if (const auto* origin = find_source_origin(*tag)) return std::string(*origin);
    return *tag;
}

std::optional<std::string> origin_of_source(const mq::Value& tag) {
    if (tag.is_none()) return std::nullopt;
    // Wrapping the text in an optional selects the overload above, which does the lookup.
    return origin_of_source(std::optional<std::string>(tag.str()));
}

const PageNumberLayout* find_page_number_layout(std::string_view position) {
    for (const auto& row : PAGE_NUMBER_LAYOUT)
        if (row.position == position) return &row;
    return nullptr;
}

}  // namespace mq::engine

// Turning a style key or a target into a catalogue record, a display name or
// a yes/no decision about that record, and the body size a style's font
// table requires for a font.
//
// `resolve_spec` answers "which record applies": the chosen style, else the
// reference style, else "Other". `spec_is_baseline` answers "did the user
// choose a built-in style for the whole document": only then may callers
// take page layout, headings and title page from the resolved record; its
// reference rule applies either way.
//
// Records returned are the catalogue's own (aliases give the same object);
// callers only read them. Nothing here keeps state.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/specs/catalogue.h"
#include "engine/specs/records.h"

namespace mq::specs {

struct SpecDisplayRow {
    std::string_view key;
    std::string_view name;
};

// Display name of each style key; "Other" has no row.
inline constexpr std::array<SpecDisplayRow, 7> SPEC_DISPLAY{{
    {"APA", "APA 7th - Student (Word)"},
    {"APA-Student", "APA 7th - Student (Word)"},
    {"APA-Professional", "APA 7th - Professional (Word)"},
    {"MLA", "MLA 9th - Standard (Word)"},
    {"IEEE-Conference", "IEEE Conference (two-column)"},
    {"IEEE-Journal", "IEEE Journal (editorial rules)"},
    {"IEEE", "IEEE Conference (two-column)"},
}};

// The record stored under exactly `key` (case-sensitive, aliases included);
// the "Other" record for every other key and for an absent one.
const StyleSpec& get_spec(std::optional<std::string_view> key);

// The display name of `key`; a key without a row ("Other" included) comes
// back unchanged, an absent key as absent.
std::optional<std::string> spec_display(std::optional<std::string_view> key);

// The records of `SPEC_ORDER`, in that order (no aliases).
std::vector<const StyleSpec*> list_specs();

// The record that applies: `spec_key` when given (non-empty), even when the
// catalogue lacks it; else `reference_style` when given; else "Other".
const StyleSpec& resolve_spec(std::optional<std::string_view> spec_key,
                              std::optional<std::string_view> reference_style);

// True exactly when `spec_key` is given (non-empty) and is not "Other"
// (exact comparison); the key need not be in the catalogue.
bool spec_is_baseline(std::optional<std::string_view> spec_key);

namespace detail {

// A text field of a target as an optional view: absent for an absent
// optional; a record without the field reads as absent.
template <class T>
std::optional<std::string_view> text_field(const T& field) {
    if constexpr (requires { field.has_value(); *field; }) {
        if (!field.has_value()) return std::nullopt;
        return std::string_view(*field);
    } else {
        return std::string_view(field);
    }
}

template <class Target>
std::optional<std::string_view> spec_key_of(const Target& target) {
    if constexpr (requires { target.spec_key; }) {
        return text_field(target.spec_key);
    } else {
        return std::nullopt;
    }
}

template <class Target>
std::optional<std::string_view> reference_style_of(const Target& target) {
    if constexpr (requires { target.reference_style; }) {
        return text_field(target.reference_style);
    } else {
        return std::nullopt;
    }
}

}  // namespace detail

// The same two decisions read from a target record (anything with the
// fields `spec_key` and `reference_style`, such as a TargetProfile).
template <class Target>
    requires(requires(const Target& t) { t.spec_key; } || requires(const Target& t) { t.reference_style; })
const StyleSpec& resolve_spec(const Target& target) {
    return resolve_spec(detail::spec_key_of(target), detail::reference_style_of(target));
}

template <class Target>
    requires(requires(const Target& t) { t.spec_key; } || requires(const Target& t) { t.reference_style; })
bool spec_is_baseline(const Target& target) {
    return spec_is_baseline(detail::spec_key_of(target));
}

// The size `pairs` gives for `family`, as a float, or absent. Names match by
// their normal form (ASCII ' and " removed, all white space removed,
// lower-cased), the first matching entry in table order deciding. No
// partial or nearest match: a font without an entry gets no size. Absent
// for an absent or empty family and for an empty table.
std::optional<double> size_for_font(std::optional<std::string_view> family, const FontSizeTable& pairs = {});

namespace detail {
// The normal form of a font name used by size_for_font.
std::string norm_font_name(std::string_view name);
}  // namespace detail

}  // namespace mq::specs

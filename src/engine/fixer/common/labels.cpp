/*
 * Turns measured values and settings into the short English texts that comments show.
 * line_spacing_label goes through to_real and turns its two exceptions into an empty text, while
 * before uses scalar_value to flatten a profile field of whatever type into a Value. No state is
 * kept between calls, so they may come in any order.
 */
#include "engine/fixer/common/labels.h"

#include <cmath>
#include <optional>
#include <type_traits>

#include "core/errors.h"
#include "core/numbers.h"
#include "engine/policy/findings.h"

namespace mq::engine::fixer {
namespace {

template <class T>
struct is_optional : std::false_type {};
template <class T>
struct is_optional<std::optional<T>> : std::true_type {};

// A scalar field as a value; none for a field of any other shape.
template <class T>
Value scalar_value(const T& field) {
    if constexpr (is_optional<T>::value) {
        if (!field) return Value();
        return scalar_value(*field);
    } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, double> || std::is_same_v<T, std::string>) {
        // bool has to be matched before the integral branch, which would otherwise store true as
        // the integer 1.
        return Value(field);
    } else if constexpr (std::is_integral_v<T>) {
        return Value(static_cast<std::int64_t>(field));
    } else {
        return Value();
    }
}

}  // namespace

double to_real(const Value& v) {
    if (std::optional<double> d = v.as_number(/*accept_bool=*/true)) return *d;
    if (const std::string* text = v.as_text()) {
        if (std::optional<double> d = parse_float_or_special(*text)) return *d;
        throw ValueError("could not convert string to float: " + v.repr());
    }
    throw TypeError(std::string("float() argument must be a string or a real number, not '") + v.type_name() + "'");
}

std::string spec_label(const specs::StyleSpec* spec) {
    // A missing spec and an empty key are folded into "Other" first, so one test below covers all
    // three cases.
    std::string key = spec && !spec->key.empty() ? spec->key : "Other";
    return key == "Other" ? "Custom" : key;
}

std::string line_spacing_label(const Value& v) {
    double f = 0;
    try {
        f = to_real(v);
    } catch (const ValueError&) {
        return "";
    } catch (const TypeError&) {
        return "";
    }
    // The tolerance absorbs rounding: 1.4999995 still gives "1.5 lines". 1.15 falls through to
    // "1.15x", and so does a NaN, which fails all three comparisons.
    if (std::fabs(f - 1.0) <= 1e-06) return "single";
    if (std::fabs(f - 1.5) <= 1e-06) return "1.5 lines";
    if (std::fabs(f - 2.0) <= 1e-06) return "double";
    return format_g(f) + "x";
}

std::string align_label(const Value& v) {
    if (v.is_none()) return "unknown";
    const std::string text = v.str();
    // The engine:: prefix is needed: an unqualified call would find the function being defined
    // here instead of the engine's own.
    if (std::optional<std::string_view> label = engine::align_label(text)) return std::string(*label);
    return text;
}

Value before(const DocumentProfile* prof, std::string_view field, const Value& fallback) {
    if (!prof) return fallback;
    Value found;
    // Field types differ, so the lambda is generic and the name is compared at run time. A field
    // of container shape comes out as none and therefore yields the fallback.
    visit_fields(*prof, [&](std::string_view name, const auto& value) {
        if (name == field) found = scalar_value(value);
    });
    return found.is_none() ? fallback : found;
}

std::string margins_before(const DocumentProfile* prof) {
    auto one = [&](std::string_view side) -> std::string {
        if (!prof) return "n/a";
        auto it = prof->margins.find(side);
        if (it == prof->margins.end() || !it->second) return "n/a";
        // A measured 1.254 prints as 1.25 and an inch mark.
        return format_fixed(*it->second, 2) + "\"";
    };
    return "top " + one("top") + " / bottom " + one("bottom") + " / left " + one("left") + " / right " + one("right");
}

}  // namespace mq::engine::fixer

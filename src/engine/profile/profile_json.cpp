/*
 * Turns profile records into ordered JSON by compile-time recursion. record_to_json walks a record
 * through its visit_fields, and to_json_value picks a form by type, calling back for nested
 * records and elements. Keys keep the visiting order.
 */
#include "engine/profile/profile_json.h"

#include <concepts>
#include <string>
#include <type_traits>

namespace mq::engine {
namespace {

using nlohmann::ordered_json;

template <class T>
concept Record = requires(const T& r) {
    visit_fields(r, [](const char*, const auto&) {});
};

// Declared ahead because record_to_json calls it: argument-dependent lookup alone would not find
// it for fields such as int or std::string.
template <class T>
ordered_json to_json_value(const T& v);

template <class T>
ordered_json record_to_json(const T& r) {
    ordered_json out = ordered_json::object();
    visit_fields(r, [&](const char* name, const auto& field) { out[name] = to_json_value(field); });
    return out;
}

template <class K>
std::string key_text(const K& key) {
    // Object keys in JSON are strings, so an integer key 2 becomes "2".
    if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else {
        return std::string(key);
    }
}

template <class T>
ordered_json to_json_value(const T& v) {
    // Strings must be taken here: they also have begin() and would otherwise reach the array
    // branch.
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return ordered_json(v);
    } else if constexpr (Record<T>) {
        return record_to_json(v);
    } else if constexpr (requires {
                             typename T::value_type;
                             v.has_value();
                         }) {
        return v ? to_json_value(*v) : ordered_json(nullptr);
    } else if constexpr (std::is_same_v<T, std::vector<bool>>) {
        ordered_json out = ordered_json::array();
        // Naming bool converts the proxy that vector<bool> iterators may yield.
        for (bool b : v) out.push_back(b);
        return out;
    } else if constexpr (requires { v.begin()->second; }) {
        ordered_json out = ordered_json::object();
        for (const auto& [key, value] : v) out[key_text(key)] = to_json_value(value);
        return out;
    } else {
        ordered_json out = ordered_json::array();
        for (const auto& item : v) out.push_back(to_json_value(item));
        return out;
    }
}

}  // namespace

ordered_json profile_to_json(const DocumentProfile& profile) { return record_to_json(profile); }

ordered_json heading_sample_to_json(const HeadingFormatSample& sample) { return record_to_json(sample); }

}  // namespace mq::engine

// Internal to the YAML reader: the YAML 1.1 scalar forms, shared by the
// implicit resolver and the constructors of explicitly tagged scalars.
#pragma once

#include <optional>
#include <string_view>

#include "core/value.h"

namespace mq::yaml_detail {

// The implicit forms of plain scalars (exact matches of the YAML 1.1 tables).
bool is_implicit_null(std::string_view s);
bool is_implicit_bool(std::string_view s);
bool is_implicit_int(std::string_view s);
bool is_implicit_float(std::string_view s);
bool is_implicit_timestamp(std::string_view s);
bool is_merge_key(std::string_view s);

// Constructors of the scalar kinds; absent when the text is not of that kind.
// They accept what the explicit tags accept, which is somewhat more than the
// implicit forms (an explicit float may be "1" or "1e3").
std::optional<Value> construct_bool(std::string_view s);
std::optional<Value> construct_int(std::string_view s);
std::optional<Value> construct_float(std::string_view s);
// A date or a datetime. Throws ValueError for an impossible date or time
// ("month must be in 1..12").
std::optional<Value> construct_timestamp(std::string_view s);
// Base-64 text to bytes (characters outside the alphabet are skipped);
// absent when the padding is wrong.
std::optional<std::string> decode_base64(std::string_view s);

}  // namespace mq::yaml_detail

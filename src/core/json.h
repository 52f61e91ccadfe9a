// Strict JSON reading into Value and the one JSON writer, with the layouts
// the program's outputs use. Reading and writing go through nlohmann
// `ordered_json`, which keeps key order.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/value.h"

namespace mq {

// Parses one JSON text (raw bytes) into a Value.
// - Bytes that are not UTF-8 throw UnicodeDecodeError (the decoder's message).
// - A leading byte-order mark, a syntax error, trailing content, NaN,
//   Infinity or nesting deeper than 1000 levels throw JsonDecodeError; a
//   message with a position ends in "line L column C (char N)", counted in
//   code points.
// - Integers stay int, numbers with a point or exponent are float.
// - A key given twice keeps its last value at its first position.
Value parse_json(std::string_view bytes);

// The same checks, into ordered_json.
nlohmann::ordered_json parse_ordered_json(std::string_view bytes);

// Layout of the writer.
struct JsonStyle {
    // Spaces per level; absent writes one line with ", " and ": ". With an
    // indent, items end their line with "," and keys are followed by ": ";
    // an empty list or map stays "[]" / "{}". No final line feed either way.
    std::optional<int> indent;
    // Escape everything outside U+0020..U+007E as lower-case \uxxxx
    // (surrogate pairs above U+FFFF); otherwise UTF-8 is written raw.
    bool ensure_ascii = false;
    // Map keys in code-point order at every level; otherwise insertion order.
    bool sort_keys = false;

    static JsonStyle pretty() { return {2, false, false}; }         // reports, --json
    static JsonStyle one_line() { return {}; }                      // settings
    static JsonStyle one_line_sorted() { return {{}, false, true}; } // recents
    static JsonStyle one_line_ascii() { return {{}, true, false}; }  // skip file, feedback
};

// Serialises `value`. Floats use the shortest round-trip form ("12.0",
// "1e-05"); int, float and bool map keys are written as texts ("1", "1.5",
// "true"), none as "null". Throws ValueError for a non-finite float and
// TypeError for a kind JSON cannot hold (date, datetime, bytes, set) or a
// key that is a list or map.
std::string dump_json(const Value& value, const JsonStyle& style = {});
std::string dump_json(const nlohmann::ordered_json& value, const JsonStyle& style = {});

// Conversions. to_ordered_json throws like dump_json for what JSON cannot
// hold; an unsigned integer above the int64 range becomes a float.
nlohmann::ordered_json to_ordered_json(const Value& value);
Value from_ordered_json(const nlohmann::ordered_json& json);

}  // namespace mq

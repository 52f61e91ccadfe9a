// Coercion of raw questionnaire answers. Answers typed by people or written
// by an AI are never trusted for type: each one is converted by its schema
// type; one that cannot be read, or is of another kind (a number where a
// font name goes, a list where a number goes), is an error naming the key;
// nothing is clamped to the plausible ranges.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "engine/questionnaire/schema.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine {

// The text form of an answer: a text as it is, an int in digits, a float in
// its shortest form with ".0" kept on whole values, a truth value
// "True"/"False".
std::string answer_text(const mq::Value& answer);

// Number conversion: a decimal text (trimmed; sign, point and exponent
// allowed), an int or a float, true/false as 1/0. Absent for anything else
// and for a non-finite result.
std::optional<double> answer_number(const mq::Value& answer);

// Integer conversion: a text of an optional sign and decimal digits
// (trimmed), an int, a float with its fraction dropped toward zero,
// true/false as 1/0. Absent for anything else (also "2.0", an infinite float
// and numbers beyond the int64 range).
std::optional<std::int64_t> answer_int(const mq::Value& answer);

namespace detail {

// The answers of `raw` that the schema knows and that can be read, converted
// by their entry's type, in schema order. An absent answer and the empty
// text are skipped; zero, false and white space are answers. Keys the schema
// lacks are ignored; `raw` is not changed. An answer its entry cannot take
// throws TargetValueError ("line_spacing = yes: a number is expected").
mq::Map coerce(const std::vector<QuestionnaireField>& schema, const mq::Map& raw);

// The readable answers about one heading level, in the order of `raw`: only
// keys of HEADING_LEVEL_KEYS (exact spelling), each converted by its kind.
HeadingLevelRule coerce_heading_level(const mq::Map& raw);

}  // namespace detail

}  // namespace mq::engine

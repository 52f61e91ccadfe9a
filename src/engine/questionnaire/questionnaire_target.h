// The target of one questionnaire answer set: the manual questionnaire (in
// the window or as a JSON file) or the content of an AI-filled file.
//
// Accepted shapes, combined: flat schema keys; the answers under the first
// of the wrapper keys "filled", "data", "answers", "responses" whose value
// is a map (everything else is then ignored; one level only); a "page"
// sub-map whose entries are lifted where the answer set lacks the key; and
// per-level heading formats under "heading_formats" (or "headingLevels").
//
// The profile never has a style-guide base; only the hanging indent and the
// numbering of a named built-in reference style fill the two reference
// values the answers leave open, with the origin "spec".
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/value.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine {

inline constexpr std::array<std::string_view, 4> ANSWER_WRAPPER_KEYS{"filled", "data", "answers",
                                                                     "responses"};

// The value error of an answer set with nothing usable in it.
inline constexpr std::string_view EMPTY_ANSWERS_MESSAGE =
    "No valid format fields could be parsed from the input (margins, font, reference style, and "
    "heading levels are all empty). Check that the YAML/JSON is well-formed, or that it contains "
    "wrapper fields such as 'filled'.";

// The profile carrying exactly the requirements the answers state, each
// recorded in `resolution` with `source` (also the profile's `source`).
// `data` is not changed. Throws ValueError (EMPTY_ANSWERS_MESSAGE) when no
// requirement is left; single unreadable answers are dropped silently.
TargetProfile target_from_dict(const mq::Map& data, std::string_view source = "questionnaire");

}  // namespace mq::engine

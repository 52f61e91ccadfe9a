// The target of a built-in style guide: the part of the style that travels
// into a target (body page layout, headings, reference style and section
// layout, columns, paper, page number, abstract heading and keywords,
// captions, table ruling and gaps, equations, byline and reference sizes,
// the style's note), every requirement with the origin "spec". The rest of
// the style stays in the catalogue, where the rule engine reads it.
#pragma once

#include <optional>
#include <string_view>

#include "engine/questionnaire/target_profile.h"

namespace mq::engine {

// A new profile from get_spec(key) ("Other" for an unknown or absent key);
// `spec_key` is `key` exactly as given. Nothing is shared with the catalogue.
TargetProfile target_from_spec(std::optional<std::string_view> key);

}  // namespace mq::engine

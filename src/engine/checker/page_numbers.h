// The page-number requirement of a run, shared by the page-number check and
// the fix-action binding so that both read the same position and origin.
#pragma once

#include <optional>
#include <string>

#include "engine/questionnaire/target_profile.h"
#include "engine/specs/records.h"

namespace mq::engine::checker {

struct PageNumberRequirement {
    // The target's position when it is a non-empty text, else the style's;
    // empty when neither has one.
    std::string position;
    // origin_of_source of the target's `resolution` entry for
    // "page_number_position" (also when the position came from the style);
    // absent without an entry.
    std::optional<std::string> origin;
    // The origin is "user", "school" or "ai_import".
    bool explicit_origin = false;
    // The origin, or "spec" when it is absent or empty.
    std::string source;
};

PageNumberRequirement page_number_requirement(const TargetProfile& target, const specs::StyleSpec& spec);

// Where a position puts the number, in words ("top-right of the header");
// the position itself for one the table does not hold.
std::string page_number_place_text(std::string_view position);

}  // namespace mq::engine::checker

// Warnings for stated target values outside their entry's usual range.
#pragma once

#include <vector>

#include "engine/policy/findings.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine::checker {

// Appends one "info" finding (no fix) per stated value outside its usual range.
void add_unusual_value_findings(const TargetProfile& target, std::vector<Finding>& findings);

}  // namespace mq::engine::checker

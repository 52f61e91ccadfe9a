// The fix-action binding: the last step of a check, and the one place where
// "reported" becomes "fixable". After every area has made its findings it
// attaches a FixAction to each finding the fixer may act on. It never adds
// or removes a finding and changes nothing but the `fix` field; a "pass"
// finding never receives a fix, so a fix of a conforming paper writes
// nothing.
#pragma once

#include <vector>

#include "engine/profile/profile.h"
#include "engine/policy/findings.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine::checker {

void bind_fix_actions(const DocumentProfile& prof, const TargetProfile& target, std::vector<Finding>& findings);

}  // namespace mq::engine::checker

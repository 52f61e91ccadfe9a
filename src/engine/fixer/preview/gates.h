// The findings gates that the fix and its preview share, so that what the
// preview lists and what the fix changes agree level by level.
//
// The check binds a "heading" fix action to every heading finding, passing
// ones included; going by the fix dimensions alone, a paper whose headings
// already conform would have them all reformatted. These predicates open
// heading formatting and the rewriting of reference entries only on a
// reported problem. A passing finding (severity "pass") is never evidence.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "engine/policy/findings.h"

namespace mq::engine::fixer {

// True when some finding of dimension "heading" does not pass; false for
// absent findings.
bool heading_problems_reported(const std::vector<Finding>* findings);

// True when some finding of dimension "reference" does not pass (an "info"
// one included); false for absent findings.
bool reference_problems_reported(const std::vector<Finding>* findings);

// The heading levels that may be formatted: every level above 0 named by
// the fix action of dimension "heading" of a finding that does not pass.
// Absent (unrestricted) only for absent findings; an empty set allows no
// level.
std::optional<std::set<int>> heading_scope(const std::vector<Finding>* findings);

}  // namespace mq::engine::fixer

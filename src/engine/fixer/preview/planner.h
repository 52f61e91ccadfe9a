// The change planner: every change a fix of a paper would make, as one line
// of English or Chinese text per change, computed from the profile, the
// target and the findings of one check run, without touching the document.
// The fix writes a dimension only when a finding's fix action names it; the
// planner lists a block under the same condition, so that the preview shows
// what the fix then does. An empty list means the paper already conforms.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/policy/findings.h"
#include "engine/profile/profile.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine::fixer {

using ChangeLines = std::vector<std::string>;

// The planned changes in block order. `lang` "zh" gives Chinese, anything
// else English. Absent `findings` lists every difference the blocks see,
// ungated, without heading lines and without the rewrite count. `rh_text` is
// the running-head text the fix would write ("" lists no running head).
// Errors inside a block reach the caller; no partial list is returned.
ChangeLines compute_changes(const DocumentProfile& prof, const TargetProfile& target, std::string_view lang = "en",
                            const std::vector<Finding>* findings = nullptr, const std::string& rh_text = "");

// The heading lines, at most one per level in ascending order, comparing
// the rules the heading fix applies with the measured samples; `only_levels`
// limits the levels (absent: all).
std::vector<std::string> heading_change_lines(const DocumentProfile& prof, const TargetProfile& target,
                                              std::string_view lang,
                                              const std::optional<std::set<int>>& only_levels = std::nullopt);

}  // namespace mq::engine::fixer

// The check result as one JSON document, for scripts: seven members in this
// order, all always present:
//
//   "meta"        {"docx", "source", "spec_key"} of the report
//   "summary"     {"pass", "info", "warn", "fail"} counts
//   "resolution"  [{"dimension", "source"}] labels, in the target's order
//   "conflicts"   [{"dimension", "from", "to"}] the report's conflict lines
//   "notes"       [text] the target's notes
//   "findings"    [{"dimension", "severity", "message", "expected",
//                   "actual", "source"}] in the rule engine's order
//   "profile"     twelve measured values of the paper (below)
//
// Meta, summary, resolution and conflicts come from the same Report the
// Markdown is made of, so the two renderings of one run always agree. No
// fix action is written. Measurements are written as the profile holds them
// (a floating 12.0 stays 12.0); an undetermined one is null.
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "engine/profile/profile.h"
#include "engine/policy/findings.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::cli {

nlohmann::ordered_json report_to_dict(std::string_view docx_path, const engine::TargetProfile& target,
                                      const engine::DocumentProfile& prof,
                                      const std::vector<engine::Finding>& findings);

// The "profile" member alone.
nlohmann::ordered_json profile_summary(const engine::DocumentProfile& prof);

}  // namespace mq::cli

// The change planner's entry points as the command line and the window call
// them: the preview of a fix and the list of changes a fix would make.
//
// The planner itself is not part of this build. Until it is, these entry
// points say so instead of answering: preview_fix throws
// ChangePlannerMissing, and compute_changes answers "no plan" (nullopt),
// never an empty list, which would claim that nothing would change.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/errors.h"
#include "engine/policy/findings.h"
#include "engine/profile/profile.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine::fixer {

// One planned change per line, in the language asked for.
using ChangeLines = std::vector<std::string>;

// The planner is not part of this build.
class ChangePlannerMissing : public Error {
public:
    using Error::Error;
    const char* kind() const noexcept override { return "NotImplementedError"; }
};

// The changes a fix of `input_path` would make, never empty once the
// planner exists. Throws ChangePlannerMissing in this build.
ChangeLines preview_fix(const std::string& input_path, const TargetProfile& target, std::string_view lang = "en");

// The planned change lines for `prof` against `target` (only the dimensions
// whose findings carry a fix when `findings` is given); an empty list means
// a fix would change nothing. nullopt in this build: no plan can be made.
std::optional<ChangeLines> compute_changes(const DocumentProfile& prof, const TargetProfile& target,
                                           std::string_view lang = "en",
                                           const std::vector<Finding>* findings = nullptr,
                                           const std::string& rh_text = "");

}  // namespace mq::engine::fixer

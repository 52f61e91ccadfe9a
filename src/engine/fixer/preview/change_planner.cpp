/*
 * Neither entry point reads its arguments: one throws on each call and the other returns nullopt,
 * so a caller has to handle both outcomes.
 */
#include "engine/fixer/preview/change_planner.h"

namespace mq::engine::fixer {

ChangeLines preview_fix(const std::string&, const TargetProfile&, std::string_view) {
    throw ChangePlannerMissing("the fix preview is not available in this build");
}

std::optional<ChangeLines> compute_changes(const DocumentProfile&, const TargetProfile&, std::string_view,
                                           const std::vector<Finding>*, const std::string&) {
    return std::nullopt;
}

}  // namespace mq::engine::fixer

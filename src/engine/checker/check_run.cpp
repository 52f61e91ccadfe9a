/*
 * Sets up the state that the areas share, resolving the style guide once from the target.
 */
#include "engine/checker/check_run.h"

#include "engine/specs/lookup.h"

namespace mq::engine::checker {

std::string reference_label_for(const specs::StyleSpec& spec) {
    return spec.reference.style_key == "MLA" ? "Works Cited" : "References";
}

// reference_label is built from the member spec, so spec must be declared before it: members
// initialise in declaration order.
CheckRun::CheckRun(const DocumentProfile& prof_, const TargetProfile& target_)
    : prof(prof_),
      target(target_),
      spec(specs::resolve_spec(target_)),
      baseline(specs::spec_is_baseline(target_)),
      reference_label(reference_label_for(spec)) {}

// The view points into the target's key and must not outlive it.
std::optional<std::string_view> CheckRun::spec_key() const {
    if (!target.spec_key) return std::nullopt;
    return std::string_view(*target.spec_key);
}

}  // namespace mq::engine::checker

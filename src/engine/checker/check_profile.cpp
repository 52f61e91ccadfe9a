/*
 * Runs every listed area in order over one shared CheckRun, then binds fixes to the collected
 * findings and adds those for unusual values.
 */
#include "engine/checker/areas.h"
#include "engine/checker/fix_binding.h"
#include "engine/checker/run_check.h"
#include "engine/checker/unusual_values.h"

namespace mq::engine {

std::vector<Finding> check_profile(const DocumentProfile& prof, const TargetProfile& target) {
    checker::CheckRun run(prof, target);
    for (const checker::CheckArea& area : checker::check_areas()) area.run(run);
    checker::bind_fix_actions(prof, target, run.findings);
    checker::add_unusual_value_findings(target, run.findings);
    // A member is not moved implicitly on return, so std::move avoids copying the whole list.
    return std::move(run.findings);
}

}  // namespace mq::engine

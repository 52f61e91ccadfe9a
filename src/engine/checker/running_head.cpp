// The running head the style guide asks for, and the target's running-head
// requirements.
//
// Not built yet: these areas keep their place in the run and add no finding.
#include "engine/checker/areas.h"

namespace mq::engine::checker {

void check_running_head_spec(CheckRun&) {}

void check_running_head_target(CheckRun&) {}

}  // namespace mq::engine::checker

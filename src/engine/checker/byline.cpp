// The author block under the title: its size and structure.
//
// Not built yet: these areas keep their place in the run and add no finding.
#include "engine/checker/areas.h"

namespace mq::engine::checker {

void check_byline(CheckRun&) {}

}  // namespace mq::engine::checker

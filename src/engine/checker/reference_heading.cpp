// The heading above the reference list (as the target states it, or as the
// style guide wants it) and the order of the entries.
//
// Not built yet: these areas keep their place in the run and add no finding.
#include "engine/checker/areas.h"

namespace mq::engine::checker {

void check_reference_heading_target(CheckRun&) {}

void check_reference_order_and_heading(CheckRun&) {}

}  // namespace mq::engine::checker

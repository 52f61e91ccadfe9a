// Display equations: alignment, numbering, size, spacing and font.
//
// Not built yet: these areas keep their place in the run and add no finding.
#include "engine/checker/areas.h"

namespace mq::engine::checker {

void check_equations(CheckRun&) {}

}  // namespace mq::engine::checker

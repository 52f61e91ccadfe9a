// The style guide's list of acceptable body fonts and the body size it pairs
// with each of them.
//
// Not built yet: these areas keep their place in the run and add no finding.
#include "engine/checker/areas.h"

namespace mq::engine::checker {

void check_font_allowlist(CheckRun&) {}

}  // namespace mq::engine::checker

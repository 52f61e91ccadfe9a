// The reference list: entry form, numbering, content hints, hanging indent,
// entry font, size and spacing, and the list starting on a new page.
//
// Not built yet: these areas keep their place in the run and add no finding.
#include "engine/checker/areas.h"

namespace mq::engine::checker {

void check_reference_list(CheckRun&) {}

}  // namespace mq::engine::checker

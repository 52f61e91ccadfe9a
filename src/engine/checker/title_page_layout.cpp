// The title page on its own page, its vertical layout, and the body starting
// on a new page after the abstract.
//
// Not built yet: these areas keep their place in the run and add no finding.
#include "engine/checker/areas.h"

namespace mq::engine::checker {

void check_title_page_layout(CheckRun&) {}

}  // namespace mq::engine::checker

// The title page's format against the target's title-page settings, and the
// content an APA student title page lists.
//
// Not built yet: these areas keep their place in the run and add no finding.
#include "engine/checker/areas.h"

namespace mq::engine::checker {

void check_title_page_format(CheckRun&) {}

void check_title_page_content(CheckRun&) {}

}  // namespace mq::engine::checker

// Caption size, APA caption typography, caption spacing and caption
// positions.
//
// Not built yet: these areas keep their place in the run and add no finding.
#include "engine/checker/areas.h"

namespace mq::engine::checker {

void check_caption_size(CheckRun&) {}

void check_caption_typography(CheckRun&) {}

void check_caption_layout(CheckRun&) {}

}  // namespace mq::engine::checker

// How the paper marks its structure: the document-title note, the heading-level
// count, the format of each heading level and the text-lock notes.
//
// Not built yet: these areas keep their place in the run and add no finding.
#include "engine/checker/areas.h"

namespace mq::engine::checker {

void check_headings(CheckRun&) {}

}  // namespace mq::engine::checker

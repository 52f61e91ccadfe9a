// Table-of-contents spacing, the notes notice and the Author Note.
//
// Not built yet: these areas keep their place in the run and add no finding.
#include "engine/checker/areas.h"

namespace mq::engine::checker {

void check_contents_and_notes(CheckRun&) {}

void check_author_note(CheckRun&) {}

}  // namespace mq::engine::checker

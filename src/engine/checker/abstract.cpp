// The abstract's indent, page break, spacing and heading, the keywords line,
// and the abstract the style guide expects.
//
// Not built yet: these areas keep their place in the run and add no finding.
#include "engine/checker/areas.h"

namespace mq::engine::checker {

void check_abstract_format(CheckRun&) {}

void check_abstract_presence(CheckRun&) {}

}  // namespace mq::engine::checker

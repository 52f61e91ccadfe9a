// The short English lines a fix prints under "  Applied this run:" and puts
// into the "changes" of its JSON, one per recorded change, in the order of
// the fix's change table (which also writes the summary comment's bullets),
// read from the fix summary.
#pragma once

#include <string>
#include <vector>

#include "core/value.h"

namespace mq::cli {

// The lines for `summary` (a missing key counts as not set); empty only
// when the summary records no change. The body and references lines show
// numbers in their plain form (2.0x), the others in the "%g" form (1x).
std::vector<std::string> summary_lines(const Map& summary);

}  // namespace mq::cli

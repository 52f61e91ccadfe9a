// The short English lines a fix prints under "  Applied this run:" and puts
// into the "changes" of its JSON, one per kind of change, in a fixed order,
// read from the fix summary. Separate from the summary comment written into
// the paper.
#pragma once

#include <string>
#include <vector>

#include "core/value.h"

namespace mq::cli {

// The lines for `summary` (a missing key counts as not set); may be empty.
// The body and references lines show numbers in their plain form (2.0x),
// the title-page, keywords and equation lines in the "%g" form (1x).
std::vector<std::string> summary_lines(const Map& summary);

}  // namespace mq::cli

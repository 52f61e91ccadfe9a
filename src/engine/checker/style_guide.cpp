// Observations specific to one style guide: the MLA title block and title
// format, the APA and MLA observations, and the IEEE observations with the
// text-style hints and the template's guidance text.
//
// Not built yet: these areas keep their place in the run and add no finding.
#include "engine/checker/areas.h"

namespace mq::engine::checker {

void check_mla_title_block(CheckRun&) {}

void check_apa_mla_observations(CheckRun&) {}

void check_ieee_observations(CheckRun&) {}

void check_mla_title_format(CheckRun&) {}

}  // namespace mq::engine::checker

// Table rules, the gap between tables and text, and table cell spacing.
//
// Not built yet: these areas keep their place in the run and add no finding.
#include "engine/checker/areas.h"

namespace mq::engine::checker {

void check_tables(CheckRun&) {}

void check_table_cell_spacing(CheckRun&) {}

}  // namespace mq::engine::checker

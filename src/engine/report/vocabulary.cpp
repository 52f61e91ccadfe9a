/*
 * Linear lookups in the fixed tables, each with a fallback for a text without a row.
 */
#include "engine/report/vocabulary.h"

namespace mq::engine::report {

std::string_view dim_label(std::string_view key) {
    for (const auto& row : DIM_LABEL)
        if (row.key == key) return row.label;
    return key;
}

int report_rank(std::string_view severity) {
    for (const auto& row : REPORT_SEVERITY_ORDER)
        if (row.severity == severity) return row.rank;
    // Higher than the table's ranks, so an unknown severity sorts after "pass".
    return 9;
}

}  // namespace mq::engine::report

/*
 * Turns the fix summary into a view, takes its lines from the change table, and ends with the
 * headings note when `applied` is not empty.
 */
#include "cli/fix_summary_lines.h"

#include "engine/fixer/driver/change_table.h"

namespace mq::cli {

std::vector<std::string> summary_lines(const Map& summary) {
    const engine::fixer::ChangeView view = engine::fixer::view_of_summary(summary);
    std::vector<std::string> lines = engine::fixer::change_lines(view);
    if (!view.applied.empty()) lines.emplace_back("Headings excluded from body-text formatting (hierarchy preserved)");
    return lines;
}

}  // namespace mq::cli

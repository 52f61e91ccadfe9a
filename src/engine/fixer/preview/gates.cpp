/*
 * Turns the check's findings into the yes-or-no gates and the level set that limit a fix. Both
 * yes-or-no gates go through one helper, which matches the finding's own dimension, while the
 * level set matches the dimension of its fix action.
 */
#include "engine/fixer/preview/gates.h"

#include <string_view>

#include "engine/specs/section_heading.h"

namespace mq::engine::fixer {

namespace {

bool problem_reported(const std::vector<Finding>* findings, std::string_view dimension) {
    if (!findings) return false;
    for (const Finding& f : *findings)
        if (f.dimension == dimension && f.severity != Severity::pass) return true;
    return false;
}

}  // namespace

bool heading_problems_reported(const std::vector<Finding>* findings) {
    return problem_reported(findings, "heading");
}

bool reference_problems_reported(const std::vector<Finding>* findings) {
    return problem_reported(findings, "reference");
}

std::optional<std::set<int>> heading_scope(const std::vector<Finding>* findings) {
    if (!findings) return std::nullopt;
    std::set<int> levels;
    for (const Finding& f : *findings) {
        if (!f.fix || f.fix->dimension != "heading" || f.severity == Severity::pass) continue;
        // Levels of zero or below are dropped, but SECTION_HEADINGS is let through by name
        // whatever its value.
        for (int level : f.fix->levels)
            if (level > 0 || level == specs::SECTION_HEADINGS) levels.insert(level);
    }
    return levels;
}

}  // namespace mq::engine::fixer

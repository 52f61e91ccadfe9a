// Running one check area on a profile and a target made in the test, and a
// text form of findings that names every field (a fix value in its quoted
// form, so 12 and 12.0 differ), so that a failing comparison shows exactly
// which text differs.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/text.h"
#include "engine/checker/areas.h"

namespace mq::engine::checker::harness {

using Area = void (*)(CheckRun&);

// The findings one area appends, without the binding pass.
inline std::vector<Finding> run_area(Area area, const DocumentProfile& prof, const TargetProfile& target) {
    CheckRun run(prof, target);
    area(run);
    return std::move(run.findings);
}

inline std::string fix_text(const std::optional<FixAction>& fix) {
    if (!fix) return "no fix";
    std::vector<std::string> levels;
    for (int level : fix->levels) levels.push_back(std::to_string(level));
    return "fix " + fix->dimension + " value=" + fix->value.repr() + " note=" + text::repr(fix->note) +
           " levels=[" + text::join(levels, ",") + "]";
}

inline std::string finding_text(const Finding& f) {
    return std::string(severity_name(f.severity)) + " | " + f.dimension + " | " + f.message + " | expected " +
           text::repr(f.expected) + " | actual " + text::repr(f.actual) + " | source " + f.source + " | " +
           fix_text(f.fix);
}

inline std::vector<std::string> texts(const std::vector<Finding>& findings) {
    std::vector<std::string> out;
    for (const Finding& f : findings) out.push_back(finding_text(f));
    return out;
}

// A finding written positionally, in field order.
inline Finding F(Severity severity, std::string dimension, std::string message, std::string expected,
                 std::string actual, std::string source, std::optional<FixAction> fix = std::nullopt) {
    return {.dimension = std::move(dimension),
            .severity = severity,
            .message = std::move(message),
            .expected = std::move(expected),
            .actual = std::move(actual),
            .source = std::move(source),
            .fix = std::move(fix)};
}

// One row of an area table: how the profile and the target differ from
// their defaults, and every finding the area must append.
struct AreaCase {
    std::string name;
    std::function<void(DocumentProfile&)> prof;
    std::function<void(TargetProfile&)> target;
    std::vector<Finding> want;
};

inline void expect_cases(Area area, const std::vector<AreaCase>& cases) {
    for (const AreaCase& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentProfile prof{};
        TargetProfile target{};
        if (c.prof) c.prof(prof);
        if (c.target) c.target(target);
        const std::vector<Finding> got = run_area(area, prof, target);
        EXPECT_EQ(texts(got), texts(c.want));
    }
}

}  // namespace mq::engine::checker::harness

// Runs chosen check areas of one CheckRun over records the test builds.
#pragma once

#include <utility>
#include <vector>

#include "checker_fixtures.h"
#include "engine/checker/areas.h"

namespace mq::engine::checker {

template <class... Areas>
std::vector<Finding> run_areas(const DocumentProfile& prof, const TargetProfile& target, Areas... areas) {
    CheckRun run(prof, target);
    (areas(run), ...);
    return std::move(run.findings);
}

// A target with only a style key, or only a reference style.
inline TargetProfile keyed_target(const char* key) {
    TargetProfile t{};
    t.spec_key = key;
    return t;
}
inline TargetProfile reference_target(const char* style) {
    TargetProfile t{};
    t.reference_style = style;
    return t;
}

inline constexpr const char* INCH = "\u2033";
inline constexpr const char* EM_DASH = "\u2014";

}  // namespace mq::engine::checker

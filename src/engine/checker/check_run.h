// The state one `run_check` call shares between its check areas: the
// profile and the target (only read), the findings sequence (only
// appended to), the resolved style guide and the few values one area hands
// to a later one. It lives for one call; nothing is kept between calls.
//
// All checker names live in namespace mq::engine::checker.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/profile/profile.h"
#include "engine/policy/findings.h"
#include "engine/questionnaire/target_profile.h"
#include "engine/specs/records.h"

namespace mq::engine::checker {

// "Works Cited" when the style's reference rule is MLA's, else "References".
std::string reference_label_for(const specs::StyleSpec& spec);

struct CheckRun {
    CheckRun(const DocumentProfile& prof, const TargetProfile& target);

    const DocumentProfile& prof;
    const TargetProfile& target;
    // resolve_spec(target): the same record for every area of the run.
    const specs::StyleSpec& spec;
    // spec_is_baseline(target): style-guide values stand in for absent
    // requirements only then.
    const bool baseline;
    std::vector<Finding> findings;

    // The heading of the reference list as the style names it.
    std::string reference_label;
    // Set by the size-by-font step: the style pairs the document's font with
    // a size, so the body size is judged per font instead.
    bool size_superseded = false;

    // The target's style key, for the severity policy.
    std::optional<std::string_view> spec_key() const;

    void add(Finding f) { findings.push_back(std::move(f)); }
};

}  // namespace mq::engine::checker

// The check runs both report tests render: each a paper path, a target and
// the rule engine's findings, built by hand so that every report line can
// be traced to its input.
#pragma once

#include <string>
#include <vector>

#include "engine/policy/findings.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine::report::sets {

struct ReportSet {
    std::string name;  // also the golden file's stem
    std::string docx_path;
    TargetProfile target;
    std::vector<Finding> findings;
};

Finding finding(std::string dimension, Severity severity, std::string message, std::string expected = {},
                std::string actual = {});

// No source, no findings.
ReportSet empty_set();
// A style guide alone and findings of every severity, in the engine's order.
ReportSet severities_set();
// Explicit sources over a style guide: spec-default conflicts, recorded
// conflicts, notes, a shared source label, an unlabelled dimension.
ReportSet conflicts_set();
// A baseline that writes a running head, with a note and no conflicts.
ReportSet running_head_set();

std::vector<ReportSet> all_sets();

}  // namespace mq::engine::report::sets

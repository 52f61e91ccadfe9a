// The report of one check run, ready for display: which source supplied
// each target dimension, where the sources disagree, the counts per
// severity, the remarks gathered while the target was built, the findings
// and the finished Markdown text.
//
// `build_report` (markdown.h) is the only maker of a Report and fills each
// field once; the Word report, the check JSON, the command line and the
// window only read it. All names live in namespace mq::engine::report.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ordered_map.h"
#include "engine/policy/findings.h"
#include "engine/report/labels.h"

namespace mq::engine::report {

// One dimension of the target and the source its requirement follows, both
// as labels.
struct ResolutionPair {
    std::string dimension;
    std::string source;
    friend bool operator==(const ResolutionPair&, const ResolutionPair&) = default;
};

struct Report {
    // "docx" (the paper's path as the caller gave it), "source" (the
    // friendly source text) and "spec_key" (the target's, else "Other").
    OrderedMap<std::string, std::string> meta;
    // In the order of the target's resolution map.
    std::vector<ResolutionPair> resolution;
    std::vector<ConflictLine> conflicts;
    // In the rule engine's order; renderings sort a view of it, never the
    // record's list.
    std::vector<Finding> findings;
    SeverityCounts summary;
    std::vector<std::string> notes;
    std::string markdown;
};

// The meta text under `key`; empty when the key is missing.
std::string_view meta_text(const Report& rep, std::string_view key);

}  // namespace mq::engine::report

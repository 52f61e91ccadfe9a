// What the Markdown and the Word report share in laying out a Report: the
// resolution pairs grouped by source label, the findings in display order,
// the severity counts of the Summary line and the section numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/report/report.h"

namespace mq::engine::report {

// The dimension labels that follow one source.
struct SourceGroup {
    std::string source;
    std::vector<std::string> dimensions;
};

// Groups in the order in which each source label first occurs; within a
// group the dimension labels keep the order of the pairs (repeats kept).
std::vector<SourceGroup> group_by_source(const std::vector<ResolutionPair>& resolution);

// The findings sorted stably by report_rank of their severity: "fail",
// "warn", "info", "pass". Points into `findings`, which stays as it is.
std::vector<const Finding*> findings_for_display(const std::vector<Finding>& findings);

// "Summary: Pass n · Info n · Warning n · Fail n".
std::string summary_text(const SeverityCounts& summary);

// The Spec line's text after "Spec: ": the display name of the spec key
// ("Other" when missing or empty), "  ·  Source: " and the source text.
std::string spec_text(const Report& rep);

// "  (Expected: e | Actual: a)" with "—" for an empty side, or "" when the
// finding has neither.
std::string expected_actual_text(const Finding& finding);

// The texts joined with `sep` between neighbours.
std::string join(const std::vector<std::string>& items, std::string_view sep);

// Hands out section numbers 1, 2, 3, ... to the sections actually written.
class SectionCounter {
public:
    // "n. title" for the next section.
    std::string next(std::string_view title) { return std::to_string(++count_) + ". " + std::string(title); }

private:
    int count_ = 0;
};

}  // namespace mq::engine::report

// The Markdown report of a check run, and the Report record it is built
// into.
//
//   # Margent Quire · Format Check Report
//
//   - Document: `paper.docx`
//   - Spec: APA 7th - Student (Word)  ·  Source: General Spec
//   - Summary: Pass 1 · Info 0 · Warning 0 · Fail 1
//
//   ## 1. Dimension Resolution (which source wins)
//   ...
//
// Sections: resolution, notes (only when there are notes), conflicts (only
// when there are conflicts), capability limits, findings; numbered without
// gaps. Nothing is escaped: labels, messages, values and the path stand as
// they are.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/profile/profile.h"
#include "engine/policy/findings.h"
#include "engine/questionnaire/target_profile.h"
#include "engine/report/report.h"

namespace mq::engine::report {

struct SeverityIcon {
    std::string_view severity;
    std::string_view icon;
};

// The icon in front of a finding line of the Markdown report.
inline constexpr std::array<SeverityIcon, 4> SEVERITY_ICON{{
    {"pass", "\u2705"},
    {"warn", "\u26a0\ufe0f"},
    {"fail", "\u274c"},
    {"info", "\u2139\ufe0f"},
}};

// The SEVERITY_ICON icon of `severity`; "•" for any other text.
std::string_view severity_icon(std::string_view severity);

// The report of one check run: meta data, resolution pairs, conflict lines,
// the findings (a copy of `findings`, in their order), their counts, the
// target's notes and the Markdown text. `prof` is accepted for the callers'
// sake; nothing in the report depends on the measured profile. Writes no
// file and prints nothing.
Report build_report(std::string_view docx_path, const TargetProfile& target, const DocumentProfile& prof,
                    const std::vector<Finding>& findings);

}  // namespace mq::engine::report

// The preview of a fix for a paper file, as the preview, the fix command and
// the window all derive it: the paper is checked, the fix runs in memory
// with that check's findings, and the planner lists only the dimensions that
// this fix really changes. The planner judges the paper as a whole, from the
// reader's profile, while each writer changes only its own selection (a body
// writer passes over headings, the title page, block quotes, paragraphs next
// to tables, ...); the fix itself tells which of its dimensions it changed.
//
// A dimension whose change the fix summary records (see trial_tells) keeps
// its lines only when the fix changed it; every other line stays as the
// planner lists it.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/checker/run_check.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/fixer/preview/planner.h"

namespace mq::engine::fixer {

// Whether a fix summary tells if the fix changed `dimension` (a fix-action
// dimension): true for the dimensions whose step records a change under
// "applied" or in a heading, title-page or reference count of its own.
bool trial_tells(std::string_view dimension);

// The fix-action dimensions the summary records as changed.
std::set<std::string> changed_dimensions(const FixSummary& summary);

// `findings` without the fix actions of the dimensions that the trial tells
// about and did not change.
std::vector<Finding> findings_the_fix_acts_on(const std::vector<Finding>& findings, const FixSummary& trial);

// The planned change lines of a checked paper, given the summary of the fix
// run with the same findings: the planner's lines with the findings
// narrowed by the trial, the running head derived as the fix writes it;
// empty when the summary reports no change at all.
ChangeLines planned_changes(const std::string& input_path, const DocumentProfile& prof,
                            const std::vector<Finding>& findings, const TargetProfile& target, std::string_view lang,
                            const FixSummary& trial);

// One check of the paper, the fix made in memory with its findings, and the
// planned lines. Empty lines: the paper conforms, no copy is worth writing.
struct FixPlan {
    CheckResult run;
    PendingFix fix;
    ChangeLines lines;
};

// The paper is opened once: the fix takes over the check's package when the
// check's read left it as the fix's own opening and clean-up would, and
// works on a copy made before the read otherwise.
// DocxReadError for an unreadable paper; any error of the fix's steps
// passes through.
FixPlan plan_fix(const std::string& input_path, const TargetProfile& target, std::string_view lang = "en");

// The planned change lines; empty when the paper conforms.
ChangeLines compute_changes(const std::string& input_path, const TargetProfile& target, std::string_view lang = "en");

// The change lines followed by the notes, or the no-change sentence followed
// by the notes; never empty.
std::vector<std::string> preview_fix(const std::string& input_path, const TargetProfile& target,
                                     std::string_view lang = "en");

}  // namespace mq::engine::fixer

// The fix: a corrected copy of a paper, written to another file, every
// change explained by a Word comment. The input file is only read.
//
// fix_docx runs 27 steps in a fixed order:
//    1-6   refuse a bad output path, open the paper, remove the comments of
//          earlier fixes, split soft line breaks, read the profile and the
//          reference paragraphs, settle the spec and the findings, compute
//          the fix dimensions and the heading and reference gates;
//    7-11  decide once which paragraphs each body writer may change;
//   12-23  call the writers, each only for a dimension that a finding's fix
//          action names, recording in "applied" only what really changed;
//   24-26  add the summary and references comments, complete the summary;
//   27     save the copy.
// Nothing is written to disk before step 27, and an error before it leaves
// no output file; a failed save leaves an earlier file at the output path
// intact.
//
// The fix summary is an ordered record (page, the reference keys when the
// reference step runs, heading and title-page counters, comments_added,
// applied, headings_preserved, soft_errors when there are any).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/value.h"
#include "docx/document.h"
#include "engine/fixer/driver/callees.h"
#include "engine/fixer/driver/fix_summary.h"
#include "engine/policy/findings.h"
#include "engine/profile/profile.h"
#include "engine/questionnaire/target_profile.h"
#include "engine/specs/records.h"

namespace mq::engine::fixer {

// Writes the corrected copy of `input_path` to `output_path` and returns the
// fix summary. Absent `findings` makes the driver check the paper itself;
// absent `spec` resolves it from the target; absent `profile` makes the
// driver read the paper's profile itself. A caller that has just checked the
// paper passes the check's findings and profile, so the paper is read once
// for the check and opened once more for the copy.
// Throws ValueError for an empty output path or one naming the input,
// DocxReadError when the paper cannot be opened (or the driver's own check
// cannot read it), OSError "Could not write output file: ..." when the copy
// cannot be saved; any other error of a step passes through unchanged.
FixSummary fix_docx(const std::string& input_path, const std::string& output_path, const TargetProfile& target,
                    const std::vector<Finding>* findings = nullptr, const specs::StyleSpec* spec = nullptr,
                    const DocumentProfile* profile = nullptr);

// The same with another table of callees (tests, partial wiring).
FixSummary fix_docx_with(const FixCallees& callees, const std::string& input_path, const std::string& output_path,
                         const TargetProfile& target, const std::vector<Finding>* findings = nullptr,
                         const specs::StyleSpec* spec = nullptr, const DocumentProfile* profile = nullptr);

// A fix made in memory and not saved yet: steps 2 to 26 have run, so its
// summary says what the copy would change, and save writes that copy. A
// caller can so decide from the fix itself whether a copy is worth keeping,
// without writing one first or running the fix twice.
class PendingFix {
public:
    PendingFix(docx::Document doc, FixSummary summary, std::string input_path,
               std::function<bool(const std::string&, const std::string&)> same_file)
        : doc_(std::move(doc)), summary_(std::move(summary)), input_path_(std::move(input_path)),
          same_file_(std::move(same_file)) {}

    const FixSummary& summary() const noexcept { return summary_; }
    // Steps 1 and 27: refuses an empty output path or one naming the input
    // (ValueError), then saves as fix_docx saves (OSError "Could not write
    // output file: ..."; an earlier file at the path stays intact).
    void save(const std::string& output_path) const;

private:
    docx::Document doc_;
    FixSummary summary_;
    std::string input_path_;
    std::function<bool(const std::string&, const std::string&)> same_file_;
};

// Runs the fix of `input_path` in memory; nothing is written. The errors of
// fix_docx's steps 2 to 26.
// `profile` as for fix_docx.
PendingFix run_fix(const std::string& input_path, const TargetProfile& target,
                   const std::vector<Finding>* findings = nullptr, const specs::StyleSpec* spec = nullptr,
                   const DocumentProfile* profile = nullptr);
PendingFix run_fix_with(const FixCallees& callees, const std::string& input_path, const TargetProfile& target,
                        const std::vector<Finding>* findings = nullptr, const specs::StyleSpec* spec = nullptr,
                        const DocumentProfile* profile = nullptr);

// The same on `opened`, the paper at `input_path` as open_docx_package opens
// it: the fix works on it in place of opening the file once more. Either
// unchanged since (`splits` absent; a copy made before a check read the
// paper), or with nothing changed but its body's soft breaks split by
// split_body_soft_breaks, which gave `splits`.
PendingFix run_fix(docx::Document opened, const std::string& input_path, const TargetProfile& target,
                   const std::vector<Finding>* findings = nullptr, const specs::StyleSpec* spec = nullptr,
                   const DocumentProfile* profile = nullptr, std::optional<int> splits = std::nullopt);
PendingFix run_fix_with(const FixCallees& callees, docx::Document opened, const std::string& input_path,
                        const TargetProfile& target, const std::vector<Finding>* findings = nullptr,
                        const specs::StyleSpec* spec = nullptr, const DocumentProfile* profile = nullptr,
                        std::optional<int> splits = std::nullopt);

// Whether a fix summary reports any change to the paper: an "applied" entry
// or a heading, title-page or reference count or flag. Glued paragraphs
// split apart are a change of their own: a fix that only split them writes
// a copy that says so.
bool summary_reports_a_change(const FixSummary& summary);

// The last paragraph whose text is not blank (Unicode white space); else the
// last paragraph; else an empty handle.
docx::Paragraph last_meaningful_paragraph(const docx::Document& doc);

}  // namespace mq::engine::fixer

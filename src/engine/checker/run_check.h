// The rule engine: compares one paper with one target format. It reads the
// paper once, runs every check area in its fixed order over the profile and
// the target, each appending findings to one sequence, and finally attaches
// the fix actions. Deterministic and offline; one call keeps nothing for
// the next, so separate calls may run on separate threads.
#pragma once

#include <string>
#include <vector>

#include "docx/document.h"
#include "engine/profile/profile.h"
#include "engine/policy/findings.h"
#include "engine/questionnaire/target_profile.h"

namespace mq::engine {

// The profile the areas read (the caller owns it) and the findings.
struct CheckResult {
    DocumentProfile profile;
    std::vector<Finding> findings;
};

// Reads the paper at `docx_path` once and checks it against `target`. A
// document that cannot be opened or parsed raises DocxReadError, passed on
// unchanged with no findings made.
CheckResult run_check(const std::string& docx_path, const TargetProfile& target);

// The same check of a package the caller opened (with open_docx_package)
// and keeps; the read splits its soft breaks, as read_docx does.
CheckResult run_check(docx::Document& opened, const TargetProfile& target);

// The findings of every check area for an already-read profile, in area
// order, with their fix actions attached. An error inside an area is not
// turned into a finding: it reaches the caller and no findings are returned.
std::vector<Finding> check_profile(const DocumentProfile& prof, const TargetProfile& target);

}  // namespace mq::engine

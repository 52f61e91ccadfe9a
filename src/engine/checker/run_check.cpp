/*
 * Opens the package when given a path, reads it into a profile, then judges that profile, so both
 * ways in share one read and one check.
 */
#include "engine/checker/run_check.h"

#include "engine/docx_reader/read_docx.h"

namespace mq::engine {

CheckResult run_check(const std::string& docx_path, const TargetProfile& target) {
    docx::Document doc = open_docx_package(docx_path);
    return run_check(doc, target);
}

CheckResult run_check(docx::Document& opened, const TargetProfile& target) {
    CheckResult result{read_docx(opened), {}};
    result.findings = check_profile(result.profile, target);
    return result;
}

}  // namespace mq::engine

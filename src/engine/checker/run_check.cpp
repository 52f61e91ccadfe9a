#include "engine/checker/run_check.h"

#include "engine/docx_reader/read_docx.h"

namespace mq::engine {

CheckResult run_check(const std::string& docx_path, const TargetProfile& target) {
    CheckResult result{read_docx(docx_path), {}};
    result.findings = check_profile(result.profile, target);
    return result;
}

}  // namespace mq::engine

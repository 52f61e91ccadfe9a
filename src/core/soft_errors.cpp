#include "core/soft_errors.h"

#include "core/errors.h"

namespace mq {
namespace {

std::vector<std::string>& soft_error_list() {
    static std::vector<std::string> list;
    return list;
}

}  // namespace

void soft_fail(std::string_view where, const std::exception& error) noexcept {
    try {
        std::string entry(where);
        entry += ": ";
        entry += kind_name(error);
        entry += ": ";
        entry += error.what();
        soft_error_list().push_back(std::move(entry));
    } catch (...) {
        // Recording is best effort: it must never disturb the step that failed.
    }
}

std::vector<std::string> soft_errors() { return soft_error_list(); }

void clear_soft_errors() noexcept { soft_error_list().clear(); }

}  // namespace mq

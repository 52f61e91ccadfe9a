/*
 * Keeps one argument list in a function-local static, built on first use; the setter replaces its
 * content, so references handed out earlier show the new words.
 */
#include "cli/process.h"

#include <utility>

namespace mq::cli {
namespace {

std::vector<std::string>& argv_store() {
    static std::vector<std::string> argv;
    return argv;
}

}  // namespace

const std::vector<std::string>& process_argv() { return argv_store(); }

void set_process_argv(std::vector<std::string> argv) { argv_store() = std::move(argv); }

std::optional<std::string> process_argv0() {
    const auto& argv = argv_store();
    if (argv.empty()) return std::nullopt;
    return argv.front();
}

}  // namespace mq::cli

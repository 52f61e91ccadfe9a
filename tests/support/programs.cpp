/*
 * Searches PATH for a program's file and builds the shell prefix that points fontconfig at the
 * tests' font set.
 */
#include "support/programs.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace mq::testing {

std::string program_on_path(std::string_view name) {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::istringstream dirs(path);
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / name;
        std::error_code ec;
        // The error_code form turns a folder that cannot be read into a miss instead of an
        // exception, so the search goes on.
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

std::string test_fonts_conf() { return MQ_TEST_FONTS_CONF; }

std::string with_test_fonts() {
    std::string quoted = "'";
    // A quote inside single quotes must close, escape and reopen them: a'b becomes 'a'\''b'.
    for (char c : test_fonts_conf()) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return "FONTCONFIG_FILE=" + quoted + "' ";
}

}  // namespace mq::testing

/*
 * Creates one temporary home per test process and points HOME at it during static initialisation.
 * The folder is made on the first call of test_home and removed when static objects are destroyed;
 * between tests reset_state_home clears only the state inside it.
 */
#include "ui/services/state_home.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <unistd.h>

namespace mq::ui::testing {
namespace {

// mkdtemp replaces the X's in place, so pattern then holds the real path.
std::string make_home() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mq-ui-home-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create the test home");
    ::setenv("HOME", pattern.c_str(), 1);
    return pattern;
}

// Removes the test home when the run ends.
struct HomeRemover {
    ~HomeRemover() {
        std::error_code ec;
        std::filesystem::remove_all(test_home(), ec);
    }
};

}  // namespace

const std::string& test_home() {
    static const std::string home = make_home();
    return home;
}

namespace {

// Runs during static initialisation, before main and every test.
[[maybe_unused]] const std::string& home_at_start = test_home();
// Declared after home_at_start so that it is destroyed before the path string its destructor uses.
[[maybe_unused]] const HomeRemover remover;

}  // namespace

void reset_state_home() {
    std::error_code ec;
    for (const char* dir : {".margentquire", ".quire-elder-global"}) {
        std::filesystem::path p = std::filesystem::path(test_home()) / dir;
        // Restores access first, in case a test took it away; errors, such as a folder that is
        // absent, are ignored.
        std::filesystem::permissions(p, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(p, ec);
    }
    ::unsetenv("QRM_SETTINGS_FILE");
    ::unsetenv("QRM_RECENTS_FILE");
}

}  // namespace mq::ui::testing

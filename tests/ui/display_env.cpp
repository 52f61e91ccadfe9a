/*
 * Gives window tests a display and saves pictures of it. The search for a display runs once, and
 * later calls reuse its result, failure included. Both screenshot functions build a .png path in
 * the artifacts folder and leave the capture to import_window(), which runs a child process and
 * waits for it.
 */
#include "ui/display_env.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "virtual_display/xvfb.h"

namespace mq::test {

bool ensure_display() {
    static const bool ready = [] {
        if (!display::start_private_xvfb().empty()) return true;
        const char* d = std::getenv("DISPLAY");
        return d && *d;
    }();
    return ready;
}

std::string artifacts_dir() {
    std::string dir = MQ_ARTIFACTS_DIR;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

namespace {

bool import_window(const std::string& window, const std::string& out) {
    if (!ensure_display() || !display::on_path("import")) return false;
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execlp("import", "import", "-window", window.c_str(), out.c_str(), static_cast<char*>(nullptr));
        // Reached only when execlp fails; _exit skips the exit handlers copied from the parent,
        // and 127 makes the capture count as failed.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool save_screenshot(const std::string& name) {
    return import_window("root", artifacts_dir() + "/" + name + ".png");
}

std::string save_window_screenshot(const std::string& name, const std::string& window_id) {
    std::string out = artifacts_dir() + "/" + name + ".png";
    return import_window(window_id, out) ? out : std::string();
}

}  // namespace mq::test

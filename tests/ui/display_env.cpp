#include "ui/display_env.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace mq::test {

namespace {

pid_t xvfb_pid = 0;

void stop_xvfb() {
    if (xvfb_pid > 0) {
        kill(xvfb_pid, SIGTERM);
        waitpid(xvfb_pid, nullptr, 0);
        xvfb_pid = 0;
    }
}

bool on_path(const char* tool) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string p(path);
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        std::string candidate = p.substr(start, end - start) + "/" + tool;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

// Xvfb picks a free display number itself and writes it to the pipe.
bool start_xvfb() {
    if (!on_path("Xvfb")) return false;
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return false;
    }
    xvfb_pid = pid;
    std::atexit(stop_xvfb);
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

}  // namespace

bool ensure_display() {
    static const bool ready = [] {
        if (start_xvfb()) return true;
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
    if (!ensure_display() || !on_path("import")) return false;
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        execlp("import", "import", "-window", window.c_str(), out.c_str(), static_cast<char*>(nullptr));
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

/*
 * Runs Xvfb as a child process and learns its display number through a pipe. The per-process
 * display and ScopedXvfb both go through start(), which blocks until the child reports a number or
 * the pipe closes. Whoever receives the pid must stop and reap it: stop_xvfb() at exit for the
 * first, the destructor for the second.
 */
#include "virtual_display/xvfb.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace mq::display {

namespace {

pid_t xvfb_pid = 0;

void stop_xvfb() {
    if (xvfb_pid > 0) {
        kill(xvfb_pid, SIGTERM);
        waitpid(xvfb_pid, nullptr, 0);
        xvfb_pid = 0;
    }
}

// Starts Xvfb with one screen of `size` ("WxHxD"); Xvfb picks a free
// display number itself and writes it to the pipe. Returns the display
// number ("" when it did not start) and sets `started`.
std::string start(const char* size, pid_t& started) {
    started = 0;
    if (!on_path("Xvfb")) return {};
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (pid == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", size, "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // _exit skips the atexit handlers and stdio buffers copied from the parent; the pipe then
        // closes, which tells the parent that the exec failed.
        _exit(127);
    }
    // With its own write end open, the parent would never see end of file if Xvfb died before
    // writing a number.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return {};
    }
    started = pid;
    return ":" + number;
}

std::string launch() {
    pid_t pid = 0;
    const std::string name = start("1600x1000x24", pid);
    if (name.empty()) return {};
    xvfb_pid = pid;
    std::atexit(stop_xvfb);
    setenv("DISPLAY", name.c_str(), 1);
    return name;
}

}  // namespace

bool on_path(const char* tool) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    const std::string p(path);
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t end = p.find(':', start);
        if (end == std::string::npos) end = p.size();
        const std::string candidate = p.substr(start, end - start) + "/" + tool;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

ScopedXvfb::ScopedXvfb(int width, int height) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_t pid = 0;
    name_ = start(size.c_str(), pid);
    pid_ = pid;
}

ScopedXvfb::~ScopedXvfb() {
    // A pid of 0 means nothing started, and kill() with 0 would signal the caller's whole process
    // group.
    if (pid_ > 0) {
        kill(static_cast<pid_t>(pid_), SIGTERM);
        waitpid(static_cast<pid_t>(pid_), nullptr, 0);
    }
}

std::string start_private_xvfb() {
    // The static runs launch() once, so a failed start is remembered as "" and not retried.
    static const std::string name = launch();
    return name;
}

}  // namespace mq::display

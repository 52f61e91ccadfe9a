// The desktop opener and the window's platform calls off Windows: the
// opener runs xdg-open (open on macOS) with the address as its one
// argument, and the Windows-only calls do nothing.
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <stdexcept>
#include <thread>

#include "ui/app/platform.h"

extern char** environ;

namespace mq::ui {

namespace {

class PosixOpener : public Opener {
public:
    void open(const std::string& url) override {
#ifdef __APPLE__
        const char* tool = "open";
#else
        const char* tool = "xdg-open";
#endif
        std::string prog(tool), arg(url);
        char* argv[] = {prog.data(), arg.data(), nullptr};
        pid_t pid = 0;
        const int rc = posix_spawnp(&pid, tool, nullptr, nullptr, argv, environ);
        if (rc != 0) throw std::runtime_error(std::string("Cannot start ") + tool + ": " + std::strerror(rc));
        // Reap the opener when it ends, without holding up the window.
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    }
};

class NoWindowPlatform : public WindowPlatform {
public:
    void suspend_redraw(tk::Interp&) override {}
    void resume_redraw(tk::Interp&) override {}
    void set_icon_from_ico(tk::Interp&, const std::string&) override {}
    bool has_native_icon() const override { return false; }
    bool warns_unsigned_programs() const override { return false; }
};

}  // namespace

Opener& desktop_opener() {
    static PosixOpener opener;
    return opener;
}

WindowPlatform& system_window_platform() {
    static NoWindowPlatform platform;
    return platform;
}

}  // namespace mq::ui

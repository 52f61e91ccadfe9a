// A private virtual display for programs that draw a window without a
// screen (the window tests, the window benchmarks): one Xvfb per process,
// started on the first call and stopped at exit.
#pragma once

#include <string>

namespace mq::display {

// Whether an executable named `tool` is on PATH.
bool on_path(const char* tool);

// Starts Xvfb once for this process (a 1600x1000 screen, no TCP), points
// DISPLAY at it and returns its name (":N"); later calls return the same
// name. "" when Xvfb is missing or does not start.
std::string start_private_xvfb();

// One more Xvfb, with a screen of width x height, for as long as the handle
// lives (a small screen for layout tests). DISPLAY is left alone; name()
// is "" when Xvfb is missing or does not start.
class ScopedXvfb {
public:
    ScopedXvfb(int width, int height);
    ~ScopedXvfb();
    ScopedXvfb(const ScopedXvfb&) = delete;
    ScopedXvfb& operator=(const ScopedXvfb&) = delete;
    const std::string& name() const noexcept { return name_; }

private:
    std::string name_;
    long pid_ = 0;
};

}  // namespace mq::display

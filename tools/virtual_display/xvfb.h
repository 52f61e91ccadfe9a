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

}  // namespace mq::display

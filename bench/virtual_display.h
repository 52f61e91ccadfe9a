// The display the window benchmarks draw on: a private Xvfb started once
// for this process (stopped at exit) with DISPLAY pointed at it, or, when
// Xvfb is not installed, the DISPLAY the process was given. A fresh
// process started by the benchmark uses the display its parent started.
#pragma once

#include <string>

namespace mq::bench {

// True once a display is usable; otherwise false with the reason in `why`.
bool ensure_display(std::string* why = nullptr);

}  // namespace mq::bench

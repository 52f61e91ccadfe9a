// The fresh-process modes of the window benchmarks (see main.cpp): each
// prints one line of figures on standard output and returns 0, or prints
// why it could not and returns non-zero.
#pragma once

#include <string>

namespace mq::bench {

// --window-start: brings the window up as the gui command does and prints
// the milliseconds from the toolkit to the first frame, the process's peak
// resident size and its resident size before the toolkit, in bytes, and
// the milliseconds of bringing the toolkit up alone.
int window_start_child();

// --window-peak-of PATH: a check and a fix of PATH through the window;
// prints the process's peak resident size in bytes.
int window_peak_child(const std::string& path);

// --cli-peak-of PATH: the command line's check and fix of PATH in this
// process; prints the process's peak resident size in bytes.
int cli_peak_child(const std::string& path);

}  // namespace mq::bench

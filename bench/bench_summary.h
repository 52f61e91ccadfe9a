// The figures of the check and window benchmarks, kept for the tables
// main.cpp prints after the run, and the process-memory probes they use.
#pragma once

#include <string>

namespace mq::bench {

// Goals: read within 2x the floor, a whole check within 2.5x, peak memory
// within 1.5x the floor's own peak.
inline constexpr double READ_GOAL = 2.0;
inline constexpr double CHECK_GOAL = 2.5;
inline constexpr double PEAK_GOAL = 1.5;

// The times are the fastest of the iterations; the ratios are the medians
// of each iteration's own ratio, its step against the floor it timed next
// to it.
struct Figures {
    std::string document;
    double floor_ms = 0, read_ms = 0, check_ms = 0;
    double read_x = 0, check_x = 0;
    int iterations = 0;
    double xml_bytes = 0;
    double peak_bytes = -1;        // the check's; -1 when it could not be measured
    double floor_peak_bytes = -1;  // the floor's; likewise
};

void record(const Figures& figures);

// Goals of the fix: within 5x the floor and 2x the check of the same paper.
inline constexpr double FIX_GOAL = 5.0;
inline constexpr double FIX_VS_CHECK_GOAL = 2.0;

// A whole fix against the floor and the check, timed in turn in each
// iteration: the fastest times and the medians of the paired ratios.
struct FixFigures {
    std::string document;
    double floor_ms = 0, check_ms = 0, fix_ms = 0;
    double fix_x = 0, fix_vs_check = 0;
    int iterations = 0;
};

void record_fix(const FixFigures& figures);
// The table of every recorded document, with the goals; nothing when none.
// The window's tables follow when the window benchmarks ran.
void print_summary();

// The window's goal: a check and a fix through it within 1.1x the same
// through the command line.
inline constexpr double WINDOW_GOAL = 1.10;

// The window's start-up, over fresh processes: the fastest and the median
// time from starting the process (and from bringing the toolkit up) to the
// first complete frame drawn and the event queue idle, and the peak
// resident size of the process then.
struct StartupFigures {
    int runs = 0;
    double process_ms = 0, process_median_ms = 0;
    double toolkit_ms = 0, toolkit_median_ms = 0;
    double open_ms = 0, open_median_ms = 0;  // of it, bringing the toolkit up alone
    double peak_bytes = -1;
    double base_bytes = -1;  // the process's resident size before the toolkit came up
};
void record_startup(const StartupFigures& figures);

// A check and a fix of one document through the window and through the
// command line (fastest iteration, wall clock), and the peak resident size
// of a fresh process doing both either way (-1 when not measured).
struct WindowFigures {
    std::string document;
    // The window's check is the review dialog opening (review_ms) and,
    // after its confirmation, the check run and its result drawn.
    double window_check_ms = 0, review_ms = 0, cli_check_ms = 0;
    double window_fix_ms = 0, cli_fix_ms = 0;
    double window_peak_bytes = -1, cli_peak_bytes = -1;
};
void record_window(const WindowFigures& figures);
// Why the window benchmarks could not run (no display); printed once.
void record_window_skip(const std::string& reason);

// A "VmRSS:" or "VmHWM:" line of /proc/self/status in bytes, or -1.
double resident_bytes(const char* field);
// Resets the peak resident size to the current one; false when the system
// does not allow it.
bool reset_peak();

// The --peak-of (or, with `floor`, --floor-peak-of) mode of the program:
// one whole check (or the floor) of `path` in this process, printing the
// rise of the peak resident size in bytes.
int peak_child(const std::string& path, bool floor);

// The --write-paper mode: the generated paper of `pages` pages written to
// `path`, for runs outside the benchmark (comparing check outputs).
int write_paper(int pages, const std::string& path);

}  // namespace mq::bench

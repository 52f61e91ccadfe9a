// The figures of the check benchmarks, kept for the table main.cpp prints
// after the run, and the process-memory probes they use.
#pragma once

#include <string>

namespace mq::bench {

// Goals: read within 2x the floor, a whole check within 2.5x, peak memory
// within 1.5x the floor's own peak.
inline constexpr double READ_GOAL = 2.0;
inline constexpr double CHECK_GOAL = 2.5;
inline constexpr double PEAK_GOAL = 1.5;

struct Figures {
    std::string document;
    double floor_ms = 0, read_ms = 0, check_ms = 0;
    double xml_bytes = 0;
    double peak_bytes = -1;        // the check's; -1 when it could not be measured
    double floor_peak_bytes = -1;  // the floor's; likewise
};

void record(const Figures& figures);
// The table of every recorded document, with the goals; nothing when none.
void print_summary();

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

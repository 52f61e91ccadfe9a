// The figures of the check benchmarks, kept for the table main.cpp prints
// after the run, and the process-memory probes they use.
#pragma once

#include <string>

namespace mq::bench {

// Goals: read within 3x the floor, a whole check within 4x, peak memory
// within 10x the paper's uncompressed XML.
inline constexpr double READ_GOAL = 3.0;
inline constexpr double CHECK_GOAL = 4.0;
inline constexpr double PEAK_GOAL = 10.0;

struct Figures {
    std::string document;
    double floor_ms = 0, read_ms = 0, check_ms = 0;
    double xml_bytes = 0;
    double peak_bytes = -1;  // -1 when it could not be measured
};

void record(const Figures& figures);
// The table of every recorded document, with the goals; nothing when none.
void print_summary();

// A "VmRSS:" or "VmHWM:" line of /proc/self/status in bytes, or -1.
double resident_bytes(const char* field);
// Resets the peak resident size to the current one; false when the system
// does not allow it.
bool reset_peak();

// The --peak-of mode of the program: one whole check of `path` in this
// process, printing the rise of the peak resident size in bytes.
int peak_child(const std::string& path);

}  // namespace mq::bench

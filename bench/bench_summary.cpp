#include "bench_summary.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace mq::bench {

namespace {

std::vector<Figures>& recorded() {
    static std::vector<Figures> all;
    return all;
}

const char* verdict(double ratio, double goal) { return ratio <= goal ? "ok" : "OVER"; }

}  // namespace

void record(const Figures& figures) { recorded().push_back(figures); }

void print_summary() {
    if (recorded().empty()) return;
    std::printf("\nRatios (fastest of the iterations; goals: read <= %.1fx floor, check <= %.1fx floor, "
                "peak <= %.1fx floor's peak)\n",
                READ_GOAL, CHECK_GOAL, PEAK_GOAL);
    std::printf("%-34s %9s %9s %10s %9s %10s %7s %9s %8s %9s\n", "document", "floor ms", "read ms", "read x",
                "check ms", "check x", "XML MB", "floor MB", "peak MB", "peak x");
    for (const Figures& f : recorded()) {
        const double read_x = f.read_ms / f.floor_ms;
        const double check_x = f.check_ms / f.floor_ms;
        std::printf("%-34s %9.1f %9.1f %5.2f %-4s %9.1f %5.2f %-4s %7.2f", f.document.c_str(), f.floor_ms,
                    f.read_ms, read_x, verdict(read_x, READ_GOAL), f.check_ms, check_x, verdict(check_x, CHECK_GOAL),
                    f.xml_bytes / 1e6);
        if (f.peak_bytes >= 0 && f.floor_peak_bytes > 0) {
            const double peak_x = f.peak_bytes / f.floor_peak_bytes;
            std::printf(" %9.1f %8.1f %5.2f %s\n", f.floor_peak_bytes / 1e6, f.peak_bytes / 1e6, peak_x,
                        verdict(peak_x, PEAK_GOAL));
        } else {
            std::printf(" %9s\n", "n/a");
        }
    }
}

double resident_bytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = field;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) * 1024.0;  // kB
    return -1;
}

bool reset_peak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

}  // namespace mq::bench

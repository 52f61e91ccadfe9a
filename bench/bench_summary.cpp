/*
 * Gathers the figures that benchmarks hand in and prints them as fixed-width tables, each
 * goal-bound ratio marked against its goal. The record functions append to lists that live for the
 * whole process, and print_summary reads them, so it belongs after the benchmarks have run.
 * Nothing empties the lists: a second call would print the same tables again. Access is unlocked,
 * so recording is meant for one thread at a time. The two memory probes at the end stand apart
 * from the tables and work on this process through /proc.
 */
#include "bench_summary.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace mq::bench {

namespace {

// A static inside the function is built on first use, so recording does not depend on the order in
// which source files initialise. Rows print in the order they were recorded.
std::vector<Figures>& recorded() {
    static std::vector<Figures> all;
    return all;
}

std::vector<FixFigures>& fixes() {
    static std::vector<FixFigures> all;
    return all;
}

std::vector<StartupFigures>& startups() {
    static std::vector<StartupFigures> all;
    return all;
}

std::vector<WindowFigures>& windows() {
    static std::vector<WindowFigures> all;
    return all;
}

// Empty means that no skip was recorded; a later reason replaces an earlier one.
std::string& window_skip() {
    static std::string reason;
    return reason;
}

const char* verdict(double ratio, double goal) { return ratio <= goal ? "ok" : "OVER"; }

}  // namespace

void record(const Figures& figures) { recorded().push_back(figures); }
void record_fix(const FixFigures& figures) { fixes().push_back(figures); }
void record_startup(const StartupFigures& figures) { startups().push_back(figures); }
void record_window(const WindowFigures& figures) { windows().push_back(figures); }
void record_window_skip(const std::string& reason) { window_skip() = reason; }

namespace {

void print_window_summary() {
    if (!window_skip().empty()) std::printf("\nWindow benchmarks skipped: %s\n", window_skip().c_str());
    for (const StartupFigures& s : startups()) {
        std::printf("\nWindow start-up (%d fresh processes, wall clock; fastest / median)\n", s.runs);
        std::printf("  process start to first complete frame: %8.1f / %8.1f ms\n", s.process_ms,
                    s.process_median_ms);
        std::printf("  toolkit up to first complete frame:    %8.1f / %8.1f ms\n", s.toolkit_ms,
                    s.toolkit_median_ms);
        std::printf("  of which bringing the toolkit up:      %8.1f / %8.1f ms\n", s.open_ms, s.open_median_ms);
        // A negative size marks a failed measurement, and the line needs both sizes, so one
        // missing value turns it into n/a.
        if (s.peak_bytes >= 0 && s.base_bytes >= 0)
            std::printf("  peak resident size at the first frame: %8.1f MB (%.1f MB before the toolkit)\n",
                        s.peak_bytes / 1e6, s.base_bytes / 1e6);
        else
            std::printf("  peak resident size at the first frame:      n/a\n");
    }
    // Only the comparison table depends on this list; a skip reason or start-up figures have
    // already been printed by now.
    if (windows().empty()) return;
    std::printf("\nWindow against command line (fastest of the iterations, wall clock; goal: window <= %.2fx)\n",
                WINDOW_GOAL);
    std::printf("(check: the whole check through the window, of which the review dialog's opening; run: from its\n"
                "confirmation to the result drawn. Peak: a fresh process doing the check and the fix.)\n");
    std::printf("%-28s %8s %8s %8s %8s %10s %8s %8s %8s %10s %7s %7s %6s\n", "document", "win chk", "review",
                "win run", "cli chk", "check x", "run x", "win fix", "cli fix", "fix x", "win MB", "cli MB", "peak x");
    for (const WindowFigures& w : windows()) {
        // The review is part of the window's check time, so it is taken off to leave the run: 500
        // ms with a 120 ms review leaves 380 ms. Against a command-line check of 400 ms, check_x
        // is 1.25 (OVER) and run_x 0.95, which is shown without a verdict.
        const double run_ms = w.window_check_ms - w.review_ms;
        const double check_x = w.window_check_ms / w.cli_check_ms;
        const double run_x = run_ms / w.cli_check_ms;
        const double fix_x = w.window_fix_ms / w.cli_fix_ms;
        std::printf("%-28s %8.1f %8.1f %8.1f %8.1f %5.2f %-4s %8.2f %8.1f %8.1f %5.2f %-4s", w.document.c_str(),
                    w.window_check_ms, w.review_ms, run_ms, w.cli_check_ms, check_x, verdict(check_x, WINDOW_GOAL),
                    run_x, w.window_fix_ms, w.cli_fix_ms, fix_x, verdict(fix_x, WINDOW_GOAL));
        // The row is still open here, so both branches must end it with a newline. The command
        // line's peak is the divisor and has to be above zero.
        if (w.window_peak_bytes >= 0 && w.cli_peak_bytes > 0)
            std::printf(" %7.1f %7.1f %6.2f\n", w.window_peak_bytes / 1e6, w.cli_peak_bytes / 1e6,
                        w.window_peak_bytes / w.cli_peak_bytes);
        else
            std::printf(" %7s\n", "n/a");
    }
}

void print_check_summary() {
    if (recorded().empty()) return;
    std::printf("\nRatios (CPU time; each the median of the iterations' ratios, a step against the floor timed "
                "beside it; times the fastest; goals: read <= %.1fx floor, check <= %.1fx floor, peak <= %.1fx "
                "floor's peak)\n",
                READ_GOAL, CHECK_GOAL, PEAK_GOAL);
    std::printf("%-44s %5s %9s %9s %10s %9s %10s %7s %9s %8s %9s\n", "document", "runs", "floor ms", "read ms",
                "read x", "check ms", "check x", "XML MB", "floor MB", "peak MB", "peak x");
    for (const Figures& f : recorded()) {
        std::printf("%-44s %5d %9.1f %9.1f %5.2f %-4s %9.1f %5.2f %-4s %7.2f", f.document.c_str(), f.iterations,
                    f.floor_ms, f.read_ms, f.read_x, verdict(f.read_x, READ_GOAL), f.check_ms, f.check_x,
                    verdict(f.check_x, CHECK_GOAL), f.xml_bytes / 1e6);
        // As the divisor, the floor's peak must be positive, which also rules out its -1 for "not
        // measured".
        if (f.peak_bytes >= 0 && f.floor_peak_bytes > 0) {
            const double peak_x = f.peak_bytes / f.floor_peak_bytes;
            std::printf(" %9.1f %8.1f %5.2f %s\n", f.floor_peak_bytes / 1e6, f.peak_bytes / 1e6, peak_x,
                        verdict(peak_x, PEAK_GOAL));
        } else {
            std::printf(" %9s\n", "n/a");
        }
    }
}

void print_fix_summary() {
    if (fixes().empty()) return;
    std::printf("\nFix ratios (CPU time; medians of the iterations' paired ratios, times the fastest; goals: fix <= "
                "%.1fx floor, fix <= %.1fx check)\n",
                FIX_GOAL, FIX_VS_CHECK_GOAL);
    std::printf("%-44s %5s %9s %9s %9s %10s %12s\n", "document", "runs", "floor ms", "check ms", "fix ms", "fix x",
                "fix / check");
    for (const FixFigures& f : fixes())
        std::printf("%-44s %5d %9.1f %9.1f %9.1f %5.2f %-4s %7.2f %-4s\n", f.document.c_str(), f.iterations,
                    f.floor_ms, f.check_ms, f.fix_ms, f.fix_x, verdict(f.fix_x, FIX_GOAL), f.fix_vs_check,
                    verdict(f.fix_vs_check, FIX_VS_CHECK_GOAL));
}

}  // namespace

void print_summary() {
    print_check_summary();
    print_fix_summary();
    print_window_summary();
}

double resident_bytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = field;
    // The key must stand at the very start of the line. std::stod skips the padding and stops at
    // the unit, so "VmHWM:    1234 kB" gives 1234 * 1024 = 1263616 bytes.
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) * 1024.0;  // kB
    return -1;
}

bool reset_peak() {
    std::ofstream clear("/proc/self/clear_refs");
    // Writing 5 to clear_refs makes Linux reset the peak resident size. The flush comes before the
    // test because a buffered write shows a refusal only once it reaches the kernel; a failed open
    // leaves the stream false as well.
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

}  // namespace mq::bench

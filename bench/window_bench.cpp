// The desktop window's speed, on a private Xvfb display (virtual_display.h):
//
//   start-up  a fresh process brings the window up as the gui command does
//             (the toolkit, the App, the off-screen first frame) until the
//             first complete frame is drawn and no event is ready; timed
//             from the process's start and from the toolkit's, with the
//             process's peak resident size then. Fastest and median of
//             several processes.
//   check     the primary button pressed and the review dialog confirmed,
//             until the result is drawn, against the command line's
//             `check` of the same paper (cmd_check in this process, the
//             report printed into a buffer);
//   fix       the primary button pressed again, the confirmation and the
//             save dialog answered by script, until the fixed state is
//             drawn, against the command line's `fix --out` of the paper.
//
// Check and fix are timed in wall clock, the window's and the command
// line's in turn in every iteration, the fastest iteration counting; the
// peak resident size of a fresh process doing a check and a fix either way
// is measured once per paper. Papers: the generated 150-page paper and the
// bundled sample paper. Without a display every window benchmark skips and
// the summary says why.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_summary.h"
#include "cli/console.h"
#include "cli/handlers.h"
#include "docx/package.h"
#include "long_paper.h"
#include "virtual_display.h"
#include "window_driver.h"
#include "window_modes.h"

namespace mq::bench {

namespace {

namespace fs = std::filesystem;

double now_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

fs::path sample_paper() { return fs::path(__FILE__).parent_path() / ".." / "examples" / "sample-paper.docx"; }

fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() / ("mq-window-bench-" + std::to_string(::getpid()) + "-" + name);
}

// One command of the command line in this process, its output kept in
// buffers; throws when it does not end with status 0.
void run_cli(int (*handler)(const cli::CommandArgs&, cli::Session&), const std::string& cmd, const std::string& docx,
             const std::string& out) {
    std::ostringstream stdout_text, stderr_text;
    cli::Console console(cli::Stream(stdout_text, false, "UTF-8"), cli::Stream(stderr_text, false, "UTF-8"));
    cli::Session session(console);
    cli::CommandArgs args;
    args.cmd = cmd;
    args.docx = docx;
    args.spec = "APA-Student";
    if (!out.empty()) args.out = out;
    if (const int rc = handler(args, session); rc != 0)
        throw std::runtime_error(cmd + " ended with " + std::to_string(rc) + ": " + stderr_text.str());
}

double cli_check(const std::string& path) {
    const double t0 = now_ms();
    run_cli(cli::cmd_check, "check", path, "");
    return now_ms() - t0;
}

double cli_fix(const std::string& path, const std::string& out) {
    std::error_code ec;
    fs::remove(out, ec);
    const double t0 = now_ms();
    run_cli(cli::cmd_fix, "fix", path, out);
    const double ms = now_ms() - t0;
    if (!fs::is_regular_file(out)) throw std::runtime_error("fix wrote no copy of " + path);
    return ms;
}

// The first line a fresh run of this program with `mode` and `arg` prints,
// and the milliseconds from starting it to that line; false when it failed.
bool run_child(const std::string& mode, const std::string& arg, std::string* line, double* ms) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return false;
    std::string cmd = "'" + self.string() + "' " + mode;
    if (!arg.empty()) cmd += " '" + arg + "'";
    const double t0 = now_ms();
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return false;
    char buf[256] = {};
    const bool got = std::fgets(buf, sizeof buf, pipe) != nullptr;
    *ms = now_ms() - t0;
    *line = buf;
    while (!line->empty() && (line->back() == '\n' || line->back() == '\r')) line->pop_back();
    return ::pclose(pipe) == 0 && got;
}

double peak_in_child(const std::string& mode, const std::string& path) {
    std::string line;
    double ms = 0, bytes = -1;
    if (!run_child(mode, path, &line, &ms) || std::sscanf(line.c_str(), "%lf", &bytes) != 1) return -1;
    return bytes;
}

bool have_display(benchmark::State& state) {
    std::string why;
    if (ensure_display(&why)) return true;
    record_window_skip(why);
    state.SkipWithError(("no display: " + why).c_str());
    return false;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : (v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2);
}

void BM_WindowStartup(benchmark::State& state) {
    if (!have_display(state)) return;
    std::vector<double> process_ms, toolkit_ms, open_ms;
    double peak = -1, base = -1;
    for (auto _ : state) {
        std::string line;
        double ms = 0, tk_ms = 0, bytes = -1, before = -1, open = 0;
        if (!run_child("--window-start", "", &line, &ms) ||
            std::sscanf(line.c_str(), "%lf %lf %lf %lf", &tk_ms, &bytes, &before, &open) != 4) {
            record_window_skip("the window did not start: " + line);
            state.SkipWithError(("the window did not start: " + line).c_str());
            return;
        }
        process_ms.push_back(ms);
        toolkit_ms.push_back(tk_ms);
        open_ms.push_back(open);
        if (bytes > peak) {
            peak = bytes;
            base = before;
        }
    }
    StartupFigures f;
    f.runs = static_cast<int>(process_ms.size());
    f.process_ms = *std::min_element(process_ms.begin(), process_ms.end());
    f.process_median_ms = median(process_ms);
    f.toolkit_ms = *std::min_element(toolkit_ms.begin(), toolkit_ms.end());
    f.toolkit_median_ms = median(toolkit_ms);
    f.open_ms = *std::min_element(open_ms.begin(), open_ms.end());
    f.open_median_ms = median(open_ms);
    f.peak_bytes = peak;
    f.base_bytes = base;
    state.counters["process_ms"] = f.process_ms;
    state.counters["toolkit_ms"] = f.toolkit_ms;
    state.counters["peak_MB"] = f.peak_bytes / 1e6;
    record_startup(f);
}
BENCHMARK(BM_WindowStartup)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

void measure_window(benchmark::State& state, const std::string& name, const std::string& path) {
    if (!have_display(state)) return;
    use_private_state_files();
    const std::string win_out = scratch("window-fixed.docx").string();
    const std::string cli_out = scratch("cli-fixed.docx").string();
    // The copies go on every way out, a failed step's too.
    struct Remove {
        std::vector<std::string> paths;
        ~Remove() {
            std::error_code ec;
            for (const auto& p : paths) fs::remove(p, ec);
        }
    } copies{{win_out, cli_out}};
    const double inf = std::numeric_limits<double>::infinity();
    WindowFigures f;
    f.document = name;
    f.window_check_ms = f.review_ms = f.cli_check_ms = f.window_fix_ms = f.cli_fix_ms = inf;
    std::unique_ptr<WindowDriver> started;
    try {
        started = std::make_unique<WindowDriver>(true);
    } catch (const std::exception& e) {
        record_window_skip(std::string("the window did not start: ") + e.what());
        state.SkipWithError(e.what());
        return;
    }
    try {
        WindowDriver& window = *started;
        for (auto _ : state) {
            double review = 0;
            const double check = window.check(path, &review);
            if (check < f.window_check_ms) {
                f.window_check_ms = check;
                f.review_ms = review;
            }
            f.window_fix_ms = std::min(f.window_fix_ms, window.fix(win_out));
            f.cli_check_ms = std::min(f.cli_check_ms, cli_check(path));
            f.cli_fix_ms = std::min(f.cli_fix_ms, cli_fix(path, cli_out));
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    f.window_peak_bytes = peak_in_child("--window-peak-of", path);
    f.cli_peak_bytes = peak_in_child("--cli-peak-of", path);
    state.counters["win_check_ms"] = f.window_check_ms;
    state.counters["review_ms"] = f.review_ms;
    state.counters["cli_check_ms"] = f.cli_check_ms;
    state.counters["check_x"] = f.window_check_ms / f.cli_check_ms;
    state.counters["win_fix_ms"] = f.window_fix_ms;
    state.counters["cli_fix_ms"] = f.cli_fix_ms;
    state.counters["fix_x"] = f.window_fix_ms / f.cli_fix_ms;
    state.counters["peak_x"] = f.window_peak_bytes / f.cli_peak_bytes;
    record_window(f);
}

void BM_WindowGeneratedPaper(benchmark::State& state) {
    const fs::path path = scratch("150.docx");
    docx::write_file_bytes(path.string(), long_paper(150));
    measure_window(state, "generated 150-page paper", path.string());
    std::error_code ec;
    fs::remove(path, ec);
}
BENCHMARK(BM_WindowGeneratedPaper)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_WindowSamplePaper(benchmark::State& state) {
    // A copy, so that nothing the run does can reach the bundled paper.
    const fs::path path = scratch("sample-paper.docx");
    std::error_code ec;
    fs::copy_file(sample_paper(), path, fs::copy_options::overwrite_existing, ec);
    if (ec) {
        state.SkipWithError(("no sample paper: " + ec.message()).c_str());
        return;
    }
    measure_window(state, "examples/sample-paper.docx", path.string());
    fs::remove(path, ec);
}
BENCHMARK(BM_WindowSamplePaper)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int window_start_child() {
    std::string why;
    if (!ensure_display(&why)) {
        std::printf("no display: %s\n", why.c_str());
        return 1;
    }
    use_private_state_files();
    const double before = resident_bytes("VmRSS:");
    try {
        WindowDriver window(false);
        std::printf("%.3f %.0f %.0f %.3f\n", window.start_ms(), resident_bytes("VmHWM:"), before, window.toolkit_ms());
        std::fflush(stdout);
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        return 1;
    }
    return 0;
}

// Runs a check and a fix into a scratch copy, then prints the process's
// peak resident size (or the error); the copy is removed. The exit status.
template <class CheckAndFix>
int peak_of_check_and_fix(CheckAndFix&& check_and_fix) {
    const std::string out = scratch("peak-fixed.docx").string();
    bool ok = true;
    try {
        check_and_fix(out);
        std::printf("%.0f\n", resident_bytes("VmHWM:"));
    } catch (const std::exception& e) {
        std::printf("%s\n", e.what());
        ok = false;
    }
    std::error_code ec;
    fs::remove(out, ec);
    return ok ? 0 : 1;
}

int window_peak_child(const std::string& path) {
    std::string why;
    if (!ensure_display(&why)) {
        std::printf("no display: %s\n", why.c_str());
        return 1;
    }
    use_private_state_files();
    return peak_of_check_and_fix([&](const std::string& out) {
        WindowDriver window(true);
        window.check(path);
        window.fix(out);
    });
}

int cli_peak_child(const std::string& path) {
    return peak_of_check_and_fix([&](const std::string& out) {
        cli_check(path);
        cli_fix(path, out);
    });
}

}  // namespace mq::bench

// The whole check of a long paper against the floor of reading it at all,
// in one run on one machine, for four documents: the generated 150-page and
// 800-page papers (long_paper.h), the largest real paper of the shared
// corpus and its long manual (MQ_CORPUS_DIR, else ../shared/corpus beside
// the repository).
//
// Each iteration times, on the same bytes:
//   floor   inflate every member and parse every XML member with libxml2;
//   read    read_docx of the file;
//   check   what `check` does: the target of the default style, run_check
//           (which reads the paper once) and the report.
// Times are CPU time of the thread, so that other work on the machine weighs
// less; each iteration's read and check are set against the floor it timed
// just before, and the ratios given are the medians of those paired ratios
// (the times, the fastest of the iterations). Peak memory is measured once for
// the check and once for the floor, each in a fresh process that runs it
// alone: the rise of its peak resident size over the size it had before.
// The counters give each as a ratio (read_x, check_x to the floor's time;
// peak_x to the floor's peak), and main.cpp prints them again as a table
// with the goals.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "core/fs.h"
#include "bench_summary.h"
#include "docx/package.h"
#include "docx/zip.h"
#include "engine/checker/run_check.h"
#include "engine/docx_reader/read_docx.h"
#include "engine/questionnaire/spec_target.h"
#include "engine/report/markdown.h"
#include "long_paper.h"

namespace mq::bench {

namespace {

namespace fs = std::filesystem;
double ms_since(double start) { return thread_ms() - start; }

std::size_t xml_bytes(const std::string& package) {
    std::size_t total = 0;
    for (const auto& m : docx::zip::read_archive(package))
        if (m.name.ends_with(".xml") || m.name.ends_with(".rels")) total += m.data.size();
    return total;
}

// The rise of peak resident memory of one whole check of `path` (or, with
// `floor`, of the floor alone), in bytes, measured by a fresh run of this
// program (see main.cpp), or -1.
double peak_of(const std::string& path, bool floor) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return -1;
    const std::string cmd =
        "'" + self.string() + "' " + (floor ? "--floor-peak-of" : "--peak-of") + " '" + path + "'";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) return -1;
    double bytes = -1;
    if (std::fscanf(pipe, "%lf", &bytes) != 1) bytes = -1;
    return ::pclose(pipe) == 0 ? bytes : -1;
}

void measure(benchmark::State& state, const std::string& name, const std::string& path) {
    const std::string bytes = mq::read_file_bytes(path);
    const engine::TargetProfile target = engine::target_from_spec("APA-Student");
    Figures f;
    f.document = name;
    f.xml_bytes = static_cast<double>(xml_bytes(bytes));
    f.floor_ms = f.read_ms = f.check_ms = std::numeric_limits<double>::infinity();
    std::vector<double> read_x, check_x;
    for (auto _ : state) {
        double t0 = thread_ms();
        benchmark::DoNotOptimize(floor_read(bytes));
        const double floor_ms = ms_since(t0);

        t0 = thread_ms();
        auto profile = engine::read_docx(path);
        const double read_ms = ms_since(t0);
        benchmark::DoNotOptimize(profile.font_size_pt);

        t0 = thread_ms();
        auto run = engine::run_check(path, target);
        auto report = engine::report::build_report(path, target, run.profile, run.findings);
        const double check_ms = ms_since(t0);
        benchmark::DoNotOptimize(report.markdown.data());

        f.floor_ms = std::min(f.floor_ms, floor_ms);
        f.read_ms = std::min(f.read_ms, read_ms);
        f.check_ms = std::min(f.check_ms, check_ms);
        read_x.push_back(read_ms / floor_ms);
        check_x.push_back(check_ms / floor_ms);
    }
    f.read_x = median(read_x);
    f.check_x = median(check_x);
    f.iterations = static_cast<int>(check_x.size());
    f.peak_bytes = peak_of(path, false);
    f.floor_peak_bytes = peak_of(path, true);
    state.counters["floor_ms"] = f.floor_ms;
    state.counters["read_ms"] = f.read_ms;
    state.counters["check_ms"] = f.check_ms;
    state.counters["read_x"] = f.read_x;
    state.counters["check_x"] = f.check_x;
    state.counters["xml_MB"] = f.xml_bytes / 1e6;
    state.counters["peak_MB"] = f.peak_bytes / 1e6;
    state.counters["floor_peak_MB"] = f.floor_peak_bytes / 1e6;
    state.counters["peak_x"] = f.peak_bytes / f.floor_peak_bytes;
    record(f);
}

void measure_generated(benchmark::State& state, int pages) {
    const std::string path =
        (fs::temp_directory_path() / ("mq-check-bench-" + std::to_string(pages) + ".docx")).string();
    docx::write_file_bytes(path, long_paper(pages));
    measure(state, "generated " + std::to_string(pages) + "-page paper", path);
    fs::remove(path);
}

void BM_CheckGeneratedPaper(benchmark::State& state) { measure_generated(state, 150); }
BENCHMARK(BM_CheckGeneratedPaper)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_CheckGenerated800PagePaper(benchmark::State& state) { measure_generated(state, 800); }
BENCHMARK(BM_CheckGenerated800PagePaper)->Unit(benchmark::kMillisecond)->Iterations(7);

// A corpus document, skipped with `missing` when it is not there.
void measure_corpus(benchmark::State& state, const std::string& path, const char* missing) {
    if (path.empty()) {
        state.SkipWithError(missing);
        return;
    }
    measure(state, fs::path(path).filename().string(), path);
}

void BM_CheckLargestCorpusFile(benchmark::State& state) {
    measure_corpus(state, largest_corpus_file(), "no corpus (set MQ_CORPUS_DIR)");
}
BENCHMARK(BM_CheckLargestCorpusFile)->Unit(benchmark::kMillisecond)->Iterations(7);

// The largest real paper of the corpus is full of pictures; the longest
// text is the manual's.
void BM_CheckCorpusManual(benchmark::State& state) {
    measure_corpus(state, corpus_manual(), "long corpus document not found");
}
BENCHMARK(BM_CheckCorpusManual)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

int peak_child(const std::string& path, bool floor) {
    // Everything the check needs once per program is made before the
    // baseline, as it would be in any run; then the peak is reset. The
    // floor reads the file's bytes inside the measured span, as the check
    // does.
    const engine::TargetProfile target = engine::target_from_spec("APA-Student");
    const double before = resident_bytes("VmRSS:");
    if (!reset_peak()) return 1;
    if (floor) {
        benchmark::DoNotOptimize(floor_read(mq::read_file_bytes(path)));
    } else {
        auto run = engine::run_check(path, target);
        auto report = engine::report::build_report(path, target, run.profile, run.findings);
        benchmark::DoNotOptimize(report.markdown.data());
    }
    const double peak = resident_bytes("VmHWM:");
    if (before < 0 || peak < 0) return 1;
    std::printf("%.0f\n", peak - before);
    return 0;
}

int write_paper(int pages, const std::string& path) {
    if (pages < 1) return 2;
    docx::write_file_bytes(path, long_paper(pages));
    return 0;
}

}  // namespace mq::bench

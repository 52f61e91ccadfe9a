// The whole fix of a long paper against the floor of reading it at all and
// against the check of the same paper, for the generated 150-page and
// 800-page papers, the largest real paper of the shared corpus and its long
// manual (MQ_CORPUS_DIR, else ../shared/corpus beside the repository).
//
// Each iteration times, on the same file, in CPU time of the thread (the
// ratios are the medians of each iteration's own ratios, the times the
// fastest of the iterations):
//   floor   inflate every member and parse every XML member;
//   check   run_check of the file;
//   fix     what `fix` does: run_check, the change plan, fix_docx (which
//           writes the copy).
// Counters: fix_x (fix over floor; goal 5) and fix_vs_check (goal 2).
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "bench_summary.h"
#include "core/fs.h"
#include "docx/package.h"
#include "engine/checker/run_check.h"
#include "engine/fixer/driver/fix_preview.h"
#include "engine/fixer/preview/planner.h"
#include "engine/questionnaire/spec_target.h"
#include "long_paper.h"

namespace mq::bench {

namespace {

namespace fs = std::filesystem;

void measure_fix(benchmark::State& state, const std::string& name, const std::string& path) {
    const std::string bytes = mq::read_file_bytes(path);
    const engine::TargetProfile target = engine::target_from_spec("APA-Student");
    const std::string out = (fs::temp_directory_path() / "mq-fix-bench-out.docx").string();
    FixFigures f;
    f.document = name;
    f.floor_ms = f.check_ms = f.fix_ms = std::numeric_limits<double>::infinity();
    std::vector<double> fix_x, fix_vs_check;
    for (auto _ : state) {
        double t0 = thread_ms();
        benchmark::DoNotOptimize(floor_read(bytes));
        const double floor_ms = thread_ms() - t0;

        t0 = thread_ms();
        auto checked = engine::run_check(path, target);
        const double check_ms = thread_ms() - t0;
        benchmark::DoNotOptimize(checked.findings.data());

        t0 = thread_ms();
        // The fix command's road: one check, the fix in memory, its plan,
        // and the copy saved when the plan lists a change.
        auto plan = engine::fixer::plan_fix(path, target, "en");
        if (!plan.lines.empty()) plan.fix.save(out);
        const double fix_ms = thread_ms() - t0;

        f.floor_ms = std::min(f.floor_ms, floor_ms);
        f.check_ms = std::min(f.check_ms, check_ms);
        f.fix_ms = std::min(f.fix_ms, fix_ms);
        fix_x.push_back(fix_ms / floor_ms);
        fix_vs_check.push_back(fix_ms / check_ms);
    }
    std::error_code ec;
    fs::remove(out, ec);
    f.fix_x = median(fix_x);
    f.fix_vs_check = median(fix_vs_check);
    f.iterations = static_cast<int>(fix_x.size());
    state.counters["floor_ms"] = f.floor_ms;
    state.counters["check_ms"] = f.check_ms;
    state.counters["fix_ms"] = f.fix_ms;
    state.counters["fix_x"] = f.fix_x;
    state.counters["fix_vs_check"] = f.fix_vs_check;
    record_fix(f);
}

void measure_generated_fix(benchmark::State& state, int pages) {
    const std::string path =
        (fs::temp_directory_path() / ("mq-fix-bench-" + std::to_string(pages) + ".docx")).string();
    docx::write_file_bytes(path, long_paper(pages));
    measure_fix(state, "generated " + std::to_string(pages) + "-page paper", path);
    fs::remove(path);
}

void BM_FixGeneratedPaper(benchmark::State& state) { measure_generated_fix(state, 150); }
BENCHMARK(BM_FixGeneratedPaper)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_FixGenerated800PagePaper(benchmark::State& state) { measure_generated_fix(state, 800); }
BENCHMARK(BM_FixGenerated800PagePaper)->Unit(benchmark::kMillisecond)->Iterations(7);

// A corpus document, skipped with `missing` when it is not there.
void measure_corpus_fix(benchmark::State& state, const std::string& path, const char* missing) {
    if (path.empty()) {
        state.SkipWithError(missing);
        return;
    }
    measure_fix(state, fs::path(path).filename().string(), path);
}

void BM_FixLargestCorpusFile(benchmark::State& state) {
    measure_corpus_fix(state, largest_corpus_file(), "no corpus (set MQ_CORPUS_DIR)");
}
BENCHMARK(BM_FixLargestCorpusFile)->Unit(benchmark::kMillisecond)->Iterations(7);

void BM_FixCorpusManual(benchmark::State& state) {
    measure_corpus_fix(state, corpus_manual(), "long corpus document not found");
}
BENCHMARK(BM_FixCorpusManual)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace

}  // namespace mq::bench

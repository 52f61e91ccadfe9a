// One read of a long paper against the floor of reading it at all.
//
// The paper is the generated long paper of long_paper.h. The floor is
// inflating the package and parsing every XML part once; the read is
// read_docx of the same file. The counters give the fastest time of each
// over the iterations and the ratio read / floor.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/fs.h"
#include "docx/package.h"
#include "engine/docx_reader/read_docx.h"
#include "long_paper.h"

namespace {

using mq::bench::floor_read;
using mq::bench::long_paper;

// CPU time of this thread, so that other work on the machine weighs less.
double thread_seconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Times the floor and the read of `path` once per iteration; the counters
// give the fastest of each and their ratio.
void measure_against_floor(benchmark::State& state, const std::string& path) {
    const std::string bytes = mq::read_file_bytes(path);
    double floor_s = 1e9;
    double read_s = 1e9;
    for (auto _ : state) {
        double t0 = thread_seconds();
        benchmark::DoNotOptimize(floor_read(bytes));
        floor_s = std::min(floor_s, thread_seconds() - t0);
        t0 = thread_seconds();
        auto profile = mq::engine::read_docx(path);
        read_s = std::min(read_s, thread_seconds() - t0);
        benchmark::DoNotOptimize(profile.font_size_pt);
    }
    state.counters["floor_ms"] = floor_s * 1000.0;
    state.counters["read_ms"] = read_s * 1000.0;
    state.counters["ratio"] = read_s / floor_s;
}

void BM_ReadDocxAgainstFloor(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "mq-reader-bench.docx").string();
    mq::docx::write_file_bytes(path, long_paper());
    measure_against_floor(state, path);
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadDocxAgainstFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same on the long real document of the corpus (MQ_CORPUS_DIR, else the
// corpus beside the repository), when it is there.
void BM_ReadCorpusManualAgainstFloor(benchmark::State& state) {
    const char* env = std::getenv("MQ_CORPUS_DIR");
    const std::filesystem::path dir =
        env && *env ? std::filesystem::path(env)
                    : std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "shared" / "corpus";
    const std::string path = (dir / "long__pandoc-manual.docx").string();
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("long corpus document not found");
        return;
    }
    measure_against_floor(state, path);
}
BENCHMARK(BM_ReadCorpusManualAgainstFloor)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// One read of a long paper against the floor of reading it at all.
//
// The paper is the generated long paper of long_paper.h. The floor is inflating the package and parsing every XML part
// once; the read is read_docx of the same file. Each iteration measures both
// and the counters report their times and the ratio read / floor.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "docx/package.h"
#include "engine/docx_reader/read_docx.h"
#include "long_paper.h"

namespace {

using mq::bench::floor_read;
using mq::bench::long_paper;

double seconds_since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReadDocxAgainstFloor(benchmark::State& state) {
    const std::string bytes = long_paper();
    const std::string path = (std::filesystem::temp_directory_path() / "mq-reader-bench.docx").string();
    mq::docx::write_file_bytes(path, bytes);
    double floor_s = 0.0;
    double read_s = 0.0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(floor_read(bytes));
        floor_s += seconds_since(t0);
        t0 = std::chrono::steady_clock::now();
        auto profile = mq::engine::read_docx(path);
        read_s += seconds_since(t0);
        benchmark::DoNotOptimize(profile.font_size_pt);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor_s / n * 1000.0;
    state.counters["read_ms"] = read_s / n * 1000.0;
    state.counters["ratio"] = read_s / floor_s;
    std::filesystem::remove(path);
}
BENCHMARK(BM_ReadDocxAgainstFloor)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

// The benchmark program: Google Benchmark's usual command line, the table of
// check ratios after the run, and the --peak-of mode the memory measurement
// runs in a fresh process.
#include <benchmark/benchmark.h>

#include <string_view>

#include "bench_summary.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--peak-of") return mq::bench::peak_child(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mq::bench::print_summary();
    return 0;
}

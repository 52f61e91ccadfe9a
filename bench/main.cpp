// The benchmark program: Google Benchmark's usual command line, the table of
// check ratios after the run, the --peak-of and --floor-peak-of modes the
// memory measurement runs in a fresh process, and --write-paper PAGES PATH.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench_summary.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--peak-of") return mq::bench::peak_child(argv[2], false);
    if (argc == 3 && std::string_view(argv[1]) == "--floor-peak-of") return mq::bench::peak_child(argv[2], true);
    if (argc == 4 && std::string_view(argv[1]) == "--write-paper")
        return mq::bench::write_paper(std::stoi(argv[2]), argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mq::bench::print_summary();
    return 0;
}

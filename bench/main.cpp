// The benchmark program: Google Benchmark's usual command line, the tables
// of check and window ratios after the run, the --peak-of and
// --floor-peak-of modes the memory measurement runs in a fresh process (and,
// in a build with the window, --window-start, --window-peak-of and
// --cli-peak-of), and --write-paper PAGES PATH.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench_summary.h"
#ifdef MQ_BENCH_WINDOW
#include "window_modes.h"
#endif

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--peak-of") return mq::bench::peak_child(argv[2], false);
    if (argc == 3 && std::string_view(argv[1]) == "--floor-peak-of") return mq::bench::peak_child(argv[2], true);
#ifdef MQ_BENCH_WINDOW
    if (argc == 2 && std::string_view(argv[1]) == "--window-start") return mq::bench::window_start_child();
    if (argc == 3 && std::string_view(argv[1]) == "--window-peak-of") return mq::bench::window_peak_child(argv[2]);
    if (argc == 3 && std::string_view(argv[1]) == "--cli-peak-of") return mq::bench::cli_peak_child(argv[2]);
#endif
    if (argc == 4 && std::string_view(argv[1]) == "--write-paper")
        return mq::bench::write_paper(std::stoi(argv[2]), argv[3]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mq::bench::print_summary();
    return 0;
}

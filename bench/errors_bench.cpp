// The cost of describing an error, which the
// command line does once per failure. Real benchmarks join as modules land.
#include <benchmark/benchmark.h>

#include "core/errors.h"

static void BM_DescribeOsError(benchmark::State& state) {
    for (auto _ : state) {
        mq::OSError e(2, "paper.docx");
        benchmark::DoNotOptimize(mq::describe(e));
    }
}
BENCHMARK(BM_DescribeOsError);

// Opening and walking a long real document (set MQ_CORPUS_DIR, else the
// shared corpus beside the repository is used).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/fs.h"
#include "docx/document.h"

namespace {

// An empty MQ_CORPUS_DIR counts as unset. The fallback is built from the path this source was
// compiled under, and the result may not exist, so callers test it first.
std::string long_document() {
    const char* env = std::getenv("MQ_CORPUS_DIR");
    std::filesystem::path dir = env && *env ? std::filesystem::path(env)
                                            : std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "shared" / "corpus";
    return (dir / "long__pandoc-manual.docx").string();
}

void BM_OpenAndListParagraphs(benchmark::State& state) {
    std::string path = long_document();
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("long corpus document not found");
        return;
    }
    // Read once outside the loop, so the timing covers opening from memory and walking the
    // paragraphs, not the disk.
    std::string bytes = mq::read_file_bytes(path);
    for (auto _ : state) {
        auto doc = mq::docx::Document::open_bytes(bytes);
        std::size_t chars = 0;
        for (const auto& p : doc.paragraphs()) chars += p.text().size();
        // Using the sum keeps the compiler from dropping the walk as dead code.
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_OpenAndListParagraphs)->Unit(benchmark::kMillisecond);

void BM_SaveUntouched(benchmark::State& state) {
    std::string path = long_document();
    if (!std::filesystem::exists(path)) {
        state.SkipWithError("long corpus document not found");
        return;
    }
    // Opened once and never edited, so each iteration times only the saving of the same document.
    auto doc = mq::docx::Document::open(path);
    for (auto _ : state) benchmark::DoNotOptimize(doc.save_bytes());
}
BENCHMARK(BM_SaveUntouched)->Unit(benchmark::kMillisecond);

}  // namespace

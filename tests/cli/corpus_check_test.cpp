// `check --json` on every real document of the shared corpus with every
// --spec, run as a user runs it: each run ends with status 0 and a JSON
// report, or with status 2 and exactly one "Error: " line; it is not killed
// by a signal (nor by a sanitizer), ends within the time limit and leaves
// the paper byte for byte as it was.
//
// The corpus is MQ_CORPUS_DIR, else ../shared/corpus beside the repository;
// the test is skipped when neither is there. The runs go on two threads in
// each of the shares the corpus is taken in.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "cli/command_line.h"
#include "corpus_runs.h"

namespace mq::cli {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::read_bytes;
using testing::TempDir;
using namespace testing::corpus;

// The corpus is taken in shares of about equal size, each its own test, so
// that the shares run side by side: every document falls in exactly one.
constexpr std::size_t CORPUS_SHARES = 20;

class CorpusCheckShare : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CorpusCheckShare, EveryDocumentWithEveryStyleIsReportedOrRefusedCleanly) {
    const fs::path dir = corpus_dir();
    MQ_NEED_CORPUS(dir);
    std::vector<fs::path> corpus;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".docx") corpus.push_back(e.path());
    std::sort(corpus.begin(), corpus.end());
    ASSERT_FALSE(corpus.empty()) << "no .docx in " << dir;
    const std::vector<fs::path> files = mq::testing::corpus_share(corpus, GetParam(), CORPUS_SHARES);
    if (files.empty()) GTEST_SKIP() << "a corpus this small leaves share " << GetParam() << " empty";

    // The papers are copies, so that a write would show and never reach
    // the corpus; the streams go elsewhere, so the papers' folder must end
    // as it began.
    TempDir papers, streams;
    const auto [copies, originals] = copy_papers(files, papers.path());
    const std::vector<Job> jobs = every_paper_under_every_spec(files.size(), spec_keys());

    std::atomic<std::size_t> next{0};
    std::mutex mu;
    std::vector<std::string> problems;
    std::size_t reported = 0, refused = 0;
    std::vector<std::string> refusals;
    std::chrono::milliseconds slowest{0};
    std::string slowest_run;
    auto worker = [&] {
        for (std::size_t j = next++; j < jobs.size(); j = next++) {
            const Job& job = jobs[j];
            const RunResult r = run_program({"check", copies[job.file], "--spec", job.spec, "--json"}, streams.path(),
                                      "run" + std::to_string(j));
            const std::string problem = judge(r);
            std::lock_guard lock(mu);
            const std::string name = files[job.file].filename().string() + " --spec " + job.spec;
            if (!problem.empty()) problems.push_back(name + ": " + problem);
            (r.status == 0 ? reported : refused) += problem.empty() ? 1 : 0;
            if (problem.empty() && r.status != 0) refusals.push_back(name + ": " + r.err);
            if (r.took > slowest) {
                slowest = r.took;
                slowest_run = name;
            }
        }
    };
    // Two runs at a time: the shares themselves run side by side.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();

    for (const auto& p : problems) ADD_FAILURE() << p;
    // Every corpus document is a real Word file: none is refused.
    for (const auto& r : refusals) ADD_FAILURE() << "refused: " << r;
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(read_bytes(copies[i]), originals[i]) << files[i].filename() << " was changed";
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(papers.path())) ++entries;
    EXPECT_EQ(entries, files.size()) << "check wrote a file beside the papers";

    std::cout << "[ corpus   ] share " << GetParam() << ": " << files.size() << " documents x " << spec_keys().size() << " styles: " << reported
              << " reported, " << refused << " refused; slowest " << slowest.count() << " ms (" << slowest_run
              << ")\n";
}

INSTANTIATE_TEST_SUITE_P(CorpusCheck, CorpusCheckShare, ::testing::Range<std::size_t>(0, CORPUS_SHARES));

}  // namespace
}  // namespace mq::cli

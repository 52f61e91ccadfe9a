// The shared corpus of real documents the corpus tests read: MQ_CORPUS_DIR
// when set, else "../shared/corpus" beside the repository. The tests skip
// with a message when it is absent, and fail instead where the run must
// have it: with MQ_REQUIRE_CORPUS set, as the full release run
// (scripts/test) sets it, so that a green run means the corpus ran.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

namespace mq::testing {

inline std::filesystem::path corpus_dir() {
    if (const char* env = std::getenv("MQ_CORPUS_DIR"); env && *env) return env;
    return std::filesystem::path(MQ_SOURCE_DIR) / ".." / "shared" / "corpus";
}

inline bool corpus_required() {
    const char* env = std::getenv("MQ_REQUIRE_CORPUS");
    return env && *env && std::string_view(env) != "0";
}

}  // namespace mq::testing

// Ends the test unless `dir` holds the corpus: skipped, or failed where the
// run must have it.
#define MQ_NEED_CORPUS(dir)                                                                        \
    do {                                                                                           \
        if (!std::filesystem::is_directory(dir)) {                                                 \
            if (::mq::testing::corpus_required()) GTEST_FAIL() << "no corpus at " << (dir) << " (this run needs it)"; \
            GTEST_SKIP() << "no corpus at " << (dir) << " (set MQ_CORPUS_DIR)";                    \
        }                                                                                          \
    } while (0)

namespace mq::testing {

// The documents of share `share` of `shares`, so that a long corpus test runs
// as several tests side by side: every document falls in exactly one share.
// The documents are dealt largest first, each to the share holding the
// fewest bytes so far, so that the shares take about as long as each other;
// a share keeps its documents in the order given.
inline std::vector<std::filesystem::path> corpus_share(const std::vector<std::filesystem::path>& files,
                                                       std::size_t share, std::size_t shares) {
    std::vector<std::uintmax_t> size(files.size());
    std::vector<std::size_t> order(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::error_code ec;
        const std::uintmax_t n = std::filesystem::file_size(files[i], ec);
        size[i] = ec ? 0 : n;
        order[i] = i;
    }
    // Ties go by position, so every share deals alike.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return size[a] > size[b]; });
    std::vector<std::uintmax_t> load(shares, 0);
    std::vector<bool> mine(files.size(), false);
    for (const std::size_t i : order) {
        const std::size_t to = static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        load[to] += size[i];
        mine[i] = to == share;
    }
    std::vector<std::filesystem::path> out;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (mine[i]) out.push_back(files[i]);
    return out;
}

}  // namespace mq::testing

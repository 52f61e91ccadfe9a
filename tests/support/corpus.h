// The shared corpus of real documents the corpus tests read: MQ_CORPUS_DIR
// when set, else "../shared/corpus" beside the repository. The tests skip
// with a message when it is absent, and fail instead where the run must
// have it: with MQ_REQUIRE_CORPUS set, as the full release run
// (scripts/test) sets it, so that a green run means the corpus ran.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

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

}  // namespace mq::testing

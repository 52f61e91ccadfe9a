// The shared corpus of real documents the corpus tests read: MQ_CORPUS_DIR
// when set, else "../shared/corpus" beside the repository. The tests skip
// with a message when it is absent.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace mq::testing {

inline std::filesystem::path corpus_dir() {
    if (const char* env = std::getenv("MQ_CORPUS_DIR"); env && *env) return env;
    return std::filesystem::path(MQ_SOURCE_DIR) / ".." / "shared" / "corpus";
}

}  // namespace mq::testing

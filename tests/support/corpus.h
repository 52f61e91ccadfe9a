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
#include <fstream>
#include <string>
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

// What a document weighs for dealing the corpus into shares: the inflated
// size of its XML members (what a read walks; pictures weigh little), from
// the archive's central directory, or the file's own size when that cannot
// be read.
inline std::uintmax_t corpus_weight(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return 0;
    std::ifstream in(file, std::ios::binary);
    const std::size_t tail = static_cast<std::size_t>(std::min<std::uintmax_t>(size, 65557));
    std::string end(tail, '\0');
    in.seekg(static_cast<std::streamoff>(size - tail));
    if (!in.read(end.data(), static_cast<std::streamsize>(tail))) return size;
    const auto u16 = [](const std::string& b, std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
               static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8;
    };
    const auto u32 = [&](const std::string& b, std::size_t at) { return u16(b, at) | u16(b, at + 2) << 16; };
    const std::size_t eocd = end.rfind(std::string("PK\x05\x06", 4));
    if (eocd == std::string::npos || eocd + 22 > end.size()) return size;
    const std::uint32_t entries = u16(end, eocd + 10), dir_size = u32(end, eocd + 12), dir_at = u32(end, eocd + 16);
    if (dir_at + static_cast<std::uintmax_t>(dir_size) > size) return size;
    std::string dir(dir_size, '\0');
    in.seekg(dir_at);
    if (!in.read(dir.data(), dir_size)) return size;
    std::uintmax_t xml = 0;
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < entries && at + 46 <= dir.size() && u32(dir, at) == 0x02014b50; ++i) {
        const std::uint32_t inflated = u32(dir, at + 24);
        const std::size_t name_len = u16(dir, at + 28), extra = u16(dir, at + 30), comment = u16(dir, at + 32);
        if (at + 46 + name_len > dir.size()) break;
        const std::string_view name(dir.data() + at + 46, name_len);
        if (name.ends_with(".xml") || name.ends_with(".rels")) xml += inflated;
        at += 46 + name_len + extra + comment;
    }
    return xml ? xml : size;
}

// The share of each of `weights.size()` items among `shares`: the items
// are dealt heaviest first, each to the share weighing least so far, so
// that the shares take about as long as each other.
inline std::vector<std::size_t> deal_shares(const std::vector<std::uintmax_t>& weights, std::size_t shares) {
    std::vector<std::size_t> order(weights.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Ties go by position, so every share deals alike.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return weights[a] > weights[b]; });
    std::vector<std::uintmax_t> load(shares, 0);
    std::vector<std::size_t> to(weights.size(), 0);
    for (const std::size_t i : order) {
        to[i] = static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        load[to[i]] += weights[i];
    }
    return to;
}

// The documents of share `share` of `shares`, so that a long corpus test runs
// as several tests side by side: every document falls in exactly one share,
// dealt by its weight; a share keeps its documents in the order given.
inline std::vector<std::filesystem::path> corpus_share(const std::vector<std::filesystem::path>& files,
                                                       std::size_t share, std::size_t shares) {
    std::vector<std::uintmax_t> weights;
    for (const auto& f : files) weights.push_back(corpus_weight(f));
    const std::vector<std::size_t> to = deal_shares(weights, shares);
    std::vector<std::filesystem::path> out;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (to[i] == share) out.push_back(files[i]);
    return out;
}

}  // namespace mq::testing

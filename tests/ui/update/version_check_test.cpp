// The worker side of the launch check: what is kept of a downloaded
// version text and address, version order, and the result of a document.
#include <gtest/gtest.h>

#include "ui/services/texts.h"
#include "ui/update/version_check.h"

namespace mq::ui {
namespace {

// The limit counts characters, not bytes: the three Chinese characters take nine bytes but leave
// room for VERSION_TEXT_MAX - 3 more. The two long inputs have 100 and 43 characters, so a limit
// above 43 needs longer inputs here. Only the escape byte of a terminal sequence goes; its
// printable rest "[31m" stays.
TEST(CleanVersionText, ControlsGoAndLengthIsCapped) {
    struct Case {
        std::string raw, kept;
    } cases[] = {
        {"1.4.0", "1.4.0"},
        {"  1.4.0\n", "1.4.0"},
        {"1.\x1b[31m4", "1.[31m4"},
        {"1.4\u202Egnp.exe", "1.4gnp.exe"},   // a direction override cannot reorder the banner
        {"1\u00854\u2028", "14"},
        {"\x01\x02", ""},
        {std::string(100, '9'), std::string(VERSION_TEXT_MAX, '9')},
        {"版本二" + std::string(40, 'x'), "版本二" + std::string(VERSION_TEXT_MAX - 3, 'x')},
        {"1.4\xff", "1.4\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(clean_version_text(c.raw), c.kept) << c.raw;
}

// Parts compare as numbers, so 1.10 is above 1.9 although it sorts lower as text. Missing parts
// count as zero, a leading "v" and a "+" suffix do not matter, and a "-" suffix ranks below the
// plain version.
TEST(CompareVersions, NumbersInOrderAndUnknownForms) {
    struct Case {
        const char* a;
        const char* b;
        // No value means that the two cannot be ordered, which is not the same as 0 for equal.
        std::optional<int> order;
    } cases[] = {
        {"1.4.0", "1.3.9", 1},  {"1.10", "1.9", 1},        {"v2.0", "2", 0},
        {"1.4", "1.4.0", 0},    {"1.4.0", "1.4.1", -1},    {"1.5.0-beta", "1.5.0", -1},
        {"1.5.0+build", "1.5.0", 0}, {"dev", "1.0", std::nullopt}, {"1.0", "", std::nullopt},
        {"1..2", "1.2", std::nullopt}, {"1.2x", "1.2", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(compare_versions(c.a, c.b), c.order) << c.a << " vs " << c.b;
}

// The host has to match as a whole, so the wanted name as a prefix, before an "@" or in the query
// does not count, and neither does the same host with a port added. Letter case is ignored in the
// comparison, yet an accepted address comes back exactly as given.
TEST(SafeDownloadUrl, OnlyHttpsOnTheDocumentsHost) {
    const std::string buy(BRAND_BUY_URL);
    struct Case {
        std::string url, kept;
    } cases[] = {
        {"https://updates.example.org/dl/1.4", "https://updates.example.org/dl/1.4"},
        {"HTTPS://Updates.Example.org/dl", "HTTPS://Updates.Example.org/dl"},
        {"http://updates.example.org/dl", buy},
        {"https://updates.example.org.evil.net/dl", buy},
        {"https://updates.example.org@evil.net/dl", buy},
        {"https://evil.net/?u=https://updates.example.org", buy},
        {"https://updates.example.org:8443/dl", buy},
        {"https://updates.example.org/dl file", buy},
        {"https://updates.example.org/dl\n", buy},
        {"javascript:alert(1)", buy},
        {"", buy},
    };
    for (const auto& c : cases) EXPECT_EQ(safe_download_url(c.url, "updates.example.org"), c.kept) << c.url;
    // With no document host there is nothing to match, so even a well-formed address is replaced.
    EXPECT_EQ(safe_download_url("https://x.org/a", ""), buy);
}

// Follows the "version" member without a check, so callers first assert that there is a result.
const Value* member(const Value& result, const char* key) { return result.get("version")->get(key); }

TEST(JudgeVersionDocument, NewerSameOlderAndBadDocuments) {
    const std::string host = "updates.example.org";
    auto doc = [](Value latest, Value url) { return Value(Map{{"latest_version", latest}, {"download_url", url}}); };
    auto newer = judge_version_document(doc("1.5.0", "https://updates.example.org/d"), "1.4.2", host);
    ASSERT_TRUE(newer);
    EXPECT_EQ(*member(*newer, "update_available"), Value(true));
    EXPECT_EQ(*member(*newer, "latest_version"), Value("1.5.0"));
    EXPECT_EQ(*member(*newer, "download_url"), Value("https://updates.example.org/d"));

    // Equal, older than the running version, and not comparable: all three still give a result,
    // but one that says no update. "dev" has no order against 1.5.0 and must not count as
    // outdated.
    for (const char* running : {"1.5.0", "1.6", "dev"}) {
        auto r = judge_version_document(doc("1.5.0", "https://updates.example.org/d"), running, host);
        ASSERT_TRUE(r) << running;
        EXPECT_EQ(*member(*r, "update_available"), Value(false)) << running;
    }
    // A hostile document: the version is cleaned, the foreign address replaced.
    auto hostile = judge_version_document(doc("9.9\u202E\x07", "https://evil.net/x"), "1.0", host);
    ASSERT_TRUE(hostile);
    EXPECT_EQ(*member(*hostile, "latest_version"), Value("9.9"));
    EXPECT_EQ(*member(*hostile, "download_url"), Value(std::string(BRAND_BUY_URL)));

    // No result at all, as opposed to "no update": a document that is not a map, a version that is
    // a number, one that is empty after cleaning, and one that is absent.
    EXPECT_FALSE(judge_version_document(Value(List{}), "1.0", host));
    EXPECT_FALSE(judge_version_document(doc(Value(2), Value()), "1.0", host));
    EXPECT_FALSE(judge_version_document(doc("\n\t", Value()), "1.0", host));
    EXPECT_FALSE(judge_version_document(Value(Map{}), "1.0", host));
}

// The fetch is called directly on the test's thread, so its effects can be checked as soon as it
// returns. The slot is claimed before each fetch, and the fetch gives it back.
TEST(LaunchQueue, OneWorkerAtATimeAndWaitingAnswersBlockANewOne) {
    auto q = std::make_shared<LaunchQueue>();
    ASSERT_TRUE(q->claim_worker());
    EXPECT_FALSE(q->claim_worker());
    fetch_latest_version(q, [](const std::string&) { return std::optional<Value>(version_result(true, "2", "u")); },
                         "1");
    EXPECT_FALSE(q->worker_running());
    EXPECT_FALSE(q->claim_worker());  // its answer waits
    EXPECT_TRUE(q->take());
    EXPECT_FALSE(q->take());
    // Taking the answer is what makes the slot claimable again, and this claim is the one the
    // throwing fetch below has to release.
    ASSERT_TRUE(q->claim_worker());
    // A throwing source delivers nothing and frees the slot.
    fetch_latest_version(q, [](const std::string&) -> std::optional<Value> { throw std::runtime_error("x"); }, "1");
    EXPECT_FALSE(q->take());
    EXPECT_TRUE(q->claim_worker());
}

}  // namespace
}  // namespace mq::ui

/*
 * Pins the small types that policy checks report with: the tally by severity, the defaults of a
 * finding and its fix, the severity table and the label lookups. The helper varies only the
 * severity, so the findings in the tally test differ in nothing else.
 */
#include "engine/policy/findings.h"

#include <gtest/gtest.h>

namespace mq::engine {
namespace {

Finding with(Severity s) { return {.dimension = "margins", .severity = s, .message = "m"}; }

TEST(Summarize, CountsAllFourSeveritiesInOrder) {
    const SeverityCounts empty = summarize({});
    const std::array<std::pair<std::string_view, std::size_t>, 4> zero{{{"pass", 0}, {"info", 0}, {"warn", 0}, {"fail", 0}}};
    // Array equality goes by position, so the order pass, info, warn, fail is part of the
    // contract, and a severity without findings still appears with 0.
    EXPECT_EQ(empty.entries(), zero);

    const SeverityCounts counts = summarize({with(Severity::warn), with(Severity::warn), with(Severity::pass)});
    const std::array<std::pair<std::string_view, std::size_t>, 4> want{{{"pass", 1}, {"info", 0}, {"warn", 2}, {"fail", 0}}};
    EXPECT_EQ(counts.entries(), want);

    const SeverityCounts all =
        summarize({with(Severity::fail), with(Severity::info), with(Severity::fail), with(Severity::pass)});
    EXPECT_EQ(all.count(Severity::fail), 2u);
    EXPECT_EQ(all.count(Severity::info), 1u);
    EXPECT_EQ(all.count(Severity::pass), 1u);
    EXPECT_EQ(all.count(Severity::warn), 0u);
}

TEST(Finding, DefaultsLeaveTextsEmptyAndNoFix) {
    const Finding f{.dimension = "font", .severity = Severity::warn, .message = "Body font"};
    EXPECT_EQ(f.expected, "");
    EXPECT_EQ(f.actual, "");
    EXPECT_EQ(f.source, "");
    EXPECT_FALSE(f.fix.has_value());

    const FixAction a{.dimension = "margins"};
    EXPECT_TRUE(a.value.is_none());
    EXPECT_EQ(a.note, "");
    EXPECT_TRUE(a.levels.empty());
}

TEST(Severity, WordsRanksAndWorst) {
    // Each table row must survive the round trip from word to severity and back to the same word
    // and rank. The ASSERT stops before an empty optional is dereferenced.
    for (const auto& [word, rank] : SEVERITY_ORDER) {
        const std::optional<Severity> s = parse_severity(word);
        ASSERT_TRUE(s.has_value()) << word;
        EXPECT_EQ(severity_rank(*s), rank);
        EXPECT_EQ(severity_name(*s), word);
    }
    // Parsing is case-sensitive, and a near-synonym such as "error" is not mapped to fail.
    EXPECT_FALSE(parse_severity("Pass").has_value());
    EXPECT_FALSE(parse_severity("error").has_value());
    // The worse severity comes second here and first below, so the argument order must not matter.
    EXPECT_EQ(worse(Severity::info, Severity::warn), Severity::warn);
    EXPECT_EQ(worse(Severity::fail, Severity::pass), Severity::fail);
}

TEST(Labels, AlignmentAndNumberingHints) {
    EXPECT_EQ(align_label_or_value("justify"), "Justified");
    EXPECT_EQ(align_label_or_value("center"), "Center");
    // A value without a label comes back unchanged, whereas an unknown numbering name gives no
    // value.
    EXPECT_EQ(align_label_or_value("both"), "both");
    EXPECT_EQ(number_prefix_hint("roman"), "I., II., III.");
    EXPECT_EQ(number_prefix_hint("lower_roman"), "i), ii), iii)");
    EXPECT_FALSE(number_prefix_hint("greek").has_value());
}

}  // namespace
}  // namespace mq::engine

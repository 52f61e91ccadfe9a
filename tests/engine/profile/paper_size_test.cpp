/*
 * Pins the paper size table and its uses: lookup by name, matching measured sides in either
 * orientation, and a printable description. A match needs both sides within the tolerance, in
 * inches, of the same table row.
 */
#include "engine/profile/paper_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace mq::engine {
namespace {

TEST(PaperSizes, TableOrderAndTolerance) {
    std::vector<std::string> names;
    for (const auto& row : PAPER_SIZES) names.emplace_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Letter", "A4", "Legal", "A5"}));
    EXPECT_EQ(PAPER_TOL_IN, 0.06);
    // Lookup is case-sensitive and returns null when no name matches, so the ASSERT guards the
    // dereference below.
    ASSERT_NE(find_paper_size("A4"), nullptr);
    EXPECT_EQ(find_paper_size("A4")->height_in, 11.69);
    EXPECT_EQ(find_paper_size("a4"), nullptr);
}

TEST(PaperSizes, IdentifyAnyOrientationWithinTolerance) {
    struct Case {
        std::optional<double> w, h;
        std::optional<std::string> name;
    };
    // 8.55 is 0.05 over Letter's 8.5 and passes. Letter and Legal share that width, so the height
    // decides between them.
    const Case cases[] = {
        {8.5, 11.0, "Letter"},
        {11.0, 8.5, "Letter"},  // landscape
        {8.268, 11.693, "A4"},
        {11.69, 8.27, "A4"},         // landscape A4
        {8.55, 11.0, "Letter"},      // inside the tolerance
        {8.56, 11.0, std::nullopt},  // just outside
        {5.83, 8.27, "A5"},
        {8.5, 14.0, "Legal"},
        {7.0, 10.0, std::nullopt},
        {0.0, 0.0, std::nullopt},
        {std::nullopt, 11.0, std::nullopt},
        {8.5, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // -1 is printed for a missing side, as an empty optional must not be dereferenced.
        SCOPED_TRACE(::testing::Message() << (c.w ? *c.w : -1) << " x " << (c.h ? *c.h : -1));
        EXPECT_EQ(identify_paper_size(c.w, c.h), c.name);
    }
}

TEST(PaperSizes, ToleranceIsComparedOnBinaryDifferences) {
    // A decimal difference of 0.06 lies a hair above the bound once subtracted.
    EXPECT_FALSE(identify_paper_size(8.5 + 0.06, 11.0).has_value());
    // Each side is held to the tolerance by itself: both are off by 0.0599 and still match.
    EXPECT_EQ(identify_paper_size(8.5 + 0.0599, 11.0 - 0.0599), "Letter");
    EXPECT_FALSE(identify_paper_size(8.44, 11.0).has_value());
    EXPECT_EQ(normalize_paper_dims(11.0, 8.5), (std::pair<double, double>{8.5, 11.0}));
}

TEST(PaperSizes, DescribeKeepsTheGivenOrder) {
    EXPECT_EQ(describe_paper_size(8.5, 11.0), "Letter");
    EXPECT_EQ(describe_paper_size(7.0, 10.0), "non-standard (7.00 x 10.00 in)");
    EXPECT_EQ(describe_paper_size(10.0, 7.0), "non-standard (10.00 x 7.00 in)");
    EXPECT_EQ(describe_paper_size(0.0, 0.0), "non-standard (0.00 x 0.00 in)");
    // 2.675 is stored slightly below its decimal value.
    EXPECT_EQ(describe_paper_size(2.675, 3.0), "non-standard (2.67 x 3.00 in)");  // exact binary rounding
    // A missing side gives "unknown", whereas two zeros are still described.
    EXPECT_EQ(describe_paper_size(8.5, std::nullopt), "unknown");
}

}  // namespace
}  // namespace mq::engine

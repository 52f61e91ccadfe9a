/*
 * Checks two calculations that need no window. The first turns a box, a radius and a step count
 * into a flat list of x, y pairs for a polygon; the second turns a wheel event's button number or
 * delta into a signed pixel distance, negative for up. Most cases sit in tables, and SCOPED_TRACE
 * names the failing row.
 */
#include "ui/widgets/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/widgets/wheel.h"

namespace mq::ui {
namespace {

// Each corner has 7 + 1 samples, so there are 4 * 8 = 32 vertices and 64 numbers. With y growing
// downwards the outline starts at (100, 40 - 9) and runs down.
TEST(RoundedPoints, CornersFollowArcsClockwiseFromTheRightEdge) {
    auto p = rounded_points(0, 0, 100, 40, 9);
    ASSERT_EQ(p.size(), 64u);
    EXPECT_DOUBLE_EQ(p[0], 100);
    EXPECT_DOUBLE_EQ(p[1], 31);
    EXPECT_NEAR(p[14], 91, 1e-9);  // eighth vertex: end of the bottom-right arc
    EXPECT_NEAR(p[15], 40, 1e-9);
    EXPECT_NEAR(p[16], 9, 1e-9);  // ninth: start of the bottom-left arc
    EXPECT_NEAR(p[17], 40, 1e-9);
    EXPECT_NEAR(p[62], 100, 1e-9);
    EXPECT_NEAR(p[63], 9, 1e-9);
    // Every sample lies on its corner's circle.
    const double centres[4][2] = {{91, 31}, {9, 31}, {9, 9}, {91, 9}};
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 8; ++i) {
            // Vertex c * 8 + i has its x at twice that index: corner 1, sample 0 is at 16.
            std::size_t k = static_cast<std::size_t>((c * 8 + i) * 2);
            EXPECT_NEAR(std::hypot(p[k] - centres[c][0], p[k + 1] - centres[c][1]), 9, 1e-9);
        }
}

TEST(RoundedPoints, ClampsRadiusAndSteps) {
    struct Case {
        const char* name;
        double x0, y0, x1, y1, r;
        int steps;
        std::size_t size;
    };
    // A rounded outline has 4 * (steps + 1) * 2 numbers, so 7 steps give 64 and 1 step gives 16. A
    // plain rectangle has 8.
    const Case cases[] = {
        {"radius over half the height becomes a semicircle", 0, 0, 50, 5, 10, 7, 64},
        {"radius 0.5 is a plain rectangle", 0, 0, 50, 20, 0.5, 7, 8},
        {"negative radius", 0, 0, 50, 20, -3, 7, 8},
        {"zero width", 5, 0, 5, 20, 4, 7, 8},
        {"reversed box", 50, 20, 0, 0, 4, 7, 8},
        {"one step chamfers each corner", 0, 0, 50, 20, 4, 1, 16},
        {"zero steps count as one", 0, 0, 50, 20, 4, 0, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = rounded_points(c.x0, c.y0, c.x1, c.y1, c.r, c.steps);
        EXPECT_EQ(p.size(), c.size);
        if (c.size == 8) {
            // The corners keep the order they were passed in, even for a reversed box.
            EXPECT_EQ(p, (std::vector<double>{c.x0, c.y0, c.x1, c.y0, c.x1, c.y1, c.x0, c.y1}));
        }
    }
    auto semi = rounded_points(0, 0, 50, 5, 10);
    EXPECT_DOUBLE_EQ(semi[0], 50);
    EXPECT_DOUBLE_EQ(semi[1], 2.5);  // radius clamped to 2.5
}

TEST(RoundedPoints, HalfWidthRadiusKeepsTheDuplicateVertices) {
    auto p = rounded_points(0, 0, 20, 40, 10);
    // End of the bottom-right arc and start of the bottom-left one coincide.
    EXPECT_NEAR(p[14], p[16], 1e-9);
    EXPECT_NEAR(p[15], p[17], 1e-9);
    EXPECT_EQ(p.size(), 64u);
}

TEST(WheelPixels, OneNotchIs120PixelsOnEveryWindowSystem) {
    struct Case {
        std::optional<int> num;
        std::optional<std::string_view> delta;
        int px;
    };
    // Buttons 4 and 5 win over the delta; another button leaves the delta to decide. A size below
    // 10 counts as one full notch, so "-9" gives 120. From 10 up the delta is negated and rounded
    // with ties to even: "10.5" gives -10, "11.5" gives -12. Text that is not a finite number
    // gives 0.
    const Case cases[] = {
        {4, "-120", -120}, {5, "120", 120},     {4, std::nullopt, -120}, {std::nullopt, "120", -120},
        {{}, "-120", 120}, {{}, "-240", 240},   {{}, "1", -120},         {{}, "-1", 120},
        {{}, "9.6", -120}, {{}, "-9", 120},     {{}, "10", -10},         {{}, "30", -30},
        {{}, "-60", 60},   {{}, "10.5", -10},   {{}, "11.5", -12},       {{}, "0", 0},
        {{}, "", 0},       {{}, std::nullopt, 0}, {{}, "abc", 0},        {{}, "??", 0},
        {1, "120", -120},  {{}, " 120 ", -120}, {{}, "nan", 0},          {{}, "12abc", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.delta.value_or("<none>")) + " num " + std::to_string(c.num.value_or(-1)));
        EXPECT_EQ(wheel_pixels(c.num, c.delta), c.px);
    }
    EXPECT_EQ(wheel_pixels(std::nullopt, 120.0), -120);
    EXPECT_EQ(wheel_pixels(std::nullopt, -0.5), 120);
    EXPECT_EQ(wheel_pixels(std::nullopt, 0.0), 0);
}

}  // namespace
}  // namespace mq::ui

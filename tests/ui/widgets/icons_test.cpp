/*
 * Draws the line icons on a real Tk canvas and reads the items back through CanvasProbe to check
 * their number, tags, coordinates, widths and colours. Items are picked by index in display order,
 * so the tests depend on the order in which an icon draws its parts. Where a test draws several
 * icons it clears the canvas in between, which keeps those indexes starting at 0. The last test
 * sends generated wheel events to a frame to check how wheel bindings are added.
 */
#include "ui/widgets/icons.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui/display_env.h"
#include "ui/widgets/canvas_probe.h"
#include "ui/widgets/theme.h"
#include "ui/widgets/wheel.h"

namespace mq::ui {
namespace {

using test::CanvasProbe;

TEST(LineIcons, EachIconMakesItsItemsAndCarriesTheTags) {
    MQ_NEW_TK(tk);
    tk->call({"canvas", ".c"});
    CanvasProbe cv{*tk, ".c"};
    const std::pair<const char*, std::size_t> counts[] = {
        {"doc", 4},    {"quote", 4},  {"bank", 7},  {"code", 2},   {"gear", 10},
        {"sliders", 6}, {"bulb", 6},  {"shield", 2}, {"search", 2}, {"wrench", 3},
        {"cloud", 6},  {"mail", 2},   {"globe", 3}, {"chevron", 1}, {"cap", 4}};
    // An icon added to ICON_NAMES fails here until it gets a row in the table.
    ASSERT_EQ(std::size(counts), ICON_NAMES.size());
    for (auto [name, n] : counts) {
        SCOPED_TRACE(name);
        tk->call({".c", "delete", "all"});
        EXPECT_TRUE(draw_icon(*tk, ".c", name, 50, 50, 24, "#123456", 2, {"ico", "x"}));
        EXPECT_EQ(cv.items().size(), n);
        // Finding the tag on as many items as were drawn proves that each item carries it.
        EXPECT_EQ(cv.items("ico").size(), n);  // direct items included
    }
}

TEST(LineIcons, GridMapsOntoTheCanvasAndStrokesDoNotScale) {
    MQ_NEW_TK(tk);
    tk->call({"canvas", ".c"});
    CanvasProbe cv{*tk, ".c"};
    ASSERT_TRUE(draw_icon(*tk, ".c", "chevron", 12, 12, 24, "#000000"));
    auto line = cv.items().at(0);
    EXPECT_EQ(cv.type(line), "line");
    // Size 24 centred on 12 maps the icon's 24-unit grid one to one, so these are the grid points
    // themselves.
    EXPECT_EQ(cv.coords(line), (std::vector<double>{9.5, 6, 15.5, 12, 9.5, 18}));
    EXPECT_EQ(cv.cget(line, "-tags"), "");

    tk->call({".c", "delete", "all"});
    ASSERT_TRUE(draw_icon(*tk, ".c", "chevron", 100, 100, 48, "#000000"));
    line = cv.items().at(0);
    // Size 48 doubles distances from the centre: 100 + (9.5 - 12) * 2 = 95 and 100 + (6 - 12) * 2
    // = 88. The line width stays 2.
    EXPECT_EQ(cv.coords(line), (std::vector<double>{95, 88, 107, 100, 95, 112}));
    EXPECT_DOUBLE_EQ(std::stod(cv.cget(line, "-width")), 2.0);

    // The gear's teeth run from the rim point to 72 % of it.
    tk->call({".c", "delete", "all"});
    ASSERT_TRUE(draw_icon(*tk, ".c", "gear", 12, 12, 24, "#000000", 3));
    auto gear = cv.items();
    // Item 2 is the tooth pointing straight up. Its rim point is 12 - 8.6 = 3.4, and its inner end
    // is 12 - 8.6 * 0.72 = 5.808.
    auto top = cv.coords(gear.at(2));
    EXPECT_NEAR(top[1], 3.4, 1e-9);
    EXPECT_NEAR(top[3], 5.808, 1e-9);
    EXPECT_EQ(cv.cget(gear.at(1), "-outline"), "#000000");

    // Size 0 collapses everything onto the centre and still draws.
    tk->call({".c", "delete", "all"});
    EXPECT_TRUE(draw_icon(*tk, ".c", "doc", 30, 40, 0, "#000000"));
    EXPECT_EQ(cv.coords(cv.items().at(0)), (std::vector<double>{30, 40, 30, 40, 30, 40, 30, 40, 30, 40}));
}

TEST(LineIcons, DerivedWidthsAndMaskingPaints) {
    MQ_NEW_TK(tk);
    tk->call({"canvas", ".c"});
    CanvasProbe cv{*tk, ".c"};
    struct Case {
        int w;
        double cord, arrow;
    };
    // For these widths the cap's cord is one thinner than the stroke but at least 1, and the
    // cloud's arrow is as wide as the stroke but at least 2.
    for (Case c : {Case{1, 1, 2}, Case{2, 1, 2}, Case{3, 2, 3}}) {
        SCOPED_TRACE(c.w);
        tk->call({".c", "delete", "all"});
        draw_icon(*tk, ".c", "cap", 12, 12, 24, "#000000", c.w);
        EXPECT_DOUBLE_EQ(std::stod(cv.cget(cv.items().at(2), "-width")), c.cord);
        tk->call({".c", "delete", "all"});
        draw_icon(*tk, ".c", "cloud", 12, 12, 24, "#000000", c.w);
        EXPECT_DOUBLE_EQ(std::stod(cv.cget(cv.items().at(4), "-width")), c.arrow);
        EXPECT_EQ(cv.cget(cv.items().at(4), "-fill"), "#FFFFFF");
    }
    tk->call({".c", "delete", "all"});
    draw_icon(*tk, ".c", "sliders", 12, 12, 24, "#000000");
    // The knob is filled with the surface colour, not the stroke colour, so it covers what was
    // drawn beneath it. Its box is a circle of radius 2.2 around (9.5, 8).
    EXPECT_EQ(cv.cget(cv.items().at(1), "-fill"), std::string(SURFACE));
    EXPECT_EQ(cv.coords(cv.items().at(1)), (std::vector<double>{7.3, 5.8, 11.7, 10.2}));
    tk->call({".c", "delete", "all"});
    draw_icon(*tk, ".c", "quote", 12, 12, 24, "#000000");
    EXPECT_EQ(cv.cget(cv.items().at(1), "-outline"), "");  // a filled tail has no outline
    EXPECT_EQ(cv.cget(cv.items().at(0), "-outline"), "#000000");
}

TEST(LineIcons, UnknownNamesOrBadColoursReportFalse) {
    MQ_NEW_TK(tk);
    tk->call({"canvas", ".c"});
    CanvasProbe cv{*tk, ".c"};
    EXPECT_FALSE(draw_icon(*tk, ".c", "paper", 12, 12, 24, "#000000"));
    EXPECT_FALSE(draw_icon(*tk, ".c", "Doc", 12, 12, 24, "#000000"));
    // Checked before the colour case, so it speaks only for the unknown names. Those include
    // "Doc", since the lookup is case-sensitive.
    EXPECT_TRUE(cv.items().empty());
    EXPECT_FALSE(draw_icon(*tk, ".c", "doc", 12, 12, 24, "not-a-colour"));
    EXPECT_FALSE(draw_icon(*tk, ".gone", "doc", 12, 12, 24, "#000000"));
}

TEST(BindWheel, AddsAllThreeSequencesBesideExistingBindings) {
    MQ_NEW_TK(tk);
    tk->call({"frame", ".f", "-width", 50, "-height", 50});
    tk->call({"pack", ".f"});
    int earlier = 0, ours = 0, px = 0;
    // Bound first, so the counters can show that bind_wheel adds to this binding and does not
    // replace it.
    tk::Command keep = tk->bind(".f", "<MouseWheel>", [&](const tk::Event&) { ++earlier; });
    EXPECT_EQ(bind_wheel(*tk, ".f", [&](const tk::Event& e) {
                  ++ours;
                  px += wheel_pixels(e);
                  return tk::Flow::Continue;
              }),
              3);
    test::settle(*tk);
    tk->call({"event", "generate", ".f", "<MouseWheel>", "-delta", 120});
    tk->call({"event", "generate", ".f", "<Button-5>"});
    tk->call({"event", "generate", ".f", "<Button-4>"});
    EXPECT_EQ(earlier, 1);
    EXPECT_EQ(ours, 3);
    // The three events add up to -120 + 120 - 120. The earlier binding saw only the first, because
    // it listens to MouseWheel alone.
    EXPECT_EQ(px, -120);
}

}  // namespace
}  // namespace mq::ui

// The card, the scroll area and the progress bar on real canvases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ui/display_env.h"
#include "ui/widgets/canvas_probe.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/round_card.h"
#include "ui/widgets/scroll_area.h"
#include "ui/widgets/theme.h"

namespace mq::ui {
namespace {

using test::CanvasProbe;
using test::settle;

// Reads the geometry Tk has applied, not what was requested. Settle first: a window that has not
// been laid out yet reports a width and height of 1.
int winfo(tk::Interp& tk, const char* what, const std::string& w) {
    return static_cast<int>(tk.call({"winfo", what, w}).as_int());
}

// Reads the size set on the canvas's window item, as "WxH". This option changes as soon as it is
// configured, so no settle is needed, unlike with winfo.
std::string item_size(tk::Interp& tk, const std::string& cv, const std::string& win) {
    return tk.call({cv, "itemcget", win, "-width"}).str() + "x" + tk.call({cv, "itemcget", win, "-height"}).str();
}

TEST(RoundCard, RequestsItsContentAndRelaysOutOnRefresh) {
    MQ_NEW_TK(tk);
    tk->call({"wm", "geometry", ".", "600x400"});
    RoundCard card(*tk, ".");
    tk->call({"pack", card.path(), "-side", "top", "-anchor", "nw"});
    tk->call({"frame", card.inner() + ".box", "-width", 200, "-height", 50});
    tk->call({"pack", card.inner() + ".box"});
    settle(*tk);
    // The card adds 44 to the content's width and 24 to its height.
    EXPECT_EQ(card.requested(), (std::pair{200 + 44, 50 + 24}));
    CanvasProbe cv{*tk, card.canvas()};
    auto drawn = cv.items("card");
    ASSERT_EQ(drawn.size(), 3u);  // shadow, ring, body, all below the content
    EXPECT_EQ(cv.cget(drawn[0], "-fill"), std::string(SHADOW));
    EXPECT_EQ(cv.cget(drawn[1], "-fill"), std::string(BORDER));
    EXPECT_EQ(cv.cget(drawn[2], "-fill"), std::string(SURFACE));
    EXPECT_EQ(cv.type(cv.items().back()), "window");

    // Content grows: nothing follows until refresh, then the request, the
    // drawing and the inner size do; the width is capped at 420.
    tk->call({card.inner() + ".box", "configure", "-width", 600, "-height", 120});
    // Settling before the counter is read lets pending work finish, so a later increase comes from
    // refresh.
    settle(*tk);
    int draws = card.draw_count();
    card.refresh();
    settle(*tk);
    // 600 + 44 = 644 is cut to 420, while the height is simply 120 + 24 = 144.
    EXPECT_EQ(card.requested(), (std::pair{420, 144}));
    EXPECT_GT(card.draw_count(), draws);
    EXPECT_EQ(winfo(*tk, "width", card.canvas()), 420);
    EXPECT_EQ(winfo(*tk, "height", card.inner()), 120);

    // The same size twice draws once.
    draws = card.draw_count();
    // The card is already drawn at this size, so the counter must not move on either call.
    card.relayout(std::pair{420, 144});
    card.relayout(std::pair{420, 144});
    EXPECT_EQ(card.draw_count(), draws);
    // Too narrow: nothing drawn, inner untouched; too low: inner resized only.
    card.relayout(std::pair{2, 300});
    EXPECT_EQ(card.draw_count(), draws);
    card.relayout(std::pair{300, 2});
    EXPECT_EQ(card.draw_count(), draws);
    // The width followed the last call, 300 - 44 = 256. The height is still the 120 from the
    // earlier refresh, because 2 pixels leave no room for content.
    EXPECT_EQ(item_size(*tk, card.canvas(), cv.of_type("window").at(0)), "256x120");
}

TEST(RoundCard, MinHeightStretchesInnerAndOptionsChangeTheShapes) {
    MQ_NEW_TK(tk);
    RoundCardOptions o;
    o.min_height = 200;
    o.dashed = true;
    o.radius = 0;
    RoundCard card(*tk, ".", o);
    tk->call({"pack", card.path()});
    tk->call({"frame", card.inner() + ".box", "-width", 100, "-height", 20});
    tk->call({"pack", card.inner() + ".box"});
    settle(*tk);
    // The content alone would ask for 20 + 24 = 44, so the minimum decides, and the inner frame is
    // stretched to fill it.
    EXPECT_EQ(card.requested().second, 200);
    EXPECT_EQ(winfo(*tk, "height", card.inner()), 200 - 24);
    CanvasProbe cv{*tk, card.canvas()};
    auto drawn = cv.items("card");
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(cv.type(drawn[2]), "line");
    EXPECT_EQ(cv.cget(drawn[2], "-dash"), "5 4");
    auto line = cv.coords(drawn[2]);
    // Four corners plus the first one repeated make five points, or ten numbers. Elements 0 and 8
    // are the x of the first and the last point.
    EXPECT_EQ(line.size(), 10u);  // square corners, closed
    EXPECT_EQ(line[0], line[8]);

    RoundCardOptions flat;
    flat.shadow = false;
    // An empty background makes the card take its parent's colour, checked at the end of this
    // test.
    flat.bg = "";
    tk->call({"frame", ".p", "-bg", "#123456"});
    RoundCard plain(*tk, ".p", flat);
    tk->call({"pack", ".p"});
    tk->call({"pack", plain.path()});
    settle(*tk);
    CanvasProbe pv{*tk, plain.canvas()};
    // Without the shadow only the ring and the body remain.
    EXPECT_EQ(pv.items("card").size(), 2u);
    EXPECT_EQ(tk->call({plain.path(), "cget", "-bg"}).str(), "#123456");
}

TEST(RoundCard, DestroyedBeforeItsFirstIdleNeverRunsIt) {
    MQ_NEW_TK(tk);
    auto card = std::make_unique<RoundCard>(*tk, ".");
    // The widget goes away before the event loop has run once, so the card's first layout is still
    // waiting when settle runs the idle work.
    tk->call({"destroy", card->path()});
    EXPECT_NO_THROW(settle(*tk));
    // Zero by zero shows that the layout never took place.
    EXPECT_EQ(card->requested(), (std::pair{0, 0}));
    // Destroys the object while the interpreter still exists, after its widget has already gone.
    card.reset();
}

// A scroll area filling a 300 by 200 window, with one box of a chosen height as its content. The
// members are initialised in declaration order, and box needs area's inner path, so area must stay
// declared before it.
struct AreaFixture {
    tk::Interp& tk;
    ScrollArea area;
    std::string box;
    AreaFixture(tk::Interp& t, int content_h) : tk(t), area(t, "."), box(area.inner() + ".box") {
        tk.call({"wm", "geometry", ".", "300x200+0+0"});
        tk.call({"pack", area.path(), "-fill", "both", "-expand", 1});
        tk.call({"frame", box, "-width", 100, "-height", content_h, "-bg", "#888888"});
        tk.call({"pack", box, "-anchor", "nw"});
        // The area measures its content in refresh_layout, so the box must have its size first.
        // The second settle applies what the refresh changed.
        settle(tk);
        area.refresh_layout();
        settle(tk);
    }
    // Builds the event by hand for a direct call to handle_wheel. The area compares the root
    // position with its own place on the screen, so the point is set 5 pixels inside the given
    // widget, which must already be laid out.
    tk::Event wheel_at(const std::string& widget, int delta) {
        tk::Event e;
        e.x_root = winfo(tk, "rootx", widget) + 5;
        e.y_root = winfo(tk, "rooty", widget) + 5;
        e.delta = std::to_string(delta);
        return e;
    }
    // The first element of yview is the fraction of the content above the view, so 0 means
    // scrolled to the top.
    double top() { return tk.call({area.canvas(), "yview"}).elements().at(0).as_double(); }
};

TEST(ScrollArea, ShortContentIsStretchedAndNeverScrolls) {
    MQ_NEW_TK(tk);
    AreaFixture f(*tk, 120);
    // The box is only 120 high, but the inner window is stretched to the 200 of the view. The
    // scroll region is then no taller than the view, and the wheel has nowhere to go.
    EXPECT_EQ(item_size(*tk, f.area.canvas(), "1"), "300x200");
    EXPECT_EQ(tk->call({f.area.canvas(), "cget", "-scrollregion"}).str(), "0 0 300 200");
    EXPECT_FALSE(f.area.bar_needed());
    f.area.handle_wheel(f.wheel_at(f.box, -120));
    EXPECT_DOUBLE_EQ(f.top(), 0);
    EXPECT_FALSE(f.area.bar_shown());
}

TEST(ScrollArea, TallContentScrollsByWheelPixelsAndKeepsTheOverlayBarShown) {
    MQ_NEW_TK(tk);
    AreaFixture f(*tk, 1000);
    EXPECT_TRUE(f.area.bar_needed());
    // Cut off, the area shows that it scrolls before anyone turns the wheel.
    EXPECT_TRUE(f.area.bar_shown());
    EXPECT_EQ(tk->call({f.area.canvas(), "cget", "-scrollregion"}).str(), "0 0 300 1000");
    EXPECT_TRUE(f.area.handle_wheel(f.wheel_at(f.box, -120)));  // one notch down
    settle(*tk);
    // canvasy 0 is the canvas coordinate at the top of the view, which is the distance scrolled in
    // pixels. The range here is 1000 - 200 = 800, so a notch of 120 is not cut short.
    EXPECT_EQ(static_cast<int>(tk->call({f.area.canvas(), "canvasy", 0}).as_double()), 120);
    EXPECT_TRUE(f.area.bar_shown());
    EXPECT_EQ(tk->call({"winfo", "manager", f.area.scrollbar()}).str(), "place");
    EXPECT_EQ(winfo(*tk, "width", f.area.canvas()), 300);  // the overlay takes no width

    // A zero delta does nothing; the pointer over the bar is outside.
    EXPECT_FALSE(f.area.handle_wheel(f.wheel_at(f.box, 0)));
    EXPECT_FALSE(f.area.handle_wheel(f.wheel_at(f.area.scrollbar(), -120)));
    f.area.scroll_to_top();
    EXPECT_DOUBLE_EQ(f.top(), 0);

    // The bar does not fade away while the content is still cut off.
    tk->pump_for(1700);
    EXPECT_TRUE(f.area.bar_shown());
    EXPECT_EQ(tk->call({"winfo", "manager", f.area.scrollbar()}).str(), "place");

    // Content shrinking to fit hides the bar at once on refresh.
    tk->call({f.box, "configure", "-height", 150});
    // There is no settle after the configure: refresh_layout has to pick up the new height by
    // itself.
    f.area.refresh_layout();
    EXPECT_FALSE(f.area.bar_needed());
    EXPECT_FALSE(f.area.bar_shown());
}

TEST(ScrollArea, OnePixelTooTallScrollsOnePixelAndTinyViewsChangeNothing) {
    MQ_NEW_TK(tk);
    AreaFixture f(*tk, 201);
    EXPECT_TRUE(f.area.bar_needed());
    f.area.handle_wheel(f.wheel_at(f.box, -120));
    // The content is 201 high in a view of 200, so the notch of 120 stops after 1 pixel.
    EXPECT_EQ(static_cast<int>(tk->call({f.area.canvas(), "canvasy", 0}).as_double()), 1);

    std::string region = tk->call({f.area.canvas(), "cget", "-scrollregion"}).str();
    tk->call({f.box, "configure", "-height", 10});
    // The box now fits easily, but a view 2 pixels wide is too small to lay out. The call must
    // leave the earlier state alone, including the need for a bar.
    f.area.relayout(std::pair{2, 500});
    EXPECT_TRUE(f.area.bar_needed());
    EXPECT_EQ(tk->call({f.area.canvas(), "cget", "-scrollregion"}).str(), region);
}

TEST(ProgressBar, StepsColourTheDotsAndLabels) {
    MQ_NEW_TK(tk);
    tk->call({"wm", "geometry", ".", "328x100"});
    ProgressBarOptions o;
    o.font = tk::Obj("TkDefaultFont");
    o.height = 46;
    ProgressBar bar(*tk, ".", o);
    tk->call({"pack", bar.path(), "-fill", "x"});
    bar.set_labels({"Prepare", "Check", "Fix", "Extra"});
    settle(*tk);
    // The coordinates below hold only for this width. The track runs from 14 to 314, which is 300
    // pixels.
    ASSERT_EQ(winfo(*tk, "width", bar.path()), 328);
    CanvasProbe cv{*tk, bar.path()};
    struct Case {
        int step;
        double frac;
        int filled_dots;
        bool fill_polygon;
    };
    // Steps outside 0 to 3 are clamped: 5 counts as 3 and -1 as 0. At step 1 the fill ends at 14 +
    // 300 / 3 = 114 and one dot is coloured.
    for (Case c : {Case{0, 0.0, 0, false}, Case{1, 1.0 / 3, 1, true}, Case{3, 1.0, 3, true}, Case{5, 1.0, 3, true},
                   Case{-1, 0.0, 0, false}}) {
        SCOPED_TRACE(c.step);
        // The items are read without a settle, so set_step has to redraw before it returns.
        bar.set_step(c.step);
        EXPECT_DOUBLE_EQ(bar.frac, c.frac);
        auto polys = cv.of_type("polygon");
        // The first polygon is the track. The fill is a second one, drawn only when the fraction
        // is above zero.
        ASSERT_EQ(polys.size(), c.fill_polygon ? 2u : 1u);
        auto dots = cv.of_type("oval");
        auto labels = cv.of_type("text");
        ASSERT_EQ(dots.size(), 3u);
        ASSERT_EQ(labels.size(), 3u);  // the fourth label has no step
        for (std::size_t i = 0; i < 3; ++i) {
            const bool done = static_cast<int>(i) < c.filled_dots;
            EXPECT_EQ(cv.cget(dots[i], "-fill"), std::string(done ? PRIMARY : HAIRLINE));
            // A pending step's word is text, readable on the white card.
            EXPECT_EQ(cv.cget(labels[i], "-fill"), std::string(done ? PRIMARY : TEXT_2));
        }
        // The middle dot has radius 4 and is centred at 14 + 150 = 164.
        EXPECT_EQ(cv.coords(dots[1]), (std::vector<double>{160, 7.5, 168, 15.5}));
        if (c.fill_polygon) {
            auto fill = cv.coords(polys[1]);
            EXPECT_NEAR(*std::max_element(fill.begin(), fill.end()), 14 + 300 * c.frac, 1e-9);
        }
    }
    EXPECT_DOUBLE_EQ(bar.set_fraction(1.7), 1.0);
    EXPECT_DOUBLE_EQ(bar.set_fraction(-0.2), 0.0);
    // NaN comes out as 1, a full bar, not as 0.
    EXPECT_DOUBLE_EQ(bar.set_fraction(std::nan("")), 1.0);

    // The first label is pushed inside the left edge.
    bar.set_labels({"A rather long first label", "B"});
    auto labels = cv.of_type("text");
    ASSERT_EQ(labels.size(), 2u);
    double tw = tk->call({"font", "measure", "TkDefaultFont", "A rather long first label"}).as_double();
    // Labels are centred on their x, so half the text's width plus 2 leaves 2 pixels free at the
    // left edge. A text 150 wide is centred at 77 and spans 2 to 152.
    EXPECT_DOUBLE_EQ(cv.coords(labels[0])[0], tw / 2 + 2);
}

TEST(ProgressBar, OneStepAndNoFontDrawNoDotsOrLabels) {
    MQ_NEW_TK(tk);
    ProgressBarOptions one;
    // Zero steps count as one, which is why set_step(1) below reaches the full fraction.
    one.steps = 0;
    one.font = tk::Obj("TkDefaultFont");
    ProgressBar single(*tk, ".", one);
    // With default options there is no font, so the labels are left out while the three dots are
    // still drawn.
    ProgressBar unlabelled(*tk, ".");
    tk->call({"pack", single.path(), unlabelled.path(), "-fill", "x"});
    single.set_labels({"only"});
    unlabelled.set_labels({"a", "b", "c"});
    settle(*tk);
    single.set_step(1);
    EXPECT_DOUBLE_EQ(single.frac, 1.0);
    CanvasProbe s{*tk, single.path()}, u{*tk, unlabelled.path()};
    EXPECT_EQ(s.items().size(), 2u);  // track and fill
    EXPECT_TRUE(u.of_type("text").empty());
    EXPECT_EQ(u.of_type("oval").size(), 3u);
    // frac 0.5 on three steps rounds the completed count to 2 (ties to even).
    unlabelled.set_fraction(0.5);
    // 0.5 * 3 = 1.5 rounds to 2, so the second dot is coloured as well.
    EXPECT_EQ(u.cget(u.of_type("oval").at(1), "-fill"), std::string(PRIMARY));
}

}  // namespace
}  // namespace mq::ui

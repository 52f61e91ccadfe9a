/*
 * Checks the canvas-drawn button through a real Tk interpreter: colours, actions, cursor, width,
 * icon position and packing. The tests drive it by its own methods or by generated events and read
 * the result back from the canvas items or from Tk itself. A change of state is expected on the
 * canvas at once, while a change of canvas size is followed by settle() before the items are read.
 */
#include "ui/widgets/round_button.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/display_env.h"
#include "ui/widgets/canvas_probe.h"
#include "ui/widgets/theme.h"

namespace mq::ui {
namespace {

using test::CanvasProbe;
using test::settle;

// Packs and settles the button so that its canvas has a real size before the items are read. Tests
// declare the result after the interpreter, so the button is destroyed first.
std::unique_ptr<RoundButton> packed_button(tk::Interp& tk, const std::string& style, RoundButton::Action cmd = {}) {
    RoundButtonOptions o;
    o.style = style;
    auto b = std::make_unique<RoundButton>(tk, ".", "Check formatting", std::move(cmd), o);
    b->pack({{"side", tk::Obj("top")}, {"padx", tk::Obj(10)}, {"pady", tk::Obj(10)}});
    settle(tk);
    return b;
}

TEST(RoundButton, LooksPerStyleAndState) {
    MQ_NEW_TK(tk);
    struct Case {
        const char* style;
        bool enabled, hover;
        const char* fill;  // "" for no shape
        const char* outline;
        std::string_view text;
    };
    // Hover on a primary or secondary button changes the fill but keeps the normal outline. A
    // ghost button has no shape until hovered or disabled, disabled colours win over hover, and an
    // unknown style looks like "primary".
    const Case cases[] = {
        {"primary", true, false, "#137A75", "#137A75", "#FFFFFF"},
        {"primary", true, true, "#0E605C", "#137A75", "#FFFFFF"},
        {"secondary", true, false, "#D0EDEC", "#D0EDEC", PRIMARY},
        {"secondary", true, true, "#E8F2F2", "#D0EDEC", PRIMARY},
        {"ghost", true, false, "", "", PRIMARY},
        {"ghost", true, true, "#D0EDEC", "#D0EDEC", PRIMARY},
        {"ghost", false, true, "#DDE8E7", "#DDE8E7", BTN_DISABLED_FG},
        {"primary", false, false, "#DDE8E7", "#DDE8E7", BTN_DISABLED_FG},
        {"no-such-style", true, false, "#137A75", "#137A75", "#FFFFFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.style) + (c.enabled ? "" : " disabled") + (c.hover ? " hover" : ""));
        auto b = packed_button(*tk, c.style);
        b->set_enabled(c.enabled);
        // Called after set_enabled, since a change of that state clears hover. The direct call
        // also spares the test from moving the pointer.
        if (c.hover) b->on_enter();
        CanvasProbe cv{*tk, b->canvas()};
        auto polys = cv.of_type("polygon");
        if (*c.fill) {
            ASSERT_EQ(polys.size(), 1u);
            EXPECT_EQ(cv.cget(polys[0], "-fill"), c.fill);
            EXPECT_EQ(cv.cget(polys[0], "-outline"), c.outline);
            // 64 numbers are 32 points of x and y, the outline with its rounded corners.
            EXPECT_EQ(cv.coords(polys[0]).size(), 64u);
        } else {
            EXPECT_TRUE(polys.empty());
        }
        auto texts = cv.of_type("text");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(cv.cget(texts[0], "-fill"), c.text);
        EXPECT_EQ(cv.cget(texts[0], "-text"), "Check formatting");
    }
}

TEST(RoundButton, ClickRunsTheActionOnlyWhenEnabledAndSurvivesItsErrors) {
    MQ_NEW_TK(tk);
    int runs = 0;
    auto b = packed_button(*tk, "primary", [&] { ++runs; });
    // Focus starts on the main window, so the later check can tell that the click moved it to the
    // canvas.
    tk->call({"focus", "-force", "."});
    std::string before = tk->call({"focus"}).str();
    CanvasProbe cv{*tk, b->canvas()};
    // The first canvas item is the button's shape, so its fill shows the current look.
    auto look = [&] { return cv.cget(cv.items().at(0), "-fill"); };
    std::string normal = look();

    tk->call({"event", "generate", b->canvas(), "<Button-1>", "-x", 5, "-y", 5});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(look(), normal);  // no pressed look
    EXPECT_EQ(tk->call({"focus"}).str(), b->canvas());
    // Tk sends key events to the window with the focus, so these rely on the click above having
    // given it to the canvas. With the click they make three runs.
    tk->call({"event", "generate", b->canvas(), "<Return>"});
    tk->call({"event", "generate", b->canvas(), "<space>"});
    EXPECT_EQ(runs, 3);

    b->set_enabled(false);
    // Focus is moved away again so that the disabled click can be seen not to take it.
    tk->call({"focus", "-force", "."});
    b->on_click();
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(tk->call({"focus"}).str(), before);
    b->set_action([&] { runs += 10; });  // stored while disabled, runs once enabled
    b->on_click();
    EXPECT_EQ(runs, 3);
    b->set_enabled(true);
    b->on_click();
    // 3 + 10: the new action ran once, and the replaced one did not run again.
    EXPECT_EQ(runs, 13);

    // An exception from the action must not leave on_click, and the button stays usable
    // afterwards. An empty action makes a click do nothing.
    b->set_action([] { throw std::runtime_error("boom"); });
    EXPECT_NO_THROW(b->on_click());
    EXPECT_TRUE(b->enabled());
    b->set_action({});
    EXPECT_NO_THROW(b->on_click());
}

// Disabling forgets the hover, so a button enabled again starts with its normal fill even though
// no leave event came in between.
TEST(RoundButton, EnablingClearsHoverAndSetsTheCursor) {
    MQ_NEW_TK(tk);
    auto b = packed_button(*tk, "primary");
    b->on_enter();
    EXPECT_EQ(tk->call({b->canvas(), "cget", "-cursor"}).str(), "hand2");
    b->set_enabled(false);
    EXPECT_FALSE(b->hovered());
    EXPECT_EQ(tk->call({b->canvas(), "cget", "-cursor"}).str(), "arrow");
    b->set_enabled(true);
    CanvasProbe cv{*tk, b->canvas()};
    EXPECT_EQ(cv.cget(cv.of_type("polygon").at(0), "-fill"), "#137A75");  // normal, not hover
    // An unchanged state touches nothing, not even the cursor.
    tk->call({b->canvas(), "configure", "-cursor", "watch"});
    // "watch" is a marker set behind the button's back. Had the call applied the state again, the
    // cursor would be "hand2".
    b->set_enabled(true);
    EXPECT_EQ(tk->call({b->canvas(), "cget", "-cursor"}).str(), "watch");
}

TEST(RoundButton, WidthFollowsCaptionAndIconAndTheCaptionWraps) {
    MQ_NEW_TK(tk);
    RoundButtonOptions plain;
    RoundButton empty(*tk, ".", "", {}, plain);
    // 40 pixels are the fixed width around the caption, and an icon adds 26, which makes 66.
    EXPECT_EQ(empty.fit_width(), 40);
    RoundButtonOptions with_icon;
    with_icon.icon = "search";
    RoundButton iconic(*tk, ".", "", {}, with_icon);
    EXPECT_EQ(iconic.fit_width(), 66);
    EXPECT_EQ(tk->call({iconic.canvas(), "cget", "-width"}).as_int(), 66);

    // A font Tk cannot measure counts 8 pixels a character.
    RoundButtonOptions bad_font;
    bad_font.font = tk::Obj::list({"Family", "not-a-size"});
    RoundButton unmeasured(*tk, ".", "abcde", {}, bad_font);
    // Five characters at 8 pixels are 40, plus the fixed 40. The ten characters set next give 80 +
    // 40 = 120, which also shows that set_text resizes the canvas.
    EXPECT_EQ(unmeasured.fit_width(), 40 + 40);
    unmeasured.set_text("abcdefghij");
    EXPECT_EQ(tk->call({unmeasured.canvas(), "cget", "-width"}).as_int(), 120);

    // Wrap width: the caption stays on one line when the canvas is 4 px wider.
    RoundButton b(*tk, ".", "Check formatting now", {});
    b.pack({{"side", tk::Obj("top")}});
    const int nat = static_cast<int>(tk->call({"font", "measure", "TkDefaultFont", b.text()}).as_int());
    // The 60 pixel case below must fall in the wrapping range, so the caption has to be wider than
    // that.
    ASSERT_GT(nat, 60);
    struct Case {
        int w;
        int wrap;
    };
    // For a natural width of 120, a canvas of 124 wraps at 122 and keeps one line. At 123 the 40
    // pixel margin is taken off, leaving 83. A canvas of 60 would leave 20, so the lower limit of
    // 40 applies.
    for (Case c : {Case{nat + 4, nat + 2}, Case{nat + 3, std::max(40, nat + 3 - 40)}, Case{60, 40}}) {
        SCOPED_TRACE(c.w);
        tk->call({b.canvas(), "configure", "-width", c.w});
        settle(*tk);
        CanvasProbe cv{*tk, b.canvas()};
        EXPECT_EQ(std::stoi(cv.cget(cv.of_type("text").at(0), "-width")), c.wrap);
    }
}

TEST(RoundButton, VectorIconSitsLeftOfTheCaption) {
    MQ_NEW_TK(tk);
    RoundButtonOptions o;
    o.icon = "search";
    RoundButton b(*tk, ".", "abcd", {}, o);
    // Kept as a double because half of an odd width is used below.
    const double tw = tk->call({"font", "measure", "TkDefaultFont", "abcd"}).as_double();
    b.pack({{"side", tk::Obj("top")}});
    settle(*tk);
    CanvasProbe cv{*tk, b.canvas()};
    int w = static_cast<int>(tk->call({"winfo", "width", b.canvas()}).as_int());
    auto text = cv.of_type("text").at(0);
    // With an icon the caption's centre moves 8 pixels right of the canvas centre.
    EXPECT_DOUBLE_EQ(cv.coords(text)[0], w / 2.0 + 8);
    auto lens = cv.of_type("oval").at(0);  // the search icon's lens, 16 px
    auto box = cv.coords(lens);
    double icon_cx = w / 2.0 - tw / 2 - 15;
    // The lens begins at 4 on a 24 unit grid centred on 12. Drawn at 16 pixels that is (4 - 12) *
    // 16 / 24, about 5.33 pixels left of the icon's centre.
    EXPECT_NEAR(box[0], icon_cx + (4 - 12) * 16.0 / 24, 1e-9);
    b.set_enabled(false);
    // The oval is looked up afresh because a redraw may replace the canvas items. The icon takes
    // the same disabled colour as the caption.
    EXPECT_EQ(cv.cget(cv.of_type("oval").at(0), "-outline"), std::string(BTN_DISABLED_FG));
}

TEST(RoundButton, HidingAndShowingRestoresThePackedPlace) {
    MQ_NEW_TK(tk);
    tk->call({"frame", ".a", "-width", 10, "-height", 10});
    tk->call({"frame", ".z", "-width", 10, "-height", 10});
    tk->call({"pack", ".a", ".z"});
    RoundButton b(*tk, ".", "Fix", {});
    b.set_visible(true);  // already flagged visible: nothing packed
    EXPECT_EQ(tk->call({"winfo", "manager", b.path()}).str(), "");
    b.pack({{"side", tk::Obj("top")}, {"pady", tk::Obj(4)}});
    // The button is packed last, after `.a` and `.z`. The anchor does not move it now, but names
    // the widget it goes in front of when shown again.
    b.pack_anchor(".a");
    b.set_visible(false);
    EXPECT_EQ(tk->call({"winfo", "manager", b.path()}).str(), "");
    b.set_visible(true);
    auto order = tk->call({"pack", "slaves", "."}).elements();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].str(), b.path());  // back before its anchor
    // pack info returns names and values in one flat list, and the value of -pady is the element
    // at index 15.
    EXPECT_EQ(tk->call({"pack", "info", b.path()}).elements().at(15).str(), "4");  // -pady kept

    // Passing no anchor leaves `.a` remembered, while packing anew forgets it. Hiding and showing
    // therefore puts the button at the end this time.
    b.pack_anchor(std::nullopt);  // keeps the anchor
    b.pack({{"side", tk::Obj("top")}});  // a new pack drops it
    b.set_visible(false);
    b.set_visible(true);
    EXPECT_EQ(tk->call({"pack", "slaves", "."}).elements().back().str(), b.path());
    settle(*tk);
}

TEST(RoundButton, TinyCanvasShowsNothing) {
    MQ_NEW_TK(tk);
    auto b = packed_button(*tk, "primary");
    // Without fill the packer does not stretch the button across the window, so the 2 pixel width
    // set next can take effect.
    tk->call({"pack", "configure", b->path(), "-fill", "none"});
    tk->call({b->canvas(), "configure", "-width", 2, "-height", 40});
    settle(*tk);
    CanvasProbe cv{*tk, b->canvas()};
    EXPECT_TRUE(cv.items().empty());
}

}  // namespace
}  // namespace mq::ui

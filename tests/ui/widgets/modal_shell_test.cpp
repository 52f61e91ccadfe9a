/*
 * Drives a ModalShell on a live Tk interpreter and reads the outcome back from Tk itself:
 * geometry, canvas items, pack order and scroll region. The placement table alone needs no
 * display. The other tests first give the root window a known size, build a shell on it, and let
 * Tk settle before measuring, because requested and actual sizes are only current once pending
 * layout work has run. They also call the shell's own steps directly, such as drawing, scroll
 * syncing and clicks, to pin the thresholds at which its layout changes.
 */
#include "ui/widgets/modal_shell.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/display_env.h"
#include "ui/widgets/canvas_probe.h"

namespace mq::ui {
namespace {

using test::CanvasProbe;
using test::settle;

int winfo(tk::Interp& tk, const char* what, const std::string& w) {
    return static_cast<int>(tk.call({"winfo", what, w}).as_int());
}

// Settling here matters: until Tk has laid the root out, its size reads as 1x1, and a dialog
// centred on that lands off-screen, as in the placement table's fourth case.
void place_root(tk::Interp& tk) {
    tk.call({"wm", "geometry", ".", "800x700+100+50"});
    settle(tk);
}

TEST(ModalShell, PlacementCentresOnTheParent) {
    struct Case {
        int width;
        std::optional<int> height;
        int px, py, pw, ph;
        const char* geometry;
    };
    // The offset is the parent's origin plus half the spare room, rounded down even when negative:
    // for 601 on a parent 100 wide at 10, (100 - 601) / 2 gives -251, so x is -241, where plain
    // int division would give -240. A height that is absent or 0 yields 400 in the size, but the y
    // matches a height of 350: 50 + (700 - 350) / 2 = 225. In "+-300" the plus still measures from
    // the left edge; a bare "-300" would measure from the right.
    const Case cases[] = {
        {600, std::nullopt, 100, 50, 800, 700, "600x400+200+225"},
        {600, 0, 100, 50, 800, 700, "600x400+200+225"},
        {600, 500, 100, 50, 800, 700, "600x500+200+150"},
        {600, 300, 0, 0, 1, 1, "600x300+-300+-150"},  // parent not laid out yet
        {601, 301, 10, 10, 100, 100, "601x301+-241+-91"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.geometry);
        EXPECT_EQ(ModalShell::placement(c.width, c.height, c.px, c.py, c.pw, c.ph), c.geometry);
    }
}

TEST(ModalShell, DrawsOneCardPerResizeAndShowsTheSeparatorOnce) {
    MQ_NEW_TK(tk);
    place_root(*tk);
    for (bool sticky : {false, true}) {
        SCOPED_TRACE(sticky);
        ModalShellOptions o;
        o.height = 420;
        o.sticky_actions = sticky;
        o.bg = "";
        ModalShell shell(*tk, ".", "Review", o);
        settle(*tk);
        EXPECT_EQ(tk->call({shell.path(), "cget", "-bg"}).str(), "#F4F8F8");
        EXPECT_EQ(tk->call({"wm", "resizable", shell.path()}).str(), "0 0");
        CanvasProbe cv{*tk, shell.canvas()};
        // Sticky actions add one more item under the "modal" tag. The count must hold after the
        // redraws below, so each draw replaces the earlier items instead of piling up.
        std::size_t want = sticky ? 3u : 2u;
        EXPECT_EQ(cv.items("modal").size(), want);
        shell.draw(std::pair{500, 300});
        shell.draw(std::pair{510, 310});
        shell.draw(std::pair{2, 300});  // too small: the drawing stays
        EXPECT_EQ(cv.items("modal").size(), want);
        EXPECT_EQ(cv.coords(cv.items("modal").at(1)).size(), 64u);
        EXPECT_EQ(cv.type(cv.items().back()), "window");

        // An empty manager name means the separator exists but is not packed yet.
        EXPECT_EQ(tk->call({"winfo", "manager", shell.separator()}).str(), "");
        tk->call({"frame", shell.content() + ".body", "-height", 40});
        tk->call({"pack", shell.content() + ".body"});
        shell.show_separator();
        shell.show_separator();
        auto order = tk->call({"pack", "slaves", shell.inner()}).elements();
        ASSERT_GE(order.size(), 3u);
        EXPECT_EQ(order[0].str(), shell.title_label());
        EXPECT_EQ(order[1].str(), shell.separator());
        EXPECT_EQ(order[2].str(), shell.content());
    }
}

TEST(ModalShell, ScrollbarComesAndGoesWithHysteresis) {
    MQ_NEW_TK(tk);
    place_root(*tk);
    ModalShellOptions o;
    o.height = 500;
    ModalShell shell(*tk, ".", "Questionnaire", o);
    std::string body = shell.content() + ".body";
    tk->call({"frame", body, "-height", 1, "-width", 10});
    tk->call({"pack", body});
    settle(*tk);
    // The body is 1 high here, so the rest of the inner frame's required height is fixed overhead.
    // Subtracting it lets sync_with turn a wanted inner height into a body height.
    const int base = winfo(*tk, "reqheight", shell.inner()) - 1;
    auto sync_with = [&](int inner_height) {
        tk->call({body, "configure", "-height", inner_height - base});
        // Tk recomputes required sizes when idle, so without this flush the check below would read
        // the old height.
        tk->call({"update", "idletasks"});
        ASSERT_EQ(winfo(*tk, "reqheight", shell.inner()), inner_height);
        shell.sync_scroll(600, 500);
    };
    auto packed = [&] { return tk->call({"winfo", "manager", shell.scrollbar()}).str() == "pack"; };

    // A 600x500 shell leaves a 598x498 view, one pixel lost on each side. Content shorter than
    // that is stretched to 498, so the scroll region never falls below the view.
    sync_with(300);
    EXPECT_FALSE(packed());
    EXPECT_EQ(tk->call({shell.canvas(), "cget", "-scrollregion"}).str(), "0 0 598 498");
    EXPECT_EQ(tk->call({shell.canvas(), "itemcget", "1", "-height"}).str(), "498");
    // The steps depend on their order. From hidden, 502 is within 4 pixels of the 498 view and
    // shows nothing, while 503 brings the scrollbar. Once shown, it survives 495 and goes at 493,
    // so a height hovering near 498 cannot make it flicker.
    sync_with(502);
    EXPECT_FALSE(packed());
    sync_with(503);
    EXPECT_TRUE(packed());
    sync_with(495);
    EXPECT_TRUE(packed());
    sync_with(493);
    EXPECT_FALSE(packed());
    sync_with(900);
    EXPECT_EQ(tk->call({shell.canvas(), "cget", "-scrollregion"}).str(), "0 0 598 900");

    // The wheel scrolls by pixels and always ends the event's handling.
    tk::Event notch;
    // Button 5 is the wheel turned down on X11; one notch moves the view 120 pixels. The empty
    // event further down moves nothing yet still returns Break.
    notch.num = 5;
    settle(*tk);
    EXPECT_EQ(shell.on_wheel(notch), tk::Flow::Break);
    EXPECT_EQ(static_cast<int>(tk->call({shell.canvas(), "canvasy", 0}).as_double()), 120);
    EXPECT_EQ(shell.on_wheel(tk::Event{}), tk::Flow::Break);
    EXPECT_EQ(static_cast<int>(tk->call({shell.canvas(), "canvasy", 0}).as_double()), 120);
}

TEST(ModalShell, ActionsStandRightToLeftAndCancelCloses) {
    MQ_NEW_TK(tk);
    place_root(*tk);
    auto shell = std::make_unique<ModalShell>(*tk, ".", "Feedback");
    int primary_runs = 0;
    RoundButton& ok = shell->add_primary_action("Send", [&] { ++primary_runs; });
    EXPECT_THROW(
        {
            try {
                shell->add_primary_action("Again");
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Modal already has a primary action");
                // Rethrown so that EXPECT_THROW still sees the exception after its text has been
                // compared.
                throw;
            }
        },
        std::runtime_error);
    EXPECT_EQ(shell->primary_button(), &ok);
    RoundButton& later = shell->add_secondary_action("Later");
    RoundButton& cancel = shell->add_cancel_action("Cancel");
    shell->refresh_layout();
    settle(*tk);
    EXPECT_GT(winfo(*tk, "rootx", ok.path()), winfo(*tk, "rootx", later.path()));
    EXPECT_GT(winfo(*tk, "rootx", later.path()), winfo(*tk, "rootx", cancel.path()));
    EXPECT_EQ(winfo(*tk, "height", ok.path()), 52);

    later.on_click();  // no command: nothing happens
    ok.on_click();
    EXPECT_EQ(primary_runs, 1);
    EXPECT_TRUE(shell->exists());
    // With no command of its own, cancel destroys the window while the shell object lives on, so
    // the reset below runs the destructor on a window already gone.
    cancel.on_click();
    EXPECT_FALSE(shell->exists());
    settle(*tk);
    shell.reset();

    ModalShell kept(*tk, ".", "Review");
    int cancels = 0;
    // A command given to cancel replaces the closing: the dialog stays open unless that command
    // closes it.
    RoundButton& own = kept.add_cancel_action("Back", [&] { ++cancels; });
    own.on_click();
    EXPECT_EQ(cancels, 1);
    EXPECT_TRUE(kept.exists());
}

// A body far taller than the dialog at 100 % and 200 % scaling: the
// scrollbar shows at full width beside the canvas and every action can be
// reached.
TEST(ModalShell, LongContentScrollsAndKeepsActionsReachableWhenScaled) {
    MQ_NEW_TK(tk);
    place_root(*tk);
    const double base = tk->call({"tk", "scaling"}).as_double();
    for (double scale : {1.0, 2.0}) {
        for (bool sticky : {false, true}) {
            SCOPED_TRACE(std::to_string(scale) + (sticky ? " sticky" : ""));
            // Set before the shell is built, and multiplied from the saved base so that passes do
            // not compound. The rows' font size is in points, so they grow with the scale.
            tk->call({"tk", "scaling", base * scale});
            ModalShellOptions o;
            o.height = 500;
            o.sticky_actions = sticky;
            ModalShell shell(*tk, ".", "Manual questionnaire", o);
            for (int i = 0; i < 30; ++i) {
                std::string row = shell.content() + ".r" + std::to_string(i);
                tk->call({"label", row, "-text", "Question " + std::to_string(i + 1), "-font",
                          tk::Obj::list({"Helvetica", 12}), "-bg", "#FFFFFF", "-anchor", "w"});
                tk->call({"pack", row, "-fill", "x"});
            }
            RoundButton& ok = shell.add_primary_action("Apply");
            shell.add_cancel_action("Cancel");
            shell.refresh_layout();
            settle(*tk);
            shell.refresh_layout();
            settle(*tk);

            ASSERT_EQ(tk->call({"winfo", "ismapped", shell.scrollbar()}).str(), "1");
            int sb_w = winfo(*tk, "width", shell.scrollbar());
            int cv_w = winfo(*tk, "width", shell.canvas());
            EXPECT_GE(sb_w, 10);  // not squeezed out
            // 600 is the default width: the scrollbar takes its room from the canvas and does not
            // widen the dialog.
            EXPECT_EQ(sb_w + cv_w, 600);
            int ih = winfo(*tk, "reqheight", shell.inner());
            auto region = tk->call({shell.canvas(), "cget", "-scrollregion"}).elements();
            EXPECT_EQ(region.at(3).as_int(), ih);

            tk->call({shell.canvas(), "yview", "moveto", 1.0});
            settle(*tk);
            int view_top = winfo(*tk, "rooty", shell.canvas());
            int view_bottom = view_top + winfo(*tk, "height", shell.canvas());
            int dialog_bottom = winfo(*tk, "rooty", shell.path()) + 500;
            int ok_top = winfo(*tk, "rooty", ok.path());
            int ok_bottom = ok_top + winfo(*tk, "height", ok.path());
            // Without sticky actions the button scrolls with the content, so at the end it must
            // lie inside the canvas view. Sticky ones are held to the dialog's bottom edge
            // instead, and may start up to 100 pixels above the view.
            EXPECT_GE(ok_top, view_top - (sticky ? 100 : 0));
            EXPECT_LE(ok_bottom, sticky ? dialog_bottom : view_bottom);
            EXPECT_GT(ok_bottom, ok_top);
            mq::test::save_screenshot("modal_long_" + std::to_string(static_cast<int>(scale * 100)) +
                                      (sticky ? "_sticky" : ""));
        }
    }
    tk->call({"tk", "scaling", base});
}

}  // namespace
}  // namespace mq::ui

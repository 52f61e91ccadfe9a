/*
 * Checks that the process is pinned as DPI-unaware on Windows, and that a window's geometry and Tk
 * scaling are put back after the display changes. One fake records the Windows calls and another
 * supplies measurements and records what is written to the window. A repair test takes a snapshot,
 * changes the window and passes both to restore_if_drifted, then compares the returned actions and
 * the recorded writes. The last test runs the same steps on a real Tk window, with the fake
 * platform reporting Windows so that the repair is active on other systems too.
 */
#include "ui/services/dpi.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/display_env.h"

namespace mq::ui::dpi {
namespace {

// Records every Windows call; the answers are set by the test.
struct RecordingPlatform : DpiPlatform {
    bool windows = true;
    // Makes the calls that check it throw, which leaves shcore as the remaining way to set the
    // awareness.
    bool user32_missing = false;
    int awareness = 0;
    std::vector<std::string> calls;
    bool is_windows() const override { return windows; }
    std::intptr_t get_thread_dpi_awareness_context() override {
        calls.push_back("GetThreadDpiAwarenessContext");
        if (user32_missing) throw std::runtime_error("missing");
        return 17;
    }
    int get_awareness_from_dpi_awareness_context(std::intptr_t ctx) override {
        calls.push_back("GetAwarenessFromDpiAwarenessContext " + std::to_string(ctx));
        return awareness;
    }
    bool set_process_dpi_awareness_context(std::intptr_t ctx) override {
        calls.push_back("SetProcessDpiAwarenessContext " + std::to_string(ctx));
        if (user32_missing) throw std::runtime_error("missing");
        // The call is recorded before this test, so the count is 1 on a first call and the setting
        // is accepted. Any earlier recorded call, a read included, makes it refuse.
        return calls.size() < 2;  // Windows refuses every setting after the first
    }
    void shcore_set_process_dpi_awareness(int v) override {
        calls.push_back("SetProcessDpiAwareness " + std::to_string(v));
    }
};

// A root window whose measurements the test sets; records what is set.
struct FakeWindow : DisplayWindow {
    // These defaults equal the `base` snapshot of the repair test, so an untouched window counts
    // as unchanged.
    int w = 1126, h = 640, px = 100, py = 80, sw = 2560, sh = 1440;
    double fp = 96.0, sc = 1.3333;
    // Makes screen_width throw, like a window that is gone; the other measurements still answer.
    bool fail_screen = false;
    // Counts measurements other than the screen size. Zero after a call shows that it returned
    // without looking at the window.
    int reads = 0;
    std::vector<std::string> sets;
    int width() override { return ++reads, w; }
    int height() override { return ++reads, h; }
    int x() override { return ++reads, px; }
    int y() override { return ++reads, py; }
    int screen_width() override {
        if (fail_screen) throw std::runtime_error("gone");
        return sw;
    }
    int screen_height() override { return sh; }
    double fpixels_inch() override { return ++reads, fp; }
    double scaling() override { return ++reads, sc; }
    // std::to_string writes six decimals, so 1.3333 is recorded as "scaling 1.333300".
    void set_scaling(double v) override { sets.push_back("scaling " + std::to_string(v)); }
    void set_geometry(const std::string& g) override { sets.push_back(g); }
    void update_idletasks() override {}
};

TEST(DpiPin, OffWindowsNothingIsCalledAndTheAnswerIsNA) {
    RecordingPlatform p;
    p.windows = false;
    EXPECT_EQ(pin_process_dpi_awareness(p), "N/A");
    EXPECT_EQ(last_pin(), "N/A");
    EXPECT_EQ(awareness_name(p), "N/A");
    EXPECT_TRUE(p.calls.empty());
    EXPECT_EQ(pin_process_dpi_awareness(system_dpi_platform()), "N/A");  // this build's own platform

    FakeWindow win;
    DisplaySnapshot s = snapshot(win, p);
    EXPECT_EQ(s.geo, (std::array<int, 4>{1126, 640, 100, 80}));
    EXPECT_EQ(s.fpixels, 96.0);
    EXPECT_EQ(s.awareness, -1);
    // The snapshot has measured the window, even off Windows, so the count starts again for the
    // repair.
    win.reads = 0;
    // 96 to 144 would be a 1.5 times resolution change on Windows; here the repair must not even
    // read it.
    win.fp = 144;
    EXPECT_TRUE(restore_if_drifted(win, s, p).empty());
    EXPECT_EQ(win.reads, 0);
}

TEST(DpiPin, WindowsPinsUnawareOnceAndFallsBackToShcore) {
    RecordingPlatform p;
    // The answer comes from reading the awareness back, where the fake's 0 gives UNAWARE. That is
    // why a refused setting can still report it.
    EXPECT_EQ(pin_process_dpi_awareness(p), "UNAWARE");
    EXPECT_EQ(pin_process_dpi_awareness(p), "UNAWARE");  // refused the second time, same answer
    EXPECT_EQ(p.calls[0], "SetProcessDpiAwarenessContext -1");
    EXPECT_EQ(last_pin(), "UNAWARE");

    RecordingPlatform old;
    old.user32_missing = true;
    // The first recorded call is the user32 attempt that throws and the second is the shcore
    // fallback. The fallback is made, but the read-back throws as well, so the answer stays N/A.
    EXPECT_EQ(pin_process_dpi_awareness(old), "N/A");  // cannot be read back
    EXPECT_EQ(old.calls[1], "SetProcessDpiAwareness 0");
    EXPECT_EQ(awareness_code(old), -1);
}

// A resolution change takes over the whole repair: the window is rescaled and a drifted scaling is
// left alone. Without one, geometry is compared first and scaling second, and each is written only
// if it drifted.
TEST(DpiRepair, EveryPathThroughTheRepair) {
    struct Case {
        const char* name;
        DisplaySnapshot snap;
        // A plain function pointer, so the lambdas in the table cannot capture anything; they
        // change just the window they are given.
        void (*change)(FakeWindow&);
        std::vector<std::string> acted;
        std::vector<std::string> sets;
    };
    const DisplaySnapshot base{std::array<int, 4>{1126, 640, 100, 80}, 1.3333, 96.0, 0};
    // Varies the saved geometry alone. A saved x of -1200 is written as "+-1200", because in Tk a
    // bare "-1200" would count from the right edge of the screen.
    auto at = [&](int w, int h, int x, int y) {
        DisplaySnapshot s = base;
        s.geo = std::array<int, 4>{w, h, x, y};
        return s;
    };
    // An empty optional stands for a measurement that could not be taken; the step that needs it
    // is skipped and the rest still runs.
    DisplaySnapshot no_fp = base;
    no_fp.fpixels.reset();
    DisplaySnapshot no_geo = base;
    no_geo.geo.reset();
    // Going from 96 to 144 pixels per inch gives 1.5, so 1126x640 becomes 1689x960. On the
    // 1280x800 screen the size is held to 1264x736 and the position moves to +16+24. Halves round
    // to even: 1687.5 gives 1688 and 1690.5 gives 1690. On a screen 300 wide the width stops at
    // 320 and x becomes 0.
    const Case cases[] = {
        {"nothing changed", base, [](FakeWindow&) {}, {}, {}},
        {"resolution up, scaling not put back", base,
         [](FakeWindow& w) { w.fp = 144, w.sc = 2.0; }, {"geometry x1.500"}, {"1689x960+100+80"}},
        {"resolution up on a small screen", at(1126, 640, 300, 200),
         [](FakeWindow& w) { w.fp = 144, w.sw = 1280, w.sh = 800; }, {"geometry x1.500"}, {"1264x736+16+24"}},
        {"even rounding, 1125", at(1125, 640, 0, 0), [](FakeWindow& w) { w.fp = 144; }, {"geometry x1.500"},
         {"1688x960+0+0"}},
        {"even rounding, 1127", at(1127, 640, 0, 0), [](FakeWindow& w) { w.fp = 144; }, {"geometry x1.500"},
         {"1690x960+0+0"}},
        {"narrow screen caps the width at 320", base, [](FakeWindow& w) { w.fp = 144, w.sw = 300; },
         {"geometry x1.500"}, {"320x960+0+80"}},
        {"half a pixel per inch is no change", base, [](FakeWindow& w) { w.fp = 96.5; }, {}, {}},
        {"moved by one pixel", base, [](FakeWindow& w) { w.px = 101; }, {}, {}},
        {"moved by two pixels", base, [](FakeWindow& w) { w.px = 102, w.h = 500; }, {"geometry"},
         {"1126x640+100+80"}},
        {"left of the primary screen, unclamped", at(1126, 640, -1200, 80), [](FakeWindow&) {}, {"geometry"},
         {"1126x640+-1200+80"}},
        {"geometry and scaling", base, [](FakeWindow& w) { w.w = 900, w.sc = 2.0; }, {"geometry", "tk scaling"},
         {"1126x640+100+80", "scaling 1.333300"}},
        {"no fpixels: no resolution step", no_fp, [](FakeWindow& w) { w.fp = 144, w.sc = 2.0; }, {"tk scaling"},
         {"scaling 1.333300"}},
        {"no geometry: scaling only", no_geo, [](FakeWindow& w) { w.px = 500, w.sc = 1.0; }, {"tk scaling"},
         {"scaling 1.333300"}},
        {"screen unreadable in the resolution step", base, [](FakeWindow& w) { w.fp = 144, w.fail_screen = true, w.sc = 2; },
         {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPlatform p;
        FakeWindow win;
        c.change(win);
        EXPECT_EQ(restore_if_drifted(win, c.snap, p), c.acted);
        EXPECT_EQ(win.sets, c.sets);
    }
    RecordingPlatform p;
    FakeWindow win;
    // Without a snapshot there is nothing to compare with, so the window is not measured.
    EXPECT_TRUE(restore_if_drifted(win, std::nullopt, p).empty());
    EXPECT_EQ(win.reads, 0);
}

TEST(DpiTk, SnapshotOfARealWindowAndAnUnchangedRepair) {
    MQ_NEW_TK(tk);
    tk->call({"wm", "geometry", ".", "300x200+40+30"});
    // The window manager applies the geometry asynchronously, so events are processed before the
    // snapshot is taken.
    tk->pump_for(100);
    tk->call({"update"});
    TkDisplayWindow win(*tk);
    RecordingPlatform windows;  // take the Windows path against the real toolkit
    DisplaySnapshot s = snapshot(win, windows);
    ASSERT_TRUE(s.geo);
    EXPECT_EQ((*s.geo)[0], 300);
    EXPECT_EQ((*s.geo)[1], 200);
    ASSERT_TRUE(s.fpixels && s.scaling);
    // Tk's scaling is pixels per point and an inch has 72 points: 96 pixels per inch is 1.3333.
    EXPECT_NEAR(*s.fpixels / 72.0, *s.scaling, 0.01);
    EXPECT_TRUE(restore_if_drifted(win, s, windows).empty());

    tk->call({"tk", "scaling", 2.5});
    // Tk's scaling and "1i" move together on X11: the repair sees a new
    // resolution and rescales the window.
    auto acted = restore_if_drifted(win, s, windows);
    ASSERT_EQ(acted.size(), 1u);
    // Checks the prefix alone, since the factor depends on the resolution of the test display.
    EXPECT_EQ(acted[0].rfind("geometry x", 0), 0u);
    // Measuring a destroyed window fails, and the snapshot must report that as a missing geometry,
    // not as an exception.
    tk->call({"destroy", "."});
    EXPECT_TRUE(snapshot(win, windows).geo == std::nullopt);
}

}  // namespace
}  // namespace mq::ui::dpi

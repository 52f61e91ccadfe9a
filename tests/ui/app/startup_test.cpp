// Start-up: the window starts hidden, draws its first frame off-screen and
// then moves into place; the App's state, handlers and error report.
#include <chrono>

#include "support/time_limit.h"
#include "ui/app/app_fixture.h"

namespace mq::test {
namespace {

using Clock = std::chrono::steady_clock;

TEST_F(AppTest, StartsHiddenThenPlacesTheWindowAfterTheFirstFrame) {
    MQ_NEED_DISPLAY();
    ui::App& a = make_app();
    EXPECT_EQ(call({"wm", "state", "."}), "withdrawn");
    EXPECT_EQ(call({"wm", "title", "."}), "Margent Quire");
    const ui::StartGeometry want = ui::start_geometry(winfo("screenwidth", "."), winfo("screenheight", "."));
    EXPECT_EQ(a._start_geometry, want.text());
    const auto min = tk->call({"wm", "minsize", "."}).elements();
    EXPECT_EQ(min.at(0).as_int(), want.min_w);
    EXPECT_EQ(min.at(1).as_int(), want.min_h);

    // The first frame is drawn while the window is still off-screen.
    const auto start = Clock::now();
    auto st = ui::show_window(a);
    EXPECT_TRUE(st->moved_off);
    EXPECT_EQ(st->pos, want.text().substr(want.text().find('+')));
    while (!st->done && Clock::now() - start < mq::testing::time_limit(std::chrono::seconds(5))) tk->pump_for(20);
    EXPECT_TRUE(st->done);
    // Drawn by the first frame, not placed by the fallback (which flushes
    // nothing): the window's own four-second bound holds in every build.
    EXPECT_TRUE(a._first_layout_flushed);
    EXPECT_EQ(st->placed_from, want.text().substr(0, want.text().find('+')) + "+20000+20000");
    EXPECT_TRUE(a._first_layout_done);
    settle();
    EXPECT_EQ(call({"wm", "state", "."}), "normal");
    EXPECT_EQ(winfo("x", "."), want.x);
    EXPECT_EQ(winfo("y", "."), want.y);
    EXPECT_EQ(winfo("width", "."), want.w);  // placing moves, never resizes
    EXPECT_EQ(winfo("height", "."), want.h);

    // A later poll does nothing; the topmost flag was cleared.
    a._first_frame_cb = [] { FAIL() << "the first-frame callback ran twice"; };
    a._schedule_first_layout();
    tk->pump_for(200);
    EXPECT_EQ(call({"wm", "attributes", ".", "-topmost"}), "0");
}

TEST_F(AppTest, WithoutARealWidthTheFallbackPlacesTheWindowAfterFourSeconds) {
    MQ_NEED_DISPLAY();
    ui::App& a = make_app([](ui::AppServices& s) { s.root_width = [] { return 1; }; });
    const auto start = Clock::now();
    auto st = ui::show_window(a);
    while (!st->done && Clock::now() - start < mq::testing::time_limit(std::chrono::seconds(6))) tk->pump_for(50);
    const auto took = Clock::now() - start;
    EXPECT_TRUE(st->done);
    EXPECT_GE(took, std::chrono::milliseconds(3900));
    EXPECT_FALSE(a._first_layout_flushed);  // moved, not laid out or flushed
    EXPECT_FALSE(a._first_frame_cb == nullptr);
    settle();
    EXPECT_LT(winfo("x", "."), 20000);
}

TEST_F(AppTest, AFailingFirstFrameCallbackIsClearedAndNeverRunsAgain) {
    MQ_NEED_DISPLAY();
    ui::App& a = make_app();
    call({"wm", "deiconify", "."});
    settle();
    int runs = 0;
    a.on_first_frame_ready([&] {
        ++runs;
        throw std::runtime_error("boom");
    });
    a._schedule_first_layout();
    a._first_layout_flushed = false;
    a._schedule_first_layout();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(a._first_frame_cb);
}

TEST_F(AppTest, ClosingTheWindowSoonCancelsTheResizePassAndMarksItClosing) {
    MQ_NEED_DISPLAY();
    ui::App& a = make_app();
    ASSERT_TRUE(a._resize_after && a._resize_after->pending());
    // A child going (as in the language switch) is not the window closing.
    // <Destroy> bindings run inside the destroy command itself; no event
    // pumping here, so the resize pass (a short timer) cannot have run yet.
    tk->call({"destroy", a.bar_left});
    EXPECT_FALSE(a._closing);
    EXPECT_TRUE(a._resize_after && a._resize_after->pending());
    tk->call({"destroy", "."});
    EXPECT_TRUE(a._closing);
    EXPECT_FALSE(a._resize_after);
}

TEST_F(AppTest, CallbackErrorsGoToTheErrorStreamWithTheirTrace) {
    MQ_NEED_DISPLAY();
    ui::App& a = make_app();
    call({"wm", "deiconify", "."});
    settle();
    opener.fail = true;
    call({"event", "generate", a.footer_site, "<Button-1>"});
    settle();
    const std::string report = err.str();
    EXPECT_NE(report.find("no opener here"), std::string::npos) << report;
    EXPECT_NE(report.find("TclError: no opener here"), std::string::npos) << report;
    // The window goes on: no dialog, the link works once the opener does.
    opener.fail = false;
    call({"event", "generate", a.footer_site, "<Button-1>"});
    settle();
    EXPECT_EQ(opener.opened, std::vector<std::string>{"https://margentquire.org"});
    EXPECT_EQ(call({"winfo", "children", "."}).find("bgerror"), std::string::npos);
}

TEST_F(AppTest, AWheelEventBeforeTheBodyExistsDoesNothing) {
    MQ_NEED_DISPLAY();
    ui::App& a = make_app();
    a._main_scroll.reset();
    ui::tk::Event e;
    e.num = 5;
    EXPECT_NO_THROW(a._on_wheel(e));
}

}  // namespace
}  // namespace mq::test

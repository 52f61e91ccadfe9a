// The launch check in the window with a fake version source: an update
// brings the banner, none or a failure shows nothing, a slow source never
// holds up the window, one worker runs at a time and a language switch
// announces the answer again without asking anew. Update, Later and the
// dismissed version; a screenshot of the banner.
#include <atomic>
#include <chrono>
#include <thread>

#include "ui/app/app_fixture.h"
#include "ui/services/settings.h"

namespace mq::test {
namespace {

struct FakeSource {
    std::shared_ptr<std::atomic<int>> calls = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> released = std::make_shared<std::atomic<bool>>(false);
    ~FakeSource() { *released = true; }  // before the window goes, so no worker is left waiting
    ui::VersionSource make(std::optional<Value> answer, int delay_ms = 0) {
        return [calls = calls, answer, delay_ms](const std::string&) {
            ++*calls;
            if (delay_ms) std::this_thread::sleep_for(std::chrono::milliseconds(delay_ms));
            return answer;
        };
    }
    // A source that answers only once the test releases it (or after 30 s).
    ui::VersionSource held(std::optional<Value> answer) {
        return [calls = calls, released = released, answer](const std::string&) {
            ++*calls;
            for (int waited = 0; !*released && waited < 30000; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return answer;
        };
    }
};

class LaunchCheckTest : public AppTest {
protected:
    std::vector<std::string> banners() {
        std::vector<std::string> out;
        for (const auto& w : tk->call({"winfo", "children", "."}).elements())
            if (w.str().find("update_banner") != std::string::npos) out.push_back(w.str());
        return out;
    }
    bool wait_banner(int ms = 2000) {
        for (int i = 0; i < ms / 20 && banners().empty(); ++i) tk->pump_for(20);
        return !banners().empty();
    }
    ui::App& start(ui::VersionSource source) {
        return make_app([&](ui::AppServices& s) { s.version_source = std::move(source); });
    }
    FakeSource fake;
};

TEST_F(LaunchCheckTest, NewerVersionShowsTheBannerAndUpdateOpensItsAddress) {
    MQ_NEED_DISPLAY();
    ui::App& a = start(fake.make(ui::version_result(true, "2.0.0", "https://updates.example.org/dl")));
    ASSERT_TRUE(wait_banner());
    EXPECT_FALSE(a._launch_polling);
    const std::string b = banners().front();
    EXPECT_EQ(call({b + ".body", "cget", "-text"}), "Version 2.0.0 is out (you have 1.2.3).");
    EXPECT_EQ(call({b + ".title", "cget", "-text"}), "\u2B06  A new version is available");
    EXPECT_EQ(call({"wm", "overrideredirect", b}), "1");
    // Centred over the main window, 8 pixels below its client area's top.
    settle();
    EXPECT_EQ(winfo("rooty", b), winfo("rooty", ".") + 8);
    save_window_screenshot("update_banner_en", call({"winfo", "id", b}));

    a._open_update(Value("https://updates.example.org/dl"));
    a._open_update(Value());
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"https://updates.example.org/dl", std::string(ui::BRAND_BUY_URL)}));
    EXPECT_EQ(banners().size(), 1u);  // Update leaves it open
}

TEST_F(LaunchCheckTest, LaterRemembersTheVersionAndASwitchReusesTheAnswer) {
    MQ_NEED_DISPLAY();
    ui::App& a = start(fake.make(ui::version_result(true, "2.0.0", "https://updates.example.org/dl")));
    ASSERT_TRUE(wait_banner());
    // A language switch announces the same answer again, in Chinese, without a second request.
    a._set_lang("zh");
    ASSERT_TRUE(wait_banner());
    EXPECT_EQ(fake.calls->load(), 1);
    const std::string b = banners().front();
    EXPECT_EQ(call({b + ".row.later", "cget", "-text"}), ui::t("zh", "upd_later"));
    tk->call({b + ".row.later", "invoke"});
    settle();
    EXPECT_TRUE(banners().empty());
    EXPECT_EQ(ui::App::_dismissed_version(), Value("2.0.0"));
    // The dismissed version brings no banner; another one does.
    a._set_lang("en");
    tk->pump_for(600);
    EXPECT_TRUE(banners().empty());
    a._show_update_banner(Value("2.0.1"), Value());
    EXPECT_EQ(banners().size(), 1u);
    a._show_update_banner(Value(""), Value());
    a._show_update_banner(Value(), Value());
    EXPECT_EQ(banners().size(), 1u);
}

TEST_F(LaunchCheckTest, NoUpdateOrAFailureShowsNothing) {
    MQ_NEED_DISPLAY();
    struct Case {
        const char* name;
        std::optional<Value> answer;
        bool still_polling;
    } cases[] = {
        {"same or older", ui::version_result(false, "1.2.3", "u"), false},
        {"no version member", Value(Map{{"other", 1}}), false},
        {"version is a text", Value(Map{{"version", "2.0"}}), false},
        {"failure", std::nullopt, true},
    };
    for (const auto& c : cases) {
        ui::App& a = start(fake.make(c.answer));
        tk->pump_for(700);
        EXPECT_TRUE(banners().empty()) << c.name;
        EXPECT_EQ(a._launch_polling, c.still_polling) << c.name;
        app.reset();
    }
    EXPECT_TRUE(err.str().empty());
}

TEST_F(LaunchCheckTest, SlowSourceNeverHoldsUpTheWindowAndRunsOnce) {
    MQ_NEED_DISPLAY();
    // The source answers only when released: the window is built and
    // switched twice while the worker still waits (no clock bound, which a
    // loaded machine or a sanitizer build would break).
    ui::App& a = start(fake.held(ui::version_result(true, "3.0", "https://updates.example.org/dl")));
    a._set_lang("zh");
    a._set_lang("en");
    EXPECT_TRUE(a._launch_q->worker_running());
    *fake.released = true;
    ASSERT_TRUE(wait_banner(10000));
    EXPECT_EQ(fake.calls->load(), 1);  // the switches started no second worker
}

TEST_F(LaunchCheckTest, ClosingWindowLeavesAQueuedAnswerUnhandled) {
    MQ_NEED_DISPLAY();
    ui::App& a = start(fake.make(ui::version_result(true, "2.0", "u"), 300));
    a._closing = true;
    for (int waited = 0; a._launch_q->worker_running() && waited < 10000; waited += 100) tk->pump_for(100);
    tk->pump_for(300);  // a poll that is still due runs and sees the window closing
    EXPECT_FALSE(a._launch_polling);
    EXPECT_TRUE(banners().empty());
    EXPECT_TRUE(a._launch_q->take());  // still there, never read
}

TEST_F(LaunchCheckTest, NothingConfiguredMakesNoRequest) {
    MQ_NEED_DISPLAY();
    ui::App& a = make_app();  // the default build configures no version source
    EXPECT_FALSE(a._launch_polling);
    EXPECT_FALSE(a._launch_q->worker_running());
}

}  // namespace
}  // namespace mq::test

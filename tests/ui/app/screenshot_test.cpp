// Screenshots of the empty window in English and Chinese at 100 % and
// 200 % display scaling, saved as artifacts of the test run.
#include <filesystem>

#include "ui/app/app_fixture.h"
#include "ui/services/settings.h"

namespace mq::test {
namespace {

class ScreenshotTest : public AppTest, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(ScreenshotTest, EmptyWindow) {
    MQ_NEED_DISPLAY();
    const auto [lang, percent] = GetParam();
    ASSERT_TRUE(ui::save_lang(lang));
    // Display scaling as the toolkit sees it: pixels per point.
    const double base = 96.0 / 72.0;
    tk->call({"tk", "scaling", base * percent / 100.0});
    ui::App& a = make_app();
    EXPECT_EQ(a.lang, lang);
    auto st = ui::show_window(a);
    for (int i = 0; i < 100 && !st->done; ++i) tk->pump_for(20);
    ASSERT_TRUE(st->done);
    tk->pump_for(400);
    settle();
    // Every group of the header lies inside the window, the body below it.
    EXPECT_GE(winfo("y", a._main_scroll->path()), a._top_gap());
    EXPECT_LE(winfo("x", a._hdr_nav) + winfo("width", a._hdr_nav), winfo("width", ".") - 32);
    const std::string name = std::string("main_window_") + lang + "_" + std::to_string(percent);
    if (!save_screenshot(name)) GTEST_SKIP() << "no screenshot tool";
    EXPECT_GT(std::filesystem::file_size(artifacts_dir() + "/" + name + ".png"), 1000u);
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotTest,
                         ::testing::Values(std::pair{"en", 100}, std::pair{"zh", 100}, std::pair{"en", 200},
                                           std::pair{"zh", 200}),
                         [](const auto& info) {
                             return std::string(info.param.first) + "_" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace mq::test

// Screenshots of the empty window in English and Chinese at 100 % and
// 200 % display scaling, saved as artifacts of the test run.
#include <filesystem>

#include "cli/version.h"
#include "ui/app/app_fixture.h"
#include "ui/dialogs/review.h"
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

// The window as a user sees it, for the README: the program's own version,
// the sample paper picked, then a real check of it against the default
// style. Saved as readme_main_window.png and readme_check_result.png.
TEST_F(AppTest, ReadmeScreenshotsOfARealCheck) {
    MQ_NEED_DISPLAY();
    ASSERT_TRUE(ui::save_lang("en"));
    tk->call({"tk", "scaling", 96.0 / 72.0});
    ui::App& a = make_app([](ui::AppServices& s) { s.version = [] { return cli::app_version(); }; });
    a._start_geometry = "1180x820+0+0";
    tk->call({"wm", "geometry", ".", "1180x820"});
    auto st = ui::show_window(a);
    for (int i = 0; i < 100 && !st->done; ++i) tk->pump_for(20);
    const std::string paper = std::string(MQ_SOURCE_DIR) + "/examples/sample-paper.docx";
    a.docx_path.set(paper);
    a._on_input_changed();
    tk->pump_for(400);
    settle();
    EXPECT_EQ(call({a.bar_left, "cget", "-text"}), "Margent Quire · v" + cli::app_version());
    EXPECT_EQ(a._paper_name.empty() ? "" : call({a._paper_name, "cget", "-text"}), "sample-paper.docx");
    const std::string window = call({"winfo", "id", "."});
    if (save_window_screenshot("readme_main_window", window).empty()) GTEST_SKIP() << "no screenshot tool";

    a._run();
    ASSERT_FALSE(a._review_dialogs.empty()) << a._status_spec.text;
    a._review_dialogs.back()->win->primary_button()->on_click();
    ASSERT_EQ(a._phase, "results") << a._status_spec.text;
    tk->pump_for(400);
    settle();
    EXPECT_FALSE(save_window_screenshot("readme_check_result", window).empty());
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenshotTest,
                         ::testing::Values(std::pair{"en", 100}, std::pair{"zh", 100}, std::pair{"en", 200},
                                           std::pair{"zh", 200}),
                         [](const auto& info) {
                             return std::string(info.param.first) + "_" + std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace mq::test

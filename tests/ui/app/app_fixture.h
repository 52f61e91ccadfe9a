// A main window on the test display with recording fakes for the opener
// and the Windows-only calls, and the callback-error report caught.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ui/app/app.h"
#include "ui/display_env.h"

namespace mq::test {

struct RecordingOpener : ui::Opener {
    std::vector<std::string> opened;
    bool fail = false;
    void open(const std::string& url) override {
        if (fail) throw std::runtime_error("no opener here");
        opened.push_back(url);
    }
};

struct RecordingPlatform : ui::WindowPlatform {
    int suspends = 0, resumes = 0;
    std::vector<std::string> icons;
    bool native = false;
    bool smartscreen = false;
    void suspend_redraw(ui::tk::Interp&) override { ++suspends; }
    void resume_redraw(ui::tk::Interp&) override { ++resumes; }
    void set_icon_from_ico(ui::tk::Interp&, const std::string& path) override { icons.push_back(path); }
    bool has_native_icon() const override { return native; }
    bool warns_unsigned_programs() const override { return smartscreen; }
};

// The program's icon in the source tree.
std::string source_icon();

class AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the App; `tune` may adjust the services first.
    ui::App& make_app(std::function<void(ui::AppServices&)> tune = {});
    // Lets Tk lay out and draw everything pending.
    void settle();
    std::string call(std::initializer_list<ui::tk::Obj> words) { return tk->call(words).str(); }
    int winfo(const char* what, const std::string& w) {
        return static_cast<int>(tk->call({"winfo", what, w}).as_int());
    }

    std::unique_ptr<ui::tk::Interp> tk;
    std::unique_ptr<ui::App> app;
    RecordingOpener opener;
    RecordingPlatform platform;
    std::ostringstream err;
    std::optional<std::string> icon_file;
};

}  // namespace mq::test

#define MQ_NEED_DISPLAY() \
    if (!::mq::test::ensure_display()) GTEST_SKIP() << "no X display"

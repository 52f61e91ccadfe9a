// Window tests run on a private virtual display: the first test that asks
// starts one Xvfb for this test process (stopped at exit) and points
// DISPLAY at it. Without Xvfb an existing DISPLAY is used; with neither the
// window tests skip.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/tk/interp.h"

namespace mq::test {

// True once a display is usable.
bool ensure_display();

// The folder for screenshots and other artifacts of the test run (created).
std::string artifacts_dir();

// Writes a screenshot of the display's root window to
// artifacts_dir()/<name>.png (ImageMagick's import); false when that fails.
bool save_screenshot(const std::string& name);

// Writes a screenshot of one X window (Tk's `winfo id`) to
// artifacts_dir()/<name>.png and returns its path; "" when that fails.
std::string save_window_screenshot(const std::string& name, const std::string& window_id);

}  // namespace mq::test

// A fresh interpreter with its main window, or a skipped test.
#define MQ_NEW_TK(var)                                                   \
    if (!::mq::test::ensure_display()) GTEST_SKIP() << "no X display";  \
    std::unique_ptr<::mq::ui::tk::Interp> var = ::mq::ui::tk::Interp::create()

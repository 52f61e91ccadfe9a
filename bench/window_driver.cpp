/*
 * Drives the real window through synthetic button presses and times each step with a monotonic
 * clock. The constructor brings up the toolkit and App and waits for the first frame; check() must
 * then leave the primary button offering the fix before fix() can run. Both go through press(),
 * which settles the event queue so that the measured time includes the drawing. App state is
 * tested around each step, and a mismatch throws instead of yielding a figure.
 */
#include "window_driver.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "ui/dialogs/review.h"

namespace mq::bench {

namespace {

namespace fs = std::filesystem;

double now_ms() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void use_private_state_files() {
    // One folder per process, removed when the process ends.
    struct Folder {
        fs::path path = fs::temp_directory_path() / ("mq-window-bench-state-" + std::to_string(::getpid()));
        Folder() {
            std::error_code ec;
            fs::create_directories(path, ec);
        }
        ~Folder() {
            std::error_code ec;
            fs::remove_all(path, ec);
        }
    };
    // Created on the first call and kept until exit; later calls only set the same two paths
    // again.
    static const Folder folder;
    setenv("QRM_SETTINGS_FILE", (folder.path / "settings.json").c_str(), 1);
    setenv("QRM_RECENTS_FILE", (folder.path / "recents.json").c_str(), 1);
}

WindowDriver::WindowDriver(bool scripted) {
    ui::AppServices services;
    if (scripted) {
        // The App gets pointers to this object's own members, so they have to outlive it.
        services.dialogs = &paper_dialog_;
        services.workflow_dialogs = &boxes_;
    }
    // The gui command's path: open_toolkit, the App, show_window; the
    // window is placed by the first-frame callback, which is wrapped here
    // to note when it ran.
    const double t0 = now_ms();
    tk_ = ui::open_toolkit();
    toolkit_ms_ = now_ms() - t0;
    app_ = std::make_unique<ui::App>(*tk_, services);
    ui::show_window(*app_);
    bool framed = app_->_first_layout_flushed;
    if (!framed) {
        // The App's own callback is taken out and run inside the new one, since it still has to
        // place the window before the frame counts as drawn.
        auto place = std::move(app_->_first_frame_cb);
        app_->on_first_frame_ready([place = std::move(place), &framed] {
            if (place) place();
            framed = true;
        });
    }
    // Counted from t0, so a slow toolkit start uses up part of the 10 s.
    const double deadline = t0 + 10000;
    while (!framed && now_ms() < deadline)
        if (tk_->pump() == 0) ::usleep(200);
    if (!framed) throw std::runtime_error("the window's first frame did not come within 10 s");
    settle();
    start_ms_ = now_ms() - t0;
}

WindowDriver::~WindowDriver() {
    // The App was built on the interpreter and has to go before it.
    app_.reset();
    tk_.reset();
}

void WindowDriver::settle() {
    // `update` waits until the display has taken every request, then runs
    // every event and idle callback that is ready.
    tk_->call({"update"});
    tk_->call({"update", "idletasks"});
}

void WindowDriver::press(const std::string& canvas) {
    tk_->call({"event", "generate", canvas, "<Button-1>", "-x", 5, "-y", 5});
    settle();
}

double WindowDriver::check(const std::string& paper, double* review_ms) {
    ui::App& a = *app_;
    paper_dialog_.paper = paper;
    tk_->call({"event", "generate", a._paper_name, "<Button-1>", "-x", 2, "-y", 2});
    settle();
    if (a.docx_path.get() != paper) throw std::runtime_error("the paper row did not take " + paper);
    if (a._primary_action != "run") throw std::runtime_error("the primary button is not the check");
    // Closed review dialogs leave the list, so a new one is told by its
    // window's name.
    const std::string before = a._review_dialogs.empty() ? "" : a._review_dialogs.back()->win->path();

    // With t0 = 1000, t1 = 1040 and t2 = 1300, the review part is 40 ms and the whole check 300
    // ms.
    const double t0 = now_ms();
    press(a._check_btn->canvas());
    if (a._review_dialogs.empty() || a._review_dialogs.back()->win->path() == before ||
        !a._review_dialogs.back()->win->exists())
        throw std::runtime_error("no review dialog opened: " + a._status_spec.text);
    const double t1 = now_ms();
    press(a._review_dialogs.back()->win->primary_button()->canvas());
    const double t2 = now_ms();

    if (a._phase != "results") throw std::runtime_error("the check ended in " + a._phase + ": " + a._status_spec.text);
    if (review_ms) *review_ms = t1 - t0;
    return t2 - t0;
}

double WindowDriver::fix(const std::string& out) {
    ui::App& a = *app_;
    std::error_code ec;
    // With an earlier copy gone, a file found at `out` afterwards proves that this fix wrote it.
    fs::remove(out, ec);
    boxes_.save_as = out;
    boxes_.last_error.clear();
    if (a._primary_action != "fix") throw std::runtime_error("the primary button is not the fix");

    const double t0 = now_ms();
    press(a._check_btn->canvas());
    const double t1 = now_ms();

    if (a._phase != "fixed" || !fs::is_regular_file(out))
        throw std::runtime_error("the fix ended in " + a._phase + ": " + a._status_spec.text + " " + boxes_.last_error);
    return t1 - t0;
}

}  // namespace mq::bench

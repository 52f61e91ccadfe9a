// The desktop window driven from the benchmark as a user drives it: the
// toolkit brought up and the window built and shown the way the gui command
// does it, then a check and a fix of a paper through the window's own
// buttons, with the file dialogs and the workflow's boxes answered by
// script. Each step returns its wall-clock time in milliseconds.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "ui/app/app.h"
#include "ui/app/native_dialogs.h"
#include "ui/workflow/workflow_dialogs.h"

namespace mq::bench {

// The open-file dialog answered with the paper to check; every other
// native dialog is cancelled.
struct PaperDialog : ui::NativeDialogs {
    std::string paper;
    std::string open_file(ui::tk::Interp&, const std::string&, const std::vector<ui::FileType>&) override {
        return paper;
    }
    std::string save_file(ui::tk::Interp&, const std::string&, const std::vector<ui::FileType>&,
                          const std::string&) override {
        return {};
    }
    void show_info(ui::tk::Interp&, const std::string&, const std::string&) override {}
    void show_error(ui::tk::Interp&, const std::string&, const std::string&) override {}
};

// The fix's confirmation answered yes and its save dialog with `save_as`;
// the last error box is kept for the report of a failed step.
struct ScriptedBoxes : ui::WorkflowDialogs {
    std::string save_as;
    std::string last_error;
    bool ask_yes_no(const std::string&, const std::string&) override { return true; }
    void show_info(const std::string&, const std::string&) override {}
    void show_warning(const std::string& t, const std::string& m) override { last_error = t + ": " + m; }
    void show_error(const std::string& t, const std::string& m) override { last_error = t + ": " + m; }
    std::string save_file(const ui::SaveFileRequest&) override { return save_as; }
};

// Points the window's state files (language, recent sources) at a private
// temporary folder, so that a run neither reads nor changes the user's.
void use_private_state_files();

class WindowDriver {
public:
    // Brings the toolkit up, builds the App and shows it as the gui command
    // does, and returns once the first complete frame is drawn and no event
    // is ready. `scripted` installs the scripted dialogs (the check and fix
    // need them); without it every service is the gui command's own.
    // Throws (a toolkit error, or std::runtime_error when the first frame
    // never came).
    explicit WindowDriver(bool scripted);
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // From bringing the toolkit up to the first frame drawn and the event
    // queue idle.
    double start_ms() const { return start_ms_; }
    // The part of it spent bringing the toolkit up (before the App).
    double toolkit_ms() const { return toolkit_ms_; }

    // Picks `paper` through the paper row (not timed), then presses the
    // primary button and confirms the review dialog it opens; returns the
    // time from the press to the result drawn. `review_ms` receives the
    // part spent opening the review dialog. Throws when the check did not
    // end with a result.
    double check(const std::string& paper, double* review_ms = nullptr);
    // After check(): presses the primary button (the fix), which confirms
    // and saves the copy to `out`; returns the time from the press to the
    // fixed state drawn. Throws when no copy was written.
    double fix(const std::string& out);

    ui::App& app() { return *app_; }

private:
    void settle();
    void press(const std::string& canvas);

    PaperDialog paper_dialog_;
    ScriptedBoxes boxes_;
    std::unique_ptr<ui::tk::Interp> tk_;
    std::unique_ptr<ui::App> app_;
    double start_ms_ = 0, toolkit_ms_ = 0;
};

}  // namespace mq::bench

// The check run: the Check button tests the paper, builds the target and
// opens the review dialog; the dialog's confirmation runs the engine,
// keeps the report and shows the outcome. Failures show inline (_fail):
// a one-line red status, the status bar's error state and the whole text
// kept for "Save report"; never a modal dialog.
#include <filesystem>
#include <system_error>

#include "core/errors.h"
#include "core/text.h"
#include "engine/checker/run_check.h"
#include "engine/profile/profile.h"
#include "engine/report/markdown.h"
#include "ui/app/app.h"
#include "ui/workflow/failure_text.h"
#include "ui/workflow/workflow.h"

namespace mq::ui {

namespace {

constexpr FailureTitles CHECK_FAILED{"msg_check_error_title", "msg_check_error_unexpected"};

bool is_file(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

// The first line of `s`, at any line-break character.
std::string first_line(const std::string& s) {
    const auto lines = text::splitlines(s);
    return lines.empty() ? std::string() : lines.front();
}

}  // namespace

void App::_run() {
    if (_busy) return;
    const std::string path = docx_path.get();
    if (!is_file(path)) {
        _phase = "error";
        _refresh_rows();
        _set_status(tr("state_missing_paper"), "err", TextSpec{"state_missing_paper", {}});
        return;
    }
    // A source with nothing in it sets no requirement: checking against
    // it would report a pass that says nothing, so ask for the input.
    if (const std::optional<std::string> key = _missing_source_input()) {
        _phase = "error";
        _sync_ui();
        _set_status(tr(*key), "err", TextSpec{*key, {}});
        return;
    }
    // A target that cannot be built (an unreadable school template, a
    // malformed AI file) ends here like any other check failure.
    std::optional<engine::TargetProfile> target;
    if (!ran_or_reported([&] { target = (target_builder ? target_builder() : _build_target()); },
                         _target_failure_titles(),
                         [this](const char* title, const std::exception_ptr& e) { _fail_key(title, e); }))
        return;
    _confirm_dialog(std::move(*target));
}

std::optional<std::string> App::_missing_source_input() {
    const std::string mode = source_mode.get();
    if (mode == "src_school" && text::strip(school_template.get()).empty()) return "state_missing_template";
    if (mode == "src_manual" && questionnaire_data.empty()) return "state_missing_questionnaire";
    if (mode == "src_ai" && text::strip(ai_json.get()).empty()) return "state_missing_ai";
    return std::nullopt;
}

void App::_execute_check(engine::TargetProfile target, const std::string& win) {
    if (_busy) return;
    const std::string path = docx_path.get();
    if (!win.empty()) guarded([&] { _close_one(win); });
    _phase = "ready";
    _set_busy(true);
    _set_status(tr("status_checking"), "run");
    _set_bar("run");
    _flush_frame();
    ran_or_reported(
        [&] {
            engine::CheckResult run = engine::run_check(path, target);
            engine::report::Report rep = engine::report::build_report(path, target, run.profile, run.findings);
            const engine::SeverityCounts counts = rep.summary;
            const int issues = static_cast<int>(counts.warn + counts.fail);
            const std::string markdown = rep.markdown;
            _last_report = std::move(rep);
            _last_issues = issues;
            _needs_hand.clear();
            _checked_path = path;
            _checked_target = std::move(target);
            _phase = "results";
            _set_report(markdown, false, std::nullopt, _summary_counts_spec(counts));
            if (issues == 0)
                _set_status(tr("state_clean"), "ok", TextSpec{"state_clean", {}});
            else if (issues == 1)
                _set_status(tr("state_issue_one"), "warn", TextSpec{"state_issue_one", {}});
            else
                _set_status(tr("state_issues", issues), "warn", TextSpec{"state_issues", {FmtArg(std::int64_t{issues})}});
            _set_bar("ok");
        },
        CHECK_FAILED, [this](const char* title, const std::exception_ptr& e) { _fail_key(title, e); });
    _set_busy(false);
}

FailureTitles App::_target_failure_titles() {
    const std::string mode = source_mode.get();
    if (mode == "src_school")
        return {"msg_template_read_error_title", "msg_check_error_unexpected", "msg_template_read_error_title"};
    if (mode == "src_ai") return {"msg_ai_read_error_title", "msg_check_error_unexpected"};
    return CHECK_FAILED;
}

void App::_fail_key(const std::string& title_key, const std::exception_ptr& cause) {
    _phase = "error";
    _failure.reset();
    _set_busy(false);
    _show_failure(tr(title_key), failure_text(cause, lang), engine_text(cause));
    if (_main_scroll) guarded([&] { _main_scroll->scroll_to_top(); });
    _failure = Failure{title_key, cause};
}

void App::_show_failure(const std::string& title, const std::string& detail_in, const std::string& engine) {
    const std::string detail = text::strip(detail_in);
    const std::string own = text::strip(engine);
    std::string kept = detail;
    // Where the window words the cause its own way, the engine's text
    // follows in the report text, as the command line would print it.
    if (!own.empty() && own != detail) kept += (kept.empty() ? "" : "\n\n") + own;
    if (!kept.empty()) _set_report(title + "\n\n" + kept);
    std::string line = first_line(detail);
    if (text::length(line) > 150) line = text::head(line, 147) + "\u2026";
    _set_status(line.empty() ? title : title + " \u2014 " + line, "err");
    _set_bar("err");
}

void App::_fail(const std::string& title, const std::string& detail_in) {
    _phase = "error";
    _failure.reset();
    _set_busy(false);
    _show_failure(title, detail_in);
    if (_main_scroll) guarded([&] { _main_scroll->scroll_to_top(); });
}

}  // namespace mq::ui

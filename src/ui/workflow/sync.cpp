// The workflow's phases drawn on the right card: the primary button's
// caption, action and enabled state, the progress step, the guidance line
// and which result details show, all derived from _phase, _busy,
// _last_issues and the paper path alone. Handlers change that state and
// call _sync_ui (or _set_busy); they never set the card themselves.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "ui/app/app.h"

namespace mq::ui {

namespace {

// Asks which geometry manager holds the widget; the answer is empty after a pack forget. Unlike a
// test for being mapped, this stays true while the window itself is hidden. Tk raises an error for
// a path that no longer exists, so the callers ask inside guarded.
bool packed(tk::Interp& root, const std::string& w) {
    return root.call({"winfo", "manager", w}).str() == "pack";
}

// An empty path, a folder or a path that cannot be examined counts as no file; the error_code
// overload reports such trouble without throwing.
bool is_file(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

// Dialogs supplied through services take precedence at every call. Otherwise one set is made at
// first use and kept, so the returned reference stays valid between calls.
WorkflowDialogs& App::dialogs() {
    if (services.workflow_dialogs) return *services.workflow_dialogs;
    if (!_own_dialogs) _own_dialogs = tk_workflow_dialogs(root);
    return *_own_dialogs;
}

// The gate lives to the end of the scope, so the new state and the layout that follows from it
// fall under the same pause in painting.
void App::_sync_ui() {
    auto gate = _paused_paint();
    _sync_ui_state();
    _relayout_all();
}

// Can be called at any time and repeatedly: widgets are packed or forgotten only when their state
// differs. It is not purely a drawing step, since it may clear a met request and move _phase out
// of "error", which has to happen before the button is chosen.
void App::_sync_ui_state() {
    const bool paper = is_file(docx_path.get());
    // The fixing phase counts as well, so the summary stays visible while the changes are
    // previewed and confirmed.
    const bool results = _phase == "results" || _phase == "fixed" || _phase == "fixing";

    // An empty path means the card is not built yet. The return leaves only this lambda; the rest
    // of the sync still runs.
    guarded([&] {
        if (_empty_state.empty()) return;
        if (!packed(root, _empty_state))
            root.call({"pack", _empty_state, "-before", _status_row, "-fill", "x", "-pady",
                       tk::Obj::list({SECTION_GAP, 0})});
        if (!_progress) return;
        const bool shown = packed(root, _progress->path());
        if (paper && !shown)
            root.call({"pack", _progress->path(), "-before", _status_row, "-fill", "x", "-pady",
                       tk::Obj::list({SECTION_GAP, 0})});
        else if (!paper && shown)
            root.call({"pack", "forget", _progress->path()});
    });

    // A failure's text can be saved too: the Save report button stays
    // reachable after an error that left a report text behind.
    const bool failure_text = _phase == "error" && !_report_is_placeholder && !_report_text.empty();
    guarded([&] {
        if (summary_lbl.empty()) return;
        if (results) {
            // Packing an already packed widget would move it: with the hint in place, the summary
            // would land below it. Hence the test, and the summary going in before the hint.
            if (!packed(root, summary_lbl))
                root.call({"pack", summary_lbl, "-before", _ops_group, "-fill", "x", "-pady", tk::Obj::list({3, 0})});
            if (!packed(root, summary_hint)) root.call({"pack", summary_hint, "-before", _ops_group, "-fill", "x"});
        } else {
            if (packed(root, summary_lbl)) root.call({"pack", "forget", summary_lbl});
            if (packed(root, summary_hint)) root.call({"pack", "forget", summary_hint});
        }
        if (!_save_btn) return;
        const bool save = results || failure_text;
        if (save && !packed(root, _save_btn->path()))
            _save_btn->pack({{"fill", tk::Obj("x")}, {"pady", tk::Obj::list({8, 0})}});
        else if (!save && packed(root, _save_btn->path()))
            root.call({"pack", "forget", _save_btn->path()});
    });

    // A request for an input that is there now no longer holds.
    if (!_busy && _status_spec.spec && _status_spec.spec->key.starts_with("state_missing_")) {
        // A reference into the current status, so it must not be used once _set_status has
        // replaced that status.
        const std::string& asked = _status_spec.spec->key;
        // A request for a source is met when the input now missing is another one, or none.
        const bool given = asked == "state_missing_paper" ? paper : _missing_source_input() != asked;
        if (given) {
            _set_status("", "idle");
            // The error was only the missing input, so the phase leaves it, and the branches below
            // and the guidance work from the new one.
            if (_phase == "error") _phase = paper ? "ready" : "idle";
        }
    }

    const int issues = _last_issues.value_or(0);
    int step = 1;
    std::string caption;
    bool enabled = true;
    std::string action;  // empty: unchanged
    // The order of these tests matters. Busy comes first, since a running fix also has phase
    // "fixing"; the wait for confirmation comes next, so that the button stays disabled even if
    // the paper disappears meanwhile.
    if (_busy) {
        step = !paper ? 0 : (_phase == "fixing" ? 2 : 1);
        caption = tr("btn_check_busy");
        // The action stays empty here, so the button keeps the one it had, and with it the icon: a
        // running fix still shows the wrench.
        enabled = false;
    } else if (_awaiting_confirmation) {
        // The fix waits for its confirmation: it is what the button began.
        step = 2;
        caption = issues > 0 ? tr("btn_fix_n", issues) : tr("btn_check");
        enabled = false;
    } else if (!paper) {
        step = 0;
        caption = tr("btn_check");
        action = "run";
        // Limited to these phases so that the status of a finished check is not overwritten when
        // its paper is moved away.
        if (_phase == "idle" || _phase == "error")
            _set_status(tr("state_missing_paper"), "idle", TextSpec{"state_missing_paper", {}});
    } else if (_phase == "fixed") {
        step = 3;
        caption = tr("btn_review");
        action = "review";
    } else if (_phase == "results" && issues > 0 && _needs_hand.empty()) {
        step = 2;
        caption = tr("btn_fix_n", issues);
        action = "fix";
    } else if (_phase == "results") {
        // Reached with no issues, or when those left are for the student. If _run_fix plans no
        // change but 2 warnings stand, _last_issues is 2 and _needs_hand is filled, so a new check
        // is offered and not a fix.
        step = 2;
        caption = tr("btn_check");
        action = "run";
    } else {
        caption = tr("btn_check");
        action = "run";
    }
    if (_check_btn) {
        // The icon tells what the button does now: check, or fix.
        const std::string& does = action.empty() ? _primary_action : action;
        _check_btn->set_icon(std::string(does == "fix" ? "wrench" : "search"));
        _check_btn->set_text(caption);
        _check_btn->set_enabled(enabled);
        if (!action.empty() && action != _primary_action) {
            _primary_action = action;
            if (action == "run")
                _check_btn->set_action([this] { _run(); });
            else if (action == "fix")
                _check_btn->set_action([this] { _run_fix(); });
            else
                _check_btn->set_action([this] { _review_changes(); });
        }
    }
    _set_step(step);
    _update_guidance();
}

void App::_set_step(int index) {
    // The index is kept even when there is no bar to show it.
    _step_index = std::clamp(index, 0, 3);
    if (_progress) guarded([&] { _progress->set_step(_step_index); });
}

// The first match wins, so narrower cases stand before wider ones. A fix that is "fixing" but not
// busy is waiting for its answer; one still running falls through to the checking text.
void App::_update_guidance() {
    guarded([&] {
        const int issues = _last_issues.value_or(0);
        std::string text;
        if (_phase == "fixed")
            text = tr(_needs_hand.empty() ? "guide_fixed" : "guide_fixed_needs_hand");
        else if (_phase == "results" && !_needs_hand.empty())
            text = tr("guide_needs_hand");
        else if (_phase == "fixing" && !_busy)
            text = tr("guide_fix_confirm");
        else if (_phase == "results")
            text = _results_guidance(issues);
        else if (_busy)
            text = tr("guide_checking");
        else if (_phase == "ready" || is_file(docx_path.get()))
            text = tr("guide_check");
        else
            text = tr(_drop_target ? "guide_pick" : "guide_pick_choose");
        if (!_guide_lbl.empty()) root.call({_guide_lbl, "configure", "-text", text});
    });
}

std::string App::_results_guidance(int issues) const {
    if (issues <= 0) return tr("guide_ok");
    // The fix is promised only for the issues a writer acts on.
    int fixable = 0;
    // Without a report nothing counts as fixable. With 5 issues, 3 of them carrying a fix, the
    // text names 5 and 3; with none it promises no fix, and with all 5 it promises the full one.
    if (_last_report)
        for (const engine::Finding& f : _last_report->findings)
            if (f.fix && (f.severity == engine::Severity::warn || f.severity == engine::Severity::fail)) ++fixable;
    if (fixable == 0) return issues == 1 ? tr("guide_fix_none_one") : tr("guide_fix_none", issues);
    if (fixable < issues) return tr("guide_fix_some", issues, fixable);
    return issues == 1 ? tr("guide_fix_one") : tr("guide_fix", issues);
}

void App::_set_busy(bool busy) {
    _busy = busy;
    {
        // The gate closes with the inner block, before the flush, so that the busy look can reach
        // the screen before the caller starts its long work.
        auto gate = _paused_paint();
        _sync_ui();
    }
    _flush_frame();
}

void App::_invalidate_results() {
    // _last_report is not reset here. The empty path is what marks it as no longer current:
    // _save_report and the way back from a fix both require a checked path beside the report.
    _checked_path.clear();
    _last_issues.reset();
    _last_output.clear();
    // Without a kept target, the next fix builds one from the inputs as they are then.
    _checked_target.reset();
    _needs_hand.clear();
    _failure.reset();
    if (_phase == "results" || _phase == "fixed" || _phase == "fixing" || _phase == "error")
        _phase = is_file(docx_path.get()) ? "ready" : "idle";
    _set_report(tr("report_placeholder"), true);
    // The outcome was that of the inputs now replaced.
    _set_status("", "idle");
    _set_bar("idle");
}

void App::_clear_outcome() {
    // A run in progress still relies on this state, so it is left alone.
    if (_busy) return;
    // A status of kind "idle", such as the standing request for a paper, is no outcome and does
    // not count by itself.
    const bool shown = !_checked_path.empty() || _phase == "error" || _phase == "fixing" || _failure ||
                       _bar_state != "idle" || (_status_spec.kind != "idle" && !_status_spec.text.empty());
    if (shown) _invalidate_results();
}

std::string App::_render_summary(const std::optional<TextSpec>& spec) const {
    if (!spec) return tr("report_summary_generic");
    return tr_spec(*spec);
}

TextSpec App::_summary_counts_spec(const engine::SeverityCounts& c) {
    // The counts are passed as pass, info, warn, fail; the text of this key has to take them in
    // that order.
    auto n = [](std::size_t v) { return FmtArg(static_cast<std::int64_t>(v)); };
    return TextSpec{"state_counts_hint", {n(c.pass), n(c.info), n(c.warn), n(c.fail)}};
}

}  // namespace mq::ui

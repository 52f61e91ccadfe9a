// The fix run: checks the paper again against the target of the current
// result (page values corrected in the review dialog included), makes the
// fix in memory and plans, in the interface language, the changes it makes;
// writes nothing when the plan is empty, otherwise previews every change,
// asks for confirmation and a path (never the paper, nor the school template
// or AI file the student gave) and writes the corrected copy. Every way out
// that does not write a copy returns the card to the check's result.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/errors.h"
#include "core/output_paths.h"
#include "engine/checker/run_check.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/driver/fix_preview.h"
#include "engine/questionnaire/schema.h"
#include "ui/app/app.h"
#include "ui/services/questionnaire_labels.h"
#include "ui/workflow/workflow.h"

namespace mq::ui {

namespace {

bool is_file(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::vector<engine::Finding> left_for_the_student(const std::vector<engine::Finding>& copy_findings) {
    std::vector<engine::Finding> left;
    for (const engine::Finding& f : copy_findings)
        if (f.severity == engine::Severity::warn || f.severity == engine::Severity::fail) left.push_back(f);
    return left;
}

std::string finding_label(const engine::Finding& f, std::string_view lang) {
    if (lang == "en") return f.message.empty() ? f.dimension : f.message;
    // The check's own title is English: the finding is named by what it
    // is about, in the window's table, else by the field it concerns.
    const std::string key = "finding_" + f.dimension;
    if (std::string named = t(lang, key); named != key) return named;
    for (const std::string& dim : {f.dimension, f.fix ? f.fix->dimension : std::string()}) {
        if (dim.empty()) continue;
        if (const std::optional<std::string_view> label = engine::fixer::dim_label(dim, lang)) return std::string(*label);
        for (const auto& field : engine::questionnaire_schema())
            if (field.key == dim && !field.label.empty()) return questionnaire_label(lang, field);
    }
    return t(lang, "finding_other");
}

TextSpec App::_needs_hand_spec(const std::string& key) const {
    return TextSpec{key, {FmtArg(static_cast<std::int64_t>(_needs_hand.size()))}};
}

std::string App::_needs_hand_names() const {
    std::vector<std::string> names;
    for (const engine::Finding& f : _needs_hand) {
        std::string name = finding_label(f, lang);
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : tr("needs_hand_sep")) + n;
    return out;
}

void App::_show_fixed_status() {
    if (_needs_hand.empty()) {
        _set_status(tr("state_fixed"), "ok", TextSpec{"state_fixed", {}});
        return;
    }
    const TextSpec left = _needs_hand_spec("state_fixed_needs_hand_n");
    _set_status(tr_spec(left), "warn", left);
}

std::string preview_text(const std::string& header, const std::vector<std::string>& lines) {
    std::string out = header;
    for (const auto& line : lines) out += "\n  \u00b7 " + line;
    return out;
}

std::string default_fixed_name(const std::string& paper) {
    const std::filesystem::path p(paper);
    const std::filesystem::path folder = p.parent_path().empty() ? std::filesystem::path(".") : p.parent_path();
    const std::string fitted = path_that_fits((folder / p.stem()).string(), "_fixed.docx", NUMBER_ROOM);
    return std::filesystem::path(fitted).filename().string();
}

std::string free_fixed_name(const std::string& paper) {
    const std::filesystem::path proposed = std::filesystem::path(paper).parent_path() / default_fixed_name(paper);
    return std::filesystem::path(unique_output_path(proposed.string())).filename().string();
}

std::optional<std::string> App::_input_named_by(const std::string& out) {
    if (same_file(out, docx_path.get())) return "msg_cannot_overwrite";
    if (same_file(out, school_template.get())) return "msg_cannot_overwrite_template";
    if (same_file(out, ai_json.get())) return "msg_cannot_overwrite_ai";
    return std::nullopt;
}

void App::_run_fix() {
    if (_busy) return;
    const std::string path = docx_path.get();
    if (!is_file(path)) {
        _phase = "error";
        _refresh_rows();
        _set_status(tr("state_missing_paper"), "err", TextSpec{"state_missing_paper", {}});
        return;
    }
    _phase = "fixing";
    _set_busy(true);
    _set_status(tr("status_fixing"), "run");
    _set_bar("run", "bar_fixing");
    _flush_frame();

    // Back to the check's result: its report, summary and button.
    auto back_to_result = [this](const std::string& status, const std::string& kind,
                                 const std::optional<TextSpec>& spec) {
        if (_last_report && !_checked_path.empty()) {
            _phase = "results";
            _set_report(_last_report->markdown, false, std::nullopt, _summary_counts_spec(_last_report->summary));
        }
        _sync_ui();
        if (!status.empty()) _set_status(status, kind, spec);
    };
    // A write failure: the failure shown, the card back at the result.
    auto write_failed = [&](const char* title, const std::exception_ptr& detail) {
        _fail_key(title, detail);
        const StatusSpec failure = _status_spec;
        const std::optional<Failure> kept = _failure;
        back_to_result(failure.text, "err", std::nullopt);
        _failure = kept;
        _set_bar("err");
    };

    std::optional<engine::TargetProfile> target;
    const char* failed_source = nullptr;  // the title of a target that could not be built
    // The fix is made in memory for its preview; the copy saved is that fix.
    std::optional<engine::fixer::FixPlan> plan;
    const bool planned = ran_or_reported(
        [&] {
            if (_checked_target) {
                target = *_checked_target;
            } else {
                // The target is built here only when no check has kept one:
                // its failure is the source's.
                const FailureTitles source = _target_failure_titles();
                try {
                    target = target_builder ? target_builder() : _build_target();
                } catch (const engine::DocxReadError&) {
                    failed_source = source.read;
                    throw;
                } catch (const std::exception&) {
                    failed_source = source.failed;
                    throw;
                }
            }
            _fix_findings.reset();
            plan.emplace(engine::fixer::plan_fix(path, *target, lang));
            _fix_findings = plan->run.findings;
        },
        {"msg_fix_preview_error_title", "msg_fix_error_unexpected"},
        [&](const char* title, const std::exception_ptr& e) { _fail_key(failed_source ? failed_source : title, e); });
    if (!planned) return;
    const std::vector<std::string>& changes = plan->lines;
    // What the student is left with is told once the fix has been made (or
    // when there is nothing to make, the paper's own); a cancelled fix
    // leaves the result.
    std::vector<engine::Finding> left = left_for_the_student(plan->run.findings);
    if (changes.empty() && !left.empty()) {
        _needs_hand = std::move(left);
        // Nothing the fix writes would change the paper, yet warnings or
        // failures stand: they are the student's to correct, never "looks
        // good" and never a fix offered again for them.
        _phase = "results";
        _last_issues = static_cast<int>(_needs_hand.size());
        const TextSpec left = _needs_hand_spec("state_needs_hand_n");
        _set_report(tr_spec(left), false, std::nullopt, left);
        _set_status(tr_spec(left), "warn", left);
        _set_bar("ok");
        _set_busy(false);
        return;
    }
    if (changes.empty()) {
        _phase = "results";
        _last_issues = 0;
        const TextSpec none{"msg_no_change", {}};
        _set_report(tr("msg_no_change"), false, std::nullopt, none);
        _set_status(tr("msg_no_change"), "ok", none);
        _set_bar("ok");
        _set_busy(false);
        return;
    }
    const std::string preview = preview_text(tr("preview_header"), changes);
    _set_report(preview, false, std::nullopt,
                TextSpec{"report_summary_fix", {FmtArg(static_cast<std::int64_t>(changes.size()))}});
    _set_busy(false);

    const auto snap = _snap_display();
    const TextSpec cancelled{"state_fix_cancelled", {}};
    // Nothing is written while the questions wait: the card says so.
    _awaiting_confirmation = true;
    _sync_ui();
    _set_status(tr("status_fix_waiting"), "run", TextSpec{"status_fix_waiting", {}});
    _set_bar("idle", "bar_fix_waiting");
    auto answered = [this] {
        _awaiting_confirmation = false;
        _sync_ui();
    };
    if (!dialogs().ask_yes_no_long(tr("msg_fix_confirm_title"), preview + tr("msg_fix_confirm_body"),
                                   tr("fix_confirm_yes"), tr("fix_confirm_no"))) {
        answered();
        _heal_display(snap);
        _set_bar("idle");
        back_to_result(tr("state_fix_cancelled"), "idle", cancelled);
        return;
    }
    SaveFileRequest req;
    req.title = tr("msg_fix_pick_output");
    req.default_ext = ".docx";
    req.types = {{"Word", "*.docx"}};
    req.initial_dir = std::filesystem::path(path).parent_path().string();
    req.initial_file = free_fixed_name(path);
    const std::string chosen = dialogs().save_file(req);
    answered();
    if (chosen.empty()) {
        _heal_display(snap);
        _set_bar("idle");
        back_to_result(tr("state_fix_cancelled"), "idle", cancelled);
        return;
    }
    // Neither the paper nor a format source the student gave is ever written.
    if (const std::optional<std::string> refusal = _input_named_by(chosen)) {
        dialogs().show_error(tr("msg_cannot_overwrite_title"), tr(*refusal));
        _heal_display(snap);
        _set_bar("idle");
        back_to_result(tr(*refusal), "err", TextSpec{*refusal, {}});
        return;
    }

    _set_busy(true);
    std::string out = chosen;
    const bool written = ran_or_reported(
        [&] {
            // A file the student chose to replace is replaced whole; a new
            // name is taken only by the whole copy, so that a fix cut short
            // leaves nothing there, and one taken meanwhile moves on to the
            // next free name.
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::symlink_status(chosen, ec)))
                plan->fix.save(chosen);
            else
                out = save_at_free_name(chosen, [&](const std::string& tmp) { plan->fix.save(tmp); });
            _last_output = out;
            _phase = "fixed";
        },
        {"msg_fix_error_title", "msg_fix_error_unexpected"},
        [&](const char* title, const std::exception_ptr& e) {
            _heal_display(snap);
            write_failed(title, e);
        });
    if (!written) return;
    // What is left is what the copy's own check still finds; should the
    // copy not read back, what no writer acts on.
    try {
        left = left_for_the_student(engine::run_check(out, *target).findings);
    } catch (const std::exception&) {
        left.clear();
        for (const engine::Finding& f : engine::fixer::findings_the_fix_acts_on(plan->run.findings, plan->fix.summary()))
            if (!f.fix && (f.severity == engine::Severity::warn || f.severity == engine::Severity::fail))
                left.push_back(f);
    }
    _needs_hand = std::move(left);
    _set_busy(false);
    // The preview has been acted on: the summary tells what was done.
    _set_report(preview, false, std::nullopt,
                TextSpec{"report_summary_fixed", {FmtArg(static_cast<std::int64_t>(changes.size()))}});
    _sync_ui();
    _show_fixed_status();
    _set_bar("ok", "bar_fix_done");
    std::string done = tr("msg_fix_done_before_file") + "\n" + out;
    if (!_needs_hand.empty()) done += "\n\n" + tr_spec(_needs_hand_spec("state_fixed_needs_hand_n"));
    dialogs().show_info(tr("msg_fix_done_title"), done);
    _heal_display(snap);
}

void App::_review_changes() {
    const std::string out = _last_output;
    if (is_file(out)) {
        try {
            services.opener->open(std::filesystem::path(out).parent_path().string());
            _show_fixed_status();
            return;
        } catch (...) {
        }
    } else if (!out.empty()) {
        // The copy was moved or deleted since: said before the report is
        // offered in its place.
        dialogs().show_warning(tr("copy_gone_title"), tr("copy_gone", out));
    }
    _save_report();
}

}  // namespace mq::ui

// "Save report": the Word report of the current check, or the kept text
// as UTF-8. A Word document is written only from a check record; any
// other text goes to a Markdown name, so a ".docx" file always is one.
// While a check result is current both forms hold that check's report.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/errors.h"
#include "core/text.h"
#include "engine/report/docx_report.h"
#include "ui/app/app.h"

namespace mq::ui {

namespace {

constexpr std::string_view kWordType = "Word document";
constexpr std::string_view kMarkdownType = "Markdown";

}  // namespace

void App::_save_report() {
    const bool record = _phase != "error" && _last_report && !_checked_path.empty();
    const std::string text =
        record ? text::strip(_last_report->markdown) : (_report_is_placeholder ? std::string() : text::strip(_report_text));
    if (text.empty()) {
        dialogs().show_warning(tr("save_no_report_title"), tr("save_no_report"));
        return;
    }
    const auto snap = _snap_display();
    SaveFileRequest req;
    req.title = tr("save_report_dialog");
    req.initial_file = "format-check-report.docx";
    req.default_ext = ".docx";
    req.types = {{std::string(kWordType), "*.docx"}, {std::string(kMarkdownType), "*.md"}, {"All files", "*.*"}};
    std::string chosen_type;
    req.chosen_type = &chosen_type;
    std::string path = dialogs().save_file(req);
    if (path.empty()) {
        _heal_display(snap);
        return;
    }
    // Markdown chosen in the dialog: the dialog still appends the default
    // ".docx" to a name typed without one, so that name is the Markdown one.
    const bool markdown_chosen = chosen_type == kMarkdownType;
    const bool typed_docx = text::lower(path).ends_with(".docx");
    if (markdown_chosen && typed_docx) {
        path = path.substr(0, path.size() - 5) + ".md";
        std::error_code ec;
        if (std::filesystem::exists(path, ec) &&
            !dialogs().ask_yes_no(tr("save_replace_title"),
                                  tr("save_replace_md", std::filesystem::path(path).filename().string()))) {
            _heal_display(snap);
            return;
        }
    }
    // The report never takes the place of the paper or a format source.
    auto refused = [&](const std::string& where) {
        const std::optional<std::string> refusal = _input_named_by(where);
        if (refusal) {
            dialogs().show_error(tr("msg_cannot_overwrite_title"), tr(*refusal));
            _heal_display(snap);
        }
        return refusal.has_value();
    };
    if (refused(path)) return;
    const bool docx_name = !markdown_chosen && text::lower(path).ends_with(".docx");
    try {
        if (docx_name && record) {
            engine::report::build_docx_report(*_last_report, path);
        } else {
            if (docx_name) {
                // The dialog confirmed the .docx name, not this one: an
                // existing file of the Markdown name is asked about first.
                path = path.substr(0, path.size() - 5) + ".md";
                if (refused(path)) return;
                std::error_code ec;
                if (std::filesystem::exists(path, ec) &&
                    !dialogs().ask_yes_no(
                        tr("save_replace_title"),
                        tr("save_replace_md", std::filesystem::path(path).filename().string()))) {
                    _heal_display(snap);
                    return;
                }
            }
            std::FILE* f = std::fopen(path.c_str(), "wb");
            if (!f) throw_os_error(errno, path);
            const std::string data = text + "\n";
            const bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
            const int err = errno;
            if (std::fclose(f) != 0 || !ok) throw_os_error(ok ? errno : err, path);
        }
    } catch (const OSError& e) {
        _heal_display(snap);
        dialogs().show_error(tr("msg_fix_error_title"), e.what());
        return;
    }
    dialogs().show_info(tr("save_report_done_title"), tr("save_report_done") + "\n" + path);
    _heal_display(snap);
}

}  // namespace mq::ui

// The App object: its state, start geometry and minimum size, the root
// window's handlers and the report of callback errors.
#include "ui/app/app.h"

#include <algorithm>
#include <iostream>

#include "cli/command_line.h"
#include "cli/version.h"
#include "ui/dialogs/questionnaire_dialog.h"
#include "ui/services/iconpath.h"
#include "ui/services/settings.h"
#include "ui/widgets/wheel.h"

namespace mq::ui {

std::string StartGeometry::text() const {
    return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y);
}

StartGeometry start_geometry(int sw, int sh) {
    StartGeometry g;
    const int taskbar_reserve = 64;
    const int avail = std::max(360, sh - taskbar_reserve);
    g.w = std::min(_BASE_W, static_cast<int>(sw * 0.88));
    g.h = std::max(480, std::min(1020, avail - 16));
    g.x = std::max(8, (sw - g.w) / 2);
    g.y = std::max(8, (avail - g.h) / 2);
    // Never more than the start size: a minimum wider than the screen
    // pushes the window's edge off it.
    g.min_w = std::min(g.w, std::max(720, std::min(WIN_MIN_W, sw - 60)));
    g.min_h = std::min(g.h, std::max(480, std::min(WIN_MIN_H, sh - 120)));
    return g;
}

App::App(tk::Interp& root_, AppServices services_)
    : root(root_), services(std::move(services_)), icons(root_) {
    if (!services.opener) services.opener = &desktop_opener();
    if (!services.platform) services.platform = &system_window_platform();
    if (!services.find_icon) services.find_icon = [] { return iconpath::find_icon(); };
    if (!services.find_icon_ico) services.find_icon_ico = [] { return iconpath::find_icon_ico(); };
    if (!services.version) services.version = [] { return cli::app_version(); };
    if (!services.err) services.err = &std::cerr;
    if (!services.dialogs) services.dialogs = &toolkit_dialogs();
    _template_path = cli::default_template_path();
    _questionnaire_dialog = [this] { open_questionnaire_dialog(*this); };

    // 1. the fields
    lang = load_lang();
    _apply_dialog_locale();
    F = std::make_unique<Fonts>(root);
    F->rebuild(lang);
    version = services.version();
    spec_key = root.var("APA-Student");
    school_template = root.var("");
    ai_json = root.var("");
    docx_path = root.var("");
    source_mode = root.var("src_apa_student");
    school_ref_style = root.var("");

    // 2. the last inputs, before any widget exists
    _restore_last_session();

    // 3.-7. title, start geometry, minimum size
    const int sw = static_cast<int>(root.call({"winfo", "screenwidth", "."}).as_int());
    const int sh = static_cast<int>(root.call({"winfo", "screenheight", "."}).as_int());
    root.call({"wm", "title", ".", std::string(APP_WINDOW_TITLE)});
    _geometry = start_geometry(sw, sh);
    _start_geometry = _geometry.text();
    root.call({"wm", "geometry", ".", _start_geometry});
    root.call({"wm", "minsize", ".", _geometry.min_w, _geometry.min_h});

    // 8. the window icon, while the window is still hidden
    _apply_window_icon();

    // 9. the root's handlers
    keep_command(root.bind(".", "<Configure>", [this](const tk::Event& e) {
        _on_resize();
        // Once the window's own size stops changing, every card is measured
        // again: a label rewrapped on the way can leave a card sized for the
        // text it had, cut off, with no event left to say so.
        if (e.widget == ".")
            _settle_after = root.after(SETTLE_MS, [this] {
                if (!_closing) guarded([&] { _relayout_all(); });
            });
    }, false));
    keep_command(root.bind(".", "<Destroy>", [this](const tk::Event& e) { _on_destroy(&e); }, true));
    guarded([&] {
        keep_command(root.bind(".", "<Map>", [this](const tk::Event& e) { _on_window_mapped(&e); }, false));
    });
    root.set_background_error_handler([this](const std::string& message, const std::string& trace) {
        _on_tk_error("TclError", message, trace);
    });
    guarded([&] {
        bind_wheel(root, ".", [this](const tk::Event& e) {
            _on_wheel(e);
            return tk::Flow::Continue;
        });
    });

    // 10. the whole interface
    _build();

    // 11. one resize pass once the window has settled
    _resize_after = root.after(120, [this] { _on_resize(); });
}

App::~App() {
    _closing = true;
    root.set_background_error_handler({});
    for (const char* seq : {"<Configure>", "<Map>", "<Destroy>", "<MouseWheel>", "<Button-4>", "<Button-5>"})
        guarded([&] { root.call({"bind", ".", seq, ""}); });
    _resize_after.reset();
    _settle_after.reset();
    timers_.clear();
    idle_relayouts_.clear();
    _extra_cards.clear();
    _left_card.reset();
    _right_card.reset();
    _main_scroll.reset();
    _brand_mark.reset();
    _privacy_badge.reset();
}

void App::keep_timer(tk::Timer timer) {
    std::erase_if(timers_, [](const tk::Timer& t) { return !t.pending(); });
    timers_.push_back(std::move(timer));
}

void App::keep_command(tk::Command command) { root_commands_.push_back(std::move(command)); }

std::string App::tr_spec(const TextSpec& spec) const {
    // The findings left for the student are named in the language shown.
    if ((spec.key == "state_needs_hand_n" || spec.key == "state_fixed_needs_hand_n") && !spec.args.empty())
    {
        const std::vector<FmtArg> args{spec.args.front(), FmtArg(_needs_hand_names())};
        return t_args(lang, spec.key, args);
    }
    return t_args(lang, spec.key, spec.args);
}

void App::_on_destroy(const tk::Event* e) {
    if (e && e->widget != ".") return;  // a child went, e.g. during the language switch
    _closing = true;
    if (_resize_after) {
        guarded([&] { _resize_after->cancel(); });
        _resize_after.reset();
    }
}

void App::_on_tk_error(const std::string& type, const std::string& message, const std::string& trace) {
    try {
        std::string report = "Exception in Tk callback\n";
        if (!trace.empty()) report += "Traceback:\n" + trace + "\n";
        report += type + ": " + message + "\n";
        *services.err << report;
        services.err->flush();
    } catch (...) {
    }
}

void App::_on_wheel(const tk::Event& e) {
    if (_main_scroll) _main_scroll->handle_wheel(e);
}

void App::_set_report(const std::string& text, bool placeholder, const std::optional<std::string>& summary,
                      const std::optional<TextSpec>& summary_spec) {
    _report_text = text;
    _report_is_placeholder = placeholder;
    _report_summary_spec = summary_spec;
    if (summary_spec)
        _report_summary = tr_spec(*summary_spec);
    else
        _report_summary = summary ? *summary : text;
    if (!summary_lbl.empty()) guarded([&] { root.call({summary_lbl, "configure", "-text", _report_summary}); });
    _relayout_all();
}

namespace {

std::string_view status_colour(const std::string& kind) {
    if (kind == "run") return PRIMARY;
    if (kind == "ok") return SUCCESS;
    if (kind == "warn") return GOLD;
    if (kind == "err") return ERROR;
    return TEXT_3;
}

}  // namespace

void App::_set_status(const std::string& text, const std::string& kind, const std::optional<TextSpec>& spec) {
    if (!status_dot.empty())
        guarded([&] { root.call({status_dot, "configure", "-fg", std::string(status_colour(kind))}); });
    if (!status_lbl.empty()) guarded([&] { root.call({status_lbl, "configure", "-text", text}); });
    _status_spec = StatusSpec{spec, kind, text};
    _failure.reset();  // _fail_key keeps it for the failure it shows
    _relayout_all();
}

}  // namespace mq::ui

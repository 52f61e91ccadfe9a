// The main window: one App per run, on the withdrawn root window ".".
// It holds what every panel and dialog shares (language, fonts, version,
// the inputs, the workflow flags, the report and status texts, the paint
// gate, the open popups and the pending timers), computes the start
// geometry and minimum size, and builds the whole window with _build. A
// language switch destroys every child of the root and builds again; the
// App and its fields survive it, so whatever must outlive a switch lives
// here, never in a widget alone.
//
// Every builder and handler of the window is an operation of App. Those of
// the input panel, the check and fix workflow and the dialogs are added by
// their own modules; here they keep their places empty.
#pragma once

#include <array>
#include <exception>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/value.h"
#include "engine/questionnaire/target_profile.h"
#include "ui/app/native_dialogs.h"
#include "ui/app/platform.h"
#include "ui/services/dpi.h"
#include "ui/services/fonts.h"
#include "ui/services/icon_loader.h"
#include "ui/services/texts.h"
#include "ui/tk/interp.h"
#include "ui/update/http_client.h"
#include "ui/update/version_check.h"
#include "ui/widgets/badge.h"
#include "engine/policy/findings.h"
#include "engine/questionnaire/target_profile.h"
#include "engine/report/report.h"
#include "ui/widgets/modal_shell.h"
#include "ui/widgets/progress_bar.h"
#include "ui/widgets/round_button.h"
#include "ui/widgets/round_card.h"
#include "ui/widgets/scroll_area.h"
#include "ui/widgets/theme.h"
#include "ui/workflow/workflow_dialogs.h"

namespace mq::ui {

// Colour aliases of the window.
inline constexpr std::string_view PAPER = BG;
inline constexpr std::string_view INK = TEXT;
inline constexpr std::string_view BODY = TEXT;
inline constexpr std::string_view MUTED = TEXT_2;
inline constexpr std::string_view LINE = BORDER;
inline constexpr std::string_view ACCENT = PRIMARY;
inline constexpr std::string_view OKC = SUCCESS;

inline constexpr int _BASE_W = 1180;  // preferred start width
inline constexpr std::string_view APP_WINDOW_TITLE = "Margent Quire";
inline constexpr std::string_view LINK_HOVER = "#33465c";

struct FailureTitles;  // workflow/workflow.h

// A text that must survive a language switch: its key and arguments.
struct TextSpec {
    std::string key;
    std::vector<FmtArg> args;
};

// The status line as last set: (spec, kind, text).
struct StatusSpec {
    std::optional<TextSpec> spec;
    std::string kind = "idle";
    std::string text;
};

// Start geometry and minimum size for a screen of sw x sh pixels.
struct StartGeometry {
    int w = 0, h = 0, x = 0, y = 0;
    int min_w = 0, min_h = 0;
    std::string text() const;  // "WxH+X+Y"
};
StartGeometry start_geometry(int sw, int sh);

// The locale of Tk's message catalogue for an interface language: zh_cn
// for Chinese, en for any other.
std::string_view dialog_locale(std::string_view lang);

// The geometry that fits a dialog of client width `width` whose content
// needs `need` pixels on a screen `sh` high, with its outer frame at
// (wx, wy) and `dy` pixels of frame above its client area.
std::string fit_modal_geometry(int need, int sh, int dy, int wx, int wy, int width);

// The geometry of a popup of w x h centred across the main window at
// (px, py) sized pw x ph, a quarter down: shrunk and moved so that it
// stays on a screen of sw x sh pixels, clear of a task bar.
std::string popup_geometry(int w, int h, int px, int py, int pw, int ph, int sw, int sh);

// What the window takes from outside; every member has a default.
struct AppServices {
    Opener* opener = nullptr;             // desktop_opener()
    WindowPlatform* platform = nullptr;   // system_window_platform()
    std::function<std::optional<std::string>()> find_icon;      // iconpath::find_icon
    std::function<std::optional<std::string>()> find_icon_ico;  // iconpath::find_icon_ico
    std::function<std::string()> version;                       // the command line's lookup
    std::ostream* err = nullptr;          // std::cerr: the report of callback errors
    NativeDialogs* dialogs = nullptr;     // toolkit_dialogs()
    // The root width the first-frame poll reads; winfo width when empty
    // (tests stand in a window manager that never sizes the window).
    std::function<int()> root_width;
    // The workflow's boxes and save dialog (the toolkit's when absent).
    WorkflowDialogs* workflow_dialogs = nullptr;
    // The launch check's version source; the configured HTTPS document when
    // empty (no request at all when none was configured).
    VersionSource version_source;
    // The feedback service: its address (the configured one when absent;
    // "" sends every message to the mail fallback) and the client.
    std::optional<std::string> feedback_endpoint;
    HttpClient* http = nullptr;           // default_http_client()
};

class App;

// The paint gate's scope guard: closes one level on entry, opens it on
// every way out; never raises, never swallows the block's own exception.
class _PausedPaint {
public:
    explicit _PausedPaint(App& app) noexcept;
    ~_PausedPaint();
    _PausedPaint(const _PausedPaint&) = delete;
    _PausedPaint& operator=(const _PausedPaint&) = delete;

private:
    App* _app;
};

class App {
public:
    App(tk::Interp& root, AppServices services = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // --- shared state, in construction order
    tk::Interp& root;
    std::string lang;
    std::unique_ptr<Fonts> F;
    std::string version;
    std::optional<double> _last_scale;
    std::vector<std::string> _popups;  // toplevel paths, in registration order
    std::string _bar_state = "idle";
    std::optional<std::string> _bar_key;  // the bar's own text key, when the state's is not used
    std::string _report_text;
    std::string _report_summary;
    std::optional<TextSpec> _report_summary_spec;
    bool _report_is_placeholder = true;
    int _step_index = 0;
    bool _busy = false;
    int _paint_depth = 0;
    bool _paint_frozen = false;
    bool _closing = false;
    std::optional<tk::Timer> _resize_after;
    // The relayout pass that follows the window's last size change.
    std::optional<tk::Timer> _settle_after;
    static constexpr int SETTLE_MS = 80;
    bool _first_layout_done = false;
    std::string _phase = "idle";
    std::optional<int> _last_issues;
    std::string _checked_path;
    std::string _last_output;
    StatusSpec _status_spec;
    tk::Var spec_key;
    tk::Var school_template;
    tk::Var ai_json;
    tk::Var docx_path;
    Map questionnaire_data;
    tk::Var source_mode;
    tk::Var school_ref_style;
    bool _adv_enabled = true;
    std::vector<std::optional<Map>> _manual_recent_items;  // none: an entry without answers
    std::vector<std::string> _ai_recent_items;
    std::string _start_geometry;
    StartGeometry _geometry;  // the numbers behind _start_geometry and the minimum size

    // --- first frame
    bool _first_layout_flushed = false;
    std::function<void()> _first_frame_cb;
    void on_first_frame_ready(std::function<void()> cb);
    void _schedule_first_layout();

    // --- texts and errors
    template <class... Args>
    std::string tr(std::string_view key, const Args&... args) const {
        return t(lang, key, args...);
    }
    std::string tr_spec(const TextSpec& spec) const;
    void _on_destroy(const tk::Event* e = nullptr);
    void _on_tk_error(const std::string& type, const std::string& message, const std::string& trace);
    void _on_wheel(const tk::Event& e);

    // --- paint gate and relayout
    _PausedPaint _paused_paint() { return _PausedPaint(*this); }
    void _freeze_paint(bool freeze);
    void _thaw_paint();
    void _flush_frame();
    void _relayout_all();
    void _relayout_pass();
    bool _area_needs_more_height();

    // --- skeleton
    void _build();
    void _build_style();
    void _build_backdrop();
    void _place_backdrop() {}
    void _sync_columns(std::optional<int> event_width = std::nullopt);
    int _top_gap();

    // --- header
    void _build_header();
    int _header_height();
    void _place_header();
    std::string _link(const std::string& parent, const std::string& text, std::function<void()> cmd,
                      std::string_view fg = ACCENT, const std::string& tooltip = {});
    void _nav_sep(const std::string& parent);

    // --- footer and status bar
    void _build_footer();
    void _build_statusbar();
    void _set_bar(const std::string& state, const std::optional<std::string>& key = std::nullopt);
    void _open_site();

    // --- resize and language
    void _on_resize();
    void _set_lang(const std::string& lang);
    // Sets the locale of Tk's message catalogue to the window's language.
    void _apply_dialog_locale();

    // --- popups, tooltips, display
    void _track(const std::string& win);
    void _close_one(const std::string& win);
    void _close_popups();
    void _center(const std::string& win, int w, int h);
    void _attach_tooltip(const std::string& widget, const std::string& text);
    double _ui_scale();
    std::optional<dpi::DisplaySnapshot> _snap_display();
    void _heal_display(const std::optional<dpi::DisplaySnapshot>& snap);
    void _fit_modal(ModalShell& win, int width);

    // --- layout helpers: re-measure the nearest card and scroll area above
    // `widget`, card first.
    void _refresh_card(const std::string& widget);

    // --- window icon
    std::optional<std::shared_ptr<tk::Photo>> _window_icon;  // missing until the first attempt
    void _apply_window_icon();
    void _schedule_icon_apply();
    void _reapply_window_icon();
    void _on_window_mapped(const tk::Event* e = nullptr);
    void _apply_window_icon_once();
    int _icon_applications = 0;  // successful iconphoto calls

    // --- the report, status line and panels' places (filled by their modules)
    void _set_report(const std::string& text, bool placeholder = false,
                     const std::optional<std::string>& summary = std::nullopt,
                     const std::optional<TextSpec>& summary_spec = std::nullopt);
    void _set_status(const std::string& text, const std::string& kind = "idle",
                     const std::optional<TextSpec>& spec = std::nullopt);
    void _enable_drag_drop() {}

    // --- the input panel (src/ui/panels/)
    void _restore_last_session();
    void _remember_manual();
    void _remember_ai(const std::string& path);
    void _build_left(const std::string& parent);
    void _hairline(const std::string& parent);
    void _spacer(const std::string& parent);
    std::string _helper(const std::string& parent, std::string_view key);
    void _set_drop_hover(bool active);
    std::string _field_label(const std::string& parent, std::string_view key, bool required = false);
    // (text label, clear label or "")
    std::pair<std::string, std::string> _select_field(const std::string& parent, std::string_view placeholder_key,
                                                      std::function<void()> cmd,
                                                      std::function<void()> on_clear = {});
    void _fit_field_label(const std::string& lbl);
    void _build_source_selector(const std::string& parent);
    void _on_source_trace();
    void _sync_export_visible();
    void _on_source_pick();
    void _apply_source_mode(const std::string& mode_key, bool refresh = true);
    void _build_advanced(const std::string& parent);
    bool _toggle_advanced();
    void _paint_advanced_state();
    void _build_adv_school(const std::string& parent);
    void _build_adv_custom(const std::string& parent);
    void _refresh_rows();
    void _pick_docx();
    void _pick_template();
    void _pick_ai_config();
    void _on_dropped_files(const std::vector<std::string>& paths);
    void _clear_input(std::string_view which);
    void _set_clear_visible(const std::string& btn, bool show);
    void _on_input_changed();
    // What the AI file at `path` fails with when read as the check reads
    // it; null when it can be used or none is chosen. Read again only once
    // the file has changed.
    std::exception_ptr _ai_file_problem(const std::string& path);
    struct FileStamp {
        std::string path;
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        friend bool operator==(const FileStamp&, const FileStamp&) = default;
    };
    static FileStamp _file_stamp(const std::string& path);
    struct AiFileCheck {
        std::string path;
        FileStamp stamp;
        std::exception_ptr problem;
    };
    std::optional<AiFileCheck> _ai_checked;
    // The paper's, the template's and the AI file's stamps, in that order.
    std::vector<FileStamp> _input_stamp() const;
    std::vector<FileStamp> _inputs_seen;  // as the rows last showed them
    // Looks at the chosen files every INPUT_WATCH_MS and refreshes the rows
    // when one of them has changed on disk.
    void _watch_inputs();
    static constexpr int INPUT_WATCH_MS = 1000;
    tk::Timer _watch_timer;
    void _refresh_recent_combos();
    void _on_manual_recent_pick();
    void _on_ai_recent_pick();
    engine::TargetProfile _build_target();
    void _export_template();
    // Opens the manual questionnaire dialog through _questionnaire_dialog,
    // the seam the dialog's module fills; nothing while it is empty.
    void _open_questionnaire();
    std::function<void()> _questionnaire_dialog;
    std::string _template_path;  // the blank AI questionnaire template
    bool _drop_target = false;   // a native drop target is registered
    bool _applying_source = false;
    bool _adv_open = false;
    // (spec key or none, mode key), in display order
    std::vector<std::pair<std::optional<std::string>, std::string>> _source_map;
    tk::Var _source_disp;
    std::string _paper_name, _drop_hint, _paper_sub, _paper_clear, _paper_inner;
    std::string _source_cb, _adv_chev, _adv_title, _adv_body;
    std::string _school_frame, _manual_frame, _ai_frame;
    std::string _tpl_name, _tpl_clear, _school_ref_cb, _q_name, _ai_name, _ai_clear, _ai_error;
    std::string _manual_recent, _ai_recent;
    std::unique_ptr<RoundCard> _paper_drop, _adv_card;
    std::unique_ptr<RoundButton> _export_btn;
    std::vector<std::unique_ptr<IconBadge>> _panel_badges;
    std::vector<std::unique_ptr<RoundButton>> _panel_buttons;
    std::map<std::string, std::string> _full_text;  // select-field label -> its whole text
    std::map<std::string, std::string> _chevron;    // clear label -> its row's chevron

    // --- launch check, update banner, about, help and feedback
    std::shared_ptr<LaunchQueue> _launch_q;
    bool _launch_polling = false;
    std::optional<Value> _launch_result;  // the answer taken, reused after a language switch
    tk::Timer _launch_timer;
    void _start_launch_check();
    void _poll_launch_check();
    void _on_launch_check(const Value& result);
    void _show_update_banner(const Value& latest, const Value& url);
    void _open_update(const Value& url);
    void _dismiss_update(const std::string& win, const Value& latest);
    static std::optional<Value> _dismissed_version();
    static void _set_dismissed_version(const std::optional<std::string>& v);
    void _help_dialog();
    void _about_dialog();
    void _feedback_dialog();
    // Feedback delivery: ("invalid_email" | "empty" | "sent" | "mailto" |
    // "mail_failed", detail).
    static bool _is_valid_email(std::string_view email);
    bool _feedback_post(const std::string& email, const std::string& message, const std::string& version);
    bool _feedback_mailto(const std::string& email, const std::string& message);
    std::pair<std::string, std::string> _feedback_deliver(const std::string& email, const std::string& message,
                                                          const std::string& version);

    // --- the check and fix workflow (the right card and its dialogs)
    // Stands in for _build_target when set (tests).
    std::function<engine::TargetProfile()> target_builder;
    std::optional<engine::report::Report> _last_report;
    // The target the current result was checked against, page values
    // corrected in the review dialog included; the fix uses it.
    std::optional<engine::TargetProfile> _checked_target;
    std::optional<std::vector<engine::Finding>> _fix_findings;
    std::string _primary_action;  // "run", "fix" or "review": what the primary button does
    std::string _guide_lbl, _empty_state, _status_row, summary_hint, _ops_group;
    std::unique_ptr<ProgressBar> _progress;
    std::unique_ptr<RoundButton> _check_btn, _save_btn;
    std::unique_ptr<RoundCard> _trust_card;
    std::vector<std::unique_ptr<IconBadge>> _right_badges;
    std::vector<std::shared_ptr<struct ReviewDialog>> _review_dialogs;
    WorkflowDialogs& dialogs();
    std::unique_ptr<WorkflowDialogs> _own_dialogs;
    void _build_right(const std::string& parent);
    void _build_step_row(const std::string& parent, int index, const std::string& title, const std::string& body);
    void _build_progress(const std::string& parent);
    void _build_trust_card(const std::string& parent);
    void _sync_ui();
    void _sync_ui_state();
    void _set_step(int index);
    void _update_guidance();
    // The guidance line of a check's result with `issues` issues.
    std::string _results_guidance(int issues) const;
    void _set_busy(bool busy);
    void _invalidate_results();
    std::string _render_summary(const std::optional<TextSpec>& spec) const;
    static TextSpec _summary_counts_spec(const engine::SeverityCounts& s);
    void _run();
    // The text key asking for the selected source's input when it has none
    // (no template, no questionnaire answers, no AI file); none otherwise.
    std::optional<std::string> _missing_source_input();
    void _execute_check(engine::TargetProfile target, const std::string& win = {});
    void _fail(const std::string& title, const std::string& detail);
    // _fail with the title's text key and the error that failed, told in
    // the window's language (failure_text) and kept so that the failure is
    // shown again in the new language after a switch.
    void _fail_key(const std::string& title_key, const std::exception_ptr& cause);
    // The failure's report text, status line and bar state, as _fail shows
    // them; `engine` is the engine's own text of the cause, kept after the
    // detail in the report text where the detail words it otherwise.
    void _show_failure(const std::string& title, const std::string& detail, const std::string& engine = {});
    struct Failure {
        std::string title_key;
        std::exception_ptr cause;
    };
    // The text keys of the titles of a failure to build the target: a
    // school template that cannot be read, an AI file that cannot be used,
    // or any other source's.
    FailureTitles _target_failure_titles();
    std::optional<Failure> _failure;  // the failure shown, when its title has a key
    // The warnings and failures the last fix left for the student to
    // correct; empty before a fix and after any input change.
    std::vector<engine::Finding> _needs_hand;
    // The spec of `key` ("state_needs_hand_n", "state_fixed_needs_hand_n") for
    // _needs_hand; tr_spec names the findings in the current language.
    TextSpec _needs_hand_spec(const std::string& key) const;
    std::string _needs_hand_names() const;
    // "All fixes applied" when nothing is left for the student, else how
    // many findings are, and which.
    void _show_fixed_status();
    // Drops whatever the window says about inputs that have just changed:
    // a result, a failure, a step's status and the status bar's state.
    void _clear_outcome();
    void _run_fix();
    // The text key refusing `out` as a path to write: the paper, the school
    // template or the AI file it names; none for any other path.
    std::optional<std::string> _input_named_by(const std::string& out);
    // The fix's confirmation or save dialog is open: nothing is written yet.
    bool _awaiting_confirmation = false;
    void _review_changes();
    void _save_report();
    void _confirm_dialog(engine::TargetProfile target);
    void _review_section(const std::string& parent, const std::string& title, int pad);

    // --- widgets of the current build
    std::unique_ptr<ScrollArea> _main_scroll;
    std::string _main_frame;
    std::unique_ptr<RoundCard> _left_card, _right_card;
    std::vector<RoundCard*> _extra_cards;  // nested cards, owned by their panels
    std::string _backdrop;
    std::string _hdr_brand, _hdr_nav, _hdr_privacy;
    std::string _hdr_brand_win, _hdr_nav_win, _hdr_privacy_win, _hdr_sep_item;
    std::string _hdr_lang_link;
    std::unique_ptr<BrandMark> _brand_mark;
    std::unique_ptr<IconBadge> _privacy_badge;
    std::string bar_dot, bar_right, bar_left, footer_site;
    // The right card's status line and summary, made by the workflow panel;
    // empty until then.
    std::string status_dot, status_lbl, summary_lbl;

    // --- services and owned callbacks
    AppServices services;
    icon_loader::IconLoader icons;
    // Keeps a timer for the life of the window (timers that nothing cancels).
    void keep_timer(tk::Timer timer);
    // Keeps a root binding's command for the life of the window.
    void keep_command(tk::Command command);

private:
    std::vector<tk::Timer> timers_;
    std::vector<tk::Command> root_commands_;
    std::vector<tk::Timer> idle_relayouts_;
};

// Makes `label`'s wrap length follow `container`'s width less 2 x padx,
// re-measuring the nearest card and scroll area (through `app`) whenever
// it changes. The first application waits 30 ms.
void _auto_wrap(App& app, const std::string& label, const std::string& container, int padx);

// A vertically scrollable body in `parent` (a dialog window or a frame in
// it), wheel-scrolled anywhere in its toplevel; returns the inner frame.
std::string _scroll_frame(tk::Interp& tk, const std::string& parent, std::string_view bg = PAPER);

// The desktop window's entry: pins the display scaling, creates the hidden
// root window, builds the App, shows the first frame off-screen, moves the
// window into place and runs the event loop until the window is closed.
// Throws when the window cannot start (no display: TclError).
void main_window(AppServices services = {});
// Tk could not open its window because there is no display (X11 with
// DISPLAY unset, empty or naming no reachable server).
class NoDisplayError : public tk::TclError {
public:
    using tk::TclError::TclError;
};
// Whether a start-up failure with `message` means there is no display.
bool means_no_display(const std::string& message);

// The two halves of main_window: bringing up the toolkit (pins the display
// scaling first; throws NoDisplayError without a display, TclError when
// Tk fails otherwise) and running the window
// on it until it is closed.
std::unique_ptr<tk::Interp> open_toolkit();
void run_window(tk::Interp& tk, AppServices services = {});

// One step of start-up after the App is built, split out for tests: shows
// the window off-screen, schedules the icon timers and the placing, runs
// the first poll. `state` records what happened.
struct StartupState {
    std::string final_geo;
    bool moved_off = false;
    std::string pos;
    bool done = false;  // placed
    std::string placed_from;  // the root's geometry when it was placed
};
std::shared_ptr<StartupState> show_window(App& app);

}  // namespace mq::ui

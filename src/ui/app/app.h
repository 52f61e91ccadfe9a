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
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/value.h"
#include "ui/app/platform.h"
#include "ui/services/dpi.h"
#include "ui/services/fonts.h"
#include "ui/services/icon_loader.h"
#include "ui/services/texts.h"
#include "ui/tk/interp.h"
#include "ui/update/http_client.h"
#include "ui/update/version_check.h"
#include "ui/widgets/badge.h"
#include "ui/widgets/modal_shell.h"
#include "ui/widgets/round_card.h"
#include "ui/widgets/scroll_area.h"
#include "ui/widgets/theme.h"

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

// The geometry that fits a dialog of client width `width` whose content
// needs `need` pixels on a screen `sh` high, with its outer frame at
// (wx, wy) and `dy` pixels of frame above its client area.
std::string fit_modal_geometry(int need, int sh, int dy, int wx, int wy, int width);

// What the window takes from outside; every member has a default.
struct AppServices {
    Opener* opener = nullptr;             // desktop_opener()
    WindowPlatform* platform = nullptr;   // system_window_platform()
    std::function<std::optional<std::string>()> find_icon;      // iconpath::find_icon
    std::function<std::optional<std::string>()> find_icon_ico;  // iconpath::find_icon_ico
    std::function<std::string()> version;                       // the command line's lookup
    std::ostream* err = nullptr;          // std::cerr: the report of callback errors
    // The root width the first-frame poll reads; winfo width when empty
    // (tests stand in a window manager that never sizes the window).
    std::function<int()> root_width;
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
    std::vector<Map> _manual_recent_items;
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
    void _restore_last_session() {}
    void _build_left(const std::string& /*parent*/) {}
    void _build_right(const std::string& /*parent*/) {}
    void _enable_drag_drop() {}
    void _refresh_rows() {}
    void _sync_ui() {}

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
// The two halves of main_window: bringing up the toolkit (pins the display
// scaling first; throws TclError without a display) and running the window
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

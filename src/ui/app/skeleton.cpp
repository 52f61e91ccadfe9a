// The window skeleton: widget styles, the backdrop, footer, status bar,
// header and the scrolling two-column body, built in one fixed order, and
// the column widths that follow the body's width.
#include <algorithm>

#include "ui/app/app.h"
#include "ui/workflow/failure_text.h"
#include "ui/widgets/wheel.h"

namespace mq::ui {

namespace {

// Wraps a colour constant as a Tcl value, so that it can stand beside numbers and lists in one
// call.
tk::Obj s(std::string_view v) { return tk::Obj(v); }

}  // namespace

// Sets the look through ttk's global style database. The clam theme comes first because it honours
// the colour options below, many of which the native themes ignore.
void App::_build_style() {
    guarded([&] { root.call({"ttk::style", "theme", "use", "clam"}); });
    const std::string body = (*F)[F_BODY];
    root.call({"ttk::style", "configure", "TButton", "-font", body, "-padding", tk::Obj::list({12, 7}),
               "-background", s(SURFACE), "-foreground", s(PRIMARY), "-bordercolor", s(BORDER), "-lightcolor",
               s(SURFACE), "-darkcolor", s(SURFACE)});
    // A map lists pairs of state and value that override the configured value while the state
    // holds; the first matching pair wins.
    root.call({"ttk::style", "map", "TButton", "-background",
               tk::Obj::list({"active", s(PRIMARY_SOFT), "disabled", s(PRIMARY_SOFT)}), "-foreground",
               tk::Obj::list({"disabled", s(TEXT_3)})});
    root.call({"ttk::style", "configure", "TCombobox", "-font", body, "-padding", 4, "-background", s(SURFACE),
               "-foreground", s(TEXT), "-fieldbackground", s(SURFACE), "-bordercolor", s(SELECT_BORDER),
               "-arrowcolor", s(SELECT_ARROW)});
    root.call({"ttk::style", "map", "TCombobox", "-bordercolor",
               tk::Obj::list({"focus", s(SELECT_BORDER_FOCUS), "active", s(SELECT_BORDER_FOCUS)}),
               "-fieldbackground", tk::Obj::list({"focus", s(SURFACE), "active", s(SURFACE_SOFT)})});
    root.call({"ttk::style", "configure", "TScrollbar", "-background", s(SCROLLBAR_THUMB), "-troughcolor",
               s(SCROLLBAR_TROUGH), "-bordercolor", s(SCROLLBAR_TROUGH), "-arrowcolor", s(SCROLLBAR_ARROW),
               "-lightcolor", s(SCROLLBAR_THUMB), "-darkcolor", s(SCROLLBAR_THUMB), "-gripcount", 0});
    root.call({"ttk::style", "map", "TScrollbar", "-background",
               tk::Obj::list({"active", s(SCROLLBAR_THUMB_HOVER), "pressed", s(SCROLLBAR_THUMB_HOVER)})});
    root.call({"ttk::style", "configure", "Vertical.TScrollbar", "-width", 8});
    // A layout of only trough and thumb leaves out the arrow buttons at both ends.
    root.call({"ttk::style", "layout", "Vertical.TScrollbar",
               tk::Obj::list({"Scrollbar.trough", "-children",
                              tk::Obj::list({"Scrollbar.thumb", "-expand", "1"})})});
    // The drop-down of a ttk combobox is a classic Tk listbox, which styles do not reach. The
    // option database is read when a widget is created, so these entries must be there before the
    // first list opens.
    root.call({"option", "add", "*TCombobox*Listbox.background", s(SURFACE)});
    root.call({"option", "add", "*TCombobox*Listbox.foreground", s(TEXT)});
    root.call({"option", "add", "*TCombobox*Listbox.selectBackground", s(SELECT_LIST_SEL_BG)});
    root.call({"option", "add", "*TCombobox*Listbox.selectForeground", s(SELECT_LIST_SEL_FG)});
    keep_wheel_off_comboboxes(root);
}

// Built before the other children, because Tk stacks later siblings above earlier ones. The canvas
// asks for 1x1 only, and place stretches it to the window's size.
void App::_build_backdrop() {
    _backdrop = "." + root.unique_name("backdrop");
    root.call({"canvas", _backdrop, "-bg", s(BG), "-highlightthickness", 0, "-bd", 0, "-width", 1, "-height", 1});
    root.call({"place", _backdrop, "-x", 0, "-y", 0, "-relwidth", 1, "-relheight", 1});
}

// _set_lang runs this again on the same App, so it creates fresh widgets and then fills them from
// state kept in members: report, progress bar, and failure or status. The styles come first and
// the cards before their contents.
void App::_build() {
    _build_style();
    root.call({".", "configure", "-bg", s(BG)});
    _extra_cards.clear();
    _build_backdrop();
    // A widget that is never shown keeps the toolkit's default font alive:
    // without one, every new widget (a dialog has hundreds) resolves that
    // font afresh through the font configuration before taking its own.
    root.call({"label", "." + root.unique_name("font_keeper"), "-font", "TkDefaultFont"});
    _build_footer();
    _build_statusbar();
    _build_header();

    _main_scroll = std::make_unique<ScrollArea>(root, ".", std::string(BG));
    // The top padding keeps the body clear of the header; _on_resize sets it again as the header's
    // height changes.
    root.call({"pack", _main_scroll->path(), "-fill", "both", "-expand", 1, "-padx", PAGE_PAD, "-pady",
               tk::Obj::list({_top_gap(), 0})});

    _main_frame = _main_scroll->inner() + "." + root.unique_name("columns");
    root.call({"frame", _main_frame, "-bg", s(BG)});
    root.call({"pack", _main_frame, "-fill", "both", "-expand", 1, "-padx", tk::Obj::list({0, 12})});
    // The uniform group keeps both columns equally wide whatever they contain. The 380 minimum
    // holds until _sync_columns replaces it with half the measured width.
    for (int col : {0, 1})
        root.call({"grid", "columnconfigure", _main_frame, col, "-weight", 1, "-uniform", "half", "-minsize", 380});
    root.call({"grid", "rowconfigure", _main_frame, 0, "-weight", 1});
    // An event without a width is passed on as 0, which _sync_columns ignores; it does not make it
    // query Tk.
    root.tie(_main_frame, root.bind(_main_frame, "<Configure>",
                                    [this](const tk::Event& e) { _sync_columns(e.width ? *e.width : 0); }, true));

    RoundCardOptions card;
    card.padx = CARD_PAD_X;
    card.pady = CARD_PAD_Y;
    card.shadow = false;
    _left_card = std::make_unique<RoundCard>(root, _main_frame, card);
    // Sticky "new" lets the card fill its column's width but keeps its own height at the top, so a
    // short card is not stretched to match a tall one. Each card pads its inner side by half the
    // gap.
    root.call({"grid", _left_card->path(), "-row", 0, "-column", 0, "-sticky", "new", "-padx",
               tk::Obj::list({0, CARD_GAP / 2})});
    _right_card = std::make_unique<RoundCard>(root, _main_frame, card);
    root.call({"grid", _right_card->path(), "-row", 0, "-column", 1, "-sticky", "new", "-padx",
               tk::Obj::list({CARD_GAP / 2, 0})});

    _build_left(_left_card->inner());
    _build_right(_right_card->inner());
    _enable_drag_drop();

    // The placeholder is looked up again in the current language, while a real report keeps its
    // text. Its summary is passed as a spec where there is one, else as the stored summary.
    if (_report_is_placeholder || _report_text.empty())
        _set_report(tr("report_placeholder"), true);
    else if (_report_summary_spec)
        _set_report(_report_text, false, std::nullopt, _report_summary_spec);
    else
        _set_report(_report_text, false, _report_summary);
    _refresh_rows();
    _set_bar(_bar_state, _bar_key);

    if (_failure) {
        // The failure told again, its title in the new language.
        const Failure failure = *_failure;
        // Works from a copy of the failure, so the arguments do not depend on _failure while the
        // display is being set.
        _show_failure(tr(failure.title_key), failure_text(failure.cause, lang), engine_text(failure.cause));
        // Puts the whole record back, with its title key and cause, so that the next language
        // switch can tell it again.
        _failure = failure;
    } else {
        // A status with a spec is translated afresh; one without keeps its literal text. This runs
        // only without a failure, so an old status cannot cover the failure message.
        const StatusSpec status = _status_spec;
        const std::string text = status.spec ? tr_spec(*status.spec) : status.text;
        if (!text.empty()) _set_status(text, status.kind, status.spec);
    }

    // Drops timers that have already fired, so the list does not grow with each rebuild.
    std::erase_if(idle_relayouts_, [](const tk::Timer& t) { return !t.pending(); });
    // Deferred to idle time, when the new widgets have been given sizes to lay out against. The
    // window may be closing by then, hence the check inside.
    idle_relayouts_.push_back(root.after_idle([this] {
        if (!_closing) _relayout_all();
    }));
    _start_launch_check();
    // The watch outlives a rebuild. Starting it while its timer is pending would set a second one
    // running beside it.
    if (!_watch_timer.pending()) _watch_inputs();
}

// Without an argument the frame's width is asked from Tk; a given width is used as it is. Widths
// up to 2 are those of a frame not yet laid out and change nothing.
void App::_sync_columns(std::optional<int> event_width) {
    guarded([&] {
        int w = event_width.value_or(0);
        if (!event_width) w = static_cast<int>(root.call({"winfo", "width", _main_frame}).as_int());
        if (w <= 2) return;
        // With a gap of 20, for example, a width of 1000 gives 490 for each column, while 500
        // gives 240 and is raised to 300.
        const int half = std::max(300, (w - CARD_GAP) / 2);
        root.call({"grid", "columnconfigure", _main_frame, 0, "-minsize", half});
        root.call({"grid", "columnconfigure", _main_frame, 1, "-minsize", half});
    });
}

// Shared by _build and _on_resize, so the body's padding is worked out the same way at creation
// and on each resize.
int App::_top_gap() { return HEADER_PAD_Y + _header_height() + HEADER_GAP; }

}  // namespace mq::ui

// Window services of the panels and dialogs: the popup registry, placing a
// popup over the main window, tooltips, the display scale, the display
// repair around native dialogs and the fitting of modal dialogs.
#include <algorithm>

#include "ui/app/app.h"

namespace mq::ui {

// Adds the popup to the registry that _close_popups walks. The title bar's close button is routed
// to _close_one instead of Tk's own destroy, so the entry in _popups goes away together with the
// window.
void App::_track(const std::string& win) {
    _popups.push_back(win);
    tk::Command close = root.command([this, win] { _close_one(win); });
    root.call({"wm", "protocol", win, "WM_DELETE_WINDOW", close.name()});
    // Moving the command ends this function's hold on it, so its name had to be read for the
    // protocol call first.
    root.tie(win, std::move(close));
}

// The entry leaves the registry before the window is destroyed, so a failing destroy cannot leave
// a dead path in _popups. A path that is not registered is still destroyed.
void App::_close_one(const std::string& win) {
    auto it = std::find(_popups.begin(), _popups.end(), win);
    if (it != _popups.end()) _popups.erase(it);
    guarded([&] { root.call({"destroy", win}); });
}

void App::_close_popups() {
    // Works on a copy because _close_one erases from _popups, which would invalidate the iterators
    // of a loop over the vector itself.
    const std::vector<std::string> copy = _popups;
    for (const std::string& win : copy) _close_one(win);
}

// Worked example: a 580x660 popup over a 1200x800 window at 100,100 on a 1920x1080 screen. The
// bottom limit is 1016, x is 100 + 620 / 2 = 410, y is 100 + 140 / 4 = 135, and the result is
// "580x660+410+135".
std::string popup_geometry(int w, int h, int px, int py, int pw, int ph, int sw, int sh) {
    // 64 pixels at the bottom stay free for a task bar, 32 above the
    // client area for the title bar, 8 around everything.
    const int bottom = sh - 64;
    w = std::max(1, std::min(w, sw - 16));
    // On a screen 768 high the limit is 704 and the height is cut to 656; the highest y allowed
    // below is then exactly 8.
    h = std::max(1, std::min(h, bottom - 32 - 16));
    // A popup wider than the main window starts at that window's left edge, since the negative
    // half difference counts as 0. The inner max keeps the upper bound from falling under 8,
    // because std::clamp needs its bounds in order.
    const int x = std::clamp(px + std::max(0, (pw - w) / 2), 8, std::max(8, sw - w - 8));
    // Takes a quarter of the spare height, not half, so the popup sits above the middle of the
    // window.
    const int y = std::clamp(py + std::max(0, (ph - h) / 4), 8, std::max(8, bottom - 32 - h - 8));
    return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y);
}

void App::_center(const std::string& win, int w, int h) {
    try {
        auto q = [&](const char* what) { return static_cast<int>(root.call({"winfo", what, "."}).as_int()); };
        root.call({"wm", "geometry", win,
                   popup_geometry(w, h, q("rootx"), q("rooty"), q("width"), q("height"), q("screenwidth"),
                                  q("screenheight"))});
    } catch (...) {
        // When a query or the placement fails, only the size is set and the position is left to
        // the window manager. An error here reaches the caller.
        root.call({"wm", "geometry", win, std::to_string(w) + "x" + std::to_string(h)});
    }
}

// Both handlers share `slot`, which holds the path of the tip on show and is empty when there is
// none.
void App::_attach_tooltip(const std::string& widget, const std::string& text) {
    auto slot = std::make_shared<std::string>();
    root.tie(widget, root.bind(widget, "<Enter>", [this, widget, text, slot](const tk::Event&) {
        // A second Enter while a tip is up must not build another, or the first path would be
        // overwritten and Leave could no longer destroy that tip.
        if (!slot->empty() || text.empty()) return;
        const int x = static_cast<int>(root.call({"winfo", "rootx", widget}).as_int()) + 12;
        const int y = static_cast<int>(root.call({"winfo", "rooty", widget}).as_int()) +
                      static_cast<int>(root.call({"winfo", "height", widget}).as_int()) + 6;
        // The tip is a child of the widget in Tk's tree, so destroying the widget also removes a
        // tip still on show.
        const std::string tip = widget + "." + root.unique_name("tip");
        root.call({"toplevel", tip});
        root.call({"wm", "overrideredirect", tip, 1});
        root.call({"wm", "attributes", tip, "-topmost", 1});
        root.call({"label", tip + ".l", "-text", text, "-bg", "#2C2C2A", "-fg", "#FFFFFF", "-font", (*F)[F_SMALL],
                   "-padx", 7, "-pady", 4});
        root.call({"pack", tip + ".l"});
        root.call({"wm", "geometry", tip, "+" + std::to_string(x) + "+" + std::to_string(y)});
        *slot = tip;
    }, true));
    root.tie(widget, root.bind(widget, "<Leave>", [this, slot](const tk::Event&) {
        if (slot->empty()) return;
        // The slot is emptied before the destroy, so an error there does not block the next tip.
        // The explicit clear is needed because a moved-from string has no guaranteed content.
        const std::string tip = std::move(*slot);
        slot->clear();
        root.call({"destroy", tip});
    }, true));
}

// Pixels per inch over 96, never below 1: 144 gives 1.5, while 72 gives 1.0. A failed query also
// counts as 1.0.
double App::_ui_scale() {
    try {
        const double ppi = root.call({"winfo", "fpixels", ".", "1i"}).as_double();
        return std::max(1.0, ppi / 96.0);
    } catch (...) {
        return 1.0;
    }
}

// Taken before something that may disturb the display and handed to _heal_display afterwards. A
// failure yields an empty optional, which _heal_display takes as nothing to restore.
std::optional<dpi::DisplaySnapshot> App::_snap_display() {
    try {
        dpi::TkDisplayWindow window(root);
        return dpi::snapshot(window);
    } catch (...) {
        return std::nullopt;
    }
}

void App::_heal_display(const std::optional<dpi::DisplaySnapshot>& snap) {
    if (!snap || (!snap->geo && !snap->scaling && !snap->fpixels)) return;
    guarded([&] {
        dpi::TkDisplayWindow window(root);
        dpi::restore_if_drifted(window, snap);
    });
}

// Worked example: need 900, screen height 1080, title bar 30, window at y 200. The bottom limit is
// 1024 and the cap 986, so the height stays 900 and y moves up to 1024 - 900 - 30 = 94.
std::string fit_modal_geometry(int need, int sh, int dy, int wx, int wy, int width) {
    const int bottom_limit = sh - 56;
    const int cap = std::max(320, bottom_limit - 8 - dy);
    const int height = std::min(std::max(need, 1), cap);
    int y = std::min(wy, bottom_limit - height - dy);
    // Applied last, so the top edge wins over the bottom limit when both cannot be met, as when
    // the 320 floor of the cap applies on a very low screen.
    y = std::max(8, y);
    return std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(wx) + "+" +
           std::to_string(y);
}

void App::_fit_modal(ModalShell& win, int width) {
    guarded([&] {
        const std::string& w = win.path();
        auto q = [&](const char* what, const std::string& of) {
            return static_cast<int>(root.call({"winfo", what, of}).as_int());
        };
        // Requested sizes are settled in Tk's idle tasks; without this the heights read below
        // could predate the dialog's latest content.
        root.call({"update", "idletasks"});
        int need = q("reqheight", win.inner()) + 6;
        // A sticky button bar is counted on top of the inner area. Its own guard keeps the height
        // found so far if the bar cannot be measured.
        if (win.sticky()) guarded([&] { need += q("reqheight", win.button_bar()); });
        const int sh = q("screenheight", ".");
        // The distance from the outer frame's top to the client area is the title bar's height. It
        // is needed because wm geometry places the frame but sizes the client area.
        const int dy = std::max(0, q("rooty", w) - q("y", w));
        root.call({"wm", "geometry", w, fit_modal_geometry(need, sh, dy, q("x", w), q("y", w), width)});
        win.refresh_layout();
    });
}

}  // namespace mq::ui

// Desktop start-up: the hidden root window, the App, the first complete
// frame drawn off-screen, then the window moved into place and the event
// loop run until the window is closed.
#include "ui/app/app.h"
#include "ui/services/dpi.h"

namespace mq::ui {

// Holds a single callback, and a later call replaces it. It must be set before the first layout is
// flushed, since _schedule_first_layout does nothing after that.
void App::on_first_frame_ready(std::function<void()> cb) { _first_frame_cb = std::move(cb); }

// Tries again every 30 ms until the window has a real width, then lays out, flushes the frame and
// runs the callback. A failed width query counts as not ready yet.
void App::_schedule_first_layout() {
    if (_first_layout_flushed) return;
    int w = 0;
    try {
        w = services.root_width ? services.root_width()
                                : static_cast<int>(root.call({"winfo", "width", "."}).as_int());
    } catch (...) {
        w = 0;
    }
    if (w <= 2) {
        keep_timer(root.after(30, [this] { _schedule_first_layout(); }));
        return;
    }
    guarded([&] {
        if (!_first_layout_done) {
            _first_layout_done = true;
            _relayout_all();
        }
    });
    // Set before the flush and the callback, so a call arriving during either returns at once.
    _first_layout_flushed = true;
    _flush_frame();
    if (_first_frame_cb) {
        // The callback is moved out and the member cleared before it runs, so it is called once
        // and may register another.
        auto cb = std::move(_first_frame_cb);
        _first_frame_cb = nullptr;
        guarded([&] { cb(); });
    }
}

// Shows the window far off-screen when a start geometry is known, and moves it into place once the
// first frame is drawn. The state is shared because the placing callbacks outlive this function.
std::shared_ptr<StartupState> show_window(App& app) {
    tk::Interp& root = app.root;
    auto st = std::make_shared<StartupState>();
    st->final_geo = app._start_geometry;
    if (!st->final_geo.empty()) {
        st->moved_off = guarded([&] { root.call({"wm", "geometry", ".", "+20000+20000"}); });
    }
    root.call({"wm", "deiconify", "."});
    guarded([&] {
        root.call({"raise", "."});
        root.call({"update", "idletasks"});
        root.call({"focus", "-force", "."});
        root.call({"wm", "attributes", ".", "-topmost", 1});
        // Topmost is held for 120 ms only: enough to bring the window forward without pinning it
        // above other programs.
        app.keep_timer(root.after(120, [&root] {
            guarded([&] { root.call({"wm", "attributes", ".", "-topmost", 0}); });
        }));
    });
    for (int delay : {0, 80, 400})
        guarded([&] { app.keep_timer(root.after(delay, [&app] { app._reapply_window_icon(); })); });
    if (st->moved_off && !st->final_geo.empty()) {
        // Cuts the position from the geometry: "1200x800+100+50" gives "+100+50", so placing
        // leaves the current size alone. Without a size in front or without a plus, `pos` stays
        // empty and the whole geometry is used.
        const auto plus = st->final_geo.find('+');
        if (plus != std::string::npos && plus > 0) st->pos = st->final_geo.substr(plus);
        auto place = [&root, st] {
            // Both the first frame and the 4 second timer call this; the first one places the
            // window and the other does nothing.
            if (st->done) return;
            st->done = true;
            guarded([&] { st->placed_from = root.call({"wm", "geometry", "."}).str(); });
            guarded([&] {
                root.call({"wm", "geometry", ".", st->pos.empty() ? st->final_geo : st->pos});
                root.call({"update", "idletasks"});
            });
        };
        app.on_first_frame_ready(place);
        // Brings the window on-screen even if the first frame is never reported.
        app.keep_timer(root.after(4000, place));
    }
    // Comes after the callback is registered, because with a usable width the first frame is
    // flushed within this very call.
    app._schedule_first_layout();
    return st;
}

bool means_no_display(const std::string& message) {
#if defined(_WIN32) || defined(__APPLE__)
    (void)message;
    return false;
#else
    // Tk's own words for X11 without a display.
    return message.find("no display name") != std::string::npos ||
           message.find("couldn't connect to display") != std::string::npos;
#endif
}

// DPI awareness is set before the interpreter exists, since Windows expects it before a process
// creates windows. A missing display becomes NoDisplayError with the original message and trace;
// other Tcl errors pass through unchanged.
std::unique_ptr<tk::Interp> open_toolkit() {
    dpi::pin_process_dpi_awareness();
    try {
        return tk::Interp::create(true);
    } catch (const tk::TclError& e) {
        if (means_no_display(e.what())) throw NoDisplayError(e.what(), e.trace());
        throw;
    }
}

// The timers set by show_window refer to `app`, so it has to live until the main loop returns. The
// interpreter belongs to the caller and outlives it.
void run_window(tk::Interp& tk, AppServices services) {
    App app(tk, std::move(services));
    show_window(app);
    tk.mainloop();
}

void main_window(AppServices services) {
    auto tk = open_toolkit();
    run_window(*tk, std::move(services));
}

}  // namespace mq::ui

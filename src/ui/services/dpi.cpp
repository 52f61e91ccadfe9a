/*
 * Sets the DPI awareness of the process on Windows and puts a window back when its size, position
 * or scaling has drifted. snapshot records the window's state, and restore_if_drifted later
 * compares it with the present one and returns a list of what it changed. The logic reaches window
 * and system only through DisplayWindow and DpiPlatform; TkDisplayWindow at the end turns the
 * window calls into Tk commands. A reading that fails becomes an empty optional, and the
 * comparison that needs it is skipped.
 */
#include "ui/services/dpi.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace mq::ui::dpi {

namespace {

// One string shared by pin_process_dpi_awareness, which writes it, and last_pin, which reads it.
// It is "N/A" until the first pin.
std::string& last_pin_slot() {
    static std::string pin = "N/A";
    return pin;
}

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int round_even(double v) { return static_cast<int>(std::nearbyint(v)); }

std::string geometry_text(int w, int h, int x, int y) {
    // The plus signs are fixed, so x = -5 gives "+-5", which Tk reads as 5 pixels beyond the left
    // edge.
    return std::to_string(w) + "x" + std::to_string(h) + "+" + std::to_string(x) + "+" + std::to_string(y);
}

std::string ratio_text(double ratio) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, ratio, std::chars_format::fixed, 3);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// Turns a throw into nullopt. f has to return a value, as there is no optional of void.
template <class F>
auto guarded(F&& f) -> std::optional<decltype(f())> {
    try {
        return f();
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

std::string _aware_name(int code) {
    switch (code) {
        case 0: return "UNAWARE";
        case 1: return "SYSTEM_AWARE";
        case 2: return "PER_MONITOR_AWARE";
        default: return "N/A";
    }
}

// -1 stands both for a system other than Windows and for a failed query; _aware_name shows either
// as "N/A".
int awareness_code(DpiPlatform& platform) {
    if (!platform.is_windows()) return -1;
    try {
        return platform.get_awareness_from_dpi_awareness_context(platform.get_thread_dpi_awareness_context());
    } catch (...) {
        return -1;
    }
}

std::string awareness_name(DpiPlatform& platform) { return _aware_name(awareness_code(platform)); }

std::string pin_process_dpi_awareness(DpiPlatform& platform) {
    if (!platform.is_windows()) return last_pin_slot() = "N/A";
    try {
        platform.set_process_dpi_awareness_context(DPI_AWARENESS_CONTEXT_UNAWARE);  // a refusal is fine
    } catch (...) {
        try {
            // The older call is tried only when the newer one throws. Its 0 also means unaware.
            platform.shcore_set_process_dpi_awareness(0);
        } catch (...) {
        }
    }
    // The name is read back from the system, not assumed, because a process whose awareness is
    // already set may keep it.
    return last_pin_slot() = awareness_name(platform);
}

const std::string& last_pin() { return last_pin_slot(); }

DisplaySnapshot snapshot(DisplayWindow& window, DpiPlatform& platform) {
    DisplaySnapshot s;
    // The four numbers stand or fall together: one failed reading leaves geo empty, while scaling
    // and density are still tried.
    s.geo = guarded([&] { return std::array<int, 4>{window.width(), window.height(), window.x(), window.y()}; });
    s.scaling = guarded([&] { return window.scaling(); });
    s.fpixels = guarded([&] { return window.fpixels_inch(); });
    s.awareness = awareness_code(platform);
    return s;
}

std::vector<std::string> restore_if_drifted(DisplayWindow& window, const std::optional<DisplaySnapshot>& snap,
                                            DpiPlatform& platform) {
    std::vector<std::string> acted;
    if (!snap || !platform.is_windows()) return acted;
    std::optional<double> now_fp = guarded([&] { return window.fpixels_inch(); });
    std::optional<double> now_sc = guarded([&] { return window.scaling(); });
    const auto& old_fp = snap->fpixels;
    const auto& old_sc = snap->scaling;
    const auto& geo = snap->geo;

    // The display's resolution changed: rescale the window, kept on screen.
    if (old_fp && now_fp && *old_fp != 0 && *now_fp != 0 && std::abs(*now_fp - *old_fp) > 0.5 && geo) {
        try {
            // From 96 to 144 pixels per inch the ratio is 1.5, so 800x600 becomes 1200x900. On a
            // 1920x1080 screen a window at 900,200 then moves to 720,140: 1920 - 1200 = 720 and
            // 1080 - 900 - 40 = 140.
            double ratio = *now_fp / *old_fp;
            auto [w, h, x, y] = *geo;
            int sw = window.screen_width();
            int sh = window.screen_height();
            // 320 and 240 are floors for the upper limit, not for the window: a smaller window
            // stays smaller.
            int nw = std::min(round_even(w * ratio), std::max(320, sw - 16));
            int nh = std::min(round_even(h * ratio), std::max(240, sh - 64));
            int nx = std::min(std::max(0, x), std::max(0, sw - nw));
            int ny = std::min(std::max(0, y), std::max(0, sh - nh - 40));
            window.set_geometry(geometry_text(nw, nh, nx, ny));
            window.update_idletasks();
            acted.push_back("geometry x" + ratio_text(ratio));
        } catch (...) {
        }
        // Returns even if the rescale failed. Going on would put back the recorded size and
        // scaling, which belong to the old resolution.
        return acted;
    }
    // Size or position moved: put back exactly what was recorded.
    if (geo) {
        try {
            std::array<int, 4> cur{window.width(), window.height(), window.x(), window.y()};
            bool moved = false;
            // One pixel of difference is tolerated: 800 to 801 is left alone, 802 counts as moved.
            for (std::size_t i = 0; i < 4; ++i) moved = moved || std::abs(cur[i] - (*geo)[i]) > 1;
            if (moved) {
                window.set_geometry(geometry_text((*geo)[0], (*geo)[1], (*geo)[2], (*geo)[3]));
                window.update_idletasks();
                acted.push_back("geometry");
            }
        } catch (...) {
        }
    }
    // Checked apart from the geometry, so scaling is restored even when moving the window failed.
    // Doubles are compared with a small tolerance, and a zero on either side skips the step.
    if (old_sc && now_sc && *old_sc != 0 && *now_sc != 0 && std::abs(*now_sc - *old_sc) > 1e-06) {
        try {
            window.set_scaling(*old_sc);
            acted.push_back("tk scaling");
        } catch (...) {
        }
    }
    return acted;
}

// --- the toolkit side

int TkDisplayWindow::winfo(const char* what) {
    return static_cast<int>(tk_.call({"winfo", what, path_}).as_int());
}
int TkDisplayWindow::width() { return winfo("width"); }
int TkDisplayWindow::height() { return winfo("height"); }
int TkDisplayWindow::x() { return winfo("x"); }
int TkDisplayWindow::y() { return winfo("y"); }
int TkDisplayWindow::screen_width() { return winfo("screenwidth"); }
int TkDisplayWindow::screen_height() { return winfo("screenheight"); }
// "1i" is one inch, so this gives the pixels per inch as a fraction.
double TkDisplayWindow::fpixels_inch() { return tk_.call({"winfo", "fpixels", path_, "1i"}).as_double(); }
// Tk's scaling counts pixels per point, 1/72 inch, so 96 pixels per inch correspond to about
// 1.333.
double TkDisplayWindow::scaling() { return tk_.call({"tk", "scaling", "-displayof", path_}).as_double(); }
void TkDisplayWindow::set_scaling(double value) { tk_.call({"tk", "scaling", "-displayof", path_, value}); }
void TkDisplayWindow::set_geometry(const std::string& geometry) { tk_.call({"wm", "geometry", path_, geometry}); }
// Carries out pending layout and redraws without handling user input.
void TkDisplayWindow::update_idletasks() { tk_.call({"update", "idletasks"}); }

}  // namespace mq::ui::dpi

// Keeping the window at one display scale on Windows. Pinning sets the
// process's awareness to "unaware" before any window exists, so a native
// dialog cannot switch it; the repair puts the window's geometry and the
// toolkit's scaling back after a dialog when a change is measured. Windows
// calls go through DpiPlatform (a no-op elsewhere), the window through
// DisplayWindow, so the logic runs and is tested on any system. Everything
// here is cosmetic and fails silently.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/tk/interp.h"

namespace mq::ui::dpi {

inline constexpr std::intptr_t DPI_AWARENESS_CONTEXT_UNAWARE = -1;
inline constexpr std::intptr_t DPI_AWARENESS_CONTEXT_SYSTEM_AWARE = -2;
inline constexpr std::intptr_t DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE = -3;
inline constexpr std::intptr_t DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 = -4;
inline constexpr std::intptr_t DPI_AWARENESS_CONTEXT_UNAWARE_GDISCALED = -5;

// "UNAWARE", "SYSTEM_AWARE", "PER_MONITOR_AWARE" for 0, 1, 2; "N/A" else.
std::string _aware_name(int code);

// The Windows calls, as user32 and shcore offer them. Each throws when the
// library or the function is unavailable.
class DpiPlatform {
public:
    virtual ~DpiPlatform() = default;
    virtual bool is_windows() const = 0;
    virtual std::intptr_t get_thread_dpi_awareness_context() = 0;
    virtual int get_awareness_from_dpi_awareness_context(std::intptr_t context) = 0;
    virtual bool set_process_dpi_awareness_context(std::intptr_t context) = 0;
    virtual void shcore_set_process_dpi_awareness(int value) = 0;
};

// The running system's calls (user32/shcore on Windows, a stand-in that is
// not Windows elsewhere).
DpiPlatform& system_dpi_platform();

// What the repair reads and sets on the root window; each call may throw.
class DisplayWindow {
public:
    virtual ~DisplayWindow() = default;
    virtual int width() = 0;
    virtual int height() = 0;
    virtual int x() = 0;
    virtual int y() = 0;
    virtual int screen_width() = 0;
    virtual int screen_height() = 0;
    virtual double fpixels_inch() = 0;  // winfo fpixels 1i
    virtual double scaling() = 0;       // tk scaling
    virtual void set_scaling(double value) = 0;
    virtual void set_geometry(const std::string& geometry) = 0;
    virtual void update_idletasks() = 0;
};

// DisplayWindow over a Tk window (the root "." by default).
class TkDisplayWindow : public DisplayWindow {
public:
    explicit TkDisplayWindow(tk::Interp& tk, std::string path = ".") : tk_(tk), path_(std::move(path)) {}
    int width() override;
    int height() override;
    int x() override;
    int y() override;
    int screen_width() override;
    int screen_height() override;
    double fpixels_inch() override;
    double scaling() override;
    void set_scaling(double value) override;
    void set_geometry(const std::string& geometry) override;
    void update_idletasks() override;

private:
    int winfo(const char* what);
    tk::Interp& tk_;
    std::string path_;
};

struct DisplaySnapshot {
    std::optional<std::array<int, 4>> geo;  // width, height, x, y
    std::optional<double> scaling;
    std::optional<double> fpixels;
    int awareness = -1;
};

// The awareness code of the calling thread; -1 off Windows or on failure.
int awareness_code(DpiPlatform& platform = system_dpi_platform());
std::string awareness_name(DpiPlatform& platform = system_dpi_platform());

// Pins the process to "unaware" and returns the mode read back ("N/A" off
// Windows or when it cannot be read); also kept as last_pin().
std::string pin_process_dpi_awareness(DpiPlatform& platform = system_dpi_platform());
const std::string& last_pin();

DisplaySnapshot snapshot(DisplayWindow& window, DpiPlatform& platform = system_dpi_platform());

// The repair actions taken: [], ["geometry x<ratio>"], ["geometry"],
// ["tk scaling"] or ["geometry", "tk scaling"].
std::vector<std::string> restore_if_drifted(DisplayWindow& window, const std::optional<DisplaySnapshot>& snap,
                                            DpiPlatform& platform = system_dpi_platform());

}  // namespace mq::ui::dpi

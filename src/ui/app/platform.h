// What the main window needs of the operating system beyond the toolkit:
// the desktop's opener for web links, and on Windows the redraw suspension
// of the paint gate and the native window icon. Elsewhere the Windows
// calls are no-ops; tests hand the window recording fakes.
#pragma once

#include <string>

#include "ui/tk/interp.h"

namespace mq::ui {

// Opens a web address in the user's browser.
class Opener {
public:
    virtual ~Opener() = default;
    // Starts the desktop's opener on `url` as one argument (never through a
    // shell) and returns without waiting; the child is reaped when it ends.
    // Throws std::runtime_error when the opener cannot be started.
    virtual void open(const std::string& url) = 0;
};

// xdg-open on Linux, open on macOS, the shell's open verb on Windows.
Opener& desktop_opener();

// The Windows-only parts of the main window.
class WindowPlatform {
public:
    virtual ~WindowPlatform() = default;
    // The outermost paint gate closed: stop drawing the main window.
    virtual void suspend_redraw(tk::Interp& tk) = 0;
    // The gate forced open: draw again and repaint the whole window.
    virtual void resume_redraw(tk::Interp& tk) = 0;
    // Sets `ico_path` as the window's, task bar's and window class's icon.
    // Errors reach the caller.
    virtual void set_icon_from_ico(tk::Interp& tk, const std::string& ico_path) = 0;
    // True where the native icon is set as well as the toolkit's.
    virtual bool has_native_icon() const = 0;
    // True where the system warns before starting an unsigned program
    // (SmartScreen): the window then says how to get past it.
    virtual bool warns_unsigned_programs() const = 0;
};

// The running system's: user32 on Windows, no-ops elsewhere.
WindowPlatform& system_window_platform();

}  // namespace mq::ui

// The `gui` command and the fatal-message channel it shares with the
// launcher. The window's code is reached only through Session::load_window,
// so every other command runs where the window toolkit is missing.
#include <functional>

#include "cli/handlers.h"
#include "cli/platform.h"

namespace mq::cli {

void fatal_message(const std::string& message, Console& console) noexcept {
    try {
        if (platform::show_error_box(message, "Margent Quire")) return;
    } catch (...) {
    }
    // Make sure no character of the message can stop it from being written.
    console.init();
    console.write_err(message + "\n");
}

std::string toolkit_missing_text(const std::string& details) {
    return "Cannot start the graphical interface: the window toolkit Tk is missing from this "
           "environment.\n\nDetails: " +
           details + "\n\nYou can use the `check` subcommand from the command line instead.";
}

std::string no_display_text(const std::string& details) {
    return "Cannot start the graphical interface: no display was found. The window needs a graphical "
           "desktop, "
           "and the DISPLAY environment variable names none that can be reached.\n\nDetails: " +
           details + "\n\nYou can use the `check` subcommand from the command line instead.";
}

int cmd_gui(const CommandArgs&, Session& session) {
    std::function<void()> window_main;
    try {
        // A build without the window (MQ_BUILD_UI off) has no loader.
        if (!session.load_window) throw NotAvailableError("this build was made without the desktop window");
        window_main = session.load_window();
        if (!window_main) throw NotAvailableError("this build was made without the desktop window");
    } catch (const NoDisplayError& e) {
        fatal_message(no_display_text(e.what()), session.console);
        return 1;
    } catch (const std::exception& e) {
        fatal_message(toolkit_missing_text(e.what()), session.console);
        return 1;
    }
    try {
        window_main();
    } catch (const std::exception& e) {
        fatal_message("The graphical interface exited unexpectedly:\n\n" + describe(e), session.console);
        return 1;
    }
    return 0;
}

}  // namespace mq::cli

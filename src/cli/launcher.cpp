#include "cli/launcher.h"

#ifndef _WIN32
#include <csignal>
#endif

#include "cli/handlers.h"
#include "cli/process.h"
#include "core/errors.h"
#include "core/fs.h"

namespace mq::cli {

int launch(const std::vector<std::string>& argv, Console& console, const LauncherHooks& hooks) {
    std::vector<std::string> args;
    if (argv.size() > 1) args.assign(argv.begin() + 1, argv.end());
    std::vector<std::string> recorded = argv;
    if (args.empty()) {
        // A start from the desktop: no arguments at all means the window.
        args = {"gui"};
        recorded = {argv.empty() ? std::string() : argv.front(), "gui"};
    }
    set_process_argv(recorded);
#ifndef _WIN32
    // A write past the file-size limit (ulimit -f) would kill the process
    // without a word and leave the temporary file; ignored, it fails with
    // EFBIG like a full disk and is reported as one.
    std::signal(SIGXFSZ, SIG_IGN);
#endif

    Session session(console);
    if (!argv.empty()) session.prog = basename(argv.front());
    session.template_path = hooks.template_path.empty() ? default_template_path() : hooks.template_path;
    session.load_window = hooks.load_window;
    session.template_reader = hooks.template_reader;
    session.trees_left_at_exit = hooks.trees_left_at_exit;

    try {
        if (hooks.startup) hooks.startup();
    } catch (const std::exception& e) {
        fatal_message("Failed to load application modules.\n\n" + describe(e), console);
        return 1;
    } catch (...) {
        fatal_message("Failed to load application modules.\n\nException: unknown error", console);
        return 1;
    }

    try {
        return main(args, session);
    } catch (const ExitRequest& request) {
        return request.code;
    } catch (const std::exception& e) {
        fatal_message("Unexpected error while running.\n\n" + describe(e), console);
        return 1;
    } catch (...) {
        fatal_message("Unexpected error while running.\n\nException: unknown error", console);
        return 1;
    }
}

}  // namespace mq::cli

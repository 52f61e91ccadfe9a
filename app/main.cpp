// The executable's entry: hands the process's arguments and standard
// streams to the launcher and ends with the status it returns.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/handlers.h"
#include "cli/launcher.h"
#include "engine/docx_boot/docx_boot.h"
#ifdef MQ_HAVE_WINDOW
#include "ui/app/app.h"
#include "ui/services/iconpath.h"
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    mq::cli::LauncherHooks hooks;
#ifndef MQ_FREE_AT_EXIT
    hooks.trees_left_at_exit = true;
#endif
    // Point the document layer at the program's own part templates. This is
    // cosmetic for every command: whatever it finds, the start-up goes on,
    // and `selfcheck` reports what happened.
    hooks.startup = [&args] {
        try {
            mq::engine::docx_boot::set_started_as(args.empty() ? std::string() : args.front());
            mq::engine::docx_boot::apply();
        } catch (const std::exception&) {
        }
    };
#ifdef MQ_HAVE_WINDOW
    mq::ui::iconpath::set_start_path(args.empty() ? std::string() : args.front());
    // Only the gui command brings the window toolkit up; a failure to do so
    // (no display, no Tk) is the command's "cannot start" answer.
    hooks.load_window = [] {
        std::shared_ptr<mq::ui::tk::Interp> tk;
        try {
            tk = mq::ui::open_toolkit();
        } catch (const mq::ui::NoDisplayError& e) {
            throw mq::cli::NoDisplayError(e.what());
        }
        return std::function<void()>([tk] { mq::ui::run_window(*tk); });
    };
#endif
    return mq::cli::launch(args, mq::cli::Console::process(), hooks);
}

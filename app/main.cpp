// The executable's entry: hands the process's arguments and standard
// streams to the launcher and ends with the status it returns.
#include <exception>
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/launcher.h"
#include "engine/docx_boot/docx_boot.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    mq::cli::LauncherHooks hooks;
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
    return mq::cli::launch(args, mq::cli::Console::process(), hooks);
}

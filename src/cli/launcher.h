// The program's entry behind main(): settles the argument list (a start
// without arguments opens the window), runs the start-up steps, hands the
// arguments to the command line and turns whatever escapes into a fatal
// message with exit status 1:
//
//   Failed to load application modules.\n\n<Kind>: <message>
//   Unexpected error while running.\n\n<Kind>: <message>
//
// The fatal message goes to the native error box where there is one, else
// to the error stream.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace mq::cli {

struct LauncherHooks {
    // The package start-up (the document layer pointed at the program's own
    // part templates). An error here is a failure to load.
    std::function<void()> startup;
    // The desktop window; empty when this build has none.
    WindowLoader load_window;
    // The template export-schema copies; empty means the one beside the
    // executable.
    std::string template_path;
    // The school-template reader of check and fix; empty means the default.
    engine::TemplateTargetReader template_reader;
    // Passed to the session: the program ends with the command (false in
    // builds that check for leaks).
    bool trees_left_at_exit = false;
};

// `argv` is the whole process argument vector, program path first. Returns
// the exit status.
int launch(const std::vector<std::string>& argv, Console& console, const LauncherHooks& hooks);

}  // namespace mq::cli

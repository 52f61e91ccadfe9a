// The executable's entry: hands the process's arguments and standard
// streams to the launcher and ends with the status it returns.
#include <string>
#include <vector>

#include "cli/console.h"
#include "cli/launcher.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv, argv + argc);
    mq::cli::LauncherHooks hooks;
    return mq::cli::launch(args, mq::cli::Console::process(), hooks);
}

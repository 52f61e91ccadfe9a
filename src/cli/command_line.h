// The command line: the grammar of the five sub-commands, dispatch to
// their handlers and the exit status convention.
//
//   margentquire [-h] [-V] {gui,check,fix,export-schema,selfcheck} ...
//
// Exit status: 0 success (help or version printed, a check completed
// whatever it found, the template exported, the window closed normally);
// 2 bad input (a usage error, or one "Error: " line on standard error);
// 1 the window failed or an unexpected error escaped (the launcher's
// report). Handlers take the parsed arguments and a Session and return the
// status; they never see argv and print only through the Session's Console.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/arg_parser.h"
#include "cli/console.h"
#include "engine/questionnaire/build_target.h"

namespace mq::cli {

struct CommandArgs;
struct Session;

using Handler = int (*)(const CommandArgs&, Session&);

// The parsed command line. Besides `cmd` only the chosen sub-command's
// members are filled; texts are kept exactly as typed.
struct CommandArgs {
    std::optional<std::string> cmd;            // sub-command name; absent when none was named
    Handler func = nullptr;                    // the sub-command's handler
    std::string docx;                          // check, fix
    std::string spec;                          // check, fix: a built-in style key
    std::optional<std::string> template_path;  // check, fix: --template
    std::optional<std::string> ai;             // check, fix
    std::optional<std::string> questionnaire;  // check, fix
    std::optional<std::string> out;            // check, fix (optional); export-schema (required)
    bool json = false;                         // check, fix
    bool preview = false;                      // fix
};

// Loads the desktop window's code and returns its entry, which runs the
// window until it is closed. Throws when the window cannot be loaded.
using WindowLoader = std::function<std::function<void()>()>;

// What a run of the command line works with besides its arguments.
struct Session {
    explicit Session(Console& c) : console(c) {}

    Console& console;
    // The name shown in synopses and error lines.
    std::string prog = "margentquire";
    // The blank AI questionnaire template that export-schema copies.
    std::string template_path;
    // The desktop window; empty when this build has none.
    WindowLoader load_window;
    // Turns a school template (--template) into its target; empty means
    // default_template_reader().
    engine::TemplateTargetReader template_reader;
    // Where fix saved its copy, once it has (an error after that says so).
    std::string saved_copy;
    // Terminal width for help screens; 0 reads COLUMNS, then the terminal
    // on standard output, then 80.
    int columns = 0;
    // The process ends when the command returns, and nothing asks its memory
    // to be freed before: check and fix leave the paper's document trees to
    // the system instead of freeing them node by node (see exit_release.h).
    bool trees_left_at_exit = false;
};

// The built-in style keys --spec accepts, in order; the first is the default.
const std::vector<std::string>& spec_keys();

// The help width source: COLUMNS when it holds a positive whole number,
// else the terminal on standard output, else 80.
int terminal_columns();

// The "data/ai_questionnaire_template.yaml" path beside the executable.
std::string default_template_path();

// The whole grammar; looks the version up once for -V.
ArgParser build_parser(const Session& session);

// The record of a successful parse, defaults filled in and the handler set.
CommandArgs to_command_args(const ParsedArgs& parsed);

// Parses `argv` (without the program name) and runs the chosen handler.
// With no sub-command it prints the top-level help when a console exists,
// else starts the window. Returns the exit status; the parser's own ends
// of the run (help, version, usage errors) return their status here.
int main(const std::vector<std::string>& argv, Session& session);

}  // namespace mq::cli

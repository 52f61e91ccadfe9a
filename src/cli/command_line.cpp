/*
 * Defines the command grammar, parses the arguments and runs the chosen handler. main sets the
 * console up, builds the parser and parses; a ParseExit ends the run there, otherwise
 * to_command_args turns the parsed values into CommandArgs with a handler from kCommands. Without
 * a sub-command it prints the help or opens the window. The value keys and command names are plain
 * strings shared between the grammar and to_command_args, so a change to one side needs the same
 * change on the other.
 */
#include "cli/command_line.h"

#include <variant>

#include "cli/handlers.h"
#include "cli/platform.h"
#include "cli/version.h"
#include "core/fs.h"
#include "core/numbers.h"
#include "core/text.h"
#include "engine/specs/catalogue.h"

namespace mq::cli {
namespace {

const char* const kDescription = "Margent Quire \u2014 offline thesis format checker & fixer";
const char* const kHelpHelp = "show this help message and exit";

// The arguments check and fix share; `fix` selects fix's help texts and
// adds --preview before --json.
void add_document_arguments(ArgParser& p, bool fix) {
    // "docx", like the second string of the options below, is the key to_command_args looks up;
    // "--template", for instance, is stored under "template" and ends in args.template_path.
    p.add_positional({"docx", fix ? "Path to the Word document to fix" : "Path to the Word document to check"});
    // The default in this help text is only words: the real one is spec_keys().front(), filled in
    // by to_command_args. Reordering the catalogue changes the default but not this text.
    p.add_option({{"--spec"}, "spec", OptionKind::Value, "Citation style (default APA-Student)", spec_keys(), {}});
    p.add_option({{"--template"},
                  "template",
                  OptionKind::Value,
                  fix ? "School template docx (optional)"
                      : "School template docx (optional; page layout follows the school)",
                  {},
                  {}});
    p.add_option({{"--ai"}, "ai", OptionKind::Value, "AI-filled questionnaire config (YAML/JSON, optional)", {}, {}});
    p.add_option({{"--questionnaire"},
                  "questionnaire",
                  OptionKind::Value,
                  "Manually filled questionnaire JSON (optional)",
                  {},
                  {}});
    p.add_option({{"--out"},
                  "out",
                  OptionKind::Value,
                  fix ? "Output path (default <name>_fixed.docx; auto-numbered if it already exists)"
                      : "Report output path (.md or .docx; .json when used with --json)",
                  {},
                  {}});
    if (fix)
        p.add_option({{"--preview"}, "preview", OptionKind::Flag, "Preview the changes only; do not write to disk", {}, {}});
    p.add_option({{"--json"},
                  "json",
                  OptionKind::Flag,
                  "Output structured results as JSON (for integration/automation)",
                  {},
                  {}});
}

// Gives the new sub-command its own -h and returns its parser, so that the caller can add further
// arguments in the same statement.
ArgParser& add_command(ArgParser& top, const std::string& name, std::optional<std::string> help) {
    ArgParser& p = top.add_subcommand(name, std::move(help));
    p.add_option({{"-h", "--help"}, "help", OptionKind::Help, kHelpHelp, {}, {}});
    return p;
}

struct CommandEntry {
    const char* name;
    Handler handler;
};

// Names must match those registered in build_parser. A command registered there without a row here
// would parse but leave func null, and main calls func without testing it.
const CommandEntry kCommands[] = {
    {"gui", cmd_gui},
    {"check", cmd_check},
    {"fix", cmd_fix},
    {"export-schema", cmd_export_schema},
    {"selfcheck", cmd_selfcheck},
};

// Keeps "not given" apart from "given as empty text": a missing key yields nullopt, a key with an
// empty value yields an empty string.
std::optional<std::string> value_of(const ParsedArgs& p, const std::string& key) {
    auto it = p.values.find(key);
    if (it == p.values.end()) return std::nullopt;
    return it->second;
}

}  // namespace

// Without a sub-command the result is returned early with func still null, so main has to deal
// with that case before it calls the handler. For gui and selfcheck only cmd and func are set.
CommandArgs to_command_args(const ParsedArgs& parsed) {
    CommandArgs args;
    args.cmd = parsed.command;
    if (!args.cmd) return args;
    for (const auto& c : kCommands)
        if (*args.cmd == c.name) args.func = c.handler;
    const std::string& cmd = *args.cmd;
    if (cmd == "check" || cmd == "fix") {
        args.docx = value_of(parsed, "docx").value_or("");
        args.spec = value_of(parsed, "spec").value_or(spec_keys().front());
        args.template_path = value_of(parsed, "template");
        args.ai = value_of(parsed, "ai");
        args.questionnaire = value_of(parsed, "questionnaire");
        args.json = parsed.flags.count("json") > 0;
        // check never registers --preview, so this stays false for it.
        args.preview = parsed.flags.count("preview") > 0;
    }
    // One lookup serves three commands, because export-schema's positional argument uses the same
    // key, "out", as the --out option of check and fix.
    if (cmd == "check" || cmd == "fix" || cmd == "export-schema") args.out = value_of(parsed, "out");
    return args;
}

namespace {

// A positive width set on the session wins, and then neither COLUMNS nor the terminal is asked.
int columns_of(const Session& session) {
    return session.columns > 0 ? session.columns : terminal_columns();
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// list must not be empty, since to_command_args takes its front() as the default.
const std::vector<std::string>& spec_keys() {
    // The built-in style guides, in catalogue order.
    static const std::vector<std::string> keys(specs::SPEC_ORDER.begin(), specs::SPEC_ORDER.end());
    return keys;
}

int terminal_columns() {
    if (auto columns = env_var("COLUMNS")) {
        const std::string v = text::strip(*columns);
        // Testing for digits first rules out signs and units. " 120 " gives 120, while "+80",
        // "80x", "0" and "100001" are passed over and the terminal is asked instead. The upper
        // bound also keeps the cast to int in range.
        const bool digits = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
        const auto n = digits ? parse_int(v) : std::nullopt;
        if (n && *n > 0 && *n <= 100000) return static_cast<int>(*n);
    }
    if (auto cols = platform::terminal_columns(1)) return *cols;
    return 80;
}

// When the executable's path is unknown the result is relative to the current directory. For
// /opt/mq/margentquire it is /opt/mq/data/ai_questionnaire_template.yaml.
std::string default_template_path() {
    std::string exe = executable_path();
    std::string dir = exe.empty() ? "." : dirname(exe);
    return join_path(join_path(dir, "data"), "ai_questionnaire_template.yaml");
}

ArgParser build_parser(const Session& session) {
    ArgParser top(session.prog, kDescription);
    top.add_option({{"-h", "--help"}, "help", OptionKind::Help, kHelpHelp, {}, {}});
    top.add_option({{"-V", "--version"}, "version", OptionKind::Version, "show program's version number and exit", {}, {}});
    top.set_version("Margent Quire " + app_version());
    top.add_subcommands("cmd");

    add_command(top, "gui", "Launch the desktop GUI");
    add_document_arguments(add_command(top, "check", "Run a format check from the command line"), false);
    add_document_arguments(
        add_command(top, "fix", "One-click fix: changes formatting only, not the text"), true);
    add_command(top, "export-schema", "Export the AI questionnaire template")
        .add_positional({"out", "Output YAML path"});
    add_command(top, "selfcheck", std::nullopt);
    return top;
}

int main(const std::vector<std::string>& argv, Session& session) {
    // Comes before parsing so that help screens and usage errors are also written with "?" for
    // what the stream cannot show. A handler's own init() call then does nothing.
    session.console.init();
    ArgParser parser = build_parser(session);
    const int width = help_width_for(columns_of(session));
    ParseResult result = parser.parse(argv, width);
    // Help, version or a usage error ends the run here. The writers used swallow failures, so the
    // parser's status is returned even if its text could not be printed.
    if (auto* exit = std::get_if<ParseExit>(&result)) {
        if (!exit->out.empty()) session.console.write_out(exit->out);
        if (!exit->err.empty()) session.console.write_err(exit->err);
        return exit->status;
    }
    const CommandArgs args = to_command_args(std::get<ParsedArgs>(result));
    if (!args.cmd || args.cmd->empty()) {
        if (session.console.has_console()) {
            try {
                // Written through the Stream, not write_out, because write_out hides failures:
                // here an exception is what leads on to the window. The flush has to succeed
                // before 0 is returned.
                session.console.out().write_text(parser.format_help(width));
                session.console.out().flush();
                return 0;
            } catch (const std::exception&) {
                // Fall through to the window.
            }
        }
        // Called by name, since args.func is null when no sub-command was given.
        return cmd_gui(args, session);
    }
    // Only a failure of standard output is turned into a status here; exceptions of other types
    // leave main for its caller.
    try {
        return args.func(args, session);
    } catch (const StandardOutputError& e) {
        // A report that cannot be printed is the user's to see fixed (a
        // full disk, a closed file), not an internal fault; a copy already
        // saved stays and is named.
        std::string line = std::string("Error: cannot write to standard output: ") + e.what();
        if (!session.saved_copy.empty()) line += " (the corrected copy was saved to " + session.saved_copy + ")";
        // Standard error may fail as well; that is ignored so that status 2 is still returned.
        try {
            session.console.print_error(line);
        } catch (const std::exception&) {
        }
        return 2;
    }
}

}  // namespace mq::cli

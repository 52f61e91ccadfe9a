// A small argument parser for the program's command line: top-level
// options, one sub-command, and that sub-command's options and positional
// arguments. It produces the help screens, synopses and usage errors the
// command line shows ("usage: ...", "prog: error: message", status 2), and
// it never touches a stream: its own ends of a run come back as a
// ParseExit holding the text to print.
//
// Parsing rules:
// - options and positionals may come in any order inside a sub-command;
// - an option's value is the next argument or follows "=" (--spec=MLA);
// - a long option may be abbreviated to any unique prefix at its level;
// - an option given twice keeps its last value;
// - "--" makes every later argument of a sub-command a positional;
// - arguments that no level accepts are reported by the top level as
//   "unrecognized arguments: ...".
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace mq::cli {

enum class OptionKind {
    Value,    // takes one value
    Flag,     // true when present
    Help,     // prints the parser's help, status 0
    Version,  // prints the version text, status 0
};

struct Option {
    std::vector<std::string> flags;  // as shown: "-h", "--help"
    std::string dest;                // key in ParsedArgs
    OptionKind kind = OptionKind::Value;
    std::string help;
    std::vector<std::string> choices;  // allowed values; empty allows any text
    // Value name in help and synopsis; empty means the choices in braces,
    // or else the upper-cased dest.
    std::string metavar;
};

struct Positional {
    std::string dest;
    std::string help;
};

// What a successful parse found. Only options that were given appear.
struct ParsedArgs {
    std::optional<std::string> command;          // sub-command name as typed
    std::map<std::string, std::string> values;   // options with values, positionals
    std::set<std::string> flags;                 // flags that were given
};

// The parser's own end of the run: help or version (status 0, text for
// standard output) or a usage error (status 2, text for standard error).
struct ParseExit {
    int status = 0;
    std::string out;
    std::string err;
};

using ParseResult = std::variant<ParsedArgs, ParseExit>;

// The help width for a terminal of `columns` columns (columns - 2).
int help_width_for(int columns);

class ArgParser {
public:
    // `prog` is shown in synopses and error lines ("margentquire check").
    explicit ArgParser(std::string prog, std::string description = {});
    ArgParser(ArgParser&&) noexcept;
    ArgParser& operator=(ArgParser&&) noexcept;
    ~ArgParser();

    void add_option(Option option);
    void add_positional(Positional positional);
    // The text that Version options print (one paragraph, wrapped).
    void set_version(std::string text);
    // Opens the sub-command position; the chosen name is reported in error
    // lines under `dest` ("argument cmd: invalid choice: ...").
    void add_subcommands(std::string dest);
    // Registers a sub-command (in listing order) and returns its parser. A
    // sub-command without help is accepted but left out of the help list.
    ArgParser& add_subcommand(const std::string& name, std::optional<std::string> help);

    const std::string& prog() const noexcept { return prog_; }

    // Layout for a help width (see help_width_for). Both end with "\n".
    std::string format_usage(int width) const;
    std::string format_help(int width) const;

    ParseResult parse(const std::vector<std::string>& args, int width) const;

private:
    struct Subcommand;
    struct Level;  // the outcome of parsing one level

    Level parse_level(const std::vector<std::string>& args, std::size_t begin, int width) const;
    const Option* find_exact(const std::string& flag) const;
    std::string format_version(int width) const;
    ParseExit error(const std::string& message, int width) const;

    std::string prog_;
    std::string description_;
    std::string version_;
    std::vector<Option> options_;
    std::vector<Positional> positionals_;
    std::optional<std::string> subcommand_dest_;
    std::vector<std::unique_ptr<Subcommand>> subcommands_;
};

struct ArgParser::Subcommand {
    std::string name;
    std::optional<std::string> help;  // absent: left out of the help list
    ArgParser parser;
};

}  // namespace mq::cli

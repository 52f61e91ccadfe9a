// The grammar as a user meets it: help screens, usage errors, version
// output, abbreviations and the parsed record, run in-process through the
// command line's main.
#include <gtest/gtest.h>

#include <fstream>
#include <variant>

#include "cli/handlers.h"
#include "cli_test_support.h"
#include "engine/fixer/preview/change_planner.h"

namespace mq::cli {
namespace {

using testing::Captured;
using testing::ScopedEnv;

// Shared by the help, error and dispatch tests. A new sub-command changes this line and also the
// choice lists spelled out in the expected messages below.
const char* const kTopUsage = "usage: margentquire [-h] [-V] {gui,check,fix,export-schema,selfcheck} ...\n";

// Continuation lines start at column 26, just after "usage: margentquire check ". The --spec
// element is wider than the line and is never split, so it stands alone and pushes [-h] and
// --template onto lines of their own.
const char* const kCheckUsage =
    "usage: margentquire check [-h]\n"
    "                          [--spec {APA-Student,APA-Professional,MLA,IEEE-Conference,IEEE-Journal,Other}]\n"
    "                          [--template TEMPLATE] [--ai AI]\n"
    "                          [--questionnaire QUESTIONNAIRE] [--out OUT] [--json]\n"
    "                          docx\n";

// One command line, without the program name, and the complete text it must print.
struct HelpCase {
    std::vector<std::string> args;
    std::string expected;
};

// Compares whole screens, so any change of wording, order or spacing shows up here. Text fills at
// most 78 columns, two fewer than the terminal: the first help line of check's --out is exactly 78
// wide. Help starts at column 24 at the latest, and an invocation longer than 22, such as
// --questionnaire QUESTIONNAIRE, gets a line of its own. Screens with short invocations only, such
// as gui's, use a narrower column. selfcheck is among the choices in the top screen but has no
// help line there.
TEST(CommandLineHelp, EveryScreenAt80Columns) {
    const std::vector<HelpCase> cases = {
        {{"-h"},
         std::string(kTopUsage) +
             "\n"
             "Margent Quire \u2014 offline thesis format checker & fixer\n"
             "\n"
             "positional arguments:\n"
             "  {gui,check,fix,export-schema,selfcheck}\n"
             "    gui                 Launch the desktop GUI\n"
             "    check               Run a format check from the command line\n"
             "    fix                 One-click fix: changes formatting only, not the text\n"
             "    export-schema       Export the AI questionnaire template\n"
             "\n"
             "options:\n"
             "  -h, --help            show this help message and exit\n"
             "  -V, --version         show program's version number and exit\n"},
        {{"check", "--help"},
         std::string(kCheckUsage) +
             "\n"
             "positional arguments:\n"
             "  docx                  Path to the Word document to check\n"
             "\n"
             "options:\n"
             "  -h, --help            show this help message and exit\n"
             "  --spec {APA-Student,APA-Professional,MLA,IEEE-Conference,IEEE-Journal,Other}\n"
             "                        Citation style (default APA-Student)\n"
             "  --template TEMPLATE   School template docx (optional; page layout follows\n"
             "                        the school)\n"
             "  --ai AI               AI-filled questionnaire config (YAML/JSON, optional)\n"
             "  --questionnaire QUESTIONNAIRE\n"
             "                        Manually filled questionnaire JSON (optional)\n"
             "  --out OUT             Report output path (.md or .docx; .json when used with\n"
             "                        --json)\n"
             "  --json                Output structured results as JSON (for\n"
             "                        integration/automation)\n"},
        {{"fix", "-h"},
         "usage: margentquire fix [-h]\n"
         "                        [--spec {APA-Student,APA-Professional,MLA,IEEE-Conference,IEEE-Journal,Other}]\n"
         "                        [--template TEMPLATE] [--ai AI]\n"
         "                        [--questionnaire QUESTIONNAIRE] [--out OUT]\n"
         "                        [--preview] [--json]\n"
         "                        docx\n"
         "\n"
         "positional arguments:\n"
         "  docx                  Path to the Word document to fix\n"
         "\n"
         "options:\n"
         "  -h, --help            show this help message and exit\n"
         "  --spec {APA-Student,APA-Professional,MLA,IEEE-Conference,IEEE-Journal,Other}\n"
         "                        Citation style (default APA-Student)\n"
         "  --template TEMPLATE   School template docx (optional)\n"
         "  --ai AI               AI-filled questionnaire config (YAML/JSON, optional)\n"
         "  --questionnaire QUESTIONNAIRE\n"
         "                        Manually filled questionnaire JSON (optional)\n"
         "  --out OUT             Output path (default <name>_fixed.docx; auto-numbered\n"
         "                        if it already exists)\n"
         "  --preview             Preview the changes only; do not write to disk\n"
         "  --json                Output structured results as JSON (for\n"
         "                        integration/automation)\n"},
        {{"gui", "-h"},
         "usage: margentquire gui [-h]\n"
         "\n"
         "options:\n"
         "  -h, --help  show this help message and exit\n"},
        {{"export-schema", "-h"},
         "usage: margentquire export-schema [-h] out\n"
         "\n"
         "positional arguments:\n"
         "  out         Output YAML path\n"
         "\n"
         "options:\n"
         "  -h, --help  show this help message and exit\n"},
        {{"selfcheck", "-h"},
         "usage: margentquire selfcheck [-h]\n"
         "\n"
         "options:\n"
         "  -h, --help  show this help message and exit\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        // A new capture for each case, so that no output of an earlier run is compared again.
        Captured io;
        EXPECT_EQ(io.run(c.args), 0);
        EXPECT_EQ(io.out(), c.expected);
        // Help that was asked for goes to standard output; standard error is kept for usage
        // errors.
        EXPECT_EQ(io.err(), "");
    }
}

// A narrow terminal: synopsis elements one per line, help texts broken at
// spaces, after hyphens inside words and inside words longer than a line,
// invocations too wide for the help column above their help.
TEST(CommandLineHelp, NarrowTerminalWrapsEverything) {
    Captured io;
    // Leaves 38 columns for text. The help column moves from 24 to 18, so each help line has 20
    // characters: "integration/automation)" has 23 and is cut after "integration/automati", while
    // "(default APA-Student)" has 21 and breaks after its hyphen.
    io.session.columns = 40;
    ASSERT_EQ(io.run({"check", "-h"}), 0);
    EXPECT_EQ(io.out(),
              "usage: margentquire check [-h]\n"
              "                          [--spec {APA-Student,APA-Professional,MLA,IEEE-Conference,IEEE-Journal,Other}]\n"
              "                          [--template TEMPLATE]\n"
              "                          [--ai AI]\n"
              "                          [--questionnaire QUESTIONNAIRE]\n"
              "                          [--out OUT]\n"
              "                          [--json]\n"
              "                          docx\n"
              "\n"
              "positional arguments:\n"
              "  docx            Path to the Word\n"
              "                  document to check\n"
              "\n"
              "options:\n"
              "  -h, --help      show this help\n"
              "                  message and exit\n"
              "  --spec {APA-Student,APA-Professional,MLA,IEEE-Conference,IEEE-Journal,Other}\n"
              "                  Citation style\n"
              "                  (default APA-\n"
              "                  Student)\n"
              "  --template TEMPLATE\n"
              "                  School template docx\n"
              "                  (optional; page\n"
              "                  layout follows the\n"
              "                  school)\n"
              "  --ai AI         AI-filled\n"
              "                  questionnaire config\n"
              "                  (YAML/JSON,\n"
              "                  optional)\n"
              "  --questionnaire QUESTIONNAIRE\n"
              "                  Manually filled\n"
              "                  questionnaire JSON\n"
              "                  (optional)\n"
              "  --out OUT       Report output path\n"
              "                  (.md or .docx; .json\n"
              "                  when used with\n"
              "                  --json)\n"
              "  --json          Output structured\n"
              "                  results as JSON (for\n"
              "                  integration/automati\n"
              "                  on)\n");

    // The top screen needs its own run, since only it has a description paragraph and indented
    // sub-commands. "    export-schema" is 17 wide and leaves no gap of two before column 18, so
    // its help starts on the next line; "  -V, --version" is 15 wide and keeps its help beside it.
    Captured top;
    top.session.columns = 40;
    ASSERT_EQ(top.run({"--help"}), 0);
    // The dash must count as one column, not as its three UTF-8 bytes: the first description line
    // is 37 columns but 39 bytes, and a count by bytes would push "format" to the next line.
    EXPECT_EQ(top.out(),
              "usage: margentquire [-h] [-V]\n"
              "                    {gui,check,fix,export-schema,selfcheck}\n"
              "                    ...\n"
              "\n"
              "Margent Quire \u2014 offline thesis format\n"
              "checker & fixer\n"
              "\n"
              "positional arguments:\n"
              "  {gui,check,fix,export-schema,selfcheck}\n"
              "    gui           Launch the desktop\n"
              "                  GUI\n"
              "    check         Run a format check\n"
              "                  from the command\n"
              "                  line\n"
              "    fix           One-click fix:\n"
              "                  changes formatting\n"
              "                  only, not the text\n"
              "    export-schema\n"
              "                  Export the AI\n"
              "                  questionnaire\n"
              "                  template\n"
              "\n"
              "options:\n"
              "  -h, --help      show this help\n"
              "                  message and exit\n"
              "  -V, --version   show program's\n"
              "                  version number and\n"
              "                  exit\n");
}

TEST(CommandLineHelp, ProgramNameComesFromTheSession) {
    Captured io;
    // The name must change in both places, the synopsis and the start of the error line, with the
    // sub-command's name after it.
    io.session.prog = "mq";
    ASSERT_EQ(io.run({"export-schema"}), 2);
    EXPECT_EQ(io.err(),
              "usage: mq export-schema [-h] out\n"
              "mq export-schema: error: the following arguments are required: out\n");
}

// A command line that must be refused. `message` has no line end; the loop adds it.
struct ErrorCase {
    std::vector<std::string> args;
    std::string usage;    // the synopsis of the parser that found the error
    std::string message;  // the line after it
};

TEST(CommandLineUsageErrors, SynopsisThenOneErrorLineStatus2) {
    const std::string top = kTopUsage;
    // Which synopsis is expected tells which parser gave up. A missing or bad argument of check is
    // reported by check itself, whereas words it does not know are handed up and reported by the
    // top parser, after check has found its docx.
    const std::string check = kCheckUsage;
    // The choices in the parser's own order, for the three rows with a bad --spec. Values must
    // match in full and in case, so both APA and apa-student are refused, although option names
    // may be shortened.
    const std::string spec_list = "(choose from APA-Student, APA-Professional, MLA, IEEE-Conference, IEEE-Journal, Other)";
    // Some rows turn on precedence. "check -V" reports the missing docx, not the unknown option.
    // Unknown words of both levels are gathered into one message in the order typed, as in
    // "--bogus --bad". "--p" is unknown to check because --preview belongs to fix. "--out --json"
    // leaves --out without a value, since a known option is not taken as one. A refused value that
    // holds an apostrophe is quoted with double quotes.
    const std::vector<ErrorCase> cases = {
        {{"check"}, check, "margentquire check: error: the following arguments are required: docx"},
        {{"check", "--json"}, check, "margentquire check: error: the following arguments are required: docx"},
        // -V belongs to the top level only; inside check it is an unknown option.
        {{"check", "-V"}, check, "margentquire check: error: the following arguments are required: docx"},
        {{"check", "p.docx", "-V"}, top, "margentquire: error: unrecognized arguments: -V"},
        {{"export-schema"}, "usage: margentquire export-schema [-h] out\n",
         "margentquire export-schema: error: the following arguments are required: out"},
        {{"check", "p.docx", "--spec", "APA"}, check,
         "margentquire check: error: argument --spec: invalid choice: 'APA' " + spec_list},
        {{"check", "p.docx", "--spec=apa-student"}, check,
         "margentquire check: error: argument --spec: invalid choice: 'apa-student' " + spec_list},
        {{"check", "p.docx", "--spec", "it's"}, check,
         "margentquire check: error: argument --spec: invalid choice: \"it's\" " + spec_list},
        {{"xyz"}, top,
         "margentquire: error: argument cmd: invalid choice: 'xyz' (choose from gui, check, fix, export-schema, "
         "selfcheck)"},
        // A document path alone names no sub-command.
        {{"paper.docx"}, top,
         "margentquire: error: argument cmd: invalid choice: 'paper.docx' (choose from gui, check, fix, "
         "export-schema, selfcheck)"},
        {{""}, top,
         "margentquire: error: argument cmd: invalid choice: '' (choose from gui, check, fix, export-schema, "
         "selfcheck)"},
        {{"check", "p.docx", "--p"}, top, "margentquire: error: unrecognized arguments: --p"},
        {{"check", "a.docx", "b.docx", "-x"}, top, "margentquire: error: unrecognized arguments: b.docx -x"},
        {{"--bogus", "check", "a.docx", "--bad"}, top, "margentquire: error: unrecognized arguments: --bogus --bad"},
        {{"check", "a.docx", "--spec"}, check, "margentquire check: error: argument --spec: expected one argument"},
        {{"check", "--out", "--json", "a.docx"}, check,
         "margentquire check: error: argument --out: expected one argument"},
        {{"check", "a.docx", "--json=1"}, check,
         "margentquire check: error: argument --json: ignored explicit argument '1'"},
        {{"check", "-hx"}, check, "margentquire check: error: argument -h/--help: ignored explicit argument 'x'"},
        {{"--"}, top, "margentquire: error: unrecognized arguments: --"},
    };
    for (const auto& c : cases) {
        // Prints the whole argument list on failure, because many rows begin with the same word.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        Captured io;
        EXPECT_EQ(io.run(c.args), 2);
        EXPECT_EQ(io.out(), "");
        // The full text is compared, so nothing may come before the synopsis or after the error
        // line.
        EXPECT_EQ(io.err(), c.usage + c.message + "\n");
    }
}

TEST(CommandLineVersion, PrintsAndEndsAtOnce) {
    // The version is read from the environment here, so the expected text does not follow the
    // program's real version.
    ScopedEnv version("QRM_VERSION", "9.8.7");
    // The version wins over errors that would be found later: "-V check" lacks a docx and "--bogus
    // -V" has an unknown option, yet both end with status 0. "--vers" is an accepted abbreviation.
    // The first element names its type because bare braces give the loop nothing to deduce it
    // from.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"-V"}, {"--version"}, {"--vers"}, {"-V", "check"}, {"--bogus", "-V"}}) {
        SCOPED_TRACE(::testing::PrintToString(args));
        Captured io;
        EXPECT_EQ(io.run(args), 0);
        EXPECT_EQ(io.out(), "Margent Quire 9.8.7\n");
        EXPECT_EQ(io.err(), "");
    }
}

TEST(CommandLineVersion, IsOneWrappedParagraph) {
    // The run of spaces and the tab must each shrink to one space before wrapping.
    ScopedEnv version("QRM_VERSION", "1.0   beta\tbuild");
    Captured io;
    // Leaves 18 columns: "Margent Quire 1.0" takes 17, and " beta" would make it 22, so the line
    // breaks there.
    io.session.columns = 20;
    ASSERT_EQ(io.run({"-V"}), 0);
    EXPECT_EQ(io.out(), "Margent Quire 1.0\nbeta build\n");
}

// Parses without running a command, so the tests can look at the record itself. If parsing ends
// early, the test is marked as failed and the caller gets an empty record, so failures that follow
// in the same test may only be consequences of the first.
CommandArgs parse_ok(const std::vector<std::string>& args) {
    Captured io;
    // 78 is the text width that an 80-column terminal leaves.
    auto result = build_parser(io.session).parse(args, 78);
    if (auto* exit = std::get_if<ParseExit>(&result)) {
        // ADD_FAILURE rather than an ASSERT macro, because those return without a value and cannot
        // be used in a function that returns one.
        ADD_FAILURE() << "parse ended the run: " << exit->err;
        return {};
    }
    return to_command_args(std::get<ParsedArgs>(result));
}

TEST(CommandLineParsing, DefaultsAndHandlers) {
    CommandArgs check = parse_ok({"check", "paper.docx"});
    EXPECT_EQ(check.cmd, "check");
    // The record carries the handler's address; comparing it shows which command would run without
    // running it.
    EXPECT_EQ(check.func, &cmd_check);
    EXPECT_EQ(check.docx, "paper.docx");
    EXPECT_EQ(check.spec, "APA-Student");
    // Options that were not given stay unset rather than becoming empty strings. The four are
    // tested together, so a failure does not tell which one was set.
    EXPECT_FALSE(check.template_path || check.ai || check.questionnaire || check.out);
    EXPECT_FALSE(check.json);

    EXPECT_EQ(parse_ok({"fix", "p.docx"}).func, &cmd_fix);
    EXPECT_EQ(parse_ok({"gui"}).func, &cmd_gui);
    EXPECT_EQ(parse_ok({"selfcheck"}).func, &cmd_selfcheck);
    CommandArgs exp = parse_ok({"export-schema", "out.yaml"});
    EXPECT_EQ(exp.func, &cmd_export_schema);
    // The positional of export-schema fills the same field as the --out option of check.
    EXPECT_EQ(exp.out, "out.yaml");

    // An empty command line is not a parse error. The record has no command and no handler, and
    // main decides what to do, as the dispatch tests below show.
    CommandArgs none = parse_ok({});
    EXPECT_FALSE(none.cmd);
    EXPECT_EQ(none.func, nullptr);
}

TEST(CommandLineParsing, OptionsValuesAndAbbreviations) {
    // Mixes the accepted forms: a flag first, a positional between options, values after "=" or as
    // the next word, and names cut to a prefix that fits one option, --temp for --template and --q
    // for --questionnaire.
    CommandArgs a = parse_ok({"check", "--json", "--temp", "t.docx", "p.docx", "--out=r.json", "--q", "q.json",
                              "--ai=a.yaml"});
    EXPECT_EQ(a.docx, "p.docx");
    EXPECT_TRUE(a.json);
    EXPECT_EQ(a.template_path, "t.docx");
    EXPECT_EQ(a.out, "r.json");
    EXPECT_EQ(a.questionnaire, "q.json");
    EXPECT_EQ(a.ai, "a.yaml");

    // The last of a repeated option wins; values are kept as typed.
    EXPECT_EQ(parse_ok({"check", "p.docx", "--spec=MLA", "--spec", "Other"}).spec, "Other");
    // The option's name may be shortened, but its value is still given in full.
    EXPECT_EQ(parse_ok({"check", "p.docx", "--sp", "IEEE-Journal"}).spec, "IEEE-Journal");
    // The path keeps its "..", its space and its capital letters; the parser does not tidy it.
    EXPECT_EQ(parse_ok({"check", "../My Paper.DOCX"}).docx, "../My Paper.DOCX");

    CommandArgs fix = parse_ok({"fix", "--pre", "p.docx"});
    EXPECT_TRUE(fix.preview);
    EXPECT_FALSE(fix.json);
}

TEST(CommandLineParsing, DashedValuesAsPositionals) {
    // After "--" every word is a positional, even one that looks like an option.
    EXPECT_EQ(parse_ok({"check", "--", "-p.docx"}).docx, "-p.docx");
    // Without "--", three shapes starting with a dash still pass as positionals: a negative
    // number, a lone dash and a word with a space in it. Other dashed words, such as the -x in the
    // error table, are taken for options.
    EXPECT_EQ(parse_ok({"export-schema", "-1"}).out, "-1");
    EXPECT_EQ(parse_ok({"export-schema", "-"}).out, "-");
    EXPECT_EQ(parse_ok({"export-schema", "-a b.yaml"}).out, "-a b.yaml");
}

TEST(CommandLineDispatch, NoSubcommandWithConsolePrintsHelp) {
    Captured io;
    EXPECT_EQ(io.run({}), 0);
    // rfind with position 0 looks only at the start, so this means "begins with the synopsis". The
    // full text is already compared in the help test; here it is enough to know that the screen
    // was printed.
    EXPECT_EQ(io.out().rfind(kTopUsage, 0), 0u);
    EXPECT_NE(io.out().find("options:\n"), std::string::npos);
}

TEST(CommandLineDispatch, HelpOnATerminalThatCannotShowTheDash) {
    std::ostringstream out, err;
    // The encoding has no em dash, so the description must show one "?" in its place, not one for
    // each byte, and printing must not fail.
    Console console(Stream(out, true, "ISO-8859-1"), Stream(err, true, "ISO-8859-1"));
    Session session(console);
    session.columns = 80;
    EXPECT_EQ(main({"-h"}, session), 0);
    EXPECT_NE(out.str().find("\nMargent Quire ? offline thesis format checker & fixer\n"), std::string::npos);
}

TEST(CommandLineDispatch, NoSubcommandWithoutConsoleStartsTheWindow) {
    // Streams built without arguments stand for a process that has no console; that alone makes
    // the empty command line open the window instead of printing help.
    Console silent{Stream(), Stream()};
    Session session(silent);
    int started = 0;
    // Two steps: main calls load_window to get a function, then calls that function. The counter
    // sits in the inner one, so 1 means that the window was really started, and only once.
    session.load_window = [&] { return std::function<void()>([&] { ++started; }); };
    EXPECT_EQ(main({}, session), 0);
    EXPECT_EQ(started, 1);
}

TEST(CommandLineDispatch, CommandsWithoutTheirEngineFailLoudly) {
    testing::TempDir dir;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the command runs. Two bytes are enough, as the error expected here is not about reading the
    // document.
    std::ofstream(dir / "p.docx") << "PK";
    Captured io;
    // The exception must leave main unchanged, not be turned into an exit status with a message.
    EXPECT_THROW(io.run({"fix", "--preview", dir / "p.docx"}), engine::fixer::ChangePlannerMissing);
    // No part of a preview may have been printed before the failure.
    EXPECT_EQ(io.out(), "");
}

}  // namespace
}  // namespace mq::cli

// The launcher: argument settling, start-up failure, fatal reports and the
// window's start.
#include "cli/launcher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cli/process.h"
#include "cli_test_support.h"
#include "core/errors.h"

namespace mq::cli {
namespace {

using testing::ScopedEnv;

// Compared as the whole of standard error, so any change to the launcher's wording or blank lines
// must be repeated here. The "Details:" paragraph carries the cause; WindowFailures looks for
// another cause in the same place.
const std::string kNoWindow =
    "Cannot start the graphical interface: the window toolkit Tk is missing from this environment.\n\n"
    "Details: this build was made without the desktop window\n\n"
    "You can use the `check` subcommand from the command line instead.\n";

// One launcher run with captured streams. Text piles up in both buffers, so a second run needs a
// fresh object for its output to be compared exactly.
struct Launch {
    std::ostringstream out;
    std::ostringstream err;
    // Members are initialised in declaration order, so the two buffers must stay above the console
    // that is built over them.
    Console console{Stream(out, false, "UTF-8"), Stream(err, false, "UTF-8")};
    LauncherHooks hooks;
    int status = -1;

    Launch& go(const std::vector<std::string>& argv) {
        status = launch(argv, console, hooks);
        return *this;
    }
};

TEST(Launcher, NoArgumentsMeansTheWindow) {
    Launch r;
    r.go({"/opt/mq/margentquire"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.str(), kNoWindow);
    EXPECT_EQ(r.out.str(), "");
    // The implied command is added to the stored argument list, and the program path stays as it
    // was given.
    EXPECT_EQ(process_argv(), (std::vector<std::string>{"/opt/mq/margentquire", "gui"}));

    Launch closed;
    int runs = 0;
    // The hook works in two stages: the outer call loads the window and returns the function that
    // runs it. Only the inner call is counted, so 1 proves that the loaded window was really run,
    // and once.
    closed.hooks.load_window = [&] { return std::function<void()>([&] { ++runs; }); };
    closed.go({"margentquire"});
    EXPECT_EQ(closed.status, 0);
    EXPECT_EQ(runs, 1);
}

TEST(Launcher, AnEmptyArgumentIsNoWindowStart) {
    Launch r;
    // An empty string still counts as an argument: the list has two entries, so "gui" is not added
    // and the parser rejects '' with status 2.
    r.go({"margentquire", ""});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.str().find("invalid choice: ''"), std::string::npos);
    EXPECT_EQ(process_argv(), (std::vector<std::string>{"margentquire", ""}));
}

TEST(Launcher, ParserEndsPassThroughWithoutFatalMessage) {
    ScopedEnv env("QRM_VERSION", "1.2.3");
    Launch r;
    r.go({"/usr/bin/margentquire", "-V"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.str(), "Margent Quire 1.2.3\n");
    EXPECT_EQ(r.err.str(), "");

    Launch usage;
    usage.go({"/usr/bin/margentquire", "check"});
    EXPECT_EQ(usage.status, 2);
    // A position of 0 from rfind means the text starts with this prefix; the rest of the usage
    // text is left open. The directory of the program path is gone from the name.
    EXPECT_EQ(usage.err.str().rfind("usage: margentquire check [-h]", 0), 0u);
}

TEST(Launcher, StartUpFailure) {
    Launch r;
    // Start-up comes before parsing: -V would end with 0 and print a version, but here the status
    // is 1 and nothing is printed.
    r.hooks.startup = [] { throw ValueError("templates unreadable"); };
    r.go({"margentquire", "-V"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.str(), "Failed to load application modules.\n\nValueError: templates unreadable\n");
    EXPECT_EQ(r.out.str(), "");
}

TEST(Launcher, UnexpectedErrors) {
    testing::TempDir dir;
    // Two bytes make no readable document, so the test relies on the template being read before
    // the paper's content is refused.
    std::ofstream(dir / "paper.docx") << "PK";

    // An error that check does not anticipate reaches the launcher.
    Launch check;
    check.hooks.template_reader = [](const std::string&,
                                     const std::optional<std::string>&) -> engine::TargetProfile {
        throw TypeError("template reader broke");
    };
    check.go({"margentquire", "check", dir / "paper.docx", "--template", "school.docx"});
    EXPECT_EQ(check.status, 1);
    EXPECT_EQ(check.out.str(), "");
    EXPECT_EQ(check.err.str(), "Unexpected error while running.\n\nTypeError: template reader broke\n");
}

TEST(Launcher, WindowFailures) {
    Launch load;
    load.hooks.load_window = []() -> std::function<void()> {
        throw Error("no display name and no $DISPLAY");
    };
    load.go({"margentquire", "gui"});
    EXPECT_EQ(load.status, 1);
    // The blank lines on both sides show that the error's text fills the details paragraph alone.
    EXPECT_NE(load.err.str().find("\n\nDetails: no display name and no $DISPLAY\n\n"), std::string::npos);

    Launch crash;
    crash.hooks.load_window = [] { return std::function<void()>([] { throw TypeError("bad layout"); }); };
    crash.go({"margentquire", "gui"});
    EXPECT_EQ(crash.status, 1);
    EXPECT_EQ(crash.err.str(), "The graphical interface exited unexpectedly:\n\nTypeError: bad layout\n");
}

TEST(Launcher, FatalMessageWithoutAnyStreamIsDropped) {
    testing::TempDir dir;
    std::ofstream(dir / "paper.docx") << "PK";
    // Neither stream has a target, so the returned status is all that can be checked: launch must
    // still return 1 and let no exception out.
    Console none{Stream(), Stream()};
    LauncherHooks hooks;
    hooks.template_reader = [](const std::string&, const std::optional<std::string>&) -> engine::TargetProfile {
        throw TypeError("template reader broke");
    };
    EXPECT_EQ(launch({"margentquire", "check", dir / "paper.docx", "--template", "school.docx"}, none, hooks), 1);
}

}  // namespace
}  // namespace mq::cli

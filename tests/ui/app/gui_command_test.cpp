// The program's gui command and a start without arguments open the
// window; without a display they end with the cannot-start message.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ui/app/app_fixture.h"

extern char** environ;

namespace mq::test {
namespace {

// Has to be an absolute path: one test changes folder before execl, and a relative path would then
// be looked up in the planted folder.
const std::string program = std::string(MQ_RUNTIME_DIR) + "/margentquire";

// Returns what the shell command wrote to standard output, read until fread gives 0. `status`
// receives the raw wait status, to be taken apart with WIFEXITED and WEXITSTATUS, and keeps its
// old value if popen fails. Error output is only included when the command itself redirects it.
std::string run_capture(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    status = pclose(p);
    return out;
}

// Without a display the message says so and names DISPLAY; Tk is not
// missing then, and saying it is sends the user looking for the wrong fault.
TEST(GuiCommand, WithoutADisplayExitsOneSayingNoDisplayWasFound) {
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "the program is not built";
    // The first case has no DISPLAY at all, the second names a display where no server is
    // expected; both must end in the same message.
    for (const std::string env : {"env -u DISPLAY ", "env DISPLAY=:9321 "}) {
        for (const char* args : {" gui", ""}) {
            int status = 0;
            const std::string out = run_capture(env + "'" + program + "'" + args + " 2>&1", status);
            // WEXITSTATUS means something only after a normal exit, so a death by signal stops the
            // test here.
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 1) << args;
            // rfind from position 0 can match only at the very start, so 0 means the output begins
            // with this text, and anything printed before it fails the check.
            EXPECT_EQ(
                out.rfind("Cannot start the graphical interface: no display was found. The window needs a "
                          "graphical desktop, and the DISPLAY environment variable names none that can be "
                          "reached.",
                          0),
                0u)
                << out;
            EXPECT_EQ(out.find("Tk is missing"), std::string::npos) << out;
            EXPECT_NE(out.find("\n\nDetails: "), std::string::npos) << out;
            EXPECT_NE(out.find("\n\nYou can use the `check` subcommand from the command line instead.\n"),
                      std::string::npos)
                << out;
        }
    }
}

// True once a top-level window titled "Margent Quire" is on the display.
bool window_shown() {
    // The status is not looked at: if xwininfo fails, the output lacks the title and the answer is
    // false. The quotes are part of the search, so a longer title does not match.
    int status = 0;
    const std::string tree = run_capture("xwininfo -root -tree 2>/dev/null", status);
    return tree.find("\"Margent Quire\"") != std::string::npos;
}

TEST(GuiCommand, GuiAndNoArgumentsOpenTheWindow) {
    if (!ensure_display()) GTEST_SKIP() << "no X display";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "the program is not built";
    if (system("command -v xwininfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xwininfo";
    for (std::vector<std::string> args : {std::vector<std::string>{program, "gui"}, {program}}) {
        // A window left over from the round before would make the wait below succeed at once,
        // whatever the new process does.
        ASSERT_FALSE(window_shown());
        std::vector<char*> argv;
        // argv points into the strings of `args`, which therefore have to live, unchanged, until
        // posix_spawn returns; the null pointer ends the list.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        bool shown = false;
        // Up to 100 looks with 50 ms before each, so at least 5 seconds before giving up, and no
        // longer than needed when the window comes early.
        for (int i = 0; i < 100 && !shown; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            shown = window_shown();
        }
        // The assertion on posix_spawn guarantees a real pid here; with pid 0 the signal would go
        // to the test's own process group.
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(shown) << args.size();
        // The display may still list the window for a moment after the process has ended, so up to
        // a second is allowed before the next round asserts that none is there.
        for (int i = 0; i < 40 && window_shown(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

// Started from a folder holding Tcl scripts where Tcl would look for its
// own (an unzipped download, a home folder), the window runs none of them.
TEST(GuiCommand, ScriptsPlantedInTheWorkingFolderNeverRun) {
    if (!ensure_display()) GTEST_SKIP() << "no X display";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "the program is not built";
    if (system("command -v xwininfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xwininfo";
    namespace fs = std::filesystem;
    // The pid keeps test runs going on at the same time apart, and remove_all clears what an
    // earlier run with the same pid left.
    const fs::path root = fs::temp_directory_path() / ("mq-planted-" + std::to_string(getpid()));
    const fs::path folder = root / "download", made = root / "made";
    fs::remove_all(root);
    fs::create_directories(made);
    // Each planted script leaves a file named after itself when it runs.
    auto plant = [&](const fs::path& rel, const std::string& head = {}) {
        fs::create_directories((folder / rel).parent_path());
        // The braces make Tcl take the path literally. The mark carries only the file name, so
        // both tclIndex files share one mark, as do both pkgIndex.tcl files. The stream is a
        // temporary and closes at the end of the statement, so the script is complete on disk
        // before the program starts.
        std::ofstream(folder / rel) << head << "close [open {" << (made / rel.filename()).string()
                                    << "} w]\n";
    };
    // Tcl evaluates the rest of a tclIndex as a script only when its first line is exactly this
    // one; without it the planted commands would not run even if the file were read.
    const std::string index_head = "# Tcl autoload index file, version 2.0\n";
    plant("lib/tclIndex", index_head);
    plant("tclIndex", index_head);
    plant("lib/tcl8.6/init.tcl");
    plant("lib/tk8.6/tk.tcl");
    plant("lib/planted/pkgIndex.tcl");
    plant("lib/pkgIndex.tcl");

    // fork and execl are used here so that the child can change its working folder before the
    // program starts.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // _exit ends the child without the parent's exit handlers or a second flush of its copied
        // output buffers.
        if (chdir(folder.c_str()) != 0) _exit(126);
        execl(program.c_str(), program.c_str(), "gui", static_cast<char*>(nullptr));
        _exit(127);
    }
    bool shown = false;
    for (int i = 0; i < 100 && !shown; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        shown = window_shown();
    }
    // Indexes and packages can be read later than the first window appears, so a late script gets
    // time to leave its mark.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // An empty `made` folder proves something only if the program really got as far as its window.
    EXPECT_TRUE(shown);
    std::vector<std::string> ran;
    for (const auto& e : fs::directory_iterator(made)) ran.push_back(e.path().filename().string());
    EXPECT_TRUE(ran.empty()) << "ran: " << testing::PrintToString(ran);
    for (int i = 0; i < 40 && window_shown(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    fs::remove_all(root);
}

}  // namespace
}  // namespace mq::test

// The program's gui command and a start without arguments open the
// window; without a display they end with the cannot-start message.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "ui/app/app_fixture.h"

extern char** environ;

namespace mq::test {
namespace {

const std::string program = std::string(MQ_RUNTIME_DIR) + "/margentquire";

std::string run_capture(const std::string& command, int& status) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[512];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    status = pclose(p);
    return out;
}

TEST(GuiCommand, WithoutADisplayExitsOneWithTheCannotStartMessage) {
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "the program is not built";
    for (const char* args : {" gui", ""}) {
        int status = 0;
        const std::string out = run_capture("env -u DISPLAY '" + program + "'" + args + " 2>&1", status);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 1) << args;
        EXPECT_EQ(out.rfind("Cannot start the graphical interface: the window toolkit Tk is missing", 0), 0u)
            << out;
        EXPECT_NE(out.find("\n\nDetails: "), std::string::npos) << out;
        EXPECT_NE(out.find("\n\nYou can use the `check` subcommand from the command line instead.\n"),
                  std::string::npos)
            << out;
    }
}

// True once a top-level window titled "Margent Quire" is on the display.
bool window_shown() {
    int status = 0;
    const std::string tree = run_capture("xwininfo -root -tree 2>/dev/null", status);
    return tree.find("\"Margent Quire\"") != std::string::npos;
}

TEST(GuiCommand, GuiAndNoArgumentsOpenTheWindow) {
    if (!ensure_display()) GTEST_SKIP() << "no X display";
    if (!std::filesystem::exists(program)) GTEST_SKIP() << "the program is not built";
    if (system("command -v xwininfo >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xwininfo";
    for (std::vector<std::string> args : {std::vector<std::string>{program, "gui"}, {program}}) {
        ASSERT_FALSE(window_shown());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);
        bool shown = false;
        for (int i = 0; i < 100 && !shown; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            shown = window_shown();
        }
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(shown) << args.size();
        for (int i = 0; i < 40 && window_shown(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
}

}  // namespace
}  // namespace mq::test

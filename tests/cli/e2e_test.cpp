// The built program, run as a user runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "cli_test_support.h"
#include "core/text.h"

namespace mq::cli {
namespace {

using testing::TempDir;

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the program from `cwd` with QRM_VERSION unset.
Result run_program(const std::string& args, const std::string& cwd) {
    const std::string out = cwd + "/stdout.txt";
    const std::string err = cwd + "/stderr.txt";
    const std::string cmd = "cd '" + cwd + "' && env -u QRM_VERSION COLUMNS=80 '" MQ_RUNTIME_DIR "/margentquire' " +
                            args + " >'" + out + "' 2>'" + err + "'";
    int raw = std::system(cmd.c_str());
    Result r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = read(out);
    r.err = read(err);
    return r;
}

TEST(Program, VersionFromTheFileBesideIt) {
    TempDir dir;
    const std::string version = text::strip(read(MQ_SOURCE_DIR "/VERSION"));
    for (const char* flag : {"--version", "-V"}) {
        Result r = run_program(flag, dir.path());
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out, "Margent Quire " + version + "\n");
        EXPECT_EQ(r.err, "");
    }
}

TEST(Program, UsageErrorAndHelp) {
    TempDir dir;
    Result r = run_program("check", dir.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("usage: margentquire check [-h]\n", 0), 0u);
    EXPECT_TRUE(text::endswith(r.err, "\nmargentquire check: error: the following arguments are required: docx\n"));

    Result help = run_program("--help", dir.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: margentquire [-h] [-V] {gui,check,fix,export-schema,selfcheck} ...\n", 0), 0u);
}

TEST(Program, ExportsTheShippedTemplate) {
    TempDir dir;
    Result r = run_program("export-schema out.yaml", dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "AI questionnaire template exported to: out.yaml\n");
    EXPECT_EQ(read(dir / "out.yaml"), read(MQ_SOURCE_DIR "/data/ai_questionnaire_template.yaml"));
}

}  // namespace
}  // namespace mq::cli

// The built program, run as a user runs it.
#include <gtest/gtest.h>

#include "cli_test_support.h"
#include "core/text.h"

namespace mq::cli {
namespace {

using testing::TempDir;

using Result = testing::ProgramResult;
using testing::read_bytes;
using testing::run_program;

TEST(Program, VersionFromTheFileBesideIt) {
    TempDir dir;
    // The strip drops the line end that closes the VERSION file, so the one newline added to the
    // expected output below is the program's own.
    const std::string version = text::strip(read_bytes(MQ_SOURCE_DIR "/VERSION"));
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
    // rfind with position 0 can match only at the very start, so a result of 0 means the text
    // begins with this usage line and npos means it does not.
    EXPECT_EQ(r.err.rfind("usage: margentquire check [-h]\n", 0), 0u);
    EXPECT_TRUE(
        text::endswith(r.err, "\nmargentquire check: error: the following arguments are required: docx\n"));

    Result help = run_program("--help", dir.path());
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(
        help.out.rfind("usage: margentquire [-h] [-V] {gui,check,fix,export-schema,selfcheck} ...\n", 0), 0u);
}

TEST(Program, ExportsTheShippedTemplate) {
    TempDir dir;
    Result r = run_program("export-schema out.yaml", dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "AI questionnaire template exported to: out.yaml\n");
    // The copy turns other line ends into \n, so the bytes agree only as long as the shipped
    // template holds plain \n.
    EXPECT_EQ(read_bytes(dir / "out.yaml"), read_bytes(MQ_SOURCE_DIR "/data/ai_questionnaire_template.yaml"));
}

}  // namespace
}  // namespace mq::cli

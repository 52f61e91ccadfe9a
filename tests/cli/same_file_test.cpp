/*
 * Runs same_file over path pairs from inside a temporary folder, expecting existing names to match
 * by the file they reach, through links too, and an empty path to match nothing, not even another
 * empty path.
 */
#include "cli/same_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli_test_support.h"

namespace mq::cli {
namespace {

using testing::TempDir;

TEST(SameFile, Table) {
    TempDir dir;
    std::ofstream(dir / "paper.docx") << "x";
    std::ofstream(dir / "other.docx") << "y";
    std::filesystem::create_symlink(dir / "paper.docx", dir / "link.docx");
    std::filesystem::create_hard_link(dir / "paper.docx", dir / "hard.docx");
    std::filesystem::create_directory(dir / "sub");

    const std::string cwd = std::filesystem::current_path().string();
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"paper.docx", "paper.docx", true},
        {"paper.docx", "./sub/../paper.docx", true},
        {"paper.docx", "link.docx", true},
        {"paper.docx", "hard.docx", true},
        {"paper.docx", "other.docx", false},
        {"paper.docx", "PAPER.docx", false},  // this file system tells case apart
        {"new.md", "new.md", true},           // neither exists: the paths decide
        {"new.md", "sub/new.md", false},
        {"", "", false},
        {"paper.docx", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(same_file(c.a, c.b), c.same) << c.a << " vs " << c.b;
    EXPECT_TRUE(same_file(dir / "paper.docx", "link.docx"));
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow; the EXPECT checks above let the test run on to this line after a mismatch.
    ASSERT_EQ(::chdir(cwd.c_str()), 0);
}

}  // namespace
}  // namespace mq::cli

// export-schema: copying the shipped template, and its two error lines.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "cli_test_support.h"

namespace mq::cli {
namespace {

using testing::Captured;
using testing::TempDir;

// Binary mode keeps \r and \r\n as given. The temporary stream closes at the end of the statement,
// so the bytes are on file before the next call reads them.
void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ExportFixture : ::testing::Test {
    TempDir dir;
    Captured io;
    // Only the path is set, no file is made: each test writes the template itself, and the test of
    // the missing one relies on its absence.
    void SetUp() override { io.session.template_path = dir / "template.yaml"; }
};

TEST_F(ExportFixture, CopiesTheTemplateAndNamesThePathAsTyped) {
    write(dir / "template.yaml", "filled:\n  font_family:  # \u5b57\u4f53\n");
    // The old text is longer than the template, so a write over it without cutting it short would
    // leave a tail that the comparison shows.
    write(dir / "out.yaml", "something much longer than the template, to be replaced entirely\n");
    EXPECT_EQ(io.run({"export-schema", dir / "out.yaml"}), 0);
    EXPECT_EQ(read(dir / "out.yaml"), "filled:\n  font_family:  # \u5b57\u4f53\n");
    EXPECT_EQ(io.out(), "AI questionnaire template exported to: " + (dir / "out.yaml") + "\n");
    EXPECT_EQ(io.err(), "");
}

TEST_F(ExportFixture, LineEndsBecomeThePlatformsOwn) {
    // All three line ends in one input: \r\n must give one \n and not two, and a lone \r counts as
    // an end too.
    write(dir / "template.yaml", "a: 1\r\nb: 2\rc: 3\n");
    ASSERT_EQ(io.run({"export-schema", dir / "out.yaml"}), 0);
    EXPECT_EQ(read(dir / "out.yaml"), "a: 1\nb: 2\nc: 3\n");
}

TEST_F(ExportFixture, MissingTemplateOrFolderInItsPlace) {
    EXPECT_EQ(io.run({"export-schema", dir / "out.yaml"}), 2);
    // Now the path exists but is a folder, so a check for mere existence would let it through.
    std::filesystem::create_directory(dir / "template.yaml");
    EXPECT_EQ(io.run({"export-schema", dir / "out.yaml"}), 2);
    // Captured gathers the output of both runs, hence the same line twice.
    EXPECT_EQ(io.err(), "Error: built-in template file not found.\nError: built-in template file not found.\n");
    EXPECT_EQ(io.out(), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.yaml"));
}

TEST_F(ExportFixture, DestinationThatCannotBeWrittenIsBadInput) {
    write(dir / "template.yaml", "filled:\n");
    const std::string out = dir / "no-such-folder/out.yaml";
    EXPECT_EQ(io.run({"export-schema", out}), 2);
    EXPECT_EQ(io.err(), "Error: cannot write " + out + ": [Errno 2] No such file or directory: '" + out + "'\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));

    // A fresh capture, since io already holds the error line of the first run; its session does
    // not pass through SetUp and needs the template path set by hand.
    Captured folder;
    folder.session.template_path = io.session.template_path;
    EXPECT_EQ(folder.run({"export-schema", dir.path()}), 2);
    EXPECT_EQ(folder.err().rfind("Error: cannot write " + dir.path() + ": [Errno 21]", 0), 0u) << folder.err();
    EXPECT_EQ(folder.out(), "");
}

TEST_F(ExportFixture, DestinationRulesOfCheckOut) {
    // A pipe (which blocked the copy for ever), a link (whose target was
    // overwritten) and a device each stay what they are, with one line.
    write(dir / "template.yaml", "filled:\n");
    ASSERT_EQ(::mkfifo((dir / "pipe.yaml").c_str(), 0600), 0);
    write(dir / "target.yaml", "someone else's file");
    std::filesystem::create_symlink(dir / "target.yaml", dir / "link.yaml");
    // /dev/null would take the bytes without an error, so only a look at the kind of file can
    // refuse it.
    for (const std::string& out : {dir / "pipe.yaml", dir / "link.yaml", std::string("/dev/null")}) {
        SCOPED_TRACE(out);
        Captured run;
        run.session.template_path = io.session.template_path;
        EXPECT_EQ(run.run({"export-schema", out}), 2);
        EXPECT_EQ(run.err(), "Error: cannot write " + out + ": not a regular file: '" + out + "'\n");
        EXPECT_EQ(run.out(), "");
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir / "pipe.yaml"));
    EXPECT_EQ(read(dir / "target.yaml"), "someone else's file");
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(ExportSchema, AFailedWriteLeavesTheEarlierFileWholeAndNothingElse) {
    // Over the file-size limit the copy fails as on a full disk: the file
    // there before is not cut short, and no temporary file stays.
    TempDir dir;
    const std::string earlier = "an earlier file, kept whole\n";
    write(dir / "out.yaml", earlier);
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    // Only the soft limit is lowered: the hard limit stays, so the old value can be set again
    // without privilege. The program started below inherits it.
    small.rlim_cur = 4096;  // the template is larger
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const testing::ProgramResult r = testing::run_program("export-schema out.yaml", dir.path());
    // The limit binds this test process as well, so it is lifted before any check that could end
    // the test early.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    EXPECT_EQ(r.status, 2);
    // Passing the limit also raises SIGXFSZ, which ends a process by default; this line can appear
    // only if the program outlives that signal.
    EXPECT_EQ(r.err, "Error: cannot write out.yaml: [Errno 27] File too large: 'out.yaml'\n");
    EXPECT_EQ(read(dir / "out.yaml"), earlier);
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"out.yaml"});
}

TEST_F(ExportFixture, DestinationNamingTheTemplateKeepsIt) {
    write(dir / "template.yaml", "filled:\n  margin_top_in:\n");
    // Source and destination are one file here: emptying the destination before the template is
    // read would lose the text and leave nothing to copy.
    EXPECT_EQ(io.run({"export-schema", io.session.template_path}), 0);
    EXPECT_EQ(read(dir / "template.yaml"), "filled:\n  margin_top_in:\n");
}

}  // namespace
}  // namespace mq::cli

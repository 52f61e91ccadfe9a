/*
 * Tests how output names are compared and chosen, and how files are saved under them, against real
 * files in a temporary folder. The fixture makes that folder the working directory, so relative
 * names in the tests land inside it. The save tests pass save_at_free_name a callback that writes
 * to a temporary path, then compare the full folder listing, so a leftover file fails the test as
 * surely as a missing one.
 */
#include "core/output_paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/errors.h"

namespace mq {
namespace {

class OutputPaths : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "mq-paths-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern
        // holds the real folder name afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Must be read before the chdir below, or TearDown would return to the folder it is about
        // to delete.
        cwd_ = std::filesystem::current_path().string();
        ASSERT_EQ(::chdir(dir_.c_str()), 0);
    }
    void TearDown() override {
        // Leaves the folder before removing it, so the next test does not start in a directory
        // that no longer exists.
        ASSERT_EQ(::chdir(cwd_.c_str()), 0);
        std::error_code ec;
        // With an error code passed in, a failed removal is reported there and does not throw out
        // of the teardown.
        std::filesystem::remove_all(dir_, ec);
    }
    std::string at(const std::string& name) const { return dir_ + "/" + name; }
    static void touch(const std::string& name) { std::ofstream(name) << "x"; }

    std::string dir_;
    std::string cwd_;
};

TEST_F(OutputPaths, SameFile) {
    touch("paper.docx");
    touch("other.docx");
    std::filesystem::create_symlink(at("paper.docx"), "link.docx");
    std::filesystem::create_hard_link("paper.docx", "hard.docx");
    // The folder has to exist for the system to resolve "./sub/../paper.docx".
    std::filesystem::create_directory("sub");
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
        {"new.md", "./new.md", true},
        {"new.md", "sub/new.md", false},
        {"", "", false},
        {"paper.docx", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(same_file(c.a, c.b), c.same) << c.a << " vs " << c.b;
    EXPECT_TRUE(same_file(at("paper.docx"), "link.docx"));
}

TEST_F(OutputPaths, UniqueOutputPathNumbersTakenNames) {
    // A free name comes back unchanged. Numbering starts at 2, as the plain name counts as the
    // first.
    EXPECT_EQ(unique_output_path("paper_fixed.docx"), "paper_fixed.docx");
    touch("paper_fixed.docx");
    EXPECT_EQ(unique_output_path("paper_fixed.docx"), "paper_fixed-2.docx");
    touch("paper_fixed-2.docx");
    EXPECT_EQ(unique_output_path("paper_fixed.docx"), "paper_fixed-3.docx");
    // A folder at a candidate counts as taken; the folder part is kept.
    std::filesystem::create_directory("paper_fixed-3.docx");
    EXPECT_EQ(unique_output_path(at("paper_fixed.docx")), at("paper_fixed-4.docx"));

    touch("report");
    EXPECT_EQ(unique_output_path("report"), "report-2");
    touch(".docx");
    // A name that only starts with a dot has no extension, so the number goes at the end.
    EXPECT_EQ(unique_output_path(".docx"), ".docx-2");
    std::filesystem::create_directory("a.dir");
    touch("a.dir/paper");
    // The dot in the folder name must not be taken for the start of an extension.
    EXPECT_EQ(unique_output_path("a.dir/paper"), "a.dir/paper-2");
    // A dangling link points at nothing: the name is free.
    std::filesystem::create_symlink(at("gone.docx"), "dangling.docx");
    EXPECT_EQ(unique_output_path("dangling.docx"), "dangling.docx");
}

std::vector<std::string> names_in(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted to make whole listings comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(OutputPaths, AFreeNameIsTakenOnlyByTheWholeFile) {
    // While the copy is written no file stands under its name, so a run
    // killed then leaves nothing a user could take for a copy.
    touch("copy.docx");
    std::filesystem::create_symlink(at("gone.docx"), "copy-2.docx");  // a dangling link is a taken name
    const std::string saved = save_at_free_name("copy.docx", [](const std::string& tmp) {
        EXPECT_FALSE(std::filesystem::exists("copy-3.docx"));
        // rfind with position 0 can match only at the start, so this tests for a prefix. The
        // temporary name is hidden and carries the wanted name, not the numbered one finally used.
        EXPECT_EQ(tmp.rfind(".copy.docx.mq", 0), 0u) << tmp;
        std::ofstream(tmp) << "the whole copy";
    });
    EXPECT_EQ(saved, "copy-3.docx");
    std::ifstream in("copy-3.docx");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the whole copy");
    // The link must still be a link: the save neither wrote through it nor replaced it.
    EXPECT_TRUE(std::filesystem::is_symlink("copy-2.docx"));
    // A name taken while the copy was written goes to the next one, and
    // the file there is never replaced.
    const std::string next = save_at_free_name("copy.docx", [](const std::string& tmp) {
        // copy-4.docx is the first free name when this save begins. Taking it from inside the
        // callback forces the collision at the moment the finished file gets its name, and the
        // result moves on to copy-5.docx.
        std::ofstream("copy-4.docx") << "another run's";
        std::ofstream(tmp) << "mine";
    });
    EXPECT_EQ(next, "copy-5.docx");
    std::ifstream other("copy-4.docx");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "another run's");
    EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"copy-2.docx", "copy-3.docx", "copy-4.docx", "copy-5.docx",
                                                         "copy.docx"}));
}

TEST_F(OutputPaths, AFailedSaveLeavesNothingAndNamesTheCopy) {
    try {
        save_at_free_name("copy.docx", [](const std::string& tmp) {
            std::ofstream(tmp) << "half";
            errno = ENOSPC;
            // The error is raised with the temporary path, but the message checked below must name
            // copy.docx, the name the caller asked for.
            throw_os_error(ENOSPC, tmp);
        });
        FAIL() << "saved";
    } catch (const OSError& e) {
        EXPECT_EQ(e.errno_value(), ENOSPC);
        EXPECT_STREQ(e.what(), "[Errno 28] No space left on device: 'copy.docx'");
    }
    // The half-written temporary file has to be gone too, not just the final name absent.
    EXPECT_TRUE(names_in(dir_).empty());
}

TEST_F(OutputPaths, StaleTemporaryFilesOfEndedRunsAreRemovedOnTheNextSave) {
    // A process that has ended: its pid runs nothing now.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit ends the child without running exit handlers or flushing buffers copied from the test
    // process.
    if (child == 0) ::_exit(0);
    // Until it is waited for, an ended child keeps its pid as a zombie and could still look alive.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const std::string dead = std::to_string(child);
    const std::string mine = std::to_string(::getpid());
    // Only the first two should go: hidden names with the .mq mark and the pid of an ended
    // process, whichever output they were for. The others stay because their pid is still running,
    // the mark is missing, or the name has no leading dot.
    for (const std::string& name : {".copy.docx.mq" + dead + "-1.tmp", ".r.md.mq" + dead + "-7.tmp",
                                   ".copy.docx.mq" + mine + "-999.tmp", std::string(".other.tmp"), "notes.mq" + dead + "-1.tmp"})
        touch(name);
    // The cleanup happens as part of an ordinary save, and reaches the leftover of .r.md although
    // this save is for copy.docx.
    save_at_free_name("copy.docx", [](const std::string& tmp) { std::ofstream(tmp) << "x"; });
    EXPECT_EQ(names_in(dir_), (std::vector<std::string>{".copy.docx.mq" + mine + "-999.tmp", ".other.tmp",
                                                         "copy.docx", "notes.mq" + dead + "-1.tmp"}));
}

}  // namespace
}  // namespace mq

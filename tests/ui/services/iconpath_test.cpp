/*
 * Checks where the program looks for its icon and data files, first as lists of candidate paths,
 * then with real files in a temporary tree. ProcessPaths carries the start path, a flag telling
 * whether it names the program, the executable's path and an optional working directory.
 * _runtime_bases turns these into base folders, the candidate lists hang off those bases, and the
 * find functions return the first candidate that is a regular file.
 */
#include "ui/services/iconpath.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace mq::ui::iconpath {
namespace {

namespace fs = std::filesystem;
using Paths = std::vector<std::string>;

// The executable stays fixed, so a case differs only in start path, flag and working directory.
ProcessPaths installed(std::string start, bool is_program, std::string cwd = "/") {
    return ProcessPaths{std::move(start), is_program, "/opt/app/run", std::move(cwd)};
}

TEST(IconPathCandidates, InstalledProgramListsItsOwnFoldersOnly) {
    ProcessPaths p = installed("/opt/app/run", true);
    // Start path and executable share a folder, which is listed once.
    EXPECT_EQ(_runtime_bases(p), Paths{"/opt/app"});
    // The working directory "/" is no base: no /assets/icon.png, no /icon.png.
    EXPECT_EQ(icon_candidates(p), (Paths{"/opt/app/src/data/icon.png", "/opt/app/src/ui/data/icon.png",
                                         "/opt/app/assets/icon.png", "/opt/app/icon.png"}));
    // The .ico search begins with assets, while the PNG search begins with src/data.
    EXPECT_EQ(ico_candidates(p),
              (Paths{"/opt/app/assets/icon.ico", "/opt/app/src/ui/data/icon.ico", "/opt/app/icon.ico"}));
    EXPECT_EQ(_data_candidates("VERSION", p).front(), "/opt/app/src/data/VERSION");
}

TEST(IconPathCandidates, StartPathCountsOnlyWhenItNamesTheProgram) {
    struct Case {
        const char* name;
        ProcessPaths paths;
        Paths bases;
    };
    // When the flag is set, the start path's folder comes before the executable's. A relative one
    // is joined to the working directory first: "bin/run" in /opt gives /opt/bin. With the flag
    // off even an absolute start path is ignored.
    const Case cases[] = {
        {"found on the search path", installed("run", false, "/home/user"), {"/opt/app"}},
        {"relative start path naming the program", installed("bin/run", true, "/opt"), {"/opt/bin", "/opt/app"}},
        {"link to the program elsewhere", installed("/usr/local/bin/mq", true), {"/usr/local/bin", "/opt/app"}},
        {"another program's path", installed("/tmp/evil/run", false), {"/opt/app"}},
        {"no argument vector", installed("", false), {"/opt/app"}},
        {"relative start path, working directory gone", installed("bin/run", true, ""), {"/opt/app"}},
        {"nothing known", ProcessPaths{"", false, "", "/home/user"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcessPaths p = c.paths;
        // The table writes a missing working directory as "", because installed() takes a plain
        // string; here it becomes an empty optional.
        if (p.cwd && p.cwd->empty()) p.cwd.reset();
        EXPECT_EQ(_runtime_bases(p), c.bases);
    }
    ProcessPaths none{"", false, "", "/home/user"};
    EXPECT_TRUE(icon_candidates(none).empty());
    EXPECT_FALSE(find_icon(none).has_value());
}

TEST(IconPathNorm, AbsoluteLexicalAndUnchangedWithoutAWorkingDirectory) {
    EXPECT_EQ(_norm("a/./b/../c", std::string("/w")), "/w/a/c");
    EXPECT_EQ(_norm("/x//y/", std::nullopt), "/x/y");
    // With nothing to anchor a relative path, even its ".." is left unfolded.
    EXPECT_EQ(_norm("rel/../p", std::nullopt), "rel/../p");
}

class IconPathFiles : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("mq_iconpath_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "app" / "assets");
        fs::create_directories(root / "cwd");
        { std::ofstream(root / "app" / "run") << "#!"; }
        paths = ProcessPaths{(root / "app" / "run").string(), true, (root / "app" / "run").string(),
                             (root / "cwd").string()};
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
    ProcessPaths paths;
};

TEST_F(IconPathFiles, FirstRegularFileWinsAndTheWorkingDirectoryIsNeverSearched) {
    { std::ofstream(root / "cwd" / "icon.png") << "planted"; }
    EXPECT_FALSE(find_icon(paths).has_value());

    // This is the first candidate, so the search must go past it and on to the loose file, the
    // last one.
    fs::create_directories(root / "app" / "src" / "data" / "icon.png");  // a folder, passed over
    { std::ofstream(root / "app" / "icon.png") << "loose"; }
    EXPECT_EQ(find_icon(paths), (root / "app" / "icon.png").string());

    fs::create_symlink(root / "app" / "icon.png", root / "app" / "assets" / "icon.png");
    // The link is followed to test for a regular file, but the path returned is the link's own.
    EXPECT_EQ(find_icon(paths), (root / "app" / "assets" / "icon.png").string());
    // The target was itself the last candidate, so no usable file remains.
    fs::remove(root / "app" / "icon.png");  // the link now dangles
    EXPECT_FALSE(find_icon(paths).has_value());

    { std::ofstream(root / "app" / "assets" / "icon.ico") << "ico"; }
    EXPECT_EQ(find_icon_ico(paths), (root / "app" / "assets" / "icon.ico").string());
}

}  // namespace
}  // namespace mq::ui::iconpath

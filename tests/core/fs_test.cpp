#include "core/fs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "core/errors.h"

namespace mq {
namespace {

namespace stdfs = std::filesystem;

// A fresh folder per test, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = stdfs::temp_directory_path().string() + "/mq_fs_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        for (auto& p : stdfs::recursive_directory_iterator(dir, ec))
            stdfs::permissions(p.path(), stdfs::perms::owner_all, stdfs::perm_options::add, ec);
        stdfs::remove_all(dir, ec);
    }
    std::string path(std::string_view name) const { return dir + "/" + std::string(name); }

    std::string dir;
};

TEST(Paths, NormpathTable) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "."},
        {".", "."},
        {"./", "."},
        {"a/./b", "a/b"},
        {"a//b///c", "a/b/c"},
        {"a/b/", "a/b"},
        {"a/b/../c", "a/c"},
        {"a/../..", ".."},
        {"../../a", "../../a"},
        {"a/../../b/..", ".."},
        {"/..", "/"},
        {"/../a/..", "/"},
        {"/a/b/../../..", "/"},
        {"//a/b", "//a/b"},
        {"///a/b", "/a/b"},
        {"////", "/"},
        {"//", "//"},
        {"x/..", "."},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(normpath(in), out) << "'" << in << "'";
}

TEST(Paths, SplitextTable) {
    struct Case {
        const char* path;
        const char* root;
        const char* ext;
    };
    const Case cases[] = {
        {"thesis.final.docx", "thesis.final", ".docx"},
        {"a/b/paper.docx", "a/b/paper", ".docx"},
        {".docx", ".docx", ""},
        {"..docx", "..docx", ""},
        {"dir/.hidden", "dir/.hidden", ""},
        {"dir/..a.b", "dir/..a", ".b"},
        {"a.b/c", "a.b/c", ""},
        {"name.", "name", "."},
        {"noext", "noext", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        auto [root, ext] = splitext(c.path);
        EXPECT_EQ(root, c.root) << c.path;
        EXPECT_EQ(ext, c.ext) << c.path;
    }
}

TEST(Paths, BasenameDirnameJoin) {
    EXPECT_EQ(basename("a/b/c.docx"), "c.docx");
    EXPECT_EQ(basename("a/"), "");
    EXPECT_EQ(basename("c"), "c");
    EXPECT_EQ(dirname("a/b/c.docx"), "a/b");
    EXPECT_EQ(dirname("a//b"), "a");
    EXPECT_EQ(dirname("/a"), "/");
    EXPECT_EQ(dirname("//a"), "//");
    EXPECT_EQ(dirname("c"), "");
    EXPECT_EQ(join_path("a", "b"), "a/b");
    EXPECT_EQ(join_path("a/", "b"), "a/b");
    EXPECT_EQ(join_path("a", "/b"), "/b");
    EXPECT_EQ(join_path("", "b"), "b");
}

TEST(Paths, AbspathIsCwdPlusPathNormalised) {
    std::string cwd = stdfs::current_path().string();
    EXPECT_EQ(abspath("x/../y.docx"), normpath(cwd + "/y.docx"));
    EXPECT_EQ(abspath("/a/./b/"), "/a/b");
    EXPECT_EQ(abspath(""), normpath(cwd));
}

TEST_F(FilesTest, ReadTextNormalisesLineEndsAndKeepsTheMark) {
    write_file_bytes(path("t.txt"), "\xEF\xBB\xBF" "a\r\nb\rc\n\r\nd");
    EXPECT_EQ(read_text_file(path("t.txt")), "\xEF\xBB\xBF" "a\nb\nc\n\nd");
    EXPECT_EQ(read_file_bytes(path("t.txt")), "\xEF\xBB\xBF" "a\r\nb\rc\n\r\nd");
}

TEST_F(FilesTest, ReadTextRejectsInvalidUtf8) {
    write_file_bytes(path("bad.txt"), "ok\xC3(");
    try {
        read_text_file(path("bad.txt"));
        FAIL();
    } catch (const UnicodeDecodeError& e) {
        EXPECT_STREQ(e.what(), "'utf-8' codec can't decode byte 0xc3 in position 2: invalid continuation byte");
    }
}

TEST_F(FilesTest, OsErrorsNameErrnoAndPath) {
    std::string missing = path("missing.json");
    try {
        read_text_file(missing);
        FAIL();
    } catch (const FileNotFoundError& e) {
        EXPECT_EQ(e.what(), "[Errno 2] No such file or directory: '" + missing + "'");
    }
    try {
        read_file_bytes(dir);
        FAIL();
    } catch (const FileNotFoundError&) {
        FAIL() << "a folder is not a missing file";
    } catch (const OSError& e) {
        EXPECT_EQ(e.errno_value(), EISDIR);
    }
    EXPECT_THROW(write_text_file(path("no/such/folder/x.txt"), "x"), FileNotFoundError);
}

TEST_F(FilesTest, WriteTextReplacesTheFile) {
    write_text_file(path("w.txt"), "first, longer text\n");
    write_text_file(path("w.txt"), "second\n");
    EXPECT_EQ(read_file_bytes(path("w.txt")), "second\n");
}

TEST_F(FilesTest, AtomicWriteCreatesFoldersAndReplaces) {
    std::string target = path("a/b/settings.json");
    ASSERT_TRUE(atomic_write_text(target, "{\"lang\": \"zh\"}"));
    EXPECT_EQ(read_text_file(target), "{\"lang\": \"zh\"}");
    write_file_bytes(target + ".tmp", "stale left-over");
    ASSERT_TRUE(atomic_write_text(target, "new"));
    EXPECT_EQ(read_text_file(target), "new");
    EXPECT_FALSE(exists(target + ".tmp"));
}

TEST_F(FilesTest, FailedAtomicWriteLeavesTheOldFileIntact) {
    std::string target = path("recents.json");
    write_file_bytes(target, "old");
    // A folder where the .tmp file should go.
    stdfs::create_directory(target + ".tmp");
    EXPECT_FALSE(atomic_write_text(target, "new"));
    EXPECT_EQ(read_file_bytes(target), "old");
    stdfs::remove(target + ".tmp");

    // A parent that is a file.
    write_file_bytes(path("plain"), "x");
    EXPECT_FALSE(atomic_write_text(path("plain/child.json"), "new"));

    // An unwritable folder (permissions do not bind the superuser).
    if (::geteuid() != 0) {
        std::string locked = path("locked");
        stdfs::create_directory(locked);
        write_file_bytes(locked + "/f.json", "old");
        ::chmod(locked.c_str(), 0500);
        EXPECT_FALSE(atomic_write_text(locked + "/f.json", "new"));
        EXPECT_EQ(read_file_bytes(locked + "/f.json"), "old");
    }
}

TEST_F(FilesTest, FileKindsFollowLinks) {
    write_file_bytes(path("f"), "");
    stdfs::create_directory(path("d"));
    stdfs::create_symlink(path("f"), path("link"));
    stdfs::create_symlink(path("nowhere"), path("dangling"));
    EXPECT_TRUE(isfile(path("f")));
    EXPECT_FALSE(isfile(path("d")));
    EXPECT_TRUE(isdir(path("d")));
    EXPECT_TRUE(isfile(path("link")));
    EXPECT_TRUE(exists(path("d")));
    EXPECT_FALSE(exists(path("dangling")));
    EXPECT_FALSE(exists(path("nowhere")));
}

TEST(Environment, HomeAndVariables) {
    const char* saved = std::getenv("HOME");
    std::string saved_home = saved ? saved : "";
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(home_dir(), "/home/someone");
    ::setenv("HOME", "", 1);
    EXPECT_FALSE(home_dir().empty());  // the password database
    ::unsetenv("HOME");
    EXPECT_FALSE(home_dir().empty());
    if (saved) ::setenv("HOME", saved_home.c_str(), 1);

    ::setenv("MQ_TEST_VAR", "", 1);
    EXPECT_EQ(env_var("MQ_TEST_VAR"), "");
    EXPECT_FALSE(env_var_nonempty("MQ_TEST_VAR"));
    ::unsetenv("MQ_TEST_VAR");
    EXPECT_FALSE(env_var("MQ_TEST_VAR"));
}

TEST(Environment, ExecutablePathIsTheRunningBinary) {
    std::string exe = executable_path();
    EXPECT_TRUE(isfile(exe)) << exe;
    EXPECT_TRUE(exe.starts_with('/'));
}

}  // namespace
}  // namespace mq

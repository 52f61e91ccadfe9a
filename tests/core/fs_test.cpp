/*
 * Exercises the path, file and environment helpers, the file ones against a real file system. The
 * path tests are mostly tables of strings; each file test gets its own temporary folder from the
 * fixture and looks at the results with direct POSIX or std::filesystem calls as well as through
 * the helpers. Some tests change state of the whole process, such as HOME, a signal handler or the
 * file-size limit, and put it back so that later tests in the same run are not affected.
 */
#include "core/fs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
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
        // mkdtemp overwrites the six X characters in place, so pattern holds the real folder name
        // only after this call and is copied to dir afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // Owner rights are added back first: a test may leave a folder at 0555, and without the
        // write bit an ordinary user cannot remove what lies in it.
        for (auto& p : stdfs::recursive_directory_iterator(dir, ec))
            stdfs::permissions(p.path(), stdfs::perms::owner_all, stdfs::perm_options::add, ec);
        stdfs::remove_all(dir, ec);
    }
    std::string path(std::string_view name) const { return dir + "/" + std::string(name); }

    std::string dir;
};

TEST(Paths, NormpathTable) {
    // An empty result becomes ".", a ".." at the root is dropped, and a ".." with nothing left to
    // cancel stays in a relative path. In "a/../../b/.." the first ".." cancels a, the second
    // stays, the last cancels b, which leaves "..". Exactly two leading slashes are kept, while
    // three or more become one.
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
    // Leading dots of the last component do not start an extension, so "..docx" has none, while
    // "dir/..a.b" splits at its later dot. A dot in a folder name does not count, and a trailing
    // dot is an extension by itself. In each row root and ext joined give the path back.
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
    // Slashes at the end of the folder part are stripped unless that part is nothing but slashes,
    // which is why the two cases below keep theirs.
    EXPECT_EQ(dirname("a//b"), "a");
    EXPECT_EQ(dirname("/a"), "/");
    EXPECT_EQ(dirname("//a"), "//");
    EXPECT_EQ(dirname("c"), "");
    EXPECT_EQ(join_path("a", "b"), "a/b");
    EXPECT_EQ(join_path("a/", "b"), "a/b");
    // An absolute second part discards the first.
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
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows, and the letter a is one. "\r\n" must become one line feed, not two, and a lone "\r"
    // becomes one as well.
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
        // 0xC3 opens a two-byte sequence and "(" is no continuation byte. The position is that of
        // the opening byte, 2, after "ok".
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
    // Unlike atomic_write_text, write_text_file does not create the folders above its file.
    EXPECT_THROW(write_text_file(path("no/such/folder/x.txt"), "x"), FileNotFoundError);
}

TEST_F(FilesTest, WriteTextReplacesTheFile) {
    // The first text is the longer one, so a write that did not truncate would leave its tail
    // after "second".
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
    // Failure is reported by the return value here, not by an exception.
    EXPECT_FALSE(atomic_write_text(target, "new"));
    EXPECT_EQ(read_file_bytes(target), "old");
    stdfs::remove(target + ".tmp");

    // A parent that is a file.
    write_file_bytes(path("plain"), "x");
    EXPECT_FALSE(atomic_write_text(path("plain/child.json"), "new"));

    // An unwritable folder. Permissions do not bind the superuser, so the
    // write runs in a child that first gives up those rights (to "nobody"):
    // the case runs in every run, CI's as root included.
    const std::string locked = path("locked");
    stdfs::create_directory(locked);
    // The file goes in before the folder loses its write bit. mkdtemp creates dir with mode 0700,
    // so it is opened to 0755 below: otherwise a child running as another user could not enter it,
    // and could not read the old text back.
    write_file_bytes(locked + "/f.json", "old");
    ::chmod(dir.c_str(), 0755);
    ::chmod(locked.c_str(), 0555);
    ::chmod((locked + "/f.json").c_str(), 0644);
    // The child exits with 0 only if the write was refused and the old text is still there, with 1
    // if not, and with 3 if it could not give up its rights. The group has to change before the
    // user, since a process that is no longer root may not change its group. The parent keeps its
    // own rights.
    EXPECT_EXIT(
        {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(3);
            const bool refused = !atomic_write_text(locked + "/f.json", "new");
            std::_Exit(refused && read_file_bytes(locked + "/f.json") == "old" ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(FilesTest, AtomicWriteIsPrivateAndNeverFollowsALink) {
    // This local name hides the fixture's dir. Neither home nor .state exists yet, so the write
    // has to create both, and both are checked for mode 0700.
    std::string dir = path("home/.state");
    std::string target = dir + "/settings.json";
    ASSERT_TRUE(atomic_write_text(target, "one"));
    struct stat st {};
    ASSERT_EQ(::stat(dir.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(path("home").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0077, 0u);

    // A link planted where the temporary file goes is replaced, not written
    // through.
    write_file_bytes(path("victim"), "keep");
    stdfs::create_symlink(path("victim"), target + ".tmp");
    ASSERT_TRUE(atomic_write_text(target, "two"));
    // Had the text gone through the link, the renamed link would still read back as "two" at the
    // target. Only the victim's content tells the two outcomes apart.
    EXPECT_EQ(read_file_bytes(path("victim")), "keep");
    EXPECT_EQ(read_file_bytes(target), "two");
    EXPECT_FALSE(stdfs::is_symlink(target + ".tmp"));
}

TEST_F(FilesTest, CopyPreservingKeepsModeAndTimes) {
    std::string src = path("old.json");
    write_file_bytes(src, "{\"lang\": \"zh\"}");
    ::chmod(src.c_str(), 0640);
    // Access time first, then modification time. The two values differ so that a swap would show;
    // only whole seconds are compared below.
    const struct timespec times[2] = {{1000000000, 0}, {1234567890, 500}};
    ASSERT_EQ(::utimensat(AT_FDCWD, src.c_str(), times, 0), 0);
    make_private_dirs(path("new"));
    std::string dst = path("new/settings.json");
    copy_file_preserving(src, dst);
    struct stat st {};
    // The times are taken before dst is read further down, because a read may move the access
    // time.
    ASSERT_EQ(::stat(dst.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(st.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000);
    EXPECT_EQ(read_file_bytes(dst), read_file_bytes(src));
    EXPECT_TRUE(isfile(src));
    EXPECT_THROW(copy_file_preserving(path("missing"), dst), FileNotFoundError);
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
    // The link itself is there, but the test follows it to a target that is not.
    EXPECT_FALSE(exists(path("dangling")));
    EXPECT_FALSE(exists(path("nowhere")));
}

TEST_F(FilesTest, InputFilesAreTestedBeforeTheyAreRead) {
    // A FIFO would block a plain open for ever; a device never ends.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    stdfs::create_directory(path("folder"));
    write_file_bytes(path("answers.json"), "{\"a\": 1}");
    // One byte over the limit of 2048 used below; full.json sits exactly on it.
    write_file_bytes(path("big.json"), std::string(2049, ' '));
    write_file_bytes(path("full.json"), std::string(2048, ' '));
    stdfs::create_symlink(path("answers.json"), path("link.json"));
    struct Case {
        std::string path;
        std::string want;  // the bytes, or the error's text
    } cases[] = {
        {path("answers.json"), "{\"a\": 1}"},
        {path("link.json"), "{\"a\": 1}"},  // a link to a file reads the file
        {path("pipe"), "not a regular file: '"},
        {"/dev/zero", "not a regular file: '/dev/zero'"},
        {path("folder"), "[Errno 21] Is a directory: '"},
        {path("big.json"), "big.json' is larger than 2048 bytes"},
        {path("full.json"), std::string(2048, ' ')},  // the limit itself is within it
        {path("missing"), "[Errno 2] No such file or directory"},
    };
    // A row passes if the returned bytes equal want, or if the error's text contains it. Rows
    // under the temporary folder therefore give only the part of the message that does not depend
    // on the folder's name.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        try {
            EXPECT_EQ(read_input_file(c.path, 2048), c.want);
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.want), std::string::npos) << e.what();
        }
    }
    // The loop catches every std::exception, so the exact types are tested separately.
    EXPECT_THROW(read_input_file(path("pipe"), 2048), NotARegularFileError);
    EXPECT_THROW(read_input_file(path("big.json"), 2048), FileTooLargeError);
    // A size limit is tested on the handle before anything is read: a sparse
    // file of 3 GiB costs nothing.
    {
        const int fd = ::open(path("huge").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // The shift is done in 64 bits: 3 << 30 is 3221225472, more than a 32-bit int can hold.
        ASSERT_EQ(::ftruncate(fd, 3ll << 30), 0);
        ::close(fd);
    }
    InputFile huge(path("huge"));
    EXPECT_EQ(huge.size(), 3ull << 30);
    // The unwritten part of a sparse file reads as zero bytes.
    EXPECT_EQ(huge.read(2), std::string(2, '\0'));
    EXPECT_THROW(read_input_file(path("huge"), 4 << 20), FileTooLargeError);
}

TEST_F(FilesTest, SavedFilesReplaceOnlyAFileAndWholeOrNotAtAll) {
    const std::string report = path("report.md");
    write_file_bytes(report, "earlier report");
    ::chmod(report.c_str(), 0640);
    write_file_atomic(report, "new report");
    EXPECT_EQ(read_file_bytes(report), "new report");
    struct stat st {};
    ASSERT_EQ(::stat(report.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A write that fails halfway (a full disk; here a file-size limit)
    // leaves the earlier file whole and no temporary file behind.
    {
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
        // the write fail with an error code instead.
        auto* previous = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // Only the soft limit is lowered, since an ordinary process could not raise the hard one
        // again. The 100000 bytes below run past 4096, so the write fails partway.
        small.rlim_cur = 4096;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        EXPECT_THROW(write_file_atomic(report, std::string(100000, 'x')), OSError);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
        std::signal(SIGXFSZ, previous);
    }
    EXPECT_EQ(read_file_bytes(report), "new report");

    // Anything but a regular file stays what it is.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    stdfs::create_symlink(report, path("link.md"));
    stdfs::create_symlink(path("nowhere"), path("dangling.md"));
    stdfs::create_directory(path("folder"));
    EXPECT_THROW(write_file_atomic(path("folder"), "x"), OSError);
    // A link is refused even when it leads to a regular file, as link.md does; read_input_file, by
    // contrast, reads through one.
    for (const std::string& p : {path("pipe"), path("link.md"), path("dangling.md"), std::string("/dev/null")}) {
        SCOPED_TRACE(p);
        try {
            write_file_atomic(p, "x");
            ADD_FAILURE() << "replaced";
        } catch (const NotARegularFileError& e) {
            EXPECT_EQ(std::string(e.what()), "not a regular file: '" + p + "'");
        }
    }
    EXPECT_TRUE(stdfs::is_fifo(path("pipe")));
    EXPECT_TRUE(stdfs::is_symlink(path("link.md")));
    EXPECT_TRUE(stdfs::is_character_file("/dev/null"));
    EXPECT_EQ(read_file_bytes(report), "new report");
    std::vector<std::string> names;
    for (const auto& e : stdfs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // The full listing also shows that the failed writes left no temporary file, whatever its
    // name. It is sorted because directory order is unspecified.
    EXPECT_EQ(names, (std::vector<std::string>{"dangling.md", "folder", "link.md", "pipe", "report.md"}));
}

TEST(Environment, HomeAndVariables) {
    const char* saved = std::getenv("HOME");
    // The value is copied because a later setenv may invalidate the pointer. After that, saved
    // only tells whether HOME was set at all.
    std::string saved_home = saved ? saved : "";
    ::setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(home_dir(), "/home/someone");
    ::setenv("HOME", "", 1);
    EXPECT_FALSE(home_dir().empty());  // the password database
    ::unsetenv("HOME");
    EXPECT_FALSE(home_dir().empty());
    if (saved) ::setenv("HOME", saved_home.c_str(), 1);

    ::setenv("MQ_TEST_VAR", "", 1);
    // A variable set to nothing still has a value here, the empty text, while an unset one has
    // none. env_var_nonempty does not count the empty one.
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

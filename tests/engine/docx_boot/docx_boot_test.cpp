/*
 * Exercises the search for a folder of default docx templates and the installation of readers on
 * top of it. The tests build small directory trees on disk, turn program paths into base
 * directories with program_dirs, and check which folder find_templates_dir picks. The apply tests
 * run the whole path and read the outcome back through report() and docx::default_part_bytes. The
 * installed providers outlive the apply call that set them, so the fixture puts the built-in ones
 * back around each test.
 */
#include "engine/docx_boot/docx_boot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/fs.h"
#include "docx/defaults.h"
#include "support/docx_builder.h"

namespace mq::engine::docx_boot {
namespace {

namespace fs = std::filesystem;

// A fresh directory for one test.
std::string fresh_dir(const std::string& name) {
    // create_directories keeps the content of a directory that already exists, so each call in
    // these tests passes a different name.
    const fs::path dir = testing::temp_path(name);
    fs::create_directories(dir);
    return dir.string();
}

// A template directory at `dir` holding the given files (name -> text).
void make_templates(const std::string& dir, std::vector<std::pair<std::string, std::string>> files = {
                                                {"default-header.xml", "<hdr/>"},
                                                {"default-footer.xml", "<ftr/>"},
                                                {"default-settings.xml", "<settings/>"},
                                                {"default-styles.xml", "<styles/>"},
                                                {"default-comments.xml", "<comments/>"}}) {
    // Missing parents are created too, so a caller can name a path such as base +
    // "/k/l/m/n/templates" in one call.
    fs::create_directories(dir);
    for (const auto& [name, text] : files) write_file_bytes(join_path(dir, name), text);
}

class DocxBoot : public ::testing::Test {
protected:
    // Restoring before the test as well as after it covers providers left behind by code outside
    // this fixture.
    void SetUp() override { docx::restore_builtin_providers(); }
    void TearDown() override { docx::restore_builtin_providers(); }
};

TEST_F(DocxBoot, ProgramDirsPutTheExecutableFirst) {
    const std::string cwd = fs::current_path().string();
    // A bare program name is taken relative to the working directory, so its directory is cwd
    // itself.
    EXPECT_EQ(detail::program_dirs("/opt/mq/bin/margentquire", "margentquire"),
              (std::vector<std::string>{"/opt/mq/bin", cwd}));
    EXPECT_EQ(detail::program_dirs("/opt/mq/bin/margentquire", "/opt/mq/bin/../bin/./margentquire"),
              (std::vector<std::string>{"/opt/mq/bin"}));  // same directory once
    // Paths are normalised as text: the double slash collapses, and "tools/.." cancels out to
    // leave cwd + "/run". None of these directories has to exist.
    EXPECT_EQ(detail::program_dirs("/opt/mq//bin/margentquire", "tools/../run/mq"),
              (std::vector<std::string>{"/opt/mq/bin", cwd + "/run"}));
    // An absent path and an empty one both give no base. In particular, an empty string must not
    // resolve to the working directory.
    EXPECT_EQ(detail::program_dirs("", std::nullopt), std::vector<std::string>{});
    EXPECT_EQ(detail::program_dirs("", ""), std::vector<std::string>{});
}

// A "docx/templates" folder beside the started-as path (the user's working
// directory, say) never wins over the one beside the executable.
TEST_F(DocxBoot, ExecutableDirectoryIsSearchedBeforeTheStartedAsPath) {
    const std::string exe_dir = fresh_dir("exe");
    const std::string start_dir = fresh_dir("start");
    make_templates(exe_dir + "/docx/templates");
    make_templates(start_dir + "/docx/templates");
    const auto bases = detail::program_dirs(exe_dir + "/margentquire", start_dir + "/margentquire");
    EXPECT_EQ(detail::find_templates_dir(bases), exe_dir + "/docx/templates");

    // Also when the executable's copy lies deeper: every fast path comes
    // before any walk, but the executable's tree is walked first.
    const std::string exe2 = fresh_dir("exe2");
    const std::string start2 = fresh_dir("start2");
    make_templates(exe2 + "/share/templates");
    make_templates(start2 + "/lib/templates");
    // Neither base has docx/templates, and both candidates lie two levels down, so the order of
    // the bases decides. "lib" sorts before "share", so picking by name across both trees would
    // give the wrong folder.
    EXPECT_EQ(detail::find_templates_dir(detail::program_dirs(exe2 + "/mq", start2 + "/mq")),
              exe2 + "/share/templates");
}

TEST_F(DocxBoot, FastPathOfEveryBaseComesBeforeAnyWalk) {
    const std::string first = fresh_dir("first");
    const std::string second = fresh_dir("second");
    make_templates(first + "/x/templates");
    make_templates(second + "/docx/templates");
    // The first base could supply a folder through a walk, yet the second wins because its
    // docx/templates is tried before the first base is walked.
    EXPECT_EQ(detail::find_templates_dir({first, second}), second + "/docx/templates");
}

TEST_F(DocxBoot, WalkIsBoundedAtDepthFiveAndSkipsIncompleteDirectories) {
    const std::string base = fresh_dir("walk");
    make_templates(base + "/a/b/c/d/e/templates");  // depth 6: never visited
    EXPECT_EQ(detail::find_templates_dir({base}), "");
    // The depth counts the templates folder itself: k, l, m, n, templates makes 5. The deeper tree
    // from the previous step is still there and stays out of reach.
    make_templates(base + "/k/l/m/n/templates");  // depth 5: still found
    EXPECT_EQ(detail::find_templates_dir({base}), base + "/k/l/m/n/templates");

    const std::string other = fresh_dir("incomplete");
    make_templates(other + "/p/templates", {{"default-header.xml", "<hdr/>"}});  // no footer
    EXPECT_EQ(detail::find_templates_dir({other}), "");
    // Header and footer together are enough to qualify; the other three files may be absent. The
    // incomplete p/templates is still present, so the search has to pass over it and go on to q.
    make_templates(other + "/q/templates", {{"default-header.xml", "<h/>"}, {"default-footer.xml", "<f/>"}});
    EXPECT_EQ(detail::find_templates_dir({other}), other + "/q/templates");
}

TEST_F(DocxBoot, LinksToDirectoriesAreNotFollowed) {
    const std::string target = fresh_dir("target");
    make_templates(target + "/templates");
    const std::string base = fresh_dir("links");
    // The link's target holds a complete templates folder, so an empty result can only mean that
    // the walk did not enter the link.
    fs::create_directory_symlink(target, base + "/linked");
    EXPECT_EQ(detail::find_templates_dir({base}), "");
    // A linked template file still counts as a regular file.
    const std::string tpl = base + "/docx/templates";
    fs::create_directories(tpl);
    fs::create_symlink(target + "/templates/default-header.xml", tpl + "/default-header.xml");
    write_file_bytes(tpl + "/default-footer.xml", "<ftr/>");
    EXPECT_TRUE(detail::looks_like_templates(tpl));
}

TEST_F(DocxBoot, ApplyInstallsReadersThatReadEachFileOnce) {
    const std::string base = fresh_dir("apply");
    const std::string tpl = base + "/docx/templates";
    make_templates(tpl, {{"default-header.xml", "<hdr>ours</hdr>"}, {"default-footer.xml", "<ftr/>"}});
    // The result counts installed readers, not files found: the directory holds two files, yet
    // five parts are patched.
    EXPECT_EQ(apply(base), 5);
    EXPECT_EQ(docx::default_part_bytes(docx::DefaultPart::Header), "<hdr>ours</hdr>");
    write_file_bytes(tpl + "/default-header.xml", "<changed/>");
    EXPECT_EQ(docx::default_part_bytes(docx::DefaultPart::Header), "<hdr>ours</hdr>");  // cached
    // No settings file: the directory is accepted, creating a settings part fails.
    EXPECT_THROW(docx::default_part_bytes(docx::DefaultPart::Settings), OSError);
    write_file_bytes(tpl + "/default-settings.xml", "<s/>");
    EXPECT_EQ(docx::default_part_bytes(docx::DefaultPart::Settings), "<s/>");  // read again after a failure

    const BootReport r = report();
    EXPECT_EQ(r.templates_dir, tpl);
    EXPECT_EQ(r.patched, (std::vector<std::string>{"header.template", "footer.template", "settings.template",
                                                   "styles.template", "comments.template"}));
    EXPECT_TRUE(r.reasons.empty());
    // 15 is the byte length of the header text first read, "<hdr>ours</hdr>" (5 + 4 + 6). The file
    // on disk now holds the 10 bytes of "<changed/>".
    EXPECT_EQ(r.templates_ok, (std::variant<std::int64_t, std::string>{std::int64_t{15}}));

    // A later call without a base does no work and returns the stored count.
    EXPECT_EQ(apply(), 5);
    EXPECT_EQ(report().templates_dir, tpl);
    EXPECT_TRUE(report().reasons.empty());
}

TEST_F(DocxBoot, NothingFoundReplacesNothingAndRecordsTheCandidates) {
    const std::string base = fresh_dir("empty");
    // Passing a base has to start a new search, since an earlier test in the same process may have
    // left a stored count of 5.
    EXPECT_EQ(apply(base), 0);
    const BootReport r = report();
    EXPECT_EQ(r.templates_dir, "");
    EXPECT_TRUE(r.patched.empty());
    // The given base is the sole candidate listed, so an explicit base replaces the program
    // directories instead of adding to them.
    EXPECT_EQ(r.reasons, std::vector<std::string>{"未在候选目录下找到 docx/templates（候选：" + base + "）"});
    EXPECT_FALSE(docx::has_installed_provider(docx::DefaultPart::Header));
    // With no reader installed, the check measures the built-in header part.
    EXPECT_EQ(r.templates_ok, (std::variant<std::int64_t, std::string>{static_cast<std::int64_t>(
                                  docx::builtin_default_part(docx::DefaultPart::Header).size())}));
}

TEST_F(DocxBoot, ErrorsShowTheirKindAndQuotedMessage) {
    // The quoting follows Python's repr: a message that contains single quotes is wrapped in
    // double quotes, and one without them in single quotes. A plain std::runtime_error is shown
    // under the general name Exception.
    EXPECT_EQ(detail::error_repr(FileNotFoundError("/t/default-header.xml")),
              "FileNotFoundError(\"[Errno 2] No such file or directory: '/t/default-header.xml'\")");
    EXPECT_EQ(detail::error_repr(std::runtime_error("disk")), "Exception('disk')");
}

}  // namespace
}  // namespace mq::engine::docx_boot

// The self-check: its candidate folders, the header-template search and the
// document the built program prints.
#include "cli/selfcheck.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cli_test_support.h"
#include "core/errors.h"

namespace mq::cli {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using Dirs = std::vector<std::string>;

TEST(SelfcheckDirs, FoldersAndThreeAncestorsWithoutRepeats) {
    EXPECT_EQ(selfcheck::program_dirs("/opt/app/bin/tool", "/opt/app/bin/tool"),
              (Dirs{"/opt/app/bin", "/opt/app", "/opt", "/"}));
    EXPECT_EQ(selfcheck::program_dirs("/opt/app/bin/tool", "/usr/lib/mq/tool"),
              (Dirs{"/opt/app/bin", "/opt/app", "/opt", "/", "/usr/lib/mq", "/usr/lib", "/usr"}));
    EXPECT_EQ(selfcheck::program_dirs(std::nullopt, "/tool"), (Dirs{"/"}));
    EXPECT_EQ(selfcheck::program_dirs("", "/a/./b//tool"), (Dirs{"/a/b", "/a", "/"}));
    EXPECT_TRUE(selfcheck::program_dirs(std::nullopt, "").empty());

    // A bare name is taken in the working folder.
    const Dirs bare = selfcheck::program_dirs("tool", "");
    ASSERT_FALSE(bare.empty());
    EXPECT_EQ(bare.front(), fs::current_path().string());
}

void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "<w:hdr/>";
}

TEST(SelfcheckHeaders, DepthNamesLinksAndTheLimitOfFour) {
    TempDir dir;
    const fs::path root = dir.path();
    touch(root / "a/b/c/d/templates/default-header.xml");             // five levels down: found
    touch(root / "a/b/c/d/e/templates/default-header.xml");           // six: too deep
    touch(root / "x/Templates/default-header.xml");                   // wrong case
    touch(root / "y/templates/other.xml");                            // no header
    fs::create_directories(root / "z/templates/default-header.xml");  // a folder, not a file
    touch(dir.path() + "-outside/templates/default-header.xml");
    fs::create_directory_symlink(dir.path() + "-outside", root / "link");  // not entered

    const Dirs found = selfcheck::find_header_templates({dir.path()});
    EXPECT_EQ(found, (Dirs{dir.path() + "/a/b/c/d/templates/default-header.xml"}));
    fs::remove_all(dir.path() + "-outside");

    // The same folder reached from several candidates counts each time; at
    // most four are reported, and a missing candidate adds nothing.
    const std::string here = dir.path() + "/a/b/c/d";
    EXPECT_EQ(selfcheck::find_header_templates({here, dir / "missing", here, here, here, here}).size(), 4u);
    EXPECT_EQ(selfcheck::find_header_templates({here + "/templates"}),
              (Dirs{here + "/templates/default-header.xml"}));
}

TEST(SelfcheckHeaders, StopsAtItsLimits) {
    TempDir dir;
    touch(dir.path() + "/templates/default-header.xml");
    EXPECT_TRUE(selfcheck::find_header_templates({dir.path()}, {std::chrono::milliseconds(5000), 0}).empty());
    EXPECT_EQ(selfcheck::find_header_templates({dir.path()}, {std::chrono::milliseconds(5000), 10}).size(),
              1u);
}

// A folder on another file system than the candidate (/proc, /sys, a
// network mount) is not entered, however near its header lies.
TEST(SelfcheckHeaders, StaysOnTheCandidatesFileSystem) {
    TempDir dir;
    const fs::path root = dir.path();
    touch(root / "local/templates/default-header.xml");
    touch(root / "mounted/templates/default-header.xml");
    touch(root / "mounted/deeper/templates/default-header.xml");
    const std::string mounted = (root / "mounted").string();
    const auto device_of = [&](const std::string& path) -> std::optional<std::uint64_t> {
        return path.rfind(mounted, 0) == 0 ? 2 : 1;
    };
    EXPECT_EQ(selfcheck::find_header_templates({dir.path()}, {}, device_of),
              (Dirs{(root / "local/templates/default-header.xml").string()}));
    // Walked from inside the mount, it is the candidate's own file system.
    EXPECT_EQ(selfcheck::find_header_templates({mounted}, {}, device_of).size(), 2u);
    // Where the file system cannot be told, nothing is left out.
    EXPECT_EQ(selfcheck::find_header_templates({dir.path()}, {}, [](const std::string&) {
                  return std::optional<std::uint64_t>();
              }).size(),
              3u);
}

TEST(SelfcheckFailureText, StepsCutThenKindAndMessage) {
    const ValueError e("no header part");
    EXPECT_EQ(selfcheck::failure_text({"selfcheck", "Section.header", "HeaderFooter.paragraphs"}, e, 2),
              "Call path (outermost first):\n  selfcheck\n  Section.header\nValueError: no header part\n");
}

TEST(SelfcheckProgram, PrintsTheInstallationAsJson) {
    TempDir dir;
    const testing::ProgramResult r = testing::run_program("selfcheck", dir.path());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), '\n');
    const auto doc = nlohmann::ordered_json::parse(r.out);
    std::vector<std::string> keys;
    for (const auto& item : doc.items()) keys.push_back(item.key());
    EXPECT_EQ(keys,
              (Dirs{"compiler_version", "platform", "frozen", "executable", "argv0", "cwd", "program_dirs",
                    "docx_boot", "header_template_found", "blank_doc", "header_create", "soft_errors"}));
    EXPECT_EQ(doc["platform"], "linux");
    EXPECT_EQ(doc["frozen"], false);
    const std::string runtime = fs::canonical(MQ_RUNTIME_DIR).string();
    EXPECT_EQ(doc["executable"], runtime + "/margentquire");
    EXPECT_EQ(doc["argv0"], MQ_RUNTIME_DIR "/margentquire");
    EXPECT_EQ(doc["cwd"], fs::canonical(dir.path()).string());
    EXPECT_EQ(doc["program_dirs"][0], MQ_RUNTIME_DIR);
    std::vector<std::string> boot_keys;
    for (const auto& item : doc["docx_boot"].items()) boot_keys.push_back(item.key());
    EXPECT_EQ(boot_keys, (Dirs{"program_dirs", "templates_dir", "patched", "reasons", "templates_ok"}));
    EXPECT_TRUE(doc["docx_boot"]["templates_ok"].is_number_integer());
    ASSERT_FALSE(doc["header_template_found"].empty());
    EXPECT_EQ(doc["header_template_found"][0], MQ_RUNTIME_DIR "/docx/templates/default-header.xml");
    EXPECT_EQ(doc["blank_doc"], "ok");
    EXPECT_EQ(doc["header_create"], "ok");
    EXPECT_EQ(doc["soft_errors"], nlohmann::ordered_json::array());
    // Two blanks per level.
    EXPECT_EQ(r.out.rfind("{\n  \"compiler_version\": \"", 0), 0u);
}

}  // namespace
}  // namespace mq::cli

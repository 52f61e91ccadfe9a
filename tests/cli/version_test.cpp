// Version lookup: candidate order, file rules and the QRM_VERSION override.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/version.h"
#include "cli_test_support.h"

namespace mq::cli {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

void write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Layout {
    TempDir dir;
    VersionPlaces places;
    Layout() {
        for (const char* sub : {"root", "launch", "exe", "work"}) std::filesystem::create_directories(dir / sub);
        places.program_root = dir / "root";
        places.argv0 = dir / "launch/margentquire";
        places.executable = dir / "exe/margentquire";
        places.cwd = dir / "work";
    }
};

TEST(VersionCandidates, OrderAndPathForms) {
    VersionPlaces p;
    p.program_root = "/opt/app/bin";
    p.argv0 = "bin/../tool";
    p.executable = "/opt/app/bin/tool";
    p.cwd = "/home/u";
    EXPECT_EQ(version_candidates(p), (std::vector<std::string>{"/opt/app/bin/VERSION", "/home/u/VERSION",
                                                                "/opt/app/bin/VERSION", "/home/u/VERSION"}));

    // Without a working folder a relative first argument and the working
    // folder's own candidate drop out; an empty first argument adds none.
    p.cwd.reset();
    p.argv0 = "";
    EXPECT_EQ(version_candidates(p), (std::vector<std::string>{"/opt/app/bin/VERSION", "/opt/app/bin/VERSION"}));
}

TEST(VersionLookup, FirstCandidateWithTextWins) {
    Layout l;
    write(l.dir / "work/VERSION", "4.0.0\n");
    EXPECT_EQ(find_version(l.places, std::nullopt), "4.0.0");
    write(l.dir / "exe/VERSION", "3.0.0\n");
    EXPECT_EQ(find_version(l.places, std::nullopt), "3.0.0");
    write(l.dir / "launch/VERSION", "2.0.0\n");
    EXPECT_EQ(find_version(l.places, std::nullopt), "2.0.0");
    write(l.dir / "root/VERSION", "1.0.0\n");
    EXPECT_EQ(find_version(l.places, std::nullopt), "1.0.0");
    // Each call reads again.
    write(l.dir / "root/VERSION", "1.0.1\n");
    EXPECT_EQ(find_version(l.places, std::nullopt), "1.0.1");
}

TEST(VersionLookup, FileContentRules) {
    struct Case {
        std::string content;
        std::string expected;  // with "9.9.9" in the working folder behind it
    };
    const std::vector<Case> cases = {
        {"v2.0.2\n", "2.0.2"},
        {"V2.0.2", "2.0.2"},
        {"vV2.0.2", "2.0.2"},
        {" \t\n", "9.9.9"},                                   // blank: passed over
        {"v", ""},                                            // not blank before the letters go
        {"\xFF\xFE" "2.0", "9.9.9"},                          // not UTF-8: passed over
        {"\xEF\xBB\xBFv2.0", "\xEF\xBB\xBFv2.0"},             // a byte-order mark stays, and the v behind it
        {"2.0\r\nbeta\r\n", "2.0\nbeta"},                     // inner line breaks stay, as line feeds
        {"\u00a02.0\u3000", "2.0"},                           // Unicode white space trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        Layout l;
        write(l.dir / "root/VERSION", c.content);
        write(l.dir / "work/VERSION", "9.9.9");
        EXPECT_EQ(find_version(l.places, std::nullopt), c.expected);
    }
}

TEST(VersionLookup, FolderNamedVersionAndNothingFound) {
    Layout l;
    std::filesystem::create_directories(l.dir / "root/VERSION");
    EXPECT_EQ(find_version(l.places, std::nullopt), "dev");
    write(l.dir / "work/VERSION", "5.0");
    EXPECT_EQ(find_version(l.places, std::nullopt), "5.0");
}

TEST(VersionLookup, OverrideKeepsItsLettersAndBlankCountsAsUnset) {
    Layout l;
    write(l.dir / "root/VERSION", "v1.0");
    EXPECT_EQ(find_version(l.places, std::string("  v3.1-rc \n")), "v3.1-rc");
    EXPECT_EQ(find_version(l.places, std::string(" \t ")), "1.0");
    EXPECT_EQ(find_version(l.places, std::string()), "1.0");
}

TEST(VersionLookup, ProcessLookupReadsQrmVersion) {
    ScopedEnv env("QRM_VERSION", " 7.7.7 ");
    EXPECT_EQ(app_version(), "7.7.7");
}

}  // namespace
}  // namespace mq::cli

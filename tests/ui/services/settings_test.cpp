/*
 * These tests run the settings functions against real files in the temporary home. Most of them
 * put bytes on disk, call load_lang, save_lang or settings_file, and then compare the result or
 * the bytes left behind. The fixture clears the state folders and the override variable before and
 * after each test, so a test can start from "no file at all" without setting that up. Together
 * they pin down which file is in use: the override if set, else the current file, else what the
 * former folder holds.
 */
#include "ui/services/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

#include "core/fs.h"
#include "ui/services/state_files.h"
#include "ui/services/state_home.h"

namespace mq::ui {
namespace {

namespace stdfs = std::filesystem;

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override { testing::reset_state_home(); }
    void TearDown() override { testing::reset_state_home(); }

    static std::string home(const std::string& rel) { return testing::test_home() + "/" + rel; }
    // Creates the parent folders first, because after a reset neither state folder exists.
    static void put(const std::string& path, std::string_view bytes) {
        make_private_dirs(dirname(path));
        write_file_bytes(path, bytes);
    }
};

TEST_F(SettingsFile, DefaultPathsLieInTheHomeFolder) {
    EXPECT_EQ(state_paths().settings_file, home(".margentquire/settings.json"));
    EXPECT_EQ(state_paths().settings_file_legacy, home(".quire-elder-global/settings.json"));
    EXPECT_EQ(state_paths().recents_file, home(".margentquire/recents.json"));
    EXPECT_EQ(settings_file(), home(".margentquire/settings.json"));
}

TEST_F(SettingsFile, SaveThenLoadRoundTrips) {
    EXPECT_EQ(load_lang(), "en");
    ASSERT_TRUE(save_lang("zh"));
    EXPECT_EQ(read_file_bytes(home(".margentquire/settings.json")), R"({"lang": "zh"})");
    EXPECT_EQ(load_lang(), "zh");
    EXPECT_EQ(detect_lang(), "zh");
    // The folder is private to the user.
    struct stat st {};
    ASSERT_EQ(::stat(home(".margentquire").c_str(), &st), 0);
    // The mask drops the file-type bits that stat also returns in st_mode.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_FALSE(exists(home(".margentquire/settings.json.tmp")));
}

TEST_F(SettingsFile, UnsupportedLanguageIsRefusedWithoutTouchingTheDisk) {
    // "ZH" is in the list because codes are matched by exact case.
    for (const char* lang : {"fr", "ZH", ""}) EXPECT_FALSE(save_lang(lang)) << lang;
    // Even the folder is absent, so the language is checked before anything is created.
    EXPECT_FALSE(exists(home(".margentquire")));
}

TEST_F(SettingsFile, DamagedFilesGiveEnglish) {
    const std::string path = home(".margentquire/settings.json");
    // The first entries are well-formed JSON with an unsupported code, the wrong type or no
    // "lang"; the later ones are not valid input at all. All must end in the same fallback.
    const std::vector<std::string> damaged = {
        R"({"lang": "ZH"})", R"({"lang": null})", R"({"other": "zh"})", R"(["zh"])", R"("zh")", "3", "",
        "\xEF\xBB\xBF{\"lang\": \"zh\"}",  // byte-order mark
        "{\"lang\": \"zh\"",                 // cut short
        "{\"lang\": \"\xFF\"}",              // not UTF-8
    };
    for (const auto& bytes : damaged) {
        SCOPED_TRACE(bytes);
        put(path, bytes);
        EXPECT_EQ(load_lang(), "en");
    }
    // The last damaged file still holds the name, so it has to go before a folder can take it.
    stdfs::remove(path);
    stdfs::create_directory(path);  // a folder in the file's place
    EXPECT_EQ(load_lang(), "en");
    EXPECT_FALSE(save_lang("zh"));
}

TEST_F(SettingsFile, OtherMembersAreReadPastAndDroppedOnSave) {
    const std::string path = home(".margentquire/settings.json");
    put(path, R"({"theme": "dark", "lang": "zh"})");
    EXPECT_EQ(load_lang(), "zh");
    ASSERT_TRUE(save_lang("en"));
    // A save writes the whole file anew from the language alone and merges nothing, so "theme" is
    // gone.
    EXPECT_EQ(read_file_bytes(path), R"({"lang": "en"})");
}

TEST_F(SettingsFile, EnvironmentOverride) {
    // Empty counts as unset.
    ::setenv("QRM_SETTINGS_FILE", "", 1);
    EXPECT_EQ(settings_file(), home(".margentquire/settings.json"));

    // A file in folders that do not exist yet: read as English, created on save.
    const std::string custom = home("elsewhere/deep/s.json");
    ::setenv("QRM_SETTINGS_FILE", custom.c_str(), 1);
    EXPECT_EQ(settings_file(), custom);
    EXPECT_EQ(load_lang(), "en");
    ASSERT_TRUE(save_lang("zh"));
    EXPECT_EQ(read_file_bytes(custom), R"({"lang": "zh"})");
    EXPECT_EQ(load_lang(), "zh");

    // Used exactly as given, and the former folder is never looked at.
    put(home(".quire-elder-global/settings.json"), R"({"lang": "zh"})");
    ::setenv("QRM_SETTINGS_FILE", "~/s.json", 1);
    // The tilde is not expanded: the value comes back byte for byte.
    EXPECT_EQ(settings_file(), "~/s.json");
    // Loading and saving under the override did not create the default folder either.
    EXPECT_FALSE(exists(home(".margentquire")));
}

TEST_F(SettingsFile, FormerFileIsCopiedOverAndKept) {
    const std::string former = home(".quire-elder-global/settings.json");
    put(former, R"({"lang": "zh"})");
    // Access time, then modification time. A fixed moment in the past lets the check below tell a
    // kept time stamp from that of a freshly written file.
    const struct timespec times[2] = {{1600000000, 0}, {1600000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, former.c_str(), times, 0), 0);

    // This load is what brings the new file into being; nothing has been saved yet.
    EXPECT_EQ(load_lang(), "zh");
    const std::string current = home(".margentquire/settings.json");
    ASSERT_TRUE(isfile(current));
    struct stat st {};
    ASSERT_EQ(::stat(current.c_str(), &st), 0);
    // The copy carries the former file's modification time.
    EXPECT_EQ(st.st_mtim.tv_sec, 1600000000);
    EXPECT_TRUE(isfile(former));

    // Once the new file exists, it is the one in use.
    ASSERT_TRUE(save_lang("en"));
    EXPECT_EQ(load_lang(), "en");
    EXPECT_EQ(read_file_bytes(former), R"({"lang": "zh"})");

    // Deleting the new file brings the former content back.
    stdfs::remove(current);
    EXPECT_EQ(load_lang(), "zh");
}

TEST_F(SettingsFile, FailedCarryOverUsesTheFormerFile) {
    const std::string former = home(".quire-elder-global/settings.json");
    put(former, R"({"lang": "zh"})");
    // A plain file under the folder's name makes it impossible to create the folder, so the copy
    // cannot be made.
    put(home(".margentquire"), "a plain file where the folder should be");
    EXPECT_EQ(settings_file(), former);
    EXPECT_EQ(load_lang(), "zh");
    // The fallback holds for writing too: the save lands in the former file.
    ASSERT_TRUE(save_lang("en"));
    EXPECT_EQ(read_file_bytes(former), R"({"lang": "en"})");
    EXPECT_FALSE(exists(former + ".tmp"));
    stdfs::remove(home(".margentquire"));
}

TEST_F(SettingsFile, SaveNeverWritesThroughALink) {
    const std::string victim = home("victim.txt");
    put(victim, "untouched");
    make_private_dirs(home(".margentquire"));
    // The link sits under the temporary name used while saving. Opening it for writing would
    // overwrite victim.txt, so the save has to get past the link and still succeed.
    stdfs::create_symlink(victim, home(".margentquire/settings.json.tmp"));
    ASSERT_TRUE(save_lang("zh"));
    EXPECT_EQ(read_file_bytes(victim), "untouched");
    EXPECT_EQ(load_lang(), "zh");
    // The reset clears only the two state folders, so this file is removed here.
    stdfs::remove(victim);
}

}  // namespace
}  // namespace mq::ui

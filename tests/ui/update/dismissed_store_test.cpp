// The dismissed update version in update_skip.json: every damaged form
// reads as nothing dismissed, and a write replaces the file in its one form.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/fs.h"
#include "ui/app/app.h"
#include "ui/services/state_home.h"

namespace mq::ui {
namespace {

namespace fs = std::filesystem;

// Each test starts without the folder. The tests write raw bytes to the file or let App write it,
// then read it back through App or byte by byte.
class DismissedStore : public ::testing::Test {
protected:
    void SetUp() override { testing::reset_state_home(); }
    void TearDown() override { testing::reset_state_home(); }
    fs::path dir() const { return fs::path(testing::test_home()) / ".margentquire"; }
    fs::path file() const { return dir() / "update_skip.json"; }
    void write(const std::string& bytes) {
        fs::create_directories(dir());
        // The stream is a temporary, so the bytes are flushed and the file closed before the
        // function returns.
        std::ofstream(file(), std::ios::binary) << bytes;
    }
};

TEST_F(DismissedStore, DamagedFormsReadAsNothing) {
    EXPECT_FALSE(App::_dismissed_version());  // no file
    const char* damaged[] = {
        "",
        "{",
        "[\"1.2\"]",
        "\"1.2\"",
        "\xEF\xBB\xBF{\"dismissed_version\": \"1.2\"}",
        "{}",
        "{\"dismissed_version\": null}",
        "{\"dismissed_version\": \"\xff\"}",
    };
    for (const char* bytes : damaged) {
        write(bytes);
        EXPECT_FALSE(App::_dismissed_version()) << bytes;
    }
    // The last damaged file still holds the name and must go before a folder can take it.
    fs::remove(file());
    fs::create_directories(file());  // a folder where the file belongs
    EXPECT_FALSE(App::_dismissed_version());
}

TEST_F(DismissedStore, ANumberComesBackUnchanged) {
    write("{\"dismissed_version\": 2}");
    // The value keeps its JSON type: the number 2 is not turned into the text "2".
    EXPECT_EQ(App::_dismissed_version(), Value(2));
}

TEST_F(DismissedStore, WritesCreateTheFolderAndReplaceTheFile) {
    ASSERT_FALSE(fs::exists(dir()));
    App::_set_dismissed_version("1.5.0");
    EXPECT_EQ(read_file_bytes(file().string()), "{\"dismissed_version\": \"1.5.0\"}");
    EXPECT_EQ(App::_dismissed_version(), Value("1.5.0"));

    write("{\"dismissed_version\": \"1.0\", \"other\": 1}");
    App::_set_dismissed_version("2.0-中");
    // The write drops "other" and escapes the non-ASCII character, which the next read turns back.
    EXPECT_EQ(read_file_bytes(file().string()), "{\"dismissed_version\": \"2.0-\\u4e2d\"}");
    EXPECT_EQ(App::_dismissed_version(), Value("2.0-中"));

    App::_set_dismissed_version(std::nullopt);
    // Clearing the version keeps the file and stores null, which reads as nothing dismissed.
    EXPECT_EQ(read_file_bytes(file().string()), "{\"dismissed_version\": null}");
    EXPECT_FALSE(App::_dismissed_version());
}

TEST_F(DismissedStore, AFileWhereTheFolderBelongsIsNoFailure) {
    fs::create_directories(testing::test_home());
    // A plain file under the folder's name makes creating the folder impossible. The write is then
    // given up quietly, and the next read finds nothing.
    std::ofstream(dir()) << "x";
    App::_set_dismissed_version("1.5.0");  // nothing raised
    EXPECT_FALSE(App::_dismissed_version());
}

}  // namespace
}  // namespace mq::ui

// Exporting the blank AI questionnaire template: written, cancelled,
// refused by the destination, and failed with the template missing or
// damaged, which never touches the chosen file.
#include <filesystem>

#include "core/fs.h"
#include "ui/panels/panel_fixture.h"
#include "support/docx_builder.h"

namespace mq::test {
namespace {

class ExportTest : public PanelTest {
protected:
    // The window opens first and `_template_path` is replaced afterwards, so the export reads
    // these bytes whatever path the app had before.
    ui::App& window_with_template(const std::string& bytes) {
        ui::App& a = open_window();
        a._template_path = make_file("ai_questionnaire_template.yaml", bytes);
        return a;
    }
};

TEST_F(ExportTest, CopiesTheTemplateAsText) {
    MQ_NEED_DISPLAY();
    // The template goes in with CRLF and must come out with LF, so the export is a text copy that
    // normalizes line ends, not a byte copy.
    ui::App& a = window_with_template("# blank\r\nfont_family:\r\n");
    const std::string dest = mq::testing::temp_path("导出 [x] $y.yaml");
    // These 52 bytes give way to 21, so a write that did not truncate would leave a tail of the
    // old text.
    write_file_bytes(dest, "an older and much longer file that is replaced whole");
    dialogs.answers = {dest};
    a._export_template();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, ".yaml");
    EXPECT_EQ(dialogs.asked[0].initial_file, "ai_questionnaire_template.yaml");
    EXPECT_EQ(read_file_bytes(dest), "# blank\nfont_family:\n");
    ASSERT_EQ(dialogs.infos.size(), 1u);
    EXPECT_EQ(dialogs.infos[0].first, "Exported");
    EXPECT_NE(dialogs.infos[0].second.find(dest), std::string::npos);
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(ExportTest, CancelWritesNothingAndSaysNothing) {
    MQ_NEED_DISPLAY();
    ui::App& a = window_with_template("x: 1\n");
    // An empty answer is how the scripted dialog reports a cancel.
    dialogs.answers = {""};
    a._export_template();
    EXPECT_TRUE(dialogs.infos.empty());
    EXPECT_TRUE(dialogs.errors.empty());
}

TEST_F(ExportTest, FailuresShowAnExportErrorAndLeaveTheDestination) {
    MQ_NEED_DISPLAY();
    struct Case {
        const char* what;
        std::optional<std::string> template_bytes;  // none: no template installed
        bool writable_dest;
    } cases[] = {
        {"template missing", std::nullopt, true},
        {"template not UTF-8", std::string("font: \xff\xfe\n"), true},
        {"destination refused", std::string("x: 1\n"), false},
    };
    ui::App& a = open_window();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One window and one set of recorded dialogs serve every case, so errors are reset to keep
        // the count at one. The infos are left to accumulate, and the check after the loop covers
        // all three cases.
        dialogs.errors.clear();
        a._template_path = c.template_bytes ? make_file("t.yaml", *c.template_bytes) : "/nonexistent/t.yaml";
        // The parent folder does not exist, so creating the file fails even for root, which a
        // permission bit would not ensure.
        const std::string dest = c.writable_dest ? mq::testing::temp_path("mine.yaml") : "/nonexistent/dir/mine.yaml";
        // Seeded anew for each writable case: an export that opened the destination before it had
        // read and decoded the template would lose this text.
        if (c.writable_dest) write_file_bytes(dest, "my own notes");
        dialogs.answers = {dest};
        a._export_template();
        ASSERT_EQ(dialogs.errors.size(), 1u);
        EXPECT_EQ(dialogs.errors[0].first, "Export failed");
        EXPECT_FALSE(dialogs.errors[0].second.empty());
        if (c.writable_dest) EXPECT_EQ(read_file_bytes(dest), "my own notes");
        else EXPECT_FALSE(exists(dest));
    }
    EXPECT_TRUE(dialogs.infos.empty());
}

}  // namespace
}  // namespace mq::test

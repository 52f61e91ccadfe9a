// The format-source selector: what each source does to the style key, the
// advanced area, its sub-panels and the export button; the write trace; the
// advanced toggle; a language switch; and a screenshot of each mode.
#include <filesystem>

#include "ui/panels/panel_fixture.h"

namespace mq::test {
namespace {

struct ModeCase {
    const char* mode;
    const char* spec;
    const char* frame;  // the one sub-panel shown, or ""
};

const ModeCase kModes[] = {
    {"src_apa_student", "APA-Student", ""}, {"src_apa_pro", "APA-Professional", ""},
    {"src_mla", "MLA", ""},                 {"src_ieee", "IEEE-Conference", ""},
    {"src_ieee_journal", "IEEE-Journal", ""}, {"src_school", "", "school"},
    {"src_manual", "", "manual"},           {"src_ai", "", "ai"},
};

// Scrolling the window with the pointer over "Format source" scrolls the
// window; the source stays what the student picked.
TEST_F(PanelTest, TheWheelNeverChangesTheFormatSource) {
    MQ_NEED_DISPLAY();
    ui::App& a = open_window();
    pick_source("src_mla");
    for (const char* seq : {"<Button-4>", "<Button-5>"}) tk->call({"event", "generate", a._source_cb, seq});
    for (int delta : {120, -120})
        tk->call({"event", "generate", a._source_cb, "<MouseWheel>", "-delta", delta});
    settle();
    EXPECT_EQ(a.source_mode.get(), "src_mla");
    EXPECT_EQ(a.spec_key.get(), "MLA");
    EXPECT_EQ(call({a._source_cb, "get"}), ui::t("en", "src_mla"));
}

TEST_F(PanelTest, EachSourceShowsOnlyItsOwnSettings) {
    MQ_NEED_DISPLAY();
    ui::App& a = open_window();
    // Built with the default source: greyed and closed, no export button.
    EXPECT_FALSE(a._adv_enabled);
    EXPECT_FALSE(packed(a._adv_body));
    EXPECT_FALSE(packed(a._export_btn->path()));
    EXPECT_EQ(fg_of(a._adv_title), std::string(ui::TEXT_3));
    EXPECT_FALSE(a._toggle_advanced());

    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.mode);
        pick_source(c.mode);
        EXPECT_EQ(a.source_mode.get(), c.mode);
        EXPECT_EQ(a.spec_key.get(), c.spec);
        const bool custom = *c.frame != 0;
        EXPECT_EQ(a._adv_enabled, custom);
        EXPECT_EQ(a._adv_open, custom);
        EXPECT_EQ(packed(a._adv_body), custom);
        EXPECT_EQ(text_of(a._adv_chev), custom ? "▾" : "▸");
        EXPECT_EQ(fg_of(a._adv_title), std::string(custom ? ui::TEXT : ui::TEXT_3));
        EXPECT_EQ(packed(a._school_frame), std::string(c.frame) == "school");
        EXPECT_EQ(packed(a._manual_frame), std::string(c.frame) == "manual");
        EXPECT_EQ(packed(a._ai_frame), std::string(c.frame) == "ai");
        EXPECT_EQ(packed(a._export_btn->path()), std::string(c.mode) == "src_ai");
        const std::string shot = save_window_screenshot(std::string("panel_") + c.mode, call({"winfo", "id", "."}));
        if (!shot.empty()) {
            EXPECT_GT(std::filesystem::file_size(shot), 1000u);
        }
    }
    EXPECT_EQ(a.source_mode.get(), "src_ai");
    // Picking the AI source again packs the button no second time.
    const std::string column = call({"winfo", "parent", a._export_btn->path()});
    const std::string before = call({"pack", "slaves", column});
    pick_source("src_ai");
    EXPECT_EQ(call({"pack", "slaves", column}), before);
}

TEST_F(PanelTest, ToggleOpensAndClosesAndASourcePickReopens) {
    MQ_NEED_DISPLAY();
    ui::App& a = open_window();
    pick_source("src_school");
    const int open_h = winfo("height", a._adv_card->path());
    click(a._adv_title);
    EXPECT_FALSE(a._adv_open);
    EXPECT_EQ(text_of(a._adv_chev), "▸");
    EXPECT_LT(winfo("height", a._adv_card->path()), open_h);
    click(a._adv_chev);
    EXPECT_TRUE(a._adv_open);
    click(a._adv_title);
    EXPECT_FALSE(a._adv_open);
    pick_source("src_manual");  // closed by the user, opened again by the pick
    EXPECT_TRUE(a._adv_open);
    EXPECT_TRUE(packed(a._manual_frame));
    EXPECT_FALSE(packed(a._school_frame));
}

TEST_F(PanelTest, OnlyOutsideWritesOfTheSourceRefreshTheRows) {
    MQ_NEED_DISPLAY();
    ui::App& a = open_window();
    a._checked_path = "/tmp/old.docx";
    a._applying_source = true;
    a.source_mode.set("src_mla");
    EXPECT_EQ(a._checked_path, "/tmp/old.docx");
    a._applying_source = false;
    a.source_mode.set("src_mla");
    EXPECT_EQ(a._checked_path, "");
    // A pick raises the guard and lowers it again.
    pick_source("src_ieee");
    EXPECT_FALSE(a._applying_source);
    EXPECT_EQ(a.spec_key.get(), "IEEE-Conference");
}

TEST_F(PanelTest, LanguageSwitchKeepsTheSourceAndOneTrace) {
    MQ_NEED_DISPLAY();
    ui::App& a = open_window();
    pick_source("src_school");
    pick(a._school_ref_cb, 3);
    EXPECT_EQ(a.school_ref_style.get(), "IEEE");
    a._set_lang("zh");
    settle();
    EXPECT_EQ(a.source_mode.get(), "src_school");
    EXPECT_EQ(a._source_disp.get(), a.tr("src_school"));
    EXPECT_TRUE(a._adv_open);
    EXPECT_TRUE(packed(a._school_frame));
    EXPECT_EQ(a.school_ref_style.get(), a.tr("school_ref_none"));
    EXPECT_EQ(a.source_mode.trace_count(), 1u);
    pick_source("src_apa_pro");
    EXPECT_EQ(a.spec_key.get(), "APA-Professional");
    EXPECT_FALSE(a._adv_open);
}

}  // namespace
}  // namespace mq::test

// The language switch rebuilds the window in the other language around
// the same App, keeping its state, size and position.
#include <filesystem>
#include <fstream>

#include "ui/app/app_fixture.h"
#include "ui/services/settings.h"
#include "ui/services/state_home.h"

namespace mq::test {
namespace {

// Opens the App at a fixed size and place, so that a test can compare the geometry before and
// after a switch, and reads texts back from the live widgets.
class LanguageTest : public AppTest {
protected:
    // The minimum is lowered to 1x1 first, so that the App's own minimum cannot enlarge the
    // requested 1100x760. Settling at the end gives the widgets their real positions, which
    // nav_texts and generated events depend on.
    ui::App& shown() {
        ui::App& a = make_app();
        call({"wm", "minsize", ".", 1, 1});
        call({"wm", "geometry", ".", "1100x760+40+30"});
        call({"wm", "deiconify", "."});
        settle();
        return a;
    }
    std::string text_of(const std::string& w) { return call({w, "cget", "-text"}); }
    // The navigation's texts, left to right.
    std::vector<std::string> nav_texts() {
        // Tk lists children in stacking order, not by place, so each text is paired with its x and
        // the pairs are sorted. This needs a window that is already laid out, or the x values do
        // not tell the items apart.
        std::vector<std::pair<int, std::string>> items;
        for (const auto& c : tk->call({"winfo", "children", app->_hdr_nav}).elements())
            items.emplace_back(winfo("x", c.str()), text_of(c.str()));
        std::sort(items.begin(), items.end());
        std::vector<std::string> out;
        for (auto& [x, t] : items) out.push_back(t);
        return out;
    }
};

TEST_F(LanguageTest, SwitchRebuildsInChineseAndBackKeepingTheState) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown();
    EXPECT_EQ(nav_texts(), (std::vector<std::string>{"Chinese", "  |  ", "About", "  |  ", "Feedback", "  |  ",
                                                      "Help"}));
    // From here on the state is moved away from its starting values, so that a rebuild which
    // merely started afresh would be noticed.
    a.docx_path.set("/papers/thesis.docx");
    a.source_mode.set("src_mla");
    a._phase = "results";
    a._set_bar("err");
    // The TextSpec names a catalogue entry and takes precedence over the plain words: after the
    // switch the status reads as bar_check_done in Chinese, and "ignored" is gone.
    a._set_status("ignored", "warn", ui::TextSpec{"bar_check_done", {}});
    a._set_report("full report", false, std::nullopt, ui::TextSpec{"bar_checking", {}});
    const std::string popup = ".dialog";
    call({"toplevel", popup});
    // Tracking is what ties the dialog to the window: the switch destroys tracked popups and
    // empties the list.
    a._track(popup);
    // Copied, because the switch puts a new path in _backdrop and the old one is needed to check
    // that its widget is gone.
    const std::string old_backdrop = a._backdrop;
    const std::string geo_before = call({"wm", "geometry", "."});

    // The language link switches, as a click does.
    call({"event", "generate", a._hdr_lang_link, "<Button-1>"});
    settle();
    EXPECT_EQ(a.lang, "zh");
    // The choice is also saved, so the next start opens in Chinese.
    EXPECT_EQ(ui::load_lang(), "zh");
    EXPECT_NE(a._backdrop, old_backdrop);
    EXPECT_FALSE(tk->call({"winfo", "exists", old_backdrop}).as_bool());
    EXPECT_FALSE(tk->call({"winfo", "exists", popup}).as_bool());
    EXPECT_TRUE(a._popups.empty());
    // The link names the language it leads to, so the Chinese window offers English.
    EXPECT_EQ(text_of(a._hdr_lang_link), "英文");
    EXPECT_EQ(text_of(a.bar_right), ui::t("zh", "bar_error"));
    EXPECT_EQ(call({a.bar_dot, "cget", "-fg"}), std::string(ui::ERROR));
    EXPECT_EQ(text_of(a.bar_left), "Margent Quire · v1.2.3");
    EXPECT_EQ(a._report_summary, ui::t("zh", "bar_checking"));
    EXPECT_EQ(a._status_spec.text, ui::t("zh", "bar_check_done"));
    EXPECT_EQ(a._status_spec.kind, "warn");
    EXPECT_EQ(a.docx_path.get(), "/papers/thesis.docx");
    EXPECT_EQ(a.source_mode.get(), "src_mla");
    EXPECT_EQ(a._phase, "results");
    EXPECT_EQ(call({"wm", "title", "."}), "Margent Quire");
    EXPECT_EQ(call({"wm", "geometry", "."}), geo_before);
    // The geometry is stated once more when Tk is idle; running the event loop for 100 ms lets
    // that happen, and it must not move or resize the window.
    tk->pump_for(100);  // the idle restatement
    EXPECT_EQ(call({"wm", "geometry", "."}), geo_before);
    EXPECT_TRUE(a._last_scale.has_value());  // applied right after the switch

    // The link's path is read from the App again, since the rebuild replaced the widgets.
    call({"event", "generate", a._hdr_lang_link, "<Button-1>"});
    settle();
    EXPECT_EQ(a.lang, "en");
    EXPECT_EQ(text_of(a._hdr_lang_link), "Chinese");
    EXPECT_EQ(text_of(a.bar_right), "Error");
    EXPECT_EQ(a._report_summary, "Checking formatting…");
    EXPECT_EQ(call({"wm", "geometry", "."}), geo_before);
}

TEST_F(LanguageTest, TheCurrentOrAnUnknownLanguageChangesNothing) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown();
    const std::string popup = ".dialog";
    call({"toplevel", popup});
    a._track(popup);
    const std::string backdrop = a._backdrop;
    // One App serves all three codes, as none of them may leave a trace for the next.
    for (const char* code : {"en", "fr", ""}) {
        a._set_lang(code);
        EXPECT_EQ(a.lang, "en");
        // A rebuild gives a new backdrop and destroys tracked popups, so the same path and a
        // living dialog show that none took place.
        EXPECT_EQ(a._backdrop, backdrop);
        EXPECT_TRUE(tk->call({"winfo", "exists", popup}).as_bool());
    }
    // Not even choosing the current language writes the settings file.
    EXPECT_FALSE(std::filesystem::exists(ui::settings_file()));
}

TEST_F(LanguageTest, PlaceholderAndPlainTextsAfterASwitch) {
    MQ_NEED_DISPLAY();
    ui::App& a = shown();
    EXPECT_TRUE(a._report_is_placeholder);
    EXPECT_EQ(a._report_summary, ui::t("en", "report_placeholder"));
    a._phase = "ready";  // without a paper, "idle" shows the missing-paper hint instead
    // Given without a TextSpec, this status has no catalogue entry to be looked up again, so the
    // switch leaves its words as they are.
    a._set_status("Plain words", "ok");
    // An unknown bar state falls back to the ready text and the success colour, and is translated
    // like it after the switch.
    a._set_bar("strange");
    EXPECT_EQ(text_of(a.bar_right), "Ready · Your thesis never leaves your computer");
    a._set_lang("zh");
    EXPECT_EQ(a._report_summary, ui::t("zh", "report_placeholder"));
    EXPECT_EQ(a._status_spec.text, "Plain words");
    EXPECT_EQ(text_of(a.bar_right), ui::t("zh", "bar_idle"));
    EXPECT_EQ(call({a.bar_dot, "cget", "-fg"}), std::string(ui::SUCCESS));

    // A summary given as plain text stays as it was.
    a._set_report("report", false, std::string("3 issues"));
    a._set_lang("en");
    EXPECT_EQ(a._report_summary, "3 issues");
}

TEST_F(LanguageTest, AnUnwritableSettingsFileStillSwitches) {
    MQ_NEED_DISPLAY();
    // A plain file stands where the settings path needs a folder, so saving fails for every user,
    // even one whom permission bits would not stop.
    const std::string blocker = ui::testing::test_home() + "/not-a-folder";
    std::ofstream(blocker) << "x";
    ::setenv("QRM_SETTINGS_FILE", (blocker + "/settings.json").c_str(), 1);
    ui::App& a = shown();
    a._set_lang("zh");
    // The failed save does not reach the caller: the running window changes its language all the
    // same.
    EXPECT_EQ(a.lang, "zh");
    EXPECT_EQ(call({a._hdr_lang_link, "cget", "-text"}), "英文");
    EXPECT_EQ(ui::load_lang(), "en");  // the next start shows the saved language
}

}  // namespace
}  // namespace mq::test

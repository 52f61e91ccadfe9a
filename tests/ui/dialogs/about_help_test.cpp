// About and Help in both languages: the version line, every click a new
// tracked window, the numbered steps and questions; screenshots.
#include "ui/app/app_fixture.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/services/settings.h"

namespace mq::test {
namespace {

// Chinese puts a "v" before a version number but not before a word: "1.2.3" gives "v1.2.3", while
// "dev" stays "dev". An empty version still yields the label with its trailing space. English uses
// the word "Version" in both cases.
TEST(AboutVersionLine, NoStrayVWithoutANumber) {
    struct Case {
        const char *lang, *version, *line;
    } cases[] = {
        {"en", "1.2.3", "Version 1.2.3"}, {"zh", "1.2.3", "版本 v1.2.3"},
        {"en", "dev", "Version dev"},     {"zh", "dev", "版本 dev"},
        {"zh", "", "版本 "},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::about_version_line(c.lang, c.version), c.line) << c.lang << c.version;
}

class DialogTest : public AppTest, public ::testing::WithParamInterface<const char*> {
protected:
    // Looks at direct children alone, so a label nested in a further frame is not found. The texts
    // come in the order Tk lists the children, which lets the tests address them by index.
    std::vector<std::string> labels_of(const std::string& parent) {
        std::vector<std::string> out;
        for (const auto& w : tk->call({"winfo", "children", parent}).elements())
            if (call({"winfo", "class", w.str()}) == "Label") out.push_back(call({w.str(), "cget", "-text"}));
        return out;
    }
    // Takes the first canvas directly under the window and builds the path of its "inner" child by
    // name, without checking that it exists. Without a canvas the result is an empty path.
    std::string inner_of(const std::string& win) {
        for (const auto& w : tk->call({"winfo", "children", win}).elements())
            if (call({"winfo", "class", w.str()}) == "Canvas") return w.str() + ".inner";
        return {};
    }
};

TEST_P(DialogTest, AboutShowsTheProductAndEachClickOpensAnother) {
    MQ_NEED_DISPLAY();
    const std::string lang = GetParam();
    ASSERT_TRUE(ui::save_lang(lang));
    // The version is pinned to "dev", so the expected header line does not depend on how the
    // program was built.
    ui::App& a = make_app([](ui::AppServices& s) { s.version = [] { return std::string("dev"); }; });
    a._about_dialog();
    a._about_dialog();
    ASSERT_EQ(a._popups.size(), 2u);
    // The front entry is the first window opened. The checks run on it while the second stays
    // open, and the second is the one closed later.
    const std::string win = a._popups.front();
    EXPECT_EQ(call({"wm", "title", win}), ui::t(lang, "about_title"));
    // Comparing the whole list also fixes the order, title before version line, and fails on an
    // extra label in the header.
    EXPECT_EQ(labels_of(win + ".hdr"),
              (std::vector<std::string>{ui::t(lang, "app_title"), ui::about_version_line(lang, "dev")}));
    const auto body = labels_of(inner_of(win));
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body.front(), ui::t(lang, "about_tagline"));
    EXPECT_NE(std::find(body.begin(), body.end(), std::string(ui::BRAND_EMAIL)), body.end());
    // The site link opens the web site.
    settle();
    tk->call({"event", "generate", inner_of(win) + ".site", "<Button-1>"});
    // One click must open exactly one address; a second entry in the list would fail as well.
    EXPECT_EQ(opener.opened, (std::vector<std::string>{std::string(ui::BRAND_SITE_URL)}));
    a._close_one(a._popups.back());
    settle();
    EXPECT_EQ(a._popups.size(), 1u);
    tk->pump_for(200);
    save_window_screenshot("about_" + lang, call({"winfo", "id", win}));
    // Switching to the other language, whichever one this run started in, makes sure that the
    // switch is a real change.
    a._set_lang(lang == "en" ? "zh" : "en");  // a switch closes it
    EXPECT_TRUE(a._popups.empty());
    EXPECT_TRUE(err.str().empty()) << err.str();
}

TEST_P(DialogTest, HelpListsNumberedStepsAndQuestions) {
    MQ_NEED_DISPLAY();
    const std::string lang = GetParam();
    ASSERT_TRUE(ui::save_lang(lang));
    ui::App& a = make_app();
    a._help_dialog();
    ASSERT_EQ(a._popups.size(), 1u);
    const std::string win = a._popups.front();
    EXPECT_EQ(call({"wm", "title", win}), ui::t(lang, "help_title"));
    const auto body = labels_of(inner_of(win));
    const auto steps = ui::t_list(lang, "help_steps");
    const auto faqs = ui::t_list(lang, "help_faqs");
    // Off Windows the question about Windows' warning is left out.
    ASSERT_EQ(body.size(), 2 + 2 * (steps.size() + faqs.size() - 1) + 1);
    EXPECT_EQ(body[0], ui::t(lang, "help_sec1"));
    EXPECT_EQ(body[1], steps[0].title);
    // Index 0 holds the first heading, and each step then takes two labels, title and text. With
    // four steps, for example, the second heading would sit at 1 + 8 = 9 and the first question at
    // 10.
    EXPECT_EQ(body[1 + 2 * steps.size()], ui::t(lang, "help_sec2"));
    EXPECT_EQ(body[2 + 2 * steps.size()],
              lang == "en" ? "Q1 · My school does not give out a template. Can I still use it?"
                           : "Q1 · 学校不发模板，还能用吗？");
    // The label before the footer is the answer to the last question shown. It must be the third
    // answer, so the question left out has to come after it in the list.
    EXPECT_EQ(body[body.size() - 2], faqs[2].text);
    for (const std::string& text : body) EXPECT_EQ(text.find("SmartScreen"), std::string::npos) << text;
    EXPECT_EQ(body.back(), ui::t(lang, "about_footer"));
    if (lang == "zh") {
        // rfind with start position 0 can match nowhere but at the front, so this tests for a
        // prefix.
        EXPECT_EQ(body[1].rfind("1. ", 0), 0u);
    }
    tk->pump_for(200);
    save_window_screenshot("help_" + lang, call({"winfo", "id", win}));
}

// The note on Windows' warning for unsigned programs shows where that
// warning exists, and only there.
TEST_F(AppTest, TheSmartScreenNoteShowsOnlyWhereTheSystemWarns) {
    MQ_NEED_DISPLAY();
    ASSERT_TRUE(ui::save_lang("en"));
    for (bool windows : {false, true}) {
        SCOPED_TRACE(windows);
        // Set before the app is built, so that the app and both dialogs live wholly under this
        // pass's setting.
        platform.smartscreen = windows;
        ui::App& a = make_app();
        a._about_dialog();
        a._help_dialog();
        ASSERT_EQ(a._popups.size(), 2u);
        int notes = 0;
        // The walk consumes a copy of the window list; the app's own list must stay intact for
        // _close_popups below. It covers the whole widget tree, since a note may sit deeper than
        // labels_of looks.
        std::vector<std::string> todo(a._popups);
        while (!todo.empty()) {
            const std::string w = todo.back();
            todo.pop_back();
            // The class is tested first because asking a canvas or a frame for -text is a Tcl
            // error.
            if (call({"winfo", "class", w}) == "Label" &&
                call({w, "cget", "-text"}).find("SmartScreen") != std::string::npos)
                ++notes;
            for (const auto& c : tk->call({"winfo", "children", w}).elements()) todo.push_back(c.str());
        }
        EXPECT_EQ(notes, windows ? 2 : 0);  // About's note and Help's last answer
        // The windows are closed while their app still exists, and then the app is dropped, so the
        // next pass starts with a new one.
        a._close_popups();
        app.reset();
    }
}

// About and Help name only the choices the guide selector offers, and say
// what a fix adds to the text rather than that it never touches it.
TEST_P(DialogTest, AboutAndHelpSayWhatTheWindowOffersAndWhatAFixChanges) {
    MQ_NEED_DISPLAY();
    const std::string lang = GetParam();
    ASSERT_TRUE(ui::save_lang(lang));
    ui::App& a = make_app();
    // This guards the premise of the test: were "Other" on offer, banning the word from the texts
    // below would be wrong. An entry without a spec compares as an empty string and passes.
    for (const auto& [spec, mode] : a._source_map)
        ASSERT_NE(spec.value_or(""), "Other") << "the selector offers Other after all";
    a._about_dialog();
    a._help_dialog();
    std::vector<std::string> texts;
    for (const std::string& win : a._popups)
        for (const std::string& text : labels_of(inner_of(win))) texts.push_back(text);
    // Without this the loop below would pass on an empty list, for instance if no canvas were
    // found.
    ASSERT_GT(texts.size(), 10u);
    for (const std::string& text : texts) EXPECT_EQ(text.find("Other"), std::string::npos) << text;
    // The fix's step and the question on writing name the text a fix adds.
    const std::string markers = lang == "en" ? "reference markers" : "参考文献编号";
    const auto steps = ui::t_list(lang, "help_steps");
    const auto faqs = ui::t_list(lang, "help_faqs");
    // The texts are picked by position, the last step and the second question. Adding a step at
    // the end or reordering the questions means changing these indexes too.
    for (const std::string& text : {steps.back().text, faqs[1].text, ui::t(lang, "preview_header")})
        EXPECT_NE(text.find(markers), std::string::npos) << text;
    a._close_popups();
}

// Runs each DialogTest case once per language. The lambda supplies the test name's suffix, which
// GoogleTest requires to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, DialogTest, ::testing::Values("en", "zh"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace mq::test

// Journeys with a target of the user's own: answers filled in the window's
// questionnaire and saved, which the next start brings back, and a
// configuration file written by an AI assistant, imported through the
// window (a broken one first fails inline).
#include <filesystem>
#include <fstream>

#include "ui/dialogs/questionnaire_fixture.h"
#include "ui/dialogs/review.h"
#include "ui/journeys/journey_fixture.h"

namespace mq::test {
namespace {

namespace fs = std::filesystem;

class CustomTargetJourney : public JourneyTest {
protected:
    // The panel button that reads `label`.
    const std::unique_ptr<ui::RoundButton>& panel_button(const std::string& label) {
        for (const auto& b : app->_panel_buttons)
            if (b && b->text() == label) return b;
        static const std::unique_ptr<ui::RoundButton> none;
        return none;
    }
    // Fixes into `name` in the test folder; returns the copy's path.
    std::string fix_into(const std::string& name) {
        const std::string out = (dir / name).string();
        boxes.yes = true;
        boxes.save_answers = {out};
        press(app->_check_btn);
        return out;
    }
};

TEST_F(CustomTargetJourney, SavedQuestionnaireChecksFixesAndComesBackOnTheNextStart) {
    MQ_NEED_DISPLAY();
    ui::App& a = open();
    const std::string paper = built_paper("paper.docx");
    const std::string original = bytes_of(paper);
    pick_paper(paper);
    pick_source("src_manual");
    EXPECT_EQ(text_of(a._q_name), a.tr("st_q_none"));

    // The questionnaire button opens the dialog; its own boxes are scripted.
    ScriptedBoxes qboxes;
    std::shared_ptr<ui::QuestionnaireDialog> dialog;
    a._questionnaire_dialog = [&] {
        ui::QuestionnaireHooks hooks;
        hooks.boxes = &qboxes;
        dialog = ui::open_questionnaire_dialog(a, hooks);
    };
    press(panel_button(a.tr("btn_questionnaire")));
    ASSERT_TRUE(dialog);
    dialog->vars_.at("font_size_pt").set(*tk, "12");  // the paper is at 10 pt
    dialog->vars_.at("margin_left_in").set(*tk, "1.5");
    dialog->vars_.at("margin_right_in").set(*tk, "1.5");
    settle();
    tk->call({"event", "generate", dialog->win->primary_button()->canvas(), "<Button-1>", "-x", 5, "-y", 5});
    settle();
    ASSERT_FALSE(qboxes.shown.empty());
    EXPECT_EQ(qboxes.shown.back().title, a.tr("q_saved_title"));
    EXPECT_FALSE(tk->call({"winfo", "exists", dialog->win->path()}).as_bool());
    const Map saved = a.questionnaire_data;
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(text_of(a._q_name), a.tr("st_q_set_n", static_cast<long long>(saved.size())));

    check_through_review();
    ASSERT_EQ(a._phase, "results") << a._status_spec.text;
    ASSERT_TRUE(a._checked_target);
    ASSERT_TRUE(a._checked_target->page.find("margin_left_in"));
    EXPECT_EQ(a._checked_target->page.find("margin_left_in")->as_float(), 1.5);
    const int issues = a._last_issues.value_or(0);
    ASSERT_GT(issues, 0);
    const std::string out = fix_into("fixed.docx");
    ASSERT_EQ(a._phase, "fixed") << a._status_spec.text;
    EXPECT_EQ(bytes_of(out).substr(0, 2), "PK");
    shot("questionnaire_fixed");

    // The next start restores the saved answers as the chosen source, and
    // the same paper gives the same result.
    a._close_popups();
    dialog.reset();
    app.reset();
    ui::App& b = open();
    EXPECT_EQ(b.source_mode.get(), "src_manual");
    EXPECT_EQ(Value(b.questionnaire_data), Value(saved));
    EXPECT_EQ(text_of(b._q_name), b.tr("st_q_set_n", static_cast<long long>(saved.size())));
    pick_paper(paper);
    check_through_review();
    ASSERT_EQ(b._phase, "results") << b._status_spec.text;
    EXPECT_EQ(b._last_issues.value_or(0), issues);
    // The fixed copy meets the saved margins.
    pick_paper(out);
    check_through_review();
    ASSERT_EQ(b._phase, "results") << b._status_spec.text;
    ASSERT_TRUE(b._last_report);
    EXPECT_EQ(b._last_report->markdown.find("left margin  (Expected: 1.5\" | Actual: 1.0\""), std::string::npos)
        << b._last_report->markdown;
    EXPECT_EQ(bytes_of(paper), original);
    EXPECT_EQ(err.str(), "");
}

TEST_F(CustomTargetJourney, AiFileImportedThroughTheWindowSetsTheTargetAfterABrokenOneFailsInline) {
    MQ_NEED_DISPLAY();
    ui::App& a = open();
    const std::string paper = built_paper("paper.docx");
    const std::string original = bytes_of(paper);
    pick_paper(paper);
    pick_source("src_ai");
    EXPECT_EQ(text_of(a._ai_name), a.tr("st_ai_none"));

    const std::string broken = (dir / "broken config.json").string();
    std::ofstream(broken, std::ios::binary) << "{\"font_family\": \"Calibri\",";
    dialogs.answers = {broken};
    press(panel_button(a.tr("btn_ai_import")));
    EXPECT_EQ(a.ai_json.get(), broken);
    press(a._check_btn);
    if (!a._review_dialogs.empty() && a._review_dialogs.back()->win->exists())
        tk->call({"event", "generate", a._review_dialogs.back()->win->primary_button()->canvas(), "<Button-1>", "-x",
                  5, "-y", 5});
    settle();
    EXPECT_NE(a._phase, "results");
    EXPECT_EQ(a._status_spec.kind, "err") << a._status_spec.text;
    EXPECT_FALSE(a._busy);
    EXPECT_TRUE(boxes.boxes.empty()) << "the failure shows inline";

    // The assistant's file: Calibri 11 pt with 1.25-inch side margins.
    const std::string config = (dir / "ai config.json").string();
    std::ofstream(config, std::ios::binary)
        << R"({"font_family": "Calibri", "font_size_pt": 11, "margin_left_in": 1.25, "margin_right_in": 1.25})";
    dialogs.answers = {config};
    press(panel_button(a.tr("btn_ai_import")));
    EXPECT_EQ(a.ai_json.get(), config);
    EXPECT_EQ(text_of(a._ai_name), a.tr("st_ai_set", "ai config.json"));
    check_through_review();
    ASSERT_EQ(a._phase, "results") << a._status_spec.text;
    ASSERT_TRUE(a._checked_target);
    EXPECT_EQ(a._checked_target->page.find("margin_left_in")->as_float(), 1.25);
    ASSERT_TRUE(a._last_report);
    EXPECT_NE(a._last_report->markdown.find("Calibri"), std::string::npos) << a._last_report->markdown;

    const std::string out = fix_into("fixed.docx");
    ASSERT_EQ(a._phase, "fixed") << a._status_spec.text;
    press(a._check_btn);
    ASSERT_FALSE(opener.opened.empty());
    EXPECT_EQ(opener.opened.back(), dir.string());
    // The copy, checked again, has the file's font and margins.
    pick_paper(out);
    check_through_review();
    ASSERT_EQ(a._phase, "results") << a._status_spec.text;
    EXPECT_EQ(a._last_report->markdown.find("Comic Sans"), std::string::npos) << a._last_report->markdown;
    EXPECT_EQ(a._last_report->markdown.find("Actual: 1.0\""), std::string::npos) << a._last_report->markdown;
    EXPECT_EQ(bytes_of(paper), original);
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace mq::test

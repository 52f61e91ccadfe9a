// An App on the test display with the questionnaire dialog open, its
// message boxes answered by a script and the window's hooks recorded.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ui/app/app_fixture.h"
#include "ui/dialogs/questionnaire_dialog.h"

namespace mq::test {

struct ScriptedBoxes : ui::MessageBoxes {
    struct Shown {
        std::string kind, title, message;
    };
    std::vector<Shown> shown;
    std::deque<bool> answers;  // for askyesno; No when empty
    void showwarning(const std::string& t, const std::string& m, const std::string&) override {
        shown.push_back({"warning", t, m});
    }
    bool askyesno(const std::string& t, const std::string& m, const std::string&) override {
        shown.push_back({"question", t, m});
        if (answers.empty()) return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void showinfo(const std::string& t, const std::string& m, const std::string&) override {
        shown.push_back({"info", t, m});
    }
};

class QuestionnaireTest : public AppTest {
protected:
    void TearDown() override;
    // Opens the dialog over a new App in `lang` with `saved` as the answers.
    ui::QuestionnaireDialog& open(const Map& saved = {}, const std::string& lang = "en");
    ui::QuestionnaireDialog& reopen();
    // What the control of `key` shows.
    std::string shown(const std::string& key);
    // The user's change of a control: typing or picking `text`.
    void user_sets(const std::string& key, const std::string& text);
    void user_sets_cell(int level, const std::string& row_key, const std::string& text);
    // Presses "Save questionnaire".
    void save();
    bool dialog_open();

    ScriptedBoxes boxes;
    int remembered = 0;
    std::vector<std::string> events;  // "remember", "input_changed" with the dialog's state then
    std::shared_ptr<ui::QuestionnaireDialog> dialog;
};

}  // namespace mq::test

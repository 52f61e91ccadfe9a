/*
 * Drives the questionnaire dialog for tests. open() builds a new App holding the given answers and
 * passes on to reopen(), which needs a live App and logs each hook call with whether the window
 * still existed. The setters and save() act on the current dialog.
 */
#include "ui/dialogs/questionnaire_fixture.h"

#include "ui/services/settings.h"

namespace mq::test {

void QuestionnaireTest::TearDown() {
    if (app) app->_close_popups();
    dialog.reset();
    AppTest::TearDown();
}

ui::QuestionnaireDialog& QuestionnaireTest::open(const Map& saved, const std::string& lang) {
    // Popups and dialog go while their App still lives, and the language is saved before
    // make_app() so the new App can start in it.
    if (app) app->_close_popups();
    dialog.reset();
    app.reset();
    EXPECT_TRUE(ui::save_lang(lang));
    ui::App& a = make_app();
    a.questionnaire_data = saved;
    return reopen();
}

ui::QuestionnaireDialog& QuestionnaireTest::reopen() {
    ui::QuestionnaireHooks hooks;
    hooks.boxes = &boxes;
    hooks.remember = [this] { events.push_back(dialog_open() ? "remember(open)" : "remember(closed)"); };
    hooks.input_changed = [this] {
        events.push_back(dialog_open() ? "input_changed(open)" : "input_changed(closed)");
    };
    dialog = ui::open_questionnaire_dialog(*app, hooks);
    return *dialog;
}

std::string QuestionnaireTest::shown(const std::string& key) { return dialog->vars_.at(key).get(*tk); }

void QuestionnaireTest::user_sets(const std::string& key, const std::string& text) {
    const ui::QField& f = dialog->vars_.at(key);
    f.set(*tk, text);
    // Tk sends this event only for a pick from the list, so setting text needs it by hand.
    if (!f.var) tk->call({"event", "generate", f.combo, "<<ComboboxSelected>>"});
}

void QuestionnaireTest::user_sets_cell(int level, const std::string& row_key, const std::string& text) {
    dialog->heading_rows->at(static_cast<std::size_t>(level - 1)).vars.at(row_key)->set(text);
}

void QuestionnaireTest::save() {
    // This copy keeps the dialog alive until _save() returns, even if the member is reset
    // meanwhile.
    auto keep = dialog;
    keep->_save();
}

bool QuestionnaireTest::dialog_open() {
    return dialog && tk->call({"winfo", "exists", dialog->win->path()}).as_bool();
}

}  // namespace mq::test

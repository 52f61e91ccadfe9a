// The main window with scripted file dialogs and message boxes, shown on
// the test display, for the input panel's tests.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ui/app/app_fixture.h"
#include "ui/app/native_dialogs.h"

namespace mq::test {

struct ScriptedDialogs : ui::NativeDialogs {
    struct Asked {
        std::string title;  // the save dialog: its default extension
        std::vector<ui::FileType> types;
        std::string initial_file;
    };
    std::deque<std::string> answers;  // "" cancels; an empty queue cancels too
    std::vector<Asked> asked;
    std::vector<std::pair<std::string, std::string>> infos, errors;  // (title, message)

    std::string next() {
        if (answers.empty()) return {};
        std::string a = answers.front();
        answers.pop_front();
        return a;
    }
    std::string open_file(ui::tk::Interp&, const std::string& title, const std::vector<ui::FileType>& types) override {
        asked.push_back({title, types, {}});
        return next();
    }
    std::string save_file(ui::tk::Interp&, const std::string& ext, const std::vector<ui::FileType>& types,
                          const std::string& initial) override {
        asked.push_back({ext, types, initial});
        return next();
    }
    void show_info(ui::tk::Interp&, const std::string& t, const std::string& m) override { infos.push_back({t, m}); }
    void show_error(ui::tk::Interp&, const std::string& t, const std::string& m) override {
        errors.push_back({t, m});
    }
};

class PanelTest : public AppTest {
protected:
    // Builds the window with the scripted dialogs and shows it.
    ui::App& open_window();
    void click(const std::string& widget);
    // Chooses line `index` of a combobox as the user would.
    void pick(const std::string& combobox, int index);
    // Picks the format source of `mode_key` in the selector.
    void pick_source(const std::string& mode_key);
    std::string text_of(const std::string& w) { return call({w, "cget", "-text"}); }
    std::string fg_of(const std::string& w) { return call({w, "cget", "-fg"}); }
    bool packed(const std::string& w) { return call({"winfo", "manager", w}) == "pack"; }
    // A file with `bytes` at a fresh temporary path named `name`.
    static std::string make_file(const std::string& name, const std::string& bytes = "x");

    ScriptedDialogs dialogs;
};

}  // namespace mq::test

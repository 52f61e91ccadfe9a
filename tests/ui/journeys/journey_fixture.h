// A whole window driven as a user drives it: clicks generated on the real
// widgets, the native file dialogs and the workflow's boxes scripted, the
// opener recording. Papers, templates and outputs live in one temporary
// folder per test.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ui/panels/panel_fixture.h"
#include "ui/workflow/workflow_dialogs.h"

namespace mq::test {

struct JourneyBoxes : ui::WorkflowDialogs {
    bool yes = true;
    std::vector<std::string> save_answers;  // taken in order; "" or none cancels
    std::vector<std::string> boxes;         // "kind: title"
    bool ask_yes_no(const std::string& title, const std::string&) override {
        boxes.push_back("ask: " + title);
        return yes;
    }
    void show_info(const std::string& t, const std::string&) override { boxes.push_back("info: " + t); }
    void show_warning(const std::string& t, const std::string&) override { boxes.push_back("warning: " + t); }
    void show_error(const std::string& t, const std::string&) override { boxes.push_back("error: " + t); }
    std::string save_file(const ui::SaveFileRequest&) override {
        if (save_answers.empty()) return "";
        std::string a = save_answers.front();
        save_answers.erase(save_answers.begin());
        return a;
    }
};

class JourneyTest : public PanelTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The window with both kinds of dialogs scripted, shown and settled.
    ui::App& open();
    // A generated click on a round button's canvas.
    void press(const std::unique_ptr<ui::RoundButton>& b);
    // Picks `path` through the paper row's file dialog.
    void pick_paper(const std::string& path);
    // Presses the primary button and confirms the review dialog it opens.
    void check_through_review();
    // A paper whose body is 10 pt Comic Sans, wrong for every style guide.
    std::string built_paper(const std::string& name);
    // A real paper from the shared corpus copied to `name`, or built_paper.
    std::string corpus_paper(const std::string& name);
    std::string bytes_of(const std::string& path);
    void shot(const std::string& name);

    std::filesystem::path dir;
    JourneyBoxes boxes;
};

}  // namespace mq::test

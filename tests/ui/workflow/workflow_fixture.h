// The check and fix workflow's test window: an App on the test display
// with its native boxes and save dialog scripted, a scratch folder per
// test, and a small paper with known faults.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/questionnaire/spec_target.h"
#include "support/docx_builder.h"
#include "ui/app/app_fixture.h"
#include "ui/dialogs/review.h"
#include "ui/workflow/workflow.h"

namespace mq::test {

struct ScriptedWorkflowDialogs : ui::WorkflowDialogs {
    bool yes = true;
    std::vector<std::string> save_answers;  // taken in order; "" cancels
    std::vector<std::string> boxes;         // "kind: title"
    std::vector<ui::SaveFileRequest> requests;
    std::function<void()> on_ask;  // runs while the question is open
    bool ask_yes_no(const std::string& title, const std::string&) override {
        boxes.push_back("ask: " + title);
        if (on_ask) on_ask();
        return yes;
    }
    int long_asks = 0;  // questions asked in the form that scrolls a long message
    bool ask_yes_no_long(const std::string& title, const std::string& message, const std::string&,
                         const std::string&) override {
        ++long_asks;
        return ask_yes_no(title, message);
    }
    void show_info(const std::string& t, const std::string&) override { boxes.push_back("info: " + t); }
    std::string last_warning;  // the text of the latest warning
    void show_warning(const std::string& t, const std::string& text) override {
        boxes.push_back("warning: " + t);
        last_warning = text;
    }
    void show_error(const std::string& t, const std::string&) override { boxes.push_back("error: " + t); }
    std::string save_type;  // the file type "chosen" in the save dialog
    std::string save_file(const ui::SaveFileRequest& r) override {
        requests.push_back(r);
        if (r.chosen_type) *r.chosen_type = save_type;
        if (save_answers.empty()) return "";
        std::string a = save_answers.front();
        save_answers.erase(save_answers.begin());
        return a;
    }
};

// A paper in Comic Sans at 10 pt: wrong for APA on font and size.
inline std::string write_paper(const std::string& dir, const std::string& name) {
    std::string body;
    for (int i = 0; i < 6; ++i)
        body +=
            "<w:p><w:pPr><w:spacing w:line=\"480\" w:lineRule=\"auto\"/></w:pPr><w:r><w:rPr><w:rFonts "
            "w:ascii=\"Comic Sans MS\" w:hAnsi=\"Comic Sans MS\"/><w:sz w:val=\"20\"/></w:rPr><w:t>Body "
            "paragraph of the paper with enough words to be read as body text.</w:t></w:r></w:p>";
    const std::string path = dir + "/" + name;
    mq::testing::DocxBuilder().body(body).write(path);
    return path;
}

class WorkflowTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        dir = std::filesystem::temp_directory_path() /
              ("mq_wf_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        AppTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    ui::App& window() {
        ui::App& a = make_app([this](ui::AppServices& s) { s.workflow_dialogs = &boxes; });
        a.target_builder = [] { return engine::target_from_spec("APA"); };
        auto st = ui::show_window(a);
        for (int i = 0; i < 100 && !st->done; ++i) tk->pump_for(20);
        settle();
        return a;
    }
    std::string text_of(const std::string& w) { return call({w, "cget", "-text"}); }
    bool packed(const std::string& w) { return call({"winfo", "manager", w}) == "pack"; }
    // Check through the review dialog, confirmed untouched.
    void check(ui::App& a) {
        a._run();
        ASSERT_FALSE(a._review_dialogs.empty());
        a._review_dialogs.back()->win->primary_button()->on_click();
    }
    // Checks a "paper" that is no Word document at all: the check fails.
    void check_damaged_paper(ui::App& a) {
        const std::string bad = (dir / "bad.docx").string();
        std::ofstream(bad) << "not a zip";
        a.docx_path.set(bad);
        check(a);
    }
    void shot(const std::string& name) {
        tk->pump_for(200);
        settle();
        save_screenshot("workflow_" + name);
    }

    std::filesystem::path dir;
    ScriptedWorkflowDialogs boxes;
};

}  // namespace mq::test

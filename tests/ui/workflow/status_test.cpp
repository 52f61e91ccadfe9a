// What the window tells after each step is true of what is on screen now:
// a source with nothing in it asks for its input instead of passing the
// paper, an outcome goes when its inputs change, the bar says a fix is
// done, and saving a report never replaces a file nobody confirmed.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ui/workflow/workflow_fixture.h"

namespace mq::test {
namespace {

std::string read_file(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST_F(WorkflowTest, ASourceWithNothingInItAsksForItsInput) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    a.docx_path.set(write_paper(dir, "p.docx"));
    struct Case {
        const char* mode;
        const char* asks;
    };
    for (const Case& c : {Case{"src_ai", "Import the AI configuration file first"},
                          Case{"src_manual", "Fill in the questionnaire first"},
                          Case{"src_school", "Choose your school's template first"}}) {
        SCOPED_TRACE(c.mode);
        a._apply_source_mode(c.mode);
        a._run();
        EXPECT_TRUE(a._review_dialogs.empty());  // nothing was checked
        EXPECT_EQ(a._phase, "error");
        EXPECT_EQ(a._status_spec.kind, "err");
        EXPECT_EQ(text_of(a.status_lbl).rfind(c.asks, 0), 0u) << text_of(a.status_lbl);
        EXPECT_NE(a._status_spec.text, ui::t("en", "state_clean"));
        EXPECT_FALSE(a._last_report.has_value());
    }
    // The request follows a language switch and goes once the input is there.
    a._set_lang("zh");
    EXPECT_EQ(text_of(a.status_lbl), ui::t("zh", "state_missing_template"));
    a._set_lang("en");
    a.school_template.set(write_paper(dir, "school.docx"));
    a._on_input_changed();
    EXPECT_EQ(text_of(a.status_lbl), "");
    EXPECT_NE(a._phase, "error");
    a._apply_source_mode("src_manual");
    a.questionnaire_data = Map{{"font_size_pt", 12.0}};
    a._run();
    EXPECT_EQ(a._review_dialogs.size(), 1u);  // answers given: the check goes on
}

TEST_F(WorkflowTest, TheStatusLineTellsWhatHoldsNow) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    // Picking a paper replaces the request for one.
    ASSERT_EQ(text_of(a.status_lbl), ui::t("en", "state_missing_paper"));
    a.docx_path.set(write_paper(dir, "p.docx"));
    a._on_input_changed();
    EXPECT_EQ(text_of(a.status_lbl), "");
    a.docx_path.set("");
    a._on_input_changed();
    a._run();  // pressed without a paper: asked in red, then given one
    a.docx_path.set(write_paper(dir, "p.docx"));
    a._on_input_changed();
    EXPECT_EQ(text_of(a.status_lbl), "");
    EXPECT_EQ(a._phase, "ready");

    // After a fix the bar says so, and the texts follow a language switch.
    check(a);
    ASSERT_EQ(a._phase, "results");
    boxes.save_answers = {(dir / "fixed.docx").string()};
    a._run_fix();
    ASSERT_EQ(a._phase, "fixed");
    EXPECT_EQ(text_of(a.bar_right), "Fix complete · corrected copy saved");
    a._review_changes();
    a._set_lang("zh");
    // This paper has no reference list and no page number, which the fix
    // leaves to the student: the status names them rather than "all fixed".
    EXPECT_EQ(text_of(a.status_lbl),
              ui::t("zh", "state_fixed_needs_hand_n", a._needs_hand.size(), a._needs_hand_names()));
    EXPECT_EQ(text_of(a.bar_right), ui::t("zh", "bar_fix_done"));
    a._set_lang("en");

    // Another style, source or paper: the outcome no longer holds.
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"style", [&] { a._apply_source_mode("src_mla"); }},
        {"reference style",
         [&] {
             a.school_ref_style.set("IEEE");
             a._on_input_changed();
         }},
        {"paper",
         [&] {
             a.docx_path.set(write_paper(dir, "other.docx"));
             a._on_input_changed();
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        a._apply_source_mode("src_apa_student");
        a.docx_path.set((dir / "p.docx").string());
        a._on_input_changed();
        check(a);
        boxes.save_answers = {(dir / "fixed.docx").string()};
        a._run_fix();
        ASSERT_EQ(a._phase, "fixed");
        ASSERT_EQ(text_of(a.status_lbl),
                  ui::t("en", "state_fixed_needs_hand_n", a._needs_hand.size(), a._needs_hand_names()));
        c.make();
        EXPECT_EQ(text_of(a.status_lbl), "");
        EXPECT_EQ(a._status_spec.kind, "idle");
        EXPECT_EQ(text_of(a.bar_right), ui::t("en", "bar_idle"));
        EXPECT_NE(a._phase, "fixed");
    }
}

TEST_F(WorkflowTest, AReportSavedUnderAnotherNameNeverReplacesAFileUnasked) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    check_damaged_paper(a);
    ASSERT_EQ(a._phase, "error");
    // The dialog confirmed report.docx; a failure's text goes to report.md.
    const std::filesystem::path md = dir / "report.md";
    std::ofstream(md) << "my notes";
    boxes.yes = false;
    boxes.save_answers = {(dir / "report.docx").string()};
    a._save_report();
    EXPECT_EQ(boxes.boxes.back(), "ask: Replace the file?");
    EXPECT_EQ(read_file(md), "my notes");
    boxes.yes = true;
    boxes.save_answers = {(dir / "report.docx").string()};
    a._save_report();
    EXPECT_EQ(read_file(md).rfind("Cannot read the document", 0), 0u);
    EXPECT_EQ(boxes.boxes.back(), "info: " + ui::t("en", "save_report_done_title"));
    // No file of that name: nothing to ask.
    std::filesystem::remove(md);
    const std::size_t asked = boxes.boxes.size();
    boxes.save_answers = {(dir / "report.docx").string()};
    a._save_report();
    EXPECT_EQ(boxes.boxes.size(), asked + 1);
    EXPECT_TRUE(std::filesystem::exists(md));
}

}  // namespace
}  // namespace mq::test

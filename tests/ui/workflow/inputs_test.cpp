// The files the student gives the window stay as they were, and the window
// tells only what holds: no copy or report over the paper, the school
// template or the AI file; what is "left for you" is what the copy's own
// check finds; each failure names the file that failed, in the window's
// language; the card says when the fix only waits; a copy moved away, a
// paper deleted and an AI file that cannot be used are said as they are.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/regex.h"
#include "docx/document.h"
#include "docx/opc.h"
#include "engine/checker/run_check.h"
#include "engine/questionnaire/ai_file.h"
#include "engine/questionnaire/build_target.h"
#include "support/corpus.h"
#include "ui/workflow/failure_text.h"
#include "ui/workflow/workflow_fixture.h"

namespace mq::test {
namespace {

std::string bytes_of(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// The words in Latin letters of `text` that are English, leaving out the
// names every language keeps (style guides, file kinds, units, fonts).
std::vector<std::string> english_words(const std::string& text) {
    static const std::set<std::string> kept{"APA", "MLA", "IEEE", "Word", "YAML", "JSON", "AI",   "pt",
                                            "in",  "docx", "UTF", "Times", "New", "Roman", "Arial"};
    std::vector<std::string> out;
    for (const Match& m : Regex("[A-Za-z]{2,}").finditer(text))
        if (!kept.count(m.str())) out.push_back(m.str());
    return out;
}

// The warnings and failures of a check, by what they are.
std::multiset<std::pair<std::string, std::string>> issues_of(const std::vector<engine::Finding>& findings) {
    std::multiset<std::pair<std::string, std::string>> out;
    for (const engine::Finding& f : findings)
        if (f.severity == engine::Severity::warn || f.severity == engine::Severity::fail)
            out.emplace(f.dimension, f.message);
    return out;
}

// The texts of the tool's comments in a copy.
std::vector<std::string> comment_texts(const std::string& path) {
    docx::Document doc = docx::Document::open(path);
    docx::RelatedPart part = doc.package().find_related(doc.main_part(), docx::reltype::comments);
    std::vector<std::string> out;
    if (!part) return out;
    for (const docx::Element& c : part.part->root().children(docx::w("comment"))) {
        std::string text;
        for (const docx::Element& t : c.descendants(docx::w("t"))) text += t.text().value_or("");
        out.push_back(text);
    }
    return out;
}

// Neither the fixed copy nor the report is ever written over the paper, the
// school template or the AI file, under any form of their paths; each
// refusal names the file, and the card returns to the check's result.
TEST_F(WorkflowTest, NoFileTheStudentGaveIsWrittenOver) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    const std::string paper = write_paper(dir, "paper.docx");
    const std::string school = write_paper(dir, "school-template.docx");
    const std::string ai = (dir / "ai.yaml").string();
    std::ofstream(ai) << "font_family: Arial\n";
    std::filesystem::create_symlink(school, dir / "link-to-template.docx");
    a.docx_path.set(paper);
    a.school_template.set(school);
    a.ai_json.set(ai);
    check(a);
    ASSERT_EQ(a._phase, "results") << a._status_spec.text;
    const std::string before = bytes_of(paper) + bytes_of(school) + bytes_of(ai);

    const struct {
        std::string chosen, refusal;
    } cases[] = {
        {paper, "msg_cannot_overwrite"},
        {school, "msg_cannot_overwrite_template"},
        {(dir / "link-to-template.docx").string(), "msg_cannot_overwrite_template"},
        {(dir / "." / "ai.yaml").string(), "msg_cannot_overwrite_ai"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        boxes.save_answers = {c.chosen};
        a._run_fix();
        EXPECT_EQ(boxes.boxes.back(), "error: " + ui::t("en", "msg_cannot_overwrite_title"));
        EXPECT_EQ(a._status_spec.text, ui::t("en", c.refusal));
        EXPECT_EQ(a._phase, "results");
        EXPECT_TRUE(a._last_output.empty());

        boxes.save_answers = {c.chosen};
        a._save_report();
        EXPECT_EQ(boxes.boxes.back(), "error: " + ui::t("en", "msg_cannot_overwrite_title"));
    }
    EXPECT_EQ(bytes_of(paper) + bytes_of(school) + bytes_of(ai), before);
    shot("refused_template");
}

// What the window names as left for the student is exactly what the copy's
// own check still finds; a change the fix made is what the copy re-checks
// as conforming. A real paper whose title page line spacing no finding's
// fix names, but the fix sets, is not listed as left.
TEST_F(WorkflowTest, WhatIsLeftIsWhatTheCopysOwnCheckFinds) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    struct Case {
        std::string paper;
        std::string spec;
    };
    std::vector<Case> cases{{write_paper(dir, "built.docx"), "APA"}};
    const std::filesystem::path real = mq::testing::corpus_dir() / "paper__IEEE-Journal__transactions-paper.docx";
    if (std::filesystem::is_regular_file(real)) {
        std::filesystem::copy_file(real, dir / "ieee.docx");
        cases.push_back({(dir / "ieee.docx").string(), "APA-Professional"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        a.target_builder = [spec = c.spec] { return engine::target_from_spec(spec); };
        a.docx_path.set(c.paper);
        a._on_input_changed();
        check(a);
        ASSERT_EQ(a._phase, "results") << a._status_spec.text;
        const std::string out = c.paper + ".fixed.docx";
        boxes.save_answers = {out};
        a._run_fix();
        ASSERT_EQ(a._phase, "fixed") << a._status_spec.text;
        const engine::CheckResult copy = engine::run_check(out, engine::target_from_spec(c.spec));
        EXPECT_EQ(issues_of(a._needs_hand), issues_of(copy.findings));
        for (const engine::Finding& f : copy.findings) {
            if (f.dimension == "font" || f.dimension == "font_size") {
                EXPECT_EQ(f.severity, engine::Severity::pass) << f.message << ": " << f.actual;
            }
        }
    }
}

// A paper checked against an AI file: the YAML that does not read, a value
// no page can hold, and a school template that is no Word document are each
// told as the file they are, in the window's language; in Chinese no
// English is shown beyond what every language keeps.
TEST_F(WorkflowTest, AFailedSourceIsNamedInTheWindowsLanguage) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    a.target_builder = nullptr;
    a.docx_path.set(write_paper(dir, "paper.docx"));
    const std::string ai = (dir / "ai.yaml").string();
    const std::string school = (dir / "school.docx").string();
    std::ofstream(school) << "not a zip";
    struct Case {
        const char* mode;
        const char* yaml;
        const char* title;
        std::string zh_detail;
    };
    const Case cases[] = {
        {"src_ai", "font_family: \"Arial\nfont_size_pt: 11\n", "msg_ai_read_error_title",
         ui::t("zh", "err_ai_syntax_at", "3", "1")},
        {"src_ai", "font_size_pt: 500\n", "msg_ai_read_error_title",
         ui::t("zh", "q_value_refused", "正文字号", "500", ui::t("zh", "limit_size"))},
        {"src_school", nullptr, "msg_template_read_error_title", ui::t("zh", "err_docx_open")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        if (c.yaml) std::ofstream(ai) << c.yaml;
        a._apply_source_mode(c.mode);
        if (c.yaml)
            a.ai_json.set(ai);
        else
            a.school_template.set(school);
        a._on_input_changed();
        for (const std::string lang : {"en", "zh"}) {
            a._set_lang(lang);
            a._run();
            EXPECT_TRUE(a._review_dialogs.empty());
            EXPECT_EQ(a._phase, "error");
            const std::string status = text_of(a.status_lbl);
            EXPECT_EQ(status.rfind(ui::t(lang, c.title) + " \u2014 ", 0), 0u) << status;
            EXPECT_EQ(status.find(ui::t(lang, "msg_read_error_title")), std::string::npos) << status;
            if (lang == "zh") {
                EXPECT_EQ(status, ui::t("zh", c.title) + " \u2014 " + c.zh_detail);
                EXPECT_EQ(english_words(status), std::vector<std::string>{}) << status;
                shot(std::string("source_failed_zh_") + c.mode);
            }
        }
        a._set_lang("en");
    }
    // The check's own wording stays in the saved text.
    EXPECT_NE(a._report_text.find("Cannot read the Word document: "), std::string::npos) << a._report_text;
}

// The Chinese window names what is left for the student in Chinese, and its
// hints name the check button by the label it shows.
TEST_F(WorkflowTest, TheChineseWindowNamesWhatIsLeftInChinese) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    a._set_lang("zh");
    std::string label = ui::t("zh", "btn_check");
    label = label.substr(0, label.rfind(" \u203a"));
    for (const char* key : {"guide_pick", "guide_pick_choose", "guide_check"})
        EXPECT_NE(ui::t("zh", key).find("「" + label + "」"), std::string::npos) << key;

    // Every warning or failure the check can give is named in Chinese.
    a.target_builder = [] { return engine::target_from_spec("IEEE-Journal"); };
    std::string body = "<w:p><w:r><w:t>Given Name Surname</w:t></w:r></w:p>";
    for (int i = 0; i < 6; ++i)
        body += "<w:p><w:r><w:t>Body paragraph of the paper with enough words to be read as body text.</w:t></w:r></w:p>";
    const std::string paper = (dir / "ieee.docx").string();
    mq::testing::DocxBuilder().body(body).write(paper);
    a.docx_path.set(paper);
    check(a);
    ASSERT_EQ(a._phase, "results");
    for (const engine::Finding& f : a._last_report->findings) {
        const std::string name = ui::finding_label(f, "zh");
        EXPECT_EQ(english_words(name), std::vector<std::string>{}) << f.dimension << ": " << name;
        EXPECT_NE(name, ui::t("zh", "finding_other")) << f.dimension;
    }
    boxes.save_answers = {(dir / "copy.docx").string()};
    a._run_fix();
    ASSERT_FALSE(a._needs_hand.empty());
    EXPECT_EQ(english_words(text_of(a.status_lbl)), std::vector<std::string>{}) << text_of(a.status_lbl);
    shot("needs_hand_names_zh");
}

// The review dialog refuses a value no page can hold as the questionnaire
// does: the field by its label, the limit, in the window's language.
TEST_F(WorkflowTest, TheReviewDialogRefusesAnImpossibleValueInTheWindowsLanguage) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    a.docx_path.set(write_paper(dir, "p.docx"));
    for (const std::string lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        a._set_lang(lang);
        a._run();
        ASSERT_FALSE(a._review_dialogs.empty());
        auto& d = *a._review_dialogs.back();
        for (auto& [key, var] : d.page_vars)
            if (key == "font_size_pt") var.set("500");
        d.win->primary_button()->on_click();
        EXPECT_EQ(boxes.boxes.back(), "warning: " + ui::t(lang, "q_value_refused_title"));
        const std::string label = lang == "en" ? "Body font size" : "正文字号";
        EXPECT_EQ(boxes.last_warning, ui::t(lang, "q_value_refused", label, "500", ui::t(lang, "limit_size")));
        if (lang == "en") {
            EXPECT_EQ(boxes.last_warning, "\u201cBody font size\u201d cannot be 500: a size must be 1 pt or more and at "
                                          "most 200 pt.");
        }
        EXPECT_TRUE(d.win->exists());
        EXPECT_NE(a._phase, "results");
        shot("review_refusal_" + lang);
        a._close_one(d.win->path());
    }
}

// A value the student stated outside its usual range is a note about the
// target: never an issue to fix in Word.
TEST_F(WorkflowTest, AnUnusualValueOfTheStudentIsNoIssue) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    a.target_builder = [] {
        engine::TargetSources sources;
        sources.spec_key = "APA";
        sources.questionnaire = Value(Map{{"font_size_pt", Value(100.0)}});
        return engine::build_target(sources);
    };
    a.docx_path.set(write_paper(dir, "p.docx"));
    check(a);
    ASSERT_EQ(a._phase, "results");
    bool noted = false;
    for (const engine::Finding& f : a._last_report->findings)
        if (f.message.starts_with("Unusual target value")) {
            noted = true;
            EXPECT_EQ(f.severity, engine::Severity::info);
        }
    EXPECT_TRUE(noted);
    boxes.save_answers = {(dir / "copy.docx").string()};
    a._run_fix();
    for (const engine::Finding& f : a._needs_hand) EXPECT_FALSE(f.message.starts_with("Unusual")) << f.message;
}

// The card tells what is so: while the fix waits for its confirmation
// nothing is written and the button waits too; the guide promises a fix
// only for issues a writer acts on; a copy moved away is said gone before
// the report is offered; a deleted paper leaves the box at once; an AI
// file that cannot be used says why beside its name; the summary comment
// credits the values typed in the review dialog.
TEST_F(WorkflowTest, TheCardSaysOnlyWhatHolds) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    const std::string paper = write_paper(dir, "paper.docx");
    a.docx_path.set(paper);
    a._on_input_changed();
    check(a);
    ASSERT_EQ(a._phase, "results");
    const int issues = *a._last_issues;
    // No writer adds a missing page number or reference list: the guide
    // promises the fix for the others only.
    int fixable = 0;
    for (const engine::Finding& f : a._last_report->findings)
        if (f.fix && (f.severity == engine::Severity::warn || f.severity == engine::Severity::fail)) ++fixable;
    ASSERT_GT(fixable, 0);
    ASSERT_LT(fixable, issues);
    EXPECT_EQ(text_of(a._guide_lbl), ui::t("en", "guide_fix_some", issues, fixable));

    std::string status_asked, button_asked;
    bool enabled_asked = true;
    boxes.on_ask = [&] {
        status_asked = text_of(a.status_lbl);
        button_asked = a._check_btn->text();
        enabled_asked = a._check_btn->enabled();
    };
    const std::string out = (dir / "copy.docx").string();
    boxes.save_answers = {out};
    a._run_fix();
    boxes.on_ask = nullptr;
    EXPECT_EQ(status_asked, ui::t("en", "status_fix_waiting"));
    EXPECT_EQ(button_asked, ui::t("en", "btn_fix_n", issues));
    EXPECT_FALSE(enabled_asked);
    ASSERT_EQ(a._phase, "fixed");

    // Moved away: said, then the report is offered.
    std::filesystem::rename(out, dir / "moved.docx");
    const std::size_t asked = boxes.requests.size();
    a._review_changes();
    ASSERT_GE(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes.back(), "warning: " + ui::t("en", "copy_gone_title"));
    EXPECT_EQ(boxes.requests.size(), asked + 1);
    EXPECT_EQ(boxes.last_warning, ui::t("en", "copy_gone", out));
    EXPECT_TRUE(opener.opened.empty());

    // Deleted: the box shows it without a click.
    std::filesystem::remove(paper);
    tk->pump_for(1500);
    settle();
    EXPECT_EQ(text_of(a._paper_name), ui::t("en", "st_paper_missing"));

    // An AI file that cannot be used keeps the row's look and says why.
    const std::string ai = (dir / "ai.yaml").string();
    std::ofstream(ai) << "- just\n- a list\n";
    a.ai_json.set(ai);
    a._on_input_changed();
    ASSERT_EQ(call({"winfo", "manager", a._ai_error}), "pack");
    EXPECT_EQ(text_of(a._ai_name).rfind(ui::t("en", "st_ai_set", "ai.yaml"), 0), 0u);
    EXPECT_EQ(text_of(a._ai_error), ui::t("en", "st_ai_unreadable", std::string(engine::AI_FILE_TOP_LEVEL_MESSAGE) + "list"));
    a._apply_source_mode("src_ai");
    shot("ai_row_error_en");
    a._set_lang("zh");
    EXPECT_EQ(text_of(a._ai_error), ui::t("zh", "st_ai_unreadable", ui::t("zh", "err_ai_top_level")));
    shot("ai_row_error_zh");
    a._set_lang("en");
    std::ofstream(ai) << "font_family: Arial\n";
    tk->pump_for(1500);
    settle();
    EXPECT_NE(call({"winfo", "manager", a._ai_error}), "pack") << "mended outside the window";
}

// Values typed in the review dialog are credited in the copy's summary.
TEST_F(WorkflowTest, TheSummaryCommentCreditsTheValuesTypedInTheReview) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    a.docx_path.set(write_paper(dir, "p.docx"));
    a._run();
    ASSERT_FALSE(a._review_dialogs.empty());
    auto& d = *a._review_dialogs.back();
    for (auto& [key, var] : d.page_vars)
        if (key == "font_size_pt") var.set("11");
    d.win->primary_button()->on_click();
    ASSERT_EQ(a._phase, "results");
    const std::string out = (dir / "copy.docx").string();
    boxes.save_answers = {out};
    a._run_fix();
    ASSERT_EQ(a._phase, "fixed");
    int summaries = 0;
    for (const std::string& text : comment_texts(out))
        if (text.find("Format adjustments applied") != std::string::npos) {
            ++summaries;
            EXPECT_EQ(text.rfind("Margent Quire (APA-Student + your own values) \u2014 ", 0), 0u) << text;
        }
    EXPECT_EQ(summaries, 2);
}

// A paper whose name leaves no room for "_fixed" is offered a copy name
// cut to fit the folder, with room for a number.
TEST(WorkflowNames, ACopyNameTooLongIsCutToFit) {
    std::string stem(250, 'a');
    const std::string name = ui::default_fixed_name("/tmp/" + stem + ".docx");
    EXPECT_EQ(name, std::string(240, 'a') + "_fixed.docx");
    EXPECT_EQ(ui::default_fixed_name("/tmp/thesis.final.docx"), "thesis.final_fixed.docx");
}

}  // namespace
}  // namespace mq::test

namespace mq::test {
namespace {

// The boxes these mends changed, drawn by Tk as the student sees them, in
// both languages: the review dialog's refusal, the copy that is gone and
// the refused output path (screenshots under artifacts/).
TEST_F(WorkflowTest, TheChangedBoxesInBothLanguages) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    const auto real = ui::tk_workflow_dialogs(a.root);
    for (const std::string lang : {"en", "zh"}) {
        a._set_lang(lang);
        const engine::TargetValueError refused("font_size_pt", Value(500.0), "a size must be 1 pt or more and at most 200 pt");
        const struct {
            std::string name, title, text;
            bool error;
        } boxes_shown[] = {
            {"refusal", a.tr("q_value_refused_title"), ui::refused_value_text(refused, lang), false},
            {"copy_gone", a.tr("copy_gone_title"), a.tr("copy_gone", "/home/student/thesis_fixed.docx"), false},
            {"template_refused", a.tr("msg_cannot_overwrite_title"), a.tr("msg_cannot_overwrite_template"), true},
        };
        for (const auto& b : boxes_shown) {
            SCOPED_TRACE(b.name);
            bool seen = false;
            const ui::tk::Timer probe = a.root.after(400, [&] {
                const std::string box = ".__tk__messagebox";
                if (!a.root.call({"winfo", "exists", box}).as_bool()) return;
                seen = true;
                save_window_screenshot("box_" + b.name + "_" + lang, a.root.call({"winfo", "id", box}).str());
                a.root.call({box + ".ok", "invoke"});
            });
            if (b.error)
                real->show_error(b.title, b.text);
            else
                real->show_warning(b.title, b.text);
            EXPECT_TRUE(seen);
        }
    }
    a._set_lang("en");
}

}  // namespace
}  // namespace mq::test

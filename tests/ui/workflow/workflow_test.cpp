// The check and fix workflow in a real window: each phase's button, texts
// and progress, the review dialog's overrides, the fix road on a small
// paper, every failure kind and report saving; native boxes scripted.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "core/errors.h"
#include "ui/workflow/workflow_fixture.h"

namespace mq::test {
namespace {

TEST_F(WorkflowTest, StartWithoutPaperAndCheckPressedWithoutOne) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    EXPECT_EQ(a._check_btn->text(), "Check formatting \u203a");
    EXPECT_EQ(a._primary_action, "run");
    EXPECT_EQ(a._step_index, 0);
    EXPECT_EQ(a._status_spec.kind, "idle");
    EXPECT_EQ(text_of(a.status_lbl), ui::t("en", "state_missing_paper"));
    // No drop target on this system: the guide says to choose the file.
    EXPECT_EQ(text_of(a._guide_lbl), "Next: choose your .docx above, then click “Check formatting”.");
    EXPECT_TRUE(packed(a._empty_state));
    for (const std::string& w : {a._progress->path(), a.summary_lbl, a.summary_hint, a._save_btn->path()})
        EXPECT_FALSE(packed(w)) << w;
    shot("before_check");

    for (const std::string& bad : {std::string(), dir.string(), (dir / "gone.docx").string()}) {
        a.docx_path.set(bad);
        a._run();
        EXPECT_EQ(a._phase, "error");
        EXPECT_EQ(a._status_spec.kind, "err");
        EXPECT_TRUE(a._review_dialogs.empty());
    }
}

TEST_F(WorkflowTest, CheckFixAndReviewAPaperWithIssues) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    const std::string paper = write_paper(dir, "thesis.final.docx");
    a.docx_path.set(paper);
    a._sync_ui();
    EXPECT_TRUE(packed(a._progress->path()));
    EXPECT_EQ(text_of(a._guide_lbl), ui::t("en", "guide_check"));

    check(a);
    ASSERT_EQ(a._phase, "results") << a._status_spec.text;
    ASSERT_GT(a._last_issues.value_or(0), 1);
    const int n = *a._last_issues;
    EXPECT_EQ(a._check_btn->text(), ui::t("en", "btn_fix_n", n));
    EXPECT_EQ(a._primary_action, "fix");
    EXPECT_EQ(a._step_index, 2);
    EXPECT_EQ(a._status_spec.text, ui::t("en", "state_issues", n));
    EXPECT_TRUE(packed(a.summary_lbl) && packed(a._save_btn->path()));
    EXPECT_EQ(a._checked_path, paper);
    shot("result");

    // Both languages: the count follows the switch.
    a._set_lang("zh");
    EXPECT_EQ(a._check_btn->text(), ui::t("zh", "btn_fix_n", n));
    EXPECT_EQ(a._status_spec.text, ui::t("zh", "state_issues", n));
    a._set_lang("en");

    const std::string out = (dir / "copy.docx").string();
    boxes.save_answers = {out};
    // The preview stands in the report while the confirmation is asked.
    std::string shown_preview;
    boxes.on_ask = [&] {
        shown_preview = a._report_text;
        shot("preview");
    };
    a._run_fix();
    boxes.on_ask = nullptr;
    EXPECT_NE(shown_preview.find(ui::t("en", "preview_header")), std::string::npos) << shown_preview;
    EXPECT_EQ(boxes.long_asks, 1) << "the list of changes is asked in the dialog that scrolls";
    ASSERT_EQ(a._phase, "fixed") << a._status_spec.text;
    ASSERT_EQ(boxes.requests.size(), 1u);
    EXPECT_EQ(boxes.requests[0].initial_file, "thesis.final_fixed.docx");
    EXPECT_EQ(boxes.requests[0].initial_dir, dir.string());
    EXPECT_TRUE(std::filesystem::is_regular_file(out));
    EXPECT_EQ(a._last_output, out);
    EXPECT_EQ(a._check_btn->text(), "Review changes");
    EXPECT_EQ(a._step_index, 3);
    // The paper has no reference list and no page number: the fix cannot
    // add them, so the status names them instead of "All fixes applied".
    ASSERT_FALSE(a._needs_hand.empty());
    EXPECT_EQ(a._status_spec.text, ui::t("en", "state_fixed_needs_hand_n", a._needs_hand.size(), a._needs_hand_names()));
    EXPECT_EQ(text_of(a._guide_lbl), ui::t("en", "guide_fixed_needs_hand"));
    // The summary tells the fix is done, no longer that it waits for a confirmation.
    ASSERT_TRUE(a._report_summary_spec);
    EXPECT_EQ(a._report_summary_spec->key, "report_summary_fixed");
    EXPECT_EQ(text_of(a.summary_lbl), ui::t("en", "report_summary_fixed", a._report_summary_spec->args.front()));
    EXPECT_EQ(boxes.boxes.back(), "info: " + ui::t("en", "msg_fix_done_title"));
    shot("after_fix");
    const std::vector<engine::Finding> left = a._needs_hand;

    a._review_changes();
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], dir.string());

    // The fixed copy checked again has fewer issues.
    a.docx_path.set(out);
    a._invalidate_results();
    check(a);
    EXPECT_EQ(a._phase, "results");
    EXPECT_LT(a._last_issues.value_or(99), n);
    // What was named as left is what the copy still has.
    for (const engine::Finding& f : left) {
        const auto& found = a._last_report->findings;
        EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&](const engine::Finding& g) {
            return g.dimension == f.dimension && g.severity == f.severity;
        })) << f.dimension;
    }
}

TEST_F(WorkflowTest, CancelRefusalAndWriteErrorReturnToTheResult) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    const std::string paper = write_paper(dir, "p.docx");
    a.docx_path.set(paper);
    check(a);
    ASSERT_EQ(a._phase, "results");
    const int n = *a._last_issues;

    struct Case {
        bool yes;
        std::string answer;
        std::string status_key;
    };
    const Case cases[] = {
        {false, "", "state_fix_cancelled"},
        {true, "", "state_fix_cancelled"},
        {true, paper, "msg_cannot_overwrite"},
        {true, (dir / "no-such-folder" / "x.docx").string(), ""},
    };
    for (const Case& c : cases) {
        boxes.yes = c.yes;
        boxes.save_answers = {c.answer};
        a._run_fix();
        EXPECT_EQ(a._phase, "results") << c.answer;
        EXPECT_FALSE(a._busy);
        EXPECT_EQ(a._check_btn->text(), ui::t("en", "btn_fix_n", n));
        EXPECT_TRUE(a._last_output.empty());
        if (!c.status_key.empty())
            EXPECT_EQ(a._status_spec.text, ui::t("en", c.status_key));
        else
            EXPECT_EQ(a._status_spec.text.rfind(ui::t("en", "msg_fix_error_title") + " \u2014 ", 0), 0u)
                << a._status_spec.text;
        EXPECT_NE(a._status_spec.text, ui::t("en", "status_fixing"));
    }
    EXPECT_EQ(boxes.boxes.back(), "ask: " + ui::t("en", "msg_fix_confirm_title"));
}

TEST_F(WorkflowTest, DamagedPaperAndTargetErrorFailInline) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    check_damaged_paper(a);
    EXPECT_EQ(a._phase, "error");
    EXPECT_EQ(a._status_spec.text.rfind("Cannot read the document \u2014 Cannot read the Word document: ", 0), 0u);
    EXPECT_EQ(a._bar_state, "err");
    EXPECT_TRUE(boxes.boxes.empty());
    // The failure text can be saved.
    EXPECT_TRUE(packed(a._save_btn->path()));
    shot("failure");
    const std::string saved = (dir / "failure.docx").string();
    boxes.save_answers = {saved};
    a._save_report();
    EXPECT_FALSE(std::filesystem::exists(saved));
    std::ifstream md(dir / "failure.md");
    std::stringstream ss;
    ss << md.rdbuf();
    EXPECT_EQ(ss.str().rfind("Cannot read the document\n\nCannot read the Word document: ", 0), 0u);

    a.docx_path.set(write_paper(dir, "ok.docx"));
    a.target_builder = []() -> engine::TargetProfile { throw ValueError("AI questionnaire file is empty"); };
    a._run();
    EXPECT_EQ(a._phase, "error");
    EXPECT_EQ(a._status_spec.text, "Check failed \u2014 AI questionnaire file is empty");
}

TEST_F(WorkflowTest, ReviewDialogOverridesReachCheckAndFix) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    a.docx_path.set(write_paper(dir, "p.docx"));
    a._run();
    ASSERT_EQ(a._review_dialogs.size(), 1u);
    auto& d = *a._review_dialogs.back();
    auto var = [&](const std::string& key) -> ui::tk::Var& {
        for (auto& [k, v] : d.page_vars)
            if (k == key) return v;
        throw std::runtime_error(key);
    };
    shot("review");
    var("margin_top_in").set("abc");
    d.win->primary_button()->on_click();
    EXPECT_EQ(boxes.boxes.back(), "warning: " + ui::t("en", "q_bad_number_title"));
    EXPECT_NE(a._phase, "results");  // not checked; the dialog stays
    EXPECT_TRUE(d.win->exists());

    // A value no page can hold is refused as the questionnaire refuses it,
    // the field named by its label, in the window's language.
    var("margin_top_in").set("25");
    d.win->primary_button()->on_click();
    EXPECT_EQ(boxes.boxes.back(), "warning: " + ui::t("en", "q_value_refused_title"));
    EXPECT_EQ(boxes.last_warning,
              "\u201cTop margin\u201d cannot be 25: the top and bottom margins must leave at least 1 in of text height "
              "on Letter paper (11 in high).");
    EXPECT_NE(a._phase, "results");

    var("margin_top_in").set("1.5");
    d.columns_var.set(d.two_txt);
    d.win->primary_button()->on_click();
    ASSERT_EQ(a._phase, "results");
    ASSERT_TRUE(a._checked_target);
    EXPECT_EQ(a._checked_target->page.find("margin_top_in")->as_float(), 1.5);
    EXPECT_EQ(a._checked_target->resolution.find("margin_top_in")->second, "user");
    EXPECT_EQ(a._checked_target->columns, 2);

    // The fix plans against the same target: its preview lists the margin.
    boxes.yes = false;
    a._run_fix();
    EXPECT_NE(a._report_text.find("1.5"), std::string::npos) << a._report_text;
}

// A paper whose body text sits only in paragraphs holding a page field,
// which the body writers leave alone: the check reports its font and size, but the
// fix would change nothing, so the window previews nothing, asks nothing and
// writes no copy.
TEST_F(WorkflowTest, BodyTextTheWritersLeaveNeedsNoFix) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    const std::string body = mq::testing::body_the_writers_leave();
    const std::string paper = (dir / "marked.docx").string();
    mq::testing::DocxBuilder().body(body).write(paper);
    a.docx_path.set(paper);
    check(a);
    ASSERT_EQ(a._phase, "results") << a._status_spec.text;
    EXPECT_GT(a._last_issues.value_or(0), 0);

    boxes.save_answers = {(dir / "copy.docx").string()};
    a._run_fix();
    EXPECT_EQ(a._phase, "results");
    // The font and size the check reports stay: they are the student's to
    // correct, never "no changes needed".
    ASSERT_FALSE(a._needs_hand.empty());
    const std::string left = ui::t("en", "state_needs_hand_n", a._needs_hand.size(), a._needs_hand_names());
    EXPECT_EQ(a._status_spec.text, left);
    EXPECT_EQ(a._report_text, left);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(boxes.requests.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator{}), 1);
}

// The dialog's read-only sections as the user sees them: the texts of the
// body's labels in packing order (frames, such as the page grid, skipped).
std::vector<std::string> body_texts(ui::App& a, const ui::ReviewDialog& d) {
    std::vector<std::string> out;
    for (const ui::tk::Obj& w : a.root.call({"pack", "slaves", d.win->content()}).elements())
        if (a.root.call({"winfo", "class", w}).str() == "Label") out.push_back(a.root.call({w, "cget", "-text"}).str());
    return out;
}

TEST_F(WorkflowTest, ReviewDialogEndsWithTheStyleRulesInBothLanguages) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    a.docx_path.set(write_paper(dir, "p.docx"));
    for (const std::string lang : {"en", "zh"}) {
        a._set_lang(lang);
        a.target_builder = [] { return engine::target_from_spec("MLA"); };
        a._run();
        ASSERT_FALSE(a._review_dialogs.empty());
        auto& d = *a._review_dialogs.back();
        const std::vector<std::string> texts = body_texts(a, d);
        const auto title = std::find(texts.begin(), texts.end(), "Style Rules");
        ASSERT_NE(title, texts.end()) << lang;
        // The section comes after the front matter and closes the body,
        // English in both languages.
        EXPECT_GT(title - std::find(texts.begin(), texts.end(), "Abstract / Running Head / Captions"), 15) << lang;
        const std::vector<std::string> rules(title + 1, texts.end());
        EXPECT_EQ(rules, (std::vector<std::string>{"Running head: On", "Page number: top-right",
                                                   "References on new page: On", "Reference heading bold: Off",
                                                   "Font allowlist: \u2014"}))
            << lang;
        if (lang == "en") {
            // The whole dialog, top and scrolled to its end.
            shot("review_dialog_top");
            a.root.call({d.win->canvas(), "yview", "moveto", 1.0});
            shot("review_dialog_end");
        }
        a._close_one(d.win->path());
    }
}

TEST_F(WorkflowTest, SaveReportWritesWordFromTheCheckAndTextOtherwise) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    a._save_report();
    EXPECT_EQ(boxes.boxes.back(), "warning: " + ui::t("en", "save_no_report_title"));
    a.docx_path.set(write_paper(dir, "p.docx"));
    check(a);
    const std::string docx = (dir / "r.DOCX").string(), md = (dir / "r.md").string();
    boxes.save_answers = {docx, md};
    a._save_report();
    a._save_report();
    std::ifstream zip(docx, std::ios::binary);
    char pk[2] = {};
    zip.read(pk, 2);
    EXPECT_EQ(std::string(pk, 2), "PK");
    std::ifstream f(md);
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(ss.str(), a._last_report->markdown.substr(0, ss.str().size()));
    EXPECT_EQ(ss.str().back(), '\n');
    EXPECT_EQ(boxes.boxes.back(), "info: " + ui::t("en", "save_report_done_title"));
}

TEST(WorkflowTexts, StyleRulesFollowTheBaselineStyleOrTheInputs) {
    auto target = [](std::optional<std::string> spec, std::optional<std::string> refs) {
        engine::TargetProfile t;
        t.spec_key = std::move(spec);
        t.reference_style = std::move(refs);
        return t;
    };
    const std::string dash = "\u2014", own = "Page / heading rules: from your own inputs (no built-in style)";
    struct Case {
        engine::TargetProfile target;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // A built-in baseline shows the style's own values.
        {engine::target_from_spec("APA"),
         {"Running head: Off", "Page number: top-right", "References on new page: On",
          "Reference heading bold: On", "Font allowlist: Times New Roman, Calibri, Arial, Georgia, Lucida Sans "
                                        "Unicode, Computer Modern"}},
        // A baseline key the catalogue lacks: no position, an empty list and
        // a heading weight left open.
        {target("Chicago", std::nullopt),
         {"Running head: Off", "Page number: " + dash, "References on new page: Off", "Reference heading bold: Off",
          "Font allowlist: " + dash}},
        {target("Other", "IEEE"), {own, "Reference list style: IEEE (references only)"}},
        {target(std::nullopt, std::nullopt), {own, "Reference list style: " + dash + " (references only)"}},
        {target("", ""), {own, "Reference list style: " + dash + " (references only)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::review_style_lines(c.target, "On", "Off", "missing"), c.lines) << c.target.spec_key.value_or("-");
}

TEST(WorkflowTexts, ValueTextsAndNames) {
    using ui::columns_display_value, ui::columns_edit_value, ui::num_text, ui::tri_text;
    const std::string none = "\u2014", one = "Single column", two = "Two columns";
    EXPECT_EQ(tri_text(Value(), none, "On", "Off"), none);
    EXPECT_EQ(tri_text(Value(false), none, "On", "Off"), "Off");
    EXPECT_EQ(tri_text(Value(std::int64_t{0}), none, "On", "Off"), "Off");
    EXPECT_EQ(num_text(Value(12.0), "pt", none), "12pt");
    EXPECT_EQ(num_text(Value(12.3456789), "pt", none), "12.3457pt");
    EXPECT_EQ(num_text(Value(1000000.0), "pt", none), "1e+06pt");
    EXPECT_EQ(num_text(Value(), "pt", none), none);
    EXPECT_EQ(columns_display_value(Value(), none, one, two), none);
    EXPECT_EQ(columns_display_value(Value("two"), none, one, two), none);
    EXPECT_EQ(columns_display_value(Value("2"), none, one, two), two);
    EXPECT_EQ(columns_display_value(Value(std::int64_t{3}), none, one, two), one);
    EXPECT_EQ(columns_edit_value(none, none, two), "");
    EXPECT_EQ(columns_edit_value(two, none, two), "2");
    EXPECT_EQ(columns_edit_value(one, none, two), "1");
    EXPECT_EQ(ui::default_fixed_name("/data/papers/thesis.final.docx"), "thesis.final_fixed.docx");
    EXPECT_EQ(ui::preview_text("H:", {"a", "b"}), "H:\n  \u00b7 a\n  \u00b7 b");
    EXPECT_EQ(ui::t("en", "guide_fix_one"), "Found 1 issue \u2014 click \u201cFix\u201d to correct it automatically.");
}

}  // namespace
}  // namespace mq::test

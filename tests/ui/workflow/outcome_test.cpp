// What the window says after a fix holds of the paper: what no writer can
// correct is named as the student's to correct, never as "looks good"; a
// second fix proposes a free name; every message goes with its cause; a
// report saved as Markdown is Markdown; Tk's own dialogs speak the
// window's language; a long confirmation scrolls inside the screen.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ui/workflow/workflow_fixture.h"

namespace mq::test {
namespace {

// The Comic Sans paper with a line of template guidance text left in it:
// the fix corrects the font, never the text.
std::string write_paper_with_template_text(const std::filesystem::path& dir) {
    std::string body = "<w:p><w:r><w:t>Given Name Surname</w:t></w:r></w:p>";
    for (int i = 0; i < 6; ++i)
        body +=
            "<w:p><w:r><w:rPr><w:rFonts w:ascii=\"Comic Sans MS\" w:hAnsi=\"Comic Sans MS\"/><w:sz "
            "w:val=\"20\"/></w:rPr><w:t>Body paragraph of the paper with enough words to be read as body "
            "text.</w:t></w:r></w:p>";
    const std::string path = (dir / "ieee.docx").string();
    mq::testing::DocxBuilder().body(body).write(path);
    return path;
}

const std::string kTemplateText = "Template guidance text still in the document";

// The paper's one failure the fix could address is none: template text
// that no writer removes. The window names what is left, never "looks good",
// and offers no fix for it again.
TEST_F(WorkflowTest, WhatNoWriterCorrectsIsLeftToTheStudentByName) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    a.target_builder = [] { return engine::target_from_spec("IEEE-Journal"); };
    a.docx_path.set(write_paper_with_template_text(dir));
    check(a);
    ASSERT_EQ(a._phase, "results") << a._status_spec.text;
    ASSERT_EQ(a._primary_action, "fix");
    boxes.save_answers = {(dir / "copy.docx").string()};
    a._run_fix();
    EXPECT_TRUE(boxes.requests.empty());  // nothing drawn would change: no copy
    EXPECT_EQ(a._phase, "results");
    const std::size_t left = a._needs_hand.size();
    ASSERT_GT(left, 0u);
    EXPECT_NE(a._needs_hand_names().find(kTemplateText), std::string::npos) << a._needs_hand_names();
    for (const std::string lang : {"en", "zh"}) {
        SCOPED_TRACE(lang);
        a._set_lang(lang);
        EXPECT_EQ(a._status_spec.kind, "warn");
        EXPECT_EQ(text_of(a.status_lbl), ui::t(lang, "state_needs_hand_n", left, a._needs_hand_names()));
        EXPECT_EQ(a._report_summary, text_of(a.status_lbl));
        EXPECT_EQ(text_of(a._guide_lbl), ui::t(lang, "guide_needs_hand"));
        EXPECT_NE(text_of(a._guide_lbl), ui::t(lang, "guide_ok"));
        EXPECT_EQ(a._check_btn->text(), ui::t(lang, "btn_check"));
        EXPECT_EQ(a._primary_action, "run");
        if (lang == "zh") shot("needs_hand_zh");
    }
}

TEST_F(WorkflowTest, ASecondFixProposesTheFirstFreeName) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    const std::string paper = write_paper(dir, "thesis.docx");
    a.docx_path.set(paper);
    check(a);
    for (const std::string expected : {"thesis_fixed.docx", "thesis_fixed-2.docx", "thesis_fixed-3.docx"}) {
        boxes.save_answers = {""};  // cancelled: only the proposal is looked at
        a._run_fix();
        ASSERT_FALSE(boxes.requests.empty());
        EXPECT_EQ(boxes.requests.back().initial_file, expected);
        EXPECT_EQ(boxes.requests.back().initial_dir, dir.string());
        std::ofstream(dir / expected) << "the student's edited copy";
    }
    EXPECT_EQ(ui::free_fixed_name(paper), "thesis_fixed-4.docx");
}

TEST_F(WorkflowTest, MessagesGoWithTheirCause) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    const std::string good = write_paper(dir, "ok.docx");
    auto expect_cleared = [&](const std::string& after) {
        SCOPED_TRACE(after);
        EXPECT_NE(a._phase, "error");
        EXPECT_EQ(a._bar_state, "idle");
        EXPECT_EQ(text_of(a.status_lbl).find(ui::t("en", "msg_read_error_title")), std::string::npos);
        EXPECT_EQ(text_of(a.status_lbl).find(ui::t("en", "msg_check_error_title")), std::string::npos);
    };
    // A failed check, then another paper, another source, another source file.
    check_damaged_paper(a);
    ASSERT_EQ(a._bar_state, "err");
    a.docx_path.set(good);
    a._on_input_changed();
    expect_cleared("paper");

    a.target_builder = []() -> engine::TargetProfile { throw ValueError("font_size_pt = 500: at most 200 pt"); };
    a._run();
    ASSERT_EQ(a._phase, "error");
    a._apply_source_mode("src_mla");
    expect_cleared("source");

    a._run();
    ASSERT_EQ(a._phase, "error");
    a.ai_json.set((dir / "other.yaml").string());
    a._on_input_changed();
    expect_cleared("source file");

    // A failure shown when the language changes is told in the new one,
    // its cause too: one the window cannot word is said to be kept.
    a._run();
    a._set_lang("zh");
    EXPECT_EQ(text_of(a.status_lbl), ui::t("zh", "msg_check_error_title") + " \u2014 " + ui::t("zh", "err_detail_kept"));
    EXPECT_EQ(call({a.bar_right, "cget", "-text"}), ui::t("zh", "bar_error"));
    a._set_lang("en");

    // While the confirmation waits, the guide says so.
    a.target_builder = [] { return engine::target_from_spec("APA"); };
    check(a);
    std::string guide_while_asked;
    boxes.yes = false;
    boxes.on_ask = [&] { guide_while_asked = text_of(a._guide_lbl); };
    a._run_fix();
    EXPECT_EQ(guide_while_asked, ui::t("en", "guide_fix_confirm"));
    EXPECT_NE(text_of(a._guide_lbl), ui::t("en", "guide_fix_confirm"));
}

TEST_F(WorkflowTest, MarkdownChosenInTheSaveDialogWritesMarkdown) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    a.docx_path.set(write_paper(dir, "p.docx"));
    check(a);
    // The dialog keeps the proposed .docx name when only the type is changed.
    boxes.save_type = "Markdown";
    boxes.save_answers = {(dir / "format-check-report.docx").string()};
    a._save_report();
    EXPECT_FALSE(std::filesystem::exists(dir / "format-check-report.docx"));
    std::ifstream f(dir / "format-check-report.md");
    std::stringstream ss;
    ss << f.rdbuf();
    EXPECT_EQ(ss.str(), a._last_report->markdown.substr(0, ss.str().size()));
    EXPECT_FALSE(ss.str().empty());
    // Word chosen: a Word document.
    boxes.save_type = "Word document";
    boxes.save_answers = {(dir / "r.docx").string()};
    a._save_report();
    std::ifstream zip(dir / "r.docx", std::ios::binary);
    char pk[2] = {};
    zip.read(pk, 2);
    EXPECT_EQ(std::string(pk, 2), "PK");
}

TEST_F(WorkflowTest, TkDialogsSpeakTheWindowsLanguage) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    for (const std::string lang : {"zh", "en", "zh"}) {
        a._set_lang(lang);
        EXPECT_EQ(call({"::msgcat::mclocale"}), lang == "zh" ? "zh_cn" : "en");
        // Tk's own texts, looked up as its boxes and file dialogs look them up.
        auto mc = [&](const char* text) {
            return call({"namespace", "eval", "::tk", ui::tk::Obj::list({"::msgcat::mc", text})});
        };
        EXPECT_EQ(mc("&Yes"), lang == "zh" ? "&确定" : "&Yes");
        EXPECT_EQ(mc("&Save"), lang == "zh" ? "&保存" : "&Save");
    }
}

TEST_F(WorkflowTest, ALongConfirmationScrollsInsideTheScreen) {
    MQ_NEED_DISPLAY();
    ui::App& a = window();
    std::string message = ui::t("en", "preview_header");
    for (int i = 1; i <= 80; ++i)
        message += "\n  \u00b7 Change " + std::to_string(i) +
                   ": body text of every paragraph set in Times New Roman 12 pt, double spaced, first line 0.5 in";
    const auto dialogs = ui::tk_workflow_dialogs(a.root);
    struct Seen {
        int screen_h = 0, height = 0, y = 0;
        double last = 1.0;
        std::string wrap;
        bool buttons = false;
    } seen;
    const ui::tk::Timer probe = a.root.after(300, [&] {
        for (const ui::tk::Obj& w : a.root.call({"winfo", "children", "."}).elements()) {
            const std::string win = w.str();
            if (win.find("longask") == std::string::npos) continue;
            a.root.call({"update", "idletasks"});
            seen.screen_h = static_cast<int>(a.root.call({"winfo", "screenheight", win}).as_int());
            seen.height = static_cast<int>(a.root.call({"winfo", "height", win}).as_int());
            seen.y = static_cast<int>(a.root.call({"winfo", "rooty", win}).as_int());
            seen.last = a.root.call({win + ".text", "yview"}).elements().at(1).as_double();
            seen.wrap = a.root.call({win + ".text", "cget", "-wrap"}).str();
            seen.buttons = a.root.call({"winfo", "viewable", win + ".bar.yes"}).as_bool() &&
                           a.root.call({win + ".bar.no", "cget", "-text"}).str() == "否";
            save_screenshot("workflow_long_confirmation");
            a.root.call({win + ".bar.no", "invoke"});
        }
    });
    // Should the dialog never show, it goes, and the question ends as No.
    const ui::tk::Timer guard = a.root.after(10000, [&] {
        for (const ui::tk::Obj& w : a.root.call({"winfo", "children", "."}).elements())
            if (w.str().find("longask") != std::string::npos) a.root.call({"destroy", w});
    });
    EXPECT_FALSE(dialogs->ask_yes_no_long("Confirm the fix", message, "是", "否"));
    EXPECT_GT(seen.height, 0);
    EXPECT_LE(seen.y + seen.height, seen.screen_h);
    EXPECT_LT(seen.last, 1.0) << "the rest of the list is reached by scrolling";
    EXPECT_EQ(seen.wrap, "word");
    EXPECT_TRUE(seen.buttons);
}

// On a display of high scale the review dialog's texts still wrap inside
// it: none is clipped at the right edge.
TEST_F(WorkflowTest, ReviewDialogTextsWrapToTheDialogsWidth) {
    MQ_NEED_DISPLAY();
    call({"tk", "scaling", 2.0});
    ui::App& a = window();
    a.docx_path.set(write_paper(dir, "p.docx"));
    a._run();
    ASSERT_FALSE(a._review_dialogs.empty());
    auto& d = *a._review_dialogs.back();
    tk->pump_for(300);
    settle();
    const std::string body = d.win->content();
    const int width = static_cast<int>(a.root.call({"winfo", "width", body}).as_int());
    ASSERT_GT(width, 100);
    int wrapped = 0;
    for (const ui::tk::Obj& w : a.root.call({"pack", "slaves", body}).elements()) {
        if (a.root.call({"winfo", "class", w}).str() != "Label") continue;
        const int wrap = static_cast<int>(a.root.call({"winfo", "pixels", w, a.root.call({w, "cget", "-wraplength"})}).as_int());
        const int right = static_cast<int>(a.root.call({"winfo", "x", w}).as_int()) + wrap;
        if (wrap > 0) ++wrapped;
        EXPECT_LE(right, width) << a.root.call({w, "cget", "-text"}).str();
    }
    EXPECT_GT(wrapped, 0);
    shot("review_dialog_scaled");
}

}  // namespace
}  // namespace mq::test

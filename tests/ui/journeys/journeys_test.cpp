// Journeys through the whole window, as a user makes them: each style
// guide on a real paper from pick to saved reports and the fixed copy, a
// school template, a language switch halfway through, and every screen
// size from the smallest the window allows to a large one.
#include <filesystem>
#include <set>

#include "support/docx_builder.h"
#include "ui/journeys/journey_fixture.h"

namespace mq::test {
namespace {

namespace fs = std::filesystem;

TEST_F(JourneyTest, EachStyleGuideFromPickToFixedCopyAndReports) {
    MQ_NEED_DISPLAY();
    ui::App& a = open();
    const std::string paper = corpus_paper("my paper.docx");
    const std::string original = bytes_of(paper);
    pick_paper(paper);
    EXPECT_EQ(text_of(a._paper_name), "my paper.docx");

    const std::pair<const char*, const char*> guides[] = {
        {"src_apa_student", "APA-Student"}, {"src_apa_pro", "APA-Professional"}, {"src_mla", "MLA"},
        {"src_ieee", "IEEE-Conference"},    {"src_ieee_journal", "IEEE-Journal"},
    };
    int round = 0, copies = 0;
    std::set<std::string> spec_lines;  // one per guide in the saved reports
    for (const auto& [mode, spec] : guides) {
        SCOPED_TRACE(spec);
        const std::string stem = std::string(spec) + "_";
        pick_source(mode);
        EXPECT_EQ(a.spec_key.get(), spec);
        EXPECT_EQ(a._check_btn->text(), a.tr("btn_check"));

        check_through_review();
        ASSERT_EQ(a._phase, "results") << a._status_spec.text;
        ASSERT_GT(a._last_issues.value_or(0), 0);
        const int n = *a._last_issues;
        EXPECT_EQ(a._check_btn->text(), a.tr("btn_fix_n", n));
        EXPECT_EQ(a._status_spec.text, n == 1 ? a.tr("state_issue_one") : a.tr("state_issues", n));
        EXPECT_EQ(text_of(a.status_lbl), a._status_spec.text);

        // Both reports of the check.
        const std::string docx = (dir / (stem + "report.docx")).string();
        const std::string md = (dir / (stem + "report.md")).string();
        boxes.save_answers = {docx, md};
        press(a._save_btn);
        press(a._save_btn);
        EXPECT_EQ(bytes_of(docx).substr(0, 2), "PK");
        EXPECT_EQ(bytes_of(md).rfind("# Margent Quire", 0), 0u);
        const std::string text = bytes_of(md);
        const std::size_t at = text.find("- Spec: ");
        ASSERT_NE(at, std::string::npos);
        spec_lines.insert(text.substr(at, text.find('\n', at) - at));

        // The third round switches the language between check and fix:
        // the result survives and speaks Chinese.
        if (round == 2) {
            click(a._hdr_lang_link);
            ASSERT_EQ(a.lang, "zh");
            EXPECT_EQ(a._phase, "results");
            EXPECT_EQ(a._check_btn->text(), ui::t("zh", "btn_fix_n", n));
            EXPECT_EQ(text_of(a.status_lbl), n == 1 ? ui::t("zh", "state_issue_one") : ui::t("zh", "state_issues", n));
            shot("result_zh");
        }

        // Fix: the preview asks for confirmation, the copy goes where the
        // save dialog says, and the folder opens from the primary button.
        const std::string out = (dir / (stem + "fixed.docx")).string();
        boxes.yes = true;
        boxes.save_answers = {out};
        boxes.boxes.clear();
        press(a._check_btn);
        if (a._phase == "results") {
            // Nothing the fix writes would change the paper: nothing is
            // written, and what stands is named as the student's to correct.
            EXPECT_EQ(a._status_spec.text, a._needs_hand.empty() ? a.tr("msg_no_change")
                                                                 : a.tr_spec(a._needs_hand_spec("state_needs_hand_n")));
            EXPECT_FALSE(fs::exists(out));
            EXPECT_EQ(bytes_of(paper), original);
            ASSERT_NE(round, 2) << "the language round needs a copy";
            ++round;
            continue;
        }
        ++copies;
        ASSERT_EQ(a._phase, "fixed") << a._status_spec.text;
        ASSERT_FALSE(boxes.boxes.empty());
        EXPECT_EQ(boxes.boxes.front(), "ask: " + a.tr("msg_fix_confirm_title"));
        EXPECT_EQ(boxes.boxes.back(), "info: " + a.tr("msg_fix_done_title"));
        EXPECT_EQ(bytes_of(out).substr(0, 2), "PK");
        EXPECT_EQ(a._check_btn->text(), a.tr("btn_review"));
        // "All fixes applied" only when the fix leaves nothing to the student.
        EXPECT_EQ(text_of(a.status_lbl), a._needs_hand.empty()
                                             ? a.tr("state_fixed")
                                             : a.tr_spec(a._needs_hand_spec("state_fixed_needs_hand_n")));
        const std::size_t opened = opener.opened.size();
        press(a._check_btn);
        ASSERT_EQ(opener.opened.size(), opened + 1);
        EXPECT_EQ(opener.opened.back(), dir.string());
        if (round == 2) {
            shot("fixed_zh");
            click(a._hdr_lang_link);
            ASSERT_EQ(a.lang, "en");
        }
        EXPECT_EQ(bytes_of(paper), original) << "the input paper is never written";
        ++round;
    }
    EXPECT_EQ(spec_lines.size(), std::size(guides));
    EXPECT_GE(copies, 3) << "most guides find something to rewrite in the paper";
    shot("fixed");
    EXPECT_EQ(err.str(), "");
}

TEST_F(JourneyTest, SchoolTemplateBuiltInCodeSetsThePageOfCheckAndFix) {
    MQ_NEED_DISPLAY();
    ui::App& a = open();
    // A school template with 1.5-inch left and right margins.
    const std::string tpl = (dir / "school template.docx").string();
    mq::testing::DocxBuilder()
        .body("<w:p><w:r><w:t>Template</w:t></w:r></w:p><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/>"
              "<w:pgMar w:top=\"1440\" w:right=\"2160\" w:bottom=\"1440\" w:left=\"2160\" w:header=\"720\" "
              "w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>")
        .write(tpl);
    pick_source("src_school");
    dialogs.answers = {tpl};
    click(a._tpl_name);
    EXPECT_EQ(a.school_template.get(), tpl);
    const std::string paper = built_paper("paper.docx");
    const std::string original = bytes_of(paper);
    pick_paper(paper);

    check_through_review();
    ASSERT_EQ(a._phase, "results") << a._status_spec.text;
    ASSERT_TRUE(a._checked_target);
    ASSERT_TRUE(a._checked_target->page.find("margin_left_in"));
    EXPECT_EQ(a._checked_target->page.find("margin_left_in")->as_float(), 1.5);

    const std::string out = (dir / "fixed.docx").string();
    boxes.save_answers = {out};
    press(a._check_btn);
    ASSERT_EQ(a._phase, "fixed") << a._status_spec.text;
    // The copy, checked again against the template, keeps the template's margins.
    pick_paper(out);
    check_through_review();
    ASSERT_EQ(a._phase, "results") << a._status_spec.text;
    ASSERT_TRUE(a._last_report);
    EXPECT_EQ(a._last_report->markdown.find("left margin  (Expected: 1.5\" | Actual: 1.0\""), std::string::npos)
        << a._last_report->markdown;
    EXPECT_EQ(bytes_of(paper), original);
    EXPECT_EQ(err.str(), "");
}

TEST_F(JourneyTest, FromTheSmallestToALargeScreenEverythingStaysInside) {
    MQ_NEED_DISPLAY();
    ui::App& a = open();
    pick_paper(built_paper("p.docx"));
    check_through_review();
    ASSERT_EQ(a._phase, "results");
    const std::string sizes[] = {std::to_string(a._geometry.min_w) + "x" + std::to_string(a._geometry.min_h),
                                 "1024x700", "1366x768", "1920x1080", "2560x1440"};
    for (const std::string& size : sizes) {
        SCOPED_TRACE(size);
        tk->call({"wm", "geometry", ".", size + "+0+0"});
        tk->pump_for(120);
        settle();
        const int root_w = winfo("width", ".");
        for (const std::string& w : {a._left_card->path(), a._right_card->path()}) {
            EXPECT_TRUE(tk->call({"winfo", "ismapped", w}).as_bool()) << w;
            EXPECT_GT(winfo("width", w), 150) << w;
            EXPECT_LE(winfo("rootx", w) - winfo("rootx", ".") + winfo("width", w), root_w) << w;
        }
        // The primary button is reachable and still shows the result.
        EXPECT_EQ(a._check_btn->text(), a.tr("btn_fix_n", *a._last_issues));
        EXPECT_GT(winfo("width", a._check_btn->canvas()), 40);
        shot("size_" + size);
    }
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace mq::test

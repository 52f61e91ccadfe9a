// The window stays usable whatever the paper or the destination is: each
// bad pick fails inline, the next good paper is checked and fixed, a paper
// of some 300 pages goes through check and fix, odd characters in paths
// stay literal, and no toolkit error trace appears.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/docx_builder.h"
#include "ui/dialogs/review.h"
#include "ui/journeys/journey_fixture.h"

namespace mq::test {
namespace {

namespace fs = std::filesystem;

TEST_F(JourneyTest, BadPapersFailInlineAndTheNextPaperStillWorks) {
    MQ_NEED_DISPLAY();
    ui::App& a = open();
    const std::string damaged = (dir / "damaged.docx").string();
    std::ofstream(damaged, std::ios::binary) << "PK\x03\x04 not really a zip";
    const std::string folder = (dir / "looks like a paper.docx").string();
    fs::create_directories(folder);
    const std::string vanishing = built_paper("vanishing.docx");

    struct Case {
        std::string path;
        std::string status_prefix;  // of the inline failure
        bool vanish;                // removed between pick and check
    };
    const Case cases[] = {
        {damaged, a.tr("msg_read_error_title") + " \u2014 ", false},
        {folder, a.tr("state_missing_paper"), false},
        {vanishing, a.tr("state_missing_paper"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        pick_paper(c.path);
        if (c.vanish) fs::remove(c.path);
        press(a._check_btn);
        // A review dialog only opens for a readable paper; confirm it if so.
        if (!a._review_dialogs.empty() && a._review_dialogs.back()->win->exists())
            tk->call({"event", "generate", a._review_dialogs.back()->win->primary_button()->canvas(), "<Button-1>",
                      "-x", 5, "-y", 5});
        settle();
        EXPECT_EQ(a._phase, "error");
        EXPECT_EQ(a._status_spec.kind, "err");
        EXPECT_EQ(a._status_spec.text.rfind(c.status_prefix, 0), 0u) << a._status_spec.text;
        EXPECT_FALSE(a._busy);
        EXPECT_TRUE(boxes.boxes.empty()) << "failures show inline, never as a box";
    }

    // A good paper whose path holds spaces, Chinese and Tcl syntax.
    const fs::path odd = dir / "论文 [exec rm] $HOME {x};";
    fs::create_directories(odd);
    const std::string paper = built_paper("tmp.docx");
    const std::string good = (odd / "期末 论文 $x [1].docx").string();
    fs::rename(paper, good);
    const std::string original = bytes_of(good);
    pick_paper(good);
    EXPECT_EQ(text_of(a._paper_name), "期末 论文 $x [1].docx");
    check_through_review();
    ASSERT_EQ(a._phase, "results") << a._status_spec.text;
    const std::string out = (odd / "修订 {copy}.docx").string();
    boxes.save_answers = {out};
    press(a._check_btn);
    ASSERT_EQ(a._phase, "fixed") << a._status_spec.text;
    EXPECT_TRUE(fs::is_regular_file(out));
    press(a._check_btn);
    ASSERT_FALSE(opener.opened.empty());
    EXPECT_EQ(opener.opened.back(), odd.string());
    EXPECT_EQ(bytes_of(good), original);
    EXPECT_EQ(err.str(), "") << "no toolkit error trace";
}

TEST_F(JourneyTest, ReadOnlyDestinationLeavesTheResultAndNoCopy) {
    MQ_NEED_DISPLAY();
    ui::App& a = open();
    const std::string paper = built_paper("p.docx");
    pick_paper(paper);
    check_through_review();
    ASSERT_EQ(a._phase, "results");
    // Permissions do not bind root, so there the folder is one no process
    // may create files in.
    fs::path locked = "/proc/self";
    if (::geteuid() != 0) {
        locked = dir / "locked";
        fs::create_directories(locked);
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    }
    boxes.save_answers = {(locked / "fixed.docx").string()};
    press(a._check_btn);
    EXPECT_EQ(a._phase, "results");
    EXPECT_EQ(a._status_spec.text.rfind(a.tr("msg_fix_error_title") + " \u2014 ", 0), 0u) << a._status_spec.text;
    EXPECT_FALSE(fs::exists(locked / "fixed.docx"));
    EXPECT_TRUE(a._last_output.empty());
    // The window goes on: the next destination works.
    boxes.save_answers = {(dir / "fixed.docx").string()};
    press(a._check_btn);
    EXPECT_EQ(a._phase, "fixed") << a._status_spec.text;
    EXPECT_EQ(err.str(), "");
}

// About 300 pages at its own 10 pt single spacing: two paragraphs of 240
// words a page in Comic Sans, a heading every ten pages, a table now and
// then.
std::string long_paper_body() {
    std::string words;
    for (int i = 0; i < 24; ++i) words += "The results of the survey were read against the earlier study. ";
    const std::string para = "<w:p><w:pPr><w:spacing w:line=\"240\" w:lineRule=\"auto\"/></w:pPr><w:r><w:rPr>"
                             "<w:rFonts w:ascii=\"Comic Sans MS\" w:hAnsi=\"Comic Sans MS\"/><w:sz w:val=\"20\"/>"
                             "</w:rPr><w:t>" + words + "</w:t></w:r></w:p>";
    std::string body;
    for (int page = 0; page < 300; ++page) {
        if (page % 10 == 0)
            body += "<w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Part " + std::to_string(page / 10 + 1) +
                    "</w:t></w:r></w:p>";
        if (page % 25 == 12)
            body += "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>Cell</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r><w:t>" +
                    std::to_string(page) + "</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
        body += para;
        body += para;
    }
    return body;
}

TEST_F(JourneyTest, ThreeHundredPagePaperIsCheckedAndFixedAndTheWindowGoesOn) {
    MQ_NEED_DISPLAY();
    ui::App& a = open();
    const std::string paper = (dir / "long paper.docx").string();
    mq::testing::DocxBuilder().body(long_paper_body()).write(paper);
    const std::string original = bytes_of(paper);
    pick_paper(paper);
    check_through_review();
    ASSERT_EQ(a._phase, "results") << a._status_spec.text;
    ASSERT_TRUE(a._last_report);
    const int n = a._last_issues.value_or(0);
    ASSERT_GT(n, 0);
    EXPECT_EQ(a._check_btn->text(), a.tr("btn_fix_n", n));
    EXPECT_EQ(text_of(a.status_lbl), a._status_spec.text);
    EXPECT_FALSE(a._busy);

    const std::string out = (dir / "long fixed.docx").string();
    boxes.save_answers = {out};
    press(a._check_btn);
    ASSERT_EQ(a._phase, "fixed") << a._status_spec.text;
    EXPECT_EQ(bytes_of(out).substr(0, 2), "PK");
    EXPECT_EQ(bytes_of(paper), original);

    // The copy checks again without the body font, and the window still
    // resizes and draws.
    pick_paper(out);
    check_through_review();
    ASSERT_EQ(a._phase, "results") << a._status_spec.text;
    EXPECT_EQ(a._last_report->markdown.find("Comic Sans"), std::string::npos);
    tk->call({"wm", "geometry", ".", "1024x700+0+0"});
    tk->pump_for(100);
    settle();
    EXPECT_TRUE(tk->call({"winfo", "ismapped", a._right_card->path()}).as_bool());
    shot("long_paper");
    EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace mq::test

// The input rows under the display: picking, replacing and clearing the
// paper, the template row with its clear mark, dropped files, and file
// names shown literally and fitted to their row.
#include "ui/panels/panel_fixture.h"

#include "core/fs.h"
#include "ui/panels/panel_util.h"

namespace mq::test {
namespace {

TEST_F(PanelTest, PaperIsPickedReplacedAndCleared) {
    MQ_NEED_DISPLAY();
    ui::App& a = open_window();
    EXPECT_EQ(text_of(a._paper_name), "Select a document");
    // Tk reports an empty manager for a widget that exists but is not laid out, so this means the
    // clear mark is hidden.
    EXPECT_EQ(call({"winfo", "manager", a._paper_clear}), "");

    // 1536 bytes are exactly 1.5 KB, and a half rounds to the even neighbour, hence "2 KB" below.
    const std::string first = make_file("essay.docx", std::string(1536, 'x'));
    // The answer has to be scripted before the click, because the dialog opens and returns while
    // the click is being handled.
    dialogs.answers = {first};
    click(a._paper_name);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Paper");
    ASSERT_EQ(dialogs.asked[0].types.size(), 2u);
    EXPECT_EQ(dialogs.asked[0].types[0].patterns, "*.docx");
    EXPECT_EQ(a.docx_path.get(), first);
    EXPECT_EQ(text_of(a._paper_name), "essay.docx");
    EXPECT_EQ(text_of(a._paper_sub), "2 KB");
    EXPECT_EQ(a._phase, "ready");
    EXPECT_EQ(call({"winfo", "manager", a._paper_clear}), "place");

    // A result on screen goes when another paper is picked; a cancelled
    // dialog changes nothing.
    a._checked_path = first;
    // The result state is set by hand, without running a check, since only its survival or reset
    // matters here.
    a._phase = "results";
    dialogs.answers = {""};
    // The size line opens the same dialog as the name, and so does the row's inner frame further
    // down.
    click(a._paper_sub);
    EXPECT_EQ(a.docx_path.get(), first);
    EXPECT_EQ(a._phase, "results");
    const std::string second = make_file("notes.txt");
    dialogs.answers = {second};
    click(a._paper_inner);
    // An unsupported file is still stored as the current paper. Only the row's text and colour
    // report it, and the checked path is emptied so the old result no longer belongs to any paper.
    EXPECT_EQ(a.docx_path.get(), second);
    EXPECT_EQ(a._checked_path, "");
    EXPECT_EQ(text_of(a._paper_name), "File type not supported");
    EXPECT_EQ(fg_of(a._paper_name), std::string(ui::ERROR));

    // The clear mark forgets the paper without opening the dialog; not
    // while a check runs.
    a._busy = true;
    click(a._paper_clear);
    EXPECT_EQ(a.docx_path.get(), second);
    a._busy = false;
    // Counting the dialogs before the click shows that a click on the mark does not also reach the
    // row's own handler, which would ask for a file.
    const std::size_t asked = dialogs.asked.size();
    click(a._paper_clear);
    EXPECT_EQ(dialogs.asked.size(), asked);
    EXPECT_EQ(a.docx_path.get(), "");
    EXPECT_EQ(text_of(a._paper_name), "Select a document");
    EXPECT_EQ(call({"winfo", "manager", a._paper_clear}), "");
}

TEST_F(PanelTest, DropsAndHoverKeepToThePaperRow) {
    MQ_NEED_DISPLAY();
    ui::App& a = open_window();
    // An empty drop must be accepted and leave the paper unset.
    a._on_dropped_files({});
    EXPECT_EQ(a.docx_path.get(), "");
    a._on_dropped_files({"/tmp/slides.pptx", "/tmp/paper.docx"});
    // With several files dropped the first one counts, even though it is unsupported and the
    // second would have been fine.
    EXPECT_EQ(a.docx_path.get(), "/tmp/slides.pptx");
    EXPECT_EQ(text_of(a._paper_name), "File type not supported");

    // Without a native drop target the hint never promises drag and drop.
    tk->call({"event", "generate", a._paper_name, "<Enter>"});
    EXPECT_EQ(text_of(a._drop_hint), a.tr("drop_hint_click"));
    EXPECT_EQ(fg_of(a._drop_hint), std::string(ui::PRIMARY));
    EXPECT_EQ(text_of(a._paper_name), "File type not supported");
    // Setting the flag by hand stands in for native drop support, so both hover texts can be
    // checked on any display.
    a._drop_target = true;
    a._set_drop_hover(true);
    EXPECT_EQ(text_of(a._drop_hint), "Drop your document here");
    a._set_drop_hover(false);
    EXPECT_EQ(text_of(a._drop_hint), "or drag and drop your file here");
}

TEST_F(PanelTest, TemplateRowShowsPicksAndClearsWithoutTheDialog) {
    MQ_NEED_DISPLAY();
    ui::App& a = open_window();
    pick_source("src_school");
    EXPECT_EQ(text_of(a._tpl_name), "Choose a template");
    const std::string tpl = make_file("Uni Template.pdf");
    dialogs.answers = {tpl};
    click(a._tpl_name);
    EXPECT_EQ(dialogs.asked.back().title, "University template");
    EXPECT_EQ(a.school_template.get(), tpl);
    // `_full_text` keeps the whole text under the label's path, while the label may show a
    // shortened one. The two agree here because the name fits.
    EXPECT_EQ(a._full_text[a._tpl_name], "●   Uni Template.pdf");
    EXPECT_EQ(text_of(a._tpl_name), "●   Uni Template.pdf");
    EXPECT_EQ(fg_of(a._tpl_name), std::string(ui::PRIMARY));
    EXPECT_TRUE(packed(a._tpl_clear));
    // The "✕" stands before the chevron in the row's marks.
    const std::string right = call({"winfo", "parent", a._tpl_clear});
    // Tk lists packed children in packing order, so index 0 means the mark was put ahead of the
    // chevron when it reappeared, not appended after it.
    EXPECT_EQ(call({"lindex", tk->call({"pack", "slaves", right}), 0}), a._tpl_clear);

    const std::size_t asked = dialogs.asked.size();
    click(a._tpl_clear);
    EXPECT_EQ(dialogs.asked.size(), asked);
    EXPECT_EQ(a.school_template.get(), "");
    EXPECT_EQ(text_of(a._tpl_name), "Choose a template");
    EXPECT_EQ(fg_of(a._tpl_name), std::string(ui::TEXT_3));
    EXPECT_FALSE(packed(a._tpl_clear));
}

TEST_F(PanelTest, AiClearKeepsTheOtherInputsAndTheRecents) {
    MQ_NEED_DISPLAY();
    ui::App& a = open_window();
    pick_source("src_ai");
    const std::string ai = make_file("rules.yaml", "font_family: Arial\n");
    dialogs.answers = {ai};
    a._pick_ai_config();
    // The picker is called directly here, so the settling that `click` would have done is needed
    // before the row is read.
    settle();
    EXPECT_EQ(text_of(a._ai_name), "Imported · rules.yaml");
    EXPECT_TRUE(packed(a._ai_clear));
    // Plain values are enough for these two; the test only needs to see that clearing the AI row
    // leaves them alone.
    a.docx_path.set("/tmp/p.docx");
    a.school_template.set("/tmp/t.docx");
    click(a._ai_clear);
    EXPECT_EQ(a.ai_json.get(), "");
    EXPECT_EQ(a.docx_path.get(), "/tmp/p.docx");
    EXPECT_EQ(a.school_template.get(), "/tmp/t.docx");
    EXPECT_EQ(a.source_mode.get(), "src_ai");
    EXPECT_EQ(text_of(a._ai_name), "Not imported");
    EXPECT_FALSE(packed(a._ai_clear));
    EXPECT_EQ(a._ai_recent_items, std::vector<std::string>{ai});

    a._clear_input("everything");  // no such input: nothing happens
    EXPECT_EQ(a.docx_path.get(), "/tmp/p.docx");
}

// Names that are Tcl syntax or Chinese are shown as they are, and fitted
// into the row at three widths without the row's room shrinking.
TEST_F(PanelTest, FileNamesShowLiterallyAndFitTheirRow) {
    MQ_NEED_DISPLAY();
    ui::App& a = open_window();
    // A separate toplevel lets the row's width be forced without the main window's layout having a
    // say.
    const std::string top = ".fit";
    tk->call({"toplevel", top, "-bg", std::string(ui::SURFACE)});
    const std::string holder = top + ".f";
    tk->call({"frame", holder, "-bg", std::string(ui::SURFACE)});
    tk->call({"pack", holder, "-fill", "x", "-expand", 1});
    auto [lbl, clear] = a._select_field(holder, "row_template_placeholder", [] {}, [] {});
    // The mark is packed as in a row with a chosen file, so the text has to share the width with
    // it.
    tk->call({"pack", clear, "-side", "right"});
    const std::string left = call({"winfo", "parent", lbl});
    const std::string font = call({lbl, "cget", "-font"});
    // Measures with the label's own font, so the widths compare directly with the room in pixels.
    auto width_of = [&](const std::string& t) {
        return static_cast<int>(tk->call({"font", "measure", font, t}).as_int());
    };

    for (const std::string name : {"[exec rm -rf ~] $HOME {x} \\n;.docx", "毕业论文格式模板（最终版）第三稿修订.docx"}) {
        const std::string full = "●   " + name;
        for (const int w : {900, 260, 120}) {
            tk->call({"wm", "geometry", top, std::to_string(w) + "x40"});
            settle();
            // The whole text has to be stored first, because the fit is given only the label's
            // path.
            a._full_text[lbl] = full;
            a._fit_field_label(lbl);
            settle();
            const int room = winfo("width", left);
            EXPECT_GT(room, w / 2) << "the text's frame spans the row";
            const std::string shown = text_of(lbl);
            if (w == 900) {
                EXPECT_EQ(shown, full);
            } else {
                ASSERT_NE(shown, full);
                // The ellipsis is one character but three bytes in UTF-8, so the last three bytes
                // are compared and then cut off to get the prefix.
                ASSERT_GE(shown.size(), 3u);
                EXPECT_EQ(shown.substr(shown.size() - 3), "…");
                const std::string body = shown.substr(0, shown.size() - 3);
                EXPECT_EQ(full.compare(0, body.size(), body), 0) << "a prefix of the whole text";
                EXPECT_LE(width_of(shown), room - 8);
                // Characters are counted as code points, and the leading bullet with its three
                // spaces already makes four. At 260 px at least six characters of the name must
                // therefore remain, while at 120 px the bullet alone would do.
                EXPECT_GE(ui::char_count(body), w == 260 ? 10u : 1u) << "no collapse to the ellipsis";
            }
            // A second fit at the same size changes nothing.
            a._fit_field_label(lbl);
            settle();
            EXPECT_EQ(text_of(lbl), shown);
            // If the shortened label let its frame shrink, the next fit would see less room and
            // cut again, so the width has to stay the same across fits.
            EXPECT_EQ(winfo("width", left), room);
        }
    }
    tk->call({"destroy", top});
}

}  // namespace
}  // namespace mq::test

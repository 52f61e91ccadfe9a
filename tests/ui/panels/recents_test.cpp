// Recent sources in the panel: restored at start, remembered on save and
// import, offered in the two lists, reused, and a vanished or damaged
// entry handled quietly.
#include <cstdio>
#include <fstream>

#include "ui/panels/panel_fixture.h"
#include "ui/services/recents.h"

namespace mq::test {
namespace {

// Both keys matter to the assertions: the recent list is checked for "Arial 11pt", built from
// family and size, and the row text for "2 fields".
Map answers(const char* family, double size) {
    Map m;
    m["font_family"] = Value(family);
    m["font_size_pt"] = Value(size);
    return m;
}

TEST_F(PanelTest, RestoreTakesTheNewestExistingAiFileOrNothing) {
    MQ_NEED_DISPLAY();
    // The last argument of each add call ranks the entries. The newest AI entry (2.0) names a path
    // that does not exist, so the restore has to pass over it and take the file stamped 1.0.
    const std::string older = make_file("older.yaml");
    Value store = ui::add_ai(ui::_empty(), older, ui::MAX, 1.0);
    store = ui::add_ai(store, "/nonexistent/newer.yaml", ui::MAX, 2.0);
    store = ui::add_manual(store, Value(answers("Arial", 12)), ui::MAX, 3.0);
    // The store has to be on disk before the window opens, because the restore happens during
    // start. The last source is src_ai although the manual entry (3.0) is the newest, so the last
    // source decides what comes back.
    ASSERT_TRUE(ui::save_recents(ui::set_last_source(store, "src_ai")));
    ui::App& a = open_window();
    EXPECT_EQ(a.ai_json.get(), older);
    EXPECT_EQ(a.source_mode.get(), "src_ai");
    EXPECT_EQ(a.spec_key.get(), "");
    EXPECT_TRUE(packed(a._ai_frame));
    EXPECT_EQ(text_of(a._ai_name), "Imported · older.yaml");
    // The stored manual answers stay out of the panel because the last source was the AI file.
    EXPECT_TRUE(a.questionnaire_data.empty());

    // No remembered file left: nothing restored, not the manual answers either.
    app.reset();
    // With this file gone both AI entries point nowhere, so the start falls back to the default
    // source.
    std::remove(older.c_str());
    ui::App& b = open_window();
    EXPECT_EQ(b.source_mode.get(), "src_apa_student");
    EXPECT_EQ(b.ai_json.get(), "");
    EXPECT_TRUE(b.questionnaire_data.empty());
}

TEST_F(PanelTest, RestoreOfManualAnswersAndACorruptFile) {
    MQ_NEED_DISPLAY();
    // An empty answer map still counts as an entry: the manual mode comes back, with nothing
    // filled in.
    ASSERT_TRUE(ui::save_recents(ui::set_last_source(ui::add_manual(ui::_empty(), Value(Map{})), "src_manual")));
    ui::App& a = open_window();
    EXPECT_EQ(a.source_mode.get(), "src_manual");
    EXPECT_TRUE(a.questionnaire_data.empty());
    EXPECT_EQ(text_of(a._q_name), "Not filled in");
    app.reset();

    // The temporary stream closes at the end of this statement, so the damaged file is complete
    // before the next window reads it.
    std::ofstream(ui::recents_file()) << "{not json";
    ui::App& b = open_window();
    EXPECT_EQ(b.source_mode.get(), "src_apa_student");
    b.questionnaire_data = answers("Times New Roman", 12);
    // Saving over the unreadable file starts a new store, which then holds just this one entry.
    b._remember_manual();
    const Value stored = ui::load_recents();
    EXPECT_EQ(*stored.as_map()->find("last_source")->as_text(), "src_manual");
    EXPECT_EQ(stored.as_map()->find("manual")->as_list()->size(), 1u);
}

TEST_F(PanelTest, RecentQuestionnairesAreOfferedAndReused) {
    MQ_NEED_DISPLAY();
    ui::App& a = open_window();
    EXPECT_EQ(call({"lindex", tk->call({a._manual_recent, "cget", "-values"}), 0}), "No recent items");
    pick(a._manual_recent, 0);  // the placeholder leads nowhere
    EXPECT_TRUE(a.questionnaire_data.empty());
    EXPECT_EQ(a.source_mode.get(), "src_apa_student");

    // The third round repeats the first. The front goes Arial, Georgia, Arial, and two entries
    // remain instead of three.
    for (const auto& [family, size] : {std::pair{"Arial", 11.0}, {"Georgia", 12.0}, {"Arial", 11.0}}) {
        a.questionnaire_data = answers(family, size);
        a._remember_manual();
    }
    const auto lines = tk->call({a._manual_recent, "cget", "-values"}).elements();
    ASSERT_EQ(lines.size(), 2u);  // the same answers twice keep one entry, moved to the front
    EXPECT_EQ(lines[0].str(), "Arial 11pt");
    EXPECT_EQ(lines[1].str(), "Georgia 12pt");

    // Emptying the answers and planting a checked path gives the pick something to change: the
    // answers must come from the stored entry, and the earlier result must be dropped.
    a.questionnaire_data = Map{};
    a._checked_path = "/tmp/x.docx";
    pick(a._manual_recent, 1);
    EXPECT_EQ(a.source_mode.get(), "src_manual");
    EXPECT_EQ(*a.questionnaire_data.find("font_family")->as_text(), "Georgia");
    EXPECT_EQ(text_of(a._q_name), "Filled in · 2 fields");
    // The box is blank again after the pick; the row text above shows what was loaded.
    EXPECT_EQ(call({a._manual_recent, "get"}), "");
    EXPECT_EQ(a._checked_path, "");
    // The answers picked move to the front, so the next start restores them.
    EXPECT_EQ(ui::load_recents().as_map()->find("manual")->as_list()->size(), 2u);
    EXPECT_EQ(tk->call({a._manual_recent, "cget", "-values"}).elements().at(0).str(), "Georgia 12pt");
    // Closing the first window makes the second one start from the file on disk, not from the
    // panel's memory.
    app.reset();
    ui::App& b = open_window();
    EXPECT_EQ(b.source_mode.get(), "src_manual");
    EXPECT_EQ(*b.questionnaire_data.find("font_family")->as_text(), "Georgia");
}

TEST_F(PanelTest, RecentAiFilesAreReusedAndVanishedOnesDropped) {
    MQ_NEED_DISPLAY();
    ui::App& a = open_window();
    // Both files have the same name at different paths, so the visible lines are identical and
    // only the position in _ai_recent_items tells them apart.
    const std::string one = make_file("same.yaml"), two = make_file("same.yaml");
    for (const std::string& p : {one, two}) {
        // One scripted answer per import; the queue is used up by the dialog that _pick_ai_config
        // opens.
        dialogs.answers = {p};
        a._pick_ai_config();
    }
    EXPECT_EQ(a.source_mode.get(), "src_apa_student") << "an import alone switches no source";
    ASSERT_EQ(a._ai_recent_items, (std::vector<std::string>{two, one}));
    EXPECT_EQ(call({"lindex", tk->call({a._ai_recent, "cget", "-values"}), 1}), "same.yaml");

    pick(a._ai_recent, 1);
    EXPECT_EQ(a.ai_json.get(), one);
    EXPECT_EQ(a.source_mode.get(), "src_ai");
    EXPECT_TRUE(packed(a._export_btn->path()));
    // The file picked moves to the front.
    EXPECT_EQ(a._ai_recent_items, (std::vector<std::string>{one, two}));

    std::remove(two.c_str());
    pick(a._ai_recent, 1);  // deleted after the list was filled
    EXPECT_EQ(a.ai_json.get(), one);
    EXPECT_EQ(a._ai_recent_items, std::vector<std::string>{one});
    EXPECT_EQ(ui::load_recents().as_map()->find("ai")->as_list()->size(), 1u);
    EXPECT_TRUE(dialogs.errors.empty());
}

// A broken file imported first, then a good one picked from the list: the
// next start restores the good one.
TEST_F(PanelTest, TheNextStartRestoresTheFilePickedLast) {
    MQ_NEED_DISPLAY();
    // The broken file exists on disk, so a check for existence alone would not keep it from being
    // restored.
    const std::string good = make_file("good.yaml"), broken = make_file("broken.yaml", "{not yaml");
    ui::App& a = open_window();
    for (const std::string& p : {good, broken}) {
        dialogs.answers = {p};
        a._pick_ai_config();
    }
    ASSERT_EQ(a._ai_recent_items.front(), broken);
    pick(a._ai_recent, 1);
    ASSERT_EQ(a.ai_json.get(), good);
    app.reset();
    ui::App& b = open_window();
    EXPECT_EQ(b.ai_json.get(), good);
    EXPECT_EQ(text_of(b._ai_name), "Imported · good.yaml");
}

// A paper deleted after it was picked shows as missing, in both languages.
TEST_F(PanelTest, APaperDeletedAfterItWasPickedShowsAsMissing) {
    MQ_NEED_DISPLAY();
    ui::App& a = open_window();
    const std::string paper = make_file("essay.docx", std::string(1536, 'x'));
    dialogs.answers = {paper};
    a._pick_docx();
    ASSERT_EQ(text_of(a._paper_name), "essay.docx");
    // The file vanishes between the pick and the run, so the panel still holds a path that was
    // valid when chosen.
    std::remove(paper.c_str());
    a._run();
    // Switching the language must write the missing state again in the new language and not bring
    // the file name back.
    for (const std::string lang : {"en", "zh"}) {
        a._set_lang(lang);
        EXPECT_EQ(text_of(a._paper_name), ui::t(lang, "st_paper_missing")) << lang;
        EXPECT_EQ(text_of(a._paper_sub), ui::t(lang, "paper_support")) << lang;
    }
}

}  // namespace
}  // namespace mq::test

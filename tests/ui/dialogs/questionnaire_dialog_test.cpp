// The manual questionnaire under a real window: controls by schema type,
// saving with its refusals and range question, the heading table, the
// reference-style pre-fill, folding sections, reopening, both languages,
// and answers that the command line reads into the same target.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cli/target_options.h"
#include "core/json.h"
#include "engine/questionnaire/build_target.h"
#include "ui/dialogs/questionnaire_fixture.h"
#include "ui/services/questionnaire_labels.h"
#include "ui/services/recents.h"

namespace mq::test {
namespace {

using ui::QuestionnaireDialog;

// The saved answer of `key`; none when absent.
Value answer(const Map& q, const char* key) {
    const Value* v = q.find(key);
    // An absent key and a key holding a default Value look the same here, so tests that care about
    // absence ask contains() instead.
    return v ? *v : Value();
}

// The entry widget whose text variable is that of `key`'s control.
std::string entry_of(QuestionnaireDialog& d, const std::string& key) {
    ui::tk::Interp& tk = d.tk;
    // Walks the widget tree under the form's body with an explicit stack. A key without a control
    // throws from at(), while a control that has no Entry gives an empty path.
    std::vector<std::string> todo{d.body};
    while (!todo.empty()) {
        const std::string w = todo.back();
        todo.pop_back();
        // The class comes first because a frame has no -textvariable option, and asking for it
        // would raise an error.
        if (tk.call({"winfo", "class", w}).str() == "Entry" &&
            tk.call({w, "cget", "-textvariable"}).str() == d.vars_.at(key).var->name())
            return w;
        for (const auto& c : tk.call({"winfo", "children", w}).elements()) todo.push_back(c.str());
    }
    return {};
}

TEST(QuestionnairePlacement, WidthFollowsTheScaleWithinTheScreenAndTheLeftEdgeStaysInside) {
    struct Case {
        double scale;
        int screen_w, width;
    };
    // The base width is 840 at scale 1.0, and the cap is the screen width less 16. So 1.5 gives
    // 1260 and 1.25 gives 1050, while an 800 pixel screen limits the form to 784.
    for (const Case& c : {Case{1.0, 1920, 840}, Case{1.5, 1920, 1260}, Case{1.0, 800, 784}, Case{1.25, 1600, 1050}})
        EXPECT_EQ(ui::questionnaire_width(c.scale, c.screen_w), c.width) << c.scale << " on " << c.screen_w;
    EXPECT_EQ(ui::clamp_dialog_x(200, 800, 784), 8);    // past the right edge: moved left
    EXPECT_EQ(ui::clamp_dialog_x(-40, 1920, 840), 8);   // left of the screen: moved right
    // The margin is 8 pixels on either side. From 1200 the dialog would end at 2040 on a 1920
    // pixel screen, so it moves to 1920 - 840 - 8 = 1072.
    EXPECT_EQ(ui::clamp_dialog_x(1200, 1920, 840), 1072);
    EXPECT_EQ(ui::clamp_dialog_x(300, 1920, 840), 300);
}

TEST_F(QuestionnaireTest, FreshFormShowsEveryKindUnsetAndSavesOnlyWhatItShows) {
    MQ_NEED_DISPLAY();
    tk->call({"tk", "scaling", 96.0 / 72.0});  // 96 pixels an inch: scale 1.0
    QuestionnaireDialog& d = open();
    EXPECT_GE(d.q_width, 840);  // wider only where the heading table needs it
    EXPECT_LE(d.q_width, winfo("screenwidth", ".") - 16);
    EXPECT_EQ(d.sections.size(), 5u);
    EXPECT_TRUE(d.touched.empty());
    // One control for each schema field: a field added to the schema without a control on the form
    // shows up here.
    EXPECT_EQ(d.vars_.size(), engine::questionnaire_schema().size());
    // Choices, yes/no and the column count start unset; entries start
    // empty, their defaults shown as grey hints that are no answers.
    for (const char* key : {"columns", "body_alignment", "reference_style", "reference_numbered", "table_lines",
                            "title_page_title_bold", "paper_size"})
        EXPECT_EQ(shown(key), "—") << key;
    EXPECT_EQ(d.vars_.at("columns").kind, "cols");
    EXPECT_EQ(d.vars_.at("reference_numbered").kind, "bool");
    EXPECT_EQ(d.vars_.at("title_page_title_bold").kind, "tri");
    for (const char* key : {"margin_top_in", "font_family", "heading_levels", "reference_hanging_indent_in",
                            "reference_font_family"})
        EXPECT_EQ(shown(key), "") << key;
    settle();
    const std::string margin = entry_of(d, "margin_top_in");
    // The grey hint is a label placed on top of the entry, so the entry's place slaves tell
    // whether it is showing: one when the entry is empty, none once something is typed.
    const auto hints = tk->call({"place", "slaves", margin}).elements();
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(call({hints[0].str(), "cget", "-text"}), "1.0");
    EXPECT_EQ(call({hints[0].str(), "cget", "-fg"}), "#8CA3A8");
    user_sets("margin_top_in", "1.2");  // typed: the hint goes, the value counts
    EXPECT_TRUE(tk->call({"place", "slaves", margin}).elements().empty());
    user_sets("margin_top_in", "");
    EXPECT_EQ(tk->call({"place", "slaves", margin}).elements().size(), 1u);
    save();
    // An untouched form states nothing: no key, so the next check sets no
    // requirement the user never gave.
    EXPECT_TRUE(app->questionnaire_data.empty()) << app->questionnaire_data.size();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].kind, "info");
    EXPECT_EQ(boxes.shown[0].message, "Questionnaire saved. It will be used the next time you run.");
    // The order matters: the answers are remembered while the dialog is still open, and the input
    // panel hears of the change after it has closed.
    EXPECT_EQ(events, (std::vector<std::string>{"remember(open)", "input_changed(closed)"}));
    EXPECT_TRUE(app->_popups.empty());
}

// What is stored is the engine's value, not the label picked: "Two columns" becomes the text "2"
// and Yes or No becomes a real boolean. Typed fields are trimmed but stay text, so 1.25 is saved
// as "1.25". A field left unset gets no key.
TEST_F(QuestionnaireTest, ChoicesAndFlagsSaveTheirEngineValues) {
    MQ_NEED_DISPLAY();
    open();
    user_sets("columns", "Two columns");
    user_sets("body_alignment", "justify");
    user_sets("table_lines", "Three-line (academic)");
    user_sets("reference_style", "My school's own (custom)");
    user_sets("reference_numbered", "No");
    user_sets("title_page_title_bold", "Yes");
    user_sets("abstract_bold", "No");
    user_sets("paper_size", "A4");
    user_sets("reference_font_family", "  Arial ");
    user_sets("margin_top_in", "  1.25 ");
    save();
    const Map& q = app->questionnaire_data;
    EXPECT_EQ(answer(q, "columns"), Value("2"));
    EXPECT_EQ(answer(q, "body_alignment"), Value("justify"));
    EXPECT_EQ(answer(q, "table_lines"), Value("three_line"));
    EXPECT_EQ(answer(q, "reference_style"), Value("custom"));
    EXPECT_EQ(answer(q, "reference_numbered"), Value(false));
    EXPECT_EQ(answer(q, "title_page_title_bold"), Value(true));
    EXPECT_EQ(answer(q, "abstract_bold"), Value(false));
    EXPECT_EQ(answer(q, "paper_size"), Value("A4"));
    EXPECT_EQ(answer(q, "reference_font_family"), Value("Arial"));
    EXPECT_EQ(answer(q, "margin_top_in"), Value("1.25"));
    EXPECT_FALSE(q.contains("title_page_new_page"));
}

// One value typed into one field and what saving makes of it. A warning stops the save, a question
// lets it through after Yes, and with both empty the value is saved without asking.
struct NumberCase {
    const char* key;
    const char* text;
    const char* warning;   // the "Not a number" message, or ""
    const char* question;  // the range line, or ""
    const char* stored;    // after Yes; "" = absent
};

TEST_F(QuestionnaireTest, NumbersAreRefusedOrQuestionedByTheirFieldsRules) {
    MQ_NEED_DISPLAY();
    // The usual range includes its ends, so 6 and 72 pass without a question. A level count must
    // be whole, which refuses 2.5, while 12 is a valid number and is merely questioned. A lone
    // dash counts as unset, and a decimal comma is not accepted.
    const NumberCase cases[] = {
        {"margin_top_in", "1,5", "'Top margin' expects a number, but got: 1,5", "", ""},
        {"margin_top_in", "5", "", "Top margin = 5  (0.2–3.0)", "5"},
        {"font_size_pt", "6", "", "", "6"},
        {"font_size_pt", "72", "", "", "72"},
        {"heading_levels", "12", "", "Heading levels = 12  (0–9)", "12"},
        {"heading_levels", "2.5", "'Heading levels' expects a number, but got: 2.5", "", ""},
        {"margin_left_in", "—", "", "", ""},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.text);
        boxes.shown.clear();
        boxes.answers = {true};
        // The form opens on data with a marker key, so a refused save can be told from one that
        // replaced the answers.
        open({{"marker", "kept"}});
        user_sets(c.key, c.text);
        save();
        const Map& q = app->questionnaire_data;
        if (*c.warning) {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].title, "Not a number");
            EXPECT_EQ(boxes.shown[0].message, c.warning);
            EXPECT_TRUE(q.contains("marker"));
            EXPECT_TRUE(dialog_open());
            // A refused value leaves the dialog open with nothing stored, so the checks below do
            // not apply to it.
            continue;
        }
        if (*c.question) {
            // At least one box, not exactly one: after Yes the save may go on to show its own
            // message.
            ASSERT_GE(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].title, "Outside the usual range");
            EXPECT_EQ(boxes.shown[0].message,
                      std::string("These values are outside the usual range. Save anyway?\n\n") + c.question);
        } else {
            EXPECT_EQ(boxes.shown[0].kind, "info");
        }
        // The stored value is the text as typed, even for a number field.
        if (*c.stored) EXPECT_EQ(answer(q, c.key), Value(c.stored));
        else EXPECT_FALSE(q.contains(c.key));
        EXPECT_FALSE(dialog_open());
    }
}

// What the check would refuse, the dialog refuses at save, by the same
// limits and in the dialog's language; nothing is saved.
TEST_F(QuestionnaireTest, ValuesTheCheckRefusesAreRefusedAtSave) {
    MQ_NEED_DISPLAY();
    struct Case {
        const char* lang;
        const char* key;  // a field, or "h1:<cell>" for a heading-table cell
        const char* text;
        const char* reason;
    };
    // These limits are hard, unlike the usual ranges that merely raise a question. For the margin,
    // Letter is 8.5 in wide, so 7 in on the left leaves 1.5 in before the right margin is taken
    // off. The right one is not filled in here, yet it still counts.
    const Case cases[] = {
        {"en", "font_size_pt", "500", "a size must be 1 pt or more and at most 200 pt"},
        {"zh", "font_size_pt", "500", "字号须不小于 1 pt 且不超过 200 pt"},
        {"en", "margin_left_in", "7", "the left and right margins must leave at least 1 in of text width on Letter"},
        {"zh", "line_spacing", "12", "行距须不小于 0.01 且不超过 10（单倍行距的倍数）"},
        {"en", "h1:size", "300", "a size must be 1 pt or more and at most 200 pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lang) + " " + c.key + " = " + c.text);
        boxes.shown.clear();
        // Two Yes answers are ready, so a refusal cannot come from a No to the range question. The
        // warning must also be the first box shown, ahead of any such question.
        boxes.answers = {true, true};
        open({{"marker", "kept"}}, c.lang);
        const std::string key = c.key;
        // For a heading cell the level count is set first, because hidden rows are skipped at
        // save. The rest of the key, "size" in "h1:size", names the cell.
        if (key.starts_with("h1:")) {
            user_sets("heading_levels", "1");
            user_sets_cell(1, key.substr(3), c.text);
        } else {
            user_sets(key, c.text);
        }
        save();
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown[0].kind, "warning");
        EXPECT_EQ(boxes.shown[0].title, ui::t(c.lang, "q_value_refused_title"));
        EXPECT_NE(boxes.shown[0].message.find(c.reason), std::string::npos) << boxes.shown[0].message;
        EXPECT_NE(boxes.shown[0].message.find(c.text), std::string::npos) << boxes.shown[0].message;
        // The message must name the field by its label; the internal key means nothing to the
        // user.
        EXPECT_EQ(boxes.shown[0].message.find(key), std::string::npos) << "no raw key: " << boxes.shown[0].message;
        EXPECT_TRUE(app->questionnaire_data.contains("marker"));
        EXPECT_TRUE(dialog_open());
    }
}

TEST_F(QuestionnaireTest, AnsweringNoToTheRangeQuestionKeepsEverything) {
    MQ_NEED_DISPLAY();
    const Map before{{"margin_top_in", "1.0"}};
    open(before);
    user_sets("margin_top_in", "5");
    // The level count has to come before the cell: at 3 the third row is shown, and cells in
    // hidden rows would not be checked.
    user_sets("heading_levels", "3");
    user_sets_cell(3, "size", "80");
    save();
    // Both values are listed in one question, the plain field first and then the table cell, so
    // the user answers once.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message,
              "These values are outside the usual range. Save anyway?\n\n"
              "Top margin = 5  (0.2–3.0)\nLevel 3 · Size (pt) = 80  (6–72)");
    EXPECT_EQ(app->questionnaire_data, before);
    EXPECT_TRUE(dialog_open());
    EXPECT_TRUE(events.empty());
    // Yes on the second press keeps them as entered.
    boxes.answers = {true};
    save();
    const Value* hf = app->questionnaire_data.find("heading_formats");
    ASSERT_TRUE(hf);
    // Table sizes are saved as numbers, here 80.0, while the margin checked below stays the text
    // "5".
    EXPECT_EQ(*hf, Value(Map{{"3", Map{{"size_pt", 80.0}}}}));
    EXPECT_EQ(answer(app->questionnaire_data, "margin_top_in"), Value("5"));
}

TEST_F(QuestionnaireTest, HeadingTableRowsFollowTheLevelCount) {
    MQ_NEED_DISPLAY();
    QuestionnaireDialog& d = open();
    // At least two rows show and at most nine. Empty, zero, negative or unreadable text falls back
    // to two, a fraction is cut off so 2.9 gives two, and surrounding spaces are ignored.
    const std::pair<const char*, int> counts[] = {{"", 2},  {"0", 2},   {"1", 2},  {"abc", 2}, {"-3", 2},
                                                   {"3", 3}, {"2.9", 2}, {"12", 9}, {" 5 ", 5}};
    for (const auto& [text, visible] : counts) {
        user_sets("heading_levels", text);
        for (const auto& row : *d.heading_rows) {
            EXPECT_EQ(row.show, row.lvl <= visible) << "'" << text << "' level " << row.lvl;
            // The flag alone would not prove anything on screen, so a widget of the row is asked
            // too: its manager is "grid" when shown and empty when taken out.
            EXPECT_EQ(call({"winfo", "manager", row.widgets[2]}), row.show ? "grid" : "") << text;
        }
    }
    // Hidden rows keep what was typed, but are not saved, even when bad.
    user_sets("heading_levels", "5");
    user_sets_cell(5, "font", "Arial");
    user_sets_cell(4, "size", "1o");
    user_sets("heading_levels", "3");
    // Rows are indexed from zero, so at(4) is level 5. Its text outlives being hidden and would
    // show again if the count went back up.
    EXPECT_EQ(d.heading_rows->at(4).vars.at("font")->get(), "Arial");
    save();
    // Level 4 holds "1o", which is no number, yet the save goes through because that row is
    // hidden. The visible rows are blank, so no heading key is written at all.
    EXPECT_FALSE(app->questionnaire_data.contains("heading_formats"));
    EXPECT_EQ(boxes.shown.at(0).kind, "info");
}

TEST_F(QuestionnaireTest, HeadingTableSavesSetCellsAndRefusesBadNumbers) {
    MQ_NEED_DISPLAY();
    QuestionnaireDialog& d = open();
    // A fresh table states nothing: yes/no cells show the dash and number cells are empty.
    for (const auto& row : *d.heading_rows) {
        EXPECT_EQ(row.vars.at("bold")->get(), "—");
        EXPECT_EQ(row.vars.at("size")->get(), "");
    }
    user_sets_cell(1, "font", " SimHei ");
    user_sets_cell(1, "size", "16");
    user_sets_cell(1, "align", "Center");
    user_sets_cell(1, "num", "1.");
    user_sets_cell(1, "bold", "Yes");
    user_sets_cell(1, "runin", "No");
    user_sets_cell(1, "line_spacing", "1.5");
    user_sets_cell(2, "size", "—");  // a dash is no number
    save();
    ASSERT_EQ(boxes.shown.size(), 1u);
    // A dash in this cell is refused, whereas the plain number fields take it as unset. The
    // message names both the level and the column, since several rows share a column label.
    EXPECT_EQ(boxes.shown[0].message, "'Level 2 · Size (pt)' expects a number, but got: —");
    user_sets_cell(2, "size", "");
    save();
    // The table's short column names turn into the engine's keys: "align" becomes alignment,
    // "runin" becomes run_in, and the sample "1." is stored as the number prefix "number". Sizes
    // and spacing are numbers.
    const Map expected{{"font_family", "SimHei"}, {"size_pt", 16.0},       {"line_spacing", 1.5},
                       {"alignment", "center"},   {"number_prefix", "number"}, {"bold", true},
                       {"run_in", false}};
    const Value* hf = app->questionnaire_data.find("heading_formats");
    ASSERT_TRUE(hf);
    // Level 2 was touched and then emptied, so it is left out altogether rather than saved as an
    // empty map.
    EXPECT_EQ(*hf, Value(Map{{"1", expected}}));
    // Reopened, the saved level shows again (sizes as 16.0); cleared cells drop out.
    QuestionnaireDialog& again = reopen();
    const auto& row1 = again.heading_rows->at(0);
    EXPECT_EQ(row1.vars.at("size")->get(), "16.0");
    EXPECT_EQ(row1.vars.at("align")->get(), "Center");
    EXPECT_EQ(row1.vars.at("bold")->get(), "Yes");
    EXPECT_EQ(again.heading_rows->at(1).vars.at("align")->get(), "—");
    user_sets_cell(1, "size", "");
    user_sets_cell(1, "align", "—");
    save();
    ASSERT_TRUE(app->questionnaire_data.find("heading_formats"));
    // Level 1 itself remains because its other cells are still set; just the cleared size must be
    // gone.
    EXPECT_EQ(answer(*app->questionnaire_data.find("heading_formats")->as_map(), "1").get("size_pt"), nullptr);
}

TEST_F(QuestionnaireTest, SavedHeadingFormatsShowByLevelAndBadItemsAreSkipped) {
    MQ_NEED_DISPLAY();
    // A mix of good and damaged items. "x" is no level and 7 is no map, so both are passed over. A
    // level given as the number 4 works like the text "4", and 0 reads as No. "Center" with a
    // capital is the label, not the stored value "center", so that cell stays unset.
    Map hf{{"2", Map{{"alignment", "center"}, {"bold", true}, {"size_pt", 16.0}, {"font_family", "Fancy"}}},
           {"x", Map{{"bold", true}}},
           {"3", 7},
           {Value(4), Map{{"italic", 0}, {"alignment", "Center"}}}};
    QuestionnaireDialog& d = open({{"heading_levels", "4"}, {"heading_formats", hf}});
    auto cell = [&](int lvl, const char* k) { return d.heading_rows->at(static_cast<std::size_t>(lvl - 1)).vars.at(k)->get(); };
    EXPECT_EQ(cell(1, "bold"), "—");
    EXPECT_EQ(cell(2, "align"), "Center");
    EXPECT_EQ(cell(2, "bold"), "Yes");
    EXPECT_EQ(cell(2, "size"), "16.0");
    EXPECT_EQ(cell(2, "font"), "Fancy");
    EXPECT_EQ(cell(3, "bold"), "—");
    EXPECT_EQ(cell(4, "italic"), "No");
    EXPECT_EQ(cell(4, "align"), "—");
    EXPECT_EQ(call({"grid", "info", d.heading_rows->at(0).widgets[0]}).empty(), false);
    // Opening with saved formats does not mark them as touched, while a plain saved field such as
    // the level count is marked.
    EXPECT_FALSE(d.touched.count("heading_formats"));
    EXPECT_TRUE(d.touched.count("heading_levels"));
}

TEST_F(QuestionnaireTest, ReferenceStylePrefillsOnlyUnsetReferenceFields) {
    MQ_NEED_DISPLAY();
    QuestionnaireDialog& d = open();
    // The hint label exists from the start but is not packed until a style fills something in.
    EXPECT_EQ(call({"winfo", "manager", d.prefill_lbl}), "");
    user_sets("reference_size_pt", "11");
    user_sets("reference_line_spacing", "1.5");
    user_sets("reference_line_spacing", "");  // typed, then emptied: still the user's
    user_sets("margin_top_in", "1.3");
    user_sets("reference_style", "IEEE");
    EXPECT_EQ(shown("reference_hanging_indent_in"), "0.25");
    EXPECT_EQ(shown("reference_numbered"), "Yes");
    EXPECT_EQ(shown("reference_size_pt"), "11");
    EXPECT_EQ(shown("reference_line_spacing"), "");
    EXPECT_EQ(shown("margin_top_in"), "1.3");
    // A pre-filled value does not count as touched. That is what lets the next style replace it,
    // while the user's own entries are left alone.
    EXPECT_FALSE(d.touched.count("reference_hanging_indent_in"));
    EXPECT_EQ(call({"winfo", "manager", d.prefill_lbl}), "pack");
    EXPECT_EQ(call({d.prefill_lbl, "cget", "-text"}),
              "Blank reference fields were pre-filled from IEEE — page setup and headings are untouched and "
              "stay as you set them, and anything you filled in yourself is never overwritten.");
    // The hint sits above the first section.
    const auto order = tk->call({"pack", "slaves", d.body}).elements();
    std::vector<std::string> names;
    for (const auto& o : order) names.push_back(o.str());
    const auto hint_at = std::find(names.begin(), names.end(), d.prefill_lbl);
    ASSERT_NE(hint_at, names.end());
    // Packing order is screen order, so the hint must come immediately before the first section's
    // frame.
    EXPECT_EQ(*(hint_at + 1), d.first_wrap);
    // Another style refills the untouched fields; "custom" changes nothing.
    user_sets("reference_style", "APA");
    EXPECT_EQ(shown("reference_hanging_indent_in"), "0.5");
    EXPECT_EQ(shown("reference_numbered"), "No");
    EXPECT_EQ(shown("reference_line_spacing"), "");
    EXPECT_EQ(shown("reference_heading_bold"), "Yes");
    user_sets("reference_style", "My school's own (custom)");
    EXPECT_EQ(shown("reference_hanging_indent_in"), "0.5");
    // Picking "custom" filled in nothing, so the hint goes on naming APA, where the present values
    // came from.
    EXPECT_NE(call({d.prefill_lbl, "cget", "-text"}).find("from APA"), std::string::npos);
    // A style's values never carry over into the next: MLA's own answer
    // replaces APA's.
    user_sets("reference_style", "MLA");
    EXPECT_EQ(shown("reference_heading_bold"), "No");
    EXPECT_NE(call({d.prefill_lbl, "cget", "-text"}).find("from MLA"), std::string::npos);
}

TEST_F(QuestionnaireTest, PrefillSparesSavedAndHandPickedAnswersAndReachesFoldedSections) {
    MQ_NEED_DISPLAY();
    QuestionnaireDialog& d = open({{"reference_hanging_indent_in", "0.7"}, {"reference_style", "APA"}});
    EXPECT_EQ(shown("reference_style"), "APA");
    EXPECT_EQ(call({"winfo", "manager", d.prefill_lbl}), "");  // opening pre-fills nothing
    // IEEE would fill in Yes here, so a No picked by hand shows whether the user's choice
    // survives.
    user_sets("reference_numbered", "No");
    // Fold the references section, then pick a style.
    const std::string refs_head = d.sections.back() + ".head";
    tk->call({"event", "generate", refs_head, "<Button-1>"});
    EXPECT_EQ(call({d.sections.back() + ".head.mark", "cget", "-text"}), "▸");
    // Folding takes the section's body off the screen but keeps its controls, so the style can
    // still write to them. The checks below read the values while the section is folded.
    user_sets("reference_style", "IEEE");
    EXPECT_EQ(shown("reference_hanging_indent_in"), "0.7");
    EXPECT_EQ(shown("reference_numbered"), "No");
    EXPECT_EQ(shown("caption_font_size_pt"), "8.0");
    EXPECT_EQ(shown("caption_position_table"), "top");
    // IEEE's 8 pt captions do not stay behind when APA is picked.
    user_sets("reference_style", "APA");
    EXPECT_NE(shown("caption_font_size_pt"), "8.0");
    EXPECT_EQ(shown("reference_hanging_indent_in"), "0.7");
    tk->call({"event", "generate", refs_head, "<Button-1>"});
    EXPECT_EQ(call({d.sections.back() + ".head.mark", "cget", "-text"}), "▾");
    // After unfolding, the body must really be packed again, not just the mark turned.
    EXPECT_EQ(call({"winfo", "manager", d.sections.back() + ".body"}), "pack");
}

// The form is taller than most screens, so the wheel is how one moves
// through it: over a drop-down it scrolls the form and changes nothing.
TEST_F(QuestionnaireTest, TheWheelOverADropDownScrollsTheFormAndKeepsItsValue) {
    MQ_NEED_DISPLAY();
    QuestionnaireDialog& d = open();
    user_sets("columns", "Single column");
    ASSERT_EQ(shown("columns"), "Single column");
    settle();
    std::string cb;
    // The columns drop-down: the combobox bound to its variable.
    std::vector<std::string> todo{d.body};
    // Stops at the first match. As in the other walks, the class is tested before -textvariable,
    // which many widgets do not have.
    while (!todo.empty() && cb.empty()) {
        const std::string w = todo.back();
        todo.pop_back();
        if (call({"winfo", "class", w}) == "TCombobox" &&
            call({w, "cget", "-textvariable"}) == d.col_var->name())
            cb = w;
        for (const auto& c : tk->call({"winfo", "children", w}).elements()) todo.push_back(c.str());
    }
    ASSERT_FALSE(cb.empty());
    const std::string canvas = d.win->canvas();
    // The canvas coordinate at the top edge of the view; it grows as the form scrolls down.
    const double before = tk->call({canvas, "canvasy", 0}).as_double();
    for (int i = 0; i < 3; ++i) {
        // A downward turn can arrive as button 5, the X11 way, or as a MouseWheel event with a
        // negative delta, so both are sent.
        tk->call({"event", "generate", cb, "<Button-5>", "-x", 5, "-y", 5});
        tk->call({"event", "generate", cb, "<MouseWheel>", "-delta", -120, "-x", 5, "-y", 5});
    }
    settle();
    EXPECT_EQ(shown("columns"), "Single column");
    EXPECT_GT(tk->call({canvas, "canvasy", 0}).as_double(), before);  // the form moved down
}

TEST_F(QuestionnaireTest, SectionsFoldIndependentlyAndTheDialogRefits) {
    MQ_NEED_DISPLAY();
    QuestionnaireDialog& d = open();
    settle();
    user_sets("margin_top_in", "1.1");
    const std::string page = d.sections.front();
    // The requested height follows the content, not the window's current size, so it shrinks and
    // grows with the folding even if the window itself is held by the screen.
    const int tall = winfo("reqheight", d.win->inner());
    tk->call({"event", "generate", page + ".head.title", "<Button-1>"});
    settle();
    EXPECT_EQ(call({"winfo", "manager", page + ".body"}), "");
    EXPECT_EQ(call({"winfo", "manager", d.sections[1] + ".body"}), "pack");
    EXPECT_LT(winfo("reqheight", d.win->inner()), tall);
    // The first click was on the title and this one is on the mark: either part of the row must
    // toggle the section.
    tk->call({"event", "generate", page + ".head.mark", "<Button-1>"});
    settle();
    EXPECT_EQ(winfo("reqheight", d.win->inner()), tall);
    EXPECT_EQ(shown("margin_top_in"), "1.1");
    // The content comes back under the title row.
    EXPECT_EQ(call({"pack", "slaves", page}), page + ".head " + page + ".body");
    // A section with a failing on_toggle still folds.
    tk->call({"toplevel", ".tsec"});
    // Built folded in a window of its own, with a callback that throws. The click below must still
    // open it, so the callback's failure may not stop the toggle.
    auto [holder, wrap] = d._collapsible_section(".tsec", "X", false, 0, [] { throw std::runtime_error("x"); });
    EXPECT_EQ(call({"winfo", "manager", holder}), "");
    settle();
    tk->call({"event", "generate", wrap + ".head", "<Button-1>"});
    EXPECT_EQ(call({"winfo", "manager", holder}), "pack");
}

TEST_F(QuestionnaireTest, ReopeningShowsSavedAnswersAsTheUsersOwn) {
    MQ_NEED_DISPLAY();
    // Three kinds of saved data: usable answers, a column count kept as a number, and values the
    // form cannot show. 3 is no yes/no answer and B5 is not on offer, so those two appear as the
    // dash.
    const Map saved{{"columns", 2},          {"body_alignment", "justify"}, {"title_page_new_page", false},
                    {"abstract_bold", 3},    {"reference_numbered", false}, {"margin_top_in", "1.25"},
                    {"paper_size", "B5"},    {"reference_style", "IEEE"}};
    QuestionnaireDialog& d = open(saved);
    EXPECT_EQ(shown("columns"), "Two columns");
    EXPECT_EQ(shown("body_alignment"), "justify");
    EXPECT_EQ(shown("title_page_new_page"), "No");
    EXPECT_EQ(shown("abstract_bold"), "—");
    EXPECT_EQ(shown("reference_numbered"), "No");
    EXPECT_EQ(shown("margin_top_in"), "1.25");
    EXPECT_EQ(shown("paper_size"), "—");
    // Each saved key counts as the user's own, including the two that show a dash, so a style's
    // pre-fill leaves them alone.
    EXPECT_EQ(d.touched.size(), saved.size());
    // The text "1" and the number 1 must select the same choice, while 3 columns is not offered
    // and stays unset.
    for (const Value& cols : {Value("1"), Value(1), Value(3)}) {
        open({{"columns", cols}});
        EXPECT_EQ(shown("columns"), cols == Value(3) ? "—" : "Single column");
    }
}

TEST_F(QuestionnaireTest, ChineseFormSavesTheSameEngineValues) {
    MQ_NEED_DISPLAY();
    open({}, "zh");
    EXPECT_EQ(app->lang, "zh");
    // The label is looked up from the engine's value, so the test keeps working when the
    // translation changes. What gets saved must be the same value an English form would give.
    const std::string justify = ui::questionnaire_option("zh", "body_alignment", "justify");
    user_sets("body_alignment", justify);
    user_sets("columns", app->tr("review_two_column"));
    user_sets("title_page_title_bold", app->tr("bool_yes"));
    user_sets_cell(1, "align", app->tr("q_align_center"));
    user_sets_cell(1, "bold", app->tr("bool_no"));
    save();
    const Map& q = app->questionnaire_data;
    EXPECT_EQ(answer(q, "body_alignment"), Value("justify"));
    EXPECT_EQ(answer(q, "columns"), Value("2"));
    EXPECT_EQ(answer(q, "title_page_title_bold"), Value(true));
    EXPECT_EQ(answer(q, "heading_formats"), Value(Map{{"1", Map{{"alignment", "center"}, {"bold", false}}}}));
}

TEST_F(QuestionnaireTest, SavedAnswersGiveTheCommandLineTheSameTarget) {
    MQ_NEED_DISPLAY();
    open();
    user_sets("reference_style", "APA");
    user_sets("columns", "Two columns");
    user_sets("body_alignment", "justify");
    user_sets("margin_left_in", "1.5");
    user_sets("heading_levels", "3");
    user_sets_cell(2, "bold", "Yes");
    user_sets_cell(2, "size", "13");
    // Pressed through the dialog's own button, with the window's recents hook.
    dialog->hooks.remember = [this] { app->_remember_manual(); };
    dialog->win->primary_button()->on_click();
    ASSERT_FALSE(dialog_open());
    // A copy of the saved answers, which serves as the one reference for the file, the direct
    // target and the recents.
    const Map data = app->questionnaire_data;

    const std::string path = (std::filesystem::temp_directory_path() / "mq_questionnaire_test.json").string();
    {
        // The inner block closes the stream, which flushes the file before the command line's
        // reader opens it. Binary mode keeps the bytes free of newline translation.
        std::ofstream out(path, std::ios::binary);
        out << dump_json(Value(data));
    }
    // The same answers take two routes, straight from memory and through a JSON file and the
    // command line's reader. Anything lost or retyped on the way would make the two targets
    // differ.
    engine::TargetSources from_window;
    from_window.questionnaire = Value(data);
    engine::TargetSources from_file;
    from_file.questionnaire = cli::read_questionnaire_file(path);
    std::filesystem::remove(path);
    const engine::TargetProfile t = engine::build_target(from_window);
    EXPECT_EQ(t, engine::build_target(from_file));
    EXPECT_EQ(t.columns, 2);
    EXPECT_EQ(t.reference_style, "APA");
    // The form saved the text "1.5"; building the target turned it into a number.
    EXPECT_EQ(answer(t.page, "margin_left_in"), Value(1.5));
    EXPECT_EQ(t.heading_levels, 3);
    ASSERT_TRUE(t.reference_numbered.has_value());
    // The user never answered this one. Picking APA filled in No, and a pre-filled value is saved
    // like any other answer.
    EXPECT_FALSE(*t.reference_numbered);

    // The save went to the recent questionnaires; the next dialog shows it.
    EXPECT_EQ(ui::first_manual(ui::load_recents()), Value(data));
    reopen();
    EXPECT_EQ(shown("margin_left_in"), "1.5");
    EXPECT_EQ(shown("reference_numbered"), "No");
}

TEST_F(QuestionnaireTest, TheQuestionnaireButtonOpensItAndASaveReachesTheInputPanel) {
    MQ_NEED_DISPLAY();
    ui::App& a = make_app();
    ASSERT_TRUE(a._questionnaire_dialog);
    a._open_questionnaire();
    ASSERT_EQ(a._popups.size(), 1u);
    EXPECT_EQ(call({"wm", "title", a._popups[0]}), "Format Questionnaire");
    a._close_popups();
    // With the window's own hooks the input row counts the saved answers.
    ui::QuestionnaireHooks hooks;
    hooks.boxes = &boxes;
    dialog = ui::open_questionnaire_dialog(a, hooks);
    user_sets("margin_top_in", "1.2");
    save();
    ASSERT_EQ(a.questionnaire_data.size(), 1u);
    // The count in the input row is the number of saved answers, here one, because an untouched
    // field adds no key.
    EXPECT_EQ(call({a._q_name, "cget", "-text"}),
              a.tr("st_q_set_n", static_cast<long long>(a.questionnaire_data.size())));
    // The default hooks must also have put the answers at the front of the recent questionnaires.
    EXPECT_EQ(ui::first_manual(ui::load_recents()), Value(a.questionnaire_data));
}

class QuestionnaireShot : public QuestionnaireTest, public ::testing::WithParamInterface<const char*> {};

// The top of the form and, scrolled down, the heading table, with every
// section open.
TEST_P(QuestionnaireShot, EverySectionOpen) {
    MQ_NEED_DISPLAY();
    const std::string lang = GetParam();
    QuestionnaireDialog& d = open({{"heading_levels", "3"}}, lang);
    user_sets("reference_style", "IEEE");
    settle();
    // Gives the window time to finish drawing before its picture is taken.
    tk->pump_for(200);
    for (const std::string& s : d.sections) EXPECT_EQ(call({"winfo", "manager", s + ".body"}), "pack");
    const std::string id = call({"winfo", "id", d.win->path()});
    const std::string top = save_window_screenshot("questionnaire_dialog_" + lang, id);
    // An empty path means no picture could be taken. The skip comes after the section checks, so
    // those still run on such a machine.
    if (top.empty()) GTEST_SKIP() << "no screenshot tool";
    EXPECT_GT(std::filesystem::file_size(top), 1000u);
    // The heading section's table: every column inside the dialog.
    const double at = winfo("y", d.sections[2]) / static_cast<double>(winfo("reqheight", d.win->inner()));
    tk->call({d.win->canvas(), "yview", "moveto", at});
    settle();
    tk->pump_for(200);
    const auto& row1 = d.heading_rows->at(0);
    // Both sides are screen coordinates: the right edge of the row's last widget may not lie
    // beyond the dialog's right edge, or the last column would be cut off.
    EXPECT_LE(winfo("rootx", row1.widgets.back()) + winfo("width", row1.widgets.back()),
              winfo("rootx", d.win->path()) + winfo("width", d.win->path()));
    EXPECT_FALSE(save_window_screenshot("questionnaire_dialog_headings_" + lang, id).empty());
}

// Each language becomes a separate test named after its code, so a failure in one form does not
// hide the other.
INSTANTIATE_TEST_SUITE_P(Languages, QuestionnaireShot, ::testing::Values("en", "zh"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace mq::test

/*
 * Checks that list items typed by hand, with a number, letter or bullet as plain text, are told
 * apart from headings and running text. Most cases go through levels_of, which turns a table of
 * lines into one document and reads a level for each paragraph. One test then checks that
 * read_lists takes such items up, and the last reads single labels without a document. Whole
 * documents are needed for the levels because a label counts or not by the lines around it.
 */
#include "engine/formatting/typed_lists.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/formatting/list_items.h"
#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using namespace test;

// Opens with no label, so a paragraph of it is expected to have no level wherever it stands.
const std::string kRunning =
    "Students who sleep more than seven hours a night remember more of what they read, and the effect holds "
    "across every course that we observed during the two terms of the study.";

// One line: its text and its run properties; "*" stands for a paragraph of
// running text.
struct Line {
    // Not explicit, so that a braced entry such as {"*"} in the case tables turns into a Line. The
    // run properties come before the paragraph properties, hence the empty second string in cases
    // that set an indent or a style alone.
    Line(const char* t, std::string r = {}, std::string p = {}) : text(t), rpr(std::move(r)), ppr(std::move(p)) {}
    std::string text, rpr, ppr;
};

// Gives one entry per line, in order, since each line becomes a paragraph with a single run. An
// empty line is a paragraph too and takes up an entry.
std::vector<std::optional<int>> levels_of(const std::vector<Line>& lines) {
    std::string body;
    for (const Line& l : lines) body += para(run(l.text == "*" ? kRunning : l.text, l.rpr), l.ppr);
    // Sizes are in half-points, so the text stands at 12 pt and a line with w:sz 32 is larger at
    // 16 pt. H1 is a heading through its name.
    Doc d(body, normal("<w:rPr><w:sz w:val=\"24\"/></w:rPr>") + style("H1", "<w:name w:val=\"heading 1\"/>"));
    return typed_list_levels(d.paras());
}

TEST(TypedListLevels, LabelsOfOneFormCountingOnAreListItems) {
    using L = std::vector<std::optional<int>>;
    // An empty optional: the line is no list item. Level 1 is the outer list, 2 a list nested in
    // it.
    const std::optional<int> no;
    struct Case {
        const char* label;
        std::vector<Line> lines;
        L expected;
    };
    // Running text between items does not end a list, but a heading does. The line that carries on
    // item 2 after a break shares its level. Numbers of the form 2.1 decide what the lines above
    // them are: typed at the same indent they make 1., 2. and 3. section headings, typed 720 twips
    // further in they are items of level 2.
    const Case cases[] = {
        {"steps typed 1、 2、 3、",
         {{"*"}, {"1、 用户通过简介进入活动详情页。"}, {"2、 用户点击报名。"}, {"3、 系统显示报名成功。"}, {"*"}},
         {no, 1, 1, 1, no}},
        {"short labels at the text's size, text between",
         {{"*"}, {"a． 描述："}, {"*"}, {"b． 输入：活动必要的信息。"}, {"c． 加工：写入数据库。"}, {"*"}},
         {no, 1, no, 1, 1, no}},
        {"a run nested between two items of another",
         {{"*"}, {"1. Open the file and read it line by line."}, {"(1) Split each line."}, {"(2) Count its words."},
          {"2. Write the counts to a new file."}, {"*"}},
         {no, 1, 2, 2, 1, no}},
        {"an item's second line after a line break",
         {{"*"}, {"1. Type 1 diabetes, due to the loss of cells."}, {"2. Other types, due to genetic defects in"},
          {"function or in insulin action."}, {"3. Gestational diabetes."}, {"*"}},
         {no, 1, 1, 1, 1, no}},
        {"(i) roman and a) letters",
         {{"(i) the first case;"}, {"(ii) the second case."}, {"*"}, {"a) one thing;"}, {"b) another."}},
         {1, 1, no, 1, 1}},
        {"bold numbered lines are set apart: headings",
         {{"*"}, {"1. Introduction", "<w:b/>"}, {"*"}, {"2. Method", "<w:b/>"}, {"*"}},
         {no, no, no, no, no}},
        {"larger or centred lines are set apart",
         {{"*"}, {"1. Introduction", "<w:sz w:val=\"32\"/>"}, {"*"}, {"2. Method", "", "<w:jc w:val=\"center\"/>"}, {"*"}},
         {no, no, no, no, no}},
        {"numbered lines over lines numbered one level down head sections",
         {{"*"}, {"1. Introduction"}, {"*"}, {"2. Method"}, {"2.1 Sample"}, {"*"}, {"3. Results"}, {"*"}},
         {no, no, no, no, no, no, no, no}},
        {"steps typed further in under numbered steps are items one level down",
         {{"*"}, {"1. Find a point in each region."}, {"2. Find the diagram of those points."},
          {"2.1. Cut the diagram to the square.", "", "<w:ind w:left=\"720\"/>"}, {"3. Compare the two."},
          {"3.1 Keep the better one.", "", "<w:ind w:left=\"720\"/>"}, {"*"}},
         {no, 1, 1, 2, 1, 2, no}},
        {"one item, numbers that skip, a heading between",
         {{"1. One lone item of text."}, {"*"}, {"1. First."}, {"3. Third."}, {"*"}, {"1. Before."},
          {"Method", "", pstyle("H1")}, {"2. After."}},
         {no, no, no, no, no, no, no, no}},
        {"a heading's own label opens no list",
         {{"*"}, {"1. Method", "", pstyle("H1")}, {"2. Who took part in the study."}, {"3. What they did."}, {"*"}},
         {no, no, no, no, no}},
        {"e.g. is no label, and labels alone are no list",
         {{"e.g. this one."}, {"f. that one."}, {"1."}, {"2."}, {"*"}, {"(1)"}, {"(2)"}},
         {no, no, no, no, no, no, no}},
    };
    for (const Case& c : cases) EXPECT_EQ(levels_of(c.lines), c.expected) << c.label;
}

// Bullets typed by hand: lines one after another, each a mark and a space
// before running text; further in is one level down.
TEST(TypedListLevels, BulletsTypedOnLinesOneAfterAnotherAreListItems) {
    using L = std::vector<std::optional<int>>;
    const std::optional<int> no;
    const std::string in = "<w:ind w:left=\"720\"/>";
    struct Case {
        const char* label;
        std::vector<Line> lines;
        L expected;
    };
    // Bullets carry no number to link them, so text between two of them parts them, where numbered
    // items would still count on; an empty line does not. A dash under a numbered item is level 2
    // even without an indent of its own. "-5 degrees" lacks the space after the mark.
    const Case cases[] = {
        {"dashes, an empty line between",
         {{"*"}, {"- Calculating a set of seed points."}, {""}, {"- Obtaining the diagram."}, {"*"}},
         {no, 1, no, 1, no}},
        {"round bullets over bullets further in",
         {{"*"}, {"\u2022 Sleep diaries kept for a week."}, {"\u25e6 Bed time and wake time.", "", in},
          {"\u25e6 Naps.", "", in}, {"\u2022 Reading tests each week."}},
         {no, 1, 2, 2, 1}},
        {"bullets under a numbered item",
         {{"*"}, {"1. Open the file and read it."}, {"- Skip the empty lines."}, {"- Keep the rest."},
          {"2. Write the counts down."}},
         {no, 1, 2, 2, 1}},
        {"one bullet alone, and bullets set apart by text between them",
         {{"*"}, {"- One lone line of text."}, {"*"}, {"- Calculating seed points"}, {"*"},
          {"- Obtaining the diagram"}, {"*"}},
         {no, no, no, no, no, no, no}},
        {"bold bullets are set apart, a mark without a space is none",
         {{"*"}, {"\u2022 Method", "<w:b/>"}, {"\u2022 Results", "<w:b/>"}, {"-5 degrees at night."}, {"-3 by day."}},
         {no, no, no, no, no}},
    };
    for (const Case& c : cases) EXPECT_EQ(levels_of(c.lines), c.expected) << c.label;
}

// The paragraphs carry no list markup, so the items can be found by their typed labels alone.
TEST(TypedListLevels, TheListReadingTakesTypedItemsAsListItems) {
    Doc d(para(run(kRunning)) + para(run("1、 用户进入后台管理系统。")) + para(run("2、 点击不同选项，查看不同的信息。")),
          normal());
    EXPECT_EQ(read_lists(d.paras()).item, (std::vector<bool>{false, true, true}));
}

// Each form of label, opening with each kind of first character, and lines
// that open like one without being one.
TEST(TypedListLabels, EveryFormOfLabelIsReadAndNoOtherLine) {
    struct Case {
        const char* text;
        // The form is the label as it would be written for the first item, so labels of one list
        // share it: "12、" has the form "1、" and the value 12. Full-width brackets and stops are
        // folded into the plain ones, but "、" stays a form of its own.
        std::vector<std::pair<std::string, int>> expected;  // form, value
    };
    // "x)" has two readings, roman 10 and letter 24, and both are returned because the line alone
    // cannot settle which is meant. "ix" has no closing mark and is no label.
    const Case cases[] = {
        {"1. Open the file.", {{"1.", 1}}},
        {"12、 用户点击报名。", {{"1、", 12}}},
        {"3) Close it.", {{"1)", 3}}},
        {"(4) Count.", {{"(1)", 4}}},
        {"（5）计数。", {{"(1)", 5}}},
        {"② 第二步", {{"①", 2}}},
        {"iv. The fourth case.", {{"i.", 4}}},
        {"ii) The second.", {{"i)", 2}}},
        {"x) The tenth or the 24th.", {{"i)", 10}, {"a)", 24}}},
        {"a. One thing.", {{"a.", 1}}},
        {"b) Another.", {{"a)", 2}}},
        {"c、 第三", {{"a、", 3}}},
        {"d．描述", {{"a.", 4}}},
        {"e）输入", {{"a)", 5}}},
        {"(c) A third.", {{"(a)", 3}}},
        {"apple pie", {}},
        {"i think so.", {}},
        {"e.g. this one", {}},
        {"ix", {}},
        {"Iv. Upper case", {}},
        {"A. Upper case", {}},
        {"# A heading", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, int>> got;
        for (const TypedListLabel& l : typed_list_labels(c.text)) got.emplace_back(std::string(l.form), l.value);
        // Compares the order too, so the roman reading must come before the letter.
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

}  // namespace
}  // namespace mq::engine::formatting

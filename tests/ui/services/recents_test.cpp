/*
 * Checks the store of recently used answers and file paths, a JSON map with the members manual, ai
 * and last_source. The RecentsFile tests go through the disk, where loading filters what it reads
 * and falls back to the empty map, and saving reports failure by returning false. The RecentOps
 * tests mostly work on maps in memory: adding and removing return a new map and leave the given
 * one alone, so a change lasts only once the result is saved. The fixture resets the test home
 * before and after each test.
 */
#include "ui/services/recents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/fs.h"
#include "core/json.h"
#include "ui/services/state_home.h"

namespace mq::ui {
namespace {

namespace stdfs = std::filesystem;

Value json(std::string_view text) { return parse_json(text); }

// The member must exist and be a list. The result refers into the given map, so a temporary map
// will do only within a single expression, as in list_of(load_recents(), "ai").size().
const List& list_of(const Value& recents, const char* member) { return *recents.get(member)->as_list(); }

class RecentsFile : public ::testing::Test {
protected:
    void SetUp() override {
        testing::reset_state_home();
        path_ = testing::test_home() + "/.margentquire/recents.json";
    }
    void TearDown() override { testing::reset_state_home(); }
    // Writes raw bytes past save_recents, which lets a test set up broken or hand-edited files.
    void put(std::string_view bytes) {
        make_private_dirs(dirname(path_));
        write_file_bytes(path_, bytes);
    }
    std::string path_;
};

TEST_F(RecentsFile, SavedMapReadsBackAndIsWrittenSortedOnOneLine) {
    EXPECT_EQ(load_recents(), _empty());
    ASSERT_TRUE(save_recents(_empty()));
    EXPECT_EQ(read_file_bytes(path_), R"({"ai": [], "last_source": "", "manual": []})");

    Value recents = json(R"({"manual": [{"ts": 1700000000.123456, "data": {"font_size_pt": 12.0,
        "font_family": "宋体", "heading_formats": {"1": {"bold": true}}}, "note": "kept"}],
        "ai": [{"path": "/tmp/ai.yaml", "ts": 1700000001.5}], "last_source": "src_ai", "extra": 1})");
    ASSERT_TRUE(save_recents(recents));
    // Keys are sorted at every depth, Chinese text is written unescaped, and 12.0 keeps its
    // decimal so that it reads back as a float.
    EXPECT_EQ(read_file_bytes(path_),
              R"({"ai": [{"path": "/tmp/ai.yaml", "ts": 1700000001.5}], "extra": 1, "last_source": "src_ai", )"
              R"("manual": [{"data": {"font_family": "宋体", "font_size_pt": 12.0, )"
              R"("heading_formats": {"1": {"bold": true}}}, "note": "kept", "ts": 1700000000.123456}]})");
    // Loading drops unknown members of the map itself but keeps those inside an entry, such as
    // "note".
    Value loaded = load_recents();
    EXPECT_EQ(list_of(loaded, "manual"), list_of(recents, "manual"));
    EXPECT_EQ(list_of(loaded, "ai"), list_of(recents, "ai"));
    EXPECT_EQ(*loaded.get("last_source"), Value("src_ai"));
    EXPECT_EQ(loaded.get("extra"), nullptr);  // the map holds the three members only
    // Integer and float answers keep their kind.
    EXPECT_TRUE(list_of(loaded, "manual")[0].get("data")->get("font_size_pt")->is_float());
}

TEST_F(RecentsFile, UnusableFilesGiveTheEmptyMap) {
    // In turn: no bytes, no JSON, JSON that is not a map, a byte order mark before a valid map,
    // and a map that is never closed.
    for (std::string_view bytes : {"", "not json", "[1, 2]", "\xEF\xBB\xBF{}", "{\"manual\": [] "}) {
        SCOPED_TRACE(std::string(bytes));
        put(bytes);
        EXPECT_EQ(load_recents(), _empty());
    }
    stdfs::remove(path_);
    // A folder in the file's place makes reading and writing fail, and neither failure may escape
    // as an exception.
    stdfs::create_directory(path_);
    EXPECT_EQ(load_recents(), _empty());
    EXPECT_FALSE(save_recents(_empty()));
}

TEST_F(RecentsFile, EntriesAreFilteredOneByOne) {
    put(R"({"manual": [{"data": null}, {"ts": 1}, 5, {"data": {"a": 1}, "ts": 2, "x": "y"}],
            "ai": [{"path": ""}, {"path": "a.yaml"}, {"path": 7}, "b.yaml"], "last_source": "src_manual"})");
    Value loaded = load_recents();
    // An entry needs a "data" member, though null will do and "ts" may be missing, so {"ts": 1}
    // and 5 are dropped.
    EXPECT_EQ(list_of(loaded, "manual"), json(R"([{"data": null}, {"data": {"a": 1}, "ts": 2, "x": "y"}])"));
    // An empty path and a bare string are dropped, but the number 7 stays; add_ai and remove_ai
    // throw on such an entry.
    EXPECT_EQ(list_of(loaded, "ai"), json(R"([{"path": "a.yaml"}, {"path": 7}])"));
    EXPECT_EQ(*loaded.get("last_source"), Value("src_manual"));
}

TEST_F(RecentsFile, OneBadMemberLosesOnlyItself) {
    put(R"({"manual": 5, "ai": [{"path": "a.yaml", "ts": 1.0}], "last_source": "src_ai"})");
    Value loaded = load_recents();
    EXPECT_TRUE(list_of(loaded, "manual").empty());
    EXPECT_EQ(list_of(loaded, "ai").size(), 1u);
    EXPECT_EQ(*loaded.get("last_source"), Value("src_ai"));
    // ... and the valid parts survive the next save.
    ASSERT_TRUE(save_recents(add_manual(loaded, json(R"({"columns": "1"})"), MAX, 5.0)));
    Value again = load_recents();
    EXPECT_EQ(list_of(again, "manual").size(), 1u);
    EXPECT_EQ(list_of(again, "ai").size(), 1u);
    EXPECT_EQ(*again.get("last_source"), Value("src_ai"));

    put(R"({"manual": "text", "ai": {"path": "x"}, "last_source": "src_manual"})");
    loaded = load_recents();
    EXPECT_TRUE(list_of(loaded, "manual").empty());
    EXPECT_TRUE(list_of(loaded, "ai").empty());
    EXPECT_EQ(*loaded.get("last_source"), Value("src_manual"));

    put(R"({"ai": true, "last_source": 0})");
    // The values 0 and true are treated differently from a usable member: the list becomes empty
    // and last_source becomes "". The number 3 below is kept as it is.
    EXPECT_EQ(load_recents(), _empty());
    put(R"({"last_source": 3})");
    EXPECT_EQ(*load_recents().get("last_source"), Value(3));
}

TEST_F(RecentsFile, ListsKeepFileOrderAndLength) {
    std::string text = R"({"manual": [)";
    // The times run 0, 7, 4, 1 and so on, so sorting by time would show. Ten entries are also more
    // than the five that adding with MAX keeps, so loading must not cut the list.
    for (int i = 0; i < 10; ++i) text += (i ? ", " : "") + std::string(R"({"data": {"n": )") + std::to_string(i) +
                                         R"(}, "ts": )" + std::to_string((i * 7) % 10) + "}";
    put(text + "]}");
    const Value loaded = load_recents();
    const List& manual = list_of(loaded, "manual");
    ASSERT_EQ(manual.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(*manual[i].get("data")->get("n"), Value(i));
}

TEST_F(RecentsFile, OverrideAndCarryOver) {
    const std::string former = testing::test_home() + "/.quire-elder-global/recents.json";
    make_private_dirs(dirname(former));
    write_file_bytes(former, R"({"ai": [{"path": "old.yaml"}], "last_source": "src_ai"})");
    // With no file at the current path, the former one is read and its content is put in the new
    // place; the old file stays.
    EXPECT_EQ(list_of(load_recents(), "ai").size(), 1u);
    EXPECT_TRUE(isfile(path_));
    EXPECT_TRUE(isfile(former));

    const std::string custom = testing::test_home() + "/custom/r.json";
    ::setenv("QRM_RECENTS_FILE", custom.c_str(), 1);
    EXPECT_EQ(recents_file(), custom);
    // The former file still exists, but it is not carried over to a path set through the
    // environment variable.
    EXPECT_EQ(load_recents(), _empty());
    ASSERT_TRUE(save_recents(set_last_source(_empty(), "src_manual")));
    EXPECT_EQ(read_file_bytes(custom), R"({"ai": [], "last_source": "src_manual", "manual": []})");
}

TEST_F(RecentsFile, UnserialisableMapWritesNothing) {
    Value recents = _empty();
    (*recents.as_map())["manual"] = List{Value(Map{{"data", Value(1.0 / 0.0)}})};
    // Infinity has no JSON form. The save fails without leaving an empty or partial file behind.
    EXPECT_FALSE(save_recents(recents));
    EXPECT_FALSE(exists(path_));
}

// ---- Operations on the map -----------------------------------------------------------

Value manual_with_ts(std::initializer_list<std::pair<int, double>> entries) {
    // Each pair is (n, ts) and becomes {"data": {"n": n}, "ts": ts}, in the order given.
    List list;
    for (auto [n, ts] : entries) list.push_back(Value(Map{{"data", Value(Map{{"n", Value(n)}})}, {"ts", ts}}));
    Value r = _empty();
    (*r.as_map())["manual"] = std::move(list);
    return r;
}

// Reduces the manual list to its n values so that order and cut can be compared at once; -1 marks
// data without n. Each entry must have a "data" map.
std::vector<int> ns(const Value& recents) {
    std::vector<int> out;
    for (const Value& e : list_of(recents, "manual")) {
        const Value* n = e.get("data")->get("n");
        out.push_back(n ? static_cast<int>(*n->as_int()) : -1);
    }
    return out;
}

TEST(RecentOps, AddManualLeavesTheGivenMapAlone) {
    Value given = set_last_source(_empty(), "src_ai");
    (*given.as_map())["ai"] = json(R"([{"path": "a.yaml", "ts": 1}])");
    const Value before = given;
    Value added = add_manual(given, json(R"({"font_family": "Arial"})"));
    EXPECT_EQ(given, before);
    ASSERT_EQ(list_of(added, "manual").size(), 1u);
    const Value& entry = list_of(added, "manual")[0];
    EXPECT_EQ(*entry.get("data"), json(R"({"font_family": "Arial"})"));
    EXPECT_TRUE(entry.get("ts")->is_float());
    // Without a time argument the entry is stamped from the clock in Unix seconds, so only a lower
    // bound can be checked.
    EXPECT_GT(*entry.get("ts")->as_float(), 1.6e9);
    EXPECT_EQ(list_of(added, "ai"), list_of(given, "ai"));
    EXPECT_EQ(*added.get("last_source"), Value("src_ai"));
}

TEST(RecentOps, SameContentReplacesAndDifferentKindsDoNot) {
    Value r = _empty();
    r = add_manual(r, json(R"({"a": 1, "b": {"x": 1, "y": 2}})"), MAX, 1.0);
    r = add_manual(r, json(R"({"c": 1})"), MAX, 2.0);
    r = add_manual(r, json(R"({"d": 1})"), MAX, 3.0);
    r = add_manual(r, json(R"({"b": {"y": 2, "x": 1}, "a": 1})"), MAX, 4.0);  // the first, reordered
    ASSERT_EQ(list_of(r, "manual").size(), 3u);
    // Equal content ignores key order at every depth, so the entry from time 1.0 is replaced:
    // three remain, and the new one leads.
    EXPECT_EQ(*list_of(r, "manual")[0].get("ts"), Value(4.0));

    Value twelve = add_manual(_empty(), json(R"({"font_size_pt": 12})"), MAX, 1.0);
    // 12 and 12.0 count as different content because the kind of number is part of the comparison.
    EXPECT_EQ(list_of(add_manual(twelve, json(R"({"font_size_pt": 12.0})"), MAX, 2.0), "manual").size(), 2u);
    Value blank = add_manual(_empty(), json("{}"), MAX, 1.0);
    EXPECT_EQ(list_of(add_manual(blank, json("{}"), MAX, 2.0), "manual").size(), 1u);
}

TEST(RecentOps, CapKeepsTheNewestAndTheJustSavedFirst) {
    Value five = manual_with_ts({{1, 50}, {2, 40}, {3, 30}, {4, 20}, {5, 10}});
    // The new entry leads, the others follow by falling time, and the cut at five drops n = 5 with
    // the lowest time. A cap of 0 drops even the new entry.
    EXPECT_EQ(ns(add_manual(five, json(R"({"n": 6})"), MAX, 60.0)), (std::vector<int>{6, 1, 2, 3, 4}));
    EXPECT_TRUE(list_of(add_manual(five, json(R"({"n": 6})"), 0, 60.0), "manual").empty());

    // A hand-edited list of ten is cut to the newest.
    Value ten = manual_with_ts({{1, 1}, {2, 9}, {3, 3}, {4, 8}, {5, 5}, {6, 7}, {7, 2}, {8, 6}, {9, 4}, {10, 0}});
    // Sorting comes before cutting: the highest old times 9, 8, 7 and 6 belong to n = 2, 4, 6 and
    // 8, wherever they stood in the file.
    EXPECT_EQ(ns(add_manual(ten, json(R"({"n": 11})"), MAX, 100.0)), (std::vector<int>{11, 2, 4, 6, 8}));

    // The clock moved back: the just-saved answers still come first and
    // survive the cap, though older entries carry later times.
    Value future = manual_with_ts({{1, 900}, {2, 800}, {3, 700}, {4, 600}, {5, 500}});
    // Here n = 3 is already stored, so it moves to the front and nothing is cut. In the next check
    // n = 6 is new, which pushes out n = 5; by time alone the new entry would have been the one to
    // go.
    EXPECT_EQ(ns(add_manual(future, json(R"({"n": 3})"), MAX, 100.0)), (std::vector<int>{3, 1, 2, 4, 5}));
    EXPECT_EQ(ns(add_manual(future, json(R"({"n": 6})"), MAX, 100.0)), (std::vector<int>{6, 1, 2, 3, 4}));

    // Entries without "ts" go behind every dated one.
    Value undated = manual_with_ts({{1, 5}});
    (*undated.as_map())["manual"].as_list()->insert(list_of(undated, "manual").begin(), json(R"({"data": {"n": 2}})"));
    EXPECT_EQ(ns(add_manual(undated, json(R"({"n": 3})"), MAX, 9.0)), (std::vector<int>{3, 1, 2}));
}

TEST(RecentOps, AddManualRefusesStoredValuesOfTheWrongKind) {
    Value bad_ts = _empty();
    (*bad_ts.as_map())["manual"] = json(R"([{"data": {"n": 1}, "ts": "yesterday"}])");
    // Text cannot be ordered among numeric times, so the call throws instead of guessing a place;
    // true is accepted as a number.
    EXPECT_THROW(add_manual(bad_ts, json(R"({"n": 2})")), TypeError);
    Value bool_ts = _empty();
    (*bool_ts.as_map())["manual"] = json(R"([{"data": {"n": 1}, "ts": true}])");
    EXPECT_NO_THROW(add_manual(bool_ts, json(R"({"n": 2})")));
}

TEST(RecentOps, AiPathsCompareInNormalForm) {
    Value r = add_ai(_empty(), "/home/u/ai.yaml", MAX, 1.0);
    for (const char* same : {"/home//u/ai.yaml", "/home/u/./ai.yaml", "/home/u/x/../ai.yaml"}) {
        SCOPED_TRACE(same);
        Value again = add_ai(r, same, MAX, 2.0);
        ASSERT_EQ(list_of(again, "ai").size(), 1u);
        // Normal form serves only for comparing. What is stored is the spelling given last.
        EXPECT_EQ(*list_of(again, "ai")[0].get("path"), Value(same));  // the new form is kept
    }
    // Letter case counts, and a relative path that merely shares the ending is another file.
    EXPECT_EQ(list_of(add_ai(r, "/home/u/AI.yaml", MAX, 2.0), "ai").size(), 2u);
    EXPECT_EQ(list_of(add_ai(r, "u/ai.yaml", MAX, 2.0), "ai").size(), 2u);
    Value dir = add_ai(_empty(), "/data/cfg/", MAX, 1.0);
    // A trailing slash makes no difference to the comparison.
    EXPECT_EQ(list_of(add_ai(dir, "/data/cfg", MAX, 2.0), "ai").size(), 1u);

    Value bad = _empty();
    (*bad.as_map())["ai"] = json(R"([{"path": 7}])");
    EXPECT_THROW(add_ai(bad, "a.yaml"), TypeError);
    EXPECT_THROW(remove_ai(bad, "a.yaml"), TypeError);
}

TEST(RecentOps, RemoveAi) {
    // Each add puts its path in front, so the list reads c, b, a before the removal.
    Value r = add_ai(add_ai(add_ai(_empty(), "a.yaml", MAX, 1.0), "b.yaml", MAX, 2.0), "c.yaml", MAX, 3.0);
    Value removed = remove_ai(r, "./b.yaml");
    ASSERT_EQ(list_of(removed, "ai").size(), 2u);
    EXPECT_EQ(*list_of(removed, "ai")[0].get("path"), Value("c.yaml"));
    EXPECT_EQ(*list_of(removed, "ai")[1].get("path"), Value("a.yaml"));
    EXPECT_EQ(list_of(r, "ai").size(), 3u);
    // Removing a path that is not listed is no error and gives an equal map.
    EXPECT_EQ(remove_ai(r, "zzz.yaml"), r);
    EXPECT_TRUE(list_of(remove_ai(_empty(), "a.yaml"), "ai").empty());
}

TEST(RecentOps, SetLastSource) {
    EXPECT_EQ(*set_last_source(_empty(), "anything at all").get("last_source"), Value("anything at all"));
    // This map has no last_source yet, so the call must add the member and not just overwrite it.
    Value bare = Value(Map{{"manual", List{}}});
    EXPECT_EQ(*set_last_source(bare, "src_ai").get("last_source"), Value("src_ai"));
}

TEST(RecentOps, FirstManual) {
    EXPECT_FALSE(first_manual(_empty()));
    Value r = _empty();
    (*r.as_map())["manual"] = json(R"([{"data": {}}, {"data": {"a": 1}}])");
    // Only the first entry is looked at. Empty answers count as a result, while null or missing
    // data gives none, even though a usable entry follows.
    ASSERT_TRUE(first_manual(r));
    EXPECT_EQ(*first_manual(r), json("{}"));
    (*r.as_map())["manual"] = json(R"([{"data": null}, {"data": {"a": 1}}])");
    EXPECT_FALSE(first_manual(r));
    (*r.as_map())["manual"] = json(R"([{"ts": 1}, {"data": {"a": 1}}])");
    EXPECT_FALSE(first_manual(r));
}

TEST(RecentOps, FirstExistingAiSkipsWhatIsGone) {
    // This test writes to disk without the fixture, so it resets the home itself and removes its
    // folder at the end.
    testing::reset_state_home();
    const std::string dir = testing::test_home() + "/ai-files";
    make_private_dirs(dir + "/folder.yaml");
    write_file_bytes(dir + "/kept.yaml", "a: 1");
    write_file_bytes(dir + "/later.yaml", "a: 1");
    Value r = _empty();
    (*r.as_map())["ai"] = List{
        Value(Map{{"path", dir + "/gone.yaml"}, {"ts", 9.0}}), Value(Map{{"path", dir + "/folder.yaml"}}),
        Value(Map{{"path", ""}}), Value(Map{{"path", 7}}),
        Value(Map{{"path", dir + "//kept.yaml"}, {"ts", 1.0}}), Value(Map{{"path", dir + "/later.yaml"}, {"ts", 5.0}})};
    // The missing file, the folder, the empty path and the number are passed over. List order
    // decides and not time, so kept.yaml with time 1.0 wins over later.yaml with 5.0, and the path
    // comes back with its double slash.
    EXPECT_EQ(first_existing_ai(r), dir + "//kept.yaml");
    EXPECT_FALSE(first_existing_ai(_empty()));
    stdfs::remove_all(dir);
}

TEST(RecentOps, ManualSummary) {
    struct Case {
        const char* data;
        const char* en;
        const char* zh;
    };
    // Parts appear in a fixed order: font and size, margins, columns, heading levels. Only when no
    // part results is the number of fields shown, as for columns "3". A size of 0 is left out but
    // the text "0" is shown, and columns count only as text, so the number 2 adds nothing.
    const std::vector<Case> cases = {
        {"{}", "Empty template", "空白模板"},
        {"null", "Empty template", "空白模板"},
        {R"({"font_family": "Times New Roman", "font_size_pt": 12.0, "margin_top_in": 1.0, "columns": "2",
             "heading_formats": {"1": {}, "2": {}, "3": {}}})",
         "Times New Roman 12pt · 1in margins · 2 columns · 3 levels", "Times New Roman 12pt · 1英寸页边距 · 双栏 · 3级标题"},
        {R"({"line_spacing": 2.0, "body_alignment": "left"})", "2 fields", "2项"},
        {R"({"font_family": "Arial", "font_size_pt": 0})", "Arial", "Arial"},
        {R"({"font_size_pt": 10.5})", "10.5pt", "10.5pt"},
        {R"({"font_size_pt": "0"})", "0pt", "0pt"},
        {R"({"font_size_pt": "big"})", "bigpt", "bigpt"},
        {R"({"font_size_pt": "12.50", "font_family": "宋体"})", "宋体 12.5pt", "宋体 12.5pt"},
        {R"({"columns": "3"})", "1 fields", "1项"},
        {R"({"columns": "1"})", "1 column", "单栏"},
        {R"({"columns": 2, "margin_top_in": 0.75})", "0.75in margins", "0.75英寸页边距"},
        {R"({"margin_top_in": 0.00001})", "1e-05in margins", "1e-05英寸页边距"},
        {R"({"heading_formats": [1, 2]})", "2 levels", "2级标题"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        EXPECT_EQ(manual_summary(json(c.data), "en"), c.en);
        EXPECT_EQ(manual_summary(json(c.data), "zh"), c.zh);
    }
    // Only the exact code "zh" gives Chinese; "ZH" and "zh-CN" get English.
    EXPECT_EQ(manual_summary(json("{}"), "ZH"), "Empty template");
    EXPECT_EQ(manual_summary(json(R"({"columns": "2"})"), "zh-CN"), "2 columns");
    EXPECT_THROW(manual_summary(json("[1]"), "en"), TypeError);
    // Heading levels are counted from a map or a list, and a plain number has nothing to count.
    EXPECT_THROW(manual_summary(json(R"({"heading_formats": 3})"), "en"), TypeError);
}

TEST(RecentOps, NumberTextAndContentKey) {
    EXPECT_EQ(_fmt(Value(12.0)), "12");
    // Numbers are shown with six significant digits and no trailing zeros, so 1234567 turns into
    // exponent form.
    EXPECT_EQ(_fmt(Value(1234567)), "1.23457e+06");
    EXPECT_EQ(_fmt(Value(true)), "1");
    // Text that reads as a number is trimmed and formatted like one; other text, such as "twelve",
    // is passed through.
    EXPECT_EQ(_fmt(Value(" inf ")), "inf");
    EXPECT_EQ(_fmt(Value("12.50")), "12.5");
    EXPECT_EQ(_fmt(Value("twelve")), "twelve");
    EXPECT_EQ(_fmt(Value()), "None");
    // Sorted keys make reordered answers equal, while 2.0 keeps its decimal, which is what sets it
    // apart from 2 when duplicates are sought.
    EXPECT_EQ(_canon(json(R"({"b": [1, 2.0], "a": "中"})")), R"({"a": "中", "b": [1, 2.0]})");
    // Unlike _fmt, which shows true as "1", the content key must keep true and 1 apart.
    EXPECT_NE(_canon(Value(true)), _canon(Value(1)));
    EXPECT_FALSE(_canon(Value(1.0 / 0.0)).empty());  // no JSON form, still a key
}

}  // namespace
}  // namespace mq::ui

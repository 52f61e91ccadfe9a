/*
 * These tests pin down Value, a variant type with Python's semantics, along with the Map and Tally
 * containers keyed by it. Equality is the rule the rest builds on: 1, 1.0 and true are equal, so
 * they are one key in a Map and one entry in a Tally, and the spelling stored first stays. Most
 * tests are tables of cases run through a loop, with the printed form of the value in the failure
 * message. The Map tests use both small and large maps, since lookup changes to a hash index as a
 * map grows.
 */
#include "core/value.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

#include <chrono>

#include <cmath>
#include <limits>

namespace mq {
namespace {

// Builds a DateTime for the case tables. The offset is in minutes; leaving it out gives a time
// without a zone, which is not the same as offset 0, meaning UTC.
DateTime at(Date d, int hour, int minute = 0, int second = 0, int microsecond = 0,
            std::optional<int> offset = std::nullopt) {
    DateTime t;
    t.date = d;
    t.hour = hour;
    t.minute = minute;
    t.second = second;
    t.microsecond = microsecond;
    t.utc_offset_minutes = offset;
    return t;
}

TEST(Value, EqualityTable) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Value a, b;
        bool equal;
    };
    // The integer 9007199254740993 is 2^53 + 1, which a double cannot hold: converted, it would
    // round to 2^53 and wrongly equal the float beside it. For the instants, 01:00 at +120 minutes
    // is 23:00 UTC on the day before.
    const Case cases[] = {
        {12, 12.0, true},
        {1, true, true},
        {0.0, false, true},
        {-0.0, 0, true},
        {"1", 1, false},
        {"True", true, false},
        {"a", "a", true},
        {"a", "A", false},
        {Value(), Value(), true},
        {Value(), false, false},
        {Value(), 0, false},
        {Value(), "", false},
        {std::int64_t{9007199254740993}, 9007199254740992.0, false},  // exact, not via double
        {std::int64_t{9007199254740992}, 9007199254740992.0, true},
        {nan, nan, false},
        {List{1, "x", List{2.0}}, List{1.0, "x", List{2}}, true},
        {List{1, 2}, List{2, 1}, false},
        {List{}, Map{}, false},
        {Map{{"a", 1}, {"b", 2}}, Map{{"b", 2}, {"a", 1.0}}, true},
        {Map{{"a", 1}}, Map{{"a", 2}}, false},
        {Map{{"a", 1}}, Map{{"a", 1}, {"b", 1}}, false},
        {Map{{1, "x"}}, Map{{"1", "x"}}, false},
        {Set{1, 2}, Set{2.0, 1}, true},
        {Bytes{"a"}, "a", false},
        {Date{2024, 1, 2}, Date{2024, 1, 2}, true},
        {Date{2024, 1, 2}, at(Date{2024, 1, 2}, 0), false},
        {at(Date{2024, 1, 2}, 1, 0, 0, 0, 120), at(Date{2024, 1, 1}, 23, 0, 0, 0, 0), true},  // same instant
        {at(Date{2024, 1, 2}, 8, 0, 0, 0, 0), at(Date{2024, 1, 2}, 8), false},  // zoned vs plain
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.a.repr() << " vs " << c.b.repr();
        // Comparing in both directions checks that equality is symmetric, since the two sides
        // often hold different kinds.
        EXPECT_EQ(c.b == c.a, c.equal) << c.b.repr() << " vs " << c.a.repr();
    }
}

TEST(Value, NoneAndFalsyAreDifferentQuestions) {
    struct Case {
        Value v;
        bool none, truthy;
    };
    // A list holding one None is truthy because only its length counts, and a default Date is
    // truthy although it was given no value.
    const Case cases[] = {
        {Value(), true, false}, {false, false, false},   {0, false, false},       {0.0, false, false},
        {"", false, false},     {List{}, false, false},  {Map{}, false, false},   {Set{}, false, false},
        {Bytes{}, false, false}, {true, false, true},    {-1, false, true},       {0.5, false, true},
        {" ", false, true},     {List{Value()}, false, true}, {Date{}, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.is_none(), c.none) << c.v.repr();
        EXPECT_EQ(c.v.truthy(), c.truthy) << c.v.repr();
    }
}

TEST(Value, KindNamesForMessages) {
    EXPECT_STREQ(Value().type_name(), "NoneType");
    EXPECT_STREQ(Value(true).type_name(), "bool");
    EXPECT_STREQ(Value(1).type_name(), "int");
    EXPECT_STREQ(Value(1.0).type_name(), "float");
    EXPECT_STREQ(Value("s").type_name(), "str");
    EXPECT_STREQ(Value(List{}).type_name(), "list");
    EXPECT_STREQ(Value(Map{}).type_name(), "dict");
    EXPECT_STREQ(Value(Date{}).type_name(), "date");
    EXPECT_STREQ(Value(DateTime{}).type_name(), "datetime");
    EXPECT_STREQ(Value(Bytes{}).type_name(), "bytes");
    EXPECT_STREQ(Value(Set{}).type_name(), "set");
}

TEST(Value, TypedAccessOnlyForTheExactKind) {
    Value b = true, i = 3, f = 3.0;
    EXPECT_EQ(b.as_bool(), true);
    // Unlike in Python, where bool is a kind of int, a bool gives no integer here, and it gives a
    // number only when the caller passes true to as_number.
    EXPECT_FALSE(b.as_int());
    EXPECT_FALSE(b.as_number());
    EXPECT_EQ(b.as_number(true), 1.0);
    EXPECT_EQ(i.as_int(), 3);
    EXPECT_FALSE(i.as_float());
    EXPECT_EQ(i.as_number(), 3.0);
    EXPECT_FALSE(f.as_int());
    // to_number keeps the kind, so 3.0 stays a float and 3 an int, whereas as_number gives both as
    // a double.
    EXPECT_TRUE(f.to_number()->is_float());
    EXPECT_TRUE(i.to_number()->is_int());
    // as_text returns a pointer into the Value. Each temporary lives until the end of the full
    // expression, so the dereference here is valid, but the pointer must not be kept.
    EXPECT_EQ(Value("x").as_text() ? *Value("x").as_text() : "", "x");
    EXPECT_EQ(i.as_text(), nullptr);
    // Looking up a key in something that is not a map gives null rather than an error.
    EXPECT_EQ(i.get("k"), nullptr);
    EXPECT_TRUE(Value(Number(2.0)).is_float());
    EXPECT_TRUE(Value(Number(2)).is_int());
}

TEST(Value, PlainAndQuotedForms) {
    struct Case {
        Value v;
        std::string str, repr;
    };
    // The plain and quoted forms differ for text, dates and times; lists, maps and sets quote
    // their elements in both. The Bytes case passes a length of 4 because a zero byte would end a
    // C string early. An offset of -300 minutes prints as days=-1, seconds=68400, since 86400 -
    // 18000 = 68400.
    const Case cases[] = {
        {12, "12", "12"},
        {12.0, "12.0", "12.0"},
        {1e-05, "1e-05", "1e-05"},
        {true, "True", "True"},
        {Value(), "None", "None"},
        {"it's", "it's", "\"it's\""},
        {"a\u00a0b", "a\u00a0b", "'a\\xa0b'"},
        {List{1, "a", Value(), 2.5, List{}}, "[1, 'a', None, 2.5, []]", "[1, 'a', None, 2.5, []]"},
        {Map{{"k", false}, {1, Map{}}}, "{'k': False, 1: {}}", "{'k': False, 1: {}}"},
        {Set{}, "set()", "set()"},
        {Set{1, "b"}, "{1, 'b'}", "{1, 'b'}"},
        {Bytes{std::string("a'\x00\xff", 4)}, "b\"a'\\x00\\xff\"", "b\"a'\\x00\\xff\""},
        {Date{2024, 3, 1}, "2024-03-01", "datetime.date(2024, 3, 1)"},
        {at(Date{2001, 12, 14}, 21, 59, 43, 100000, -300), "2001-12-14 21:59:43.100000-05:00",
         "datetime.datetime(2001, 12, 14, 21, 59, 43, 100000, "
         "tzinfo=datetime.timezone(datetime.timedelta(days=-1, seconds=68400)))"},
        {at(Date{2001, 12, 14}, 21, 59, 0, 0, 0), "2001-12-14 21:59:00+00:00",
         "datetime.datetime(2001, 12, 14, 21, 59, tzinfo=datetime.timezone.utc)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.v.str(), c.str);
        EXPECT_EQ(c.v.repr(), c.repr);
    }
}

TEST(Map, ReassigningKeepsPositionAndFirstKeySpelling) {
    Map m;
    m.set("a", 1);
    m.set(1, "int key");
    m.set("b", 2);
    m.set("a", 3);
    // The value is replaced, but the key stays the integer 1, as the first spelling wins.
    m.set(1.0, "float key");  // the same key as 1
    m["c"] = 4;
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(Value(m).repr(), "{'a': 3, 1: 'float key', 'b': 2, 'c': 4}");
    EXPECT_TRUE(m.entries()[1].first.is_int());
    EXPECT_EQ(*m.find(true), "float key");  // true == 1
    EXPECT_EQ(m.find("1"), nullptr);        // a text key is another key
    EXPECT_TRUE(m.erase("b"));
    EXPECT_FALSE(m.erase("b"));
    EXPECT_EQ(Value(m).repr(), "{'a': 3, 1: 'float key', 'c': 4}");
    // A repeated key in an initialiser acts like a second set: "x" keeps its first place and takes
    // the last value.
    Map dup{{"x", 1}, {"y", 2}, {"x", 3}};
    EXPECT_EQ(Value(dup).repr(), "{'x': 3, 'y': 2}");
}

TEST(Map, ManyKeysKeepTheRulesOfAFewAndInsertInLinearTime) {
    // Past the size at which the hash index starts, keys still match by
    // value across kinds, keep their first spelling and position, and erase
    // moves the later ones up.
    Map m;
    for (int i = 0; i < 100; ++i) m.set(i, i);
    // 5.0 and true land on the existing keys 5 and 1, while the text "7" is a new key, which makes
    // 100 + 1 entries.
    m.set(5.0, "five");
    m.set(true, "one");
    m.set("7", "text");
    EXPECT_EQ(m.size(), 101u);
    EXPECT_TRUE(m.entries()[5].first.is_int());
    EXPECT_EQ(*m.find(5), "five");
    EXPECT_EQ(*m.find(1.0), "one");
    EXPECT_EQ(*m.find("7"), "text");
    EXPECT_EQ(*m.find(7), 7);
    EXPECT_TRUE(m.erase(0));
    EXPECT_EQ(m.entries()[0].first, Value(1));
    // Erasing the first entry moves key 99 from position 99 to 98, so an index that kept the old
    // positions would miss it or return a neighbour.
    EXPECT_EQ(*m.find(99), 99);
    EXPECT_EQ(m.find(0), nullptr);
    m["new"] = 1;
    EXPECT_EQ(m.entries().back().first, Value("new"));

    // 200,000 keys took minutes when each insert searched the keys before it.
    const auto start = std::chrono::steady_clock::now();
    Map big;
    for (int i = 0; i < 200000; ++i) big["k" + std::to_string(i)] = i;
    EXPECT_EQ(big.size(), 200000u);
    EXPECT_EQ(*big.find("k123456"), 123456);
    // The bound is generous on purpose: it should catch quadratic growth, not measure speed.
    EXPECT_LT(std::chrono::steady_clock::now() - start, mq::testing::time_limit(std::chrono::seconds(10)));
}

TEST(Tally, MostCommonTiesGoToTheFirstCounted) {
    // "b" and "a" both occur twice, and "b" wins because it was counted first; one more "a" below
    // makes it 3 to 2.
    auto t = Tally<std::string>::of(std::vector<std::string>{"b", "a", "a", "b", "c"});
    EXPECT_EQ(t.most_common(), "b");
    EXPECT_EQ(t.count("a"), 2u);
    EXPECT_EQ(t.count("z"), 0u);
    t.add("a");
    EXPECT_EQ(t.most_common(), "a");
    // An empty tally has no most common entry, so the result is an empty optional.
    EXPECT_FALSE(Tally<double>().most_common());
}

TEST(Tally, NumericKeysMergeAcrossSpellings) {
    Tally<Value> values;
    values.add(12);
    values.add(12.0);
    values.add(true);
    values.add(1);
    values.add("12");
    // 12 and 12.0 share one entry, true and 1 another, and the text "12" is the third. The first
    // two tie at 2, so the integer 12 comes out as most common.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_TRUE(values.most_common()->is_int());  // the first spelling is kept
    EXPECT_EQ(values.entries()[0].second, 2u);
    EXPECT_EQ(values.entries()[1].first.repr(), "True");

    auto zeros = Tally<double>::of(std::vector<double>{-0.0, 0.0, 1.5});
    EXPECT_EQ(zeros.size(), 2u);
    // -0.0 equals 0.0, so they merge, and only the sign bit shows that the first spelling was
    // kept.
    EXPECT_TRUE(std::signbit(*zeros.most_common()));

    Tally<std::optional<double>> optional;
    optional.add(std::nullopt);
    optional.add(2.0);
    optional.add(std::nullopt);
    // The two optionals answer different questions: the outer one says whether anything was
    // counted, the inner one is the sample itself, here absent twice against one 2.0.
    ASSERT_TRUE(optional.most_common().has_value());
    EXPECT_FALSE(optional.most_common()->has_value());  // absent samples are counted too
}

}  // namespace
}  // namespace mq

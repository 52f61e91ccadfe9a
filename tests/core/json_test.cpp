/*
 * Checks JSON reading, UTF-8 checking and JSON writing by passing texts through parse_json,
 * check_utf8 and dump_json and comparing exact output or exact error messages. The reading tests
 * get failures as one string from error_of, or catch the exception when its type matters. The
 * layout tests share one nested value from a fixture, so any difference between their expected
 * texts comes from the JsonStyle alone. The conversion test goes from text to Value to nlohmann's
 * ordered_json and back, checking kinds and order on the way.
 */
#include "core/json.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/errors.h"
#include "core/text.h"
#include "core/utf8.h"
#include "support/time_limit.h"

namespace mq {
namespace {

// Turns a failed parse into the single string made by describe, with the error kind in front of
// the message. A parse that succeeds gives "no error", so a test expecting a failure shows a
// readable mismatch.
std::string error_of(std::string_view text) {
    try {
        parse_json(text);
    } catch (const std::exception& e) {
        return describe(e);
    }
    return "no error";
}

// A dot or an exponent in the text makes a float, even where the value is whole: 1e2 is read as a
// float and written back as 100.0.
TEST(JsonRead, IntAndFloatStayApartFromInputToOutput) {
    Value v = parse_json(R"({"i": 12, "f": 12.0, "e": 1e2, "neg": -0.0, "big": 9223372036854775807})");
    EXPECT_TRUE(v.get("i")->is_int());
    EXPECT_TRUE(v.get("f")->is_float());
    EXPECT_TRUE(v.get("e")->is_float());
    EXPECT_EQ(*v.get("i"), *v.get("f"));  // still the same value
    // This is the largest int64. A detour through double would round it to 9223372036854775808, so
    // the reader has to keep integers as integers.
    EXPECT_EQ(*v.get("big")->as_int(), 9223372036854775807);
    EXPECT_EQ(dump_json(v), R"({"i": 12, "f": 12.0, "e": 100.0, "neg": -0.0, "big": 9223372036854775807})");
}

TEST(JsonRead, KeyGivenTwiceKeepsLastValueAtFirstPosition) {
    Value v = parse_json(R"({"a": 1, "b": 2, "a": 3})");
    EXPECT_EQ(dump_json(v), R"({"a": 3, "b": 2})");
}

TEST(JsonRead, ManyKeysAreReadInLinearTime) {
    // 200,000 keys took minutes when each insert searched the keys before it.
    std::string text = "{";
    // The comma goes before each key but the first, where i is 0, so the text has no trailing
    // comma when the loop ends.
    for (int i = 0; i < 200000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
    // k7 comes a second time here, so the 200,000 numbered keys and "list" make 200,001 entries,
    // not 200,002.
    text += ", \"k7\": \"last\", \"list\": [1, 2.5, null, true, {\"a\": []}]}";
    const auto start = std::chrono::steady_clock::now();
    const Value v = parse_json(text);
    // The clock starts after the text is built, so only the parse is measured.
    EXPECT_LT(std::chrono::steady_clock::now() - start, mq::testing::time_limit(std::chrono::seconds(10)));
    const Map& m = *v.as_map();
    ASSERT_EQ(m.size(), 200001u);
    // Entry 7 is where k7 first stood. The later value replaces the old one in place and the key
    // does not move to the end.
    EXPECT_EQ(m.entries()[7].first, Value("k7"));
    EXPECT_EQ(*m.find("k7"), "last");
    EXPECT_EQ(m.find("list")->repr(), "[1, 2.5, None, True, {'a': []}]");
}

TEST(JsonRead, ANumberTooLargeNamesItsKey) {
    EXPECT_EQ(error_of(R"({"a": 1, "font_size_pt": 1e400})"),
              "JSONDecodeError: number overflow parsing '1e400' (the value of 'font_size_pt')");
    // A number in a list has no key of its own, so the message ends without the part in
    // parentheses.
    EXPECT_EQ(error_of("[1e400]"), "JSONDecodeError: number overflow parsing '1e400'");
}

TEST(JsonRead, LeadingByteOrderMarkFailsTheParse) {
    EXPECT_EQ(error_of("\xEF\xBB\xBF{\"a\": 1}"),
              "JSONDecodeError: Unexpected UTF-8 BOM (decode using utf-8-sig): line 1 column 1 (char 0)");
}

TEST(JsonRead, NonFiniteSpellingsAreMalformed) {
    for (const char* text : {"NaN", "[Infinity]", "{\"a\": -Infinity}", "nan"}) {
        EXPECT_THROW(parse_json(text), JsonDecodeError) << text;
    }
}

TEST(JsonRead, ExactlyOneValueWithWhiteSpaceAround) {
    EXPECT_EQ(parse_json(" \n[1]\n "), Value(List{1}));
    // After the first value only white space may follow, so a second complete value fails just as
    // stray text does.
    EXPECT_THROW(parse_json("{} {}"), JsonDecodeError);
    EXPECT_THROW(parse_json("[1] x"), JsonDecodeError);
    EXPECT_THROW(parse_json(""), JsonDecodeError);
    EXPECT_THROW(parse_json("   "), JsonDecodeError);
}

TEST(JsonRead, SyntaxErrorsCarryLineAndColumnInCodePoints) {
    std::string msg = error_of("{\n  \"a\": 1,\n}");
    EXPECT_TRUE(msg.starts_with("JSONDecodeError: ")) << msg;
    // The count starts at 0 and includes line breaks: the first line takes chars 0 and 1, the
    // second 2 to 11, so the closing brace is char 12. The error points at the brace, not at the
    // comma before it.
    EXPECT_TRUE(msg.ends_with("line 3 column 1 (char 12)")) << msg;
    // "é" is two bytes but one column.
    msg = error_of("[\"\xC3\xA9\" x]");
    // Counted in code points, x is char 5 and so column 6. Counted in bytes it would be char 6.
    EXPECT_TRUE(msg.ends_with("line 1 column 6 (char 5)")) << msg;
    // An error on a multi-byte character points at its start and keeps the
    // message valid UTF-8.
    msg = error_of("[1, \xC3\xA9]");
    EXPECT_TRUE(msg.ends_with("line 1 column 5 (char 4)")) << msg;
    EXPECT_TRUE(text::is_valid_utf8(msg)) << msg;
}

TEST(JsonRead, DecodeErrorsAreValueErrors) {
    try {
        parse_json("[1,");
        // Without this a parse that accepted the text would skip the handler and the test would
        // pass.
        FAIL();
    } catch (const ValueError& e) {
        // Caught through the base class, the error must still report its own kind.
        EXPECT_STREQ(e.kind(), "JSONDecodeError");
    }
}

TEST(JsonRead, InvalidUtf8IsAUnicodeDecodeErrorBeforeParsing) {
    EXPECT_EQ(error_of("{\"a\": \"\xFF\"}"),
              "UnicodeDecodeError: 'utf-8' codec can't decode byte 0xff in position 7: invalid start byte");
}

TEST(Utf8Check, NamesTheFirstBadSequenceLikeTheDecoder) {
    struct Case {
        std::string bytes;
        std::string message;  // "" for valid input
    };
    // The bytes named are the lead byte and the continuation bytes accepted before the fault. In
    // "x\xE2\x98(" both E2 and 98 are good and the bracket is not, giving positions 1-2. After E0
    // the byte 80 is already out of range, so only position 0 is named.
    const Case cases[] = {
        {"plain \xC3\xA9 \xE2\x98\x83 \xF0\x9F\x98\x80", ""},
        {"ab\x80", "'utf-8' codec can't decode byte 0x80 in position 2: invalid start byte"},
        {"\xC0\xAF", "'utf-8' codec can't decode byte 0xc0 in position 0: invalid start byte"},
        {"\xF5\x80\x80\x80", "'utf-8' codec can't decode byte 0xf5 in position 0: invalid start byte"},
        {"\xC3(", "'utf-8' codec can't decode byte 0xc3 in position 0: invalid continuation byte"},
        {"\xE0\x80\x80", "'utf-8' codec can't decode byte 0xe0 in position 0: invalid continuation byte"},  // overlong
        {"\xED\xA0\x80", "'utf-8' codec can't decode byte 0xed in position 0: invalid continuation byte"},  // surrogate
        {"\xF4\x90\x80\x80", "'utf-8' codec can't decode byte 0xf4 in position 0: invalid continuation byte"},
        {"x\xE2\x98(", "'utf-8' codec can't decode bytes in position 1-2: invalid continuation byte"},
        {"\xE2\x98", "'utf-8' codec can't decode bytes in position 0-1: unexpected end of data"},
        {"abc\xF0", "'utf-8' codec can't decode byte 0xf0 in position 3: unexpected end of data"},
    };
    for (const auto& c : cases) {
        if (c.message.empty()) {
            EXPECT_NO_THROW(check_utf8(c.bytes));
            continue;
        }
        try {
            check_utf8(c.bytes);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const UnicodeDecodeError& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

// One nested value through every layout the outputs use.
class JsonLayouts : public ::testing::Test {
protected:
    // Holds one example of each thing the layouts treat differently: whole floats, exponents,
    // empty containers, characters that need escapes, and a nested map whose keys are not in
    // sorted order.
    Value value = Map{
        {"name", "Zo\u00eb \u2603 \U0001F600"},
        {"n", 12},
        {"x", 12.0},
        {"small", 1e-05},
        {"big", 1e16},
        {"empty_list", List{}},
        {"empty_map", Map{}},
        {"list", List{1, std::string("a\"b\\c\n\t\x01\x7f\u2028/"), Value(), false}},
        {"nested", Map{{"b", true}, {"a", nullptr}}},
    };
};

TEST_F(JsonLayouts, PrettyIndentsTwoWithEmptyContainersInline) {
    std::string expected = R"({
  "name": "Zoë ☃ 😀",
  "n": 12,
  "x": 12.0,
  "small": 1e-05,
  "big": 1e+16,
  "empty_list": [],
  "empty_map": {},
  "list": [
    1,
    "a\"b\\c\n\t\u0001)"
                           "\x7f\u2028/"
                           R"(",
    null,
    false
  ],
  "nested": {
    "b": true,
    "a": null
  }
})";
    EXPECT_EQ(dump_json(value, JsonStyle::pretty()), expected);
}

TEST_F(JsonLayouts, OneLineKeepsRawUtf8) {
    EXPECT_EQ(dump_json(value, JsonStyle::one_line()),
              R"({"name": "Zoë ☃ 😀", "n": 12, "x": 12.0, "small": 1e-05, "big": 1e+16, "empty_list": [], )"
              R"("empty_map": {}, "list": [1, "a\"b\\c\n\t\u0001)"
              "\x7f\u2028/"
              R"(", null, false], "nested": {"b": true, "a": null}})");
}

// Sorting reaches into the nested map, where a now comes before b, but the items of a list keep
// their order.
TEST_F(JsonLayouts, SortedKeysAtEveryLevel) {
    EXPECT_EQ(dump_json(value, JsonStyle::one_line_sorted()),
              R"({"big": 1e+16, "empty_list": [], "empty_map": {}, "list": [1, "a\"b\\c\n\t\u0001)"
              "\x7f\u2028/"
              R"(", null, false], "n": 12, "name": "Zoë ☃ 😀", "nested": {"a": null, "b": true}, )"
              R"("small": 1e-05, "x": 12.0})");
}

// In this style DEL is escaped as well, though the other styles write it raw. U+1F600 lies above
// U+FFFF and needs two escapes: less 0x10000 it is 0xF600, whose upper ten bits give d83d and
// lower ten de00.
TEST_F(JsonLayouts, AsciiEscapesWithSurrogatePairs) {
    EXPECT_EQ(dump_json(value, JsonStyle::one_line_ascii()),
              R"({"name": "Zo\u00eb \u2603 \ud83d\ude00", "n": 12, "x": 12.0, "small": 1e-05, "big": 1e+16, )"
              R"("empty_list": [], "empty_map": {}, "list": [1, "a\"b\\c\n\t\u0001\u007f\u2028/", null, false], )"
              R"("nested": {"b": true, "a": null}})");
}

TEST(JsonWrite, NonTextKeysAreWrittenAsTexts) {
    Value v = Map{{1, "a"}, {2.5, "b"}, {false, "c"}, {nullptr, "d"}};
    EXPECT_EQ(dump_json(v), R"({"1": "a", "2.5": "b", "false": "c", "null": "d"})");
}

TEST(JsonWrite, SortsNumericKeysByValue) {
    Value v = Map{{10, "a"}, {2, "b"}};
    // Compared as written texts, "10" would come before "2", so the sort has to use the keys
    // before they become texts.
    EXPECT_EQ(dump_json(v, JsonStyle::one_line_sorted()), R"({"2": "b", "10": "a"})");
    // A number and a text have no order between them, so sorting fails. The unsorted style never
    // compares keys and accepts mixed kinds.
    EXPECT_THROW(dump_json(Value(Map{{1, 1}, {"a", 2}}), JsonStyle::one_line_sorted()), TypeError);
}

// Non-finite floats are a ValueError, since the kind fits but the value does not. Kinds without a
// JSON form are a TypeError, and so is a list used as a key.
TEST(JsonWrite, RefusesWhatJsonCannotHold) {
    EXPECT_THROW(dump_json(Value(std::numeric_limits<double>::quiet_NaN())), ValueError);
    EXPECT_THROW(dump_json(Value(List{std::numeric_limits<double>::infinity()})), ValueError);
    EXPECT_THROW(dump_json(Value(Date{2024, 1, 2})), TypeError);
    EXPECT_THROW(dump_json(Value(Set{1})), TypeError);
    EXPECT_THROW(dump_json(Value(Map{{List{1}, 1}})), TypeError);
    EXPECT_THROW(to_ordered_json(Value(Bytes{"x"})), TypeError);
}

TEST(JsonWrite, FloatsUseTheShortestRoundTripForm) {
    Value v = List{0.1 + 0.2, 100000.0, 1.5e16, 1700000000.123456, -0.0};
    EXPECT_EQ(dump_json(v), "[0.30000000000000004, 100000.0, 1.5e+16, 1700000000.123456, -0.0]");
}

TEST(JsonConvert, OrderedJsonRoundTripKeepsKindsAndOrder) {
    Value v = parse_json(R"({"z": 1, "a": [1.0, "x", null, true], "m": {}})");
    nlohmann::ordered_json j = to_ordered_json(v);
    EXPECT_TRUE(j["z"].is_number_integer());
    EXPECT_TRUE(j["a"][0].is_number_float());
    EXPECT_EQ(j.begin().key(), "z");
    EXPECT_EQ(dump_json(j), dump_json(v));
    Value back = from_ordered_json(j);
    EXPECT_EQ(back, v);
    // Equality alone would miss a 1.0 that came back as the integer 1, since the two compare
    // equal.
    EXPECT_TRUE(back.get("a")->as_list()->at(0).is_float());
    // 2^64 - 1 does not fit int64, so it becomes a float rather than wrapping to a negative
    // number.
    EXPECT_TRUE(from_ordered_json(nlohmann::ordered_json(18446744073709551615ull)).is_float());
}

TEST(JsonRead, NestingTooDeepIsADecodeErrorNotACrash) {
    auto nested = [](int n) { return std::string(static_cast<std::size_t>(n), '[') + std::string(static_cast<std::size_t>(n), ']'); };
    // The depth limit must lie somewhere from 1,000 up to below 100,000 levels. Reaching it has to
    // raise an ordinary decode error before the stack runs out.
    EXPECT_NO_THROW(parse_json(nested(1000)));
    EXPECT_THROW(parse_json(nested(100000)), JsonDecodeError);
    EXPECT_NO_THROW(parse_json("[\"" + std::string(5000, '[') + "\"]"));  // brackets inside a text
}

}  // namespace
}  // namespace mq

/*
 * Checks how YAML text becomes a Value: resolve_yaml_plain decides the kind of one unquoted
 * scalar, and parse_yaml reads a whole document with its tags, anchors, aliases and merge keys.
 * Most results are compared through repr(), because that one string shows kind, value and key
 * order together. Failures come in two kinds: a scalar shaped like a date but with an impossible
 * number is a ValueError from the resolver, while the documents that parse_yaml must refuse here
 * give a YamlError. The bomb tests feed short texts that would expand enormously and expect a
 * refusal instead of a result.
 */
#include "core/yaml.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/errors.h"
#include "support/time_limit.h"

namespace mq {
namespace {

// Each plain scalar with the quoted form of the value it resolves to (the
// quoted form shows the kind: 12 vs 12.0 vs '12').
TEST(YamlResolver, PlainScalarTable) {
    struct Case {
        const char* scalar;
        const char* repr;
    };
    // Colons make base-60 numbers: 1:30:05 is 1*3600 + 30*60 + 5 = 5405, and 1:60 stays a text
    // because a later group must be below 60. A leading 0 means octal, so 010 is 8, while 08 is no
    // octal number and stays a text. Underscores are dropped before the digits are read.
    // 9223372036854775807 is the largest 64-bit integer; one more no longer fits and becomes a
    // float.
    const Case cases[] = {
        // null
        {"", "None"}, {"~", "None"}, {"null", "None"}, {"Null", "None"}, {"NULL", "None"}, {"nULL", "'nULL'"},
        // bool: three spellings of six words; y/n stay texts
        {"yes", "True"}, {"Yes", "True"}, {"YES", "True"}, {"no", "False"}, {"No", "False"}, {"NO", "False"},
        {"true", "True"}, {"True", "True"}, {"TRUE", "True"}, {"false", "False"}, {"on", "True"}, {"On", "True"},
        {"ON", "True"}, {"off", "False"}, {"Off", "False"}, {"OFF", "False"}, {"yEs", "'yEs'"}, {"y", "'y'"},
        {"n", "'n'"}, {"tRUE", "'tRUE'"},
        // int
        {"0", "0"}, {"12", "12"}, {"-12", "-12"}, {"+12", "12"}, {"1_000", "1000"}, {"0x1F", "31"},
        {"0x_1f", "31"}, {"-0x10", "-16"}, {"010", "8"}, {"-010", "-8"}, {"0_7", "7"}, {"08", "'08'"},
        {"0b101", "5"}, {"-0b1_0", "-2"}, {"0b102", "'0b102'"}, {"1:30", "90"}, {"-1:30", "-90"},
        {"1:30:05", "5405"}, {"1:60", "'1:60'"}, {"0:30", "'0:30'"}, {"1:5", "65"}, {"0o17", "'0o17'"},
        {"9223372036854775807", "9223372036854775807"}, {"-9223372036854775808", "-9223372036854775808"},
        {"9223372036854775808", "9.223372036854776e+18"},
        // float: needs a "."; the exponent needs its sign
        {"12.0", "12.0"}, {"1.", "1.0"}, {".5", "0.5"}, {"-.5", "'-.5'"}, {"+1.5", "1.5"}, {"-0.0", "-0.0"},
        {"1_000.5", "1000.5"}, {"1.5e+3", "1500.0"}, {"1.5E-2", "0.015"}, {"1.0e3", "'1.0e3'"},
        {"1e3", "'1e3'"}, {"1:30.5", "90.5"}, {".inf", "inf"}, {"-.inf", "-inf"}, {"+.INF", "inf"},
        {".Inf", "inf"}, {".nan", "nan"}, {".NaN", "nan"}, {"-.nan", "'-.nan'"}, {"inf", "'inf'"},
        {"nan", "'nan'"}, {".", "'.'"}, {"1.2.3", "'1.2.3'"}, {"1,5", "'1,5'"},
        // timestamps
        {"2024-03-01", "datetime.date(2024, 3, 1)"},
        {"2024-3-1", "'2024-3-1'"},  // a date alone needs two-digit month and day
        {"2001-12-14t21:59:43.10-05:00",
         "datetime.datetime(2001, 12, 14, 21, 59, 43, 100000, "
         "tzinfo=datetime.timezone(datetime.timedelta(days=-1, seconds=68400)))"},
        {"2001-12-14 21:59:43.10 -5", "datetime.datetime(2001, 12, 14, 21, 59, 43, 100000, "
                                      "tzinfo=datetime.timezone(datetime.timedelta(days=-1, seconds=68400)))"},
        {"2001-12-15T02:59:43.1Z", "datetime.datetime(2001, 12, 15, 2, 59, 43, 100000, tzinfo=datetime.timezone.utc)"},
        {"2002-12-14 1:02:03", "datetime.datetime(2002, 12, 14, 1, 2, 3)"},
        {"2002-1-4 1:02:03.1234567", "datetime.datetime(2002, 1, 4, 1, 2, 3, 123456)"},
        {"2002-12-14 1:02", "'2002-12-14 1:02'"},
        {"2002-12-14 ", "'2002-12-14 '"},
        // texts
        {"<<", "'<<'"}, {"=", "'='"}, {"hello world", "'hello world'"}, {"12 pt", "'12 pt'"},
    };
    // In the timestamp rows an offset of -5 hours is written as days=-1, seconds=68400, since
    // -86400 + 68400 = -18000 seconds. A seventh digit of the fraction is cut, not rounded:
    // .1234567 gives 123456 microseconds.
    for (const auto& c : cases) {
        // Comparing texts also covers values that == cannot tell apart or match: nan is unequal to
        // itself, and -0.0 equals 0.0.
        EXPECT_EQ(resolve_yaml_plain(c.scalar).repr(), c.repr) << "scalar: '" << c.scalar << "'";
    }
}

// These scalars have the shape of a date, so they do not fall back to being texts as '2024-3-1'
// does; the calendar check refuses them. 2023 has no 29 February but 2024 does, and hours end at
// 23.
TEST(YamlResolver, ImpossibleDatesAreValueErrors) {
    EXPECT_THROW(resolve_yaml_plain("2024-13-01"), ValueError);
    EXPECT_THROW(resolve_yaml_plain("2023-02-29"), ValueError);
    EXPECT_NO_THROW(resolve_yaml_plain("2024-02-29"));
    EXPECT_THROW(resolve_yaml_plain("2024-01-01 24:00:00"), ValueError);
    try {
        resolve_yaml_plain("2024-00-10");
    } catch (const ValueError& e) {
        EXPECT_STREQ(e.what(), "month must be in 1..12");
    }
}

TEST(YamlRead, QuotedScalarsAreTexts) {
    // Quotes, !!str and a block scalar all bypass the plain rules. Key f holds the same word as a
    // without quotes and becomes True, which shows that the quotes make the difference. The block
    // text under g keeps its final line break.
    Value v = parse_yaml("a: 'yes'\nb: \"12\"\nc: '~'\ne: !!str 1.5\nf: yes\ng: |\n  12\n");
    EXPECT_EQ(v.repr(), "{'a': 'yes', 'b': '12', 'c': '~', 'e': '1.5', 'f': True, 'g': '12\\n'}");
}

TEST(YamlRead, QuestionnaireShapedDocument) {
    // A key with nothing after its colon, like header_distance_in, must stay in the map with the
    // value None. Block and flow mappings are mixed to show that both give the same kind of map.
    Value v = parse_yaml(R"(# filled by an assistant
filled:
  font_family: Times New Roman
  font_size_pt: 12
  line_spacing: 2.0
  reference_numbered: yes
  header_distance_in:
  page: {margin_top_in: 1, orientation: portrait}
heading_formats:
  1: {bold: true, size: 14}
  2:
    bold: off
    align: center
)");
    EXPECT_EQ(v.repr(),
              "{'filled': {'font_family': 'Times New Roman', 'font_size_pt': 12, 'line_spacing': 2.0, "
              "'reference_numbered': True, 'header_distance_in': None, "
              "'page': {'margin_top_in': 1, 'orientation': 'portrait'}}, "
              "'heading_formats': {1: {'bold': True, 'size': 14}, 2: {'bold': False, 'align': 'center'}}}");
    const Value* levels = v.get("heading_formats");
    ASSERT_TRUE(levels);
    // Keys go through the same scalar rules as values, so the level is the integer 1. Looking it
    // up with the text "1" finds nothing, and a caller has to ask with Value(1).
    EXPECT_TRUE(levels->as_map()->entries()[0].first.is_int());
    EXPECT_NE(levels->get(Value(1)), nullptr);
    EXPECT_EQ(levels->get("1"), nullptr);
}

TEST(YamlRead, KeyGivenTwiceKeepsLastValueAtFirstPosition) {
    EXPECT_EQ(parse_yaml("a: 1\nb: 2\na: 3\n").repr(), "{'a': 3, 'b': 2}");
    // 1 and 1.0 are equal as keys, so they share one entry. It keeps the key as first written and
    // the value given last.
    EXPECT_EQ(parse_yaml("1: a\n1.0: b\n").repr(), "{1: 'b'}");
}

TEST(YamlRead, EmptyStreamsAreNone) {
    EXPECT_TRUE(parse_yaml("").is_none());
    EXPECT_TRUE(parse_yaml("# only a comment\n").is_none());
    // The markers open and close a document that has no content, which counts as None just like a
    // stream without a document.
    EXPECT_TRUE(parse_yaml("---\n...\n").is_none());
    EXPECT_EQ(parse_yaml("word").repr(), "'word'");
    EXPECT_EQ(parse_yaml("\xEF\xBB\xBF{\"a\": 1}").repr(), "{'a': 1}");  // the mark is skipped
}

// An explicit tag decides the kind, whatever the plain rules would have said. The cases also fix
// which Value kind each tag ends in, since later code can tell a list from a set only by that.
TEST(YamlRead, StandardTags) {
    EXPECT_EQ(parse_yaml("!!binary aGVsbG8=").repr(), "b'hello'");
    // The base64 text is split over two lines; the line breaks are ignored and the pieces decode
    // as one, aGVsbG8h.
    EXPECT_EQ(parse_yaml("!!binary |\n  aGVs\n  bG8h\n").repr(), "b'hello!'");
    EXPECT_EQ(parse_yaml("!!set {a, b, a}").repr(), "{'a', 'b'}");
    EXPECT_EQ(parse_yaml("!!omap [a: 1, b: 2]").repr(), "[['a', 1], ['b', 2]]");
    // Pairs become two-item lists inside a list, not a map, so the key a can appear twice without
    // losing its first value.
    EXPECT_EQ(parse_yaml("!!pairs\n- a: 1\n- a: 2\n").repr(), "[['a', 1], ['a', 2]]");
    // The plain scalar 1e3 is a text because its exponent has no sign, yet !!float reads it as
    // 1000.0. !!null gives None even for the text 'x'.
    EXPECT_EQ(parse_yaml("[!!int '12', !!float '1', !!bool 'yes', !!null 'x', !!float 1e3]").repr(),
              "[12, 1.0, True, None, 1000.0]");
    EXPECT_STREQ(parse_yaml("!!omap [a: 1]").type_name(), "list");
    EXPECT_STREQ(parse_yaml("!!set {a}").type_name(), "set");
    EXPECT_STREQ(parse_yaml("2024-01-02").type_name(), "date");
    EXPECT_STREQ(parse_yaml("2024-01-02 10:00:00").type_name(), "datetime");
    EXPECT_STREQ(parse_yaml("!!binary AA==").type_name(), "bytes");
}

TEST(YamlRead, MergeKeys) {
    const char* doc = R"(
base: &base {size: 12, bold: true}
other: &other {size: 10, italic: true}
one:
  <<: *base
  size: 14
many:
  <<: [*base, *other]
  align: left
quoted:
  "<<": 1
)";
    Value v = parse_yaml(doc);
    // The merged keys are laid down first and the mapping's own keys after them, so size keeps the
    // place it has in base but takes the value 14.
    EXPECT_EQ(v.get("one")->repr(), "{'size': 14, 'bold': True}");
    // Earlier mappings in the list win.
    EXPECT_EQ(v.get("many")->repr(), "{'size': 12, 'italic': True, 'bold': True, 'align': 'left'}");
    // A quoted "<<" is an ordinary key; the merge meaning belongs to the plain form.
    EXPECT_EQ(v.get("quoted")->repr(), "{'<<': 1}");
    // A merge needs a mapping or a list of mappings, and the number 1 is neither.
    EXPECT_THROW(parse_yaml("a:\n  <<: 1\n"), YamlError);
}

TEST(YamlRead, AnchorsAndAliasesAreExpanded) {
    EXPECT_EQ(parse_yaml("a: &x [1, 2]\nb: *x\n").repr(), "{'a': [1, 2], 'b': [1, 2]}");
    // A node that holds an alias of itself never ends; it is refused where
    // the alias stands, before anything is expanded.
    for (const char* text : {"a: &x [*x]\n", "a: &x {b: *x}\n", "a: &x [1, [2, *x]]\n"}) {
        SCOPED_TRACE(text);
        try {
            parse_yaml(text);
            ADD_FAILURE() << "accepted";
        } catch (const YamlError& e) {
            EXPECT_NE(std::string(e.what()).find("found an alias to a node that contains it, 'x'"), std::string::npos)
                << e.what();
        }
    }
}

// Errors: every reader failure is a YamlError, which is not a value error.
TEST(YamlRead, ErrorKinds) {
    // One text for each way of failing: scanner, parser, anchors, tags and the building of values.
    // None of them may reach the caller as another kind of error.
    const char* bad[] = {
        "a: [1, 2\n",              // syntax
        "a: 1\n---\nb: 2\n",       // two documents
        "a: *missing\n",           // undefined alias
        "- !custom 1\n",           // unknown tag
        "? [a, b]\n: 1\n",         // unhashable key
        "a: b: c\n",               // mapping value in the wrong place
        "\t- x\n",                 // tab indentation
        "a: !!int twelve\n",       // explicit tag, wrong text
        "!!set [a]\n",             // a set needs a mapping
        "!!omap {a: 1}\n",         // an ordered map needs a sequence
        "a: &x [*x]\n",            // an alias inside its own anchor
        "a: \"\x01\"\n",           // control character
    };
    // ValueError is caught first on purpose: were YamlError ever derived from it, each text would
    // land in that branch and fail the test.
    for (const char* text : bad) {
        try {
            parse_yaml(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const ValueError& e) {
            ADD_FAILURE() << "value error for: " << text << ": " << e.what();
        } catch (const YamlError& e) {
            EXPECT_STREQ(e.kind(), "YAMLError");
        }
    }
}

TEST(YamlRead, ErrorMessagesCarryTheirPosition) {
    try {
        parse_yaml("a: 1\n---\nb: 2\n");
        FAIL();
    } catch (const YamlError& e) {
        // Lines and columns count from 1. The first position is where the expected document
        // starts, the second where the extra one was met.
        EXPECT_STREQ(e.what(),
                     "expected a single document in the stream at line 1, column 1: "
                     "but found another document at line 2, column 1");
    }
    try {
        parse_yaml("a:\n  b: [1,\n");
        FAIL();
    } catch (const YamlError& e) {
        EXPECT_TRUE(std::string(e.what()).find("line 3") != std::string::npos) << e.what();
    }
}

// Each of the lists b to i holds ten aliases of the list before it. a has 10 items, b stands for
// 100, and i for 10^9, all from a document of a few hundred bytes.
TEST(YamlRead, NestedAliasBombIsRefused) {
    std::string doc = "a: &a [x, x, x, x, x, x, x, x, x, x]\n";
    for (char c = 'b'; c <= 'i'; ++c) {
        std::string prev(1, static_cast<char>(c - 1));
        doc += std::string(1, c) + ": &" + c + " [*" + prev;
        for (int i = 0; i < 9; ++i) doc += ", *" + prev;
        doc += "]\n";
    }
    EXPECT_THROW(parse_yaml(doc), YamlError);
    // The brackets are balanced, so the syntax is right; it is the nesting 5000 deep that has to
    // be refused.
    std::string deep(5000, '[');
    EXPECT_THROW(parse_yaml(deep + std::string(5000, ']')), YamlError);
}

TEST(YamlRead, AliasAndMergeBombsAreRefusedAsTheyExpand) {
    // One long text aliased many times is few values but many bytes; nested
    // merges of merges double at each level before a value is built.
    std::string text_bomb = "a: &a \"" + std::string(1 << 20, 'x') + "\"\nb: [";
    // A hundred aliases of 1 MiB ask for 100 MiB of text, though the list has just 100 items. A
    // limit on the number of values alone would let this through.
    for (int i = 0; i < 100; ++i) text_bomb += std::string(i ? ", " : "") + "*a";
    text_bomb += "]\n";
    std::string merge_bomb = "m0: &m0 {a: 1, b: 2}\n";
    // m0 has two entries and each level merges the one before it twice, so level i copies 2^(i+1)
    // entries: 2^34 at level 33. The finished map would still have two keys, so the work has to be
    // counted while merging and not from the result.
    for (int i = 1; i <= 33; ++i) {
        const std::string prev = "*m" + std::to_string(i - 1);
        merge_bomb += "m" + std::to_string(i) + ": &m" + std::to_string(i) + " {<<: [" + prev + ", " + prev + "]}\n";
    }
    const struct {
        const char* what;
        std::string text;
        const char* problem;
    } cases[] = {
        {"text", text_bomb, "the document expands to too much text through its aliases"},
        {"merges", merge_bomb, "the document expands to too many values through its aliases"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The time is taken because a refusal that comes only after the full expansion would still
        // give the right error.
        const auto start = std::chrono::steady_clock::now();
        try {
            parse_yaml(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const YamlExpansionError& e) {
            // rfind with position 0 tests for a prefix; the position in the text follows the
            // problem and is left out of the comparison.
            EXPECT_EQ(std::string(e.what()).rfind(c.problem, 0), 0u) << e.what();
        }
        EXPECT_LT(std::chrono::steady_clock::now() - start, mq::testing::time_limit(std::chrono::seconds(10)));
    }
    // Merges and aliases of an ordinary size are read as ever.
    EXPECT_EQ(parse_yaml("base: &b {a: 1}\nx: {<<: *b, c: 2}\ny: [*b, *b]\n").repr(),
              "{'base': {'a': 1}, 'x': {'a': 1, 'c': 2}, 'y': [{'a': 1}, {'a': 1}]}");
}

}  // namespace
}  // namespace mq

/*
 * Checks how loosely typed heading rules become typed formats, one-line descriptions and a map of
 * formats by level. A single rule goes through heading_level_format_from_dict, which coerces
 * values field by field and drops what it cannot read instead of failing. describe_heading turns
 * the fields into a comma-separated phrase, which also stands in for a blank description.
 * resolve_heading_formats sits on top and picks between explicit rules, a spec's map and
 * generic_heading_formats. Its tests rely on the coercion and wording pinned down by the earlier
 * ones.
 */
#include "engine/specs/heading_rules.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/specs/catalogue.h"
#include "support/time_limit.h"

namespace mq::specs {
namespace {

using std::nullopt;

// Puts one key in a map of its own, so that whatever differs from the defaults in the result comes
// from that key alone.
HeadingLevelFormat from(std::string_view key, Value value) {
    Map rule;
    rule.set(Value(key), std::move(value));
    return heading_level_format_from_dict(Value(std::move(rule)));
}

// Absent and false are kept apart. Text is trimmed and matched against the yes words without
// regard to case, and other text reads as false: " TRUE " gives true, while "on" and a single
// space give false. The empty text and the null value mean not given. Numbers and lists go by
// being zero or empty.
TEST(HeadingRuleReading, TriStateValues) {
    struct Case {
        const char* label;
        Value value;
        std::optional<bool> bold;
    };
    const Case cases[] = {
        {"Yes", "Yes", true},          {"TRUE padded", " TRUE ", true}, {"y", "y", true},
        {"1 text", "1", true},         {"no", "no", false},             {"on", "on", false},
        {"single space", " ", false},  {"empty text", "", nullopt},     {"none", Value(), nullopt},
        {"int 0", 0, false},           {"int 2", 2, true},              {"float 0.0", 0.0, false},
        {"true", true, true},          {"false", false, false},         {"empty list", List{}, false},
        {"list", List{Value(1)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(from("bold", c.value).bold, c.bold);
        EXPECT_EQ(from("small_caps", c.value).small_caps, c.bold);
        // For run_in and uppercase a value that is not given reads as false, so the empty text
        // yields false here while bold stays unset.
        EXPECT_EQ(from("run_in", c.value).run_in, c.bold.value_or(false));
        EXPECT_EQ(from("uppercase", c.value).uppercase, c.bold.value_or(false));
    }
    // A missing page break has to stay unset, because describe_heading words false as "no page
    // break before" and says nothing when the field is unset.
    EXPECT_FALSE(heading_level_format_from_dict(Value(Map{})).page_break_before.has_value());
}

// Text must be a number from end to end once trimmed: " -1.5e1 " gives -15, but "12pt" and "10,5"
// give nothing rather than 12 or 10. Zero is a real value, distinct from absent, and booleans
// count as 1 and 0.
TEST(HeadingRuleReading, NumberValues) {
    struct Case {
        const char* label;
        Value value;
        std::optional<double> size;
    };
    const Case cases[] = {
        {"text 12", "12", 12.0},
        {"text with unit", "12pt", nullopt},
        {"int 0", 0, 0.0},
        {"int 12", 12, 12.0},
        {"float", 10.5, 10.5},
        {"padded exponent", " -1.5e1 ", -15.0},
        {"trailing point", "1.", 1.0},
        {"comma", "10,5", nullopt},
        {"empty text", "", nullopt},
        {"none", Value(), nullopt},
        {"true", true, 1.0},
        {"false", false, 0.0},
        {"list", List{Value(12)}, nullopt},
        {"map", Map{}, nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(from("size_pt", c.value).size_pt, c.size);
        EXPECT_EQ(from("space_after_pt", c.value).space_after_pt, c.size);
    }
}

// Each row sets one key but checks three fields, so a value landing in the wrong field shows up
// too. Alignment and number_prefix are both trimmed, but only alignment ignores case: "Justify" is
// taken, "Roman" is dropped.
TEST(HeadingRuleReading, WordsOutsideTheirListsAreDropped) {
    struct Case {
        const char* key;
        Value value;
        std::optional<std::string> alignment;
        std::optional<std::string> number_prefix;
        // Not optional, because a missing or unlisted separator falls back to "."; rows about
        // other keys expect that default as well.
        std::string run_in_sep;
    };
    const Case cases[] = {
        {"alignment", " CENTER ", "center", nullopt, "."},
        {"alignment", "Justify", "justify", nullopt, "."},
        {"alignment", "centered", nullopt, nullopt, "."},
        {"alignment", 1, nullopt, nullopt, "."},
        {"number_prefix", " roman ", nullopt, "roman", "."},
        {"number_prefix", "Roman", nullopt, nullopt, "."},
        {"number_prefix", "lower_roman", nullopt, "lower_roman", "."},
        {"number_prefix", "arabic", nullopt, nullopt, "."},
        {"run_in_sep", ":", nullopt, nullopt, ":"},
        {"run_in_sep", " : ", nullopt, nullopt, ":"},
        {"run_in_sep", ";", nullopt, nullopt, "."},
        {"run_in_sep", Value(), nullopt, nullopt, "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.repr());
        const HeadingLevelFormat f = from(c.key, c.value);
        EXPECT_EQ(f.alignment, c.alignment);
        EXPECT_EQ(f.number_prefix, c.number_prefix);
        EXPECT_EQ(f.run_in_sep, c.run_in_sep);
    }
}

// Whether a font family was given is decided before trimming, so two spaces yield an empty name
// while the empty text yields no value. A description is judged after trimming, so a blank one is
// replaced by generated text.
TEST(HeadingRuleReading, FontFamilyAndDescription) {
    EXPECT_EQ(from("font_family", " Arial ").font_family, "Arial");
    EXPECT_EQ(from("font_family", "  ").font_family, "");
    EXPECT_EQ(from("font_family", "").font_family, nullopt);
    EXPECT_EQ(from("font_family", 0).font_family, nullopt);
    EXPECT_EQ(from("desc", " Custom rule ").desc, "Custom rule");
    EXPECT_EQ(from("desc", "   ").desc, "format not specified");

    // The blank desc makes the text come from the other fields: left and bold give "flush-left,
    // bold". The unknown key "colour" leaves no trace in it.
    Map rule{{"alignment", "left"}, {"bold", true}, {"desc", " "}, {"colour", "red"}};
    EXPECT_EQ(heading_level_format_from_dict(Value(rule)).desc, "flush-left, bold");
}

TEST(HeadingRuleReading, EmptyOrNonMapRuleSpecifiesNothing) {
    for (const Value& raw : {Value(Map{}), Value(), Value("bold"), Value(List{Value("bold")})}) {
        SCOPED_TRACE(raw.repr());
        const HeadingLevelFormat f = heading_level_format_from_dict(raw);
        // A default struct with just desc filled in, so the comparison also catches a field that
        // was set although no rule was read.
        HeadingLevelFormat expected;
        expected.desc = "format not specified";
        EXPECT_EQ(f, expected);
    }
}

TEST(DescribeHeading, PhrasesInOrder) {
    struct Case {
        const char* label;
        HeadingLevelFormat f;
        const char* text;
    };
    // Two zero spacings merge into "no extra space above or below", but 0 before with 6 after
    // prints both numbers. An indent without a size is described as 0.5 in, a size without the
    // flag is enough for the phrase, and a size of 0 removes it. Numbers keep six significant
    // digits, so 1234567 prints as 1.23457e+06.
    const Case cases[] = {
        {"nothing", {}, "format not specified"},
        {"centred bold", {.alignment = "center", .bold = true}, "centered, bold"},
        {"run-in", {.alignment = "left", .bold = true, .run_in = true, .indent = true, .indent_in = 0.5,
                    .space_before_pt = 0.0, .space_after_pt = 0.0, .line_spacing = 2.0},
         "flush-left, bold, first-line indent 0.5 in, run-in with body text, no extra space above or below, "
         "2x line spacing"},
        {"small caps leaves no trace", {.alignment = "center", .number_prefix = "roman", .small_caps = true,
                                        .space_before_pt = 8.0, .space_after_pt = 4.0},
         "centered, numbered (roman), 8 pt before, 4 pt after"},
        {"indent 0 with indent on", {.indent = true, .indent_in = 0.0}, "format not specified"},
        {"indent on without size", {.indent = true}, "first-line indent 0.5 in"},
        {"indent size without indent", {.indent_in = 0.35}, "first-line indent 0.35 in"},
        {"zero before, six after", {.space_before_pt = 0.0, .space_after_pt = 6.0}, "0 pt before, 6 pt after"},
        {"only after", {.space_after_pt = 0.0}, "0 pt after"},
        {"page break", {.page_break_before = true}, "page break before"},
        {"no page break", {.page_break_before = false}, "no page break before"},
        {"false and zero are not given", {.bold = false, .italic = false, .size_pt = 0.0}, "format not specified"},
        {"font, size, case", {.alignment = "right", .italic = true, .font_family = "Arial", .size_pt = 10.5,
                              .uppercase = true},
         "flush-right, italic, uppercase, Arial, 10.5 pt"},
        {"unknown alignment as it stands", {.alignment = "diagonal"}, "diagonal"},
        {"justified", {.alignment = "justify"}, "justified"},
        {"zero line spacing", {.line_spacing = 0.0}, "0x line spacing"},
        {"many digits", {.size_pt = 1234567.0}, "1.23457e+06 pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(describe_heading(c.f), c.text);
    }
}

TEST(GenericHeadingFormats, DeeperLevelsAreLighter) {
    struct Case {
        std::int64_t levels;
        std::size_t size;
    };
    // The count is clamped to the range 1 to 9: 0 and -4 still give one level.
    for (const Case& c : {Case{3, 3}, Case{0, 1}, Case{-4, 1}, Case{1, 1}, Case{9, 9}}) {
        SCOPED_TRACE(c.levels);
        EXPECT_EQ(generic_heading_formats(c.levels).size(), c.size);
    }
    // The expected formats include desc, since the generic formats already carry their own text.
    // By level 4 italic has joined bold.
    const HeadingFormatMap g = generic_heading_formats(4);
    EXPECT_EQ(g.at(1), (HeadingLevelFormat{.alignment = "center", .bold = true, .desc = "centered, bold"}));
    EXPECT_EQ(g.at(2), (HeadingLevelFormat{.alignment = "left", .bold = true, .desc = "flush-left, bold"}));
    EXPECT_EQ(g.at(4), (HeadingLevelFormat{.alignment = "left", .bold = true, .italic = true,
                                           .desc = "flush-left, bold italic"}));
}

TEST(GenericHeadingFormats, AHugeLevelCountStopsAtNine) {
    // The clamp has to work on the 64-bit number: cut to 32 bits, 2 to the power 40 becomes 0 and
    // would give one level instead of nine.
    const HeadingFormatMap g = generic_heading_formats(INT64_C(1) << 40);
    ASSERT_EQ(g.size(), 9u);
    EXPECT_EQ(g.rbegin()->first, 9);
}

Value bold_rule() { return Value(Map{{"bold", true}}); }

// The first source that has something wins outright; sources are not merged.
TEST(ResolveHeadingFormats, ExplicitThenSpecThenGeneric) {
    Map only_two;
    only_two.set(2, bold_rule());
    // One explicit rule for level 2 hides the whole APA map, and the count of 5 adds no further
    // levels.
    HeadingFormatMap r = resolve_heading_formats(only_two, &APA_HEADING, 5);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.at(2).bold, true);
    EXPECT_EQ(r.at(2).desc, "bold");

    // Without explicit rules the spec's map comes back whole. The count does not trim it: APA
    // keeps five levels when asked for 2.
    r = resolve_heading_formats({}, &IEEE_HEADING, 2);
    EXPECT_EQ(r, IEEE_HEADING);
    r = resolve_heading_formats(nullptr, &APA_HEADING, 2);
    EXPECT_EQ(r.size(), 5u);

    // An empty spec map is passed over like a null one, and a missing count is treated as 1.
    const HeadingFormatMap empty_spec;
    EXPECT_EQ(resolve_heading_formats({}, &empty_spec, 3), generic_heading_formats(3));
    EXPECT_EQ(resolve_heading_formats({}, nullptr, nullopt), generic_heading_formats(1));
    EXPECT_EQ(resolve_heading_formats(Map{}, nullptr, 0).size(), 1u);

    // Levels go in as 4, 3, 2, 1 to show that the result is ordered by level and not by insertion,
    // and that a count of 2 cuts no explicit rule.
    Map four;
    for (int level = 4; level >= 1; --level) four.set(level, bold_rule());
    r = resolve_heading_formats(four, &APA_HEADING, 2);
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r.begin()->first, 1);
}

// Rules that were given but have no usable level yield an empty map; they do not fall back to the
// APA formats. The text "1" is not converted to level 1.
TEST(ResolveHeadingFormats, ExplicitRulesWithoutUsableLevelsGiveNothing) {
    struct Case {
        const char* label;
        Value key;
    };
    const Case cases[] = {
        {"level 0", 0},
        {"negative level", -3},
        {"beyond 32 bits", INT64_C(1) << 40},
        {"text level", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Map rules;
        rules.set(c.key, bold_rule());
        EXPECT_TRUE(resolve_heading_formats(rules, &APA_HEADING, 3).empty());
    }
}

// The work must grow with the number of rules, not with the highest level or the count. Filling in
// the levels up to 999999999 would break both the time limit and the size check.
TEST(ResolveHeadingFormats, AFarLevelCostsOneEntry) {
    Map rules;
    rules.set(999999999, bold_rule());
    rules.set(2, Value(Map{{"italic", "yes"}}));
    const auto start = std::chrono::steady_clock::now();
    const HeadingFormatMap r = resolve_heading_formats(rules, nullptr, 999999999);
    EXPECT_LT(std::chrono::steady_clock::now() - start, testing::time_limit(std::chrono::seconds(1)));
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r.begin()->first, 2);
    EXPECT_EQ(r.rbegin()->first, 999999999);
    EXPECT_EQ(r.at(2).italic, true);
}

TEST(ResolveHeadingFormats, AcceptsTheShapesATargetMayKeep) {
    const std::map<int, Value> by_int{{3, bold_rule()}, {1, bold_rule()}};
    EXPECT_EQ(resolve_heading_formats(by_int).size(), 2u);

    // Both pairs name level 2, and the later one wins, so bold ends up true in a single entry.
    const std::vector<std::pair<std::int64_t, Value>> pairs{{2, Value(Map{{"bold", false}})}, {2, bold_rule()}};
    const HeadingFormatMap r = resolve_heading_formats(pairs);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r.at(2).bold, true);

    Map m;
    m.set(1, bold_rule());
    EXPECT_EQ(resolve_heading_formats(Value(m)).size(), 1u);
    EXPECT_EQ(resolve_heading_formats(&m).size(), 1u);
}

}  // namespace
}  // namespace mq::specs

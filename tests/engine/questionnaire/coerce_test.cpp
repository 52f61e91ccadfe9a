/*
 * Checks how raw answers become typed values, for schema keys through coerce and for the fields of
 * one heading level through coerce_heading_level. The schema tests are tables: run() sends each
 * row through coerce_one, which folds a value, a dropped answer and an error into one Value, and
 * expect_same compares it with the expected one. The two functions differ on bad input: coerce
 * raises TargetValueError for an answer it cannot read, while coerce_heading_level leaves the
 * field out.
 */
#include "engine/questionnaire/coerce.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/questionnaire/schema.h"
#include "engine/questionnaire/value_limits.h"

namespace mq::engine {
namespace {

using mq::Value;

const Value DROPPED;  // none: the answer did not reach the result
// A text that no table expects as a real result, so a refusal cannot be mistaken for a coerced
// answer.
const Value REFUSED("refused: an error naming the key");

// The coerced value of one answer given under `key`, none when dropped,
// REFUSED when it is an error.
Value coerce_one(std::string_view key, const Value& answer) {
    try {
        // The map holds a single answer, so a missing key in the result can only mean that this
        // answer was dropped.
        const mq::Map out = detail::coerce(questionnaire_schema(), mq::Map{{Value(key), answer}});
        const Value* v = out.find(key);
        return v ? *v : DROPPED;
    } catch (const TargetValueError& e) {
        // The message has to start with the key, so that the user can tell which of many answers
        // was refused.
        EXPECT_TRUE(std::string(e.what()).starts_with(std::string(key) + " = ")) << e.what();
        return REFUSED;
    }
}

// The tables fill answer and expected from bare literals, so the C++ type of a literal picks the
// kind of Value: std::int64_t{2} makes an integer, 2.0 a float.
struct Case {
    const char* key;
    Value answer;
    Value expected;
};

// Compares kind as well as value: 2 and 2.0 are different results here.
void expect_same(const Value& got, const Value& expected) {
    // Equality alone would let an integer 12 pass for 12.0, or 1 for true.
    EXPECT_EQ(got.kind(), expected.kind()) << got.repr() << " vs " << expected.repr();
    EXPECT_EQ(got, expected) << got.repr() << " vs " << expected.repr();
}

void run(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- " + c.answer.repr());
        expect_same(coerce_one(c.key, c.answer), c.expected);
    }
}

TEST(Coerce, FloatEntries) {
    // Text is trimmed and must then be a finite number in full: "1e1" gives 10.0, but a unit, a
    // decimal comma or nan is an error. Blank text is no answer. Booleans are refused and not read
    // as 0 or 1.
    run({
        {"margin_top_in", " 1.25 ", 1.25},
        {"margin_top_in", "1in", REFUSED},
        {"margin_top_in", "1,5", REFUSED},
        {"margin_top_in", "1e1", 10.0},
        {"margin_top_in", "-3", -3.0},
        {"margin_top_in", "1.2.3", REFUSED},
        {"margin_top_in", ".", REFUSED},
        {"margin_top_in", "nan", REFUSED},
        {"margin_top_in", "   ", DROPPED},
        {"margin_top_in", std::int64_t{0}, 0.0},
        {"margin_top_in", true, REFUSED},
        {"margin_top_in", false, REFUSED},
        // Outside the plausible range 0.2..3.0: stored unchanged.
        {"margin_top_in", 9.5, 9.5},
        {"font_size_pt", 500.0, 500.0},
        {"font_size_pt", std::int64_t{12}, 12.0},
        {"font_size_pt", mq::List{Value(12.0)}, REFUSED},
        {"font_size_pt", std::numeric_limits<double>::infinity(), REFUSED},
    });
}

TEST(Coerce, IntEntries) {
    // Text has to be written as a whole number, so "2.0" is refused although the float 2.0 becomes
    // 2. The text of twenty nines exceeds the 64-bit limit of about 9.2 * 10^18 and is an error
    // instead of wrapping round.
    run({
        {"columns", "2", std::int64_t{2}},
        {"columns", " -2 ", std::int64_t{-2}},
        {"columns", "2.0", REFUSED},
        {"columns", "two", REFUSED},
        // A count that is not whole is refused, never truncated.
        {"columns", 2.0, std::int64_t{2}},
        {"columns", 2.9, REFUSED},
        {"columns", -2.7, REFUSED},
        {"heading_levels", 2.7, REFUSED},
        {"columns", true, REFUSED},
        {"columns", std::numeric_limits<double>::infinity(), REFUSED},
        {"columns", "99999999999999999999", REFUSED},
        // Zero is an answer, not a skipped one; 12 is beyond the range 1..4.
        {"heading_levels", std::int64_t{0}, std::int64_t{0}},
        {"heading_levels", std::int64_t{12}, std::int64_t{12}},
    });
}

TEST(Coerce, TriEntries) {
    // Words are matched after trimming and without regard to case. Of the numbers only the
    // integers 0 and 1 count; the float 1.0 is refused although it equals 1.
    run({
        {"title_page_new_page", "Yes", true},
        {"title_page_new_page", " N ", false},
        {"title_page_new_page", "TRUE", true},
        {"title_page_new_page", "0", false},
        {"title_page_new_page", "maybe", REFUSED},
        {"title_page_new_page", false, false},
        {"title_page_new_page", std::int64_t{1}, true},
        {"title_page_new_page", std::int64_t{0}, false},
        {"title_page_new_page", 1.0, REFUSED},
        {"title_page_new_page", std::int64_t{2}, REFUSED},
    });
}

TEST(Coerce, BoolEntry) {
    // Blank text means false here, whereas a float entry drops it. An empty list is still an error
    // and not a false value.
    run({
        {"reference_numbered", "no", false},
        {"reference_numbered", "y", true},
        {"reference_numbered", " YES ", true},
        {"reference_numbered", "maybe", REFUSED},
        {"reference_numbered", "  ", false},
        {"reference_numbered", std::int64_t{0}, false},
        {"reference_numbered", 2.5, REFUSED},
        {"reference_numbered", mq::List{}, REFUSED},
        {"reference_numbered", mq::Map{{Value("a"), Value(1)}}, REFUSED},
    });
}

TEST(Coerce, ChoiceEntries) {
    // Matching ignores case and outer spaces, and the result takes the schema's spelling: "a4"
    // becomes A4, "Custom" becomes custom. A near miss such as "centre" is refused and not
    // corrected.
    run({
        {"paper_size", "a4", "A4"},
        {"paper_size", "LETTER", "Letter"},
        {"paper_size", "A3", REFUSED},
        {"body_alignment", " Justify ", "justify"},
        {"body_alignment", "centre", REFUSED},
        {"reference_style", "ieee", "IEEE"},
        {"reference_style", "Custom", "custom"},
        {"page_number_position", "Bottom-Center", "bottom-center"},
        {"table_lines", "three_line", "three_line"},
        {"table_lines", "boxed", REFUSED},
        {"equation_number_position", "NONE", "none"},
    });
}

TEST(Coerce, StrEntries) {
    // Numbers are not turned into text. Blank text is kept as an empty string, unlike in a float
    // entry.
    run({
        {"font_family", " Arial ", "Arial"},
        {"font_family", "   ", ""},
        {"font_family", std::int64_t{12}, REFUSED},
        {"font_family", 12.0, REFUSED},
        {"font_family", true, REFUSED},
    });
}

TEST(Coerce, KeepsSchemaOrderAndSkipsUnknownAndEmptyAnswers) {
    EXPECT_TRUE(detail::coerce(questionnaire_schema(), mq::Map{}).empty());
    const mq::Map raw{
        {Value("columns"), Value(2)},
        {Value("font_famly"), Value("Arial")},         // misspelt
        {Value("heading_formats"), Value(mq::Map{})},  // not a schema key
        {Value("margin_top_in"), Value(1.0)},
        {Value("margin_left_in"), Value("")},  // empty text: no answer
        {Value("margin_right_in"), Value()},   // absent: no answer
    };
    // Taken before the call, to show below that coerce leaves its input unchanged.
    const mq::Map copy = raw;
    const mq::Map out = detail::coerce(questionnaire_schema(), raw);
    ASSERT_EQ(out.size(), 2u);
    // columns was given first but comes out second, since the result follows the schema and not
    // the order of the answers.
    EXPECT_EQ(out.entries()[0].first, Value("margin_top_in"));
    EXPECT_EQ(out.entries()[1].first, Value("columns"));
    EXPECT_EQ(raw, copy);
}

TEST(CoerceHeadingLevel, KeysAndValues) {
    const mq::Map raw{
        {Value("Bold"), Value(true)},       // keys are case-sensitive
        {Value("size_pt"), Value("12pt")},  // unreadable number
        {Value("italic"), Value("nope")},   // not a yes word: false
        {Value("alignment"), Value(" Center ")},
        {Value("number_prefix"), Value("roman")},
        {Value("run_in_sep"), Value(" : ")},
        {Value("font_family"), Value("  ")},  // empty after trimming
        {Value("space_before_pt"), Value(12)},
        {Value("bold"), Value(std::int64_t{0})},
        {Value("desc"), Value("not answerable")},
        {Value("underline"), Value(true)},
    };
    const HeadingLevelRule out = detail::coerce_heading_level(raw);
    // The fields stand in the order of the input, which the loop below checks position by
    // position; coerce, in contrast, uses the schema's order.
    const mq::Map expected{
        {Value("italic"), Value(false)},          {Value("alignment"), Value("center")},
        {Value("number_prefix"), Value("roman")}, {Value("run_in_sep"), Value(":")},
        {Value("space_before_pt"), Value(12.0)},  {Value("bold"), Value(false)},
    };
    EXPECT_EQ(out, expected);
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        EXPECT_EQ(out.entries()[i].first, expected.entries()[i].first);
    // The comparison above would also accept the integer 12, so the kind is checked separately.
    EXPECT_TRUE(out.find("space_before_pt")->is_float());
}

TEST(CoerceHeadingLevel, DroppedValues) {
    struct DropCase {
        const char* key;
        Value answer;
    };
    // alignment ignores case, as " Center " above shows, but number_prefix does not: "roman" is
    // kept and "Roman" dropped. For bold, empty text is no answer, while an unknown word such as
    // "nope" is false.
    const DropCase cases[] = {
        {"alignment", "centre"},   {"number_prefix", "Roman"},
        {"number_prefix", "none"}, {"number_prefix", "No"},
        {"run_in_sep", ";"},       {"size_pt", "12pt"},
        {"font_family", "  "},     {"bold", ""},
        {"bold", Value()},         {"line_spacing", mq::List{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " <- " + c.answer.repr());
        // With one field in the map, an empty result means that the field was dropped without an
        // error.
        EXPECT_TRUE(detail::coerce_heading_level(mq::Map{{Value(c.key), c.answer}}).empty());
    }
    EXPECT_TRUE(detail::coerce_heading_level(mq::Map{}).empty());
}

}  // namespace
}  // namespace mq::engine

/*
 * Pins how measures are read out of English comment text: first-line indents, spacing in points,
 * length units and number words. Tables pair a text with the printed form of the result, so that
 * None (nothing found) stays apart from 0.0 (zero asked for) and rounding shows. Two kinds of
 * failure are kept apart as well: an indent length whose numeral does not convert throws
 * ValueError, while a broken numeral in a spacing phrase gives an empty result.
 */
#include "engine/comment_spec_en/measures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/errors.h"
#include "engine/comment_spec_en/helpers.h"

namespace mq::engine::comment_spec::detail {
namespace {

using testing::show;

// Results are inches rounded to three decimals. Two characters at 12 pt are 2 * 6 / 72 = 0.1667,
// shown as 0.167; at 10.5 pt they are 2 * 5.25 / 72 = 0.1458, shown as 0.146. A broken numeral
// before "characters" gives None, unlike one before a length unit, which throws.
TEST(CommentMeasures, FirstLineIndent) {
    struct Case {
        const char* text;
        double font_pt;
        const char* want;
    };
    const Case cases[] = {
        {"Indented 0.5 in", 12, "0.5"},
        {"First-line indent 0.5 in.", 12, "0.5"},
        {"first line indentation of 1.27 cm", 12, "0.5"},
        {"indented 0.5\u201d", 12, "0.5"},
        {"indented 12.7 mm", 12, "0.5"},
        {"indented 0.5\u201c", 12, "None"},  // the left curly quote is no unit
        // The words must run straight into the number: no colon, and "indent"
        // alone is not enough.
        {"Indent 0.5 in", 12, "None"},
        {"First-line indent: 0.5 in", 12, "None"},
        // "No indent" wins over any number in the text.
        {"No first-line indent; hanging indent 0.5 in", 12, "0.0"},
        {"without any indentation", 12, "0.0"},
        // Characters are half the font size each, at 72 points to the inch.
        {"indent 2 characters", 12, "0.167"},
        {"indent 2 characters", 10.5, "0.146"},
        {"indent 1 character", 12, "0.083"},
        {"first-line indent of 4 chars", 12, "0.333"},
        {"indent \u0662 characters", 12, "0.167"},  // Arabic-Indic two
        {"First-line indent: 2 characters", 12, "None"},
        {"indent 1.2.3 characters", 12, "None"},
        {"bold, centered", 12, "None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(show(find_first_line_indent_in(c.text, c.font_pt)), c.want);
    }
}

TEST(CommentMeasures, UnconvertibleIndentNumeralIsAValueError) {
    try {
        // A run of digits and dots passes for a numeral, so 1.2.3 gets as far as the conversion
        // and fails there.
        find_first_line_indent_in("Body text: 12 pt, indented 1.2.3 in", 12.0);
        FAIL() << "expected a ValueError";
    } catch (const ValueError& e) {
        EXPECT_STREQ(e.what(), "could not convert string to float: '1.2.3'");
    }
    EXPECT_THROW(find_first_line_indent_in("indented . cm", 12.0), ValueError);
}

TEST(CommentMeasures, NumeralBeyondTheDoubleRangeDoesNotConvert) {
    // 400 nines are about 1e400, past the largest double of about 1.8e308. The value comes back
    // empty, not infinite, and find_space_pt turns that into None without throwing.
    const std::string huge(400, '9');
    EXPECT_FALSE(numeral_value(huge).has_value());
    EXPECT_EQ(show(find_space_pt("space before " + huge + " pt", SP_BEFORE_RE.get())), "None");
}

// The upper limit of 200 is inclusive and applies before rounding to one decimal: 200.04 would
// round to 200.0 but is refused. 12.25 and 12.75 are exact in binary, so they are true ties.
TEST(CommentMeasures, SpacePoints) {
    struct Case {
        const char* text;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"Space before 12 pt, space after 6 pt", "12.0", "6.0"},
        {"12 pt before, 6 pt after", "12.0", "6.0"},
        {"6 points of space before", "6.0", "None"},
        {"space above of 3pt, 4 points spacing below", "3.0", "4.0"},
        {"0 pt after", "None", "0.0"},  // zero is a value
        {"200 pt after", "None", "200.0"},
        {"200.04 pt after", "None", "None"},
        {"250 pt before", "None", "None"},
        {"12.25 pt before, 12.75 pt after", "12.2", "12.8"},  // halves to even
        // Only the leftmost match counts, even when its numeral is broken.
        {"1.2.3 pt before, 6 pt before", "None", "None"},
        {"space after: 6 pt", "None", "None"},
        {"\u0666 pt before", "6.0", "None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(show(find_space_pt(c.text, *SP_BEFORE_RE)), c.before);
        EXPECT_EQ(show(find_space_pt(c.text, *SP_AFTER_RE)), c.after);
    }
}

// 25 / 25.4 = 0.98425 gives 0.984. Letter case and outer spaces of the unit do not matter. A
// missing unit is not taken as inches.
TEST(CommentMeasures, ToInches) {
    EXPECT_EQ(show(to_inches(25, "mm")), "0.984");
    EXPECT_EQ(show(to_inches(2.54, "CM")), "1.0");
    EXPECT_EQ(show(to_inches(1, "inches")), "1.0");
    EXPECT_EQ(show(to_inches(1.25, " In ")), "1.25");
    EXPECT_EQ(show(to_inches(1, "\"")), "1.0");
    EXPECT_EQ(show(to_inches(1, "\u201d")), "1.0");
    EXPECT_EQ(show(to_inches(1, "pt")), "None");
    EXPECT_EQ(show(to_inches(1, std::nullopt)), "None");
}

TEST(CommentMeasures, Num) {
    struct Case {
        std::optional<std::string> token;
        std::optional<int> want;
    };
    const Case cases[] = {
        {" Three ", 3},
        {"12", 12},
        {"07", 7},
        {"SIXTH", 6},
        {"\u0663", 3},  // digits of any script
        {"seven", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
        {"2147483647", 2147483647},
        // Beyond a 32-bit integer is no number at all.
        {"2147483648", std::nullopt},
        {"999999999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token.value_or("<absent>"));
        // The view points into the case table, which outlives the call. An absent token is passed
        // on as absent, because dereferencing an empty optional is undefined.
        const auto token = c.token ? std::optional<std::string_view>(*c.token) : std::nullopt;
        EXPECT_EQ(num(token), c.want);
    }
}

}  // namespace
}  // namespace mq::engine::comment_spec::detail

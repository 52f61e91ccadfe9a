/*
 * Checks how attributes such as font, size, spacing and alignment are read from free English text.
 * Each finder is tested by itself, and parse_attrs is tested as the function that gathers their
 * results into one CommentAttributes. Finders return an empty value, shown as None, when the text
 * says nothing, and several cases fix which of two competing phrases wins.
 */
#include "engine/comment_spec_en/attributes.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "engine/comment_spec_en/helpers.h"

namespace mq::engine::comment_spec::detail {
namespace {

using testing::show;

// The hint is the font size used to convert an indent in characters when the text gives none. Two
// characters at half the size each make 10 / 72 = 0.139 in for a stated 10 pt, and 10.5 / 72 =
// 0.146 in for the hint.
TEST(CommentAttributes, ParseAttrsKeepsOnlyWhatTheTextSays) {
    struct Case {
        const char* text;
        double hint;
        const char* want;
    };
    const Case cases[] = {
        {"Heading 1: Times New Roman 18 pt, bold, centered", 12,
         "{'font_family': 'Times New Roman', 'size_pt': 18.0, 'bold': True, 'alignment': 'center'}"},
        {"see the handbook", 12, "{}"},
        {"Arial 11 pt, not italic, justified, 1.5 line spacing, 6 pt before, 12 pt after, "
         "first-line indent 1.27 cm, ALL CAPS",
         12,
         "{'font_family': 'Arial', 'size_pt': 11.0, 'italic': False, 'alignment': 'justify', "
         "'line_spacing': 1.5, 'space_before_pt': 6.0, 'space_after_pt': 12.0, "
         "'first_line_indent_in': 0.5, 'uppercase': True}"},
        // The first size of the text wins, even a spacing value.
        {"6 pt space before, 12 pt", 12, "{'size_pt': 12.0, 'space_before_pt': 6.0}"},
        {"Body text: 6 pt space after, Times New Roman 12 pt", 12,
         "{'font_family': 'Times New Roman', 'size_pt': 12.0, 'space_after_pt': 6.0}"},
        // Characters convert with the size of the same text, else the hint.
        {"10 pt, indent 2 characters", 12, "{'size_pt': 10.0, 'first_line_indent_in': 0.139}"},
        {"indent 2 characters", 10.5, "{'first_line_indent_in': 0.146}"},
        {"no indent", 12, "{'first_line_indent_in': 0.0}"},
        {"line spacing: 0", 12, "{'line_spacing': 0.0}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CommentAttributes attrs = parse_attrs(c.text, c.hint);
        EXPECT_EQ(show(attrs.to_map()), c.want);
        // An explicit zero, as in "no indent", is a value, so such attributes are not empty. The
        // std::string is needed because comparing two const char pointers would compare addresses.
        EXPECT_EQ(attrs.empty(), std::string(c.want) == "{}");
    }
}

// A malformed number in the indent makes the whole call throw. The valid 12 pt is lost with it, so
// callers get no partial result.
TEST(CommentAttributes, ParseAttrsPassesTheIndentError) {
    EXPECT_THROW(parse_attrs("Body text: 12 pt, indented 1.2.3 in"), ValueError);
}

// Names run from longest to shortest, and names of equal length keep their stored order. A search
// that stops at the first hit then finds "Cambria Math" before "Cambria" and "Times New Roman"
// before "Times".
TEST(CommentAttributes, FontSearchOrder) {
    const auto& order = font_search_order();
    EXPECT_EQ(order.front(), "Century Schoolbook");
    EXPECT_EQ(order[1], "Palatino Linotype");
    EXPECT_EQ(order[5], "Book Antiqua");  // 12 characters, stored order
    EXPECT_EQ(order[6], "Trebuchet MS");
    EXPECT_EQ(order[7], "Cambria Math");
    EXPECT_EQ(order[23], "Arial");
    EXPECT_EQ(order.back(), "Times");
}

// Letter case is ignored and the stored spelling is returned. Names must match as whole words with
// single spaces: a doubled space leaves just "Times", and "TimesNewRoman" gives nothing.
TEST(CommentAttributes, Fonts) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"Arial headings, Times New Roman body text", "Times New Roman"},  // longest wins
        {"Calibri or Cambria", "Cambria"},                                // same length: stored order
        {"TIMES NEW ROMAN", "Times New Roman"},
        {"times new  roman", "Times"},
        {"Calibri Light", "Calibri"},
        {"TimesNewRoman", "None"},
        {"University of Georgia", "Georgia"},
        {"Cambria Math for equations", "Cambria Math"},
        {"no font here", "None"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(show(find_font(c.text)), c.want);
    }
}

// Sizes from 4 to 72 pt are accepted. Numbers that belong to spacing or an indent are passed over,
// but an out-of-range number is not: "0.5 pt line above, 12 pt" gives None instead of moving on to
// 12. A comma is no decimal sign, so "1,5 pt" reads as 5.
TEST(CommentAttributes, Sizes) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"12pt", "12.0"},       {"12 points", "12.0"}, {"12 PT", "12.0"},       {"12-point", "12.0"},
        {"12pts", "None"},      {"4 pt", "4.0"},       {"72 pt", "72.0"},       {"3.9 pt", "None"},
        {"72.5 pt", "None"},    {"1,5 pt", "5.0"},     {"6 pt space before, 12 pt Times", "12.0"},
        {"0.5 pt line above, 12 pt", "None"},
        // A number belongs to the measure it is written with, never to the size by default.
        {"space after 6 pt, 11 pt", "11.0"},    {"12 pt before and after", "None"},
        {"indent of 12 pt", "None"},            {"Line spacing: 24 pt", "None"},
        {"14 pt, 6 pt spacing after", "14.0"},          {"\u0661\u0660 pt", "10.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(show(find_size(c.text)), c.want);
    }
}

// The result has three states: True, False and None for unmentioned. A negation covers just the
// word it stands next to, so "not bold or italic" is not bold but still italic.
TEST(CommentAttributes, BoldAndItalic) {
    struct Case {
        const char* text;
        const char* bold;
        const char* italic;
    };
    const Case cases[] = {
        {"not bold", "False", "None"},
        {"Bold title, body not bold", "False", "None"},  // the negation wins anywhere
        {"boldface", "True", "None"},
        {"boldly", "None", "None"},
        {"bolded", "None", "None"},
        {"un-bold", "True", "None"},
        {"not bold or italic", "False", "True"},
        {"italics", "None", "True"},
        {"italicized, non-italic", "None", "False"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(show(find_bool(c.text, *BOLD_RE, *BOLD_NEG_RE)), c.bold);
        EXPECT_EQ(show(find_bool(c.text, *ITAL_RE, *ITAL_NEG_RE)), c.italic);
    }
}

// When a text names two alignments, the order of the pattern table decides, not the order of the
// words. Reordering that table would change "Right-aligned, centered".
TEST(CommentAttributes, Alignment) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"centred", "center"},        {"centering", "center"},
        {"centers", "None"},          {"left-justified", "justify"},
        {"flush left and right", "justify"},
        {"left aligned", "left"},     {"aligned left", "None"},
        {"flush-left", "None"},       {"Right-aligned, centered", "center"},  // table order decides
        {"flush right", "right"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(show(find_alignment(c.text)), c.want);
    }
}

// Spacing in points is divided by 12, so 24 pt gives 2.0. 48 pt would give 4.0 and is rejected,
// while 3.0 is still accepted. Multiples are rounded to two decimals, as 1.155 to 1.16.
TEST(CommentAttributes, LineSpacing) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"double-spaced", "2.0"},
        {"double space", "2.0"},
        {"double spacing", "None"},
        {"single spacing", "None"},
        {"single-spaced quotes in a double-spaced text", "1.0"},
        {"1.5 line spacing", "1.5"},
        {"1.5-spaced", "1.5"},
        {"one and a half spacing", "1.5"},
        {"1.15 line spacing", "1.15"},
        {"1.155 line spacing", "1.16"},
        {"line spacing: 2", "2.0"},
        {"2x line spacing", "2.0"},
        {"line spacing 24 pt", "2.0"},
        {"line spacing 48 pt", "None"},
        {"triple spaced", "3.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(show(find_line_spacing(c.text)), c.want);
    }
}

TEST(CommentAttributes, Uppercase) {
    for (const char* text : {"ALL CAPS", "upper case", "Upper-case", "not uppercase"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(parse_attrs(text).uppercase);
    }
    EXPECT_FALSE(parse_attrs("small caps").uppercase);
}

// Spacing phrases are removed so that a later size search cannot pick up their numbers. Each
// phrase becomes one space, which keeps the words around it apart: in the last case the comma and
// its own space remain between two such spaces.
TEST(CommentAttributes, ScrubSpacePhrasesLeavesOnlyTheFontSize) {
    EXPECT_EQ(show(find_size(scrub_space_phrases("Equations: 11 pt, space before 6 pt, 12 pt after"))), "11.0");
    EXPECT_EQ(show(find_size(scrub_space_phrases("6 pt space before and 6 pt after, 10 pt"))), "10.0");
    EXPECT_EQ(scrub_space_phrases("6pt gap, spacing after of 12pt"), " ,  ");
}

// Each call must return its own map. If the calls shared storage, setting bold for one heading
// level would show up in another.
TEST(CommentAttributes, HeadingDictIsAFreshSample) {
    Map a = heading_dict();
    const Map b = heading_dict();
    EXPECT_EQ(show(b),
              "{'alignment': None, 'bold': None, 'italic': None, 'indent': None, 'indent_in': None, "
              "'font_family': None, 'size_pt': None, 'number_prefix': None, 'uppercase': None, "
              "'page_break_before': None, 'space_before_pt': None, 'space_after_pt': None, "
              "'line_spacing': None}");
    a.set("bold", true);
    EXPECT_TRUE(b.find("bold")->is_none());
}

}  // namespace
}  // namespace mq::engine::comment_spec::detail

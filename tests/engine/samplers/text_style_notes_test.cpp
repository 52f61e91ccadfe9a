/*
 * Tests the notes on text style taken from body paragraphs: bracketed citations joined into a
 * range, commas before name suffixes, and the numbering styles of equations.
 * sample_text_style_notes collects the first two as hits with text and paragraph index, while
 * equation_number_styles works directly on a list of equation samples, so its table of cases needs
 * no document.
 */
#include "engine/samplers/text_style_notes.h"

#include <gtest/gtest.h>

#include "engine/samplers/fixtures.h"

namespace mq::engine::samplers {
namespace {

using namespace fixtures;

std::vector<std::string> hit_texts(const std::vector<TextStyleHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.text);
    return out;
}

using Texts = std::vector<std::string>;

TEST(TextStyleNotes, CitationRanges) {
    struct Case {
        const char* text;
        Texts hits;
    };
    // The three dash forms count, with or without spaces around them, but a range inside one pair
    // of brackets does not. Matches do not overlap: once the range from [1] to [3] is taken, the
    // remaining dash and [5] have no first bracket left.
    const Case cases[] = {
        {"as shown in [1]\u2013[4] and [2] - [5] or [3]\u2014[6].",
         {"[1]\u2013[4]", "[2] - [5]", "[3]\u2014[6]"}},
        {"[1], [2], [3] and [1-4]", {}},
        {"[1]\u2013[3]\u2013[5]", {"[1]\u2013[3]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hit_texts(sample_text_style_notes(open(p(c.text))).citation_range_en_dash), c.hits);
    }
}

TEST(TextStyleNotes, NameSuffixes) {
    struct Case {
        const char* text;
        Texts hits;
    };
    // The hit starts at the comma and ends with the suffix, so III is reported without the comma
    // after it. Lower-case jr. and a name that begins with V are not suffixes.
    const Case cases[] = {
        {"John Smith, Jr. and", {}},  // the IEEE template's own form
        {"Smith, V. and Lee, K.", {}},  // an initial
        {"Smith, Sr. and", {", Sr."}},
        {"Smith, III, and", {", III"}},
        {"Smith Jr. and Smith, jr. and Smith, Vance", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(hit_texts(sample_text_style_notes(open(p(c.text))).suffix_name_comma), c.hits);
    }
}

EquationSample numbered(const char* number, bool display = true) {
    EquationSample e;
    e.display = display;
    e.number_text = number;
    return e;
}

TEST(TextStyleNotes, EquationNumberStylesOfTwoOrMoreNumberedDisplayEquations) {
    struct Case {
        const char* label;
        std::vector<EquationSample> equations;
        Texts styles;
    };
    // Styles come back sorted and without repeats. Inline formulas are dropped before the count of
    // two, so (1) with an inline (2.1) leaves one number and no result.
    const Case cases[] = {
        {"plain and lettered", {numbered("(1)"), numbered("(2a)")}, {"letter_suffix", "plain"}},
        {"dotted and hyphenated", {numbered("(2.1)"), numbered("(2-1)")}, {"dotted", "hyphenated"}},
        {"appendix", {numbered("(A1)"), numbered("(A2)")}, {"appendix"}},
        {"one numbered equation is not judged", {numbered("(2.1)"), EquationSample{}}, {}},
        {"inline maths carries no number", {numbered("(1)"), numbered("(2.1)", false)}, {}},
        {"a citation year is no number", {numbered("(1)"), numbered("(2019)"), numbered("(2.1)")},
         {"dotted", "plain"}},
        {"years alone", {numbered("(2019)"), numbered("(2020)")}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(equation_number_styles(c.equations), c.styles);
    }
    // Parenthesised numbers of the running text are no equation numbers.
    EXPECT_EQ(sample_text_style_notes(open(p("Smith (2019) and (3.2)") + p("see (1)"))).equation_number_styles,
              Texts{});
}

TEST(TextStyleNotes, HitsCarryTheParagraphIndexAndAreCut) {
    // 3 + 30 + 1 + 30 + 3 makes 67 characters; the expected hit keeps 48 of them and ends in an
    // ellipsis.
    std::string spaced = "[1]" + std::string(30, ' ') + "\u2013" + std::string(30, ' ') + "[2]";
    // Empty and blank paragraphs count towards the index, the table does not: the name is
    // paragraph 2 and the last line paragraph 3, and the cell's matches are not reported.
    auto doc =
        open(p("") + p("  ") + p("Smith, Sr.") + tbl({tr({tc("Doe, Sr. in a cell [1]-[2]")})}) + p(spaced));
    auto notes = sample_text_style_notes(doc);
    ASSERT_EQ(notes.suffix_name_comma.size(), 1u);
    EXPECT_EQ(notes.suffix_name_comma[0], (TextStyleHit{2, ", Sr."}));
    ASSERT_EQ(notes.citation_range_en_dash.size(), 1u);
    EXPECT_EQ(notes.citation_range_en_dash[0].para, 3);
    EXPECT_EQ(notes.citation_range_en_dash[0].text,
              "[1]" + std::string(30, ' ') + "\u2013" + std::string(14, ' ') + "\u2026");
    EXPECT_EQ(sample_text_style_notes(open("")), TextStyleNotes{});

    std::vector<TextStyleHit> bucket;
    // Text of spaces alone adds no hit.
    note(bucket, 7, "   ");
    EXPECT_TRUE(bucket.empty());
}

}  // namespace
}  // namespace mq::engine::samplers

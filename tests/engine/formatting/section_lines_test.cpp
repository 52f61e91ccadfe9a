/*
 * Checks the readings of a line's text that find section headings: whether it opens with a section
 * number, whether it has the shape of a heading, what the number is, and whether its words are
 * title cased. The paragraph tests get their line through a fixture document, while the number,
 * numeral, title and colon functions take the bare string. The numeral readers are also tested
 * alone, because section numbers may be written in Chinese or Roman numerals.
 */
#include "engine/formatting/section_lines.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using std::nullopt;
using namespace test;

// The answers are checked side by side because they can differ. "1. Introduction." still yields
// the number 1, though its full stop rules it out as a heading; "Results" has a heading's shape
// but no number; "IIIIIV. Notes" passes as a section line although its numeral cannot be read.
TEST(SectionLines, TextTestsAndSectionNumbers) {
    struct Case {
        std::string text;
        bool section_line;
        bool heading_shape;
        std::optional<SectionNumber> number;
    };
    // Single letters need care: "C." is read as the Roman numeral 100, while "D." gives 4, its
    // place in the alphabet. Small Roman numerals count only after a word such as "Chapter". A
    // number of twenty nines does not fit in 64 bits, so it yields nullopt, yet the line test
    // still holds.
    const Case cases[] = {
        {"2.3 Results", true, true, SectionNumber{2, 3}},
        {"1. Introduction", true, true, SectionNumber{1}},
        {"1 Introduction", true, true, SectionNumber{1}},
        {"1.Introduction", false, true, nullopt},
        {"2.1. Sample", true, true, SectionNumber{2, 1}},
        {"3.2.1 Detail", true, true, SectionNumber{3, 2, 1}},
        {"1. Introduction.", false, false, SectionNumber{1}},
        {"1. Introduction:", false, false, SectionNumber{1}},
        {"一、引言：", false, false, SectionNumber{1}},
        {"一、引言", true, true, SectionNumber{1}},
        {"一、", false, true, SectionNumber{1}},
        {"十二．结论", true, true, SectionNumber{12}},
        {"IV. Method", true, true, SectionNumber{4}},
        {"C. Discussion", true, true, SectionNumber{100}},
        {"D. Discussion", true, true, SectionNumber{4}},
        {"A. Framework", true, true, SectionNumber{1}},
        {"iv. Method", false, true, nullopt},
        {"Chapter iv Method", false, true, SectionNumber{4}},
        {"Chapter 0", true, true, SectionNumber{0}},
        {"SECTION 3 Scope", true, true, SectionNumber{3}},
        {"Results", false, true, nullopt},
        {"3 α = β + 1", false, true, SectionNumber{3}},
        {"IIIIIV. Notes", true, true, nullopt},
        {"٣. النتائج", true, true, SectionNumber{3}},
        {"  2.3 Results  ", true, true, SectionNumber{2, 3}},
        {"99999999999999999999.1 Huge", true, true, nullopt},
        {"Chapter 99999999999999999999", true, true, nullopt},
        {"", false, false, nullopt},
        {"   ", false, false, nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Doc d(para(run(c.text)), normal());
        EXPECT_EQ(is_section_heading_line(d.para()), c.section_line);
        EXPECT_EQ(is_standalone_heading_shape(d.para()), c.heading_shape);
        EXPECT_EQ(parse_section_number(c.text), c.number);
    }
}

TEST(SectionLines, LengthLimitAndFormattingPlayNoPart) {
    // Three characters of number and 77 of text make 80, the longest line accepted. One more fails
    // both tests.
    const std::string eighty = "1. " + std::string(77, 'x');
    Doc d(para(run(eighty)) + para(run(eighty + "x")) + para(run("2.1 Sample", "<w:b/><w:sz w:val=\"32\"/>")),
          normal());
    EXPECT_TRUE(is_section_heading_line(d.para(0)));
    EXPECT_TRUE(is_standalone_heading_shape(d.para(0)));
    EXPECT_FALSE(is_section_heading_line(d.para(1)));
    EXPECT_FALSE(is_standalone_heading_shape(d.para(1)));
    // The third line is bold and 16 pt, and gets the same answer as a plain numbered line would.
    EXPECT_TRUE(is_section_heading_line(d.para(2)));
}

TEST(SectionLines, ChineseAndRomanNumerals) {
    struct Case {
        const char* s;
        std::optional<std::int64_t> value;
    };
    // The character for ten splits tens from units, and a missing digit before it counts as one:
    // 十二 is 10 + 2 and 二十三 is 2 × 10 + 3. Without it only a single digit is read, so 二三 is
    // nullopt.
    const Case cases[] = {
        {"十", 10}, {"十二", 12}, {"二十", 20}, {"二十三", 23}, {"九十九", 99},
        {"十十", 20}, {"三二十", 10}, {"五", 5}, {"二三", nullopt}, {"", nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(cn_to_int(c.s), c.value);
    }
    // Zero stands for no usable numeral, as with "" and "IVa". Each letter smaller than one to its
    // right is subtracted, not just the nearest: "IIV" is 5 - 1 - 1 = 3, and "IIIIIV" comes down
    // to 0.
    EXPECT_EQ(roman_to_int("IV"), 4);
    EXPECT_EQ(roman_to_int(" xii "), 12);
    EXPECT_EQ(roman_to_int("IIV"), 3);
    EXPECT_EQ(roman_to_int("IIIIIV"), 0);
    EXPECT_EQ(roman_to_int("MCMXCIV"), 1994);
    EXPECT_EQ(roman_to_int("IVa"), 0);
    EXPECT_EQ(roman_to_int(""), 0);
}

TEST(SectionLines, TitleCaseAndTheClosingColonOfALabel) {
    struct Case {
        const char* text;
        bool title_cased;
    };
    const Case cases[] = {
        {"The Killer and the Final Girl", true},
        {"Results", true},
        {"METHOD", true},
        {"2.1 Sample and Procedure", true},   // the number is passed over
        {"Why It Is So", true},               // short words may go either way
        {"The final girl", false},            // a word of five letters in lower case
        {"and then the night fell", false},   // the first word decides too
        {"\u201Cfinal girls\u201D Today", false},  // the letter after the quote mark
        {"\u5F15\u8A00", false},             // no capitals in the script
        {"2022", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(is_title_cased_text(c.text), c.title_cased);
    }
    // Blanks around the text go together with the closing colon, ordinary or full-width. A colon
    // inside the line is left alone.
    EXPECT_EQ(without_closing_colon(" Introduction: "), "Introduction");
    EXPECT_EQ(without_closing_colon("\u65B9\u6CD5\uFF1A"), "\u65B9\u6CD5");
    EXPECT_EQ(without_closing_colon("Note: see below"), "Note: see below");
}

}  // namespace
}  // namespace mq::engine::formatting

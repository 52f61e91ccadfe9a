/*
 * Covers the wording of headings: making a section number, recognising one that is already typed,
 * writing capitals and the number into the runs, and composing the comment that reports it. The
 * prefix is one string that passes through these steps with its trailing blank included; it
 * matters for recognition and is trimmed only in the comment. The transform changes the document
 * in place and returns whether it did.
 */
#include "engine/fixer/parts/heading_text.h"

#include <gtest/gtest.h>

#include "../writers/fixture.h"
#include "core/numbers.h"
#include "engine/specs/lookup.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::run;
using test::xml;

TEST(HeadingNumbers, RomanNumeralsAndTheSixNumberingStyles) {
    // Subtractive pairs are the interesting values: 1994 splits into M, CM, XC and IV. Above 3999
    // there is no larger sign, so M just repeats, and zero or a negative number gives "0" instead
    // of an empty string.
    const std::pair<long long, const char*> romans[] = {{1, "I"},     {4, "IV"},     {9, "IX"},  {14, "XIV"},
                                                        {40, "XL"},   {90, "XC"},    {400, "CD"}, {1994, "MCMXCIV"},
                                                        {3999, "MMMCMXCIX"}, {4000, "MMMM"}, {0, "0"}, {-3, "0"}};
    for (const auto& [n, roman] : romans) EXPECT_EQ(to_roman(n), roman) << n;

    // Style names are matched exactly: "roman" works, "Roman" gives no prefix.
    const std::tuple<const char*, long long, std::optional<std::string>> prefixes[] = {
        {"roman", 4, "IV. "},      {"upper_letter", 3, "C. "}, {"number", 12, "12. "}, {"number_paren", 2, "2) "},
        {"lower_letter", 2, "b) "}, {"lower_roman", 4, "iv) "}, {"Roman", 1, std::nullopt}, {"alpha", 1, std::nullopt},
    };
    for (const auto& [kind, n, want] : prefixes) EXPECT_EQ(section_number_prefix(kind, n), want) << kind;
}

TEST(HeadingNumbers, PrefixTestIgnoresCaseButNotTheSpace) {
    EXPECT_TRUE(already_has_prefix("IV) RESULTS", "iv) "));
    // The blank belongs to the prefix, so a number typed tight against the word is not recognised.
    EXPECT_FALSE(already_has_prefix("I.Introduction", "I. "));
    EXPECT_FALSE(already_has_prefix("", "I. "));
    // Every string starts with an empty one, so the empty prefix needs its own answer: false.
    EXPECT_FALSE(already_has_prefix("I. Intro", ""));
}

TEST(HeadingTextTransform, CapitalsAndPrefixTouchOnlyTheTextOfTheRuns) {
    specs::HeadingLevelFormat upper;
    upper.uppercase = true;
    // Asks for no capitals, so a change in the cases that use it can come only from the prefix.
    const specs::HeadingLevelFormat plain;
    struct Case {
        const char* name;
        std::string content;
        const specs::HeadingLevelFormat* f;
        std::optional<std::string> prefix;
        bool changed;
        const char* text;
    };
    // Capitals are applied run by run, so the runs and their formatting stay apart. The mapping
    // may lengthen a word: "Straße" becomes "STRASSE". The prefix goes to the first run that holds
    // text, passing over a comment mark; where no run has text, nothing is written and the result
    // is false.
    const Case cases[] = {
        {"capitals per run", run("Related ", "<w:b/>") + run("work"), &upper, std::nullopt, true, "RELATED WORK"},
        {"full mapping", run("Straße"), &upper, std::nullopt, true, "STRASSE"},
        {"already capitals", run("RESULTS"), &upper, std::nullopt, false, "RESULTS"},
        {"prefix in place", run("II. Method"), &plain, "II. ", false, "II. Method"},
        {"prefix in place, other case", run("ii. method"), &plain, "II. ", false, "ii. method"},
        {"prefix added", run("Method"), &plain, "II. ", true, "II. Method"},
        {"split number is not the prefix", run("I.") + run(" Introduction"), &plain, "I. ", true,
         "I. I. Introduction"},
        {"comment run passed over", "<w:r><w:commentReference w:id=\"1\"/></w:r>" + run("Method"), &plain, "A. ",
         true, "A. Method"},
        {"no text runs", "<w:r><w:commentReference w:id=\"1\"/></w:r>", &upper, "A. ", false, ""},
    };
    for (const Case& c : cases) {
        Doc d(para(c.content));
        EXPECT_EQ(apply_heading_text_transform(d.para(), *c.f, c.prefix), c.changed) << c.name;
        EXPECT_EQ(d.para().text(), c.text) << c.name;
    }
    Doc d(para("<w:r><w:rPr><w:b/></w:rPr><w:t>Method</w:t><w:footnoteReference w:id=\"2\"/></w:r>"));
    apply_heading_text_transform(d.para(), upper, std::string("A. "));
    // The prefix becomes a w:t of its own in front of the old one, with space preserved so that
    // its trailing blank survives. The run's bold and its footnote reference stay where they were.
    EXPECT_EQ(xml(d.para().runs().at(0).element()),
              "<w:r><w:rPr><w:b/></w:rPr><w:t xml:space=\"preserve\">A. </w:t><w:t>METHOD</w:t>"
              "<w:footnoteReference w:id=\"2\"/></w:r>");
}

// The number is quoted without its trailing blank, so "A. " reads 'A.'. With no prefix, the
// uppercase setting goes unmentioned even when it is on.
TEST(HeadingCommentText, NamesNumberingAndCapitalsOnlyWhenAPrefixWasApplied) {
    const specs::StyleSpec& apa = specs::get_spec("APA-Student");
    specs::HeadingLevelFormat f;
    f.desc = "centered, bold";
    EXPECT_EQ(heading_comment_text(&apa, 1, f, std::nullopt), "APA-Student Level 1 heading: centered, bold. Applied.");
    EXPECT_EQ(heading_comment_text(&apa, 2, f, std::string("A. ")),
              "APA-Student Level 2 heading: centered, bold. Applied. Numbered 'A.'.");
    f.uppercase = true;
    EXPECT_EQ(heading_comment_text(&apa, 1, f, std::string("II. ")),
              "APA-Student Level 1 heading: centered, bold. Applied. Uppercased. Numbered 'II.'.");
    EXPECT_EQ(heading_comment_text(&apa, 1, f, std::nullopt), "APA-Student Level 1 heading: centered, bold. Applied.");
    // A spec without a name of its own to show reads as Custom, just like a null spec. An empty
    // description leaves its place empty.
    EXPECT_EQ(heading_comment_text(&specs::get_spec("Other"), 2, specs::HeadingLevelFormat{}, std::nullopt),
              "Custom Level 2 heading: . Applied.");
    EXPECT_EQ(heading_comment_text(nullptr, 3, f, std::nullopt), "Custom Level 3 heading: centered, bold. Applied.");
}

// The last argument set to true means numbering and case were not touched. The part of the
// description about them then moves out of the claim into a closing note: for the second IEEE
// level, "capital letter + period". These strings follow the descriptions in the shared specs, so
// rewording those changes the results here.
TEST(HeadingCommentText, UnderTheTextLockClaimsOnlyTheFormatting) {
    const specs::StyleSpec& apa = specs::get_spec("APA-Student");
    const specs::StyleSpec& ieee = specs::get_spec("IEEE-Conference");
    EXPECT_EQ(heading_comment_text(&apa, 1, apa.heading_formats.at(1), std::nullopt, true),
              "APA-Student Level 1 heading: centered, bold, no extra space above/below. Applied. "
              "Numbering/case left as-is on purpose: title case.");
    EXPECT_EQ(heading_comment_text(&ieee, 2, ieee.heading_formats.at(2), std::nullopt, true),
              "IEEE-Conference Level 2 heading: flush-left, italic (no bold). Applied. "
              "Numbering/case left as-is on purpose: capital letter + period.");
    // This description speaks only of formatting, so no closing note is added.
    specs::HeadingLevelFormat f;
    f.desc = "flush left, bold";
    EXPECT_EQ(heading_comment_text(nullptr, 2, f, std::nullopt, true), "Custom Level 2 heading: flush left, bold. Applied.");
}

}  // namespace
}  // namespace mq::engine::fixer

/*
 * Pins how the running head text is drawn from a document and when a list of names counts as
 * Chinese. In-memory documents go through short_title_from_doc with a character limit, and name
 * lists go straight to is_chinese_name.
 */
#include "engine/fixer/writers/running_head_text.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace mq::engine::fixer {
namespace {

using namespace fixtures;

TEST(ShortTitle, UpperCasedAndCutAtASpace) {
    struct Case {
        const char* name;
        std::string title;
        std::optional<int> max_chars;
        std::string expected;
    };
    const std::string long_word(60, 'a');
    // The first title upper-cased has 42 characters up to "IN A" and 51 with "CHANGING", so a
    // limit of 50 falls inside that word and the cut goes back to the space. "STRASSE" has seven
    // letters and no space to go back to, so a limit of 6 cuts it hard.
    const Case cases[] = {
        {"cut inside a word drops it",
         "The Resilience of Coastal Communities in a Changing Climate: Evidence from Three Decades", 50,
         "THE RESILIENCE OF COASTAL COMMUNITIES IN A"},
        {"exactly at the limit stays whole", "abcd efgh", 9, "ABCD EFGH"},
        {"a word ending at the limit goes too", "AAAA BBBB CCCC", 9, "AAAA"},
        {"one long word is cut hard", long_word, 50, std::string(50, 'A')},
        {"punctuation of a cut piece goes", "Methods: A Review", 10, "METHODS"},
        {"punctuation stays without a cut", "Results:", 50, "RESULTS:"},
        {"white space collapsed", "  Deep\tLearning  \u00a0for   All", std::nullopt, "DEEP LEARNING FOR ALL"},
        {"upper-casing lengthens first", "Straße", 6, "STRASS"},
        {"zero is no limit", "A Rather Long Title Indeed", 0, "A RATHER LONG TITLE INDEED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(short_title_from_doc(paper(c.title, {run("Jane Doe")}), c.max_chars), c.expected);
    }
}

TEST(ShortTitle, FallsBackToTheFirstNonBlankParagraph) {
    // No title page (no Abstract or Keywords line): the first text.
    auto plain = open(testing::DocxBuilder().body(para("") + para("  first words ") + para("second") + sect_pr()));
    EXPECT_EQ(short_title_from_doc(plain, 50), "FIRST WORDS");
    auto blank = open(testing::DocxBuilder().body(para("") + para(" \t ") + sect_pr()));
    EXPECT_EQ(short_title_from_doc(blank, 50), "");
}

// One ideograph in one part is enough, as "Li" with "王" shows. U+3400 and U+4DBF lie outside the
// block and do not count.
TEST(ChineseName, OnlyTheUnifiedIdeographBlockCounts) {
    EXPECT_FALSE(is_chinese_name({"Jane", "Doe"}));
    EXPECT_TRUE(is_chinese_name({"王", "小明"}));
    EXPECT_TRUE(is_chinese_name({"Li", "王"}));
    EXPECT_FALSE(is_chinese_name({"\u3400\u4DBF"}));
    EXPECT_FALSE(is_chinese_name({"김", "さとう"}));
}

}  // namespace
}  // namespace mq::engine::fixer

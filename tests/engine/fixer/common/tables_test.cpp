/*
 * Pins the shared patterns and lookup tables of the fixer by running sample lines through them.
 * The patterns recognise reference numbering, keywords labels and APA entries; the tables map
 * titles, alignments and dimension names. The tests fix which capture group holds what, since code
 * that reads a group by number or name depends on it.
 */
#include "engine/fixer/common/tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mq::engine::fixer {
namespace {

TEST(FixerTables, LeadingNumberNeedsWhiteSpaceAfterTheMarker) {
    EXPECT_TRUE(LEADING_NUMBER_RE->match("1. Smith"));
    EXPECT_FALSE(LEADING_NUMBER_RE->match("1.Smith"));
    EXPECT_TRUE(LEADING_NUMBER_RE->match("[12]\tSmith"));
    // The any-marker pattern takes both, with the white space after the marker.
    ASSERT_TRUE(NUM_MARKER_ANY_RE->match("1.Smith"));
    // The whole match covers the space before the marker and both spaces after it, so cutting it
    // off leaves exactly Smith.
    EXPECT_EQ(NUM_MARKER_ANY_RE->match(" [3]  Smith")->group(0), " [3]  ");
}

// Each form has a group of its own: (3) fills group 1 and 3) fills group 2. The other group stays
// unset, so a reader of the number has to look at both.
TEST(FixerTables, PlainMarkerCapturesTheNumberInItsGroup) {
    EXPECT_FALSE(NUM_MARKER_PLAIN_RE->match("[3] Smith"));
    auto paren = NUM_MARKER_PLAIN_RE->match("(3) Smith");
    ASSERT_TRUE(paren);
    EXPECT_EQ(paren->group(1), "3");
    EXPECT_FALSE(paren->group(2));
    auto closing = NUM_MARKER_PLAIN_RE->match("3) Smith");
    ASSERT_TRUE(closing);
    EXPECT_FALSE(closing->group(1));
    EXPECT_EQ(closing->group(2), "3");
}

TEST(FixerTables, KeywordsLabel) {
    struct Case {
        const char* text;
        bool label;
    };
    // The colon, ASCII or full-width, is what makes a label; without it the line is ordinary text.
    // Letter case and a space inside Key words make no difference.
    for (const Case& c : {Case{"KEYWORDS: a, b", true}, Case{"Key words：a", true}, Case{"Keyword: a", true},
                          Case{"关键词：检测", true}, Case{"Keywords a, b", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(static_cast<bool>(KEYWORDS_LABEL_RE->match(c.text)), c.label);
    }
}

TEST(FixerTables, ApaEntrySplitsIntoItsFourParts) {
    // The year is the first bracketed part, so the issue number (2) stays in the rest. The full
    // stops that end the title and the entry belong to no group.
    auto m = APA_REF_RE->match("Smith, J. (2020). A title. Journal, 1(2), 3-4.");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->group("authors"), "Smith, J.");
    EXPECT_EQ(m->group("year"), "2020");
    EXPECT_EQ(m->group("title"), "A title");
    EXPECT_EQ(m->group("rest"), "Journal, 1(2), 3-4");
    auto two_years = APA_REF_RE->match("Lee, K. (2019/2020). Old work. Press.");
    ASSERT_TRUE(two_years);
    EXPECT_EQ(two_years->group("year"), "2019/2020");
}

TEST(FixerTables, FormattableMatterTitlesLeaveOutAbstractAndKeywords) {
    // Entries are lower case with the spaces taken out, so a title needs the same treatment before
    // a lookup. The sets are compared whole, and an added title fails the test too.
    const std::set<std::string_view> expected{
        "tableofcontents", "contents",   "目录",     "acknowledgment", "acknowledgments", "acknowledgement",
        "acknowledgements", "致谢",      "references", "reference",    "bibliography",    "workscited",
        "参考文献",         "appendix",  "appendices", "附录"};
    EXPECT_EQ(FORMATTABLE_MATTER_TITLES, expected);
}

TEST(FixerTables, AliasesShareTheirOriginals) {
    // Compares addresses: an equal copy would not do, the two names must refer to one object.
    EXPECT_EQ(&MARGIN_KEYS, &specs::MARGIN_DIMS);
    EXPECT_EQ(align_enum("justify"), docx::Align::Both);
    EXPECT_EQ(docx::alignment_value(*align_enum("justify")), "both");
    // The lookup is case-sensitive and gives no value for an unknown name.
    EXPECT_FALSE(align_enum("Justify"));
}

TEST(FixerTables, DimensionLabelsHaveEveryKeyOnceInBothLanguages) {
    std::set<std::string_view> keys;
    for (const auto& d : DIM_LABELS) {
        SCOPED_TRACE(std::string(d.key));
        // Insertion reports false for a key already present, which is how a duplicate is caught.
        EXPECT_TRUE(keys.insert(d.key).second);
        EXPECT_FALSE(d.label.en.empty());
        EXPECT_FALSE(d.label.zh.empty());
    }
    EXPECT_EQ(dim_label("margin_top", "en"), "Top margin");
    EXPECT_EQ(dim_label("margin_top", "zh"), "上页边距");
    EXPECT_EQ(dim_label("header_distance", "en"), "Header distance from top");
    EXPECT_EQ(dim_label("table_gap", "zh"), "表格与正文的间距");
    // The placeholder comes back unfilled; putting in the level is left to the caller.
    EXPECT_EQ(dim_label("heading_lvl", "en"), "Level %s heading");
    EXPECT_EQ(dim_label("heading_lvl", "zh"), "第 %s 级标题");
    EXPECT_FALSE(dim_label("no_such_key", "en"));
}

}  // namespace
}  // namespace mq::engine::fixer

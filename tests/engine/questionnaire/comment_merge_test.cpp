/*
 * Checks how values stated in template comments are laid over existing ones, and how counts taken
 * from a template become yes-or-no rules. The merge tests hand merge_comment_values a value map
 * and a resolution, both changed in place, and check them along with the list of keys it returns.
 * The counting tests try the rules for three-line tables and numbered entries close to their
 * thresholds and with nothing to count.
 */
#include "engine/questionnaire/comment_merge.h"

#include <gtest/gtest.h>

#include <string>

namespace mq::engine {
namespace {

using mq::Value;

TEST(MergeCommentValues, CommentWinsInThePageMap) {
    mq::Map page{{Value("font_size_pt"), Value(11.0)}, {Value("font_family"), Value("Arial")}};
    Resolution resolution;
    const mq::Map src{{Value("font_size_pt"), Value(12.0)}};
    // PAGE_KEYS is the set of keys allowed through. font_family is not in the source, so it keeps
    // its value and is missing from the returned list.
    const auto keys = detail::merge_comment_values(page, &src, resolution, COMMENT_ORIGIN, PAGE_KEYS);
    EXPECT_EQ(keys, (std::vector<std::string>{"font_size_pt"}));
    EXPECT_EQ(page, (mq::Map{{Value("font_size_pt"), Value(12.0)}, {Value("font_family"), Value("Arial")}}));
    EXPECT_EQ(resolution.at("font_size_pt"), "school-comment");

    // Without allowed keys only field names pass, and page keys are none.
    mq::Map untouched{{Value("font_size_pt"), Value(11.0)}};
    Resolution none;
    EXPECT_TRUE(detail::merge_comment_values(untouched, &src, none, COMMENT_ORIGIN).empty());
    EXPECT_EQ(*untouched.find("font_size_pt"), Value(11.0));
    EXPECT_TRUE(none.empty());
}

TEST(MergeCommentValues, StatedValuesOverwriteAbsentOnesDoNot) {
    mq::Map values{{Value("abstract_bold"), Value(true)}, {Value("abstract_alignment"), Value("left")}};
    Resolution resolution;
    resolution["abstract_alignment"] = "school";
    const mq::Map src{{Value("caption_font_size_pt"), Value(10.0)},
                      {Value("abstract_alignment"), Value()},
                      {Value("abstract_bold"), Value(false)},
                      {Value("not_a_field"), Value(1)}};
    const auto keys = detail::merge_comment_values(values, &src, resolution, COMMENT_ORIGIN);
    // Keys come back in source order. A none value is passed over, so alignment keeps both left
    // and its school tag, whereas false is a stated value and overwrites true. The unknown key is
    // ignored.
    EXPECT_EQ(keys, (std::vector<std::string>{"caption_font_size_pt", "abstract_bold"}));
    EXPECT_EQ(*values.find("abstract_bold"), Value(false));
    EXPECT_EQ(*values.find("abstract_alignment"), Value("left"));
    EXPECT_EQ(resolution.at("abstract_alignment"), "school");

    const mq::Map empty;
    EXPECT_TRUE(detail::merge_comment_values(values, &empty, resolution, COMMENT_ORIGIN).empty());
    EXPECT_TRUE(detail::merge_comment_values(values, nullptr, resolution, COMMENT_ORIGIN).empty());
    // The school tag set at the start plus the two merged keys; the empty and the null source
    // added nothing.
    EXPECT_EQ(resolution.size(), 3u);
}

TableLineState table(bool three_line) {
    TableLineState t;
    t.three_line = three_line;
    return t;
}

TEST(TemplateCounts, ThreeLineTables) {
    // Half is enough: 1 of 2 passes, 1 of 3 does not and 2 of 3 does. With no tables the answer is
    // false.
    EXPECT_TRUE(template_requires_three_line({table(true), table(false)}));
    EXPECT_FALSE(template_requires_three_line({table(true), table(false), table(false)}));
    EXPECT_TRUE(template_requires_three_line({table(true), table(true), table(false)}));
    EXPECT_FALSE(template_requires_three_line({table(false)}));
    EXPECT_FALSE(template_requires_three_line({}));
    EXPECT_EQ(count_three_line_tables({table(true), table(false), table(true)}), 2u);
}

TEST(TemplateCounts, NumberedEntries) {
    EXPECT_EQ(count_numbered_entries({"[1] A. Author, Title.", "2) B. Author, Title.", "Smith, J. (2020)."}),
              2u);
    EXPECT_EQ(
        template_entries_numbered({"[1] A. Author, Title.", "2) B. Author, Title.", "Smith, J. (2020)."}),
        true);
    struct Case {
        const char* entry;
        bool numbered;
    };
    const Case cases[] = {
        {"[12] Text", true},  {"[ 3 ]\tText", true}, {"(4) Text", true},  {"5. Text", true},
        {"6 ) Text", true},   {"  [7] Text", true},  {"[1]Text", false},  {"1.2 Section", false},
        {"2020. Text", true}, {"Smith 1. x", false}, {"[a] Text", false}, {"\u0663. Text", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(count_numbered_entries({c.entry}), c.numbered ? 1u : 0u);
    }
    // A blank entry counts in neither the count nor the total.
    EXPECT_EQ(template_entries_numbered({"[1] a", "  ", "b", "c"}), true);
    // One in five, 0.2, is too few, while two in five, 0.4, is enough. The case above passes with
    // one in three, as its blank entry is left out.
    EXPECT_EQ(template_entries_numbered({"[1] a", "b", "c", "d", "e"}), false);
    EXPECT_EQ(template_entries_numbered({"[1] a", "[2] b", "c", "d", "e"}), true);
    // Without a real entry there is nothing to judge by, so the result is nullopt and not false.
    EXPECT_EQ(template_entries_numbered({" ", ""}), std::nullopt);
    EXPECT_EQ(template_entries_numbered({}), std::nullopt);
}

}  // namespace
}  // namespace mq::engine

/*
 * Checks how target_from_spec copies a named style from the spec catalogue into a TargetProfile.
 * The style supplies page values, heading rules, reference settings and notes, and the tags it
 * leaves in the resolution map are "spec". What a style does not define stays unset, so the tests
 * check absent fields as closely as present ones. The last test shows that each call returns an
 * independent copy.
 */
#include "engine/questionnaire/spec_target.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/specs/lookup.h"

namespace mq::engine {
namespace {

using mq::Value;
using std::nullopt;

// Also checks that each tag is "spec" while collecting, so a call to this helper is an assertion
// on the whole map. The check is not fatal, and the full key list is returned either way.
std::vector<std::string> resolution_keys(const TargetProfile& p) {
    std::vector<std::string> out;
    for (const auto& [k, v] : p.resolution) {
        EXPECT_EQ(v, "spec") << k;
        out.push_back(k);
    }
    return out;
}

TEST(TargetFromSpec, ApaStudent) {
    const TargetProfile p = target_from_spec("APA-Student");
    EXPECT_EQ(p.source, "spec");
    EXPECT_EQ(p.spec_key, "APA-Student");
    // Whole-map comparison: a page key that the style gains or loses fails here, as does a changed
    // value.
    EXPECT_EQ(p.page, (mq::Map{{Value("margin_top_in"), Value(1.0)},
                               {Value("margin_bottom_in"), Value(1.0)},
                               {Value("margin_left_in"), Value(1.0)},
                               {Value("margin_right_in"), Value(1.0)},
                               {Value("font_family"), Value("Times New Roman")},
                               {Value("font_size_pt"), Value(12.0)},
                               {Value("line_spacing"), Value(2.0)},
                               {Value("body_alignment"), Value("left")},
                               {Value("first_line_indent_in"), Value(0.5)},
                               {Value("space_before_pt"), Value(0.0)},
                               {Value("space_after_pt"), Value(0.0)}}));
    EXPECT_EQ(p.heading_levels, 5);
    // Fatal, so the checks on each level do not pass unnoticed over an empty map.
    ASSERT_EQ(p.heading_formats.size(), 5u);
    for (const auto& [level, rule] : p.heading_formats) {
        EXPECT_EQ(rule.size(), 17u) << level;
        EXPECT_TRUE(rule.contains("desc"));
        // Each rule keeps the order of its 17 cells, with "alignment" first.
        EXPECT_EQ(rule.entries().front().first, Value("alignment"));
    }
    EXPECT_EQ(p.reference_style, "APA");
    EXPECT_EQ(p.reference_hanging_indent_in, 0.5);
    EXPECT_EQ(p.reference_numbered, false);
    EXPECT_EQ(p.reference_line_spacing, 2.0);
    EXPECT_EQ(p.reference_new_page, true);
    EXPECT_EQ(p.reference_heading_bold, true);
    EXPECT_EQ(p.reference_heading_centered, true);
    EXPECT_EQ(p.columns, 1);
    EXPECT_EQ(p.paper_size, "Letter");
    EXPECT_EQ(p.page_number_position, "top-right");
    EXPECT_EQ(p.abstract_first_line_indent_in, 0.0);
    EXPECT_EQ(p.abstract_new_page, true);
    EXPECT_EQ(p.table_lines, "three_line");
    EXPECT_EQ(p.table_gap_pt, 24.0);
    EXPECT_EQ(p.table_gap_min_pt, 12.0);
    EXPECT_EQ(p.table_gap_ratio, 0.8);
    ASSERT_EQ(p.notes.size(), 1u);
    // The note is compared with the catalogue entry itself, so rewording it there does not break
    // this test.
    EXPECT_EQ(p.notes[0], specs::get_spec("APA-Student").notes);
    // Fields the style keeps to itself.
    EXPECT_FALSE(p.title_page_title_bold.has_value());
    EXPECT_FALSE(p.running_head_required.has_value());
    EXPECT_FALSE(p.abstract_font_size_pt.has_value());
    EXPECT_FALSE(p.text_new_page.has_value());

    const auto keys = resolution_keys(p);
    EXPECT_EQ(keys.front(), "margin_top_in");
    EXPECT_EQ(keys.back(), "heading_formats");
    // The abstract indent is 0.0 for this style. It still gets a tag, which shows that zero counts
    // as a defined value.
    EXPECT_NE(std::find(keys.begin(), keys.end(), "abstract_first_line_indent_in"), keys.end());
}

TEST(TargetFromSpec, Mla) {
    const TargetProfile p = target_from_spec("MLA");
    EXPECT_EQ(p.page.size(), 12u);
    EXPECT_EQ(*p.page.find("header_distance_in"), Value(0.5));
    // A style without a heading count leaves neither a value nor a tag, where a 0 would read as a
    // requirement for no headings.
    EXPECT_FALSE(p.heading_levels.has_value());
    EXPECT_FALSE(find_resolution(p, "heading_levels"));
    EXPECT_EQ(p.reference_heading_bold, false);
    // A defined false is tagged in the same way as true, so the tag depends on the value being
    // present.
    EXPECT_EQ(*find_resolution(p, "reference_heading_bold"), "spec");
    EXPECT_EQ(p.reference_heading_centered, true);
    EXPECT_EQ(p.reference_new_page, true);
}

TEST(TargetFromSpec, IeeeAliasAndJournal) {
    const TargetProfile p = target_from_spec("IEEE");
    EXPECT_EQ(p.spec_key, "IEEE");
    EXPECT_EQ(p.columns, 2);
    EXPECT_EQ(p.reference_style, "IEEE");
    EXPECT_EQ(p.reference_hanging_indent_in, 0.25);
    EXPECT_EQ(p.reference_numbered, true);
    EXPECT_EQ(p.reference_size_pt, 8.0);
    EXPECT_EQ(p.byline_size_pt, 11.0);
    EXPECT_EQ(*find_resolution(p, "reference_size_pt"), "spec");
    EXPECT_EQ(*find_resolution(p, "byline_size_pt"), "spec");
    // Unset here means that the style makes no demand, which differs from the explicit false that
    // MLA gives for its reference heading.
    EXPECT_FALSE(p.reference_new_page.has_value());
    EXPECT_FALSE(p.paper_size.has_value());
    EXPECT_FALSE(p.page_number_position.has_value());
    EXPECT_FALSE(find_resolution(p, "paper_size"));

    // This entry has a heading count of 4 but no page values and no heading rules. The count is
    // tagged, and the empty rule map gets no tag.
    const TargetProfile journal = target_from_spec("IEEE-Journal");
    EXPECT_TRUE(journal.page.empty());
    EXPECT_EQ(journal.heading_levels, 4);
    EXPECT_EQ(*find_resolution(journal, "heading_levels"), "spec");
    EXPECT_TRUE(journal.heading_formats.empty());
    EXPECT_FALSE(find_resolution(journal, "heading_formats"));
    EXPECT_FALSE(journal.columns.has_value());
}

TEST(TargetFromSpec, OtherUnknownAndAbsent) {
    const TargetProfile other = target_from_spec("Other");
    EXPECT_TRUE(other.page.empty());
    EXPECT_FALSE(other.heading_levels.has_value());
    EXPECT_FALSE(other.columns.has_value());
    EXPECT_EQ(other.reference_style, "Other");
    EXPECT_FALSE(other.reference_hanging_indent_in.has_value());
    EXPECT_FALSE(other.reference_numbered.has_value());
    // The indent and numbering keys are tagged although both values are unset, because they are
    // tagged together with the style. A tag alone therefore does not prove that a value exists;
    // check the field too.
    EXPECT_EQ(
        resolution_keys(other),
        (std::vector<std::string>{"reference_style", "reference_hanging_indent_in", "reference_numbered"}));

    // The profile keeps the requested name in spec_key, while the reference style falls back to
    // "Other".
    const TargetProfile chicago = target_from_spec("Chicago");
    EXPECT_EQ(chicago.spec_key, "Chicago");
    EXPECT_EQ(chicago.reference_style, "Other");
    // Passing no key is allowed and gives a profile without a spec_key instead of an exception.
    EXPECT_FALSE(target_from_spec(nullopt).spec_key.has_value());
}

TEST(TargetFromSpec, SharesNothingWithTheCatalogue) {
    // Changes a page value, a cell inside a heading rule and the notes, so both the outer
    // containers and the nested maps are covered. If any were shared with the catalogue, the
    // second call would return the altered data.
    TargetProfile p = target_from_spec("APA-Student");
    p.page.set(Value("font_family"), Value("Arial"));
    p.heading_formats.at(1).set(Value("bold"), Value(false));
    p.notes.clear();
    const TargetProfile again = target_from_spec("APA-Student");
    EXPECT_EQ(*again.page.find("font_family"), Value("Times New Roman"));
    EXPECT_EQ(*again.heading_formats.at(1).find("bold"), Value(true));
    EXPECT_EQ(again, target_from_spec("APA-Student"));
}

}  // namespace
}  // namespace mq::engine

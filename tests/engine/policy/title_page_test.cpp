/*
 * Checks the helpers for the title page: the plan of allowed gaps around the title, the list of
 * elements a student page lacks, and the phrase that describes the wanted settings. The plan takes
 * the target, the style spec and the measured profile, works out the height of one line in points,
 * and uses it to turn the spec's line counts into point ranges. The element search works on the
 * author block text of the profile.
 */
#include "engine/policy/title_page.h"

#include <gtest/gtest.h>

#include "engine/specs/lookup.h"

namespace mq::engine::policy {
namespace {

using Range = std::pair<double, double>;

TEST(TitlePageSpacingPlan, ApaBaseline) {
    TargetProfile target{};
    target.spec_key = "APA-Student";
    const TitlePageSpacingPlan plan = title_page_spacing_plan(target, specs::get_spec("APA-Student"), {});
    TitlePageSpacingPlan want;
    want.unit_pt = 13.8;  // no size or spacing anywhere: a 12 pt single line as drawn
    want.tolerance_lines = 0.25;
    want.baseline = true;
    // The range in points is the range in lines, widened by the tolerance, times the unit: (3 -
    // 0.25) x 13.8 = 37.95 and (4 + 0.25) x 13.8 = 58.65. before_lines keeps the bare 3 to 4.
    want.before = Range{37.95, 58.65};
    want.before_lines = Range{3.0, 4.0};
    // One line, less or plus the tolerance: 0.75 x 13.8 = 10.35 and 1.25 x 13.8 = 17.25.
    want.after = Range{10.35, 17.25};
    want.after_lines = 1.0;
    want.author_zero = true;
    EXPECT_EQ(plan, want);

    // The target's size and spacing win over the profile's 11 pt and single spacing: 12 x 2.0 x
    // 1.15 = 27.6. The ranges double along with the unit.
    target.page["font_size_pt"] = 12.0;
    target.page["line_spacing"] = 2.0;
    DocumentProfile single{};
    single.font_size_pt = 11.0;
    single.line_spacing = 1.0;
    const TitlePageSpacingPlan doubled = title_page_spacing_plan(target, specs::get_spec("APA-Student"), single);
    EXPECT_EQ(doubled.unit_pt, 27.6);  // the double-spaced line as drawn, as empty lines are measured
    EXPECT_EQ(doubled.before, (Range{75.9, 117.3}));
    EXPECT_EQ(doubled.after, (Range{20.7, 34.5}));
}

TEST(TitlePageSpacingPlan, SizesFallBackAndZeroCountsAsUnset) {
    TargetProfile target{};
    target.spec_key = "APA-Student";
    target.page["font_size_pt"] = 0;
    target.page["line_spacing"] = "double";  // does not convert: 1.0
    DocumentProfile prof{};
    prof.font_size_pt = 11.0;
    const TitlePageSpacingPlan plan = title_page_spacing_plan(target, specs::get_spec("APA-Student"), prof);
    // The zero size gives way to the profile's 11 pt: 11 x 1.0 x 1.15 = 12.65. The doubles are
    // compared exactly, so even a reordered multiplication could break this.
    EXPECT_EQ(plan.unit_pt, 12.65);
}

TEST(TitlePageSpacingPlan, NoBaselineGivesNoRanges) {
    TargetProfile target{};
    // Only reference_style is set and spec_key is not, so there is no baseline and no range, even
    // though a full spec is passed. The unit and the tolerance are filled in all the same.
    target.reference_style = "APA";
    target.title_page_zero_extra_spacing = true;
    const TitlePageSpacingPlan plan = title_page_spacing_plan(target, specs::get_spec("APA-Student"), {});
    EXPECT_FALSE(plan.baseline);
    EXPECT_EQ(plan.unit_pt, 13.8);
    EXPECT_EQ(plan.tolerance_lines, 0.25);
    EXPECT_FALSE(plan.before.has_value());
    EXPECT_FALSE(plan.after.has_value());
    EXPECT_TRUE(plan.author_zero);
}

TEST(TitlePageSpacingPlan, SpecWithoutTitlePageAndInvertedRange) {
    TargetProfile target{};
    target.spec_key = "Custom";
    specs::StyleSpec spec;
    // A target with a spec_key has a baseline even if the spec describes no title page, but then
    // no unit is worked out.
    const TitlePageSpacingPlan bare = title_page_spacing_plan(target, spec, {});
    EXPECT_TRUE(bare.baseline);
    EXPECT_FALSE(bare.author_zero);
    EXPECT_FALSE(bare.unit_pt.has_value());

    // The maximum of 2 lies below the minimum of 4 and is raised to it. With zero tolerance both
    // ends become 4 x 13.8 = 55.2. No space after the title is set, so that range stays absent.
    spec.title_page = specs::TitlePageFormat{.title_space_before_lines = 4.0, .title_space_before_lines_max = 2.0,
                                             .title_page_lines_tolerance = 0.0};
    const TitlePageSpacingPlan plan = title_page_spacing_plan(target, spec, {});
    EXPECT_EQ(plan.before_lines, (Range{4.0, 4.0}));
    EXPECT_EQ(plan.before, (Range{55.2, 55.2}));
    EXPECT_FALSE(plan.after.has_value());
}

TEST(TitlePageMissingElements, StudentPagesOnly) {
    DocumentProfile full{};
    full.tp_author_block_text = "Jane Doe\nDepartment of Psychology\nPSY 101: Intro\nProf. Smith\nOctober 5, 2024";
    DocumentProfile bare{};
    bare.tp_author_block_text = "Jane Doe\nDepartment of Psychology, State University";
    const specs::StyleSpec& student = specs::get_spec("APA-Student");

    EXPECT_TRUE(title_page_missing_elements(full, student).empty());
    // The order of this list is fixed: course, instructor, date.
    const std::vector<std::string> all{"course number and name", "instructor name", "assignment due date"};
    EXPECT_EQ(title_page_missing_elements(bare, student), all);
    EXPECT_TRUE(title_page_missing_elements(bare, specs::get_spec("APA-Professional")).empty());
    EXPECT_TRUE(title_page_missing_elements(bare, specs::get_spec("MLA")).empty());
    // A new profile has no author block text, which counts as nothing to judge, not as everything
    // missing.
    EXPECT_TRUE(title_page_missing_elements(DocumentProfile{}, student).empty());

    DocumentProfile dated{};
    // Other spellings count too: a hyphenated course code, a label before the instructor and a
    // numeric date.
    dated.tp_author_block_text = "Jane Doe\nENG-2010\nInstructor: A. Lee\n2024-10-05";
    EXPECT_TRUE(title_page_missing_elements(dated, student).empty());
}

TEST(TitlePageMissingElements, DateForms) {
    const specs::StyleSpec& student = specs::get_spec("APA-Student");
    const std::vector<std::string> no_date{"assignment due date"};
    struct Case {
        const char* line;
        bool date;
    };
    // "Marketing 2022" starts like a month but is none, "Decembers" is not a month name, and "Room
    // 2022" has a year alone.
    const Case cases[] = {
        {"December 2022", true}, {"Dec. 2022", true},       {"Sept 2021", true},
        {"May 5, 2024", true},   {"10/09/22", true},        {"5 March 2024", true},
        {"Marketing 2022", false}, {"Decembers", false},    {"Room 2022", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        DocumentProfile prof{};
        // Name, course and instructor are filled in for each case, so the date is the one element
        // that can be missing.
        prof.tp_author_block_text = std::string("Jane Doe\nPSY 101\nProf. Smith\n") + c.line;
        EXPECT_EQ(title_page_missing_elements(prof, student), c.date ? std::vector<std::string>{} : no_date);
    }
}

TEST(TpExpectedText, PhrasesInSettingOrder) {
    EXPECT_EQ(tp_expected_text({}), "");
    mq::Map vals;
    // The keys go in as space, bold, centered and come out as centered, bold, space: the phrase
    // order belongs to the function, not to the map. 72.0 prints without decimals.
    vals["title_page_space_before_pt"] = 72.0;
    vals["title_page_title_bold"] = false;
    vals["title_page_title_centered"] = true;
    EXPECT_EQ(tp_expected_text(vals), "title centered, title not bold, title space before 72 pt");

    mq::Map rest;
    rest["title_page_title_font"] = "";
    rest["title_page_author_centered"] = false;
    rest["title_page_title_size_pt"] = 16;
    rest["title_page_space_after_pt"] = 24.5;
    // A none value yields no phrase, whereas false yields one with "not".
    rest["title_page_title_bold"] = mq::Value();
    EXPECT_EQ(tp_expected_text(rest), "author/affiliation not centered, title space after 24.5 pt, title 16 pt");
    rest["title_page_title_font"] = "Arial";
    EXPECT_EQ(tp_expected_text(rest),
              "author/affiliation not centered, title space after 24.5 pt, title 16 pt, title font Arial");
}

}  // namespace
}  // namespace mq::engine::policy

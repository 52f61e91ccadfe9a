// The fix actions the findings of the heading, title page, reference, font
// allow-list and running head areas end a whole check with, once the
// binding pass has run.
#include <gtest/gtest.h>

#include <set>

#include "engine/checker/area_harness.h"
#include "engine/checker/run_check.h"

namespace mq::engine::checker {
namespace {

using harness::F;
using enum Severity;

// Runs the whole check rather than one area, so the fixes seen here are the ones left after the
// binding pass. Findings keep the order check_profile gives them, and those of a dimension not in
// dims are dropped, which lets each test ignore whatever its sparse profile triggers elsewhere.
std::vector<Finding> checked(const DocumentProfile& prof, const TargetProfile& target,
                             std::set<std::string> dims) {
    std::vector<Finding> out;
    for (const Finding& f : check_profile(prof, target))
        if (dims.contains(f.dimension)) out.push_back(f);
    return out;
}

// The levels finding passes and so has no fix, while the two level 1 findings, one a fail and one
// an info, share the same fix.
TEST(AreaFixes, HeadingFindingsGetTheirLevelsFix) {
    DocumentProfile prof{};
    // Two levels used against a limit of three, so the first expected finding is a pass.
    prof.heading_levels_used = 2;
    prof.heading_styles = {"Heading 1", "Heading 2"};
    prof.heading_formats[1] = HeadingFormatSample{};
    prof.heading_formats[1].bold = false;
    TargetProfile target{};
    target.heading_levels = 3;
    // The bold rule gives a finding that can be fixed. The roman prefix only gives an info with
    // the sample I., II., III., because text is never rewritten.
    target.heading_formats[1] = mq::Map{{"bold", true}, {"number_prefix", "roman"}};
    // These entries supply the source shown in the findings, here "user" for both the format and
    // the levels.
    target.resolution["heading_formats"] = "user";
    target.resolution["heading_levels"] = "user";
    // The value 3 equals target.heading_levels, and levels names only the heading level the
    // finding is about.
    const FixAction level1{.dimension = "heading", .value = 3, .levels = {1}};
    EXPECT_EQ(
        harness::texts(checked(prof, target, {"heading"})),
        harness::texts({
            F(pass, "heading", "Heading levels", "\u22643 levels",
              "Detected 2 levels (styles: Heading 1, Heading 2)", "user"),
            F(fail, "heading", "Level 1 heading format", "bold", "not bold", "user", level1),
            F(info, "heading", "Level 1 heading numbering/case (left as-is on purpose)",
              "numbering (I., II., III.)",
              "Text is never rewritten (format-only tool). Add the numbering or uppercasing yourself, or use "
              "Word multi-level list numbering.",
              "user", level1),
        }));
}

TEST(AreaFixes, TitlePageFindings) {
    DocumentProfile prof{};
    prof.title_page_detected = true;
    prof.tp_title_bold = false;
    prof.tp_next_break_before = true;
    // The largest spacing measured between title page elements. The zero-spacing rule turns it
    // into "6.0 pt ... (expected 0)" in the actual text.
    prof.tp_author_space_max_pt = 6.0;
    prof.has_abstract = true;
    // Together with has_abstract this gives the finding that the body continues on the abstract
    // page.
    prof.text_break_before = false;
    TargetProfile target{};
    target.title_page_title_bold = true;
    // False is a real requirement here: no forced break is wanted, the profile has one, and so the
    // finding's fix carries the value false.
    target.title_page_new_page = false;
    target.title_page_zero_extra_spacing = true;
    target.text_new_page = true;
    for (const char* key :
         {"title_page_title_bold", "title_page_new_page", "title_page_zero_extra_spacing", "text_new_page"})
        target.resolution[key] = "user";
    EXPECT_EQ(
        harness::texts(checked(prof, target,
                               {"title_page", "title_page_new_page", "title_page_layout", "text_new_page"})),
        harness::texts({
            // The area's own fix with the settings gives way to the binding's.
            F(fail, "title_page", "Title page format", "title bold", "Title page: not bold", "user",
              FixAction{.dimension = "title_page", .value = true}),
            F(warn, "title_page_new_page", "Title page on its own page",
              "No forced page break after the title page", "A page break already follows the title page",
              "user", FixAction{.dimension = "title_page_new_page", .value = false}),
            F(warn, "title_page_layout", "Title page position and spacing", "No extra paragraph spacing",
              "Title page: extra paragraph spacing 6.0 pt between title page elements (expected 0)", "user",
              FixAction{.dimension = "title_page_layout", .value = true}),
            F(warn, "text_new_page", "Text starts on a new page",
              "The body starts on a new page after the abstract", "The body continues on the abstract page",
              "user", FixAction{.dimension = "text_new_page", .value = true}),
        }));
}

// Covers both directions on one profile: numbers present but not wanted, then wanted but absent.
TEST(AreaFixes, ReferenceNumberingFix) {
    DocumentProfile prof{};
    prof.reference_entries = {"1. Smith, J. (2020). One.", "2. Jones, K. (2021). Two."};
    prof.reference_entries_italic = {true, true};
    TargetProfile target{};
    target.reference_style = "APA";
    target.reference_numbered = false;
    const std::vector<Finding> unnumber = checked(prof, target, {"reference"});
    // ASSERT rather than EXPECT, because the next line indexes element 0.
    ASSERT_EQ(unnumber.size(), 1u);
    // The fix has its own dimension, "reference_numbered", although the finding was selected as
    // "reference". Filtering on the fix's name would find nothing.
    EXPECT_EQ(unnumber[0].fix, (FixAction{.dimension = "reference_numbered", .value = false}));

    // Only the entry text changes. The italic flags set above stay, and both entries now lack a
    // leading number.
    prof.reference_entries = {"Smith, J. One.", "Jones, K. Two."};
    target.reference_style = "IEEE";
    target.reference_numbered = true;
    const std::vector<Finding> number = checked(prof, target, {"reference"});
    ASSERT_EQ(number.size(), 1u);
    EXPECT_EQ(number[0].message, "Reference sequential numbering");
    EXPECT_EQ(number[0].fix, (FixAction{.dimension = "reference_numbered", .value = true}));
}

TEST(AreaFixes, RunningHeadAndFontAllowlist) {
    DocumentProfile prof{};
    prof.header_text = "Short Title";
    prof.font_family = "Verdana";
    prof.font_size_pt = 12.0;
    TargetProfile target{};
    // The style key is what gives the running head finding its fix, whose value is the lower-case
    // "mla". The second half of the test clears the key and the fix goes away.
    target.spec_key = "MLA";
    target.page_number_include_author_name = true;
    std::vector<Finding> got = checked(prof, target, {"running_head", "running_head_name"});
    // Order matters below: the "running_head" finding comes first and "running_head_name" second.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].actual, "Running head has a name but no page number detected");
    EXPECT_EQ(got[0].fix, (FixAction{.dimension = "running_head", .value = "mla"}));
    EXPECT_EQ(got[1].severity, pass);  // "running_head_name" never carries a fix
    EXPECT_FALSE(got[1].fix.has_value());

    // Reached through the reference style alone: no baseline, no fix.
    target.spec_key.reset();
    target.reference_style = "MLA";
    got = checked(prof, target, {"running_head"});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].severity, info);
    EXPECT_FALSE(got[0].fix.has_value());

    target.reference_style = "APA";
    // Verdana at 12 pt may give one finding over these two dimensions. It is advisory and has no
    // fix, since spec_key is still unset and only the reference style is given.
    got = checked(prof, target, {"font_allowlist", "font_size_by_font"});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].severity, info);
    EXPECT_FALSE(got[0].fix.has_value());
}

}  // namespace
}  // namespace mq::engine::checker

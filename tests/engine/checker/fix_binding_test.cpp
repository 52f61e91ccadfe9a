/*
 * Feeds hand-made findings to bind_fix_actions and checks which of them come back with a fix and
 * what value it holds. Each test builds a target, and a document profile where the document
 * matters, sends short finding lists through bound(), and reads the results by index, so input
 * order and output order must agree. The cases cover plain value lookups, dimensions that depend
 * on a style baseline or on where a setting came from, findings that arrive with a fix of their
 * own, and heading fixes tied to a level. The tests share no state.
 */
#include "engine/checker/fix_binding.h"

#include <gtest/gtest.h>

#include "checker_fixtures.h"

namespace mq::engine::checker {
namespace {

using mq::engine::fixtures::page_target;

// Fields not named here, fix among them, keep their defaults, so a fix seen after binding came
// from the binder unless the test put one there itself.
Finding made(std::string dim, Severity sev, std::string message = "m") {
    return {.dimension = std::move(dim), .severity = sev, .message = std::move(message)};
}

// The list is taken by value because bind_fix_actions edits it in place; the caller's vector stays
// untouched, which the last test needs when it compares input with output. Without a third
// argument the profile is empty, as for a document from which nothing was read.
std::vector<Finding> bound(std::vector<Finding> findings, const TargetProfile& target,
                           const DocumentProfile& prof = {}) {
    bind_fix_actions(prof, target, findings);
    return findings;
}

// Severity is what separates the first two findings: with the same target, margins at pass gets no
// fix and margins at info gets 1.0.
TEST(FixBinding, PassNeverCarriesAFix) {
    const TargetProfile t = page_target({{"margin_top_in", 1.0}, {"font_family", "Arial"}});
    Finding pass_with_own_fix = made("title_page", Severity::pass);
    // Gives the pass a fix to lose, so the check on index 2 covers removal and not just the
    // absence of a new fix.
    pass_with_own_fix.fix = FixAction{.dimension = "title_page", .value = mq::Map{}};
    const std::vector<Finding> fs =
        bound({made("margins", Severity::pass), made("margins", Severity::info), pass_with_own_fix}, t);
    EXPECT_FALSE(fs[0].fix.has_value());
    ASSERT_TRUE(fs[1].fix.has_value());
    EXPECT_EQ(*fs[1].fix, (FixAction{.dimension = "margins", .value = 1.0}));
    EXPECT_FALSE(fs[2].fix.has_value());
}

// Dimension names differ from the target fields that feed them: margins takes its value from
// margin_top_in, space_before from space_before_pt. Zero is a real value here, so the two spacing
// cases fail if a zero target is treated as unset.
TEST(FixBinding, MappedDimensionsCarryTheTargetValue) {
    TargetProfile t = page_target({{"margin_top_in", 1},
                                   {"font_family", "Arial"},
                                   {"font_size_pt", 12},
                                   {"line_spacing", 2.0},
                                   {"body_alignment", "left"},
                                   {"first_line_indent_in", 0.5},
                                   {"space_before_pt", 0},
                                   {"space_after_pt", 0.0},
                                   {"header_distance_in", 0.5}});
    t.columns = 2;
    t.paper_size = "A4";
    t.reference_hanging_indent_in = 0.5;
    t.reference_size_pt = 11.0;
    t.reference_heading_centered = true;
    struct Case {
        const char* dim;
        mq::Value value;
    };
    // Number literals must have the same kind as in the target above: 1, 12, 0 and the column
    // count are ints, 2.0, 0.5, 0.0 and 11.0 are floats. Changing one side alone breaks the kind
    // check in the loop.
    const Case cases[] = {
        {"margins", 1},          {"font", "Arial"},        {"font_size", 12},        {"line_spacing", 2.0},
        {"alignment", "left"},   {"first_line_indent", 0.5}, {"space_before", 0},    {"space_after", 0.0},
        {"header_distance", 0.5}, {"columns", 2},          {"paper_size", "A4"},     {"reference_hanging_indent", 0.5},
        {"reference_size", 11.0}, {"reference_heading", true},
    };
    for (const Case& c : cases) {
        // Adds the dimension to a failure message; the loop's checks would otherwise all report
        // the same lines.
        SCOPED_TRACE(c.dim);
        const std::vector<Finding> fs = bound({made(c.dim, Severity::warn)}, t);
        // Ends the test before the lines below dereference an empty fix.
        ASSERT_TRUE(fs[0].fix.has_value());
        EXPECT_EQ(fs[0].fix->dimension, c.dim);
        EXPECT_EQ(fs[0].fix->value, c.value);
        EXPECT_EQ(fs[0].fix->value.kind(), c.value.kind());  // int and float kept apart
    }
    // Reference entries the target leaves unset are not fixable.
    EXPECT_FALSE(bound({made("reference_font", Severity::fail)}, t)[0].fix.has_value());
    // A body indent that could not be read, and a reference heading over a
    // list that has none, name nothing to change.
    EXPECT_FALSE(bound({made("first_line_indent", Severity::info)}, t)[0].fix.has_value());
    // An indent of 0.0 counts as read, so the info finding gets its fix. The loop above got a
    // first_line_indent fix from an empty profile too, but at warn; it is at info that the unread
    // indent holds the fix back.
    DocumentProfile read;
    read.first_line_indent_in = 0.0;
    EXPECT_TRUE(bound({made("first_line_indent", Severity::info)}, t, read)[0].fix.has_value());
    DocumentProfile headless;
    // One entry makes the list non-empty, and the flag says it has no heading. The same target
    // value did give a reference_heading fix in the loop, where the profile was empty.
    headless.reference_entries = {"Adams, A. (2020). Sleep. Press."};
    headless.reference_heading_missing = true;
    EXPECT_FALSE(bound({made("reference_heading", Severity::fail)}, t, headless)[0].fix.has_value());
}

// For the reference dimension the target overrides the finding's own fix when it asks for
// numbering and leaves that fix alone when it does not.
TEST(FixBinding, ReferenceTableAndRunningHeadRules) {
    TargetProfile numbered{};
    numbered.reference_numbered = true;
    Finding own = made("reference", Severity::warn);
    own.fix = FixAction{.dimension = "reference_numbered", .value = false};
    // The finding came in with false and leaves with true. Comparing fix with a plain FixAction
    // also fails when no fix is present, so no separate has_value check is needed.
    EXPECT_EQ(bound({own}, numbered)[0].fix, (FixAction{.dimension = "reference_numbered", .value = true}));

    TargetProfile unnumbered{};
    unnumbered.reference_numbered = false;
    EXPECT_EQ(bound({own}, unnumbered)[0].fix, own.fix);
    EXPECT_FALSE(bound({made("reference", Severity::warn)}, unnumbered)[0].fix.has_value());

    // Of the two table styles tried, three_line yields a fix and boxed yields none, though both
    // are set on the target in the same way.
    TargetProfile three{};
    three.table_lines = "three_line";
    TargetProfile boxed{};
    boxed.table_lines = "boxed";
    EXPECT_EQ(bound({made("table_lines", Severity::warn)}, three)[0].fix,
              (FixAction{.dimension = "table_lines", .value = "three_line"}));
    EXPECT_FALSE(bound({made("table_lines", Severity::warn)}, boxed)[0].fix.has_value());

    // The running head fix follows spec_key. MLA as a mere reference style gives none, and neither
    // does the APA-Student baseline. The fix value is lower-case "mla", not the key as written.
    TargetProfile mla{};
    mla.spec_key = "MLA";
    TargetProfile mla_ref_only{};
    mla_ref_only.reference_style = "MLA";
    TargetProfile student{};
    student.spec_key = "APA-Student";
    EXPECT_EQ(bound({made("running_head", Severity::info)}, mla)[0].fix,
              (FixAction{.dimension = "running_head", .value = "mla"}));
    EXPECT_FALSE(bound({made("running_head", Severity::info)}, mla_ref_only)[0].fix.has_value());
    EXPECT_FALSE(bound({made("running_head", Severity::info)}, student)[0].fix.has_value());
}

// A page number fix needs either a baseline in spec_key, which gives top-right here without the
// test setting a position, or a position whose resolution entry names an explicit origin such as
// questionnaire. A reference style alone is not enough.
TEST(FixBinding, PageNumberNeedsExplicitOriginOrBaseline) {
    TargetProfile baseline{};
    baseline.spec_key = "APA-Student";
    EXPECT_EQ(bound({made("page_number", Severity::warn)}, baseline)[0].fix,
              (FixAction{.dimension = "page_number", .value = "top-right"}));

    TargetProfile ref_only{};
    ref_only.reference_style = "APA";
    EXPECT_FALSE(bound({made("page_number", Severity::info)}, ref_only)[0].fix.has_value());

    TargetProfile explicit_pos{};
    explicit_pos.page_number_position = "bottom-center";
    explicit_pos.resolution["page_number_position"] = "questionnaire";
    EXPECT_EQ(bound({made("page_number", Severity::info)}, explicit_pos)[0].fix,
              (FixAction{.dimension = "page_number", .value = "bottom-center"}));
}

// Break and title page fixes carry the value true as a switch, not a copy of a target setting.
TEST(FixBinding, TitlePageAndNewPageEntries) {
    TargetProfile t{};
    t.title_page_title_bold = false;
    Finding own = made("title_page", Severity::fail);
    mq::Map settings;
    // The finding brings a map of settings, and binding replaces it with plain true. The target's
    // title_page_title_bold is false, so true cannot be that setting passed on.
    settings["title_page_title_bold"] = false;
    own.fix = FixAction{.dimension = "title_page", .value = settings};
    EXPECT_EQ(bound({own}, t)[0].fix, (FixAction{.dimension = "title_page", .value = true}));

    // The two false breaks are what make the new-page findings fixable: one for the page after the
    // title page, one for the text that follows the abstract.
    DocumentProfile prof{};
    prof.title_page_detected = true;
    prof.tp_next_break_before = false;
    prof.has_abstract = true;
    prof.text_break_before = false;
    TargetProfile apa{};
    apa.spec_key = "APA-Student";
    const std::vector<Finding> fs = bound({made("title_page_new_page", Severity::warn),
                                           made("title_page_layout", Severity::warn),
                                           made("text_new_page", Severity::warn)},
                                          apa, prof);
    EXPECT_EQ(fs[0].fix, (FixAction{.dimension = "title_page_new_page", .value = true}));
    EXPECT_EQ(fs[1].fix, (FixAction{.dimension = "title_page_layout", .value = true}));
    EXPECT_EQ(fs[2].fix, (FixAction{.dimension = "text_new_page", .value = true}));

    // Nothing to change when the paper already has the break; no layout rule
    // outside a baseline.
    prof.tp_next_break_before = true;
    TargetProfile ref_only{};
    ref_only.reference_style = "APA";
    const std::vector<Finding> none = bound(
        {made("title_page_new_page", Severity::warn), made("title_page_layout", Severity::warn)}, ref_only, prof);
    EXPECT_FALSE(none[0].fix.has_value());
    EXPECT_FALSE(none[1].fix.has_value());
}

// Origin decides here. A caption size from a template is bound as 10.0, while the two values
// marked spec get nothing as long as spec_key is empty.
TEST(FixBinding, ExplicitOriginEntries) {
    TargetProfile t{};
    t.caption_font_size_pt = 10.0;
    t.resolution["caption_font_size_pt"] = "template";
    t.abstract_space_after_pt = 12.0;
    t.resolution["abstract_space_after_pt"] = "spec";
    t.abstract_new_page = true;
    t.resolution["abstract_new_page"] = "spec";
    const std::vector<Finding> fs = bound({made("caption_size", Severity::warn),
                                           made("abstract_space_after", Severity::warn),
                                           made("abstract_new_page", Severity::warn)},
                                          t);
    EXPECT_EQ(fs[0].fix, (FixAction{.dimension = "caption_size", .value = 10.0}));
    EXPECT_FALSE(fs[1].fix.has_value());
    EXPECT_FALSE(fs[2].fix.has_value());  // style origin without a baseline

    // Adding the baseline is the one change, and the abstract_new_page finding that had no fix
    // above now gets true.
    t.spec_key = "APA-Student";
    EXPECT_EQ(bound({made("abstract_new_page", Severity::warn)}, t)[0].fix,
              (FixAction{.dimension = "abstract_new_page", .value = true}));
}

// The level is taken from the message, so "Level 3 heading format" yields levels {3}. The general
// "Headings" note gets a fix with no levels, while "Heading levels" gets none.
TEST(FixBinding, HeadingFixesPerLevel) {
    TargetProfile t{};
    t.heading_formats[1] = mq::Map{};
    // Keys 1 and 3 leave a gap on purpose: the expected value 3 is the deepest level with a rule,
    // where a count of the rules would give 2.
    t.heading_formats[3] = mq::Map{};
    const std::vector<Finding> fs = bound({made("heading", Severity::fail, "Level 3 heading format"),
                                           made("heading", Severity::info, "Level 1 heading numbering/case (left as-is on purpose)"),
                                           made("heading", Severity::warn, "Heading levels"),
                                           made("heading", Severity::info, "Headings"),
                                           made("heading", Severity::pass, "Level 2 heading format")},
                                          t);
    EXPECT_EQ(fs[0].fix, (FixAction{.dimension = "heading", .value = 3, .levels = {3}}));
    EXPECT_EQ(fs[1].fix, (FixAction{.dimension = "heading", .value = 3, .levels = {1}}));
    EXPECT_FALSE(fs[2].fix.has_value());
    EXPECT_EQ(fs[3].fix, (FixAction{.dimension = "heading", .value = 3}));
    EXPECT_FALSE(fs[4].fix.has_value());

    // With heading_levels at 5 the value becomes 5 although the deepest rule is still 3. Level 2
    // has no rule of its own and is bound all the same; a target with neither rules nor a level
    // count gives no fix.
    t.heading_levels = 5;
    EXPECT_EQ(bound({made("heading", Severity::warn, "Level 2 heading format")}, t)[0].fix,
              (FixAction{.dimension = "heading", .value = 5, .levels = {2}}));
    EXPECT_FALSE(bound({made("heading", Severity::warn, "Level 2 heading format")}, TargetProfile{})[0].fix);
}

// Binding may change fix and nothing else, neither the number of findings, their order nor their
// wording.
TEST(FixBinding, NeverAddsRemovesOrRewordsFindings) {
    const TargetProfile t = page_target({{"margin_top_in", 1.0}});
    const std::vector<Finding> in{made("margins", Severity::fail, "top margin"), made("doc_title", Severity::info)};
    const std::vector<Finding> out = bound(in, t);
    ASSERT_EQ(out.size(), in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        // Works on a copy with the fix cleared, since the margins finding gains one and would
        // otherwise differ from its input.
        Finding without_fix = out[i];
        without_fix.fix.reset();
        EXPECT_EQ(without_fix, in[i]);
    }
    EXPECT_FALSE(out[1].fix.has_value());
}

}  // namespace
}  // namespace mq::engine::checker

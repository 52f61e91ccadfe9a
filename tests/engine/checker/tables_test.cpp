/*
 * Feeds hand-built profiles to the table checks and compares the findings, texts included, with
 * exact expectations. A DocumentProfile holds what was measured and a TargetProfile what is
 * wanted; run_areas takes both along with one check function. check_tables covers border rules as
 * well as the space around tables, so the tests set one of these requirements at a time. The
 * resolution map of the target, keyed by field name, gives the source that a finding names.
 */
#include <gtest/gtest.h>

#include "area_run.h"
#include "engine/checker/run_check.h"

namespace mq::engine::checker {
namespace {

const char* const LINES_MESSAGE = "Table rules (three-line academic table)";
const char* const LINES_EXPECTED =
    "three-line tables: top rule + rule under the header + bottom rule, no vertical rules, no inner "
    "horizontal rules";
const char* const GAP_MESSAGE = "Spacing between tables and the text";

// Builds a table that meets the rule. The three_line verdict is stored beside the separate rule
// flags, so a test that spoils a flag has to clear the verdict too, as boxed does below.
TableLineState three_line(int index) {
    TableLineState s{};
    s.index = index;
    s.rows = 3;
    s.cols = 2;
    s.has_top = s.has_bottom = s.has_header_line = s.three_line = true;
    return s;
}

TEST(TableLines, OnlyOnAnExplicitThreeLineRequest) {
    TableLineState boxed = three_line(2);
    boxed.has_vertical = true;
    boxed.three_line = false;
    // Without an index the report falls back on the position in the list: this is the fourth
    // entry, so it comes out as Table 4.
    TableLineState bare{};  // no index, no rules
    bare.rows = bare.cols = 2;
    DocumentProfile p{};
    p.table_line_states = {three_line(1), boxed, three_line(3), bare};

    TargetProfile t{};
    t.table_lines = "three_line";
    t.resolution["table_lines"] = "school";
    EXPECT_EQ(run_areas(p, t, check_tables),
              (std::vector<Finding>{
                  {"table_lines", Severity::warn, LINES_MESSAGE, LINES_EXPECTED,
                   "Table 2: vertical rules; Table 4: no top rule, no bottom rule, no rule under the "
                   "header",
                   "school"}}));
    // The binding pass makes the non-pass finding fixable.
    const auto bound = fixtures::of_dimensions(check_profile(p, t), {"table_lines"});
    ASSERT_EQ(bound.size(), 1u);
    EXPECT_EQ(bound[0].fix, (FixAction{.dimension = "table_lines", .value = "three_line"}));

    DocumentProfile good{};
    good.table_line_states = {three_line(1), three_line(2)};
    // There is no resolution entry this time. The line rule then names spec as its source, whereas
    // the gap check further down falls back on school.
    TargetProfile spec_origin{};
    spec_origin.table_lines = "three_line";
    EXPECT_EQ(run_areas(good, spec_origin, check_tables),
              (std::vector<Finding>{{"table_lines", Severity::pass, LINES_MESSAGE, LINES_EXPECTED,
                                     "2 table(s), all three-line", "spec"}}));
    EXPECT_EQ(run_areas(DocumentProfile{}, spec_origin, check_tables),
              (std::vector<Finding>{{"table_lines", Severity::info, LINES_MESSAGE, LINES_EXPECTED,
                                     "No tables were found in the document", "spec"}}));

    // Another style, like an unset one, starts no line check: the same p that warned above yields
    // an empty list, not a pass.
    TargetProfile boxed_wanted{};
    boxed_wanted.table_lines = "boxed";
    EXPECT_TRUE(run_areas(p, boxed_wanted, check_tables).empty());
    EXPECT_TRUE(run_areas(p, TargetProfile{}, check_tables).empty());
}

TableGapSample gap_sample(int index, std::optional<double> before, std::optional<double> after) {
    TableGapSample s{};
    s.index = index;
    s.before_pt = before;
    s.after_pt = after;
    s.before_same_page = s.after_same_page = true;
    return s;
}

TEST(TableGap, LimitRatioAndSides) {
    TargetProfile t{};
    t.table_gap_pt = 24.0;
    t.table_gap_min_pt = 12.0;
    // Each side falls into one of three bands: under 12 pt warns, from 12 up to 19.2 pt passes but
    // is named as low, and from 19.2 pt it passes without mention.
    t.table_gap_ratio = 0.8;  // enough from 19.2 pt
    t.resolution["table_gap_pt"] = "user";
    const std::string expected =
        "at least 24 pt (one double-spaced line) above and below each table; 12 pt is accepted (below the "
        "recommended 24 pt)";
    auto gap = [&](std::vector<TableGapSample> samples) {
        DocumentProfile p{};
        p.table_gap_samples = std::move(samples);
        return run_areas(p, t, check_tables);
    };
    // Table 1 has 12 pt above, low but allowed, and 20 pt below, which clears 19.2 and is left out
    // of the text.
    EXPECT_EQ(
        gap({gap_sample(1, 12.0, 20.0), gap_sample(2, 24.0, 24.0)}),
        (std::vector<Finding>{{"table_gap", Severity::pass, GAP_MESSAGE, expected,
                               "2 table(s), enough space around each (Table 1: above 12 pt \u2014 below the "
                               "recommended 24 pt, but acceptable)",
                               "user"}}));
    // A failing table is never listed as low as well.
    EXPECT_EQ(gap({gap_sample(1, 10.0, 15.0), gap_sample(2, 12.0, 30.0), gap_sample(3, 11.5, 6.0)}),
              (std::vector<Finding>{{"table_gap", Severity::warn, GAP_MESSAGE, expected,
                                     "Table 1: above 10 pt; Table 3: above 11.5 pt, below 6 pt", "user",
                                     FixAction{.dimension = "table_gap", .value = 24.0}}}));

    // A measured 0 pt would miss the 12 pt limit; the blank-line flags set next exempt both sides.
    TableGapSample blank = gap_sample(1, 0.0, 0.0);
    blank.before_blank = blank.after_blank = true;
    // Neither side can be judged: the one above lies at a page start, so its 0 pt is no shortfall,
    // and the one below has no reading.
    TableGapSample new_page = gap_sample(2, 0.0, std::nullopt);
    new_page.before_same_page = false;
    EXPECT_EQ(gap({blank})[0].actual,
              "The tables are already separated from the text by a blank line, so no spacing was added");
    // A side a page begins beside is set apart by the page's top.
    const std::vector<Finding> skipped = gap({blank, new_page});
    ASSERT_EQ(skipped.size(), 1u);
    EXPECT_EQ(skipped[0].severity, Severity::info);
    EXPECT_EQ(skipped[0].actual,
              "The tables are already separated from the text by a blank line or the top of a page, so no "
              "spacing was added");
    EXPECT_FALSE(skipped[0].fix.has_value());

    // All samples are counted, skipped ones included.
    EXPECT_EQ(gap({blank, gap_sample(2, 30.0, 30.0)})[0].actual, "2 table(s), enough space around each");
    EXPECT_EQ(gap({})[0].actual, "No tables were found in the document");
}

TEST(TableGap, RequirementSources) {
    DocumentProfile p{};
    p.table_gap_samples = {gap_sample(1, 23.0, 24.0)};

    TargetProfile only_gap{};
    // With no separate minimum, 23 pt already warns, though the test above lets 12 pt through, and
    // the expected text loses its second half.
    only_gap.table_gap_pt = 24.0;  // the lower limit is the gap itself
    EXPECT_EQ(run_areas(p, only_gap, check_tables),
              (std::vector<Finding>{{"table_gap", Severity::warn, GAP_MESSAGE,
                                     "at least 24 pt (one double-spaced line) above and below each table",
                                     "Table 1: above 23 pt", "school",
                                     FixAction{.dimension = "table_gap", .value = 24.0}}}));

    // A value that equals the limit is not below it.
    p.table_gap_samples = {gap_sample(1, 24.0, 24.0)};
    EXPECT_EQ(run_areas(p, only_gap, check_tables)[0].severity, Severity::pass);

    TargetProfile apa{};
    // The style guide alone supplies both the 24 and the 12 pt. It brings no line rule, hence the
    // single finding.
    apa.spec_key = "APA-Student";
    const std::vector<Finding> from_spec = run_areas(p, apa, check_tables);
    ASSERT_EQ(from_spec.size(), 1u);
    EXPECT_EQ(from_spec[0].source, "spec");
    EXPECT_EQ(
        from_spec[0].expected,
        "at least 24 pt (one double-spaced line) above and below each table; 12 pt is accepted (below the "
        "recommended 24 pt)");

    TargetProfile apa_refs_only{};
    apa_refs_only.reference_style = "APA";  // no baseline: not checked
    EXPECT_TRUE(run_areas(p, apa_refs_only, check_tables).empty());
}

TEST(TableCellSpacing, JudgedLikeParagraphSpacing) {
    const char* const before_msg = "Table cell paragraph space before";
    const char* const after_msg = "Table cell paragraph space after";
    TargetProfile t{};
    // Zero is a real requirement, not an unset one: 3.0 pt misses it by 3.00 and fails. The space
    // after is off by 0.5 (6.5 against 6) and passes.
    t.table_space_before_pt = 0.0;
    t.table_space_after_pt = 6.0;
    // Only the space after gets an origin, so the two findings differ in source: spec from this
    // entry, school by default for the space before.
    t.resolution["table_space_after_pt"] = "spec";
    t.spec_key = "APA-Student";
    DocumentProfile p{};
    p.table_paragraph_count = 12;
    p.table_space_before_pt = 3.0;
    p.table_space_after_pt = 6.5;
    EXPECT_EQ(
        run_areas(p, t, check_table_cell_spacing),
        (std::vector<Finding>{
            {"table_space_before", Severity::fail, before_msg, "0 pt", "3.0pt (deviation 3.00)", "school"},
            {"table_space_after", Severity::pass, after_msg, "6 pt", "6.5pt", "spec"},
        }));
    // Now 2 pt off. Index 1 is the space after, because the space before is reported first.
    p.table_space_after_pt = 8.0;
    EXPECT_EQ(run_areas(p, t, check_table_cell_spacing)[1].severity,
              Severity::info);  // softened: style guide only

    DocumentProfile unread{};
    // A paragraph count without a spacing value means that text exists but could not be measured.
    // The empty profile below gets a different message, and both results are info, not fail.
    unread.table_paragraph_count = 4;
    TargetProfile before_only{};
    before_only.table_space_before_pt = 0.0;
    EXPECT_EQ(run_areas(unread, before_only, check_table_cell_spacing),
              (std::vector<Finding>{{"table_space_before", Severity::info, before_msg, "0 pt",
                                     "Could not read the table cell spacing", "school"}}));
    EXPECT_EQ(run_areas(DocumentProfile{}, before_only, check_table_cell_spacing),
              (std::vector<Finding>{{"table_space_before", Severity::info, before_msg, "0 pt",
                                     "No table text detected", "school"}}));
}

}  // namespace
}  // namespace mq::engine::checker

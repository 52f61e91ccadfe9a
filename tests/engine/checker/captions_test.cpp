/*
 * Exercises the three caption areas, size, typography and layout, on profiles that hold only the
 * caption fields each test needs. Most tests call one area through run_areas and compare every
 * finding; the test about fixes goes through check_profile, because it looks at what the full run
 * attaches to a finding. Across the areas the target's resolution entry decides the source, and in
 * places also the severity and whether a fix is offered.
 */
#include <gtest/gtest.h>

#include "area_run.h"
#include "engine/checker/run_check.h"

namespace mq::engine::checker {
namespace {

// The count is set apart from the measurements, since a count of zero and a missing measurement
// lead to different texts.
DocumentProfile with_captions(int count) {
    DocumentProfile p{};
    p.caption_count = count;
    return p;
}

TEST(CaptionSize, StrictDifferenceAndUnreadableCases) {
    struct Case {
        const char* name;
        int count;
        std::optional<double> measured;
        Severity sev;
        const char* actual;
    };
    // The limit lies between 10.01 and 10.02 against a required 10. The "no captions" row also
    // holds a matching size of 10.0 and still gives info, so the count is looked at before the
    // size.
    const Case cases[] = {
        {"within 0.01", 3, 10.01, Severity::pass, "10.01 pt"},
        {"just beyond", 3, 10.02, Severity::warn, "10.02 pt"},
        {"exact", 3, 10.0, Severity::pass, "10 pt"},
        {"no captions", 0, 10.0, Severity::info, "No captions detected"},
        {"unreadable", 2, std::nullopt, Severity::info, "Could not read caption size"},
    };
    TargetProfile t{};
    t.caption_font_size_pt = 10.0;
    t.resolution["caption_font_size_pt"] = "school";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentProfile p = with_captions(c.count);
        p.caption_font_size_pt = c.measured;
        // Expected text, message and source are the same in each row; only the severity and the
        // actual text depend on the measurement.
        EXPECT_EQ(run_areas(p, t, check_caption_size),
                  (std::vector<Finding>{{"caption_size", c.sev, "Figure/table caption font size", "10 pt",
                                         c.actual, "school"}}));
    }
}

TEST(CaptionSize, StyleGuideValueServesWithoutBaseline) {
    // Reached through the reference style only: no baseline, still judged.
    TargetProfile t{};
    // For captions a reference style is enough to bring in the style guide's size, here 8 pt, so a
    // measured 9 pt warns with source "spec".
    t.reference_style = "IEEE";
    DocumentProfile p = with_captions(1);
    p.caption_font_size_pt = 9.0;
    EXPECT_EQ(run_areas(p, t, check_caption_size),
              (std::vector<Finding>{{"caption_size", Severity::warn, "Figure/table caption font size", "8 pt",
                                     "9 pt", "spec"}}));
    // The same profile with a target that names no style and no size gives no finding, not even an
    // informational one.
    EXPECT_TRUE(run_areas(p, TargetProfile{}, check_caption_size).empty());
}

TEST(CaptionSize, FixOnlyForAnExplicitRequirement) {
    DocumentProfile p = with_captions(1);
    p.caption_font_size_pt = 11.0;
    TargetProfile school{};
    school.caption_font_size_pt = 10.0;
    school.resolution["caption_font_size_pt"] = "template";
    // The full check returns findings of many areas, so they are narrowed to the one dimension
    // before the count is asserted.
    const auto school_fs = fixtures::of_dimensions(check_profile(p, school), {"caption_size"});
    ASSERT_EQ(school_fs.size(), 1u);
    // The fix holds the required 10 pt, not the measured 11 pt or the difference.
    EXPECT_EQ(school_fs[0].fix, (FixAction{.dimension = "caption_size", .value = 10.0}));

    // Only the origin changes in this copy. Required and measured size stay at 10 and 11 pt, so
    // the missing fix can come from nothing but the "spec" entry.
    TargetProfile spec = school;
    spec.resolution["caption_font_size_pt"] = "spec";
    const auto spec_fs = fixtures::of_dimensions(check_profile(p, spec), {"caption_size"});
    ASSERT_EQ(spec_fs.size(), 1u);
    EXPECT_FALSE(spec_fs[0].fix.has_value());
}

TEST(CaptionTypography, ApaOnlyAndOnlyKnownFalse) {
    // Unlike the size finding with a "spec" origin, these two carry a fix although their source is
    // the style guide. Their values are booleans: the look to switch on.
    const Finding label{"caption_label_bold",
                        Severity::warn,
                        "Caption label bold",
                        "The figure/table number (e.g. 'Table 1') is bold",
                        "The caption number is not bold",
                        "spec",
                        FixAction{.dimension = "caption_label_bold", .value = true}};
    const Finding title{"caption_title_italic",
                        Severity::warn,
                        "Caption title italic",
                        "The figure/table title is italic",
                        "The caption title is not italic",
                        "spec",
                        FixAction{.dimension = "caption_title_italic", .value = true}};
    // Both flags are explicitly false, which counts as a deviation. The count must be above zero
    // as well, or the flags are not judged.
    DocumentProfile p{};
    p.caption_typography_count = 2;
    p.caption_label_bold = false;
    p.caption_title_italic = false;
    TargetProfile apa{};
    apa.spec_key = "apa-professional";  // case is ignored
    EXPECT_EQ(run_areas(p, apa, check_caption_typography), (std::vector<Finding>{label, title}));

    DocumentProfile unknown_bold = p;
    // An empty optional means the look could not be determined. It silences the label finding
    // alone; the title is still judged.
    unknown_bold.caption_label_bold.reset();
    EXPECT_EQ(run_areas(unknown_bold, apa, check_caption_typography), (std::vector<Finding>{title}));

    DocumentProfile matching = p;
    matching.caption_label_bold = true;
    matching.caption_title_italic = true;
    EXPECT_TRUE(run_areas(matching, apa, check_caption_typography).empty());

    DocumentProfile unsampled = p;
    // The flags still say false, but with no captions sampled they are no evidence, so nothing is
    // reported.
    unsampled.caption_typography_count = 0;
    EXPECT_TRUE(run_areas(unsampled, apa, check_caption_typography).empty());

    // The profile deviates in both flags, so an empty result shows that these styles do not ask
    // for the typography at all. The key is appended to the failure message because the loop adds
    // no trace.
    for (const char* key : {"MLA", "IEEE-Conference"}) {
        TargetProfile other{};
        other.spec_key = key;
        EXPECT_TRUE(run_areas(p, other, check_caption_typography).empty()) << key;
    }
}

TEST(CaptionLayout, SpacingAndSpaceBeforeAfter) {
    // Three origins side by side: line spacing is "user", space after is "spec", and space before
    // has no entry. Each finding must take its own origin, not one shared by the area.
    TargetProfile t{};
    t.caption_line_spacing = 1.0;
    t.caption_space_before_pt = 12.0;
    t.caption_space_after_pt = 0.0;  // zero is a requirement
    t.resolution["caption_line_spacing"] = "user";
    t.resolution["caption_space_after_pt"] = "spec";
    t.spec_key = "MLA";
    DocumentProfile p = with_captions(4);
    p.caption_line_spacing = 1.5;
    p.caption_space_before_pt = 12.5;
    p.caption_space_after_pt = 6.0;
    // Space before is off by 0.5 pt and passes, space after is off by 6 pt and does not. The
    // deviation is written into the actual text only when the value misses.
    EXPECT_EQ(
        run_areas(p, t, check_caption_layout),
        (std::vector<Finding>{
            {"caption_spacing", Severity::warn, "Figure/table caption line spacing", "1x", "1.5x", "user"},
            // No resolution entry: the origin defaults to "school".
            {"caption_space_before", Severity::pass, "Figure/table caption space before", "12 pt", "12.5pt",
             "school"},
            // A style-guide origin softens the failure.
            {"caption_space_after", Severity::info, "Figure/table caption space after", "0 pt",
             "6.0pt (deviation 6.00)", "spec"},
        }));

    // Captions exist but none of their spacing was read. Each requirement still gives one info
    // finding with its own source, so a missing measurement neither passes nor fails.
    DocumentProfile unread = with_captions(4);
    EXPECT_EQ(run_areas(unread, t, check_caption_layout),
              (std::vector<Finding>{
                  {"caption_spacing", Severity::info, "Figure/table caption line spacing", "1x",
                   "Could not read caption spacing", "user"},
                  {"caption_space_before", Severity::info, "Figure/table caption space before", "12 pt",
                   "Could not read caption spacing", "school"},
                  {"caption_space_after", Severity::info, "Figure/table caption space after", "0 pt",
                   "Could not read caption spacing", "spec"},
              }));

    // With no captions the three findings remain, but their text names the missing captions
    // instead of unreadable spacing.
    const std::vector<Finding> none = run_areas(with_captions(0), t, check_caption_layout);
    ASSERT_EQ(none.size(), 3u);
    for (const Finding& f : none) EXPECT_EQ(f.actual, "No captions detected") << f.dimension;

    // Same 6 pt against 0 pt as above, now without a "spec" entry: the origin falls back to
    // "school" and the severity rises from info to fail. One requirement set means one finding.
    TargetProfile school_after{};
    school_after.caption_space_after_pt = 0.0;
    EXPECT_EQ(
        run_areas(p, school_after, check_caption_layout),
        (std::vector<Finding>{{"caption_space_after", Severity::fail, "Figure/table caption space after",
                               "0 pt", "6.0pt (deviation 6.00)", "school"}}));
}

TEST(CaptionLayout, TableAndFigurePositions) {
    struct Case {
        const char* name;
        const char* required;
        std::vector<std::string> measured;
        Severity sev;
        const char* expected;
        const char* actual;
    };
    // The position that occurs most often stands for the paper: bottom, top, top counts as top. In
    // a tie the one measured first wins, so bottom, top counts as bottom and misses a required
    // top. A miss is info even with a "school" origin.
    const Case cases[] = {
        {"majority top",
         "top",
         {"bottom", "top", "top"},
         Severity::pass,
         "table caption above the table",
         "Matches"},
        {"tie, first wins",
         "top",
         {"bottom", "top"},
         Severity::info,
         "table caption above the table",
         "table caption below the table"},
        {"wanted below",
         "bottom",
         {"top"},
         Severity::info,
         "table caption below the table",
         "table caption above the table"},
        {"nothing measured",
         "bottom",
         {},
         Severity::info,
         "table caption below the table",
         "No table caption position could be determined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TargetProfile t{};
        t.caption_position_table = c.required;
        t.resolution["caption_position_table"] = "school";
        DocumentProfile p = with_captions(2);
        // The findings follow this list of measured positions; the caption count of 2 stays the
        // same even in the row where the list is empty.
        p.caption_table_positions = c.measured;
        EXPECT_EQ(run_areas(p, t, check_caption_layout),
                  (std::vector<Finding>{{"caption_position_table", c.sev, "Table caption position",
                                         c.expected, c.actual, "school"}}));
    }

    // The style guide's positions; the figure hint needs no figures.
    TargetProfile mla_refs{};
    // Both positions come from the style guide here. The table text reports an undetermined
    // position, while the figure text asks for a manual look, since figure positions are not
    // measured.
    mla_refs.reference_style = "IEEE";
    EXPECT_EQ(
        run_areas(with_captions(0), mla_refs, check_caption_layout),
        (std::vector<Finding>{
            {"caption_position_table", Severity::info, "Table caption position",
             "table caption above the table", "No table caption position could be determined", "spec"},
            {"caption_position_figure", Severity::info, "Figure caption position",
             "figure caption below the figure",
             "Figure caption position is not auto-checked (figures are embedded in paragraphs); verify it "
             "manually",
             "spec"},
        }));
    // Only the figure position is required, so the table finding disappears and the expected text
    // follows the requirement, "above" for "top".
    TargetProfile figure_top{};
    figure_top.caption_position_figure = "top";
    const std::vector<Finding> fs = run_areas(with_captions(0), figure_top, check_caption_layout);
    ASSERT_EQ(fs.size(), 1u);
    EXPECT_EQ(fs[0].expected, "figure caption above the figure");
}

}  // namespace
}  // namespace mq::engine::checker

// The check areas run in their fixed order: on one rich paper, checked
// against three targets, every area's findings come out at its own step,
// each step making only the dimensions that belong to it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "checker_fixtures.h"
#include "engine/checker/areas.h"
#include "engine/checker/run_check.h"
#include "engine/questionnaire/spec_target.h"

namespace mq::engine::checker {
namespace {

// The steps of a run, in order, with the dimensions each step may make.
struct Step {
    // Used in failure messages only. A step is matched to its area by position in the table, not
    // by this text.
    const char* area;
    // The dimensions the step is allowed to make, not ones it must make. A finding outside the set
    // fails the test.
    std::set<std::string> dims;
    bool ieee_prefixed = false;  // also every "ieee_" dimension
};

// Entry i describes area i of check_areas(), so adding, removing or moving an area needs the same
// change here. A dimension does not identify a step: "reference_new_page", "reference_heading" and
// "running_head" are each listed in two of them. The table is a function-local static, built on
// first use and then shared.
const std::vector<Step>& steps() {
    static const std::vector<Step> table{
        {"margins, columns, paper size", {"margins", "columns", "paper_size"}},
        {"body text", {"font", "font_size", "line_spacing", "alignment", "first_line_indent"}},
        {"header distance", {"header_distance"}},
        {"paragraph spacing", {"space_before", "space_after"}},
        {"headings", {"doc_title", "heading"}},
        {"title page format", {"title_page"}},
        {"title page layout", {"title_page_new_page", "title_page_layout", "text_new_page"}},
        {"title page content", {"title_page_content"}},
        {"reference list",
         {"reference", "reference_hanging_indent", "reference_font", "reference_size", "reference_spacing",
          "reference_space_before", "reference_space_after", "reference_new_page"}},
        {"reference heading (target)", {"reference_heading"}},
        {"page number", {"page_number"}},
        {"reference new page (style guide)", {"reference_new_page"}},
        {"font allow-list", {"font_allowlist", "font_size_by_font"}},
        {"running head (style guide)", {"running_head"}},
        {"abstract format and keywords",
         {"abstract_indent", "abstract_new_page", "abstract_space_before", "abstract_space_after",
          "abstract_heading", "keywords"}},
        {"running head (target)", {"running_head", "running_head_name"}},
        {"caption size", {"caption_size"}},
        {"MLA title block", {"mla_title_bold", "mla_title_italic", "mla_title_alignment"}},
        {"APA caption typography", {"caption_label_bold", "caption_title_italic"}},
        {"APA and MLA observations",
         {"body_title_repeat", "numbered_body_heads", "author_note_position", "author_note_superscript"}},
        {"IEEE observations",
         {"equation_number_style", "citation_range_style", "name_suffix_style", "template_boilerplate"},
         true},
        {"byline", {"byline_size", "byline_structure"}},
        {"caption layout",
         {"caption_spacing", "caption_space_before", "caption_space_after", "caption_position_table",
          "caption_position_figure"}},
        {"table rules and gap", {"table_lines", "table_gap"}},
        {"equations",
         {"equation_format", "equation_alignment", "equation_number_position", "equation_size",
          "equation_space_before", "equation_space_after", "equation_line_spacing", "equation_font"}},
        {"table cell spacing", {"table_space_before", "table_space_after"}},
        {"contents and notes",
         {"toc_heading_space_before", "toc_heading_space_after", "toc_entry_spacing", "footnote"}},
        {"abstract presence", {"abstract"}},
        {"author note", {"author_note"}},
        {"reference order and heading (style guide)", {"reference_sort", "reference_heading"}},
        {"MLA title format", {"title_format", "first_page_heading"}},
    };
    return table;
}

// The prefix rule lets the one step marked ieee_prefixed make dimensions such as "ieee_x" without
// listing each of them. For the other steps the set alone decides.
bool belongs(const Step& step, const std::string& dim) {
    return step.dims.contains(dim) || (step.ieee_prefixed && dim.starts_with("ieee_"));
}

// The findings each area appends, area by area, in the frame's order.
std::vector<std::vector<Finding>> per_area(const DocumentProfile& prof, const TargetProfile& target) {
    // One run is shared by all the areas, so findings pile up in a single vector and a later area
    // works on the state the earlier ones left.
    CheckRun run(prof, target);
    std::vector<std::vector<Finding>> out;
    for (const CheckArea& area : check_areas()) {
        // Marks where this area's findings start. With 4 findings before the call and 7 after it,
        // the slice taken below is elements 4 to 6. This relies on areas only appending; one that
        // removed or reordered earlier findings would break the split.
        const std::size_t before = run.findings.size();
        area.run(run);
        // An area that adds nothing still gets an empty list, which keeps the result's index equal
        // to the step's index.
        out.emplace_back(run.findings.begin() + static_cast<std::ptrdiff_t>(before), run.findings.end());
    }
    return out;
}

// Takes the vector by value, so the fixes are cleared on a copy and the caller's findings stay as
// they were.
std::vector<Finding> without_fixes(std::vector<Finding> findings) {
    for (Finding& f : findings) f.fix.reset();
    return findings;
}

// A paper that gives every area something to look at.
DocumentProfile rich_profile() {
    // Starts from a profile made for APA-Student and then spoils or fills fields one by one. The
    // same profile is checked against all three targets, so a value need not cause a finding under
    // each of them.
    DocumentProfile p = fixtures::conforming_profile("APA-Student");
    p.margins["top"] = 1.3;
    // Differs from the 0.5 that rich_target sets for the header distance.
    p.header_distance_in = 0.7;
    p.doc_title_index = 0;
    p.title_text = "On Order";
    p.title_alignment = "left";
    p.title_bold = true;
    // One level more than the 2 that rich_target allows.
    p.heading_levels_used = 3;
    p.heading_styles = {"Heading 1", "Heading 2", "Heading 3"};
    p.heading_formats[1].alignment = "left";
    p.heading_formats[1].bold = false;
    p.title_page_detected = true;
    p.tp_title_alignment = "left";
    p.tp_title_bold = false;
    p.tp_author_alignment = "left";
    p.tp_title_space_before_pt = 0.0;
    p.tp_title_space_after_pt = 0.0;
    // Spacing around the title itself is zero, so the extra space on the title page comes from the
    // author lines.
    p.tp_author_space_max_pt = 12.0;
    p.tp_next_break_before = false;
    p.tp_author_block_text = "Jane Doe\nDepartment of Psychology";
    // Zeta stands before Alpha, so the list is out of alphabetical order and the sort step has
    // something to report.
    p.reference_entries = {"Zeta, A. (2020). Late.", "Alpha, B. (2019). Early."};
    // One entry numbered and one not, a mixed list. Like the italic flags below it, this holds one
    // value per reference entry.
    p.reference_entries_numbered = {true, false};
    p.reference_entries_italic = {false, false};
    p.reference_hanging_indent_in = 0.0;
    p.reference_new_page = false;
    p.font_family = "Verdana";
    // No header text, while rich_target requires a running head.
    p.header_text = "";
    p.has_abstract = true;
    p.abstract_first_line_indent_in = 0.5;
    p.abstract_new_page = false;
    // Measured 12 against a target of 0. The abstract font size of 10 further down likewise stands
    // against a target of 12.
    p.abstract_space_before_pt = 12.0;
    p.abstract_heading_alignment = "left";
    p.abstract_heading_bold = false;
    p.keywords_label_italic = false;
    p.keywords_indent_in = 0.0;
    p.text_break_before = false;
    p.abstract_font_size_pt = 10.0;
    p.caption_count = 2;
    // The caption values miss the target on purpose: size 11 against 10, and space before of 6
    // against 0.
    p.caption_font_size_pt = 11.0;
    p.caption_line_spacing = 1.0;
    p.caption_space_before_pt = 6.0;
    p.caption_table_positions = {"bottom"};
    p.caption_typography_count = 1;
    p.caption_label_bold = false;
    p.caption_title_italic = false;
    p.mla_title_index = 5;
    p.mla_title_bold = true;
    p.body_title_repeat = true;
    p.numbered_body_heads = {{1, "1. Introduction"}};
    p.author_note_index = 3;
    p.author_note_has_superscript = false;
    p.has_author_note = true;
    p.citation_range_en_dash = {{8, "[1]-[3]"}};
    p.boilerplate_hits = {{"body", 2, "Type your title here"}};
    p.byline_size_pt = 10.0;
    p.byline_line_count = 2;
    // A table with vertical lines, checked against the "three_line" rule of rich_target.
    TableLineState boxed{};
    boxed.index = 1;
    boxed.rows = boxed.cols = 2;
    boxed.has_vertical = true;
    p.table_line_states = {boxed};
    TableGapSample gap{};
    gap.index = 1;
    // No gap before the table where 12 is asked for. Both neighbours are marked as being on the
    // same page as the table.
    gap.before_pt = 0.0;
    gap.before_same_page = gap.after_same_page = true;
    p.table_gap_samples = {gap};
    p.table_paragraph_count = 4;
    p.table_space_before_pt = 6.0;
    EquationSample eq{};
    eq.index = 1;
    // A display equation whose alignment (left against center) and size (10 against 12) both
    // differ from the target.
    eq.display = true;
    eq.alignment = "left";
    eq.size_pt = 10.0;
    p.equation_samples = {eq};
    p.toc_detected = true;
    p.toc_entry_count = 5;
    p.footnote_count = 1;
    p.first_page_left_lines = 1;
    return p;
}

// The style guide's baseline and requirements of every other kind.
TargetProfile rich_target(const char* key) {
    // The style guide's own target comes first and the extra rules are laid over it. Setting them
    // before this call would lose them, as t is created here.
    TargetProfile t = target_from_spec(key);
    t.page.set("header_distance_in", 0.5);
    t.heading_levels = 2;
    t.reference_heading_bold = true;
    t.running_head_required = true;
    t.caption_font_size_pt = 10.0;
    t.caption_space_before_pt = 0.0;
    t.table_lines = "three_line";
    t.table_gap_pt = 12.0;
    t.table_space_before_pt = 0.0;
    t.equation_alignment = "center";
    t.equation_size_pt = 12.0;
    t.toc_heading_space_after_pt = 12.0;
    t.abstract_space_before_pt = 0.0;
    t.abstract_font_size_pt = 12.0;
    t.byline_size_pt = 12.0;
    // Only these four rules are marked as coming from the school. The other rules set above keep
    // whatever source target_from_spec recorded, or none.
    for (const char* key_written :
         {"header_distance_in", "caption_font_size_pt", "table_gap_pt", "byline_size_pt"})
        t.resolution[key_written] = "school";
    return t;
}

// Makes three checks: each finding belongs to its step, the area-by-area run agrees with the whole
// check, and no step stays silent over all three targets.
TEST(AreaOrder, EveryAreaAtItsStepOnOneRichPaper) {
    // Must hold before the loops, because steps() is indexed with positions taken from
    // check_areas().
    ASSERT_EQ(check_areas().size(), steps().size());
    const DocumentProfile prof = rich_profile();
    // Gathers the steps that reported, over all targets. It is declared outside the target loop
    // because one target alone need not make each step report.
    std::set<std::size_t> reporting;
    for (const char* key : {"APA-Professional", "APA-Student", "MLA"}) {
        SCOPED_TRACE(key);
        TargetProfile target = rich_target(key);
        // Without a target rule for it, the style guide's own page break
        // before the reference list is judged.
        if (std::string_view(key) == "MLA") target.reference_new_page.reset();
        const std::vector<std::vector<Finding>> areas = per_area(prof, target);
        // The lists joined back in step order. Comparing this with check_profile catches an area
        // that runs in a different place there, even when the set of findings is the same.
        std::vector<Finding> all;
        for (std::size_t i = 0; i < areas.size(); ++i) {
            for (const Finding& f : areas[i])
                EXPECT_TRUE(belongs(steps()[i], f.dimension))
                    << "step " << i + 1 << " (" << steps()[i].area << ") made " << f.dimension;
            // The set ignores repeats, so a step that reports for several targets counts once.
            if (!areas[i].empty()) reporting.insert(i);
            all.insert(all.end(), areas[i].begin(), areas[i].end());
        }
        // The whole run makes the same findings in the same order; the
        // binding pass only adds fix actions.
        EXPECT_EQ(without_fixes(check_profile(prof, target)), without_fixes(all));
    }
    // Each of the 31 steps reported for at least one of the three targets.
    for (std::size_t i = 0; i < steps().size(); ++i)
        EXPECT_TRUE(reporting.contains(i)) << "step " << i + 1 << " (" << steps()[i].area << ") made nothing";
}

}  // namespace
}  // namespace mq::engine::checker

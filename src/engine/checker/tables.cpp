// Table rules (every table an academic three-line table), the gap between
// each table and the text above and below it, and the paragraph spacing
// inside table cells.
//
// The rules are judged only on an explicit request for three-line tables;
// the gap on the target's recommended gap, or the style guide's in
// baseline mode. Only the gap area sets its own fix action.
#include <string>
#include <vector>

#include "engine/checker/area_support.h"
#include "engine/checker/areas.h"
#include "engine/policy/compare.h"
#include "engine/policy/tolerances.h"
#include "engine/samplers/table_lines.h"

namespace mq::engine::checker {

namespace {

// Adds one finding for the whole document instead of one per table. It starts as the info for a
// document without tables, and severity and text are overwritten once there are states to judge.
void check_table_lines(CheckRun& run) {
    if (run.target.table_lines != "three_line") return;
    Finding f{.dimension = "table_lines",
              .severity = Severity::info,
              .message = "Table rules (three-line academic table)",
              .expected =
                  "three-line tables: top rule + rule under the header + bottom rule, no vertical rules, no "
                  "inner horizontal rules",
              .actual = "No tables were found in the document",
              .source = policy::origin_of(run.target, "table_lines", "spec")};
    const std::vector<TableLineState>& states = run.prof.table_line_states;
    if (!states.empty()) {
        std::vector<std::string> off;
        for (std::size_t i = 0; i < states.size(); ++i) {
            const TableLineState& s = states[i];
            if (s.three_line) continue;
            // An index of 0 means that the state carries no number, so its position counted from 1
            // is used: the second state then becomes "Table 2".
            const std::size_t number = s.index != 0 ? static_cast<std::size_t>(s.index) : i + 1;
            off.push_back(py_format("Table %d: %s", number, samplers::describe_table_lines(s)));
        }
        // One table that is off is enough for a warning, and only such tables are described. The
        // pass text instead counts every table.
        if (off.empty()) {
            f.severity = Severity::pass;
            f.actual = py_format("%d table(s), all three-line", states.size());
        } else {
            f.severity = Severity::warn;
            f.actual = text::join(off, "; ");
        }
    }
    run.add(std::move(f));
}

// A gap measured this much higher still counts as below a limit only when
// it really is, so a value equal to the limit never falls short.
constexpr double GAP_EPSILON = 0.000001;

// Describes one side of a table through member pointers, so that the loop in check_table_gap
// treats the space above and below with the same code and the two cannot drift apart.
struct GapSide {
    std::string_view word;
    // Empty when the gap on this side has no measurement; such a side is skipped, not taken as
    // zero.
    std::optional<double> TableGapSample::*spacing;
    bool TableGapSample::*blank;
    bool TableGapSample::*same_page;
};

const GapSide GAP_SIDES[] = {
    {"above", &TableGapSample::before_pt, &TableGapSample::before_blank, &TableGapSample::before_same_page},
    {"below", &TableGapSample::after_pt, &TableGapSample::after_blank, &TableGapSample::after_same_page},
};

// Sorts each measured side into three bands, failing, low but accepted, and enough, and folds all
// tables into one finding. Without a recommended gap there is no rule, so nothing is added.
void check_table_gap(CheckRun& run) {
    const TargetProfile& t = run.target;
    const std::optional<double> recommended = target_or_baseline(run, t.table_gap_pt, run.spec.table_gap_pt);
    if (!recommended) return;
    // The origin follows the recommended gap alone; the minimum and the ratio do not affect it.
    const std::string source =
        t.table_gap_pt ? policy::origin_of(t, "table_gap_pt", "school") : std::string("spec");
    const double gap = *recommended;
    // With no minimum the lower limit is the gap itself, so anything under it fails. Take a gap of
    // 24, a minimum of 12 and a ratio of 0.9, which makes "enough" 21.6: 10 pt fails, 15 pt is low
    // but accepted, and 22 pt is not mentioned.
    const double lower = target_or_baseline(run, t.table_gap_min_pt, run.spec.table_gap_min_pt).value_or(gap);
    const double ratio = target_or_baseline(run, t.table_gap_ratio, run.spec.table_gap_ratio).value_or(1.0);
    const double enough = gap * ratio;

    std::string expected =
        py_format("at least %g pt (one double-spaced line) above and below each table", gap);
    if (lower < gap) expected += py_format("; %g pt is accepted (below the recommended %g pt)", lower, gap);
    Finding f{.dimension = "table_gap",
              .severity = Severity::info,
              .message = "Spacing between tables and the text",
              .expected = std::move(expected),
              .actual = "No tables were found in the document",
              .source = source};
    const std::vector<TableGapSample>& samples = run.prof.table_gap_samples;
    if (samples.empty()) {
        run.add(std::move(f));
        return;
    }

    // Counts sides, not tables. Zero after the loop means that no side could be measured against
    // the limit, which is neither a pass nor a failure.
    std::size_t judged = 0;
    bool at_page_top = false;  // a side left out because a page begins between
    std::vector<std::string> failing, low;
    for (const TableGapSample& s : samples) {
        std::vector<std::string> fail_sides, low_sides;
        for (const GapSide& side : GAP_SIDES) {
            // This flag only chooses the wording used when nothing was judged; it never changes
            // the severity.
            if (!(s.*side.same_page) && !(s.*side.blank) && s.*side.spacing) at_page_top = true;
            // A side is judged only if the text is on the same page, no blank line stands between,
            // and a spacing was read. Dropping one of these tests would fail tables that a page
            // break or blank line already sets apart.
            if (!(s.*side.same_page) || s.*side.blank || !(s.*side.spacing)) continue;
            ++judged;
            const double v = *(s.*side.spacing);
            const std::string note = py_format("%s %g pt", side.word, v);
            if (v + GAP_EPSILON < lower)
                fail_sides.push_back(note);
            else if (v + GAP_EPSILON < enough)
                low_sides.push_back(note);
        }
        // A failing table is listed with its failing sides only. With 6 pt above and 15 pt below
        // in the example of 12 and 21.6, the text says "above 6 pt" and leaves out the low side.
        if (!fail_sides.empty())
            failing.push_back(py_format("Table %d: %s", s.index, text::join(fail_sides, ", ")));
        else if (!low_sides.empty())
            low.push_back(py_format("Table %d: %s", s.index, text::join(low_sides, ", ")));
    }

    if (!failing.empty()) {
        f.severity = Severity::warn;
        f.actual = text::join(failing, "; ");
        // The fix aims at the recommended gap, not at the lower limit that was missed. Tables that
        // are merely low never cause a fix by themselves.
        f.fix = FixAction{.dimension = "table_gap", .value = gap};
    } else if (judged > 0) {
        f.severity = Severity::pass;
        // The count takes in every sample, including tables with no side that could be judged.
        f.actual = py_format("%d table(s), enough space around each", samples.size());
        if (!low.empty())
            f.actual += py_format(" (%s \u2014 below the recommended %g pt, but acceptable)",
                                  text::join(low, "; "), gap);
    } else {
        f.actual = at_page_top
                       ? "The tables are already separated from the text by a blank line or the top of a "
                         "page, so no spacing was added"
                       : "The tables are already separated from the text by a blank line, so no spacing "
                         "was added";
    }
    run.add(std::move(f));
}

// Ties a required setting to its measurement and to the names used in the finding. The key looks
// up the origin of the target's setting, while the dimension names the finding, and the two
// strings differ.
struct CellSpacingRow {
    std::optional<double> TargetProfile::*target;
    std::optional<double> DocumentProfile::*measured;
    std::string_view key;
    std::string_view dimension;
    std::string_view message;
};

const CellSpacingRow CELL_SPACING_ROWS[] = {
    {&TargetProfile::table_space_before_pt, &DocumentProfile::table_space_before_pt, "table_space_before_pt",
     "table_space_before", "Table cell paragraph space before"},
    {&TargetProfile::table_space_after_pt, &DocumentProfile::table_space_after_pt, "table_space_after_pt",
     "table_space_after", "Table cell paragraph space after"},
};

}  // namespace

// The order of the calls is the order of the findings: rules first, then the gap.
void check_tables(CheckRun& run) {
    check_table_lines(run);
    check_table_gap(run);
}

// Only the target's own settings count here; there is no fallback to the style guide, so a silent
// target adds no finding.
void check_table_cell_spacing(CheckRun& run) {
    for (const CellSpacingRow& row : CELL_SPACING_ROWS) {
        const std::optional<double>& required = run.target.*row.target;
        if (!required) continue;
        const std::string source = policy::origin_of(run.target, row.key, "school");
        const std::optional<double>& measured = run.prof.*row.measured;
        // Separates two reasons for having no verdict: no paragraphs inside tables, or paragraphs
        // whose spacing could not be read. Both remain info.
        const bool has_text = run.prof.table_paragraph_count > 0;
        Finding f{.dimension = std::string(row.dimension),
                  .severity = Severity::info,
                  .message = std::string(row.message),
                  .expected = pt_text(*required),
                  .actual = has_text ? "Could not read the table cell spacing" : "No table text detected",
                  .source = source};
        // Both conditions are needed, so a spacing recorded without any table text is not judged.
        if (has_text && measured) {
            policy::Judgement j = policy::cmp_num(as_measured(measured), Number(*required),
                                                  policy::SPACE_TOL_FAIL, policy::SPACE_TOL_WARN, "pt");
            // The raw verdict from the two tolerances goes through downgrade together with its
            // origin, so the severity reported is what that call returns and not necessarily what
            // cmp_num gave.
            f.severity = policy::downgrade(j.severity, source, true, row.dimension, run.spec_key());
            f.actual = std::move(j.actual);
        }
        run.add(std::move(f));
    }
}

}  // namespace mq::engine::checker

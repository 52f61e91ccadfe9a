// Caption size, APA caption typography, caption spacing and caption
// positions. Every number and position comes from the reader's caption
// measurements. A caption requirement is the target's value, else the
// style guide's (in baseline mode or not); the space before and after
// captions has no style-guide value and is judged only when the target
// sets it.
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/checker/area_support.h"
#include "engine/checker/areas.h"
#include "engine/policy/compare.h"
#include "engine/policy/tolerances.h"

namespace mq::engine::checker {

namespace {

// A measured value within this of the requirement passes (size, spacing).
constexpr double CAPTION_TOL = 0.01;

// Separates a paper without captions from one whose captions could not be measured; the judges
// below word these two cases differently.
bool captions_present(const CheckRun& run) { return run.prof.caption_count != 0; }

// One measured caption value against an exact requirement: "info" when the
// paper has no captions or the value is unread, else "warn" beyond
// CAPTION_TOL and "pass" within it.
void judge_caption_value(CheckRun& run, std::string_view dim, std::string_view message, std::string_view key,
                         double required, std::optional<double> measured, std::string_view unit,
                         std::string_view unread) {
    Severity sev;
    std::string actual;
    // Both cases end as info, since there is no value to compare. The absence of captions is named
    // first, so the unread text appears only when captions exist.
    if (!captions_present(run) || !measured) {
        sev = Severity::info;
        actual = captions_present(run) ? std::string(unread) : std::string("No captions detected");
    } else {
        // There is one limit and no fail level, and the severity is not passed through downgrade.
        // With 9 required, a measured 8.5 is off by 0.5 and warns, while 9.005 is off by 0.005 and
        // passes.
        sev = std::fabs(*measured - required) > CAPTION_TOL ? Severity::warn : Severity::pass;
        actual = format_g(*measured) + std::string(unit);
    }
    run.add({.dimension = std::string(dim),
             .severity = sev,
             .message = std::string(message),
             .expected = format_g(required) + std::string(unit),
             .actual = std::move(actual),
             .source = policy::origin_of(run.target, key, "spec")});
}

// Unlike judge_caption_value, this compares through cmp_num with separate fail and warn tolerances
// and then applies downgrade. An empty requirement adds nothing, and the fallback origin is
// "school" because the callers pass only the target's own values.
void check_caption_space(CheckRun& run, std::string_view key, std::string_view dim, std::string_view message,
                         std::optional<double> required, std::optional<double> measured) {
    if (!required) return;
    const std::string origin = policy::origin_of(run.target, key, "school");
    Severity sev;
    std::string actual;
    if (!captions_present(run) || !measured) {
        // Set directly, so downgrade is not applied to a value that was never compared.
        sev = Severity::info;
        actual = captions_present(run) ? "Could not read caption spacing" : "No captions detected";
    } else {
        policy::Judgement j = policy::cmp_num(as_measured(measured), Number(*required),
                                              policy::SPACE_TOL_FAIL, policy::SPACE_TOL_WARN, "pt");
        sev = policy::downgrade(j.severity, origin, true, dim, run.spec_key());
        actual = std::move(j.actual);
    }
    run.add({.dimension = std::string(dim),
             .severity = sev,
             .message = std::string(message),
             .expected = pt_text(*required),
             .actual = std::move(actual),
             .source = origin});
}

// The most common value; on equal counts the one met first.
std::string most_common(const std::vector<std::string>& values) {
    // A vector keeps the values in the order they were first met, which the tie rule depends on; a
    // sorted or hashed map would lose that order.
    std::vector<std::pair<std::string, std::size_t>> counts;
    for (const std::string& v : values) {
        bool seen = false;
        for (auto& [value, n] : counts)
            if (value == v) {
                ++n;
                seen = true;
            }
        if (!seen) counts.emplace_back(v, 1);
    }
    // The list must not be empty, since front() on an empty vector is undefined;
    // check_table_caption_position tests for that before it calls.
    const std::pair<std::string, std::size_t>* best = &counts.front();
    for (const auto& entry : counts)
        if (entry.second > best->second) best = &entry;
    return best->first;
}

// Any value other than "top" reads as "below", so this is for wording only; the pass decision
// compares the stored positions themselves.
std::string_view side_label(std::string_view position) { return position == "top" ? "above" : "below"; }

// Judges the paper by its most common table caption position, not table by table, so a few
// captions on the other side do not change the result.
void check_table_caption_position(CheckRun& run) {
    const std::optional<std::string> required =
        target_or(run.target.caption_position_table, run.spec.caption_position_table);
    if (!required) return;
    const std::string expected = "table caption " + std::string(side_label(*required)) + " the table";
    const std::vector<std::string>& positions = run.prof.caption_table_positions;
    // Stays info unless the positions agree: a mismatch is reported but does not warn. With
    // "bottom" required and top, bottom, top measured, the common value is "top", and the finding
    // reads "table caption above the table" against an expected "table caption below the table".
    Severity sev = Severity::info;
    std::string actual;
    if (positions.empty()) {
        actual = "No table caption position could be determined";
    } else {
        const std::string common = most_common(positions);
        if (common != *required) {
            actual = "table caption " + std::string(side_label(common)) + " the table";
        } else {
            sev = Severity::pass;
            actual = "Matches";
        }
    }
    run.add({.dimension = "caption_position_table",
             .severity = sev,
             .message = "Table caption position",
             .expected = expected,
             .actual = std::move(actual),
             .source = policy::origin_of(run.target, "caption_position_table", "spec")});
}

// Adds a reminder rather than a judgement: no measurement is read, so the severity is info
// whatever the paper looks like. The requirement only decides which side the expected text names.
void check_figure_caption_position(CheckRun& run) {
    const std::optional<std::string> required =
        target_or(run.target.caption_position_figure, run.spec.caption_position_figure);
    if (!required) return;
    run.add(
        {.dimension = "caption_position_figure",
         .severity = Severity::info,
         .message = "Figure caption position",
         .expected =
             *required == "top" ? "figure caption above the figure" : "figure caption below the figure",
         .actual =
             "Figure caption position is not auto-checked (figures are embedded in paragraphs); verify it "
             "manually",
         .source = policy::origin_of(run.target, "caption_position_figure", "spec")});
}

}  // namespace

void check_caption_size(CheckRun& run) {
    // Uses target_or, not target_or_baseline, so the style guide's size applies outside baseline
    // mode as well.
    const std::optional<double> required =
        target_or(run.target.caption_font_size_pt, run.spec.caption_font_size_pt);
    if (!required) return;
    judge_caption_value(run, "caption_size", "Figure/table caption font size", "caption_font_size_pt",
                        *required, run.prof.caption_font_size_pt, " pt", "Could not read caption size");
}

void check_caption_typography(CheckRun& run) {
    // Needs the APA style key and at least one caption counted for typography; otherwise neither
    // the label nor the title is looked at.
    if (!style_prefix_is(run, "APA") || run.prof.caption_typography_count == 0) return;
    // Only a deviation is reported; a bold label adds no pass finding. The explicit comparison
    // matters for an optional reading: an empty one is not equal to false and stays silent, where
    // a plain negation would report it as not bold.
    if (run.prof.caption_label_bold == false)
        run.add({.dimension = "caption_label_bold",
                 .severity = Severity::warn,
                 .message = "Caption label bold",
                 .expected = "The figure/table number (e.g. 'Table 1') is bold",
                 .actual = "The caption number is not bold",
                 .source = "spec",
                 .fix = FixAction{.dimension = "caption_label_bold", .value = true}});
    // Tested apart from the label, so one paper can get both findings, each carrying its own fix
    // action.
    if (run.prof.caption_title_italic == false)
        run.add({.dimension = "caption_title_italic",
                 .severity = Severity::warn,
                 .message = "Caption title italic",
                 .expected = "The figure/table title is italic",
                 .actual = "The caption title is not italic",
                 .source = "spec",
                 .fix = FixAction{.dimension = "caption_title_italic", .value = true}});
}

// A label set off by a comma ("Figure 1, Results") where every guide ends
// it with a period or sets it on a line of its own. The text is the
// author's to change.
void check_caption_label_punctuation(CheckRun& run) {
    const std::vector<std::string>& labels = run.prof.caption_comma_labels;
    if (labels.empty()) return;
    std::vector<std::string> shown;
    for (const std::string& l : labels) {
        // Quotes at most three labels to keep the finding short, while the count in the text still
        // covers them all. Five labels give "5 caption(s)" followed by the first three.
        if (shown.size() == 3) break;
        shown.push_back("'" + l + "'");
    }
    // Goes by the resolved style guide's exact key, not by the prefix of the target's key that
    // check_caption_typography tests. A key other than these three gets the general wording.
    const std::string key = run.spec.reference.style_key;
    const std::string expected =
        key == "IEEE"  ? "The label ends with a period: 'Fig. 1.', 'TABLE I.'"
        : key == "APA" ? "The label ('Figure 1') on a line of its own, the title under it"
        : key == "MLA" ? "The label ends with a period: 'Fig. 1.', 'Table 1.'"
                       : "The label ends with a period or stands on a line of its own, not a comma";
    run.add({.dimension = "caption_label",
             .severity = Severity::info,
             .message = "Caption label punctuation",
             .expected = expected,
             .actual = py_format("%d caption(s) set the label off with a comma: %s", labels.size(),
                                 text::join(shown, ", ")),
             .source = "spec"});
}

void check_caption_layout(CheckRun& run) {
    // Line spacing may fall back to the style guide and is held to CAPTION_TOL, while the two
    // space checks below take the target's value alone and use the wider comparison with fail and
    // warn levels.
    if (const std::optional<double> required =
            target_or(run.target.caption_line_spacing, run.spec.caption_line_spacing))
        judge_caption_value(run, "caption_spacing", "Figure/table caption line spacing",
                            "caption_line_spacing", *required, run.prof.caption_line_spacing, "x",
                            "Could not read caption spacing");
    check_caption_space(run, "caption_space_before_pt", "caption_space_before",
                        "Figure/table caption space before", run.target.caption_space_before_pt,
                        run.prof.caption_space_before_pt);
    check_caption_space(run, "caption_space_after_pt", "caption_space_after",
                        "Figure/table caption space after", run.target.caption_space_after_pt,
                        run.prof.caption_space_after_pt);
    check_table_caption_position(run);
    check_figure_caption_position(run);
    check_caption_label_punctuation(run);
}

}  // namespace mq::engine::checker

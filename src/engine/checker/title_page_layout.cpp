// Where things sit around the title page: the title page on a page of its
// own, how far the title sits below the top margin and how the title-page
// elements are spaced, and the body starting on a new page after the
// abstract. A deviation is a "warn" whatever its origin; the binding pass
// grants the fixes.
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/checker/area_support.h"
#include "engine/checker/areas.h"
#include "engine/policy/compare.h"
#include "engine/policy/describe.h"
#include "engine/policy/title_page.h"
#include "engine/policy/tolerances.h"

namespace mq::engine::checker {

namespace {

struct NewPageRequirement {
    std::optional<bool> want;
    std::string origin;
};

// The target's setting (false is a setting) with its origin; else, with a
// style-guide baseline, the style's setting with the origin "spec".
NewPageRequirement new_page_requirement(const CheckRun& run, const std::optional<bool>& target_value,
                                        const std::optional<bool>& spec_value, std::string_view key) {
    if (target_value) return {target_value, policy::origin_of(run.target, key, "school")};
    if (run.baseline) return {spec_value, "spec"};
    return {std::nullopt, "spec"};
}

// The texts of one new-page check. The expected text always states the
// requirement itself: "no page break" is never shown as a required break.
struct NewPageTexts {
    std::string_view dimension;
    std::string_view message;
    std::string_view expect_break;       // pass / info rows, break required
    std::string_view expect_break_warn;  // warn row, break required
    std::string_view expect_no_break;    // every row, no break required
    std::string_view measured_break;
    std::string_view measured_no_break;
};

constexpr NewPageTexts TITLE_PAGE_TEXTS{
    "title_page_new_page",
    "Title page on its own page",
    "The title page occupies its own page",
    "The title page occupies its own page (a page break follows it)",
    "No forced page break after the title page",
    "A page break already follows the title page",
    "The next section continues on the title page",
};

constexpr NewPageTexts TEXT_TEXTS{
    "text_new_page",
    "Text starts on a new page",
    "The body starts on a new page after the abstract",
    "The body starts on a new page after the abstract",
    "The body may continue right after the abstract",
    "A page break already follows the abstract",
    "The body continues on the abstract page",
};

void judge_new_page(CheckRun& run, const NewPageTexts& texts, bool want, const std::string& origin,
                    std::optional<bool> got, std::string unreadable) {
    Finding f{
        .dimension = std::string(texts.dimension), .message = std::string(texts.message), .source = origin};
    const std::string_view expected = want ? texts.expect_break : texts.expect_no_break;
    if (!got) {
        f.severity = Severity::info;
        f.expected = expected;
        f.actual = std::move(unreadable);
    } else if (*got != want) {
        f.severity = Severity::warn;
        f.expected = want ? texts.expect_break_warn : texts.expect_no_break;
        f.actual = *got ? texts.measured_break : texts.measured_no_break;
    } else {
        f.severity = Severity::pass;
        f.expected = expected;
        f.actual = "Matches";
    }
    run.add(std::move(f));
}

void check_title_page_own_page(CheckRun& run) {
    const NewPageRequirement req = new_page_requirement(run, run.target.title_page_new_page,
                                                        run.spec.title_page_new_page, "title_page_new_page");
    if (!req.want || !run.prof.title_page_detected) return;
    judge_new_page(run, TITLE_PAGE_TEXTS, *req.want, req.origin, run.prof.tp_next_break_before,
                   "Could not read the paragraph that follows the title page");
}

std::string upper_first(const std::string& s) {
    if (s.empty()) return s;
    return text::upper(text::head(s, 1)) + text::slice(s, 1);
}

void check_title_page_spacing(CheckRun& run) {
    const policy::TitlePageSpacingPlan plan = policy::title_page_spacing_plan(run.target, run.spec, run.prof);
    if (!(plan.before || plan.after || plan.author_zero) || !run.prof.title_page_detected) return;
    const DocumentProfile& prof = run.prof;
    const double line = plan.unit_pt.value_or(0.0);
    std::vector<std::string> bad;
    std::vector<std::string> act;
    std::vector<std::string> exp_bits;
    // What could not be read of each part asked for; a layout none of whose
    // parts was read has not been measured, and does not pass.
    std::vector<std::string> unread;
    std::size_t asked = 0;
    const auto not_read = [&](std::string what) {
        act.push_back("could not read " + what);
        unread.push_back(std::move(what));
    };

    if (plan.before) {
        const auto [lo, hi] = *plan.before;
        const auto [lines_lo, lines_hi] = plan.before_lines.value_or(std::pair<double, double>{0.0, 0.0});
        exp_bits.push_back(py_format("title %g-%g lines below the top margin", lines_lo, lines_hi));
        ++asked;
        // Empty paragraphs above the title lower it as much as its own space
        // before does.
        if (!prof.tp_title_space_before_pt) {
            not_read("the title's space before");
        } else if (const double got = *prof.tp_title_space_before_pt + prof.tp_title_lead_pt.value_or(0.0);
                   got < lo || got > hi) {
            bad.push_back(
                py_format("title sits %.1f pt below the top margin (expected %g-%g lines = %.0f-%.0f pt)",
                          got, lines_lo, lines_hi, lines_lo * line, lines_hi * line));
        } else {
            act.push_back(py_format("title %.1f pt below the top margin", got));
        }
    }
    if (plan.after) {
        const auto [lo, hi] = *plan.after;
        const double lines = plan.after_lines.value_or(0.0);
        exp_bits.emplace_back("one blank line after the title");
        ++asked;
        if (prof.tp_author_gap_paragraphs && *prof.tp_author_gap_paragraphs >= 1) {
            act.emplace_back("blank line between the title and the author names");
        } else if (!prof.tp_title_space_after_pt) {
            not_read("the title's space after");
        } else if (const double got = *prof.tp_title_space_after_pt; got < lo || got > hi) {
            bad.push_back(
                py_format("no blank line between the title and the author names (title space after %.1f pt, "
                          "expected about %g line = %.0f pt)",
                          got, lines, lines * line));
        } else {
            act.emplace_back("blank line after the title");
        }
    }
    if (plan.author_zero) {
        exp_bits.emplace_back("no extra paragraph spacing");
        ++asked;
        if (!prof.tp_author_space_max_pt)
            not_read("the extra paragraph spacing");
        else if (*prof.tp_author_space_max_pt > 0.5)
            bad.push_back(
                py_format("extra paragraph spacing %.1f pt between title page elements (expected 0)",
                          *prof.tp_author_space_max_pt));
        else
            act.emplace_back("no extra paragraph spacing");
    }

    const bool measured = unread.size() < asked;
    std::string actual = !bad.empty() ? "Title page: " + text::join(bad, ", ")
                         : measured   ? text::join(act, ", ")
                                      : "Could not be measured: could not read " + text::join(unread, ", ");
    run.add({.dimension = "title_page_layout",
             .severity = !bad.empty() ? Severity::warn
                         : measured   ? Severity::pass
                                      : Severity::info,
             .message = "Title page position and spacing",
             .expected = upper_first(text::join(exp_bits, "; ")),
             .actual = std::move(actual),
             .source = run.baseline
                           ? std::string("spec")
                           : policy::origin_of(run.target, "title_page_zero_extra_spacing", "school")});
}

void check_text_new_page(CheckRun& run) {
    const NewPageRequirement req =
        new_page_requirement(run, run.target.text_new_page, run.spec.text_new_page, "text_new_page");
    if (!req.want || !run.prof.has_abstract) return;
    judge_new_page(
        run, TEXT_TEXTS, *req.want, req.origin, run.prof.text_break_before,
        policy::abstract_not_located(run.prof, " \u2014 cannot tell whether the body starts on a new page"));
}

// APA double-spaces the whole paper, the title page included; the body's
// line-spacing check does not see the title page.
void check_title_page_line_spacing(CheckRun& run) {
    constexpr double APA_DOUBLE = 2.0;
    const std::optional<double>& measured = run.prof.tp_line_spacing;
    if (!style_prefix_is(run, "APA") || !run.prof.title_page_detected || !measured) return;
    if (*measured >= APA_DOUBLE - policy::SPACING_TOL_WARN) return;
    run.add({.dimension = "title_page_line_spacing",
             .severity = Severity::warn,
             .message = "Title page line spacing",
             .expected = "Title-page lines double-spaced (2.0x), like the rest of the paper (APA 7th)",
             .actual = py_format("Title-page lines at %sx", format_g(*measured)),
             .source = "spec"});
}

}  // namespace

void check_title_page_layout(CheckRun& run) {
    check_title_page_own_page(run);
    check_title_page_spacing(run);
    check_title_page_line_spacing(run);
    check_text_new_page(run);
}

}  // namespace mq::engine::checker

/*
 * Works out how much space a title page may have around its title, which content its author block
 * lacks, and how its settings read in words. The three public functions are independent and keep
 * no state between calls. The spacing plan takes body size and line spacing from the target first,
 * then from the measured document, then from a default, and scales line counts from the style rule
 * into points. The missing-element search runs regular expressions over the author block text.
 */
#include "engine/policy/title_page.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/regex.h"
#include "core/text.h"
#include "engine/formatting/line_spacing.h"
#include "engine/policy/compare.h"
#include "engine/specs/lookup.h"

namespace mq::engine::policy {

namespace {

// A course number ("PSY 101", "ENG231", "MHW-510"); a month before a day
// or a year ("May 2018") is none.
const LazyRegex TP_COURSE_RE{
    R"((?i)\b(?!(?:jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)[a-z]*[\s\-]?\d)[a-z]{2,6}[\s\-]?\d{2,4}[a-z]?\b)"};
// The instructor by a title or a label, a Chinese cover's "指导教师" (the
// supervising teacher) among them.
const LazyRegex TP_INSTRUCTOR_RE{
    R"((?i)\b(?:dr|prof|professor|instructor|lecturer|teacher|supervisor|advis[eo]r)\b\.?|指导(?:教师|老师))"};
// A date in the forms title pages write it, day numbers with or without
// their ordinal ("January 12th, 2022", "30th May 2018", "5/1/2024").
const LazyRegex TP_DATE_RE{
    R"((?i)(?:\b(?:jan|feb|mar|apr|may|jun|jul|aug|sep|sept|oct|nov|dec)[a-z]*\.?\s+\d{1,2}(?:st|nd|rd|th)?\b|\b\d{1,2}(?:st|nd|rd|th)?\s+(?:of\s+)?(?:jan|feb|mar|apr|may|jun|jul|aug|sep|sept|oct|nov|dec)[a-z]*\b|\b\d{1,2}/\d{1,2}/\d{2,4}\b|\b\d{4}[-/]\d{1,2}[-/]\d{1,2}\b|\b(?:january|february|march|april|may|june|july|august|september|october|november|december|jan|feb|mar|apr|jun|jul|aug|sept?|oct|nov|dec)\.?,?\s+(?:19|20)\d{2}\b))"};

// A page value that is set and non-zero, as a real; `fallback` when it does
// not convert.
std::optional<double> page_setting(const mq::Map& page, std::string_view key, double fallback) {
    const mq::Value* v = page.find(key);
    // Zero, empty and none count as unset here, so the caller moves on to the measured value.
    if (!v || !v->truthy()) return std::nullopt;
    // A set value that does not convert yields the fallback at once; the measured value is then
    // not consulted.
    return to_real(*v).value_or(fallback);
}

// Picks the first usable source: the target's page value, the measured one, then the fallback. A
// measured 0.0 is passed over because it would make the line unit zero.
double body_value(const mq::Map& page, std::string_view key, std::optional<double> measured, double fallback) {
    if (auto v = page_setting(page, key, fallback)) return *v;
    if (measured && *measured != 0.0) return *measured;
    return fallback;
}

double r2(double v) { return round_to(v, 2); }

}  // namespace

// With 12 pt text, spacing 2.0 and a single line of 1.15, the unit is 27.6 pt. A rule of 3 to 4
// lines with a tolerance of 0.5 then allows 2.5 to 4.5 lines, which is 69 to 124.2 pt.
TitlePageSpacingPlan title_page_spacing_plan(const TargetProfile& target, const specs::StyleSpec& spec,
                                             const DocumentProfile& prof) {
    TitlePageSpacingPlan plan;
    plan.baseline = specs::spec_is_baseline(target);
    const std::optional<specs::TitlePageFormat>& fmt = spec.title_page;
    if (plan.baseline)
        plan.author_zero = fmt && fmt->zero_extra_spacing.value_or(false);
    else
        plan.author_zero = target.title_page_zero_extra_spacing.value_or(false);
    // Without a title-page rule the unit stays absent and the tolerance 0.0; only `baseline` and
    // `author_zero` are filled.
    if (!fmt) return plan;

    const double size = body_value(target.page, "font_size_pt", prof.font_size_pt, 12.0);
    const double spacing = body_value(target.page, "line_spacing", prof.line_spacing, 1.0);
    // A line as it is drawn: an empty paragraph above the title is
    // measured at this height, so the range is counted in it too.
    const double unit = r2(size * formatting::SINGLE_LINE_EM * spacing);
    plan.unit_pt = unit;
    plan.tolerance_lines = fmt->title_page_lines_tolerance;
    // The unit and tolerance are set before this return, so a plan without a baseline still
    // carries them.
    if (!plan.baseline) return plan;

    if (fmt->title_space_before_lines) {
        const double low = *fmt->title_space_before_lines;
        // A maximum below the minimum is raised to it, so the range never runs backwards; without
        // a maximum, both ends are the minimum.
        const double high = fmt->title_space_before_lines_max ? std::max(*fmt->title_space_before_lines_max, low) : low;
        plan.before_lines = std::pair{low, high};
        // The tolerance widens the range in lines before the conversion to points, while
        // `before_lines` keeps the bare rule.
        plan.before = std::pair{r2((low - plan.tolerance_lines) * unit), r2((high + plan.tolerance_lines) * unit)};
    }
    if (fmt->title_space_after_lines) {
        const double lines = *fmt->title_space_after_lines;
        plan.after_lines = lines;
        plan.after = std::pair{r2((lines - plan.tolerance_lines) * unit), r2((lines + plan.tolerance_lines) * unit)};
    }
    return plan;
}

std::vector<std::string> title_page_missing_elements(const DocumentProfile& prof, const specs::StyleSpec& spec) {
    std::vector<std::string> missing;
    if (spec.title_page_kind != "student") return missing;
    // An absent or empty block gives no evidence either way, so nothing is reported as missing.
    if (!prof.tp_author_block_text || prof.tp_author_block_text->empty()) return missing;
    const std::string& block = *prof.tp_author_block_text;
    if (!TP_COURSE_RE->search(block)) missing.emplace_back("course number and name");
    if (!TP_INSTRUCTOR_RE->search(block)) missing.emplace_back("instructor name");
    if (!TP_DATE_RE->search(block)) missing.emplace_back("assignment due date");
    return missing;
}

std::string tp_expected_text(const mq::Map& vals) {
    std::vector<std::string> bits;
    // Treats a missing key and a stored none alike. False and 0 still count as values, so a false
    // bold flag yields "title not bold".
    auto value_of = [&](std::string_view key) -> const mq::Value* {
        const mq::Value* v = vals.find(key);
        return v && !v->is_none() ? v : nullptr;
    };
    auto flag = [&](std::string_view key, std::string_view yes, std::string_view no) {
        if (const mq::Value* v = value_of(key)) bits.emplace_back(v->truthy() ? yes : no);
    };
    auto points = [&](std::string_view key, std::string_view lead, std::string_view tail) {
        const mq::Value* v = value_of(key);
        if (!v) return;
        const std::optional<double> real = to_real(*v);
        // A number is printed in its short form, and a value that does not convert appears as its
        // own text.
        bits.push_back(std::string(lead) + (real ? format_g(*real) : v->str()) + std::string(tail));
    };
    flag("title_page_title_centered", "title centered", "title left-aligned");
    flag("title_page_title_bold", "title bold", "title not bold");
    flag("title_page_author_centered", "author/affiliation centered", "author/affiliation not centered");
    points("title_page_space_before_pt", "title space before ", " pt");
    points("title_page_space_after_pt", "title space after ", " pt");
    points("title_page_title_size_pt", "title ", " pt");
    if (const mq::Value* v = value_of("title_page_title_font")) {
        const std::string name = v->str();
        // An empty font name would leave the phrase "title font " without a name, so it is
        // skipped.
        if (!name.empty()) bits.push_back("title font " + name);
    }
    return text::join(bits, ", ");
}

}  // namespace mq::engine::policy

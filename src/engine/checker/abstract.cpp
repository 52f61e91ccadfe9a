// The abstract's indent, page break, spacing and heading, the keywords line,
// and the abstract the style guide expects.
//
// A requirement is the target's value; in baseline mode the style guide's
// fills in for an absent indent, page break, heading or keywords value.
// A finding names the origin of the setting it checks: the target's
// `resolution` entry of a value the target sets, "spec" for a value taken
// from the style guide.
#include <cmath>
#include <string>
#include <vector>

#include "engine/checker/area_support.h"
#include "engine/checker/areas.h"
#include "engine/policy/compare.h"
#include "engine/policy/describe.h"
#include "engine/policy/tolerances.h"

namespace mq::engine::checker {

namespace {

using policy::abstract_not_located;

// Starts with a space because it is appended to a reason for there being nothing measured.
constexpr std::string_view NOTHING_TO_CHANGE = " (nothing to change)";
// A measured indent within this of the requirement passes, inches.
constexpr double ABSTRACT_INDENT_TOL_IN = 0.01;
// A required indent below this reads as flush left, inches.
constexpr double FLUSH_LEFT_IN = 0.001;
// The expected abstract's size and space after pass within this, points.
constexpr double ABSTRACT_FORMAT_TOL_PT = 0.5;

std::string inches(double v) { return format_g(v) + std::string(policy::INCH_MARK); }

// Adds at most one finding: none without a requirement, info when no indent was measured,
// otherwise warn or pass. No FixAction is attached.
void check_indent(CheckRun& run) {
    const std::optional<double> required = target_or_baseline(run, run.target.abstract_first_line_indent_in,
                                                              run.spec.abstract_first_line_indent_in);
    if (!required) return;
    // A requirement the target does not set can only have come from the style guide, hence "spec".
    const std::string origin = run.target.abstract_first_line_indent_in
                                   ? policy::origin_of(run.target, "abstract_first_line_indent_in", "")
                                   : std::string("spec");
    const std::optional<double> measured = run.prof.abstract_first_line_indent_in;
    Finding f{.dimension = "abstract_indent", .message = "Abstract first-line indent", .source = origin};
    if (!measured) {
        f.severity = Severity::info;
        // An indent of 0 is put in words; 0.5 is given as a number. The absolute value lets a tiny
        // negative number read as flush left too, while a real hanging indent keeps its figure.
        f.expected = std::fabs(*required) < FLUSH_LEFT_IN
                         ? std::string("Abstract text is flush left (no first-line indent)")
                         : "Abstract text first-line indent = " + inches(*required);
        f.actual = abstract_not_located(run.prof, NOTHING_TO_CHANGE);
    } else {
        // With 0.5 required, a measured 0.505 passes (0.005 off) and 0.48 warns (0.02 off). The
        // absolute difference treats too much and too little alike.
        f.severity =
            std::fabs(*measured - *required) > ABSTRACT_INDENT_TOL_IN ? Severity::warn : Severity::pass;
        f.expected = inches(*required);
        f.actual = inches(*measured);
    }
    run.add(std::move(f));
}

// Adds at most one finding, as check_indent does, but compares two flags, so there is no
// tolerance.
void check_new_page(CheckRun& run) {
    const std::optional<bool> required =
        target_or_baseline(run, run.target.abstract_new_page, run.spec.abstract_new_page);
    // Tests whether a requirement exists, not its value: a required false goes on and demands that
    // the abstract stay on the same page.
    if (!required) return;
    const std::string origin = run.target.abstract_new_page
                                   ? policy::origin_of(run.target, "abstract_new_page", "")
                                   : std::string("spec");
    const std::optional<bool> measured = run.prof.abstract_new_page;
    // Shared by both sides of the comparison, so expected and actual are worded alike. When
    // nothing was measured, a full sentence naming the abstract is used instead.
    auto words = [](bool new_page) {
        return new_page ? "begins on a new page" : "continues on the same page";
    };
    Finding f{.dimension = "abstract_new_page", .message = "Abstract on new page", .source = origin};
    if (!measured) {
        f.severity = Severity::info;
        f.expected = *required ? "Abstract begins on a new page" : "Abstract does not start on a new page";
        f.actual = abstract_not_located(run.prof);
    } else if (*measured != *required) {
        f.severity = Severity::warn;
        f.expected = words(*required);
        f.actual = words(*measured);
    } else {
        f.severity = Severity::pass;
        f.expected = words(*required);
        f.actual = "Matches";
    }
    run.add(std::move(f));
}

// Serves both the space before and the space after. `key` is the target's field name, used to look
// up the origin; `dim` names the finding and leaves off the "_pt".
void check_space(CheckRun& run, std::string_view key, std::string_view dim, std::string_view message,
                 std::optional<double> required, std::optional<double> measured) {
    if (!required) return;
    // No "spec" branch is needed, since callers pass only values the target sets. "school" is the
    // fallback here, where the indent and page checks pass an empty string.
    const std::string origin = policy::origin_of(run.target, key, "school");
    // Starts out as the finding for an abstract without a measurement; the block below replaces
    // severity and actual once there is one.
    Finding f{.dimension = std::string(dim),
              .severity = Severity::info,
              .message = std::string(message),
              .expected = pt_text(*required),
              .actual = abstract_not_located(run.prof),
              .source = origin};
    if (measured) {
        // Unlike the indent, the space is judged with two tolerances, one for fail and one for
        // warn. The severity then passes through policy::downgrade together with the origin, while
        // the text of the judgement is kept as it is.
        policy::Judgement j = policy::cmp_num(as_measured(measured), Number(*required),
                                              policy::SPACE_TOL_FAIL, policy::SPACE_TOL_WARN, "pt");
        f.severity = policy::downgrade(j.severity, origin, true, dim, run.spec_key());
        f.actual = std::move(j.actual);
    }
    run.add(std::move(f));
}

// The origin of the first of `keys` whose value the target itself sets
// ("school" when it has no `resolution` entry); "spec" when all of them
// come from the style guide.
struct SetByTarget {
    // Only a view of the name; callers pass string literals, which outlive the call.
    std::string_view key;
    bool set;
};
// The order of `keys` decides. With the alignment unset and both bold and italic set by the
// target, the heading's finding carries the origin of bold, and that of italic is not shown.
std::string setting_origin(const CheckRun& run, std::initializer_list<SetByTarget> keys) {
    for (const SetByTarget& k : keys)
        if (k.set) return policy::origin_of(run.target, k.key, "school");
    return "spec";
}

constexpr std::string_view RUN_IN_ALIGNMENT =
    "alignment not checked: the label runs into the abstract text, which keeps its own alignment";

// Judges alignment, bold and italic together in one finding. Each may be required on its own, and
// the finding is dropped only when none is.
void check_heading(CheckRun& run) {
    const TargetProfile& t = run.target;
    policy::AbstractHeadingWant want{
        .alignment =
            target_or_baseline(run, t.abstract_heading_alignment, run.spec.abstract_heading_alignment),
        .bold = target_or_baseline(run, t.abstract_heading_bold, run.spec.abstract_heading_bold),
        .italic = target_or_baseline(run, t.abstract_heading_italic, run.spec.abstract_heading_italic),
    };
    // A label run in with its text ("Abstract—This paper ...") shares the
    // abstract's paragraph, so its alignment is the abstract's and is not
    // judged (the fix leaves it too).
    const bool run_in = run.prof.abstract_run_in && want.alignment;
    // Cleared before anything is described or compared, so that the alignment counts neither in
    // the expected text nor in the verdict.
    if (run_in) want.alignment.reset();
    // `run_in` keeps the check going when the alignment was the sole requirement; the expected
    // text then consists of the RUN_IN_ALIGNMENT note alone.
    if (!want.alignment && !want.bold && !want.italic && !run_in) return;
    std::optional<std::string_view> align;
    if (want.alignment) align = *want.alignment;
    std::string expected = policy::describe_abstract_heading(align, want.bold, want.italic);
    // The separator is added only after existing text, so the note never opens with "; ".
    if (run_in) (expected += expected.empty() ? "" : "; ") += RUN_IN_ALIGNMENT;
    // Filled in as if no heading had been measured. The source looks at the target's own fields
    // and not at `want`, so an alignment cleared for a run-in label still supplies the origin.
    Finding f{.dimension = "abstract_heading",
              .severity = Severity::info,
              .message = "Abstract heading",
              .expected = std::move(expected),
              .actual = abstract_not_located(run.prof, NOTHING_TO_CHANGE),
              .source = setting_origin(
                  run, {{"abstract_heading_alignment", t.abstract_heading_alignment.has_value()},
                        {"abstract_heading_bold", t.abstract_heading_bold.has_value()},
                        {"abstract_heading_italic", t.abstract_heading_italic.has_value()}})};
    // A measured alignment stands for a heading having been read at all; without one the info
    // finding stays, even if bold or italic alone was required.
    if (run.prof.abstract_heading_alignment) {
        policy::Description d = policy::describe_abstract_heading_actual(run.prof, want);
        f.severity = d.deviates ? Severity::warn : Severity::pass;
        // The description can come back empty, for instance when nothing of the heading is left to
        // judge, and the finding should still say what was seen.
        f.actual = d.text.empty() ? std::string("label run in with the abstract text") : std::move(d.text);
        // Attached only on a deviation. The value is a bare true and carries none of the wanted
        // settings, unlike the map that check_abstract_presence builds.
        if (d.deviates) f.fix = FixAction{.dimension = "abstract_heading", .value = true};
    }
    run.add(std::move(f));
}

// Judges the label's italics and the line's indent in one finding, along the same lines as
// check_heading.
void check_keywords(CheckRun& run) {
    const TargetProfile& t = run.target;
    const policy::KeywordsWant want{
        .label_italic = target_or_baseline(run, t.keywords_label_italic, run.spec.keywords_label_italic),
        .indent_in = target_or_baseline(run, t.keywords_indent_in, run.spec.keywords_indent_in),
    };
    if (!want.label_italic && !want.indent_in) return;
    // `actual` is left out because both branches below set it. The indent is listed first, so its
    // origin wins when the target sets both values.
    Finding f{
        .dimension = "keywords",
        .severity = Severity::info,
        .message = "Keywords line",
        .expected = policy::describe_keywords(want.label_italic, want.indent_in),
        .source = setting_origin(run, {{"keywords_indent_in", t.keywords_indent_in.has_value()},
                                       {"keywords_label_italic", t.keywords_label_italic.has_value()}})};
    // One measured value is enough to take the line as found. Only with neither is the finding
    // left at info.
    if (!run.prof.keywords_indent_in && !run.prof.keywords_label_italic) {
        // Tells two cases apart: an abstract with text but no keywords line, and an abstract that
        // was not located or consists of its label alone, which abstract_not_located words.
        const std::string reason = run.prof.has_abstract && !run.prof.abstract_label_only
                                       ? std::string("Abstract found, but it has no 'Keywords:' line")
                                       : abstract_not_located(run.prof);
        f.actual = reason + std::string(NOTHING_TO_CHANGE);
    } else {
        policy::Description d = policy::describe_keywords_actual(run.prof, want);
        f.severity = d.deviates ? Severity::warn : Severity::pass;
        f.actual = std::move(d.text);
        if (d.deviates) f.fix = FixAction{.dimension = "keywords", .value = true};
    }
    run.add(std::move(f));
}

}  // namespace

// Runs the checks on single settings, each of which adds its own finding or none. They do not
// depend on one another; the order of the calls is the order in which findings are added.
void check_abstract_format(CheckRun& run) {
    check_indent(run);
    check_new_page(run);
    // Only the target's value is passed for the two spaces, so the style guide never fills in for
    // them here, even in baseline mode.
    check_space(run, "abstract_space_before_pt", "abstract_space_before", "Abstract space before",
                run.target.abstract_space_before_pt, run.prof.abstract_space_before_pt);
    check_space(run, "abstract_space_after_pt", "abstract_space_after", "Abstract space after",
                run.target.abstract_space_after_pt, run.prof.abstract_space_after_pt);
    check_heading(run);
    check_keywords(run);
}

// Adds one finding at most, in this order: abstract missing, no format required, a deviation,
// something unread, all matching. Here the format is judged as a whole, whereas
// check_abstract_format reports setting by setting.
void check_abstract_presence(CheckRun& run) {
    const specs::StyleSpec& spec = run.spec;
    // A style guide that expects no abstract ends the check, even if the target sets a format for
    // one.
    if (!spec.expect_abstract) return;
    const TargetProfile& t = run.target;
    const DocumentProfile& p = run.prof;

    // The style guide fills in whatever the mode.
    const std::optional<double> size = t.abstract_font_size_pt && *t.abstract_font_size_pt != 0.0
                                           ? t.abstract_font_size_pt
                                           : spec.abstract_font_size_pt;
    const std::optional<bool> bold = target_or(t.abstract_bold, spec.abstract_bold);
    // An empty alignment in the target counts as unset, as does a font size of 0 above, and the
    // style guide's value is taken instead.
    const std::optional<std::string> alignment = t.abstract_alignment && !t.abstract_alignment->empty()
                                                     ? t.abstract_alignment
                                                     : spec.abstract_alignment;
    const std::optional<double> space_after =
        target_or(t.abstract_space_after_pt, spec.abstract_space_after_pt);
    // Asks whether any value is present, not what it is: bold required as false or a space after
    // of 0 makes this true as well.
    const bool hard = size || bold || alignment || space_after;
    // An IEEE paper's abstract is required with its Index Terms even where
    // the guide sets no format for it (the journal's editorial rules).
    const bool ieee = spec.expect_index_terms;

    // A missing abstract fails if a format is required or the guide expects Index Terms; otherwise
    // it is only info. When both hold, the expected text is the plain one for `hard`, which is
    // tested first.
    if (!p.has_abstract) {
        run.add({.dimension = "abstract",
                 .severity = hard || ieee ? Severity::fail : Severity::info,
                 .message = hard || ieee ? "Abstract section" : "Abstract & Keywords",
                 .expected = hard   ? "An Abstract section is required"
                             : ieee ? "An Abstract section with Index Terms is required (IEEE)"
                                    : "An Abstract with Keywords is required (APA Professional)",
                 .actual = "No Abstract section detected",
                 .source = "spec"});
        return;
    }
    // With no format to compare, the abstract's presence is all there is to judge. It is reported
    // as a pass only where Index Terms are expected; elsewhere nothing is added.
    if (!hard) {
        if (ieee)
            run.add({.dimension = "abstract",
                     .severity = Severity::pass,
                     .message = "Abstract section",
                     .expected = "An Abstract section with Index Terms is required (IEEE)",
                     .actual = "Abstract found",
                     .source = "spec"});
        return;
    }

    // What was required but could not be read is never passed: the abstract
    // was found, yet nothing may have been measured on it.
    std::vector<std::string> problems, observed, unread;
    // Each requirement below ends up in `unread`, in `problems`, or in neither if it matches. The
    // size is also noted in `observed` when it matches, so that a pass can show it.
    if (size) {
        if (!p.abstract_font_size_pt) {
            unread.emplace_back("size");
        } else {
            const std::string seen = "size " + pt_text(*p.abstract_font_size_pt);
            observed.push_back(seen);
            // With 12 required, 12.5 still passes because the difference must exceed 0.5; 11 is 1
            // off and becomes a problem.
            if (std::fabs(*p.abstract_font_size_pt - *size) > ABSTRACT_FORMAT_TOL_PT)
                problems.push_back(seen);
        }
    }
    if (bold) {
        // The presence test has to come first: a measured false is a valid reading, while an
        // absent one must not be taken for "not bold".
        if (!p.abstract_bold)
            unread.emplace_back("bold");
        else if (*p.abstract_bold != *bold)
            problems.emplace_back(*p.abstract_bold ? "bold" : "not bold");
    }
    if (alignment) {
        // An empty alignment is treated as not read, so it cannot count as a mismatch.
        if (!p.abstract_alignment || p.abstract_alignment->empty())
            unread.emplace_back("alignment");
        else if (*p.abstract_alignment != *alignment)
            problems.push_back(*p.abstract_alignment + "-aligned");
    }
    // Uses the same half-point tolerance as the size: with 6 required, 6.5 passes and 8 is a
    // problem.
    if (space_after) {
        if (!p.abstract_space_after_pt)
            unread.emplace_back("space after");
        else if (std::fabs(*p.abstract_space_after_pt - *space_after) > ABSTRACT_FORMAT_TOL_PT)
            problems.push_back("space after " + pt_text(*p.abstract_space_after_pt));
    }

    // Applies only if nothing deviates, since a known deviation outweighs a missing reading. With
    // the size matching and bold unread, the text gives the size and then "could not be measured:
    // bold". When there are problems, the unread settings go unmentioned.
    if (problems.empty() && !unread.empty()) {
        observed.push_back("could not be measured: " + text::join(unread, ", "));
        run.add({.dimension = "abstract",
                 .severity = Severity::info,
                 .message = "Abstract format",
                 .expected = "Abstract formatting as specified",
                 .actual = text::join(observed, "; "),
                 .source = "spec"});
        return;
    }
    if (problems.empty()) {
        // `observed` can hold only the size at this point, so "matches" appears when no size was
        // required.
        run.add({.dimension = "abstract",
                 .severity = Severity::pass,
                 .message = "Abstract format",
                 .expected = "Abstract formatting as specified",
                 .actual = observed.empty() ? std::string("matches") : text::join(observed, ", "),
                 .source = "spec"});
        return;
    }
    // Lists every requirement and not just the ones missed, while `actual` below names only the
    // deviations. Size 12 and bold required with only bold wrong gives both in expected and "not
    // bold" in actual.
    std::vector<std::string> wanted;
    if (size) wanted.push_back(pt_text(*size));
    if (bold) wanted.emplace_back(*bold ? "bold" : "not bold");
    // The style guide's alignment is taken over without a test for empty text, so the test is made
    // here to avoid a blank item in the list.
    if (alignment && !alignment->empty()) wanted.push_back(*alignment);
    if (space_after) wanted.push_back("space after " + pt_text(*space_after));
    // An absent requirement becomes a default mq::Value, so the map below always holds its four
    // keys and a reader can tell "not required" from false or 0.
    auto value_of = [](const auto& v) { return v ? mq::Value(*v) : mq::Value(); };
    run.add({.dimension = "abstract",
             .severity = Severity::warn,
             .message = "Abstract format",
             .expected = text::join(wanted, ", "),
             .actual = text::join(problems, ", "),
             .source = "spec",
             .fix = FixAction{.dimension = "abstract",
                              .value = mq::Map{{"size_pt", value_of(size)},
                                               {"bold", value_of(bold)},
                                               {"alignment", value_of(alignment)},
                                               {"space_after_pt", value_of(space_after)}}}});
}

}  // namespace mq::engine::checker

// The title page's format against the target's title-page settings (or,
// with a style-guide baseline and a target silent about the title page,
// against the style guide's title-page rule), and the content an APA
// student title page lists. The format finding carries its own fix action
// with the settings judged; the binding pass may replace it.
#include <cmath>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/checker/areas.h"
#include "engine/policy/compare.h"
#include "engine/policy/title_page.h"

namespace mq::engine::checker {

namespace {

// The title-page requirements in the order of the seven settings, and the
// one origin they share.
struct TitlePageRequirements {
    // Holds only the settings asked for, so a missing key means "no demand". The same map feeds
    // the expected text, the comparison and finally the fix action, so the key strings must match
    // in all of them.
    mq::Map vals;
    std::string origin;
};

// Takes the settings either from the target or from the style guide, never from both. An empty map
// as the result tells the caller that there is no rule to check.
TitlePageRequirements collect_requirements(const CheckRun& run) {
    const TargetProfile& t = run.target;
    TitlePageRequirements req;
    // The first present setting with a non-empty origin decides the origin.
    auto put = [&](std::string_view key, mq::Value value) {
        // Stored before the origin is looked at, because a setting must be kept even when an
        // earlier one has already decided the origin.
        req.vals.set(mq::Value(key), std::move(value));
        if (!req.origin.empty()) return;
        // A setting without an entry counts as "school". An entry that is an empty string leaves
        // the origin empty, so the next setting present gets its turn.
        const std::string* entry = find_resolution(t, key);
        req.origin = entry ? *entry : std::string("school");
    };
    // The order matters beyond the layout of the map: the first setting that yields an origin
    // fixes it for all the others.
    if (t.title_page_title_centered) put("title_page_title_centered", *t.title_page_title_centered);
    if (t.title_page_title_bold) put("title_page_title_bold", *t.title_page_title_bold);
    if (t.title_page_author_centered) put("title_page_author_centered", *t.title_page_author_centered);
    if (t.title_page_space_before_pt) put("title_page_space_before_pt", *t.title_page_space_before_pt);
    if (t.title_page_space_after_pt) put("title_page_space_after_pt", *t.title_page_space_after_pt);
    if (t.title_page_title_size_pt) put("title_page_title_size_pt", *t.title_page_title_size_pt);
    if (t.title_page_title_font) put("title_page_title_font", *t.title_page_title_font);

    // A target that sets any title-page field is never mixed with the style
    // guide's rule.
    if (run.baseline && req.vals.empty() && run.spec.title_page) {
        // The guide's rule fills in centering, weight, author lines and title size only. The
        // spacing and font settings come solely from a target.
        const specs::TitlePageFormat& rule = *run.spec.title_page;
        if (rule.title_centered) req.vals.set("title_page_title_centered", *rule.title_centered);
        if (rule.title_bold) req.vals.set("title_page_title_bold", *rule.title_bold);
        if (rule.author_centered) req.vals.set("title_page_author_centered", *rule.author_centered);
        if (rule.title_size_pt) req.vals.set("title_page_title_size_pt", *rule.title_size_pt);
        req.origin = "spec";
    }
    // Catches the case where no setting gave an origin, so that no finding goes out with an empty
    // source.
    if (req.origin.empty()) req.origin = "spec";
    return req;
}

// Keeps "not asked for" apart from "must not be so". A missing key gives no value, while a stored
// false is a real demand, for example that the title is not bold.
std::optional<bool> wanted_flag(const mq::Map& vals, std::string_view key) {
    const mq::Value* v = vals.find(key);
    if (!v) return std::nullopt;
    return v->truthy();
}

// As with the flags, a missing key gives no value instead of 0, since 0 pt is a spacing that can
// be asked for.
std::optional<double> wanted_number(const mq::Map& vals, std::string_view key) {
    const mq::Value* v = vals.find(key);
    if (!v) return std::nullopt;
    return policy::to_real(*v);
}

// Problems found and observations made while comparing.
struct TitlePageComparison {
    // Entries here make the check fail, and the final text then lists these alone. The
    // observations in act are shown only when this list is empty.
    std::vector<std::string> bad;
    std::vector<std::string> act;
    // Keeps an otherwise faultless comparison from being reported as a pass.
    bool unread = false;  // a setting judged could not be read
};

// Serves both the title and the author lines; the text arguments supply the wording for an unread
// value, for each direction of mismatch, and the lead-in for the observation.
void compare_alignment(TitlePageComparison& c, std::optional<bool> want_centered,
                       const std::optional<std::string>& got, std::string_view what,
                       std::string_view not_centered, std::string_view centered,
                       std::string_view observed_prefix) {
    if (!want_centered) return;
    if (!got) {
        c.act.push_back("could not read the " + std::string(what));
        c.unread = true;
        return;
    }
    // Every value other than "center" counts as not centered. If centering is wanted, "left" is a
    // problem; if it is not wanted, "left" and "right" both match and only "center" is a problem.
    const bool is_centered = *got == "center";
    if (is_centered != *want_centered) c.bad.emplace_back(*want_centered ? not_centered : centered);
    // The value seen is recorded after a mismatch as well, though the caller shows it only when
    // nothing is bad.
    c.act.push_back(std::string(observed_prefix) + align_label_or_value(*got));
}

void compare_spacing(TitlePageComparison& c, std::optional<double> want, std::optional<double> got,
                     std::string_view label) {
    if (!want) return;
    if (!got) {
        c.act.push_back("could not read the " + std::string(label));
        c.unread = true;
    } else if (std::fabs(*got - *want) > 0.1) {
        // The limit is 0.1 pt either way, which absorbs rounding: 12.05 against 12 matches, 12.5
        // does not. The text gives both numbers because the observations are not shown next to a
        // problem.
        c.bad.push_back(py_format("%s %g pt (expected %g pt)", label, *got, *want));
    } else {
        c.act.push_back(py_format("%s %g pt", label, *got));
    }
}

// Compares setting by setting and never stops at the first problem, so the user sees all of them
// at once. The order of the blocks is the order of the parts in the message.
TitlePageComparison compare_title_page(const DocumentProfile& prof, const mq::Map& vals, bool heading_block) {
    TitlePageComparison c;
    compare_alignment(c, wanted_flag(vals, "title_page_title_centered"), prof.tp_title_alignment,
                      "title alignment", "not centered", "centered", "");
    if (const std::optional<bool> want_bold = wanted_flag(vals, "title_page_title_bold")) {
        // An unread weight is noted and marked, not taken as "not bold"; otherwise a demand for
        // bold would fail on a guess.
        if (!prof.tp_title_bold) {
            c.act.emplace_back("could not read the title weight");
            c.unread = true;
        } else {
            if (*prof.tp_title_bold != *want_bold) c.bad.emplace_back(*want_bold ? "not bold" : "bolded");
            c.act.emplace_back(*prof.tp_title_bold ? "bold" : "not bold");
        }
    }
    // The test asks whether the setting is present, not whether it is true, so a demand for author
    // lines that are not centered ends up here as well. The MLA wording differs because there the
    // lines form a heading block.
    if (prof.tp_no_author_lines && wanted_flag(vals, "title_page_author_centered")) {
        // Nothing to measure is nothing passed.
        c.act.emplace_back(heading_block ? "no heading block (name, instructor, course, date) to judge"
                                         : "no author lines under the title to judge");
        // Marked as unread so that missing lines cannot turn into a pass.
        c.unread = true;
    } else
        compare_alignment(c, wanted_flag(vals, "title_page_author_centered"), prof.tp_author_alignment,
                          "author-line alignment", "author lines not centered", "author lines centered",
                          "authors ");
    compare_spacing(c, wanted_number(vals, "title_page_space_before_pt"), prof.tp_title_space_before_pt,
                    "title space before");
    compare_spacing(c, wanted_number(vals, "title_page_space_after_pt"), prof.tp_title_space_after_pt,
                    "title space after");
    // Uses a wider limit than the spacings: half a point is still accepted, so 12.5 against 12
    // matches and 13 does not.
    if (const std::optional<double> want_size = wanted_number(vals, "title_page_title_size_pt")) {
        if (!prof.doc_title_size_pt) {
            c.act.emplace_back("could not read the title size");
            c.unread = true;
        } else if (std::fabs(*prof.doc_title_size_pt - *want_size) > 0.5) {
            c.bad.push_back(py_format("title %g pt (expected %g pt)", *prof.doc_title_size_pt, *want_size));
        } else {
            c.act.push_back(py_format("title %g pt", *prof.doc_title_size_pt));
        }
    }
    // The title font is not compared: it is only described and carried in
    // the fix action.
    return c;
}

}  // namespace

// Works through the reasons not to judge before it compares anything: no rule, another kind of
// opening page, no title page found. The last two leave an info without a fix action, so the user
// learns why there is no verdict.
void check_title_page_format(CheckRun& run) {
    TitlePageRequirements req = collect_requirements(run);
    if (req.vals.empty()) return;
    // Built now because the settings are moved into the fix action at the end and are no longer
    // usable after that.
    const std::string expected = policy::tp_expected_text(req.vals);
    // Comes before the detection test, so an opening page of another kind is explained as such
    // even if a title page was also detected.
    if (run.prof.title_page_cover) {
        run.add({.dimension = "title_page",
                 .severity = Severity::info,
                 .message = "Title page format",
                 .expected = expected,
                 .actual = "Not applicable: the paper opens with " + *run.prof.title_page_cover +
                           ", not a paper's title page, so the title-page rule does not apply and a fix leaves it "
                           "as it is",
                 .source = req.origin});
        return;
    }
    // Two situations share this exit, and a title found in the page header gets its own
    // explanation. That title is cut to 60 to keep the message short.
    if (!run.prof.title_page_detected) {
        run.add({.dimension = "title_page",
                 .severity = Severity::info,
                 .message = "Title page format",
                 .expected = expected,
                 .actual = run.prof.header_title_text
                               ? "The title \"" + text::cut(*run.prof.header_title_text, 60) +
                                     "\" and its byline stand in the first page's header, not in the text: the "
                                     "title-page rule is not judged there"
                               : std::string("No title page detected (the first page looks like body text)"),
                 .source = req.origin});
        return;
    }
    // A title read by one guess is not judged: the fix leaves it as it is.
    for (const UnsureReading& u : run.prof.unsure_readings)
        if (u.part == "title")
            run.add({.dimension = "doc_title",
                     .severity = Severity::info,
                     .message = "Document title",
                     .expected = "",
                     .actual = "Could not tell whether \"" + text::cut(u.text, 60) + "\" is the paper's title: " +
                               u.why + ". The fix leaves it as it is",
                     .source = "document"});
    // MLA names the lines over its title the heading block.
    const TitlePageComparison c = compare_title_page(run.prof, req.vals, run.spec.reference.style_key == "MLA");
    // A setting that could not be read is not passed.
    const Severity sev = c.bad.empty() && c.unread
                             ? Severity::info
                             : policy::downgrade(c.bad.empty() ? Severity::pass : Severity::fail, req.origin, true,
                                                 "title_page", run.spec_key());
    // Real problems take precedence over unread settings: with one of each the severity comes from
    // the fail, and only the problem is named. Unread settings alone give an info that lists them
    // among the observations.
    std::string actual;
    if (!c.bad.empty())
        actual = "Title page: " + text::join(c.bad, ", ");
    else
        actual = c.act.empty() ? std::string("Matches") : text::join(c.act, ", ");
    // The fix action is attached whatever the verdict, a pass included, and carries every setting,
    // not just those that failed. Moving the map here must remain its last use.
    run.add(
        {.dimension = "title_page",
         .severity = sev,
         .message = "Title page format",
         .expected = expected,
         .actual = std::move(actual),
         .source = req.origin,
         .fix = FixAction{.dimension = "title_page", .value = mq::Value(std::move(req.vals)), .note = ""}});
}

// Applies only to a detected title page, in baseline mode, under a guide whose title page is of
// the student kind. In all other cases there is no finding, not even a pass.
void check_title_page_content(CheckRun& run) {
    if (!run.prof.title_page_detected || !run.baseline || run.spec.title_page_kind != "student") return;
    const std::vector<std::string> missing = policy::title_page_missing_elements(run.prof, run.spec);
    // Missing elements stay an info without a fix action, since only the author can supply the
    // course, the instructor and the date. The message names exactly those that were not found.
    if (!missing.empty()) {
        run.add({.dimension = "title_page_content",
                 .severity = Severity::info,
                 .message = "Title page content",
                 .expected =
                     "An APA Style student title page also lists the course number and name, the instructor "
                     "name, and the assignment due date",
                 .actual = py_format(
                     "Not found on the title page: %s. This tool never adds text, so please add these "
                     "yourself",
                     text::join(missing, ", ")),
                 .source = "spec"});
    } else {
        run.add({.dimension = "title_page_content",
                 .severity = Severity::pass,
                 .message = "Title page content",
                 .expected = "Course, instructor and due date are listed on the title page",
                 .actual = "Matches",
                 .source = "spec"});
    }
}

}  // namespace mq::engine::checker

// The reference list: entry form (judged by the entry checks of the style
// that applies, whatever the target states), numbering, the APA content
// hints, the hanging indent, the entry font, size and spacing, and the list
// starting on a new page. Nothing here passes through the style-guide
// downgrade: a reference "fail" stays a "fail" whatever its origin.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/checker/area_support.h"
#include "engine/checker/areas.h"
#include "engine/formatting/effective.h"
#include "engine/policy/compare.h"
#include "engine/policy/describe.h"
#include "engine/policy/entry_markers.h"
#include "engine/policy/reference_checks.h"
#include "engine/policy/tolerances.h"

namespace mq::engine::checker {

namespace {

// A list label that draws the level's number ("%1.", "[%1]"), not a bullet.
bool draws_a_number(const std::string& label) {
    // Comparing i + 1 with the size keeps the look at the next character in range, and an empty
    // label never enters the loop. "%0" or a lone "%" does not count as a number; a level digit
    // runs from 1 to 9.
    for (std::size_t i = 0; i + 1 < label.size(); ++i)
        if (label[i] == '%' && label[i + 1] >= '1' && label[i + 1] <= '9') return true;
    return false;
}

// An entry of nothing but white space counts as blank. The numbering counts leave such entries
// out, since there is no text to carry a marker.
bool is_blank(const std::string& entry) { return text::strip(entry).empty(); }

// Which entries carry a typed marker, decided over the whole list as the
// preview and the fix decide it.
std::vector<bool> typed_marker_flags(const std::vector<std::string>& entries) {
    // numbering_finding indexes the result by entry position, so typed_markers has to return one
    // slot per entry, in the same order. An empty slot becomes false.
    const std::vector<std::optional<policy::LeadingMarker>> markers = policy::typed_markers(entries);
    std::vector<bool> out(markers.size());
    for (std::size_t i = 0; i < markers.size(); ++i) out[i] = markers[i].has_value();
    return out;
}

// The entry-form finding, replaced when the target's numbering requirement
// has something to say about the entries.
Finding numbering_finding(const CheckRun& run, Finding entry_form, const std::string& style_name,
                          const std::string& source) {
    const std::vector<std::string>& entries = run.prof.reference_entries;
    // With no entries, or a target silent on numbering, the entry-form finding stands as it came
    // in. From here on the optional can be read, and `all` is not zero.
    if (entries.empty() || !run.target.reference_numbered) return entry_form;
    const std::size_t all = entries.size();
    const std::vector<bool> typed = typed_marker_flags(entries);

    // The target asks for numbers. The cases run from the most specific to the weakest: a plain
    // Word list, entries without a number, a Word list that is in order, and last the entry form.
    if (*run.target.reference_numbered) {
        const std::vector<bool>& flags = run.prof.reference_entries_numbered;
        const std::vector<std::string>& labels = run.prof.reference_entries_list_label;
        std::size_t unnumbered = 0;
        std::size_t plain_labels = 0;
        // The flag and label lists may be shorter than the entries, hence the bound tests before
        // each index. An entry beyond their end counts as one that Word's list does not number.
        for (std::size_t i = 0; i < all; ++i) {
            // Word's "1." is a list number, not the [n] code.
            const bool plain_label = i < labels.size() && formatting::is_plain_number_label(labels[i]);
            // An empty label is not taken for a bullet, so an entry that is flagged as numbered
            // but has no recorded label still counts as numbered.
            const bool bullet = i < labels.size() && !labels[i].empty() && !draws_a_number(labels[i]);
            const bool flagged = i < flags.size() && flags[i] && !plain_label && !bullet;
            if (plain_label) ++plain_labels;
            // One source of a number is enough: a typed marker, or a list number that is neither
            // plain nor a bullet. A plain label alone leaves the entry in this count as well as in
            // plain_labels, which the comparison below relies on.
            if (!is_blank(entries[i]) && !typed[i] && !flagged) ++unnumbered;
        }
        // Equal counts mean the plain labels account for the shortfall, so the finding is a warn
        // about the form of the number. With five entries all on a plain label both counts are 5
        // and this case applies; with four on a plain label and one with nothing they are 4 and 5,
        // and the next case reports a fail.
        if (plain_labels > 0 && unnumbered == plain_labels)
            return {.dimension = "reference",
                    .severity = Severity::warn,
                    .message = "Reference sequential numbering",
                    .expected = "Each reference entry should carry a sequential [n] code (e.g., [1], [2])",
                    .actual = std::to_string(plain_labels) + " of " + std::to_string(all) +
                              " entries numbered by Word's list as \"1.\" rather than \"[1]\"",
                    .source = source};
        // Three unnumbered entries out of ten give a warn, ten out of ten a fail. This has to come
        // before the pass below, which takes for granted that no entry lacks a number.
        if (unnumbered > 0)
            return {
                .dimension = "reference",
                .severity = unnumbered == all ? Severity::fail : Severity::warn,
                .message = "Reference sequential numbering",
                .expected = "Each reference entry should carry a sequential [n] code (e.g., [1], [2])",
                .actual = std::to_string(unnumbered) + " of " + std::to_string(all) + " entries not numbered",
                .source = source};
        // Every entry with text has a number by now. Two or more list flags are enough to name
        // Word's list as the source, and the pass then replaces the entry-form finding.
        std::size_t list_numbered = 0;
        for (bool flag : flags) list_numbered += flag ? 1 : 0;
        if (list_numbered >= 2)
            return {.dimension = "reference",
                    .severity = Severity::pass,
                    .message = "Reference sequential numbering",
                    .expected = "Entries numbered in order of citation",
                    .actual = std::to_string(all) + " entries, auto-numbered by Word list",
                    .source = source};
        // Fewer than two list flags means the numbers are mostly typed, so the entry form, which
        // has seen those markers in the text, gives the verdict.
        return entry_form;
    }

    // The target asks for no numbers, so the count turns round: it now looks for entries that do
    // carry one, typed or drawn by Word.
    const std::vector<bool>& flags = run.prof.reference_entries_numbered;
    std::size_t non_blank = 0;
    std::size_t numbered = 0;
    std::size_t listed = 0;
    // Points at the first entry whose marker is typed, inside the profile's own list, and stays
    // null while Word's list draws all the numbers. That null also tells the bullet case and the
    // wording below which kind of list this is.
    const std::string* first = nullptr;
    for (std::size_t i = 0; i < all; ++i) {
        const std::string& entry = entries[i];
        // Blank entries are left out of non_blank, so one empty paragraph in the list does not
        // turn "all entries numbered" into "some".
        if (is_blank(entry)) continue;
        ++non_blank;
        const bool by_word = i < flags.size() && flags[i];
        if (by_word) ++listed;
        if (!by_word && !typed[i]) continue;
        ++numbered;
        // Only a typed marker is worth quoting: a number drawn by Word is not part of the entry's
        // text, so an excerpt would not show it.
        if (!first && !by_word) first = &entry;
    }
    if (numbered == 0) return entry_form;
    // Word's list draws a bullet, not a number, before every entry it marks.
    if (!first && listed == numbered && run.prof.reference_number_citations == 0) {
        const std::vector<std::string>& labels = run.prof.reference_entries_list_label;
        // Both tests are needed. none_of alone is also true when every label is empty, which says
        // nothing about bullets, and a single label that draws a number sends the list on to the
        // number wording.
        const bool bullets =
            std::any_of(labels.begin(), labels.end(), [](const std::string& l) { return !l.empty(); }) &&
            std::none_of(labels.begin(), labels.end(), draws_a_number);
        if (bullets)
            return {
                .dimension = "reference",
                .severity = numbered == non_blank ? Severity::fail : Severity::warn,
                .message = "Reference entries carry list bullets",
                .expected = py_format("%s sets no bullet before reference entries \u2014 each entry starts "
                                      "with the author's name",
                                      style_name),
                .actual =
                    py_format("%d of %d entries start with a bullet drawn by Word's list", numbered, all),
                .source = source,
                .fix = FixAction{.dimension = "reference_numbered", .value = false}};
    }
    // The excerpt is cut to 34 characters before it is stripped, so it may come out shorter.
    // `first` must be tested here, as it is null for a list numbered wholly by Word.
    std::string actual = first ? py_format("%d of %d entries start with a list number (e.g. %r)", numbered, all,
                                           text::strip(text::head(*first, 34)))
                               : py_format("%d of %d entries start with a list number", numbered, all);
    // For twelve entries, nine numbered by Word and three typed, the text reads "12 of 12 entries
    // start with a list number", an example from the typed ones, then "9 numbered by Word's list
    // numbering".
    if (listed > 0) actual += py_format("; %d numbered by Word's list numbering", listed);
    if (run.prof.reference_number_citations > 0) {
        // The numbers are what the text's citations point at: they go only
        // after the citations have changed, so the fix leaves them.
        actual += py_format("; the text cites the entries by number (%d citation(s), e.g. %r)",
                            run.prof.reference_number_citations, run.prof.reference_number_citation_example);
        // A fail whatever the share of numbered entries, and with no fix action attached: taking
        // the numbers away now would leave the citations in the text pointing at nothing.
        return {.dimension = "reference",
                .severity = Severity::fail,
                .message = "Text cites references by number",
                .expected = py_format("%s cites sources by author in the text, not by number \u2014 change the "
                                      "numbered citations to the guide's form first, then remove the entry numbers",
                                      style_name),
                .actual = std::move(actual),
                .source = source};
    }
    // The severity compares with the entries that hold text, while the message counts them all:
    // nine numbered entries and one blank give a fail that reads "9 of 10".
    return {.dimension = "reference",
            .severity = numbered == non_blank ? Severity::fail : Severity::warn,
            .message = "Reference entries carry list numbers",
            .expected = py_format(
                "%s does not number reference entries \u2014 each entry starts with the author's name",
                style_name),
            .actual = std::move(actual),
            .source = source,
            .fix = FixAction{.dimension = "reference_numbered", .value = false}};
}

// Why the entries' values could not be read when no entry holds text: no
// reference section, or a heading over entries that hold none (pictures).
std::string entries_unread(const DocumentProfile& prof) {
    // This tests whether the optional holds a value, not what the value is. A list known not to
    // start on a new page holds false and still counts as a section that was found.
    return prof.reference_new_page ? "Could not read (the entries under the reference heading hold no text, "
                                     "such as pictures, to measure)"
                                   : "Could not read (no reference section detected)";
}

void check_hanging_indent(CheckRun& run) {
    // A target without a value asks for nothing, so no finding is made. Past this line exactly one
    // finding is added.
    if (!run.target.reference_hanging_indent_in) return;
    const double want = *run.target.reference_hanging_indent_in;
    const std::optional<double> got = run.prof.reference_hanging_indent_in;
    Severity sev = Severity::pass;
    std::string actual;
    // A missing measurement is an info, not a fail, because nothing shows the indent to be wrong.
    // The wording separates entries that set no indent from a list with no text to measure.
    if (!got) {
        sev = Severity::info;
        actual = run.prof.reference_entries.empty() ? entries_unread(run.prof)
                                                    : "Could not read (no explicit indent)";
    } else if (want <= 0.01) {
        // A numbered style: the number column hangs beyond the body.
        const bool hangs = *got > 0.1;
        // The wanted value is about zero here, yet a measured hang passes: 0.25 is above 0.1 and
        // shows a separate number column, while 0.05 gives a warn. Sent through the deviation test
        // below, the 0.25 would be judged as an error.
        sev = hangs ? Severity::pass : Severity::warn;
        actual = float_repr(*got) + (hangs ? "\u2033 (number column, hanging beyond the body)"
                                           : "\u2033 (no hanging: number column not separated)");
    } else {
        // The difference is absolute, so a hang that is too wide is judged like one that is too
        // narrow. Both limits are inclusive: up to the warn limit passes, up to the fail limit
        // warns, beyond it fails.
        const double diff = std::fabs(*got - want);
        if (diff <= policy::REF_HANG_TOL_WARN) {
            actual = float_repr(*got) + "\u2033";
        } else {
            sev = diff <= policy::REF_HANG_TOL_FAIL ? Severity::warn : Severity::fail;
            actual = float_repr(*got) + "\u2033 (deviation " + format_fixed(diff, 2) + "\u2033)";
        }
    }
    run.add({.dimension = "reference_hanging_indent",
             .severity = sev,
             .message = "Reference hanging indent",
             .expected = float_repr(want) + "\u2033",
             .actual = std::move(actual),
             .source = policy::origin_of(run.target, "reference_hanging_indent_in", "spec")});
}

void check_entry_font(CheckRun& run) {
    const std::optional<std::string>& want = run.target.reference_font_family;
    if (!want) return;
    const std::optional<std::string>& got = run.prof.reference_font_family;
    Severity sev;
    std::string actual;
    // Entries that inherit their font give an info: the font they end up with is not known here,
    // so it is not compared.
    if (!got) {
        sev = Severity::info;
        actual = run.prof.reference_entries.empty()
                     ? entries_unread(run.prof)
                     : "Could not read (the entries inherit their font, no explicit font set)";
    } else {
        // Letter case and surrounding white space are ignored, so "times new roman " matches
        // "Times New Roman". There is no middle grade: another family is a fail.
        sev = text::lower(text::strip(*want)) == text::lower(text::strip(*got)) ? Severity::pass
                                                                                : Severity::fail;
        actual = *got;
    }
    run.add({.dimension = "reference_font",
             .severity = sev,
             .message = "Reference entry font",
             .expected = *want,
             .actual = std::move(actual),
             .source = policy::origin_of(run.target, "reference_font_family", "school")});
}

// One number to compare, described as data. The member pointers choose the same quantity in the
// target and in the profile, so one function serves all the rows. The text fields are views and do
// not own their characters; string literals suit them. The fail tolerance stands before the warn
// tolerance, and as both are doubles a swap would compile unnoticed.
struct EntryNumberRow {
    std::optional<double> TargetProfile::*want;
    std::optional<double> DocumentProfile::*got;
    std::string_view field;
    std::string_view dimension;
    std::string_view message;
    std::string_view unit;
    double tol_fail;
    double tol_warn;
};

void check_entry_number(CheckRun& run, const EntryNumberRow& row) {
    const std::optional<double>& want = run.target.*row.want;
    if (!want) return;
    const std::optional<double>& got = run.prof.*row.got;
    policy::Judgement j;
    // Only a measured value goes to cmp_num, which supplies both severity and text. Without one
    // the two are set by hand, as an info.
    if (!got) {
        j.severity = Severity::info;
        j.actual = run.prof.reference_entries.empty()
                       ? entries_unread(run.prof)
                       : "Could not read (the entries inherit this from the body text)";
    } else {
        j = policy::cmp_num(Number(*got), Number(*want), row.tol_fail, row.tol_warn, row.unit);
    }
    // The finding takes its own copies of the views. The expected text joins value and unit
    // without a space, so 12 with "pt" reads "12pt" and 1.5 with "x" reads "1.5x".
    run.add({.dimension = std::string(row.dimension),
             .severity = j.severity,
             .message = std::string(row.message),
             .expected = py_format("%g%s", *want, row.unit),
             .actual = std::move(j.actual),
             .source = policy::origin_of(run.target, row.field, "school")});
}

void check_new_page(CheckRun& run) {
    if (!run.target.reference_new_page) return;
    const bool want = *run.target.reference_new_page;
    const std::optional<bool> got = run.prof.reference_new_page;
    Severity sev;
    std::string actual;
    // Without a reference section there is no page to judge, so this comes before any comparison
    // with the wish.
    if (!got) {
        sev = Severity::info;
        actual = "No reference section detected";
    } else if (*got == want) {
        sev = Severity::pass;
        actual = want ? "Starts on a new page" : "Does not force a new page";
    } else if (want && run.prof.reference_page_by_flow) {
        // Where it lands is up to the text above: any edit there moves it.
        sev = Severity::warn;
        actual =
            "No page break before it: only the text and empty lines above carry it to the top of a new page, "
            "and an edit above moves it; start it with a page break";
    } else if (want && run.prof.reference_page_unsure) {
        // The two flags matter only when a new page is wanted and none is forced. Flow is asked
        // first; when the text cannot settle the matter, the result is an info and not a fail.
        sev = Severity::info;
        actual =
            "No page break before it: cannot tell from the text whether the lines above carry it to a new "
            "page; start it with a page break";
    } else {
        // Two opposite cases end here: a wanted new page that neither flag explains, and a break
        // that the target does not want.
        sev = Severity::fail;
        actual = want ? "Does not begin on a new page" : "Begins on a new page (a page break is present)";
    }
    run.add({.dimension = "reference_new_page",
             .severity = sev,
             .message = "References on new page",
             .expected = want ? "begin on a new page" : "do not force a new page",
             .actual = std::move(actual),
             .source = policy::origin_of(run.target, "reference_new_page", "school")});
}

// The entries as the page draws them: an entry that Word's list numbering
// numbers starts with its drawn number ("[%1]" of the third such entry is
// "[3]"); bullets and entries without numbering are their text.
std::vector<std::string> drawn_entries(const DocumentProfile& prof) {
    // Works on a copy, so the profile keeps the entries as typed and the numbering check can still
    // tell typed markers from drawn ones.
    std::vector<std::string> out = prof.reference_entries;
    const std::vector<std::string>& labels = prof.reference_entries_list_label;
    int ordinal = 0;
    // Entries beyond the end of the label list keep their plain text.
    for (std::size_t i = 0; i < out.size() && i < labels.size(); ++i) {
        if (labels[i].find('%') == std::string::npos) continue;
        // Counts labelled entries, not list positions: a bullet or an unlisted entry between two
        // numbered ones does not use up a number.
        ++ordinal;
        std::string label;
        // Copies the label character by character and puts the ordinal in place of each "%" and
        // digit pair; the extra step on k skips the digit. A "%" with no such digit after it is
        // copied as it stands.
        for (std::size_t k = 0; k < labels[i].size(); ++k) {
            if (labels[i][k] == '%' && k + 1 < labels[i].size() && labels[i][k + 1] >= '1' && labels[i][k + 1] <= '9') {
                label += std::to_string(ordinal);
                ++k;
            } else {
                label += labels[i][k];
            }
        }
        out[i] = label + " " + out[i];
    }
    return out;
}

// Where no entry size is set, the entries are set like the text: APA and
// MLA say so, and a list drawn 2 pt or more smaller or larger than the body
// stands out on a paper no guide sets otherwise (IEEE sets its references
// smaller). Held against the body size the target asks for, else the
// paper's own.
constexpr double ENTRY_SIZE_GAP_PT = 2.0;

void check_entry_size_against_text(CheckRun& run) {
    // When the target sets an entry size, check_entry_number reports on it under the same
    // dimension, so stepping aside here avoids two findings on one matter.
    if (run.target.reference_size_pt || run.prof.reference_entries.empty() || !run.prof.reference_size_pt) return;
    if (run.spec.reference.style_key == "IEEE" || style_prefix_is(run, "IEEE")) return;
    std::optional<double> body;
    std::string source = "doc";
    // The source changes from "doc" only when the target's body size converts to a number. If it
    // does not, body stays empty and the paper's own size is used below.
    if (const mq::Value* want = run.target.page.find("font_size_pt"); want && !want->is_none())
        if ((body = policy::to_real(*want))) source = policy::origin_of(run.target, "font_size_pt", "spec");
    if (!body) body = run.prof.font_size_pt;
    if (!body) return;
    const double got = *run.prof.reference_size_pt;
    // A gap of exactly 2 pt is reported: entries at 10 pt under text at 12 pt give a finding,
    // entries at 10.5 pt do not.
    if (std::fabs(got - *body) < ENTRY_SIZE_GAP_PT) return;
    run.add({.dimension = "reference_size",
             .severity = Severity::info,
             .message = "Reference entry font size",
             .expected = "Entries in the size of the text: " + format_g(*body) + " pt",
             .actual = py_format("The entries are %g pt, the text %g pt", got, *body),
             .source = source});
}

}  // namespace

// Runs the whole area in a fixed order: entry form and numbering, APA hints, layout values, new
// page, then the reference manager note. Each step adds its findings to the run, so the order of
// the calls is the order of the findings.
void check_reference_list(CheckRun& run) {
    const TargetProfile& target = run.target;
    const std::string style_name = target.reference_style && !target.reference_style->empty()
                                       ? *target.reference_style
                                       : std::string("Other");
    const std::string source = policy::origin_of(target, "reference_style", "spec");
    const std::vector<std::string>& entries = run.prof.reference_entries;

    // Pictures leave nothing for the entry checks to read, so this info takes the place of the
    // entry-form finding. The layout checks further down still run and report what they could not
    // measure.
    if (entries.empty() && run.prof.reference_entry_pictures > 0) {
        run.add({.dimension = "reference",
                 .severity = Severity::info,
                 .message = "Reference entries are pictures",
                 .expected = "Reference entries as text, so that their form can be checked",
                 .actual = py_format("The list under the heading is %d picture(s): its entries cannot be read; "
                                     "check them by eye, or paste them as text",
                                     run.prof.reference_entry_pictures),
                 .source = source});
    } else {
        // The entry form is judged on the entries with Word's numbers put in front, so a list
        // numbered "[1]" by Word reads like a typed one. numbering_finding goes back to the raw
        // entries, and either returns this finding or replaces it, so one of the two is added.
        Finding entry_form = policy::check_reference(style_name, drawn_entries(run.prof), &run.spec, source);
        run.add(numbering_finding(run, std::move(entry_form), style_name, source));
    }

    // Decided by the style guide of the run, not by the style name the target states. The hints
    // get the raw entries, without drawn numbers.
    if (run.spec.reference.style_key == "APA" && !entries.empty()) {
        for (Finding& hint : policy::apa_reference_content_hints(entries, run.prof.reference_entries_italic))
            run.add(std::move(hint));
        if (std::optional<Finding> bold = policy::apa_bold_entries(run.prof.reference_entries_bold))
            run.add(std::move(*bold));
    }

    check_hanging_indent(run);
    check_entry_font(run);
    using policy::SIZE_TOL_FAIL, policy::SIZE_TOL_WARN, policy::SPACING_TOL_FAIL, policy::SPACING_TOL_WARN,
        policy::SPACE_TOL_FAIL, policy::SPACE_TOL_WARN;
    // The rows fix the order of the four findings. The key in the third column must name the same
    // target field as the member pointer, as it is used to look up where the requirement came
    // from.
    const EntryNumberRow rows[] = {
        {&TargetProfile::reference_size_pt, &DocumentProfile::reference_size_pt, "reference_size_pt",
         "reference_size", "Reference entry font size", "pt", SIZE_TOL_FAIL, SIZE_TOL_WARN},
        {&TargetProfile::reference_line_spacing, &DocumentProfile::reference_line_spacing,
         "reference_line_spacing", "reference_spacing", "Reference entry line spacing", "x", SPACING_TOL_FAIL,
         SPACING_TOL_WARN},
        {&TargetProfile::reference_space_before_pt, &DocumentProfile::reference_space_before_pt,
         "reference_space_before_pt", "reference_space_before", "Reference entry space before", "pt",
         SPACE_TOL_FAIL, SPACE_TOL_WARN},
        {&TargetProfile::reference_space_after_pt, &DocumentProfile::reference_space_after_pt,
         "reference_space_after_pt", "reference_space_after", "Reference entry space after", "pt",
         SPACE_TOL_FAIL, SPACE_TOL_WARN},
    };
    for (const EntryNumberRow& row : rows) check_entry_number(run, row);
    check_entry_size_against_text(run);
    check_new_page(run);
    // Added after the checks above, which have judged the list like any other. It tells the reader
    // that those findings are to be settled in the manager's citation style.
    if (!run.prof.reference_manager.empty() && !entries.empty()) {
        const std::string& name = run.prof.reference_manager;
        run.add({.dimension = "reference_manager",
                 .severity = Severity::info,
                 .message = "Reference list made by " + name,
                 .expected = "Set numbering, hanging indent, font and spacing in " + name +
                             "'s citation style and refresh the bibliography",
                 .actual = "The list is a " + name + " bibliography field: " + name +
                           " rebuilds it on its next refresh, so a fix does not edit its entries",
                 .source = source});
    }
}

}  // namespace mq::engine::checker

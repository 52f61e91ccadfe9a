// The page number (present, where the requirement puts it, a field rather
// than typed text) and the style guide's wish that the reference list
// begin on a new page when the target says nothing about it. Neither
// attaches a fix action; the binding pass grants the page-number fix.
#include "engine/checker/page_numbers.h"

#include <array>
#include <vector>

#include "core/text.h"
#include "engine/checker/area_support.h"
#include "engine/checker/areas.h"
#include "engine/policy/compare.h"

namespace mq::engine::checker {

namespace {

// Both members are views, so a row must refer to text that outlives it; the string literals in
// PLACE_TEXT do.
struct PlaceText {
    std::string_view position;
    std::string_view text;
};

// The size is spelled out, so a further row needs the 3 raised as well. A position without a row
// still works, since page_number_place_text falls back to the position itself.
constexpr std::array<PlaceText, 3> PLACE_TEXT{{
    {"top-right", "top-right of the header"},
    {"bottom-center", "bottom-center of the footer"},
    {"bottom-right", "bottom-right of the footer"},
}};

// APA numbers every page, the title page too.
bool requires_number_on_first_page(const CheckRun& run) {
    // The key may be absent, so it is tested before it is read. It only has to begin with "APA" (a
    // key such as "APA7" would count), while the target's style must equal "APA" exactly.
    const std::optional<std::string_view> key = run.spec_key();
    return run.target.reference_style == "APA" || (key && key->starts_with("APA"));
}

}  // namespace

PageNumberRequirement page_number_requirement(const TargetProfile& target, const specs::StyleSpec& spec) {
    PageNumberRequirement req;
    // An empty text in the target counts as unset and lets the style's position through. If
    // neither gives one, the position stays empty and check_page_number reports nothing.
    if (target.page_number_position && !target.page_number_position->empty())
        req.position = *target.page_number_position;
    else if (spec.page_number_position)
        req.position = *spec.page_number_position;
    if (const std::string* entry = find_resolution(target, "page_number_position"))
        req.origin = origin_of_source(std::optional<std::string>(*entry));
    // This and the source below are derived from the origin, so the lookup has to come first.
    req.explicit_origin = policy::is_explicit_origin(req.origin);
    req.source = req.origin && !req.origin->empty() ? *req.origin : std::string("spec");
    return req;
}

std::string page_number_place_text(std::string_view position) {
    // The match is exact and case-sensitive: "top-right" becomes "top-right of the header", but
    // "Top-Right" comes back unchanged.
    for (const PlaceText& row : PLACE_TEXT)
        if (row.position == position) return std::string(row.text);
    return std::string(position);
}

// Adds one finding on presence and position, and possibly a second about a typed number.
void check_page_number(CheckRun& run) {
    const PageNumberRequirement req = page_number_requirement(run.target, run.spec);
    if (req.position.empty()) return;
    // Header and right stay in force when the layout lookup returns null.
    std::string_view want_part = "header";
    std::string_view want_align = "right";
    if (const PageNumberLayout* layout = find_page_number_layout(req.position)) {
        want_part = layout->part;
        want_align = layout->alignment;
    }
    const std::string place = page_number_place_text(req.position);
    const DocumentProfile& prof = run.prof;

    // Without a number there is no part, alignment or typed text to judge, so this finding ends
    // the check.
    if (!prof.page_number_present) {
        run.add({.dimension = "page_number",
                 .severity = policy::page_number_severity(req.source, run.target),
                 .message = "Page number",
                 .expected = "Page number at " + place,
                 .actual = past_cover(run, "No page number found in the header or footer"),
                 .source = req.source});
        return;
    }

    // A part or alignment the profile does not know is no fault. With header and right wanted, a
    // centered footer number gives two faults, joined as "Page number is placed in the footer and
    // center-aligned".
    std::vector<std::string> faults;
    if (prof.page_number_in && *prof.page_number_in != want_part) faults.push_back("placed in the " + *prof.page_number_in);
    if (prof.page_number_alignment && *prof.page_number_alignment != want_align)
        faults.push_back(*prof.page_number_alignment + "-aligned");
    // Exactly one of three findings follows. A wrong place comes first, so a misplaced number that
    // is also missing on page 1 is reported only for its position.
    if (!faults.empty()) {
        run.add({.dimension = "page_number",
                 .severity = policy::page_number_severity(req.source, run.target),
                 .message = "Page number position",
                 .expected = place,
                 .actual = past_cover(run, "Page number is " + text::join(faults, " and ")),
                 .source = req.source});
    } else if (prof.page_number_missing_on_first_page && requires_number_on_first_page(run)) {
        // Reached only when no placement fault was found; for styles other than APA a bare first
        // page falls through to the pass below.
        run.add({.dimension = "page_number",
                 .severity = policy::page_number_severity(req.source, run.target),
                 .message = "Page number",
                 .expected = "Page number at " + place + " on every page, the first included",
                 .actual = past_cover(
                     run, "No page number on page 1: the first page has a header of its own without one"),
                 .source = req.source});
    } else {
        run.add({.dimension = "page_number",
                 .severity = Severity::pass,
                 .message = "Page number",
                 .expected = place,
                 .actual = past_cover(run, "Present at " + place),
                 .source = req.source});
    }

    // Independent of the branches above: a well-placed typed number gets both a pass and this
    // note.
    if (prof.page_number_is_static) {
        run.add({.dimension = "page_number",
                 .severity = Severity::info,
                 .message = "Page number is typed, not automatic",
                 .expected = "An automatic PAGE field (so Word renumbers every page by itself)",
                 .actual = "Typed page number \"" + prof.page_number_static_text +
                           "\" \u2014 the fix replaces only the digits with a PAGE field and keeps the surrounding text",
                 .source = "doc"});
    }
}

void check_reference_page_break(CheckRun& run) {
    if (!run.spec.reference_new_page || run.target.reference_new_page) return;
    const std::string& label = run.reference_label;
    // Info is the ceiling here: the style guide's wish never yields a warning or failure.
    Severity sev = Severity::info;
    std::string actual;
    // Three states are told apart: absent, false and true. Absence must be ruled out before the
    // value is dereferenced in the next test.
    if (!run.prof.reference_new_page) {
        actual = "No reference section detected";
    } else if (!*run.prof.reference_new_page) {
        // The flow case wins over the unsure one when both are set. The parentheses keep the label
        // and the closing advice on all three wordings, because + binds tighter than the
        // conditional operator.
        actual = label +
                 (run.prof.reference_page_by_flow
                      ? " heading has no page break before it: only the text and empty lines above carry it "
                        "to a new page"
                  : run.prof.reference_page_unsure
                      ? " heading has no page break before it: cannot tell from the text whether the lines "
                        "above carry it to a new page"
                      : " heading does not begin on a new page") +
                 " (insert a page break before " + label + ")";
    } else {
        sev = Severity::pass;
        actual = "Starts on a new page";
    }
    run.add({.dimension = "reference_new_page",
             .severity = sev,
             .message = label + " on new page",
             .expected = label + " begin on a new page",
             .actual = actual,
             .source = "spec"});
}

}  // namespace mq::engine::checker

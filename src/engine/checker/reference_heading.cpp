// The heading above the reference list and the order of the entries. The
// heading is judged either by the target's own requirement (right after the
// reference list) or, when the target states nothing about it, by the APA
// or MLA style guide late in the run; never by both. The binding pass
// attaches the fixes.
#include <string>
#include <vector>

#include "core/text.h"
#include "engine/checker/areas.h"
#include "engine/policy/compare.h"
#include "engine/policy/reference_checks.h"

namespace mq::engine::checker {

namespace {

constexpr std::string_view HEADING_MESSAGE = "Reference heading format";

bool target_states_heading(const TargetProfile& target) {
    return target.reference_heading_bold.has_value() || target.reference_heading_centered.has_value();
}

// A list found without a heading over it (by its bibliography style or a
// manager's field) has no heading to judge: the finding says it is missing.
constexpr std::string_view NO_HEADING = "The list has no heading over it";

void check_heading_by_style(CheckRun& run) {
    const DocumentProfile& prof = run.prof;
    const specs::StyleSpec& spec = run.spec;
    if (prof.reference_entries.empty() || target_states_heading(run.target)) return;
    if (spec.reference.style_key != "APA" && spec.reference.style_key != "MLA") return;
    const std::string& label = run.reference_label;
    const bool forbid = spec.reference_heading_bold_mode == "forbid";
    const bool wants_bold = spec.reference_heading_bold.value_or(false);

    const std::string weight = forbid ? " and not bold" : wants_bold ? " and bold" : "";
    const std::string expected = label + " should be centered" + weight + " at the top of a new page";
    if (prof.reference_heading_missing) {
        run.add({.dimension = "reference_heading",
                 .severity = Severity::info,
                 .message = std::string(HEADING_MESSAGE),
                 .expected = "A '" + label + "' heading over the list, centered" + weight,
                 .actual = std::string(NO_HEADING),
                 .source = "spec"});
        return;
    }
    if (prof.reference_heading_is_style) {
        run.add({.dimension = "reference_heading",
                 .severity = Severity::pass,
                 .message = std::string(HEADING_MESSAGE),
                 .expected = label + " uses a Heading style" +
                             (spec.reference_heading_bold_mode == "require"
                                  ? " (bold/centered supplied by the style)"
                                  : " (centered, not bold supplied by the style)"),
                 .actual = "Uses a Heading style",
                 .source = "spec"});
        return;
    }
    std::vector<std::string> faults;
    if (forbid) {
        if (prof.reference_heading_bold) faults.emplace_back("bolded");
    } else if (wants_bold && !prof.reference_heading_bold) {
        faults.emplace_back("not bold");
    }
    if (!prof.reference_heading_centered) faults.emplace_back("not centered");
    if (faults.empty()) return;
    run.add({.dimension = "reference_heading",
             .severity = Severity::info,
             .message = std::string(HEADING_MESSAGE),
             .expected = expected,
             .actual = "The '" + label + "' heading is " + text::join(faults, " and "),
             .source = "spec"});
}

void check_entry_order(CheckRun& run) {
    const std::vector<std::string>& entries = run.prof.reference_entries;
    if (!run.spec.reference_alpha_sort_hint || entries.size() <= 1) return;
    const bool sorted = policy::is_sorted_alphabetically(entries);
    run.add(
        {.dimension = "reference_sort",
         .severity = sorted ? Severity::pass : Severity::info,
         .message = "Reference list order",
         .expected = "Entries sorted alphabetically by first author's surname",
         .actual =
             sorted
                 ? "Appears alphabetically ordered"
                 : "Entries do not appear to be in alphabetical order (MLA/APA require alphabetical order)",
         .source = "spec"});
}

}  // namespace

void check_reference_heading_target(CheckRun& run) {
    const TargetProfile& target = run.target;
    if (!target_states_heading(target)) return;
    std::string source;
    if (const std::string* entry = find_resolution(target, "reference_heading_bold"))
        source = *entry;
    else
        source = policy::origin_of(target, "reference_heading_centered", "school");

    std::vector<std::string> wanted;
    if (target.reference_heading_bold)
        wanted.emplace_back(*target.reference_heading_bold ? "bold" : "not bold");
    if (target.reference_heading_centered)
        wanted.emplace_back(*target.reference_heading_centered ? "centered" : "left-aligned");
    const std::string expected = text::join(wanted, ", ");

    const DocumentProfile& prof = run.prof;
    Finding f{.dimension = "reference_heading", .message = std::string(HEADING_MESSAGE), .source = source};
    if (prof.reference_entries.empty()) {
        f.severity = Severity::info;
        f.expected = expected;
        f.actual = "No reference section detected";
    } else if (prof.reference_heading_missing) {
        f.severity = Severity::info;
        f.expected = "A heading over the list: " + expected;
        f.actual = std::string(NO_HEADING);
    } else if (prof.reference_heading_is_style) {
        f.severity = Severity::pass;
        f.expected = expected + " (supplied by the Heading style)";
        f.actual = "Uses a Heading style";
    } else {
        // Each differing property is named by what the paper has.
        std::vector<std::string> faults;
        if (target.reference_heading_bold && prof.reference_heading_bold != *target.reference_heading_bold)
            faults.emplace_back(prof.reference_heading_bold ? "bolded" : "not bold");
        if (target.reference_heading_centered &&
            prof.reference_heading_centered != *target.reference_heading_centered)
            faults.emplace_back(prof.reference_heading_centered ? "centered" : "not centered");
        f.severity = faults.empty() ? Severity::pass : Severity::fail;
        f.expected = expected;
        f.actual = faults.empty() ? std::string("Matches") : "The heading is " + text::join(faults, " and ");
    }
    run.add(std::move(f));
}

// The words the guide heads its list with, lower case: APA's "References",
// MLA's "Works Cited" (or "Works Consulted" for sources read but not cited).
bool names_the_guides_list(std::string_view style_key, const std::string& heading) {
    std::string words = text::lower(text::strip(heading));
    while (!words.empty() && (words.back() == ':' || words.back() == '.')) words.pop_back();
    words = text::strip(words);
    if (style_key == "APA") return words == "references";
    if (style_key == "MLA") return words == "works cited" || words == "works consulted";
    return true;
}

// The list's heading in other words than the guide's ("Bibliography" under
// APA): the tool never rewrites it, the author is told the guide's label.
void check_heading_label(CheckRun& run) {
    const DocumentProfile& prof = run.prof;
    const std::string_view key = run.spec.reference.style_key;
    if (prof.reference_entries.empty() || prof.reference_heading_text.empty()) return;
    if (key != "APA" && key != "MLA") return;
    if (names_the_guides_list(key, prof.reference_heading_text)) return;
    const std::string& label = run.reference_label;
    // A dimension of its own: the fix formats the heading, never its words,
    // so this stays after a fix and says nothing of what the fix changed.
    run.add({.dimension = "reference_heading_label",
             .severity = Severity::info,
             .message = "Reference heading label",
             .expected = "The list is headed \"" + label + "\"",
             .actual = "The list is headed \"" + prof.reference_heading_text + "\"; the guide's label is \"" + label +
                       "\" (the tool never rewrites text: change the heading yourself)",
             .source = "spec"});
}

void check_reference_order_and_heading(CheckRun& run) {
    check_entry_order(run);
    check_heading_by_style(run);
    check_heading_label(run);
}

}  // namespace mq::engine::checker

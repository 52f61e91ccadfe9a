// The style guide's list of acceptable body fonts and the body size it pairs
// with each of them (only the APA records carry such a list). Every finding
// is advisory ("info" or "pass", source "spec") and none is fixable.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/checker/areas.h"
#include "engine/policy/compare.h"
#include "engine/specs/lookup.h"

namespace mq::engine::checker {

namespace {

using FontSizes = std::vector<std::pair<std::string, double>>;

// Prefers the list with sizes, giving entries such as "Calibri 11pt", and falls back to bare names
// when the record pairs no sizes.
std::string allowlist_text(const specs::StyleSpec& spec) {
    std::vector<std::string> parts;
    if (!spec.font_allowlist_sizes.empty()) {
        for (const auto& [name, size] : spec.font_allowlist_sizes)
            parts.push_back(name + " " + policy::pt_txt(std::optional<double>(size)) + "pt");
    } else {
        parts = spec.font_allowlist;
    }
    return "One of: " + text::join(parts, ", ");
}

// The body sizes per font, or the one dominant size of the body font.
FontSizes measured_sizes(const DocumentProfile& prof) {
    FontSizes sizes(prof.font_size_by_family.begin(), prof.font_size_by_family.end());
    // Dereferences the body font without a test. That holds because check_font_allowlist returns
    // early when the font is missing or empty, so this must not be called ahead of that guard.
    if (sizes.empty() && prof.font_size_pt) sizes.emplace_back(*prof.font_family, *prof.font_size_pt);
    return sizes;
}

std::string size_list(const FontSizes& sizes) {
    std::vector<std::string> parts;
    for (const auto& [name, size] : sizes) parts.push_back(py_format("%s %g pt", name, size));
    return text::join(parts, ", ");
}

}  // namespace

// Adds up to two notes, one for fonts outside the list and one for listed fonts in another size,
// or a single pass if neither applies. The binding pass has no entry for either dimension, so they
// stay without a fix.
void check_font_allowlist(CheckRun& run) {
    const specs::StyleSpec& spec = run.spec;
    const DocumentProfile& prof = run.prof;
    if (spec.font_allowlist.empty() || !prof.font_family || prof.font_family->empty()) return;

    // Both sides are lowered before the comparison, so "calibri" matches "Calibri"; apart from
    // case the names must be equal.
    std::vector<std::string> allowed;
    for (const std::string& name : spec.font_allowlist) allowed.push_back(text::lower(name));
    auto is_allowed = [&](const std::string& name) {
        return std::find(allowed.begin(), allowed.end(), text::lower(name)) != allowed.end();
    };
    const FontSizes sizes = measured_sizes(prof);
    std::vector<std::string> outside;
    for (const auto& [name, size] : sizes)
        if (!is_allowed(name)) outside.push_back(name);

    if (!outside.empty())
        run.add({.dimension = "font_allowlist",
                 .severity = Severity::info,
                 .message = "Body font (APA allowlist)",
                 .expected = allowlist_text(spec),
                 .actual = text::join(outside, ", ") +
                           " (APA permits a range of readable fonts; verify your school's requirement)",
                 .source = "spec"});

    // An explicit body size from the user, a school or an AI file is judged
    // by the body font size check instead.
    FontSizes wanted;
    // Filled in step with `wanted`, so entry n of both lists is the same font and the expected and
    // actual columns line up.
    FontSizes counterparts;
    if (!policy::origin_is_explicit(run.target, "font_size_pt")) {
        for (const auto& [name, size] : sizes) {
            // A font outside the list has no paired size to be held to and is already named in the
            // note above.
            if (!is_allowed(name)) continue;
            const std::optional<double> want = specs::size_for_font(name, spec.font_allowlist_sizes);
            // A zero on either side is treated as no size known, which avoids reporting a
            // difference against a value that says nothing.
            if (!want || *want == 0.0 || size == 0.0) continue;
            // The margin absorbs rounding only. Arial measured at 12 against a paired 11 differs
            // by 1 and is listed as "Arial 11 pt" wanted and "Arial 12 pt" found; 11.005 would
            // pass.
            if (std::fabs(size - *want) > 0.01) {
                wanted.emplace_back(name, *want);
                counterparts.emplace_back(name, size);
            }
        }
    }

    // A size difference rules out the pass. If the sizes agree but some font is outside the list,
    // neither branch runs and the earlier note stands alone.
    if (!wanted.empty()) {
        run.add(
            {.dimension = "font_size_by_font",
             .severity = Severity::info,
             .message =
                 std::string("Body text size for ") + (wanted.size() == 1 ? "this font" : "these fonts"),
             .expected = size_list(wanted),
             .actual =
                 size_list(counterparts) +
                 " (APA pairs each allowed font with a size, e.g. Times New Roman 12 pt / Calibri, Arial or "
                 "Georgia 11 pt; switching font is an option too)",
             .source = "spec"});
    } else if (outside.empty()) {
        // Stays empty only when no size was measured at all, neither per font nor for the body;
        // the finding then says that the size is inherited.
        std::vector<std::string> parts;
        for (const auto& [name, size] : sizes)
            parts.push_back(name + " " + policy::pt_txt(std::optional<double>(size)) + " pt");
        run.add({.dimension = "font_allowlist",
                 .severity = Severity::pass,
                 .message = "Body font (APA allowlist)",
                 .expected = allowlist_text(spec),
                 .actual = parts.empty()
                               ? std::string("font size is inherited from styles (no explicit run size)")
                               : text::join(parts, ", "),
                 .source = "spec"});
    }
}

}  // namespace mq::engine::checker

// The author block under the title: its font size (the size most of its
// text is drawn in, the others named) against the required author-block
// size and, as a hint, how many author lines were found. The
// block's text is never judged.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/text.h"
#include "engine/checker/area_support.h"
#include "engine/checker/areas.h"
#include "engine/policy/compare.h"

namespace mq::engine::checker {

namespace {

// A measured size within this of the requirement passes.
constexpr double BYLINE_TOL = 0.01;

}  // namespace

void check_byline(CheckRun& run) {
    std::optional<double> required;
    std::string source;
    if (run.target.byline_size_pt) {
        required = run.target.byline_size_pt;
        source = policy::origin_of(run.target, "byline_size_pt", "school");
    } else if (run.baseline) {
        required = run.spec.byline_size_pt;
        source = "spec";
    }
    if (!required) return;

    const std::optional<double> measured = run.prof.byline_size_pt;
    Severity sev;
    std::string actual;
    if (!measured) {
        sev = Severity::info;
        // Author lines found whose size cannot be read are no missing block.
        const int found = run.prof.byline_line_count;
        actual = found != 0 ? "Author block found (" + std::to_string(found) +
                                  " line(s)), but its font size could not be read"
                            : "No author block detected (no Author/Affiliation style and no title-page author lines)";
    } else {
        sev = std::fabs(*measured - *required) > BYLINE_TOL ? Severity::warn : Severity::pass;
        actual = pt_text(*measured);
        // A block drawn in more than one size is judged by the size most of
        // its text is in, and names the others: none of them passes.
        const std::vector<double>& others = run.prof.byline_other_sizes_pt;
        if (!others.empty()) {
            std::vector<std::string> named;
            for (double size : others) named.push_back(pt_text(size));
            actual += " for the largest part of its text; some of it is " + text::join(named, ", ");
            if (std::any_of(others.begin(), others.end(),
                            [&](double size) { return std::fabs(size - *required) > BYLINE_TOL; }))
                sev = Severity::warn;
        }
    }
    run.add({.dimension = "byline_size",
             .severity = sev,
             .message = "Author block font size",
             .expected = pt_text(*required),
             .actual = std::move(actual),
             .source = source});

    const int lines = run.prof.byline_line_count;
    if (lines != 0)
        run.add({.dimension = "byline_structure",
                 .severity = Severity::info,
                 .message = "Author block contents",
                 .expected = "Name / affiliation / city and country / e-mail or ORCID (IEEE convention)",
                 .actual =
                     py_format("%d author line(s) found; check that every author has all four parts", lines),
                 .source = source});
}

}  // namespace mq::engine::checker

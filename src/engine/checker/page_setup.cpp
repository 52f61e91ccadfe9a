// Page geometry against the target's page requirements: the four margins,
// the column count, the paper size and the header distance. Each judges
// one dimension only when the target sets it; the binding pass attaches the
// fix actions afterwards. Sections that hold only the cover pages opening
// the paper are not read, and the findings say so: the cover keeps its own
// page.
#include "core/numbers.h"
#include "engine/checker/area_support.h"
#include "engine/checker/areas.h"
#include "engine/policy/compare.h"
#include "engine/policy/tolerances.h"
#include "engine/profile/paper_size.h"
#include "engine/specs/catalogue.h"

namespace mq::engine::checker {

namespace {

using policy::cmp_margin;
using policy::cmp_num;
using policy::downgrade;
using policy::origin_of;

void check_margins(CheckRun& run) {
    for (const specs::MarginDim& row : specs::MARGIN_DIMS) {
        const mq::Value* required = run.target.page.find(row.field);
        if (!required) continue;
        // Margins are stored as numbers; a value of any other kind is no
        // requirement that can be judged.
        const std::optional<Number> want = policy::to_number(*required);
        if (!want) continue;
        const std::string origin = origin_of(run.target, row.field, "spec");
        std::optional<Number> measured;
        if (auto it = run.prof.margins.find(std::string(row.side)); it != run.prof.margins.end() && it->second)
            measured = Number(*it->second);
        const policy::Judgement j = cmp_margin(measured, *want);
        run.add({.dimension = "margins",
                 .severity = downgrade(j.severity, origin, true, "margins", run.spec_key()),
                 .message = std::string(row.side) + " margin",
                 .expected = want->str() + std::string(policy::MARGIN_INCH_MARK),
                 .actual = past_cover(run, j.actual),
                 .source = origin});
    }
}

std::string columns_text(std::int64_t n) { return py_format("%d column%s", n, n == 1 ? "" : "s"); }

void check_columns(CheckRun& run) {
    if (!run.target.columns) return;
    const std::int64_t want = *run.target.columns;
    const std::int64_t got = run.prof.columns.value_or(1);
    run.add({.dimension = "columns",
             .severity = want == got ? Severity::pass : Severity::warn,
             .message = "Column layout",
             .expected = columns_text(want),
             .actual = columns_text(got),
             .source = origin_of(run.target, "columns", "spec")});
}

void check_paper_size(CheckRun& run) {
    if (!run.target.paper_size || run.target.paper_size->empty()) return;
    const std::string& want = *run.target.paper_size;
    const std::string origin = origin_of(run.target, "paper_size", "spec");
    const std::string desc = describe_paper_size(run.prof.paper_width_in, run.prof.paper_height_in);
    Severity sev;
    std::string actual;
    if (!run.prof.paper_size && desc == "unknown") {
        sev = Severity::info;
        actual = "Could not read the page size";
    } else {
        sev = run.prof.paper_size == want ? Severity::pass : Severity::warn;
        actual = desc;
    }
    run.add({.dimension = "paper_size",
             .severity = downgrade(sev, origin, true, "paper_size", run.spec_key()),
             .message = "Paper size",
             .expected = want,
             .actual = past_cover(run, actual),
             .source = origin});
}

}  // namespace

void check_margins_columns_paper(CheckRun& run) {
    check_margins(run);
    check_columns(run);
    check_paper_size(run);
}

void check_header_distance(CheckRun& run) {
    const mq::Value* required = run.target.page.find("header_distance_in");
    if (!required || required->is_none()) return;
    const std::optional<double> want = policy::to_real(*required);
    if (!want) return;
    const std::string origin = origin_of(run.target, "header_distance_in", "spec");
    policy::Judgement j;
    if (!run.prof.header_distance_in)
        j = {Severity::info, "Could not read (document has no section header distance set)"};
    else
        j = cmp_num(Number(*run.prof.header_distance_in), Number(*want), policy::HEADER_TOL_FAIL,
                    policy::HEADER_TOL_WARN, policy::INCH_MARK);
    run.add({.dimension = "header_distance",
             .severity = downgrade(j.severity, origin, true, "header_distance", run.spec_key()),
             .message = "Header distance from top",
             .expected = float_repr(*want) + std::string(policy::INCH_MARK),
             .actual = past_cover(run, j.actual),
             .source = origin});
}

}  // namespace mq::engine::checker

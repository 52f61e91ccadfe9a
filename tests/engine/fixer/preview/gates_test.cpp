/*
 * Checks how a list of findings decides whether heading and reference changes may be planned, and
 * at which heading levels. The two "reported" questions look at a finding's own dimension and
 * severity, while the scope is gathered from the levels in its fix action. A null list and an
 * empty list give different scopes: null means no restriction, empty means no level at all.
 */
#include "engine/fixer/preview/gates.h"

#include <gtest/gtest.h>

namespace mq::engine::fixer {
namespace {

// With `with_fix` false the finding has no action, so `levels` is dropped.
Finding heading(Severity sev, std::vector<int> levels, bool with_fix = true) {
    Finding f{"heading", sev, "Heading format"};
    if (with_fix) f.fix = FixAction{"heading", {}, "", std::move(levels)};
    return f;
}

TEST(FindingsGates, AbsentFindingsOpenNothingButLeaveTheScopeUnrestricted) {
    EXPECT_FALSE(heading_problems_reported(nullptr));
    EXPECT_FALSE(reference_problems_reported(nullptr));
    EXPECT_EQ(heading_scope(nullptr), std::nullopt);
    const std::vector<Finding> none;
    EXPECT_FALSE(heading_problems_reported(&none));
    EXPECT_EQ(heading_scope(&none), std::set<int>{});
}

TEST(FindingsGates, PassingFindingsAreNeverEvidence) {
    struct Case {
        const char* name;
        std::vector<Finding> findings;
        bool heading_reported;
        std::set<int> scope;
    };
    // The finding's dimension is changed but its action still says "heading". The last row
    // therefore reports no heading problem, yet puts level 4 in scope.
    Finding other_dim = heading(Severity::fail, {4});
    other_dim.dimension = "heading_structure";
    const Case cases[] = {
        {"pass with levels", {heading(Severity::pass, {2})}, false, {}},
        {"warn beside pass", {heading(Severity::warn, {3}), heading(Severity::pass, {1})}, true, {3}},
        {"fail without levels", {heading(Severity::fail, {})}, true, {}},
        {"fail without fix", {heading(Severity::fail, {}, false)}, true, {}},
        {"negative levels dropped, 0 (the section headings) kept, repeats once",
         {heading(Severity::fail, {0, -1, 2}), heading(Severity::info, {2})},
         true, {0, 2}},
        {"fix action of another finding's dimension", {other_dim}, false, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(heading_problems_reported(&c.findings), c.heading_reported);
        EXPECT_EQ(heading_scope(&c.findings), c.scope);
    }
}

TEST(FindingsGates, AnyNonPassingReferenceFindingAllowsRewriting) {
    // An info finding is enough, but a failing "reference_font" does not count as "reference".
    const std::vector<Finding> info{{"reference", Severity::info, "Reference entries"}};
    const std::vector<Finding> pass{{"reference", Severity::pass, "Reference entries"},
                                    {"reference_font", Severity::fail, "Reference font"}};
    EXPECT_TRUE(reference_problems_reported(&info));
    EXPECT_FALSE(reference_problems_reported(&pass));
}

}  // namespace
}  // namespace mq::engine::fixer

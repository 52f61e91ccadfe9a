/*
 * Feeds hand-built profiles and targets to check_byline through run_areas and compares the
 * complete list of findings. The profile carries a measured size and a line count, the target a
 * required size and the origin of that requirement. The size finding comes first, and the contents
 * hint follows it when author lines were counted. The first test varies the measurement against a
 * fixed 11 pt requirement; the second keeps the measurement simple and varies where the
 * requirement comes from.
 */
#include <gtest/gtest.h>

#include "area_run.h"
#include "engine/questionnaire/spec_target.h"

namespace mq::engine::checker {
namespace {

// Whole findings are compared, so this text and the next must match the checker's wording to the
// character.
const char* const STRUCTURE_EXPECTED =
    "Name / affiliation / city and country / e-mail or ORCID (IEEE convention)";
const char* const NO_BLOCK =
    "No author block detected (no Author/Affiliation style and no title-page author lines)";

// Size and line count are independent: nullopt with one line describes a block that was found but
// whose size could not be read.
DocumentProfile byline(std::optional<double> size, int lines) {
    DocumentProfile p{};
    p.byline_size_pt = size;
    p.byline_line_count = lines;
    return p;
}

TargetProfile requiring(double size, const char* origin) {
    TargetProfile t{};
    t.byline_size_pt = size;
    // An empty origin stores no entry at all, which is how the second test reaches the default
    // source. The pointer is dereferenced, so it must not be null.
    if (*origin) t.resolution["byline_size_pt"] = origin;
    return t;
}

TEST(Byline, SizeThenContentsHint) {
    struct Case {
        const char* name;
        std::optional<double> size;
        int lines;
        std::vector<Finding> want;
    };
    // The tolerance ends between 11.01 and 11.02: a difference of 0.01 passes, 0.02 warns. The
    // actual text keeps the measured digits even when the size passes.
    const Case cases[] = {
        {"matching size, no lines",
         11.0,
         0,
         {{"byline_size", Severity::pass, "Author block font size", "11 pt", "11 pt", "user"}}},
        {"11.01 passes",
         11.01,
         0,
         {{"byline_size", Severity::pass, "Author block font size", "11 pt", "11.01 pt", "user"}}},
        {"smaller, three lines",
         10.0,
         3,
         {{"byline_size", Severity::warn, "Author block font size", "11 pt", "10 pt", "user"},
          {"byline_structure", Severity::info, "Author block contents", STRUCTURE_EXPECTED,
           "3 author line(s) found; check that every author has all four parts", "user"}}},
        {"11.02 warns",
         11.02,
         0,
         {{"byline_size", Severity::warn, "Author block font size", "11 pt", "11.02 pt", "user"}}},
        {"no block, no lines",
         std::nullopt,
         0,
         {{"byline_size", Severity::info, "Author block font size", "11 pt", NO_BLOCK, "user"}}},
        {"no size but lines: the block is found, its size unread, and the hint still follows",
         std::nullopt,
         1,
         {{"byline_size", Severity::info, "Author block font size", "11 pt",
           "Author block found (1 line(s)), but its font size could not be read", "user"},
          {"byline_structure", Severity::info, "Author block contents", STRUCTURE_EXPECTED,
           "1 author line(s) found; check that every author has all four parts", "user"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run_areas(byline(c.size, c.lines), requiring(11.0, "user"), check_byline), c.want);
    }
}

TEST(Byline, WhereTheRequirementComesFrom) {
    // No resolution entry: "school".
    EXPECT_EQ(run_areas(byline(11.0, 0), requiring(11.0, ""), check_byline)[0].source, "school");

    // Baseline: the style guide's size, source "spec".
    TargetProfile ieee{};
    // No size is set here, so the 11 pt expected below comes from the style guide, and the hint
    // takes over the same "spec" source.
    ieee.spec_key = "IEEE-Conference";
    EXPECT_EQ(run_areas(byline(10.0, 2), ieee, check_byline),
              (std::vector<Finding>{
                  {"byline_size", Severity::warn, "Author block font size", "11 pt", "10 pt", "spec"},
                  {"byline_structure", Severity::info, "Author block contents", STRUCTURE_EXPECTED,
                   "2 author line(s) found; check that every author has all four parts", "spec"}}));

    // The same style reached without a baseline: nothing at all.
    TargetProfile refs_only{};
    refs_only.reference_style = "IEEE";
    EXPECT_TRUE(run_areas(byline(10.0, 2), refs_only, check_byline).empty());
    // A baseline whose style guide has no byline size: nothing either.
    EXPECT_TRUE(run_areas(byline(10.0, 2), target_from_spec("MLA"), check_byline).empty());
}

}  // namespace
}  // namespace mq::engine::checker

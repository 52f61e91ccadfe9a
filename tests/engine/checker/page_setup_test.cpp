/*
 * Pins the texts, severities and sources of findings on margins, columns, paper size and header
 * distance. Each case pairs a measured profile with a target, runs one area function on a fresh
 * CheckRun and compares the complete list of findings in order. A value that could not be read
 * gives an info finding or, for columns, a default, while a requirement the target lacks gives no
 * finding. Requirements that come from a style guide are softened to info for margins, paper size
 * and header distance, but not for columns.
 */
#include <gtest/gtest.h>

#include <functional>

#include "checker_fixtures.h"
#include "engine/checker/areas.h"

namespace mq::engine::checker {
namespace {

using mq::engine::fixtures::page_target;

// Takes the area as a plain function pointer, so margins, columns and paper share one entry point
// and header distance uses another.
std::vector<Finding> run_area(void (*area)(CheckRun&), const DocumentProfile& prof, const TargetProfile& target) {
    CheckRun run(prof, target);
    area(run);
    return run.findings;
}

// A side passed as empty gets no key in the margins map, which is how an unreadable margin is
// represented. Bottom and right are left out throughout, and no target here asks for them.
DocumentProfile margins_profile(std::optional<double> top, std::optional<double> left) {
    DocumentProfile p{};
    if (top) p.margins["top"] = *top;
    if (left) p.margins["left"] = *left;
    return p;
}

TEST(MarginFindings, TextsSeveritiesAndSources) {
    struct Case {
        const char* name;
        DocumentProfile prof;
        TargetProfile target;
        std::vector<Finding> want;
    };
    // One requirement is a double and the other an integer on purpose: margin texts keep the
    // number as given, so they read 1.0" and 1".
    TargetProfile apa_spec = page_target({{"margin_top_in", 1.0}, {"margin_left_in", 1}}, "spec");
    apa_spec.spec_key = "APA-Student";
    // For a school requirement of 1.0, a measured 1.02 passes, 1.08 (off by 0.08) warns and 1.5
    // (off by 0.50) fails. The same 1.5 against a requirement with origin "spec" gives only info.
    // An empty origin is also reported with source "spec".
    const Case cases[] = {
        {"met, integer requirement keeps its text", margins_profile(1.0, 1.02),
         page_target({{"margin_top_in", 1.0}, {"margin_left_in", 1}}),
         {{"margins", Severity::pass, "top margin", "1.0\"", "1.0\"", "school"},
          {"margins", Severity::pass, "left margin", "1\"", "1.02\"", "school"}}},
        {"school requirement stays strict", margins_profile(1.5, 1.08),
         page_target({{"margin_top_in", 1.0}, {"margin_left_in", 1.0}}),
         {{"margins", Severity::fail, "top margin", "1.0\"", "1.5\" (deviation 0.50\")", "school"},
          {"margins", Severity::warn, "left margin", "1.0\"", "1.08\" (deviation 0.08\")", "school"}}},
        {"style-guide requirement is advisory", margins_profile(1.5, 1.0), apa_spec,
         {{"margins", Severity::info, "top margin", "1.0\"", "1.5\" (deviation 0.50\")", "spec"},
          {"margins", Severity::pass, "left margin", "1\"", "1.0\"", "spec"}}},
        {"missing side, no resolution entry", margins_profile(1.0, std::nullopt),
         page_target({{"margin_left_in", 1.25}}, ""),
         {{"margins", Severity::info, "left margin", "1.25\"",
           "Could not read (document may have no section or be protected)", "spec"}}},
        {"no margin keys", margins_profile(1.0, 1.0), page_target({{"font_size_pt", 12.0}}), {}},
        {"a cover's own section is named as left out",
         [] {
             // A cover section adds a remark to the measured text, and the margin is still judged
             // as met.
             DocumentProfile p = margins_profile(1.0, 1.0);
             p.cover_sections = 1;
             return p;
         }(),
         page_target({{"margin_top_in", 1.0}}),
         {{"margins", Severity::pass, "top margin", "1.0\"", "1.0\" (the cover's own section is left as it is)",
           "school"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run_area(&check_margins_columns_paper, c.prof, c.target), c.want);
    }
}

TEST(ColumnAndPaperFindings, TextsAndSeverities) {
    DocumentProfile letter{};
    letter.paper_size = "Letter";
    letter.paper_width_in = 8.5;
    letter.paper_height_in = 11.0;
    letter.columns = 1;
    // Has dimensions but no paper name, so the finding must fall back to the measured size,
    // printed with two decimals as 8.00 x 10.00.
    DocumentProfile odd{};
    odd.paper_width_in = 8.0;
    odd.paper_height_in = 10.0;
    // Nothing is measured here. Columns then count as 1, so a wish for 2 still warns, whereas an
    // unread paper size yields info instead of a mismatch.
    DocumentProfile unread{};

    // Builds a target without margin keys, so check_margins_columns_paper returns column and paper
    // findings only. An empty origin leaves both resolution entries out, and the findings then
    // carry "spec".
    auto target = [](std::optional<std::int64_t> columns, std::optional<std::string> paper, const char* origin) {
        TargetProfile t{};
        t.columns = columns;
        t.paper_size = paper;
        if (*origin) {
            t.resolution["columns"] = origin;
            t.resolution["paper_size"] = origin;
        }
        t.spec_key = "MLA";
        return t;
    };
    struct Case {
        const char* name;
        // Rows point at the profiles above instead of copying them, so those locals must stay
        // declared before the table and outlive the loop.
        const DocumentProfile* prof;
        TargetProfile target;
        std::vector<Finding> want;
    };
    // A column mismatch warns for user, school and spec origins alike. A differing paper size
    // warns for a school origin and drops to info for "spec". The singular is used for 1 alone, so
    // 0 reads "0 columns".
    const Case cases[] = {
        {"two columns wanted, none measured; A4 wanted", &unread, target(2, "A4", "user"),
         {{"columns", Severity::warn, "Column layout", "2 columns", "1 column", "user"},
          {"paper_size", Severity::info, "Paper size", "A4", "Could not read the page size", "user"}}},
        {"style guide columns still warn; paper advisory", &letter, target(2, "A4", "spec"),
         {{"columns", Severity::warn, "Column layout", "2 columns", "1 column", "spec"},
          {"paper_size", Severity::info, "Paper size", "A4", "Letter", "spec"}}},
        {"zero columns is plural; a school paper size", &letter, target(0, "A4", "school"),
         {{"columns", Severity::warn, "Column layout", "0 columns", "1 column", "school"},
          {"paper_size", Severity::warn, "Paper size", "A4", "Letter", "school"}}},
        {"met", &letter, target(1, "Letter", ""),
         {{"columns", Severity::pass, "Column layout", "1 column", "1 column", "spec"},
          {"paper_size", Severity::pass, "Paper size", "Letter", "Letter", "spec"}}},
        {"non-standard page", &odd, target(std::nullopt, "Letter", "school"),
         {{"paper_size", Severity::warn, "Paper size", "Letter", "non-standard (8.00 x 10.00 in)", "school"}}},
        {"empty paper name is no requirement", &letter, target(std::nullopt, "", "school"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run_area(&check_margins_columns_paper, *c.prof, c.target), c.want);
    }
}

TEST(HeaderDistanceFindings, TextsAndPresence) {
    DocumentProfile half{};
    half.header_distance_in = 0.5;
    DocumentProfile far{};
    far.header_distance_in = 0.7;
    DocumentProfile unread{};
    struct Case {
        const char* name;
        const DocumentProfile* prof;
        TargetProfile target;
        std::vector<Finding> want;
    };
    // Unlike margins, an integer requirement is printed as a decimal: 1 becomes 1.0. Measured 0.5
    // against 0.45 passes, 0.7 against 0.6 warns and 0.5 against 1 fails, while 0.7 against a
    // style guide's 0.5 is only info. Text such as "0.6" is read as a number, and a key holding an
    // empty Value counts as no requirement. The origin "school-comment" is kept as the source
    // here, not shortened to "school".
    const Case cases[] = {
        {"met, integer requirement converted", &half, page_target({{"header_distance_in", 1}}, "school-comment"),
         {{"header_distance", Severity::fail, "Header distance from top", "1.0\u2033",
           "0.5\u2033 (deviation 0.50)", "school-comment"}}},
        {"within warning", &half, page_target({{"header_distance_in", 0.45}}),
         {{"header_distance", Severity::pass, "Header distance from top", "0.45\u2033", "0.5\u2033", "school"}}},
        {"numeric text accepted", &far, page_target({{"header_distance_in", "0.6"}}),
         {{"header_distance", Severity::warn, "Header distance from top", "0.6\u2033",
           "0.7\u2033 (deviation 0.10)", "school"}}},
        {"style guide advisory", &far, page_target({{"header_distance_in", 0.5}}, "spec"),
         {{"header_distance", Severity::info, "Header distance from top", "0.5\u2033",
           "0.7\u2033 (deviation 0.20)", "spec"}}},
        {"unmeasured", &unread, page_target({{"header_distance_in", 0.5}}),
         {{"header_distance", Severity::info, "Header distance from top", "0.5\u2033",
           "Could not read (document has no section header distance set)", "school"}}},
        {"present without a value", &half, page_target({{"header_distance_in", mq::Value()}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run_area(&check_header_distance, *c.prof, c.target), c.want);
    }
}

}  // namespace
}  // namespace mq::engine::checker

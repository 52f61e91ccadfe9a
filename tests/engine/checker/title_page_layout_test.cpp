/*
 * Runs check_title_page_layout on small document and target profiles and compares the findings it
 * returns, text included. Setup helpers return lambdas: one kind fills the DocumentProfile with
 * what was read from a paper, the other fills the TargetProfile with what is required. The harness
 * takes them in rows, and a row with an empty list expects no finding. A requirement comes either
 * from the target's own fields, with its origin kept in the resolution map, or from the style
 * guide named by spec_key, which is reported as "spec".
 */
#include <gtest/gtest.h>

#include "engine/checker/area_harness.h"

namespace mq::engine::checker {
namespace {

using harness::F;
using enum Severity;

constexpr const char* OWN_PAGE = "Title page on its own page";
constexpr const char* LAYOUT = "Title page position and spacing";
constexpr const char* TEXT_PAGE = "Text starts on a new page";

// The lambda copies its arguments because it runs after own_page has returned; references would
// point at dead parameters. Without an origin the resolution map is left untouched, and the
// expected finding then gives "school" as its source.
auto own_page(std::optional<bool> want, const char* origin = nullptr) {
    return [=](TargetProfile& t) {
        t.title_page_new_page = want;
        if (origin) t.resolution["title_page_new_page"] = origin;
    };
}

// Marks the title page as detected, since the check reports nothing about it otherwise. An empty
// optional stands for a following paragraph that could not be read, unlike false, which means a
// break is known to be absent.
auto next_break(std::optional<bool> got) {
    return [=](DocumentProfile& p) {
        p.title_page_detected = true;
        p.tp_next_break_before = got;
    };
}

// Equal want and got values pass, different ones warn, and an unreadable break gives info
// whichever way the requirement points. The last row sets reference_style without spec_key and
// expects nothing, so naming a style does not by itself bring in that guide's requirements.
TEST(TitlePageOwnPageCheck, RequirementAgainstTheBreak) {
    const std::string occupies = "The title page occupies its own page";
    const std::string no_forced = "No forced page break after the title page";
    harness::expect_cases(
        &check_title_page_layout,
        {
            {"required, the next section continues",
             next_break(false),
             own_page(true, "user"),
             {F(warn, "title_page_new_page", OWN_PAGE, occupies + " (a page break follows it)",
                "The next section continues on the title page", "user")}},
            {"required and met",
             next_break(true),
             own_page(true, "user"),
             {F(pass, "title_page_new_page", OWN_PAGE, occupies, "Matches", "user")}},
            {"required, unreadable",
             next_break(std::nullopt),
             own_page(true),
             {F(info, "title_page_new_page", OWN_PAGE, occupies,
                "Could not read the paragraph that follows the title page", "school")}},
            {"no break wanted, a break follows",
             next_break(true),
             own_page(false),
             {F(warn, "title_page_new_page", OWN_PAGE, no_forced,
                "A page break already follows the title page", "school")}},
            // The expected text states the requirement: no break, not a required one.
            {"no break wanted and none there",
             next_break(false),
             own_page(false),
             {F(pass, "title_page_new_page", OWN_PAGE, no_forced, "Matches", "school")}},
            {"no break wanted, unreadable",
             next_break(std::nullopt),
             own_page(false, "ai_import"),
             {F(info, "title_page_new_page", OWN_PAGE, no_forced,
                "Could not read the paragraph that follows the title page", "ai_import")}},
            {"no title page detected",
             [](DocumentProfile& p) { p.tp_next_break_before = false; },
             own_page(true),
             {}},
            {"outside baseline the style guide requires nothing",
             next_break(false),
             [](TargetProfile& t) { t.reference_style = "APA"; },
             {}},
        });
}

// An APA student paper at 12 pt double-spaced: one line is 24 pt, the title
// sits 3 to 4 lines down (66 to 102 pt with the quarter-line tolerance), one
// blank line follows it (18 to 30 pt).
void apa_student(TargetProfile& t) {
    t.spec_key = "APA-Student";
    t.page["font_size_pt"] = 12.0;
    t.page["line_spacing"] = 2.0;
}

// An empty field means the measure could not be read, which differs from 0.0, a reading that can
// pass or fail. Designated initializers may skip fields but must follow the declaration order, so
// moving a field here can stop the rows below from compiling.
struct Spacing {
    std::optional<double> before{};
    std::optional<double> after{};
    std::optional<int> gap{};
    std::optional<double> author_max{};
    std::optional<double> lead{};  // empty paragraphs above the title
};

// The page break is fixed at true so that the own-page part gives the same pass in each style
// guide row, and just the layout finding changes.
auto title_page(Spacing s) {
    return [=](DocumentProfile& p) {
        p.title_page_detected = true;
        p.tp_next_break_before = true;
        p.tp_title_space_before_pt = s.before;
        p.tp_title_space_after_pt = s.after;
        p.tp_author_gap_paragraphs = s.gap;
        p.tp_author_space_max_pt = s.author_max;
        p.tp_title_lead_pt = s.lead;
    };
}

// One line is 27.6 pt in these rows. Three to four lines are therefore 82.8 to 110.4 pt, and a
// quarter line of tolerance, 6.9 pt, widens this to 75.9 to 117.3 pt. The blank line after the
// title works the same way: 27.6 pt give or take 6.9 pt accepts 20.7 to 34.5 pt. The boundary rows
// sit on these limits or 0.1 pt outside them.
TEST(TitlePageLayoutCheck, StyleGuidePlan) {
    // The style guide also wants the title page to stand alone, so a row with a detected title
    // page has to list this finding before the layout one.
    const Finding own_page_met =
        F(pass, "title_page_new_page", OWN_PAGE, "The title page occupies its own page", "Matches", "spec");
    const std::string expected =
        "Title 3-4 lines below the top margin; one blank line after the title; no extra paragraph spacing";
    auto layout = [&](Severity sev, std::string actual) {
        return std::vector<Finding>{own_page_met,
                                    F(sev, "title_page_layout", LAYOUT, expected, actual, "spec")};
    };
    // The range in the message is the plain 3 to 4 lines rounded to whole points, without the
    // tolerance. That is why 75.9 pt passes although the text names 83 pt as the lower end.
    const std::string too_high = "title sits 75.8 pt below the top margin (expected 3-4 lines = 83-110 pt)";
    // Two things count as the blank line: an empty paragraph, as in the first row with gap 1 and
    // no space after, or a space after of about one line. Extra spacing passes at 0.5 pt and warns
    // at 0.6 pt. The title's position is lead plus its own space before, so 96.0 + 24.0 = 120.0 pt
    // lies past 117.3 pt and warns.
    harness::expect_cases(
        &check_title_page_layout,
        {
            {"met, a blank paragraph after the title",
             title_page({.before = 82.8, .after = 0.0, .gap = 1, .author_max = 0.5}), apa_student,
             layout(
                 pass,
                 "title 82.8 pt below the top margin, blank line between the title and the author names, no "
                 "extra paragraph spacing")},
            {"at the low ends", title_page({.before = 75.9, .after = 20.7, .gap = 0, .author_max = 0.0}),
             apa_student,
             layout(pass,
                    "title 75.9 pt below the top margin, blank line after the title, no extra paragraph "
                    "spacing")},
            {"at the high ends", title_page({.before = 117.3, .after = 34.5, .author_max = 0.0}), apa_student,
             layout(pass,
                    "title 117.3 pt below the top margin, blank line after the title, no extra paragraph "
                    "spacing")},
            {"just past the low end", title_page({.before = 75.8, .after = 27.6, .author_max = 0.0}),
             apa_student, layout(warn, "Title page: " + too_high)},
            {"every problem", title_page({.before = 60.0, .after = 12.0, .gap = 0, .author_max = 6.0}),
             apa_student,
             layout(
                 warn,
                 "Title page: title sits 60.0 pt below the top margin (expected 3-4 lines = 83-110 pt), no "
                 "blank "
                 "line between the title and the author names (title space after 12.0 pt, expected about "
                 "1 line = "
                 "28 pt), extra paragraph spacing 6.0 pt between title page elements (expected 0)")},
            {"just past the high ends", title_page({.before = 117.4, .after = 34.6, .author_max = 0.6}),
             apa_student,
             layout(warn,
                    "Title page: title sits 117.4 pt below the top margin (expected 3-4 lines = 83-110 pt), "
                    "no blank "
                    "line between the title and the author names (title space after 34.6 pt, expected about "
                    "1 line = "
                    "28 pt), extra paragraph spacing 0.6 pt between title page elements (expected 0)")},
            // Four empty double-spaced lines over the title, each drawn 27.6 pt high,
            // place it four lines down.
            {"placed by empty paragraphs above it",
             title_page({.before = 0.0, .after = 27.6, .author_max = 0.0, .lead = 110.4}), apa_student,
             layout(pass,
                    "title 110.4 pt below the top margin, blank line after the title, no extra paragraph "
                    "spacing")},
            {"empty paragraphs and its own space add up",
             title_page({.before = 24.0, .after = 24.0, .author_max = 0.0, .lead = 96.0}), apa_student,
             layout(warn,
                    "Title page: title sits 120.0 pt below the top margin (expected 3-4 lines = 83-110 pt)")},
            // A layout passes on what was read of it, and is not measured
            // where nothing of it was.
            {"one part read passes on it", title_page({.before = 82.8}), apa_student,
             layout(
                 pass,
                 "title 82.8 pt below the top margin, could not read the title's space after, could not read "
                 "the extra paragraph spacing")},
            {"nothing readable is not measured", title_page({}), apa_student,
             layout(
                 info,
                 "Could not be measured: could not read the title's space before, the title's space after, "
                 "the extra paragraph spacing")},
            {"no title page detected", {}, apa_student, {}},
        });
}

// No spec_key is set here, so position and blank line are not required, and a title 200 pt down
// raises no complaint. The expected text shrinks to the one part that is judged.
TEST(TitlePageLayoutCheck, TargetZeroExtraSpacing) {
    // False is no requirement here and gives no finding even with 12 pt of extra spacing. This
    // differs from title_page_new_page, where false asks for the absence of a break and can warn.
    auto zero = [](std::optional<bool> v, const char* origin = nullptr) {
        return [=](TargetProfile& t) {
            t.title_page_zero_extra_spacing = v;
            if (origin) t.resolution["title_page_zero_extra_spacing"] = origin;
        };
    };
    harness::expect_cases(
        &check_title_page_layout,
        {
            {"required by a questionnaire",
             title_page({.before = 200.0, .author_max = 12.0}),
             zero(true, "user"),
             {F(warn, "title_page_layout", LAYOUT, "No extra paragraph spacing",
                "Title page: extra paragraph spacing 12.0 pt between title page elements (expected 0)",
                "user")}},
            {"no origin recorded",
             title_page({.author_max = 0.0}),
             zero(true),
             {F(pass, "title_page_layout", LAYOUT, "No extra paragraph spacing", "no extra paragraph spacing",
                "school")}},
            {"false asks for nothing", title_page({.author_max = 12.0}), zero(false), {}},
        });
}

auto text_page(std::optional<bool> want, const char* origin = nullptr) {
    return [=](TargetProfile& t) {
        t.text_new_page = want;
        if (origin) t.resolution["text_new_page"] = origin;
    };
}

// Leaves title_page_detected alone, so the title page parts stay silent and a row can list the
// text_new_page finding by itself. The baseline row relies on this, because the style guide would
// otherwise add its own-page and layout findings.
auto abstract_then(std::optional<bool> got, bool has_abstract = true) {
    return [=](DocumentProfile& p) {
        p.has_abstract = has_abstract;
        p.text_break_before = got;
    };
}

// Want and got decide the outcome as they do for the title page, with one more gate: a paper
// without an abstract gets no finding even when a new page is required. An abstract with an empty
// break means that its text was found but its end was not, which gives info for either
// requirement.
TEST(TextNewPageCheck, RequirementAgainstTheBreak) {
    const std::string starts = "The body starts on a new page after the abstract";
    const std::string may_continue = "The body may continue right after the abstract";
    const std::string unreadable =
        "Abstract text is there, but no keywords line, page break or heading marks where the abstract ends, "
        "so the section "
        "cannot be "
        "located \u2014 cannot tell whether the body starts on a new page";
    harness::expect_cases(&check_title_page_layout,
                          {
                              {"required, the body continues",
                               abstract_then(false),
                               text_page(true, "school-comment"),
                               {F(warn, "text_new_page", TEXT_PAGE, starts,
                                  "The body continues on the abstract page", "school-comment")}},
                              {"required and met",
                               abstract_then(true),
                               text_page(true),
                               {F(pass, "text_new_page", TEXT_PAGE, starts, "Matches", "school")}},
                              {"not wanted, a break follows",
                               abstract_then(true),
                               text_page(false),
                               {F(warn, "text_new_page", TEXT_PAGE, may_continue,
                                  "A page break already follows the abstract", "school")}},
                              {"not wanted and met",
                               abstract_then(false),
                               text_page(false),
                               {F(pass, "text_new_page", TEXT_PAGE, may_continue, "Matches", "school")}},
                              {"required, end of abstract unknown",
                               abstract_then(std::nullopt),
                               text_page(true),
                               {F(info, "text_new_page", TEXT_PAGE, starts, unreadable, "school")}},
                              {"not wanted, end of abstract unknown",
                               abstract_then(std::nullopt),
                               text_page(false),
                               {F(info, "text_new_page", TEXT_PAGE, may_continue, unreadable, "school")}},
                              {"no abstract", abstract_then(false, false), text_page(true), {}},
                              {"the style guide's requirement in baseline mode",
                               abstract_then(false),
                               [](TargetProfile& t) { t.spec_key = "APA-Student"; },
                               {F(warn, "text_new_page", TEXT_PAGE, starts,
                                  "The body continues on the abstract page", "spec")}},
                          });
}

// Double spacing is expected: 1.15 warns, 1.92 is close enough, and an unreadable value is not
// reported. A met requirement stays silent here instead of giving a pass finding as the other
// parts do. The MLA row at 1.0 shows that the rule depends on the guide.
TEST(TitlePageLayoutCheck, ApaTitlePageLinesAreDoubleSpaced) {
    const struct {
        const char* name;
        std::optional<double> spacing;
        const char* spec;
        const char* actual;  // nullptr: no finding on the line spacing
    } cases[] = {
        {"single-spaced", 1.0, "APA-Student", "Title-page lines at 1x"},
        {"1.15", 1.15, "APA-Professional", "Title-page lines at 1.15x"},
        {"double", 2.0, "APA-Student", nullptr},
        {"within the tolerance", 1.92, "APA-Student", nullptr},
        {"unreadable", std::nullopt, "APA-Student", nullptr},
        {"not APA", 1.0, "MLA", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentProfile prof{};
        title_page({.before = 72.0, .after = 24.0, .author_max = 0.0})(prof);
        prof.tp_line_spacing = c.spacing;
        TargetProfile target{};
        target.spec_key = c.spec;
        // The run also returns findings about other parts of the title page, so the list is
        // narrowed by message before it is counted.
        std::vector<Finding> spacing;
        for (const Finding& f : harness::run_area(&check_title_page_layout, prof, target))
            if (f.message == "Title page line spacing") spacing.push_back(f);
        if (!c.actual) {
            EXPECT_TRUE(spacing.empty());
            continue;
        }
        // ASSERT leaves the test on failure, so spacing[0] is not read from an empty vector.
        ASSERT_EQ(spacing.size(), 1u);
        EXPECT_EQ(spacing[0], F(warn, "title_page_line_spacing", "Title page line spacing",
                                "Title-page lines double-spaced (2.0x), like the rest of the paper (APA 7th)",
                                c.actual, "spec"));
    }
}

// Checks which dimensions come out and in what order, not their severities: 72 pt is under the
// 75.9 pt limit, yet the list stays the same. tp_line_spacing is left unset, which keeps the line
// spacing finding out.
TEST(TitlePageLayoutCheck, AreasInOrder) {
    DocumentProfile prof{};
    title_page({.before = 72.0, .after = 24.0, .author_max = 0.0})(prof);
    // Without an abstract the text_new_page part reports nothing, and the list would end after the
    // layout.
    prof.has_abstract = true;
    prof.text_break_before = true;
    TargetProfile target{};
    apa_student(target);
    std::vector<std::string> dims;
    for (const Finding& f : harness::run_area(&check_title_page_layout, prof, target)) {
        dims.push_back(f.dimension);
        EXPECT_FALSE(f.fix.has_value());
    }
    EXPECT_EQ(dims, (std::vector<std::string>{"title_page_new_page", "title_page_layout", "text_new_page"}));
}

}  // namespace
}  // namespace mq::engine::checker

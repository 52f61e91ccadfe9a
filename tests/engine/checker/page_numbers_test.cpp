/*
 * Pins the exact findings about where a page number stands and whether the reference list starts
 * on a new page. Small builders make a document profile and a target profile, a CheckRun is made
 * from the pair, and the checks under test add their findings to it. Whole finding vectors are
 * compared, so a missing, extra or reordered finding fails a case. The target's resolution entries
 * and spec key shape a finding's severity and source, so the cases vary them as much as the
 * measured values. The last test calls the requirement lookup directly, without a run.
 */
#include "engine/checker/page_numbers.h"

#include <gtest/gtest.h>

#include "checker_fixtures.h"
#include "engine/checker/areas.h"
#include "engine/specs/lookup.h"

namespace mq::engine::checker {
namespace {

// Both checks write to the same run, page number first, so a stray page break finding would show
// up at the end of the vector and fail the comparison.
std::vector<Finding> page_findings(const DocumentProfile& prof, const TargetProfile& target) {
    CheckRun run(prof, target);
    check_page_number(run);
    check_reference_page_break(run);
    return run.findings;
}

// An empty align stands for a number whose alignment could not be told, which the checker must not
// report as misplaced.
DocumentProfile numbered(std::optional<std::string> part, std::optional<std::string> align) {
    DocumentProfile p{};
    p.page_number_present = true;
    p.page_number_in = part;
    p.page_number_alignment = align;
    p.reference_new_page = true;
    return p;
}

// An empty origin leaves the resolution map without an entry, and an empty spec_key leaves that
// field as it was. Both are tested by their first character, so pass "" and not a null pointer.
TargetProfile positioned(std::optional<std::string> position, const char* origin, const char* spec_key = "") {
    TargetProfile t{};
    t.page_number_position = position;
    if (*origin) t.resolution["page_number_position"] = origin;
    if (*spec_key) t.spec_key = spec_key;
    // Setting this on the target keeps check_reference_page_break silent, so the expected lists
    // need only page number findings.
    t.reference_new_page = true;
    return t;
}

TEST(PageNumberFindings, MessageFamily) {
    DocumentProfile none{};
    DocumentProfile typed = numbered("header", "right");
    typed.page_number_is_static = true;
    typed.page_number_static_text = "Page 3";
    // No position and no spec key: top-right can only come from the APA reference style. That
    // weaker link lowers the missing number finding from warn to info.
    TargetProfile ref_only = positioned(std::nullopt, "");
    ref_only.reference_style = "APA";

    struct Case {
        const char* name;
        DocumentProfile prof;
        TargetProfile target;
        std::vector<Finding> want;
    };
    // Origins are mapped before they become a source: "questionnaire" gives "user", "template" and
    // "school-comment" give "school", "ai" gives "ai_import", and no entry gives "spec". A typed
    // number adds a second finding with source "doc" after the position finding, but with no
    // position to check even that one is dropped.
    const Case cases[] = {
        {"missing, questionnaire position", none, positioned("top-right", "questionnaire"),
         {{"page_number", Severity::warn, "Page number", "Page number at top-right of the header",
           "No page number found in the header or footer", "user"}}},
        {"missing, style-guide baseline", none, positioned(std::nullopt, "", "APA-Student"),
         {{"page_number", Severity::warn, "Page number", "Page number at top-right of the header",
           "No page number found in the header or footer", "spec"}}},
        {"missing, style reached by reference style only", none, ref_only,
         {{"page_number", Severity::info, "Page number", "Page number at top-right of the header",
           "No page number found in the header or footer", "spec"}}},
        {"misplaced", numbered("footer", "center"), positioned("top-right", "template"),
         {{"page_number", Severity::warn, "Page number position", "top-right of the header",
           "Page number is placed in the footer and center-aligned", "school"}}},
        {"unknown alignment is no fault", numbered("header", std::nullopt), positioned("top-right", "user"),
         {{"page_number", Severity::pass, "Page number", "top-right of the header",
           "Present at top-right of the header", "user"}}},
        {"position the layout table lacks", numbered("header", "center"), positioned("top-center", "school-comment"),
         {{"page_number", Severity::warn, "Page number position", "top-center", "Page number is center-aligned",
           "school"}}},
        {"bottom-center", numbered("footer", "center"), positioned("bottom-center", "ai"),
         {{"page_number", Severity::pass, "Page number", "bottom-center of the footer",
           "Present at bottom-center of the footer", "ai_import"}}},
        {"typed number follows the position finding", typed, positioned("top-right", "user"),
         {{"page_number", Severity::pass, "Page number", "top-right of the header",
           "Present at top-right of the header", "user"},
          {"page_number", Severity::info, "Page number is typed, not automatic",
           "An automatic PAGE field (so Word renumbers every page by itself)",
           "Typed page number \"Page 3\" \u2014 the fix replaces only the digits with a PAGE field and keeps the "
           "surrounding text",
           "doc"}}},
        {"no position anywhere, even when typed", typed, positioned(std::nullopt, "", "IEEE-Conference"), {}},
        {"a cover's own section is named as left out",
         [] {
             // The lambda is called on the spot to set one field more than numbered() does. One
             // cover section changes only the wording of the pass, not its severity.
             DocumentProfile p = numbered("header", "right");
             p.cover_sections = 1;
             return p;
         }(),
         positioned("top-right", "user"),
         {{"page_number", Severity::pass, "Page number", "top-right of the header",
           "Present at top-right of the header (the cover's own section is left as it is)", "user"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(page_findings(c.prof, c.target), c.want);
    }
}

TEST(ReferencePageBreak, StyleGuideOnlyWhenTargetIsSilent) {
    struct Case {
        const char* name;
        const char* spec_key;
        // Three states: false is a list without a break, true is a list with one, and empty means
        // no reference section was found. The first and last both give info, with different texts.
        std::optional<bool> measured;
        std::vector<Finding> want;
    };
    const Case cases[] = {
        {"APA, no break", "APA-Student", false,
         {{"reference_new_page", Severity::info, "References on new page", "References begin on a new page",
           "References heading does not begin on a new page (insert a page break before References)", "spec"}}},
        {"MLA label", "MLA", true,
         {{"reference_new_page", Severity::pass, "Works Cited on new page", "Works Cited begin on a new page",
           "Starts on a new page", "spec"}}},
        {"no reference section", "APA-Student", std::nullopt,
         {{"reference_new_page", Severity::info, "References on new page", "References begin on a new page",
           "No reference section detected", "spec"}}},
        {"style without the wish", "IEEE-Conference", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentProfile p{};
        p.reference_new_page = c.measured;
        TargetProfile t{};
        t.spec_key = c.spec_key;
        CheckRun run(p, t);
        check_reference_page_break(run);
        EXPECT_EQ(run.findings, c.want);
    }
    // A target that sets the requirement leaves it to the reference list area.
    DocumentProfile p{};
    p.reference_new_page = false;
    TargetProfile t{};
    t.spec_key = "APA-Student";
    // Style and measurement equal the first row above, which yields an info finding, so this field
    // alone accounts for the empty result.
    t.reference_new_page = true;
    CheckRun run(p, t);
    check_reference_page_break(run);
    EXPECT_TRUE(run.findings.empty());
}

TEST(PageNumberRequirement, PositionOriginAndSource) {
    TargetProfile t{};
    t.spec_key = "MLA";
    // With neither a position nor a resolution entry on the target, the style supplies the
    // position, origin stays empty and the source is "spec".
    PageNumberRequirement r = page_number_requirement(t, specs::get_spec("MLA"));
    EXPECT_EQ(r.position, "top-right");
    EXPECT_FALSE(r.origin.has_value());
    EXPECT_FALSE(r.explicit_origin);
    EXPECT_EQ(r.source, "spec");

    t.page_number_position = "";
    // The origin is read apart from the position text: "template" still becomes "school" and
    // counts as explicit, although top-right itself comes from MLA.
    t.resolution["page_number_position"] = "template";
    r = page_number_requirement(t, specs::get_spec("MLA"));
    EXPECT_EQ(r.position, "top-right");  // empty text falls back to the style
    EXPECT_EQ(r.origin, "school");
    EXPECT_TRUE(r.explicit_origin);
}

}  // namespace
}  // namespace mq::engine::checker

/*
 * Runs the whole of check_profile on conforming papers of three built-in styles, then on the same
 * papers with a few fields changed, and compares the findings of the page areas. The fixture
 * profile and target_from_spec are given the same style key, so each deviation in a result stems
 * from a line in the test. The last tests cover stricter origins, an empty target, and repeated
 * runs. Expected lists are vectors compared by position, so the order in which areas and their
 * findings are emitted is part of what is tested.
 */
#include <gtest/gtest.h>

#include "checker_fixtures.h"
#include "engine/checker/run_check.h"
#include "engine/questionnaire/spec_target.h"

namespace mq::engine {
namespace {

using mq::engine::fixtures::conforming_profile;

// A double prime, used for indents and the header distance. Margins use the plain ASCII quote
// instead, so the two are not interchangeable in expected texts.
constexpr const char* IN = "\u2033";

// The findings of the page-setup, body-text and page-number areas; the other
// areas judge headings, title page, references and the rest on their own.
std::vector<Finding> page_areas(const std::vector<Finding>& findings) {
    // The filter keeps the order of the findings, not the order of these names. A new page
    // dimension must be added here, or its findings are dropped before the comparison.
    return fixtures::of_dimensions(findings, {"margins", "columns", "paper_size", "font", "font_size", "line_spacing",
                                              "alignment", "first_line_indent", "header_distance", "space_before",
                                              "space_after", "page_number"});
}

// The fix is left out of the braces and so stays empty, which also makes each expected pass assert
// that no fix is offered.
Finding pass(std::string dim, std::string message, std::string expected, std::string actual,
             std::string source = "spec") {
    return {std::move(dim), Severity::pass, std::move(message), std::move(expected), std::move(actual),
            std::move(source)};
}

std::vector<Finding> margins_pass(double top, double bottom, double left, double right) {
    // For a pass the expected and actual texts are the same string. float_repr keeps a decimal for
    // whole numbers, so 1.0 becomes 1.0" and not 1".
    auto m = [](const char* side, double v) {
        const std::string t = float_repr(v) + "\"";
        return pass("margins", std::string(side) + " margin", t, t);
    };
    // The checker's order of sides. Tests further down index into it, with left at position 2.
    return {m("top", top), m("bottom", bottom), m("left", left), m("right", right)};
}

// The first list is taken by value, so the caller's list stays as it was and the copy can be
// extended and returned.
std::vector<Finding> concat(std::vector<Finding> a, const std::vector<Finding>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(CheckProfile, ConformingApaStudentGivesOnlyPasses) {
    const std::vector<Finding> want = concat(
        margins_pass(1.0, 1.0, 1.0, 1.0),
        {
            pass("columns", "Column layout", "1 column", "1 column"),
            pass("paper_size", "Paper size", "Letter", "Letter"),
            pass("font", "Body font", "Times New Roman", "Times New Roman"),
            // The style pairs Times New Roman with 12 pt: the size is judged per font.
            pass("line_spacing", "Line spacing", "2.0x", "2.0x"),
            pass("alignment", "Body alignment", "Left", "Left"),
            pass("first_line_indent", "Body first-line indent", std::string("0.5") + IN, std::string("0.5") + IN),
            pass("space_before", "Space before paragraph", "0.0pt", "0.0pt"),
            pass("space_after", "Space after paragraph", "0.0pt", "0.0pt"),
            pass("page_number", "Page number", "top-right of the header", "Present at top-right of the header"),
        });
    // The list above has no font_size and no header_distance row. Equality of the whole vector
    // makes those absences part of the test, not just the rows that are present.
    EXPECT_EQ(page_areas(check_profile(conforming_profile("APA-Student"), target_from_spec("APA-Student"))), want);
}

TEST(CheckProfile, ConformingMlaGivesOnlyPasses) {
    // Compared with the APA list there are two more rows: the body size is judged directly against
    // 12 pt, and the distance of the header from the top edge is required.
    const std::vector<Finding> want = concat(
        margins_pass(1.0, 1.0, 1.0, 1.0),
        {
            pass("columns", "Column layout", "1 column", "1 column"),
            pass("paper_size", "Paper size", "Letter", "Letter"),
            pass("font", "Body font", "Times New Roman", "Times New Roman"),
            pass("font_size", "Body font size", "12.0pt", "12.0pt"),
            pass("line_spacing", "Line spacing", "2.0x", "2.0x"),
            pass("alignment", "Body alignment", "Left", "Left"),
            pass("first_line_indent", "Body first-line indent", std::string("0.5") + IN, std::string("0.5") + IN),
            pass("header_distance", "Header distance from top", std::string("0.5") + IN, std::string("0.5") + IN),
            pass("space_before", "Space before paragraph", "0.0pt", "0.0pt"),
            pass("space_after", "Space after paragraph", "0.0pt", "0.0pt"),
            pass("page_number", "Page number", "top-right of the header", "Present at top-right of the header"),
        });
    EXPECT_EQ(page_areas(check_profile(conforming_profile("MLA"), target_from_spec("MLA"))), want);
}

TEST(CheckProfile, ConformingIeeeConferenceGivesOnlyPasses) {
    // This style gives no finding for paper size, header distance or page number. The fixture
    // paper has no page number at all, and the absence of a row shows that this is accepted.
    const std::vector<Finding> want = concat(
        margins_pass(0.75, 1.0, 0.63, 0.63),
        {
            pass("columns", "Column layout", "2 columns", "2 columns"),
            pass("font", "Body font", "Times New Roman", "Times New Roman"),
            pass("font_size", "Body font size", "10.0pt", "10.0pt"),
            pass("line_spacing", "Line spacing", "1.14x", "1.14x"),
            pass("alignment", "Body alignment", "Justified", "Justified"),
            pass("first_line_indent", "Body first-line indent", std::string("0.2") + IN, std::string("0.2") + IN),
            pass("space_before", "Space before paragraph", "0.0pt", "0.0pt"),
            pass("space_after", "Space after paragraph", "0.0pt", "0.0pt"),
        });
    EXPECT_EQ(page_areas(check_profile(conforming_profile("IEEE-Conference"), target_from_spec("IEEE-Conference"))), want);
}

TEST(CheckProfile, ApaStudentDeviations) {
    DocumentProfile p = conforming_profile("APA-Student");
    p.margins["top"] = 1.25;
    // Verdana also brings back the font_size row that the conforming paper lacks: with Times New
    // Roman the size is judged per font, with this font it is held against 12 pt, and 11 pt is off
    // by 1.00.
    p.font_family = "Verdana";
    p.font_size_pt = 11.0;
    p.body_alignment = "justify";
    p.first_line_indent_in = 0.0;
    // The position fields still say header and right. With no number present they are not judged,
    // so one finding about the missing number is expected and none about its place.
    p.page_number_present = false;
    const std::vector<Finding> fs = check_profile(p, target_from_spec("APA-Student"));
    const std::vector<Finding> got = fixtures::of_dimensions(
        fs, {"margins", "font", "font_size", "alignment", "first_line_indent", "page_number"});
    // Values required only by the style guide are info for margin, font and size, but warn for
    // alignment, indent and page number. Texts are meant for reading, such as "Left", while fixes
    // hold the plain values, such as "left" or 12.0. The three untouched margins still appear as
    // passes.
    const std::vector<Finding> want{
        {"margins", Severity::info, "top margin", "1.0\"", "1.25\" (deviation 0.25\")", "spec",
         FixAction{.dimension = "margins", .value = 1.0}},
        pass("margins", "bottom margin", "1.0\"", "1.0\""),
        pass("margins", "left margin", "1.0\"", "1.0\""),
        pass("margins", "right margin", "1.0\"", "1.0\""),
        {"font", Severity::info, "Body font", "Times New Roman", "Verdana", "spec",
         FixAction{.dimension = "font", .value = "Times New Roman"}},
        {"font_size", Severity::info, "Body font size", "12.0pt", "11.0pt (deviation 1.00)", "spec",
         FixAction{.dimension = "font_size", .value = 12.0}},
        {"alignment", Severity::warn, "Body alignment", "Left", "Justified", "spec",
         FixAction{.dimension = "alignment", .value = "left"}},
        {"first_line_indent", Severity::warn, "Body first-line indent", std::string("0.5") + IN,
         std::string("0.0") + IN + " (deviation 0.50)", "spec",
         FixAction{.dimension = "first_line_indent", .value = 0.5}},
        {"page_number", Severity::warn, "Page number", "Page number at top-right of the header",
         "No page number found in the header or footer", "spec",
         FixAction{.dimension = "page_number", .value = "top-right"}},
    };
    EXPECT_EQ(got, want);
}

TEST(CheckProfile, MlaDeviations) {
    DocumentProfile p = conforming_profile("MLA");
    p.line_spacing = 1.0;
    p.header_distance_in = 0.7;
    // Place and kind of the page number are separate matters. Footer and center give the position
    // finding, the static flag with its text gives the second one, so a single dimension yields
    // two findings.
    p.page_number_in = "footer";
    p.page_number_alignment = "center";
    p.page_number_is_static = true;
    p.page_number_static_text = "Page 3";
    const std::vector<Finding> got = fixtures::of_dimensions(
        check_profile(p, target_from_spec("MLA")), {"line_spacing", "header_distance", "page_number"});
    // Both page-number findings carry this same fix, although the second has source "doc": it is
    // about the document itself, not about a style's requirement.
    const FixAction page_fix{.dimension = "page_number", .value = "top-right"};
    // The deviations are absolute differences with two decimals: 2.0 against 1.0 gives 1.00, and
    // 0.5 against 0.7 gives 0.20.
    const std::vector<Finding> want{
        {"line_spacing", Severity::info, "Line spacing", "2.0x", "1.0x (deviation 1.00)", "spec",
         FixAction{.dimension = "line_spacing", .value = 2.0}},
        {"header_distance", Severity::info, "Header distance from top", std::string("0.5") + IN,
         std::string("0.7") + IN + " (deviation 0.20)", "spec", FixAction{.dimension = "header_distance", .value = 0.5}},
        {"page_number", Severity::warn, "Page number position", "top-right of the header",
         "Page number is placed in the footer and center-aligned", "spec", page_fix},
        {"page_number", Severity::info, "Page number is typed, not automatic",
         "An automatic PAGE field (so Word renumbers every page by itself)",
         "Typed page number \"Page 3\" \u2014 the fix replaces only the digits with a PAGE field and keeps the "
         "surrounding text",
         "doc", page_fix},
    };
    EXPECT_EQ(got, want);
}

TEST(CheckProfile, IeeeConferenceDeviations) {
    DocumentProfile p = conforming_profile("IEEE-Conference");
    p.columns = 1;
    p.margins["left"] = 1.0;
    p.space_after_pt = 6.0;
    const std::vector<Finding> got = fixtures::of_dimensions(check_profile(p, target_from_spec("IEEE-Conference")),
                                                            {"columns", "space_after"});
    // The column fix holds an integer 2, unlike the floating-point values of the measured lengths.
    // The changed left margin is not in this list, since the filter leaves margins out; it is
    // checked separately below.
    const std::vector<Finding> want{
        {"columns", Severity::warn, "Column layout", "2 columns", "1 column", "spec",
         FixAction{.dimension = "columns", .value = 2}},
        {"space_after", Severity::info, "Space after paragraph", "0.0pt", "6.0pt (deviation 6.00)", "spec",
         FixAction{.dimension = "space_after", .value = 0.0}},
    };
    EXPECT_EQ(got, want);
    const std::vector<Finding> left = fixtures::of_dimensions(check_profile(p, target_from_spec("IEEE-Conference")),
                                                             {"margins"});
    // The size must be asserted before indexing, and it also shows that all four sides are
    // reported even if only one deviates.
    ASSERT_EQ(left.size(), 4u);
    // 1.0 against the required 0.63 is off by 0.37.
    EXPECT_EQ(left[2].actual, "1.0\" (deviation 0.37\")");
    EXPECT_EQ(left[2].fix, (FixAction{.dimension = "margins", .value = 0.75}));  // carries the top margin
}

TEST(CheckProfile, SchoolRequirementsAreStrict) {
    TargetProfile t = target_from_spec("APA-Student");
    // Only the origins are changed; the required values remain those of the style guide. Any
    // change in severity is therefore due to the origin alone.
    for (std::string_view key : {"margin_top_in", "body_alignment"}) t.resolution[std::string(key)] = "template";
    DocumentProfile p = conforming_profile("APA-Student");
    p.margins["top"] = 1.25;
    p.body_alignment = "justify";
    // Four margin findings come first, top before the others, so index 0 is the top margin and
    // index 4 the alignment.
    const std::vector<Finding> got = fixtures::of_dimensions(check_profile(p, t), {"margins", "alignment"});
    // The same 1.25 inch top margin is only info when the style guide alone asks for it, as in the
    // APA deviations test.
    EXPECT_EQ(got[0].severity, Severity::fail);
    EXPECT_EQ(got[0].source, "template");
    // Alignment is warn for either origin, so here just the source tells the two apart.
    EXPECT_EQ(got[4].severity, Severity::warn);
    EXPECT_EQ(got[4].source, "template");
}

TEST(CheckProfile, EmptyTargetAndRepeatRuns) {
    // Without requirements only the reference list is judged (this paper has
    // none) and template guidance text is looked for.
    const std::vector<Finding> unrequired = check_profile(conforming_profile("MLA"), TargetProfile{});
    // Stops the test when the count is off, since the next lines index both findings.
    ASSERT_EQ(unrequired.size(), 2u);
    EXPECT_EQ(unrequired[0].dimension, "reference");
    EXPECT_EQ(unrequired[0].actual, "0 entries");
    // An empty reference list has nothing to reformat, so no fix is offered.
    EXPECT_FALSE(unrequired[0].fix.has_value());
    EXPECT_EQ(unrequired[1].dimension, "template_boilerplate");
    EXPECT_EQ(unrequired[1].severity, Severity::pass);

    DocumentProfile p = conforming_profile("MLA");
    // Missing margins and a missing font take the checks through their unmeasured branches, which
    // should repeat just as exactly as the others.
    p.margins.clear();
    p.font_family.reset();
    const TargetProfile t = target_from_spec("MLA");
    const std::vector<Finding> first = check_profile(p, t);
    // Equal results from two runs on the same input show that no state of the first run leaks into
    // the second.
    EXPECT_EQ(check_profile(p, t), first);
    // A rule for the whole run, not just the page areas: a finding that passes must not offer a
    // change.
    for (const Finding& f : first) {
        if (f.severity == Severity::pass) {
            EXPECT_FALSE(f.fix.has_value()) << f.dimension;
        }
    }
}

}  // namespace
}  // namespace mq::engine

/*
 * Checks the rules that turn a measured value into a severity and a text, and those that then
 * soften the severity according to where the expected value came from. The comparison tests give a
 * measured and an expected number and check both the band and the exact wording. The other tests
 * cover the lowering of style guide findings, the severity for page numbers, the printing of point
 * sizes and the lookup of a value's origin. An origin is a plain string, and its exact spelling
 * decides the outcome.
 */
#include "engine/policy/compare.h"

#include <gtest/gtest.h>

#include "engine/policy/tolerances.h"

namespace mq::engine::policy {
namespace {

using std::nullopt;

// A pass shows the measured value alone; a warning or failure adds the deviation with two decimals
// and an inch mark. 1.08 against 1.0 deviates by 0.08 and warns, 0.75 deviates by 0.25 and fails,
// so the direction does not matter. A missing measurement is information, not a failure.
TEST(CmpMargin, TextsAndBands) {
    struct Case {
        // A number keeps whether it was given as an integer or a floating-point value, and the
        // text follows the measured one: 1.0 against the integer 1 still prints "1.0".
        std::optional<Number> measured;
        Number expected;
        Severity sev;
        const char* actual;
    };
    const Case cases[] = {
        {nullopt, 1.0, Severity::info, "Could not read (document may have no section or be protected)"},
        {1.0, 1.0, Severity::pass, "1.0\""},
        {1.0, 1, Severity::pass, "1.0\""},
        {1.04, 1.0, Severity::pass, "1.04\""},
        {1.08, 1.0, Severity::warn, "1.08\" (deviation 0.08\")"},
        // 0.050000000000000044 lies just outside the warning tolerance.
        {1.05, 1.0, Severity::warn, "1.05\" (deviation 0.05\")"},
        {1.1, 1.0, Severity::fail, "1.1\" (deviation 0.10\")"},
        {1.25, 1.0, Severity::fail, "1.25\" (deviation 0.25\")"},
        {0.75, 1.0, Severity::fail, "0.75\" (deviation 0.25\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actual);
        const Judgement j = cmp_margin(c.measured, c.expected);
        EXPECT_EQ(j.severity, c.sev);
        EXPECT_EQ(j.actual, c.actual);
    }
}

// The same bands with tolerances and unit passed in. Here the deviation carries no unit, and an
// integer 2 prints as "2x" where 12.0 prints as "12.0pt". 0.45 against 0.5 passes, and its text
// does not mention the difference.
TEST(CmpNum, TextsAndBands) {
    struct Case {
        std::optional<Number> measured;
        Number expected;
        double tol_fail, tol_warn;
        const char* unit;
        Severity sev;
        const char* actual;
    };
    const Case cases[] = {
        {nullopt, 12.0, SIZE_TOL_FAIL, SIZE_TOL_WARN, "pt", Severity::info,
         "Could not read (unable to determine this dimension from the document)"},
        {12.0, 12.0, SIZE_TOL_FAIL, SIZE_TOL_WARN, "pt", Severity::pass, "12.0pt"},
        {12.4, 12.0, SIZE_TOL_FAIL, SIZE_TOL_WARN, "pt", Severity::warn, "12.4pt (deviation 0.40)"},
        {12.3, 12.0, SIZE_TOL_FAIL, SIZE_TOL_WARN, "pt", Severity::warn, "12.3pt (deviation 0.30)"},
        {11.0, 12.0, SIZE_TOL_FAIL, SIZE_TOL_WARN, "pt", Severity::fail, "11.0pt (deviation 1.00)"},
        {2, 2.0, SPACING_TOL_FAIL, SPACING_TOL_WARN, "x", Severity::pass, "2x"},
        {1.5, 2, SPACING_TOL_FAIL, SPACING_TOL_WARN, "x", Severity::fail, "1.5x (deviation 0.50)"},
        {0.45, 0.5, INDENT_TOL_FAIL, INDENT_TOL_WARN, "\u2033", Severity::pass, "0.45\u2033"},
        {0.0, 0.5, INDENT_TOL_FAIL, INDENT_TOL_WARN, "\u2033", Severity::fail, "0.0\u2033 (deviation 0.50)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.actual);
        const Judgement j = cmp_num(c.measured, c.expected, c.tol_fail, c.tol_warn, c.unit);
        EXPECT_EQ(j.severity, c.sev);
        EXPECT_EQ(j.actual, c.actual);
    }
}

// A finding is lowered when its origin is exactly "spec" and `page` is true. It becomes
// information, except that alignment, first-line indent and headings stay a warning under an APA
// key: a failed "alignment" gives warn for "APA-Student" but info for "MLA". Keys and origins are
// case-sensitive, so "apa-student" earns no exception and "Spec" is not lowered at all.
// Information and pass come back unchanged.
TEST(Downgrade, AdvisoryStyleGuideValues) {
    struct Case {
        Severity sev;
        const char* origin;
        bool page;
        std::optional<std::string_view> dim;
        std::optional<std::string_view> spec_key;
        Severity want;
    };
    const Case cases[] = {
        {Severity::fail, "spec", true, "margins", "APA-Student", Severity::info},
        {Severity::fail, "spec", true, "alignment", "APA-Student", Severity::warn},
        {Severity::warn, "spec", true, "first_line_indent", "APA-Professional", Severity::warn},
        {Severity::fail, "spec", true, "heading", "APA", Severity::warn},
        {Severity::fail, "spec", true, "alignment", "MLA", Severity::info},
        {Severity::fail, "spec", true, "alignment", "apa-student", Severity::info},
        {Severity::fail, "spec", true, "alignment", nullopt, Severity::info},
        {Severity::warn, "spec", true, nullopt, "APA-Student", Severity::info},
        {Severity::fail, "school", true, "margins", "APA-Student", Severity::fail},
        {Severity::warn, "user", true, "font", "MLA", Severity::warn},
        {Severity::warn, "school-comment", true, "font", "MLA", Severity::warn},
        {Severity::fail, "Spec", true, "margins", "MLA", Severity::fail},
        {Severity::fail, "spec", false, "margins", "APA-Student", Severity::fail},
        {Severity::info, "spec", true, "margins", "MLA", Severity::info},
        {Severity::pass, "spec", true, "alignment", "APA-Student", Severity::pass},
    };
    for (const Case& c : cases) {
        // The cases have no names, so the trace is put together from the inputs, with "-" for a
        // null.
        SCOPED_TRACE(std::string(c.origin) + " " + std::string(c.dim.value_or("-")) + " " +
                     std::string(c.spec_key.value_or("-")));
        EXPECT_EQ(downgrade(c.sev, c.origin, c.page, c.dim, c.spec_key), c.want);
    }
}

// A "spec" origin warns when the profile has a known baseline key. The key "Other" does not count
// as one, nor does a reference style alone, and both give information. With a "user" or "school"
// origin those same profiles warn.
TEST(PageNumberSeverity, WarnWithBaselineOrExplicitOrigin) {
    TargetProfile baseline{};
    baseline.spec_key = "IEEE-Conference";
    TargetProfile reference_only{};
    reference_only.reference_style = "APA";
    TargetProfile other{};
    other.spec_key = "Other";
    TargetProfile apa{};
    apa.spec_key = "APA-Student";

    EXPECT_EQ(page_number_severity("spec", baseline), Severity::warn);
    EXPECT_EQ(page_number_severity("spec", apa), Severity::warn);
    EXPECT_EQ(page_number_severity("spec", reference_only), Severity::info);
    EXPECT_EQ(page_number_severity("spec", other), Severity::info);
    EXPECT_EQ(page_number_severity("user", reference_only), Severity::warn);
    EXPECT_EQ(page_number_severity("school", other), Severity::warn);
}

// Whole values lose their decimals, so 12.0 becomes "12", unlike in the comparison texts above. A
// string is accepted if it reads as a number; "large", an empty value and an empty optional all
// give "unknown".
TEST(PtTxt, GeneralFormOrUnknown) {
    EXPECT_EQ(pt_txt(mq::Value(12.0)), "12");
    EXPECT_EQ(pt_txt(mq::Value(10.5)), "10.5");
    EXPECT_EQ(pt_txt(mq::Value(12)), "12");
    EXPECT_EQ(pt_txt(mq::Value("11")), "11");
    EXPECT_EQ(pt_txt(mq::Value()), "unknown");
    EXPECT_EQ(pt_txt(mq::Value("large")), "unknown");
    EXPECT_EQ(pt_txt(std::optional<double>(19.2)), "19.2");
    EXPECT_EQ(pt_txt(std::optional<double>()), "unknown");
}

TEST(Origins, ResolutionEntriesAndExplicitTags) {
    TargetProfile t{};
    t.resolution["font_family"] = "school-comment";
    t.resolution["font_size_pt"] = "questionnaire";
    t.resolution["line_spacing"] = "spec";
    // Present but empty, which is not the same as having no entry.
    t.resolution["body_alignment"] = "";
    EXPECT_EQ(origin_of(t, "font_family", "spec"), "school-comment");
    EXPECT_EQ(origin_of(t, "margin_top_in", "spec"), "spec");
    // The fallback is used just for a missing key: "margin_top_in" gives "spec", while this empty
    // entry is returned as it is.
    EXPECT_EQ(origin_of(t, "body_alignment", "spec"), "");
    EXPECT_TRUE(origin_is_explicit(t, "font_family"));
    EXPECT_TRUE(origin_is_explicit(t, "font_size_pt"));
    // "spec", an empty entry and a missing one are all not explicit; the two tags checked above
    // are.
    EXPECT_FALSE(origin_is_explicit(t, "line_spacing"));
    EXPECT_FALSE(origin_is_explicit(t, "body_alignment"));
    EXPECT_FALSE(origin_is_explicit(t, "margin_top_in"));
}

}  // namespace
}  // namespace mq::engine::policy

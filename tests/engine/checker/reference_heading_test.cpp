/*
 * Pins two separate checks of the heading over a reference list: one compares it with what the
 * target asks for, the other with what the style guide asks for and also looks at the order of the
 * entries. Each case hands the harness two setup functions, one for the profile and one for the
 * target, plus the findings it expects. The checks divide the work: once the target sets a heading
 * requirement, the style guide check says nothing about the heading and reports only the order. A
 * mismatch with the target is a fail, while one with the style guide is info.
 */
#include <gtest/gtest.h>

#include "engine/checker/area_harness.h"

namespace mq::engine::checker {
namespace {

using harness::F;
using enum Severity;

constexpr const char* MESSAGE = "Reference heading format";

// A paper with two entries (in order) and a heading measured as given.
auto heading(bool bold, bool centered, bool is_style = false) {
    return [=](DocumentProfile& p) {
        p.reference_entries = {"Adams, A. (2020). One.", "Baker, B. (2021). Two."};
        p.reference_heading_bold = bold;
        p.reference_heading_centered = centered;
        p.reference_heading_is_style = is_style;
    };
}

// The same entries found with no heading over them (by their style).
auto no_heading() {
    // Starts from a heading that is neither bold nor centered, then marks it as missing. The
    // checks must report the missing heading and not these two flags, which describe nothing in
    // that case.
    return [](DocumentProfile& p) {
        heading(false, false)(p);
        p.reference_heading_missing = true;
    };
}

// An empty argument means the target has no wish for that property, so it is neither judged nor
// named in the expected text: wants(true, empty) reads just "bold".
auto wants(std::optional<bool> bold, std::optional<bool> centered) {
    return [=](TargetProfile& t) {
        t.reference_heading_bold = bold;
        t.reference_heading_centered = centered;
    };
}

// Each property is judged in both directions: false means "not bold" or "left-aligned" is
// required, not that the property is free. A heading style passes even though both measured flags
// are false, since the format is taken to come from the style. Without a reference section, or
// without a heading over the list, the result is info and not fail. No resolution entry is set in
// these rows, and the source is then "school".
TEST(ReferenceHeadingChecks, TargetRequirement) {
    harness::expect_cases(
        &check_reference_heading_target,
        {
            {"bold and centered wanted, neither",
             heading(false, false),
             wants(true, true),
             {F(fail, "reference_heading", MESSAGE, "bold, centered",
                "The heading is not bold and not centered", "school")}},
            {"a heading style supplies the format",
             heading(false, false, true),
             wants(true, true),
             {F(pass, "reference_heading", MESSAGE, "bold, centered (supplied by the Heading style)",
                "Uses a Heading style", "school")}},
            {"not bold wanted, bold measured",
             heading(true, true),
             wants(false, std::nullopt),
             {F(fail, "reference_heading", MESSAGE, "not bold", "The heading is bolded", "school")}},
            {"left-aligned wanted, centered measured",
             heading(false, true),
             wants(std::nullopt, false),
             {F(fail, "reference_heading", MESSAGE, "left-aligned", "The heading is centered", "school")}},
            {"met",
             heading(true, false),
             wants(true, false),
             {F(pass, "reference_heading", MESSAGE, "bold, left-aligned", "Matches", "school")}},
            {"no reference section",
             {},
             wants(true, std::nullopt),
             {F(info, "reference_heading", MESSAGE, "bold", "No reference section detected", "school")}},
            {"a list found without a heading over it",
             no_heading(),
             wants(true, true),
             {F(info, "reference_heading", MESSAGE, "A heading over the list: bold, centered",
                "The list has no heading over it", "school")}},
            {"nothing wanted", heading(false, false), {}, {}},
        });
}

TEST(ReferenceHeadingChecks, TargetRequirementSource) {
    // A null origin means no resolution entry for that property. The lambda keeps bare pointers,
    // which works because the callers pass string literals.
    auto with_origins = [](const char* bold_origin, const char* centered_origin) {
        return [=](TargetProfile& t) {
            t.reference_heading_bold = true;
            t.reference_heading_centered = true;
            if (bold_origin) t.resolution["reference_heading_bold"] = bold_origin;
            if (centered_origin) t.resolution["reference_heading_centered"] = centered_origin;
        };
    };
    const auto met = heading(true, true);
    // The heading meets both wishes in each row, so the source is the only part of the finding
    // that can differ.
    auto row = [](std::string source) {
        return std::vector<Finding>{
            F(pass, "reference_heading", MESSAGE, "bold, centered", "Matches", source)};
    };
    // One finding covers two properties but carries one source. With "user" for bold and
    // "ai_import" for centring, bold's origin wins; centring's is used only when bold has none.
    harness::expect_cases(&check_reference_heading_target,
                          {
                              {"bold's origin first", met, with_origins("user", "ai_import"), row("user")},
                              {"then centring's", met, with_origins(nullptr, "ai_import"), row("ai_import")},
                          });
}

// Sets the spec key and no heading wish, since a wish on the target would switch off the style
// guide's heading rule.
auto guide(const char* spec_key) {
    return [=](TargetProfile& t) { t.spec_key = spec_key; };
}

// MLA wants the heading centered and not bold, APA wants it centered and bold, and IEEE-Conference
// yields no finding at all. A heading that already fits APA gives no heading finding, not a pass;
// only a heading style earns a pass here. The APA rule applies through spec keys for both APA
// variants and also through the reference style alone.
TEST(ReferenceHeadingChecks, StyleGuideHeading) {
    harness::expect_cases(
        &check_reference_order_and_heading,
        {
            {"MLA forbids bold",
             heading(true, true),
             guide("MLA"),
             {F(pass, "reference_sort", "Reference list order",
                "Entries sorted alphabetically by first author's surname", "Appears alphabetically ordered",
                "spec"),
              F(info, "reference_heading", MESSAGE,
                "Works Cited should be centered and not bold at the top of a new page",
                "The 'Works Cited' heading is bolded", "spec")}},
            {"MLA, bold and off-centre",
             heading(true, false),
             guide("MLA"),
             {F(pass, "reference_sort", "Reference list order",
                "Entries sorted alphabetically by first author's surname", "Appears alphabetically ordered",
                "spec"),
              F(info, "reference_heading", MESSAGE,
                "Works Cited should be centered and not bold at the top of a new page",
                "The 'Works Cited' heading is bolded and not centered", "spec")}},
            {"MLA heading style",
             heading(true, false, true),
             guide("MLA"),
             {F(pass, "reference_sort", "Reference list order",
                "Entries sorted alphabetically by first author's surname", "Appears alphabetically ordered",
                "spec"),
              F(pass, "reference_heading", MESSAGE,
                "Works Cited uses a Heading style (centered, not bold supplied by the style)",
                "Uses a Heading style", "spec")}},
            {"APA, a list with no heading over it",
             no_heading(),
             guide("APA-Student"),
             {F(pass, "reference_sort", "Reference list order",
                "Entries sorted alphabetically by first author's surname", "Appears alphabetically ordered",
                "spec"),
              F(info, "reference_heading", MESSAGE, "A 'References' heading over the list, centered and bold",
                "The list has no heading over it", "spec")}},
            {"APA, bold and centred: no heading finding",
             heading(true, true),
             guide("APA-Student"),
             {F(pass, "reference_sort", "Reference list order",
                "Entries sorted alphabetically by first author's surname", "Appears alphabetically ordered",
                "spec")}},
            {"APA, not bold",
             heading(false, true),
             guide("APA-Professional"),
             {F(pass, "reference_sort", "Reference list order",
                "Entries sorted alphabetically by first author's surname", "Appears alphabetically ordered",
                "spec"),
              F(info, "reference_heading", MESSAGE,
                "References should be centered and bold at the top of a new page",
                "The 'References' heading is not bold", "spec")}},
            {"APA through the reference style alone, heading style",
             heading(false, false, true),
             [](TargetProfile& t) { t.reference_style = "APA"; },
             {F(pass, "reference_sort", "Reference list order",
                "Entries sorted alphabetically by first author's surname", "Appears alphabetically ordered",
                "spec"),
              F(pass, "reference_heading", MESSAGE,
                "References uses a Heading style (bold/centered supplied by the style)",
                "Uses a Heading style", "spec")}},
            {"IEEE has no heading rule and no order hint",
             heading(false, false),
             guide("IEEE-Conference"),
             {}},
            {"a target requirement silences the style guide",
             heading(true, false),
             [](TargetProfile& t) {
                 // The profile's heading is bold and off-centre, which under MLA alone gives an
                 // info finding, as a row above shows. The centring wish on the target removes it,
                 // even though that wish is not met: reporting this is the job of
                 // check_reference_heading_target.
                 t.spec_key = "MLA";
                 t.reference_heading_centered = true;
             },
             {F(pass, "reference_sort", "Reference list order",
                "Entries sorted alphabetically by first author's surname", "Appears alphabetically ordered",
                "spec")}},
        });
}

TEST(ReferenceHeadingChecks, EntryOrder) {
    // The heading is bold and centered as APA wants, so no heading finding mixes with the order
    // findings.
    auto listed = [](std::vector<std::string> texts) {
        return [=](DocumentProfile& p) {
            p.reference_entries = texts;
            p.reference_heading_bold = true;
            p.reference_heading_centered = true;
        };
    };
    const std::string expected = "Entries sorted alphabetically by first author's surname";
    // A single entry gives no finding, as there is nothing to compare. In the last row a plain
    // text comparison would put "1. Baker" before "2. Adams" and call the list unsorted; with the
    // numbers stripped, Adams precedes Baker and the list passes.
    harness::expect_cases(
        &check_reference_order_and_heading,
        {
            {"one entry is no list to order", listed({"Zed, Z. (2020)."}), guide("APA-Student"), {}},
            {"reversed",
             listed({"Zed, Z. (2020).", "Adams, A. (2019)."}),
             guide("APA-Student"),
             {F(info, "reference_sort", "Reference list order", expected,
                "Entries do not appear to be in alphabetical order (MLA/APA require alphabetical order)",
                "spec")}},
            {"list numbers are ignored",
             listed({"2. Adams, A. (2019).", "1. Baker, B. (2020)."}),
             guide("APA-Student"),
             {F(pass, "reference_sort", "Reference list order", expected, "Appears alphabetically ordered",
                "spec")}},
        });
}

}  // namespace
}  // namespace mq::engine::checker

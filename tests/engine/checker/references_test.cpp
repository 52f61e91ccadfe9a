/*
 * Pins what check_reference_list reports for a reference list: entry form, numbering, APA hints,
 * hanging indent, font, size, spacing and the new page. Cases are pairs of setup functions for the
 * profile and the target, run through the shared harness and compared with the full list of
 * findings. The finding on entry form or numbering comes first, followed by those on layout, and
 * the expected lists depend on that order. Sources vary as well: a reference style without a
 * resolution entry is reported as "spec", while the font, spacing and new page wishes then count
 * as "school". The last test fixes that a style guide's size requirement can still fail.
 */
#include <gtest/gtest.h>

#include "engine/checker/area_harness.h"

namespace mq::engine::checker {
namespace {

using harness::F;
using enum Severity;

// A paper whose reference list holds `entries`, italics everywhere (so the
// APA italics hint stays quiet unless a case wants it).
auto entries(std::vector<std::string> texts, std::vector<bool> numbered = {}) {
    return [=](DocumentProfile& p) {
        p.reference_entries = texts;
        p.reference_entries_numbered = numbered;
        // Sized from texts, so each entry has its italic flag whatever the length of the list.
        p.reference_entries_italic.assign(texts.size(), true);
    };
}

// Passing nullptr as origin leaves out the resolution entry, and the source then becomes "spec"
// instead of "school". An empty `numbered` means the target has no wish about numbering, which
// differs from false, the wish for an unnumbered list.
auto style(std::string reference_style, std::optional<bool> numbered = std::nullopt,
           const char* origin = "school") {
    return [=](TargetProfile& t) {
        t.reference_style = reference_style;
        t.reference_numbered = numbered;
        if (origin) t.resolution["reference_style"] = origin;
    };
}

std::vector<std::string> repeat(const std::string& text, int n) { return std::vector<std::string>(n, text); }

// The first `typed` entries get "[1] ", "[2] " and so on, and the rest stay bare. For example,
// numbered_typed(3, 10) numbers entries 1 to 3 and leaves 7 without a number, hence "7 of 10
// entries not numbered".
std::vector<std::string> numbered_typed(int typed, int all) {
    std::vector<std::string> out;
    for (int i = 0; i < all; ++i)
        out.push_back(i < typed ? "[" + std::to_string(i + 1) + "] A. Author, \"Title,\" 2020."
                                : "A. Author, \"Title,\" 2020.");
    return out;
}

const std::string NOT_NUMBERED_EXPECTED =
    "Each reference entry should carry a sequential [n] code (e.g., [1], [2])";

TEST(ReferenceListChecks, EntryFormAndNumbering) {
    // Long enough to be cut when quoted as a sample. The sample stops after 34 characters, marker
    // included: behind "1. " there is room for 31 characters, ending in "of th", and behind "(2) "
    // for 30, ending in "of t".
    const std::string apa_entry = "Smith, J. (2020). A study of things. Journal, 1(2), 3-4.";
    // This action goes with the findings that report unwanted list numbers. The findings about
    // absent numbers are expected without one.
    const FixAction unnumber{.dimension = "reference_numbered", .value = false};
    const std::string apa_unnumbered =
        "APA does not number reference entries \u2014 each entry starts with the author's name";
    // With numbering wanted, 10 of 10 unnumbered fails, while 7 of 10 and 2 of 3 warn. With
    // numbering unwanted, 5 of 5 and 2 of 3 numbered fail, while 2 of 5 warns. Blank entries count
    // in the total but never as numbered or unnumbered. A flag list shorter than the entries
    // leaves the remainder unnumbered, so {true} for two entries gives 1 of 2. When the numbering
    // wish raises no finding of its own, the entry form is reported instead. A sample holding an
    // apostrophe is quoted with double quotes.
    harness::expect_cases(
        &check_reference_list,
        {
            {"no entries",
             {},
             style("APA"),
             {F(warn, "reference",
                "No reference entries detected (missing References / Bibliography / Works Cited section)",
                "APA", "0 entries", "school")}},
            {"APA entries pass the style's checks",
             entries(repeat(apa_entry, 2)),
             style("APA", std::nullopt, nullptr),
             {F(pass, "reference", "[APA] Detected author-year form with '(year)' (2 entries)", "APA",
                "2 entries", "spec")}},
            {"numbered wanted, none numbered",
             entries(numbered_typed(0, 10)),
             style("IEEE", true),
             {F(fail, "reference", "Reference sequential numbering", NOT_NUMBERED_EXPECTED,
                "10 of 10 entries not numbered", "school")}},
            {"numbered wanted, 3 of 10 typed",
             entries(numbered_typed(3, 10)),
             style("IEEE", true),
             {F(warn, "reference", "Reference sequential numbering", NOT_NUMBERED_EXPECTED,
                "7 of 10 entries not numbered", "school")}},
            {"a blank entry is never unnumbered",
             entries({"A. Author, 2020.", "  ", "B. Author, 2021."}),
             style("IEEE", true),
             {F(warn, "reference", "Reference sequential numbering", NOT_NUMBERED_EXPECTED,
                "2 of 3 entries not numbered", "school")}},
            {"list flags shorter than the entries",
             entries(numbered_typed(0, 2), {true}),
             style("IEEE", true),
             {F(warn, "reference", "Reference sequential numbering", NOT_NUMBERED_EXPECTED,
                "1 of 2 entries not numbered", "school")}},
            {"all numbered by Word's list",
             entries(numbered_typed(0, 12), std::vector<bool>(12, true)),
             style("IEEE", true),
             {F(pass, "reference", "Reference sequential numbering", "Entries numbered in order of citation",
                "12 entries, auto-numbered by Word list", "school")}},
            {"a single list-numbered entry leaves the entry form",
             entries(numbered_typed(0, 1), {true}),
             style("IEEE", true),
             {F(warn, "reference", "[IEEE] No numbered [n] form detected; please verify reference format",
                "IEEE", "1 entries", "school")}},
            {"typed numbers on every entry leave the entry form",
             entries(numbered_typed(2, 2)),
             style("IEEE", true),
             {F(pass, "reference", "[IEEE] Numbered form matches (2/2 entries start with [n])", "IEEE",
                "2 entries", "school")}},
            {"unnumbered wanted, every entry numbered",
             entries(repeat("1. " + apa_entry, 5)),
             style("APA", false),
             {F(fail, "reference", "Reference entries carry list numbers", apa_unnumbered,
                "5 of 5 entries start with a list number (e.g. '1. Smith, J. (2020). A study of th')",
                "school", unnumber)}},
            {"unnumbered wanted, 2 of 5 numbered",
             entries({apa_entry, "(2) " + apa_entry, apa_entry, "[3] " + apa_entry, apa_entry}),
             style("APA", false),
             {F(warn, "reference", "Reference entries carry list numbers", apa_unnumbered,
                "2 of 5 entries start with a list number (e.g. '(2) Smith, J. (2020). A study of t')",
                "school", unnumber)}},
            {"blank entries count in the total only",
             entries({"1. O'Brien, K. (2019). Notes.", "", "2. " + apa_entry}),
             style("APA", false),
             {F(fail, "reference", "Reference entries carry list numbers", apa_unnumbered,
                "2 of 3 entries start with a list number (e.g. \"1. O'Brien, K. (2019). Notes.\")", "school",
                unnumber)}},
            // One marker test for check, preview and fix: a leading number is
            // a marker only where the list's numbers can be its places.
            {"a year followed by a point is the entry's text",
             entries({"2020. Annual report of the board. Board Press.", apa_entry}),
             style("APA", false),
             {F(pass, "reference", "[APA] Detected author-year form with '(year)' (2 entries)", "APA",
                "2 entries", "school")}},
            {"markers typed without a space count",
             entries({"1.Smith, J. (2020). Title.", "(2)Lee, K. (2021). Title."}),
             style("APA", false),
             {F(fail, "reference", "Reference entries carry list numbers", apa_unnumbered,
                "2 of 2 entries start with a list number (e.g. '1.Smith, J. (2020). Title.')", "school",
                unnumber)}},
            {"a bracket typed without a space numbers the entry",
             entries({"[1]A. Author, \"Title,\" 2020.", "[2]B. Author, \"Title,\" 2021."}),
             style("IEEE", true),
             {F(pass, "reference", "[IEEE] Numbered form matches (2/2 entries start with [n])", "IEEE",
                "2 entries", "school")}},
            {"a lone number that is not its entry's place is text",
             entries({"Smith, J. (2020). Title.", "Lee, K. (2021). Title.", "7. Brown, L. (2019). Title."}),
             style("APA", false),
             {F(pass, "reference", "[APA] Detected author-year form with '(year)' (3 entries)", "APA",
                "3 entries", "school")}},
            {"unnumbered wanted and met",
             entries(repeat(apa_entry, 2)),
             style("APA", false),
             {F(pass, "reference", "[APA] Detected author-year form with '(year)' (2 entries)", "APA",
                "2 entries", "school")}},
            {"no style given",
             entries({"1. Smith (2020)."}),
             [](TargetProfile& t) { t.reference_numbered = false; },
             {F(fail, "reference", "Reference entries carry list numbers",
                "Other does not number reference entries \u2014 each entry starts with the author's name",
                "1 of 1 entries start with a list number (e.g. '1. Smith (2020).')", "spec", unnumber)}},
            {"numbering not set, no style",
             entries({"Smith (2020)."}),
             {},
             {F(info, "reference",
                "Reference style not specified \u2014 reference entries were NOT checked. Choose APA, MLA or "
                "IEEE to "
                "have them checked",
                "", "1 entries found", "spec")}},
        });
}

// The hints are extra info findings behind the entry form result, italics before connector. They
// do not change its pass.
TEST(ReferenceListChecks, ApaContentHintsFollowTheEntryForm) {
    DocumentProfile prof{};
    // Only the first entry joins two authors with "and", so the connector hint counts 1 entry; the
    // second has a single author and nothing to join.
    prof.reference_entries = {"Smith, J., and Jones, K. (2020). A. Journal.",
                              "Brown, L. (2021). B. Journal."};
    // The italics hint needs a list without any italic entry, so both flags are false here.
    prof.reference_entries_italic = {false, false};
    TargetProfile target{};
    target.reference_style = "APA";
    // Compares the findings through harness::texts on both sides, not as Finding objects, so a
    // mismatch is one between texts.
    EXPECT_EQ(
        harness::texts(harness::run_area(&check_reference_list, prof, target)),
        harness::texts({
            F(pass, "reference", "[APA] Detected author-year form with '(year)' (2 entries)", "APA",
              "2 entries", "spec"),
            F(info, "reference", "Reference italics",
              "Journal names and book/report titles should be italicized (APA 7th \u00a76.22 / 10.1)",
              "No italicized text found in any reference entry; verify journal names and book titles are "
              "italicized",
              "spec"),
            F(info, "reference", "Reference author connector",
              "Use '&' before the last author (APA 7th \u00a79.7), e.g. 'Smith, J., & Jones, K.'",
              "1 entry use 'and' between authors instead of '&'", "spec"),
        }));

    // The profile keeps its "and" and its missing italics, so the one finding left is the entry
    // form's, and the style alone decides whether hints appear.
    target.reference_style = "MLA";  // no hints outside APA
    EXPECT_EQ(harness::run_area(&check_reference_list, prof, target).size(), 1u);
}

TEST(ReferenceListChecks, HangingIndent) {
    // A want of 0.0 is still a requirement and not an absent one: it is the case of a numbered
    // style, which has a rule of its own. Without an origin the finding's source is "spec".
    auto hanging = [](double want, const char* origin = nullptr) {
        return [=](TargetProfile& t) {
            t.reference_style = "MLA";
            t.reference_hanging_indent_in = want;
            if (origin) t.resolution["reference_hanging_indent_in"] = origin;
        };
    };
    // An empty value stands for entries without an explicit indent, which is reported as info and
    // not as an indent of 0.
    auto measured = [](std::optional<double> in) {
        return [=](DocumentProfile& p) {
            p.reference_entries = {"Smith, John. Title. 2020."};
            p.reference_hanging_indent_in = in;
        };
    };
    const Finding entry_form = F(pass, "reference", "[MLA] Works Cited format roughly matches (1 entries)",
                                 "MLA", "1 entries", "spec");
    // The entry form finding precedes each indent finding, so a row gives only the parts that
    // differ. The lambda refers to entry_form by reference and must not be used beyond this test.
    auto row = [&](Severity sev, std::string expected, std::string actual, std::string source = "spec") {
        return std::vector<Finding>{entry_form, F(sev, "reference_hanging_indent", "Reference hanging indent",
                                                  expected, actual, source)};
    };
    // Against a want of 0.5, a deviation of 0.02 passes, 0.03 and 0.10 warn, and 0.15 fails, so
    // the limits lie between these values. With a want of 0.0 the deviation is not what counts: a
    // measured 0.25 passes because the number column hangs beyond the body, while 0.1, though
    // closer to 0, warns because the number is not set apart.
    harness::expect_cases(&check_reference_list,
                          {
                              {"within the warning tolerance", measured(0.52), hanging(0.5, "school"),
                               row(pass, "0.5\u2033", "0.52\u2033", "school")},
                              {"just past it", measured(0.53), hanging(0.5),
                               row(warn, "0.5\u2033", "0.53\u2033 (deviation 0.03\u2033)")},
                              {"within the failure tolerance", measured(0.6), hanging(0.5),
                               row(warn, "0.5\u2033", "0.6\u2033 (deviation 0.10\u2033)")},
                              {"just past the failure tolerance", measured(0.65), hanging(0.5),
                               row(fail, "0.5\u2033", "0.65\u2033 (deviation 0.15\u2033)")},
                              {"far off", measured(0.0), hanging(0.5),
                               row(fail, "0.5\u2033", "0.0\u2033 (deviation 0.50\u2033)")},
                              {"unmeasured", measured(std::nullopt), hanging(0.5),
                               row(info, "0.5\u2033", "Could not read (no explicit indent)")},
                              {"numbered style, number column hangs", measured(0.25), hanging(0.0),
                               row(pass, "0.0\u2033", "0.25\u2033 (number column, hanging beyond the body)")},
                              {"numbered style, no hanging", measured(0.1), hanging(0.0),
                               row(warn, "0.0\u2033", "0.1\u2033 (no hanging: number column not separated)")},
                          });
}

TEST(ReferenceListChecks, EntryFormatAndNewPage) {
    auto wants = [](TargetProfile& t) {
        t.reference_style = "MLA";
        // Lower case and a trailing blank are deliberate: the font must still match "Times New
        // Roman", while the expected text shows the name just as the target has it.
        t.reference_font_family = "times new roman ";
        t.reference_size_pt = 12.0;
        t.reference_line_spacing = 2.0;
        t.reference_space_before_pt = 0.0;
        t.reference_space_after_pt = 0.0;
        t.reference_new_page = true;
        // Only the size has a resolution entry, so only its finding carries "user". The other
        // layout findings fall back to "school", and the entry form finding, whose style has no
        // entry either, to "spec".
        t.resolution["reference_size_pt"] = "user";
    };
    const Finding mla_pass = F(pass, "reference", "[MLA] Works Cited format roughly matches (1 entries)",
                               "MLA", "1 entries", "spec");
    // Wanted numbers are printed without a needless decimal ("12pt", "2x") and measured ones with
    // it ("2.0x", "0.0pt"). A requirement the target does not set leaves no finding, which is why
    // the later rows have shorter lists.
    harness::expect_cases(
        &check_reference_list,
        {
            {"all met",
             [](DocumentProfile& p) {
                 p.reference_entries = {"Smith, John. Title. 2020."};
                 p.reference_font_family = "Times New Roman";
                 // Off by 0.3 from 12, which is already a warn; the size has less leeway than the
                 // space before, where 0.8 against 0 passes.
                 p.reference_size_pt = 12.3;
                 p.reference_line_spacing = 2.0;
                 p.reference_space_before_pt = 0.8;
                 p.reference_space_after_pt = 0.0;
                 p.reference_new_page = true;
             },
             wants,
             {mla_pass,
              F(pass, "reference_font", "Reference entry font", "times new roman ", "Times New Roman",
                "school"),
              F(warn, "reference_size", "Reference entry font size", "12pt", "12.3pt (deviation 0.30)",
                "user"),
              F(pass, "reference_spacing", "Reference entry line spacing", "2x", "2.0x", "school"),
              F(pass, "reference_space_before", "Reference entry space before", "0pt", "0.8pt", "school"),
              F(pass, "reference_space_after", "Reference entry space after", "0pt", "0.0pt", "school"),
              F(pass, "reference_new_page", "References on new page", "begin on a new page",
                "Starts on a new page", "school")}},
            {"all off",
             [](DocumentProfile& p) {
                 p.reference_entries = {"Smith, John. Title. 2020."};
                 p.reference_font_family = "Arial";
                 // Off by 0.6, past the point where a size difference turns from warn to fail.
                 p.reference_size_pt = 12.6;
                 p.reference_line_spacing = 1.0;
                 // Sits between the 0.8 that passes above and the 6.0 that fails below, so it
                 // covers the warn range for spacing around entries.
                 p.reference_space_before_pt = 1.5;
                 p.reference_space_after_pt = 6.0;
                 p.reference_new_page = false;
             },
             wants,
             {mla_pass,
              F(fail, "reference_font", "Reference entry font", "times new roman ", "Arial", "school"),
              F(fail, "reference_size", "Reference entry font size", "12pt", "12.6pt (deviation 0.60)",
                "user"),
              F(fail, "reference_spacing", "Reference entry line spacing", "2x", "1.0x (deviation 1.00)",
                "school"),
              F(warn, "reference_space_before", "Reference entry space before", "0pt",
                "1.5pt (deviation 1.50)", "school"),
              F(fail, "reference_space_after", "Reference entry space after", "0pt", "6.0pt (deviation 6.00)",
                "school"),
              F(fail, "reference_new_page", "References on new page", "begin on a new page",
                "Does not begin on a new page", "school")}},
            {"entries that inherit everything",
             [](DocumentProfile& p) {
                 // Font and spacing stay unset although entries exist. The findings must then say
                 // that the values are inherited and stay at info, since the entries give no value
                 // to compare.
                 p.reference_entries = {"Smith, John. Title. 2020."};
                 p.reference_new_page = true;
             },
             [](TargetProfile& t) {
                 t.reference_style = "MLA";
                 t.reference_font_family = "Times New Roman";
                 t.reference_space_after_pt = 0.0;
                 // False is a requirement too: the list must not force a new page. The profile has
                 // a page break, so this fails, with the "ai_import" source taken from its own
                 // resolution entry.
                 t.reference_new_page = false;
                 t.resolution["reference_new_page"] = "ai_import";
             },
             {mla_pass,
              F(info, "reference_font", "Reference entry font", "Times New Roman",
                "Could not read (the entries inherit their font, no explicit font set)", "school"),
              F(info, "reference_space_after", "Reference entry space after", "0pt",
                "Could not read (the entries inherit this from the body text)", "school"),
              F(fail, "reference_new_page", "References on new page", "do not force a new page",
                "Begins on a new page (a page break is present)", "ai_import")}},
            {"no reference section",
             {},
             [](TargetProfile& t) {
                 // The profile is left without entries, so each unread value is explained by the
                 // absent section and not by inheritance. The entry form finding turns into a warn
                 // about 0 entries, and the new page wish gives info, as there is no list to
                 // judge.
                 t.reference_style = "MLA";
                 t.reference_font_family = "Times New Roman";
                 t.reference_size_pt = 12.0;
                 t.reference_new_page = false;
             },
             {F(warn, "reference",
                "No reference entries detected (missing References / Bibliography / Works Cited section)",
                "MLA", "0 entries", "spec"),
              F(info, "reference_font", "Reference entry font", "Times New Roman",
                "Could not read (no reference section detected)", "school"),
              F(info, "reference_size", "Reference entry font size", "12pt",
                "Could not read (no reference section detected)", "school"),
              F(info, "reference_new_page", "References on new page", "do not force a new page",
                "No reference section detected", "school")}},
            {"no page break, none wanted",
             [](DocumentProfile& p) {
                 // An unwanted break that is absent is a met requirement and gives a pass, not
                 // silence.
                 p.reference_entries = {"Smith, John. Title. 2020."};
                 p.reference_new_page = false;
             },
             [](TargetProfile& t) {
                 t.reference_style = "MLA";
                 t.reference_new_page = false;
             },
             {mla_pass, F(pass, "reference_new_page", "References on new page", "do not force a new page",
                          "Does not force a new page", "school")}},
        });
}

TEST(ReferenceListChecks, ReferenceFailuresAreNeverSoftened) {
    // A style-guide requirement still fails: reference findings skip the
    // downgrade of page-level requirements.
    DocumentProfile prof{};
    prof.reference_entries = {"Smith, John. Title. 2020."};
    prof.reference_size_pt = 10.0;
    TargetProfile target{};
    target.spec_key = "MLA";
    target.reference_size_pt = 12.0;
    // For margins, an origin of "spec" turns a fail into info. Here a size of 10 against 12, off
    // by 2.00, must stay a fail in spite of that origin.
    target.resolution["reference_size_pt"] = "spec";
    const std::vector<Finding> got = harness::run_area(&check_reference_list, prof, target);
    // ASSERT and not EXPECT, because the next check reads got[1]: a shorter list must end the test
    // before that access.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(harness::finding_text(got[1]),
              harness::finding_text(F(fail, "reference_size", "Reference entry font size", "12pt",
                                      "10.0pt (deviation 2.00)", "spec")));
}

}  // namespace
}  // namespace mq::engine::checker

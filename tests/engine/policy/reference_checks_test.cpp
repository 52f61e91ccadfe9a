/*
 * Checks how reference entries are judged: one finding per list from check_reference, extra APA
 * hints on italics and author connectors, a warning for bold entries and an alphabetical test.
 * check_reference runs the checks named in the style spec and keeps the worst result, with
 * separate answers for an empty list, a spec without known checks and a style that was not chosen.
 * The italics hint reads flags that run parallel to the entry texts, and the bold check reads
 * flags alone. Messages are compared in full, so rewording one means changing it here too.
 */
#include "engine/policy/reference_checks.h"

#include <gtest/gtest.h>

#include "engine/specs/lookup.h"

namespace mq::engine::policy {
namespace {

using std::nullopt;
using Entries = std::vector<std::string>;

// Both entries satisfy the APA checks: the year stands in parentheses, each starts with a surname
// and initials, and the two authors of the second are joined by '&'. Tests below also rely on
// there being two, as in "2 entries".
const Entries APA_ENTRIES{
    "Smith, J. (2020). A study of things. Journal of Stuff, 12(3), 45-67.",
    "Brown, K., & Lee, M. (2019). Another study. Publisher.",
};

TEST(CheckReference, NoEntriesWarnsWhateverTheStyle) {
    // The APA spec is passed in both rounds, so only the style text changes, and these fields must
    // not change with it.
    for (const char* style : {"APA", "Other"}) {
        const Finding f = check_reference(style, {}, &specs::get_spec("APA"), "school");
        EXPECT_EQ(f.dimension, "reference");
        EXPECT_EQ(f.severity, Severity::warn);
        EXPECT_EQ(f.message, "No reference entries detected (missing References / Bibliography / Works Cited section)");
        EXPECT_EQ(f.actual, "0 entries");
        EXPECT_EQ(f.source, "school");
        EXPECT_FALSE(f.fix.has_value());
    }
    // With no entries a null spec is accepted. 'Other' means that no style was chosen, so it is
    // not offered as the expected one, while 'APA' is.
    EXPECT_EQ(check_reference("Other", {}, nullptr).expected, "");
    EXPECT_EQ(check_reference("APA", {}, nullptr).expected, "APA");
}

TEST(CheckReference, WorstOfTheStyleChecks) {
    struct Case {
        const char* name;
        const char* style;
        const char* spec;
        Entries entries;
        Severity sev;
        const char* message;
    };
    // The worst severity wins. "the study (2020). Publisher." passes the year check but not the
    // author start, so info beats pass; "Smith, J. 2020." has no year in parentheses and gives
    // warn. On a tie the earlier check's message stays, which the first row fixes. In the first
    // IEEE row " [ 3 ] G. H. Title." counts as numbered despite its spaces, which makes 3 of 5.
    const Case cases[] = {
        {"apa both pass: first of equals", "APA", "APA", APA_ENTRIES, Severity::pass,
         "[APA] Detected author-year form with '(year)' (2 entries)"},
        {"apa no year in parentheses", "APA", "APA", {"Smith, J. 2020. A study.", "Lee, M. 2019. Another."},
         Severity::warn, "[APA] No author-year '(year)' pattern detected; please verify reference format"},
        {"apa odd start", "APA", "APA", {"the study (2020). Publisher."}, Severity::info,
         "[APA] Entry does not start with typical 'Author, Initials'; please verify manually"},
        {"mla capitals", "MLA", "MLA", {"Smith, John. A Book. Publisher, 2020."}, Severity::pass,
         "[MLA] Works Cited format roughly matches (1 entries)"},
        {"mla lower case", "MLA", "MLA", {"smith, john. a book."}, Severity::warn,
         "[MLA] Entries do not start with a capital letter; please verify Works Cited format"},
        {"ieee 3 of 5", "IEEE", "IEEE",
         {"[1] A. B. Title.", "[2] C. D. Title.", "E. F. Title.", " [ 3 ] G. H. Title.", "Title only."}, Severity::pass,
         "[IEEE] Numbered form matches (3/5 entries start with [n])"},
        {"ieee none numbered", "IEEE", "IEEE", {"A. B. Title."}, Severity::warn,
         "[IEEE] No numbered [n] form detected; please verify reference format"},
        {"style text shown as given", "apa", "APA", APA_ENTRIES, Severity::pass,
         "[apa] Detected author-year form with '(year)' (2 entries)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Finding f = check_reference(c.style, c.entries, &specs::get_spec(c.spec));
        EXPECT_EQ(f.severity, c.sev);
        EXPECT_EQ(f.message, c.message);
        // The style comes back as the caller wrote it, "apa" included; the spec is looked up
        // separately under its own key.
        EXPECT_EQ(f.expected, c.style);
        EXPECT_EQ(f.actual, std::to_string(c.entries.size()) + " entries");
        // No source was passed, so the default shows.
        EXPECT_EQ(f.source, "spec");
    }
}

TEST(CheckReference, WithoutKnownChecks) {
    // A copy is edited, because get_spec returns a reference and other tests read the same spec.
    specs::StyleSpec unknown_checks = specs::get_spec("APA");
    unknown_checks.reference.checks = {"no_such_check"};
    // An unknown check name is passed over without an error. With no usable check left, the result
    // is info and a request to look by hand.
    const Finding unknown = check_reference("APA", APA_ENTRIES, &unknown_checks);
    EXPECT_EQ(unknown.severity, Severity::info);
    EXPECT_EQ(unknown.message, "[APA] 2 entries detected; please verify manually.");
    EXPECT_EQ(unknown.actual, "2 entries");

    // Three ways to say that no style was chosen: "Other", "none" with blanks around it, and no
    // value at all. They must end in the same message. The actual text here is "entries found",
    // not the plain "entries" of the other cases.
    for (std::optional<std::string_view> style : {std::optional<std::string_view>("Other"),
                                                  std::optional<std::string_view>(" none "),
                                                  std::optional<std::string_view>()}) {
        const Finding f = check_reference(style, APA_ENTRIES, &specs::get_spec("Other"));
        EXPECT_EQ(f.severity, Severity::info);
        EXPECT_EQ(f.message,
                  "Reference style not specified \u2014 reference entries were NOT checked. Choose APA, MLA or IEEE to "
                  "have them checked");
        EXPECT_EQ(f.expected, "");
        EXPECT_EQ(f.actual, "2 entries found");
    }

    // A named style without a spec gets a message of its own, apart from the one for an
    // unspecified style, and the null spec must be accepted.
    const Finding custom = check_reference("Chicago", APA_ENTRIES, nullptr);
    EXPECT_EQ(custom.message,
              "Reference style Chicago has no built-in entry checks; 2 entries were found \u2014 please verify them "
              "manually against your school template");
    EXPECT_EQ(custom.expected, "");
    EXPECT_EQ(custom.actual, "2 entries");
}

TEST(ApaContentHints, ItalicsAndAuthorConnector) {
    // A single entry without italics draws no hint, and of two entries one in italics is enough.
    // Two entries with no italics at all do give the finding.
    EXPECT_TRUE(apa_reference_content_hints({APA_ENTRIES[0]}, {false}).empty());
    EXPECT_TRUE(apa_reference_content_hints(APA_ENTRIES, {false, true}).empty());

    const std::vector<Finding> italics = apa_reference_content_hints(APA_ENTRIES, {false, false});
    ASSERT_EQ(italics.size(), 1u);
    EXPECT_EQ(italics[0].message, "Reference italics");
    EXPECT_EQ(italics[0].severity, Severity::info);
    EXPECT_EQ(italics[0].expected,
              "Journal names and book/report titles should be italicized (APA 7th \u00a76.22 / 10.1)");
    EXPECT_EQ(italics[0].source, "spec");

    // Eight of the sixteen count: the first, then the third to the ninth. They cover a connector
    // in capitals, years with and without parentheses, initials before or after the surname, and
    // full names. The second has its "and" in the title after the year, so it does not count. The
    // last seven have it in a title or publisher's name ahead of the year, where position alone
    // cannot tell it from a connector.
    const Entries connectors{
        "Smith, J., and Jones, K. (2020). Title.",
        "Lee, M. (2019). Pride, and prejudice, and zombies.",
        "Wu, A., AND Li, B. 2018. Title.",
        "Sheng, H., M. Schwarz, and J. Boercsoek. \u201cA sensor network,\u201d 2014.",
        "Ramirez D, Saucerman J, and de Vries J (2014) Twitch.",
        // Without a comma before initials, and between full names.
        "N. Cristianini and J. Shawe-Taylor. An Introduction to Support Vector Machines. 2000.",
        "Harrell, Frank E., Kerry L. Lee, and Daniel B. Mark. \"Multivariable prognostic models,\" 1996.",
        "Learning to navigate Xiyang Song, Xiong Jiao, and Ying Wang School of Engineering, 2019.",
        "Tversky, Amos, and Daniel Kahneman. \"Judgment under uncertainty.\" Science, 1974.",
        // "and" inside a title, before the year: no connector.
        "Angus DC, Pinsky MR. Epidemiology of sepsis: Analysis of incidence, outcome, and associated costs. 2001.",
        "Rout, R. \u201cLifetime, and Network Coding,\u201d IEEE Trans., 2013.",
        "Kim, S. \"Cats, and Dogs,\" Journal, 2015.",
        // A title or a publisher's name before a year at the end: no connector.
        "Grahame-Smith, S. Pride, Prejudice, and Zombies. Quirk Books, 2009.",
        "Alcott, L. M. Little Women. Roberts Brothers, and Company, 1868.",
        "Maupin, A. Tales of the City, and Other Stories. Harper, 2001.",
        "Brown, T. Data Mining and Knowledge Discovery. Springer, 2010.",
    };
    // One flag for each entry. The single true silences the italics hint, so the connector hint
    // must stand alone.
    const std::vector<Finding> hints =
        apa_reference_content_hints(connectors, {true, false, false, false, false, false, false, false, false, false,
                                                 false, false, false, false, false, false});
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].message, "Reference author connector");
    EXPECT_EQ(hints[0].expected, "Use '&' before the last author (APA 7th \u00a79.7), e.g. 'Smith, J., & Jones, K.'");
    EXPECT_EQ(hints[0].actual, "8 entries use 'and' between authors instead of '&'");

    // Without flags the entries count as not italic, so both hints appear, italics first. Only the
    // first entry has a connector, hence "1 entry".
    const std::vector<Finding> both = apa_reference_content_hints({connectors[0], connectors[1]}, {});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0].message, "Reference italics");
    EXPECT_EQ(both[1].actual, "1 entry use 'and' between authors instead of '&'");
}

TEST(ApaBoldEntries, CountsEntriesBoldThroughout) {
    // No value means nothing to report, for an empty list as well as for one without bold.
    EXPECT_EQ(apa_bold_entries({}), std::nullopt);
    EXPECT_EQ(apa_bold_entries({false, false}), std::nullopt);
    // No entry texts are passed, so the total in "2 of 3" is the number of flags.
    const std::optional<Finding> bold = apa_bold_entries({true, false, true});
    ASSERT_TRUE(bold);
    EXPECT_EQ(bold->dimension, "reference");
    EXPECT_EQ(bold->severity, Severity::warn);
    EXPECT_EQ(bold->message, "Reference entries in bold");
    EXPECT_EQ(bold->actual, "2 of 3 entries are bold");
    EXPECT_FALSE(bold->fix);
}

TEST(IsSortedAlphabetically, LeadingMarksIgnored) {
    EXPECT_TRUE(is_sorted_alphabetically({}));
    EXPECT_TRUE(is_sorted_alphabetically({"Zed, A."}));
    // Numbers, brackets and dashes ahead of the name are dropped before comparing, so these read
    // as Adams, baker, Carter.
    EXPECT_TRUE(is_sorted_alphabetically({"(2) Adams, B.", "1. baker, C.", "\u2014 Carter, D."}));
    // Equal names count as being in order, whatever their case.
    EXPECT_TRUE(is_sorted_alphabetically({"Adams", "adams"}));
    EXPECT_FALSE(is_sorted_alphabetically({"Baker, C.", "Adams, B."}));
    // As a reader compares surnames: accents and case aside, a surname
    // before a longer one, particles and quoted or corporate titles.
    EXPECT_TRUE(is_sorted_alphabetically({"\u00C1lvarez, M. (2019).", "Baker, C. (2020).", "\u00E9mile, Z. (2018)."}));
    // The shorter surname ends before the initial is looked at. If letters were run together,
    // "smithz" would come after "smithsona" and this list would fail.
    EXPECT_TRUE(is_sorted_alphabetically({"Smith, Z. (2019).", "Smithson, A. (2020)."}));
    // Both ways of filing a particle are accepted. Here de Vries stands under D, ahead of Garcia;
    // in the next list it stands under V, between Garcia and Wong.
    EXPECT_TRUE(is_sorted_alphabetically({"de Vries, A. (2019).", "Garcia, B. (2020).", "van Dijk, C. (2021).",
                                          "Wong, D. (2020)."}));
    EXPECT_TRUE(is_sorted_alphabetically({"Garcia, B. (2020).", "de Vries, A. (2019).", "Wong, D. (2020)."}));
    EXPECT_TRUE(is_sorted_alphabetically({"American Psychological Association. (2020).",
                                          "\u201CBeyond words.\u201D (2019).", "Carter, D. (2018)."}));
    // Wong comes after both D and V, so neither way of filing de Vries rescues this order.
    EXPECT_FALSE(is_sorted_alphabetically({"Wong, D. (2020).", "de Vries, A. (2019)."}));
    // The first pair is in order, so the comparison has to go on to Carter and Baker.
    EXPECT_FALSE(is_sorted_alphabetically({"Adams", "Carter", "Baker"}));
    // A reader files "Émile" under E, before "Zhou".
    EXPECT_FALSE(is_sorted_alphabetically({"Zhou, L.", "\u00c9mile, Z."}));
    // "---." repeats the name above it; a stray letter under the list is no entry.
    EXPECT_TRUE(is_sorted_alphabetically({"Morrison, Toni. Beloved. Knopf, 1987.", "---. Sula. Knopf, 1973.",
                                          "Walker, Alice. The Color Purple. 1982.", "s"}));
    // The repeated name stands for Walker and must not hide that Morrison follows it.
    EXPECT_FALSE(is_sorted_alphabetically({"Walker, Alice. The Color Purple. 1982.", "---. Meridian. 1976.",
                                           "Morrison, Toni. Beloved. Knopf, 1987."}));
}

}  // namespace
}  // namespace mq::engine::policy

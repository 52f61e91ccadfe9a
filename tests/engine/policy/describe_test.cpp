/*
 * Checks the wording of expected and actual values for abstract headings and keywords lines,
 * together with the flag that says whether the actual value deviates. The functions for expected
 * values turn the wanted properties into phrases, and their counterparts describe a document
 * profile, limited to what was wanted. The last tests tie two functions together: the note that
 * heading text is left unchanged carries a message from which the heading level can be read back.
 * Most comparisons are on exact strings, so a change of wording shows up here.
 */
#include "engine/policy/describe.h"

#include <gtest/gtest.h>

#include "engine/policy/text_lock.h"

namespace mq::engine::policy {
namespace {

using std::nullopt;

// Phrases come in the order alignment, bold, italic, joined by commas, and a null adds none. With
// no phrase at all the text is a dash. An empty alignment counts as none, and a name without a
// phrase of its own, such as "distribute", is printed as it is.
TEST(DescribeAbstractHeading, RequiredPhrasesOnly) {
    EXPECT_EQ(describe_abstract_heading(nullopt, nullopt, nullopt), "\u2014");
    EXPECT_EQ(describe_abstract_heading("justify", false, false), "justified, not bold, not italic");
    EXPECT_EQ(describe_abstract_heading("center", true, nullopt), "centered, bold");
    EXPECT_EQ(describe_abstract_heading("", nullopt, true), "italic");
    EXPECT_EQ(describe_abstract_heading("distribute", nullopt, nullopt), "distribute");
}

// An unset property deviates when what is wanted differs from the plain default. Unset bold
// deviates if bold is wanted but not if plain text is, and unset alignment deviates for "center"
// but not for "left". With nothing wanted, a left-aligned bold italic heading still gives the dash
// and no deviation.
TEST(DescribeAbstractHeadingActual, UnsetJudgedByDirection) {
    struct Case {
        const char* name;
        // What is wanted: an alignment (none when null), bold, italic.
        const char* want_align;
        std::optional<bool> want_bold, want_italic;
        std::optional<std::string> align;
        std::optional<bool> bold, italic;
        const char* text;
        bool deviates;
    };
    const Case cases[] = {
        {"nothing wanted", nullptr, nullopt, nullopt, "left", true, true, "\u2014", false},
        {"bold wanted, unset", nullptr, true, nullopt, nullopt, nullopt, nullopt, "bold not set", true},
        {"not bold wanted, unset", nullptr, false, nullopt, nullopt, nullopt, nullopt, "bold not set", false},
        {"left wanted, unset", "left", nullopt, nullopt, nullopt, nullopt, nullopt, "alignment not set", false},
        {"center wanted, unset", "center", nullopt, nullopt, nullopt, nullopt, nullopt, "alignment not set", true},
        {"all match", "center", true, false, "center", true, false,
         "centered, bold, not italic", false},
        {"italic differs", "center", true, false, "center", true, true,
         "centered, bold, italic", true},
        {"alignment differs", "center", nullopt, nullopt, "left", nullopt, nullopt, "left-aligned", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentProfile prof{};
        prof.abstract_heading_alignment = c.align;
        prof.abstract_heading_bold = c.bold;
        prof.abstract_heading_italic = c.italic;
        AbstractHeadingWant want;
        // A null pointer stands for no wanted alignment and must not be turned into a string, so
        // the field keeps its default.
        if (c.want_align) want.alignment = c.want_align;
        want.bold = c.want_bold;
        want.italic = c.want_italic;
        EXPECT_EQ(describe_abstract_heading_actual(prof, want), (Description{c.text, c.deviates}));
    }
}

// Three different causes get three messages, and the optional second argument is added at the end
// of the text.
TEST(AbstractNotLocated, NamesTheRealCause) {
    DocumentProfile with_text{};
    with_text.has_abstract = true;
    EXPECT_EQ(abstract_not_located(with_text, " \u2014 cannot tell"),
              "Abstract text is there, but no keywords line, page break or heading marks where the abstract "
              "ends, so the section cannot "
              "be located \u2014 cannot tell");
    EXPECT_EQ(abstract_not_located(DocumentProfile{}), "No Abstract section detected");
    // Copied from the profile above, so `has_abstract` is still true; the label-only flag has to
    // take precedence over it.
    DocumentProfile label_only = with_text;
    label_only.abstract_label_only = true;
    EXPECT_EQ(abstract_not_located(label_only), "An 'Abstract' label is there, but no abstract text follows it");
}

// Zero is a real value here and reads "flush left"; a null indent leaves the phrase out.
TEST(DescribeKeywords, ExpectedPhrases) {
    EXPECT_EQ(describe_keywords(true, 0.0), "label italic, flush left");
    EXPECT_EQ(describe_keywords(nullopt, 0.5), "indented 0.5 in");
    EXPECT_EQ(describe_keywords(false, nullopt), "label not italic");
    EXPECT_EQ(describe_keywords(nullopt, nullopt), "\u2014");
}

// For a wanted indent of 0.5, 0.35 is close enough and 0.3 is not, while a deeper 0.75 is
// accepted. For a wanted 0.0, an indent of 0.5 does deviate. An indent that cannot be read is
// reported without counting as a deviation. One deviating part is enough: in the last case the
// indent matches and the italic does not.
TEST(DescribeKeywordsActual, IndentAndItalic) {
    struct Case {
        const char* name;
        // The cases name just the members they want, and the others keep their defaults.
        // Designated initialisers must follow the declaration order, so `label_italic` comes
        // before `indent_in`.
        KeywordsWant want;
        std::optional<bool> italic;
        std::optional<double> indent;
        const char* text;
        bool deviates;
    };
    const Case cases[] = {
        {"indent too small", {.indent_in = 0.5}, nullopt, 0.3, "indented 0.3 in", true},
        {"indent within slack", {.indent_in = 0.5}, nullopt, 0.35, "indented 0.35 in", false},
        {"indent deeper than wanted", {.indent_in = 0.5}, nullopt, 0.75, "indented 0.75 in", false},
        {"indent unreadable", {.indent_in = 0.5}, nullopt, nullopt, "indent unreadable", false},
        {"flush left wanted and met", {.indent_in = 0.0}, nullopt, 0.0, "flush left", false},
        {"flush left wanted, indented", {.indent_in = 0.0}, nullopt, 0.5, "indented 0.5 in", true},
        {"italic unset, wanted", {.label_italic = true}, nullopt, nullopt, "label italic not set", true},
        {"italic unset, not wanted", {.label_italic = false}, nullopt, nullopt, "label italic not set", false},
        {"both", {.label_italic = true, .indent_in = 0.5}, false, 0.5, "label not italic, indented 0.5 in", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocumentProfile prof{};
        prof.keywords_label_italic = c.italic;
        prof.keywords_indent_in = c.indent;
        EXPECT_EQ(describe_keywords_actual(prof, c.want), (Description{c.text, c.deviates}));
    }
}

// The finding is appended to the caller's list, and an empty list of items appends nothing, which
// the first call checks before the second adds its one entry.
TEST(TextLockNote, OneInfoFindingOrNothing) {
    // The wording checked below says that text is not rewritten, so a change of this constant
    // stops the build here.
    static_assert(TEXT_IS_LOCKED);
    std::vector<Finding> findings;
    append_text_lock_note(findings, 1, {}, "spec");
    EXPECT_TRUE(findings.empty());
    append_text_lock_note(findings, 1, {"numbering (I., II., III.)", "uppercase"}, "spec");
    ASSERT_EQ(findings.size(), 1u);
    const Finding& f = findings[0];
    EXPECT_EQ(f.dimension, "heading");
    EXPECT_EQ(f.severity, Severity::info);
    EXPECT_EQ(f.message, "Level 1 heading numbering/case (left as-is on purpose)");
    EXPECT_EQ(f.expected, "numbering (I., II., III.), uppercase");
    EXPECT_EQ(f.actual,
              "Text is never rewritten (format-only tool). Add the numbering or uppercasing yourself, or use Word "
              "multi-level list numbering.");
    EXPECT_EQ(f.source, "spec");
    // Information only: no fix is attached.
    EXPECT_FALSE(f.fix.has_value());
    // Reads the level back from the message just made, so the message must keep its "Level N
    // heading" opening.
    EXPECT_EQ(finding_heading_level(f.message), 1);
}

// The text must begin with "Level", a number and "heading". More than one digit is read, as in 12,
// but level 0, a leading space, a missing "heading" and a null all give no level.
TEST(FindingHeadingLevel, OnlyOurOwnMessages) {
    EXPECT_EQ(finding_heading_level("Level 2 heading format"), 2);
    EXPECT_EQ(finding_heading_level("Level 12 heading format"), 12);
    EXPECT_EQ(finding_heading_level("Heading levels"), nullopt);
    EXPECT_EQ(finding_heading_level("Level 0 heading format"), nullopt);
    EXPECT_EQ(finding_heading_level("Level 3"), nullopt);
    EXPECT_EQ(finding_heading_level(" Level 2 heading"), nullopt);
    EXPECT_EQ(finding_heading_level(nullopt), nullopt);
}

}  // namespace
}  // namespace mq::engine::policy

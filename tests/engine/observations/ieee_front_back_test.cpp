// The front- and back-matter entries of the IEEE observations.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "docx/opc.h"
#include "engine/observations/fixtures.h"
#include "engine/observations/ieee_captions_refs.h"

namespace mq::engine::observations {
namespace {

using namespace fixtures;

// The first run holds just the footnote's own reference mark and no text, so the text read back
// should equal `text` exactly. `id` goes into the attribute as given, which lets a case pass a
// non-numeric identifier such as "x".
std::string footnote(std::string_view id, std::string_view text) {
    return "<w:footnote w:id=\"" + std::string(id) +
           "\"><w:p><w:r><w:rPr><w:rStyle w:val=\"FootnoteReference\"/>"
           "</w:rPr><w:footnoteRef/></w:r>" +
           run(text) + "</w:p></w:footnote>";
}

// The two special entries a footnotes part carries beside the real notes. The second one holds the
// text "cont", so a sampler that did not pass over these entries would show it as a wrong count or
// a wrong first text. Both have a `w:type` and an identifier below 1, so the cases here do not
// tell which of the two rules them out.
const std::string SEPARATORS =
    "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p>"
    "</w:footnote><w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r>"
    "<w:t>cont</w:t></w:r></w:p></w:footnote>";

// Runs one footnotes part through the whole path: build the package, open it, sample it. `inner`
// is a plain concatenation of footnote entries in the order wanted. The body has no footnote
// reference in it, so what the cases expect must come from the footnotes part, not from marks in
// the text.
IeeeObservations with_footnotes(const std::string& inner) {
    testing::DocxBuilder builder;
    builder.body(para("Body [1].")).styles(base_styles()).footnotes(inner);
    auto doc = open(builder);
    return sample_ieee_extras(doc);
}

// The three expected values are the number of real footnotes, the text of the first one, and
// whether the identifiers run 1, 2, 3 without a break. Identifiers 1 and 3 give a count of 2 and
// false; 2 and 3 also give false, since the run does not begin at 1. An entry whose identifier is
// no number is left out of both the count and the first text, so "x" followed by 1 still gives {1,
// "a", true}.
TEST(IeeeFirstFootnote, CountFirstTextAndNumbering) {
    // Longer than the 80 characters that are kept, so the cut shows in the result.
    const std::string long_text(120, 'n');
    struct Case {
        const char* name;
        std::string inner;
        // Null means no record at all, which differs from a record with a count of zero.
        std::optional<IeeeFirstFootnote> expected;
    };
    const Case cases[] = {
        {"separators only", SEPARATORS, std::nullopt},
        {"numbered from 1",
         SEPARATORS + footnote("1", "Manuscript received May 1.") + footnote("2", "b") + footnote("3", "c"),
         IeeeFirstFootnote{3, "Manuscript received May 1.", true}},
        {"starts at 2", footnote("2", "b") + footnote("3", "c"), IeeeFirstFootnote{2, "b", false}},
        {"a gap", footnote("1", "a") + footnote("3", "c"), IeeeFirstFootnote{2, "a", false}},
        {"unreadable identifier skipped", footnote("x", "skip") + footnote("1", "a"),
         IeeeFirstFootnote{1, "a", true}},
        {"first text cut to 80", footnote("1", long_text),
         IeeeFirstFootnote{1, long_text.substr(0, 80), true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(with_footnotes(c.inner).first_footnote, c.expected);
    }
}

// A footnotes part that is absent or cannot be parsed must cost no more than its own entry; the
// other observations are still made from the body.
TEST(IeeeFirstFootnote, MissingOrBrokenPartLeavesItEmptyAndTheRestFilled) {
    auto plain = document({para("Acknowledgment")});
    EXPECT_EQ(sample_ieee_extras(plain).first_footnote, std::nullopt);

    testing::DocxBuilder builder;
    builder.body(para("Acknowledgment")).styles(base_styles());
    // The part is registered with the proper content type and relationship type, so it is found as
    // the footnotes part and fails only when its XML is read: the `<broken` tag is never closed.
    builder.part("/word/footnotes.xml", std::string(docx::ctype::footnotes), "<w:footnotes><broken",
                 std::string(docx::reltype::footnotes));
    auto doc = open(builder);
    auto rec = sample_ieee_extras(doc);
    EXPECT_EQ(rec.first_footnote, std::nullopt);
    // The assertion has to come before the dereference below, since reading an empty optional is
    // undefined behaviour.
    ASSERT_TRUE(rec.acknowledgment);
    EXPECT_EQ(rec.acknowledgment->para, 0);
}

// An IEEE front matter: an inline "Abstract—" paragraph in the Abstract
// style, closed by an "Index Terms—" line, then the numbered sections and
// the back matter.
TEST(IeeeFrontBackMatter, InlineAbstractIndexTermsAndBackMatter) {
    const std::string abstract_styles = paragraph_style("Abstract", "Abstract");
    // The numbers at the line ends are zero-based paragraph indexes, and the expected records
    // below refer to them. Inserting or removing a paragraph shifts every later index.
    auto doc = document(
        {
            para("Phased Arrays for Small Satellites"),  // 0
            styled("Abstract",
                   "Abstract\u2014As in [3] and eq. (2a), see also [ 12 ]; (2A) and (1.2) are not."),  // 1
            styled("Abstract", "We then report measurements [4]."),                                    // 2
            para("Index Terms\u2014Antennas, arrays, satellites"),                                     // 3
            styled("Heading1", "I. Introduction"),                                                     // 4
            para("Body text [5]."),                                                                    // 5
            para("Acknowledgements"),                                                                  // 6
            para("Conflicts of Interest: none declared."),                                             // 7
            para("Biography"),                                                                         // 8
            para_runs(run("Jane Doe", "<w:b/>") + run(" received the B.S. degree.")),                  // 9
        },
        abstract_styles);
    auto rec = sample_ieee_extras(doc);

    ASSERT_TRUE(rec.index_terms);
    // Paragraph 3 has the default style, not the Abstract style, yet it counts as part of the
    // abstract block and as its last paragraph because it follows the abstract directly.
    EXPECT_EQ(*rec.index_terms,
              (IeeeIndexTerms{3, "Index Terms\u2014Antennas, arrays, satellites", true, true}));
    // Within a paragraph the square-bracket references come first and the equation references
    // after them, so "(2a)" is listed behind "[ 12 ]" although it stands before it in the text.
    // The matched text is kept as written, inner spaces included. "[5]" in paragraph 5 is missing
    // because it lies outside the abstract.
    EXPECT_EQ(rec.abstract_numbered_refs,
              (std::vector<IeeeAbstractRef>{{1, "[3]"}, {1, "[ 12 ]"}, {1, "(2a)"}, {2, "[4]"}}));
    // The spelling is reduced to a lower-case singular, which tells "acknowledgement" from
    // "acknowledgment", while the text stays as typed.
    EXPECT_EQ(rec.acknowledgment, (IeeeAcknowledgment{6, "acknowledgement", "Acknowledgements"}));
    EXPECT_EQ(rec.coi, (IeeeCoi{7, "Conflicts of Interest: none declared."}));
    // The index and text belong to the "Biography" heading, but the flag describes paragraph 9
    // after it, where one bold run is enough even though the rest of the line is plain.
    EXPECT_EQ(rec.biography, (IeeeBiography{8, true, "Biography"}));
}

// Each text is the sole paragraph of its own document, so a flag can come from nothing else. Case
// and leading spaces do not matter. "IndexTerms" matches without its space, but
// "Conflict-of-interest" with hyphens does not match. "Keywords" counts as index terms when a dash
// follows, not when a colon does.
TEST(IeeeFrontBackMatter, CueTexts) {
    struct Case {
        std::string text;
        bool acknowledgment, coi, index_terms, biography;
        // Compared just for the rows where an acknowledgment is found; the other rows leave it
        // empty.
        std::string spelling;
    };
    const Case cases[] = {
        {"ACKNOWLEDGMENT", true, false, false, false, "acknowledgment"},
        {"Acknowledgments", true, false, false, false, "acknowledgment"},
        {"  acknowledgement", true, false, false, false, "acknowledgement"},
        {"Conflict-of-interest statement", false, false, false, false, ""},
        {"Conflict of interest", false, true, false, false, ""},
        {"IndexTerms: graphs", false, false, true, false, ""},
        {"Keywords: graphs", false, false, false, false, ""},
        {"Keywords\u2014graphs, trees", false, false, true, false, ""},  // where Index Terms stand
        {"Keywords - graphs", false, false, true, false, ""},
        {"Biographies", false, false, false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto doc = document({para(c.text)});
        auto rec = sample_ieee_extras(doc);
        EXPECT_EQ(rec.acknowledgment.has_value(), c.acknowledgment);
        // The expectation above does not stop the test when it fails, so the optional is checked
        // again before it is read.
        if (rec.acknowledgment) {
            EXPECT_EQ(rec.acknowledgment->spelling, c.spelling);
        }
        EXPECT_EQ(rec.coi.has_value(), c.coi);
        EXPECT_EQ(rec.index_terms.has_value(), c.index_terms);
        EXPECT_EQ(rec.biography.has_value(), c.biography);
    }
}

// Paragraphs 0 and 2 both begin with the stem "Acknowledg", and the later one replaces the
// earlier. The stem is enough: an ordinary sentence starting with "Acknowledging" wins over a real
// heading before it.
TEST(IeeeFrontBackMatter, TheLastParagraphWithACueWins) {
    auto doc = document({para("Acknowledgment"), para("We thank the reviewers."),
                         para("Acknowledging the limits of this study, we add")});
    auto rec = sample_ieee_extras(doc);
    ASSERT_TRUE(rec.acknowledgment);
    EXPECT_EQ(rec.acknowledgment->para, 2);
    EXPECT_EQ(rec.acknowledgment->text, "Acknowledging the limits of this study, we add");
}

// A line next to the abstract belongs to its block on either side, but it is the last of the block
// only when no abstract paragraph follows. At index 0, with the abstract at 1 and 2, it gives true
// and false. With a heading and a text paragraph in between, or with no abstract at all, both
// flags are false.
TEST(IeeeFrontBackMatter, IndexTermsPlaceAgainstTheAbstract) {
    const std::string styles = paragraph_style("Abstract", "Abstract");
    const std::string abstract = styled("Abstract", "Abstract\u2014We study graphs.");
    struct Case {
        const char* name;
        std::vector<std::string> body;
        int para;
        bool in_block, is_last;
    };
    const Case cases[] = {
        {"closing the abstract", {abstract, para("Index Terms: graphs")}, 1, true, true},
        {"before the abstract",
         {para("Index terms first"), abstract, styled("Abstract", "More.")},
         0,
         true,
         false},
        {"two paragraphs after it",
         {abstract, styled("Heading1", "I. Introduction"), para("Text."), para("Index Terms late")},
         3,
         false,
         false},
        {"no abstract", {para("Index Terms\u2014graphs")}, 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = document(c.body, styles);
        auto rec = sample_ieee_extras(doc);
        // A failure here leaves the whole test, so the cases after it do not run; the trace names
        // the one that failed.
        ASSERT_TRUE(rec.index_terms);
        EXPECT_EQ(rec.index_terms->para, c.para);
        EXPECT_EQ(rec.index_terms->in_abstract_block, c.in_block);
        EXPECT_EQ(rec.index_terms->is_last_in_abstract, c.is_last);
    }
}

// The flag is read from the paragraph after the heading and looks at formatting set on the runs
// themselves. Bold inherited from a paragraph style gives false, and so does a bold run made up of
// white space.
TEST(IeeeFrontBackMatter, BiographyNameBoldFromOwnRunPropertiesOnly) {
    const std::string bold_style = paragraph_style("Bold", "Bold", "<w:rPr><w:b/></w:rPr>");
    struct Case {
        const char* name;
        std::vector<std::string> body;
        // Three outcomes: true for a bold run with text, false for a name paragraph without one,
        // and null where the next paragraph is missing or empty. Comparing the optionals directly
        // keeps null apart from false.
        std::optional<bool> name_bold;
    };
    const Case cases[] = {
        {"bold name run",
         {para("Biography"), para_runs(run("Jane Doe", "<w:b/>") + run(" is a professor."))},
         true},
        {"no bold run", {para("Biography"), para("Jane Doe is a professor.")}, false},
        {"bold from the style only", {para("Biography"), styled("Bold", "Jane Doe")}, false},
        {"blank bold run does not count",
         {para("Biography"), para_runs(run(" ", "<w:b/>") + run("Jane"))},
         false},
        {"last paragraph", {para("Biography")}, std::nullopt},
        {"followed by an empty paragraph", {para("Biography"), para("")}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = document(c.body, bold_style);
        auto rec = sample_ieee_extras(doc);
        ASSERT_TRUE(rec.biography);
        EXPECT_EQ(rec.biography->name_bold, c.name_bold);
    }
}

// An entry needs a heading level, a leading number and a special title. "II. CONCLUSION" lacks the
// special title, the plain "References" lacks the number, and "V. REFERENCES" lacks the level.
TEST(IeeeNumberedSingularHeads, NumberedSpecialSectionHeadings) {
    auto doc = document({
        styled("Heading1", "I. INTRODUCTION"), para("Text."), styled("Heading1", "II. CONCLUSION"),
        styled("Heading1", "III. REFERENCES"), styled("Heading1", "IV. Appendix"),
        styled("Heading1", "References"),
        para("V. REFERENCES"),  // body style: no heading level
    });
    auto rec = sample_ieee_extras(doc);
    // The first value is the heading level, not a paragraph index; entries keep document order.
    EXPECT_EQ(rec.numbered_singular_heads,
              (std::vector<NumberedHeading>{{1, "III. REFERENCES"}, {1, "IV. Appendix"}}));
}

}  // namespace
}  // namespace mq::engine::observations

/*
 * Builds small documents paragraph by paragraph and checks what `sample_mla_apa_extras` reads from
 * them: a title repeated in the body, headings that begin with a number, the author note and the
 * left-aligned texts at the top of the first page. Each test looks at its own fields of the one
 * record that the call returns. Paragraph indexes are zero-based and count empty paragraphs too,
 * so blank entries in the cases are there to move the others to a chosen position.
 */
#include "engine/observations/mla_apa.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/observations/fixtures.h"

namespace mq::engine::observations {
namespace {

using namespace fixtures;

// Turns each text into a paragraph, all with the same paragraph properties, so a text's position
// in the list is its index in the document.
std::vector<std::string> paras_of(const std::vector<std::string>& texts, std::string_view ppr = "") {
    std::vector<std::string> body;
    for (const auto& t : texts) body.push_back(para(t, ppr));
    return body;
}

// The title is the first non-blank paragraph among the first twelve, and a repeat must equal it as
// a whole at index 6 or later. "My  Paper" at 3 and "MY PAPER" at 9 match once case and white
// space are evened out; a second copy at index 5 comes too early. A title found at index 7 must
// not count as its own repeat.
TEST(MlaApaTitleRepeat, WholeNormalisedTitleFromIndexSixOn) {
    struct Case {
        const char* name;
        std::vector<std::string> texts;
        bool repeat;
    };
    const std::vector<std::string> blanks(12, " ");
    // Twelve blanks push the two equal texts to indexes 12 and 13. No title is found in the first
    // twelve paragraphs, so the result is false despite the pair.
    std::vector<std::string> all_blank_then_text = blanks;
    all_blank_then_text.insert(all_blank_then_text.end(), {"Title", "Title"});
    // Lower-casing has to work on full Unicode: U+0130 becomes "i" plus the combining dot U+0307,
    // one code point turning into two. The no-break and ideographic spaces around a repeat are
    // trimmed like ordinary ones.
    const Case cases[] = {
        {"case and white space do not matter",
         {"", "", "", "My  Paper", "Jane", "School", "x", "y", "z", "MY PAPER"},
         true},
        {"before index six", {"", "", "", "My Paper", "Jane", "My Paper", "x", "y"}, false},
        {"taken from index seven, no other", {"", "", "", "", "", "", "", "My Paper", "x"}, false},
        {"more words are no repeat", {"My Paper", "a", "b", "c", "d", "e", "My Paper: A Study"}, false},
        {"first twelve all blank", all_blank_then_text, false},
        {"beyond ASCII, case and white space do not matter",
         {"\u00dcber  die STRASSE", "a", "b", "c", "d", "e", "\u00a0\u00fcber die strasse\u3000"},
         true},
        {"dotted capital I lowers to two code points",
         {"\u0130stanbul Notes", "a", "b", "c", "d", "e", "i\u0307stanbul notes"},
         true},
        {"beyond ASCII, one letter more", {"\u00dcber die Stadt", "a", "b", "c", "d", "e", "\u00dcber die Stadtx"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = document(paras_of(c.texts));
        EXPECT_EQ(sample_mla_apa_extras(doc).body_title_repeat, c.repeat);
    }
}

// "Results" has a level but no number and "3. Discussion" has a number but no level, so neither is
// listed.
TEST(MlaApaNumberedHeadings, HeadingsWithALevelThatBeginWithANumber) {
    // Runs past the 50 characters that are kept, so the expected entry is its first 50.
    const std::string long_heading =
        "2.1 Sample and setting of a study whose heading runs past fifty characters";
    auto doc = document({
        styled("Heading1", "1. Introduction"), styled("Heading1", "2. Method"),
        styled("Heading2", long_heading), styled("Heading1", "Results"),
        para("3. Discussion"),  // body style: never listed
    });
    auto rec = sample_mla_apa_extras(doc);
    EXPECT_EQ(rec.numbered_body_heads,
              (std::vector<NumberedHeading>{
                  {1, "1. Introduction"}, {1, "2. Method"}, {2, long_heading.substr(0, 50)}}));
}

// A superscript run counts in the cue paragraph itself or in the one right after it; two
// paragraphs on is too far, and a superscript space is ignored. Without an author note both values
// are null, whereas a note without a mark gives false.
TEST(MlaApaAuthorNote, IndexAndSuperscriptMarks) {
    const std::string sup = "<w:vertAlign w:val=\"superscript\"/>";
    struct Case {
        const char* name;
        std::vector<std::string> body;
        std::optional<int> index;
        std::optional<bool> superscript;
    };
    // The cue must open the paragraph, so "Author Notes: ..." matches and "Author's Note" does
    // not. In the Kelvin sign case the escape takes the "A" as its last hexadecimal digit: the
    // paragraph reads U+212A followed by "uthor Note", and the sign must not stand in for the
    // missing letter.
    const Case cases[] = {
        {"superscript in the next paragraph",
         {para("Title"), para("Author Note"), para_runs(run("1", sup) + run("Department of Psychology."))},
         1,
         true},
        {"superscript two paragraphs on",
         {para("Author Note"), para("Jane Doe is at X."), para_runs(run("1", sup) + run("later"))},
         0,
         false},
        {"white-space superscript does not count",
         {para("Author Note"), para_runs(run(" ", sup) + run("Jane Doe is at X."))},
         0,
         false},
        {"cue in capitals with double space", {para("a"), para(""), para("AUTHOR  NOTE")}, 2, false},
        {"Author Notes matches", {para("Author Notes: the first author")}, 0, false},
        {"last paragraph, superscript in it", {para_runs(run("Author Note") + run("a", sup))}, 0, true},
        {"Author's Note does not", {para("Author\u2019s Note")}, std::nullopt, std::nullopt},
        {"after wide white space, text beyond ASCII following",
         {para("\u3000\u00a0AuThOr Note \u2014 \u00e9t\u00e9")},
         0,
         false},
        {"Kelvin sign is no k, and no letter of the cue", {para("\u212Author Note")}, std::nullopt, std::nullopt},
        {"no author note", {para("Title")}, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = document(c.body);
        auto rec = sample_mla_apa_extras(doc);
        EXPECT_EQ(rec.author_note_index, c.index);
        EXPECT_EQ(rec.author_note_has_superscript, c.superscript);
    }
}

// The MLA heading block: name, instructor, course and date, each explicitly
// left-aligned, then the centred title.
TEST(MlaApaFirstPageLeftTexts, HeadingBlockBeforeTheCentredTitle) {
    const std::string left = jc("left");
    // Blank paragraphs are skipped whether or not they carry an alignment. The list ends at the
    // centred title, so the last paragraph is left out although it is explicitly left-aligned as
    // well.
    auto doc = document({
        para("Jane Doe", left),
        para("", left),
        para("Professor Smith", left),
        para(" "),
        para("English 101", left),
        para("12 May 2024", left),
        para("A Study of Tides", jc("center")),
        para("Body text, explicitly left.", left),
    });
    EXPECT_EQ(sample_mla_apa_extras(doc).first_page_left_texts,
              (std::vector<std::string>{"Jane Doe", "Professor Smith", "English 101", "12 May 2024"}));
}

// Checks three limits of the list: it covers twelve paragraphs, it needs the alignment on the
// paragraph itself, and it cuts each text to 50 characters.
TEST(MlaApaFirstPageLeftTexts, WindowAndOwnAlignment) {
    const std::string left_style = paragraph_style("Left", "Left", "<w:pPr><w:jc w:val=\"left\"/></w:pPr>");
    std::vector<std::string> thirteen;
    for (int i = 1; i <= 13; ++i) thirteen.push_back("Line " + std::to_string(i));
    auto many = document(paras_of(thirteen, jc("left")));
    auto texts = sample_mla_apa_extras(many).first_page_left_texts;
    // Fatal on failure, because `back()` on an empty vector is undefined.
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts.back(), "Line 12");

    // The first paragraph is left-aligned through its style alone. It is not just skipped but ends
    // the list: otherwise "Professor Smith", which has its own alignment, would appear.
    auto by_style = document({styled("Left", "Jane Doe"), para("Professor Smith", jc("left"))}, left_style);
    EXPECT_TRUE(sample_mla_apa_extras(by_style).first_page_left_texts.empty());

    const std::string long_line(70, 'x');
    auto cut = document({para(long_line, jc("left"))});
    EXPECT_EQ(sample_mla_apa_extras(cut).first_page_left_texts,
              std::vector<std::string>{long_line.substr(0, 50)});
}

}  // namespace
}  // namespace mq::engine::observations

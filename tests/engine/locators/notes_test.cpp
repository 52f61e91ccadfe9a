/*
 * Checks how footnotes and endnotes are counted from their XML parts. Entries are written into a
 * notes part through the builder, the document is opened, and the count for one kind of note is
 * compared. The later cases cover parts that are absent, malformed, carry a DOCTYPE or are present
 * twice; these count as 0 instead of raising an error.
 */
#include "engine/locators/notes.h"

#include <gtest/gtest.h>

#include "docx/opc.h"
#include "fixtures.h"

namespace mq::engine::locators {
namespace {

using namespace fixtures;
using testing::DocxBuilder;

// The attributes are passed as raw text so that a case can leave out the id or write a malformed
// one.
std::string note(const char* tag, const std::string& attrs) {
    return std::string("<w:") + tag + " " + attrs + "><w:p><w:r><w:t>n</w:t></w:r></w:p></w:" + tag + ">";
}

TEST(NoteCounts, SpecialEntriesAndIdsAreLeftOut) {
    struct Case {
        const char* name;
        std::string entries;
        int expected;
    };
    // An entry counts when it is a direct child with the right tag, has no type or an empty one,
    // and its id reads as a number above 0. In the first case five entries lose the two separators
    // and leave 3. Blanks and a plus sign around the id are accepted, while an id too large for 64
    // bits is treated like no number.
    const Case cases[] = {
        {"separators and three notes",
         note("footnote", "w:type=\"separator\" w:id=\"-1\"") + note("footnote", "w:type=\"continuationSeparator\" w:id=\"0\"") +
             note("footnote", "w:id=\"1\"") + note("footnote", "w:id=\"2\"") + note("footnote", "w:id=\"3\""),
         3},
        {"type normal is skipped", note("footnote", "w:type=\"normal\" w:id=\"4\""), 0},
        {"empty type counts as none", note("footnote", "w:type=\"\" w:id=\"4\""), 1},
        {"id 0", note("footnote", "w:id=\"0\""), 0},
        {"negative id", note("footnote", "w:id=\"-3\""), 0},
        {"missing id", note("footnote", ""), 0},
        {"id not a number", note("footnote", "w:id=\"abc\""), 0},
        {"id with blanks and a sign", note("footnote", "w:id=\" 7 \"") + note("footnote", "w:id=\"+8\""), 2},
        {"id beyond the 64-bit range", note("footnote", "w:id=\"99999999999999999999999\""), 0},
        {"nested and foreign elements", "<w:body>" + note("footnote", "w:id=\"5\"") + "</w:body>" + note("endnote", "w:id=\"6\""), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(DocxBuilder().body(para("x")).footnotes(c.entries));
        EXPECT_EQ(count_note_entries(doc, NoteKind::Footnote), c.expected);
    }
}

TEST(NoteCounts, PartsMissingBrokenOrKeptApart) {
    auto none = open(DocxBuilder().body(para("x")));
    EXPECT_EQ(count_note_entries(none, NoteKind::Footnote), 0);
    EXPECT_EQ(count_note_entries(none, NoteKind::Endnote), 0);

    auto only_end = open(DocxBuilder().body(para("x")).endnotes(note("endnote", "w:id=\"1\"") + note("endnote", "w:id=\"2\"")));
    DocumentProfile prof;
    // Starts from 9 to show that sample_notes overwrites an old count with 0 when the part is
    // missing, rather than leaving it or adding to it.
    prof.footnote_count = 9;
    sample_notes(only_end, prof);
    EXPECT_EQ(prof.footnote_count, 0);
    EXPECT_EQ(prof.endnote_count, 2);

    DocxBuilder broken;
    broken.body(para("x"));
    // The XML breaks off inside the first note, so even the entry already opened is not counted.
    broken.part("/word/footnotes.xml", std::string(docx::ctype::footnotes), "<w:footnotes><w:footnote w:id=\"1\">",
                std::string(docx::reltype::footnotes));
    EXPECT_EQ(count_note_entries(open(broken), NoteKind::Footnote), 0);
}

TEST(NoteCounts, EntitiesAndDoctypesAreNeverExpanded) {
    const std::string ns = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
    DocxBuilder b;
    b.body(para("x"));
    // The second note has a plain id of 2 and would count on its own. The expected 0 shows that
    // the DOCTYPE rules out the whole part, not just the note whose id uses the entity.
    b.part("/word/footnotes.xml", std::string(docx::ctype::footnotes),
           "<?xml version=\"1.0\"?><!DOCTYPE w:footnotes [<!ENTITY e \"1\">]><w:footnotes " + ns +
               "><w:footnote w:id=\"&e;\"/><w:footnote w:id=\"2\"/></w:footnotes>",
           std::string(docx::reltype::footnotes));
    EXPECT_EQ(count_note_entries(open(b), NoteKind::Footnote), 0);
}

TEST(NoteCounts, SeveralRelationshipsCountNothing) {
    DocxBuilder b;
    b.body(para("x")).footnotes(note("footnote", "w:id=\"1\""));
    // A second part of the same relationship type makes the choice ambiguous: the result is 0,
    // neither 1 from one part nor 2 from both.
    b.part("/word/footnotes2.xml", std::string(docx::ctype::footnotes),
           "<w:footnotes xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:footnote w:id=\"1\"/></w:footnotes>",
           std::string(docx::reltype::footnotes));
    EXPECT_EQ(count_note_entries(open(b), NoteKind::Footnote), 0);
}

}  // namespace
}  // namespace mq::engine::locators

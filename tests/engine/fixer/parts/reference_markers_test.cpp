/*
 * Checks how typed reference markers are recognised, rewritten to "[n]", added and stripped. Three
 * operations edit entry paragraphs in place and return how many they changed, while typed_markers
 * and plan_markers work from the texts alone. Both sides must agree on what a marker is, and that
 * depends on the whole list: a number larger than the count of non-blank entries is read as text.
 * The table of operations applies each one twice, since a result that still looked like it had a
 * marker would change again on the next fix.
 */
#include "engine/fixer/parts/reference_markers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../writers/fixture.h"
#include "marker_checks.h"
#include "reference_papers.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::run;

std::string entry(const char* text) { return para(run(text)); }

enum class Op { Number, Strip };

// The order in the tables is normalised, added, stripped. A default value means that nothing was
// done, which is what the second run is compared with.
struct Counts {
    int normalized = 0, added = 0, stripped = 0;
    friend bool operator==(const Counts&, const Counts&) = default;
};

// The numbering of a numbered target (normalise, then number) or the
// stripping of an unnumbered one.
Counts run_op(Doc& d, Op op) {
    std::vector<docx::Paragraph> entries = d.paras();
    Counts c;
    if (op == Op::Number) {
        // Normalising runs before numbering. In the mixed list "3. C" is thus already "[3] C" when
        // B and D receive the numbers still free, 1 and 4.
        c.normalized = normalize_number_markers(entries);
        c.added = apply_reference_numbering(entries);
    } else {
        c.stripped = strip_reference_numbering(entries);
    }
    return c;
}

TEST(ReferenceMarkers, NumberedAndUnnumberedListsChangeOnlyTheirMarkersOnce) {
    struct Case {
        const char* label;
        std::vector<std::string> entries;  // paragraphs
        Op op;
        std::vector<std::string> expected;
        Counts counts;
    };
    // A field with an instruction but no result, so it adds nothing to the paragraph's text and
    // its loss would show only in the comparison of non-text children.
    const std::string field = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                              "<w:r><w:instrText xml:space=\"preserve\"> ADDIN ZOTERO </w:instrText></w:r>"
                              "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    // Everything that must survive stands after the marker's own run: a bookmark pair, a field, a
    // note reference and a link around a run.
    const std::string rich = "<w:bookmarkStart w:id=\"0\" w:name=\"ref1\"/>" + field + run("Smith, J. ") +
                             "<w:r><w:footnoteReference w:id=\"2\"/></w:r>" +
                             "<w:hyperlink r:id=\"rId9\">" + run("doi") + "</w:hyperlink><w:bookmarkEnd w:id=\"0\"/>";
    // Range decides the doubtful rows. "2020." in a list of two is a year, while "[4]Smith" in a
    // list of four is a marker that uses up 4, so the others get 1 to 3. For "1. 2. Smith" alone,
    // stripping leaves "2. Smith", where 2 is out of range and stays. With a second entry 2 would
    // be in range and be stripped by the next fix, so nothing is removed. A tab after a marker
    // already separates it, so no space is added.
    const Case cases[] = {
        {"plain markers normalised", {entry("1. Smith, J."), entry("2) Lee")}, Op::Number,
         {"[1] Smith, J.", "[2] Lee"}, {2, 0, 0}},
        {"parenthesised, spaces before and inside", {entry("(2)  Lee"), entry(" 1 )   Kim")}, Op::Number,
         {"[2] Lee", "[1] Kim"}, {2, 0, 0}},
        {"a marker that ends its run", {para(run("1.") + run("Smith")), para(run("(2)") + run("Lee"))}, Op::Number,
         {"[1] Smith", "[2] Lee"}, {2, 0, 0}},
        {"digits kept as written", {entry("01. A"), entry("２. B")}, Op::Number, {"[01] A", "[２] B"}, {2, 0, 0}},
        {"mixed list", {entry("[2] A"), entry("B"), entry("3. C"), entry("D")}, Op::Number,
         {"[2] A", "[1] B", "[3] C", "[4] D"}, {1, 2, 0}},
        {"blank entry takes no number", {entry("A"), entry("  "), entry("B")}, Op::Number, {"[1] A", "  ", "[2] B"},
         {0, 2, 0}},
        {"[4]Smith is numbered already", {entry("[4]Smith"), entry("A"), entry("B"), entry("C")}, Op::Number,
         {"[4]Smith", "[1] A", "[2] B", "[3] C"}, {0, 3, 0}},
        {"years are no markers", {entry("2020. Annual report"), entry("1984 Orwell")}, Op::Number,
         {"[1] 2020. Annual report", "[2] 1984 Orwell"}, {0, 2, 0}},
        {"a decimal number is no marker", {entry("1.5 million voices")}, Op::Number, {"[1] 1.5 million voices"},
         {0, 1, 0}},
        {"the tab after a marker stays, in its run or its own",
         {para("<w:r><w:t>1.</w:t><w:tab/><w:t>Smith</w:t></w:r>"),
          para(run("2.") + "<w:r><w:tab/></w:r>" + run("Lee")), entry("C")}, Op::Number,
         {"[1]\tSmith", "[2]\tLee", "[3] C"}, {2, 1, 0}},
        {"unspaced markers normalised once", {entry("(1)Smith"), entry("2.Davis"), entry("[3]Clark")}, Op::Number,
         {"[1] Smith", "[2] Davis", "[3]Clark"}, {2, 0, 0}},
        {"an unspaced marker at its place", {entry("Adams"), entry("Brown"), entry("(3)Clark")}, Op::Number,
         {"[1] Adams", "[2] Brown", "[3] Clark"}, {1, 2, 0}},
        {"a year where a number would follow is text", {entry("Smith"), entry("2020. Annual report")}, Op::Number,
         {"[1] Smith", "[2] 2020. Annual report"}, {0, 2, 0}},
        {"unspaced markers stripped whole", {entry("(1)Smith"), entry("2.Davis"), entry("[3]Clark")}, Op::Strip,
         {"Smith", "Davis", "Clark"}, {0, 0, 3}},
        {"a year is never stripped", {entry("Smith"), entry("2020. Annual report")}, Op::Strip,
         {"Smith", "2020. Annual report"}, {0, 0, 0}},
        {"fields, notes, bookmarks and links stay", {para(run("1. ") + rich)}, Op::Number, {"[1] Smith, J. doi"},
         {1, 0, 0}},
        {"every form stripped",
         {entry("[1] Smith"), entry("  (2)  Smith"), entry("1 . Smith"), entry("[ 4 ] Smith")}, Op::Strip,
         {"Smith", "Smith", "Smith", "Smith"}, {0, 0, 4}},
        {"[4]Smith stripped", {entry("[4]Smith"), entry("A"), entry("B"), entry("C")}, Op::Strip,
         {"Smith", "A", "B", "C"}, {0, 0, 1}},
        {"trailing number and years stay", {entry("Smith 1."), entry("2020. Annual report")}, Op::Strip,
         {"Smith 1.", "2020. Annual report"}, {0, 0, 0}},
        {"two markers, the second out of range", {entry("1. 2. Smith")}, Op::Strip, {"2. Smith"}, {0, 0, 1}},
        {"two markers, both in range", {entry("1. 2. Smith"), entry("B")}, Op::Strip, {"1. 2. Smith", "B"},
         {0, 0, 0}},
        {"marker split from the text by a tab stays", {para("<w:r><w:t>[1]</w:t><w:tab/><w:t>A</w:t></w:r>")},
         Op::Strip, {"[1]\tA"}, {0, 0, 0}},
        {"fields, notes, bookmarks and links stay when stripped", {para(run("[1] ") + rich)}, Op::Strip,
         {"Smith, J. doi"}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        std::string body;
        for (const std::string& e : c.entries) body += e;
        Doc d(body);
        const std::vector<std::string> before = Doc::texts(d.paras());
        std::vector<std::vector<std::string>> kept;
        // Collected before the operation and compared by position afterwards, so the operation
        // must keep the number and order of paragraphs as well as their fields, notes and
        // bookmarks.
        for (const docx::Paragraph& p : d.paras()) kept.push_back(test::non_text_children(p));

        EXPECT_EQ(run_op(d, c.op), c.counts) << c.label;
        const std::vector<std::string> after = Doc::texts(d.paras());
        EXPECT_EQ(after, c.expected) << c.label;
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_TRUE(test::differs_only_by_marker(before[i], after[i])) << c.label << ": " << after[i];
            EXPECT_EQ(test::non_text_children(d.para(i)), kept[i]) << c.label << " entry " << i;
        }

        // The XML is compared as well as the counts, so a second run that rewrites a run while
        // reporting zero would still be noticed.
        const std::string fixed = test::xml(d.doc().paragraphs().front().element().parent());
        EXPECT_EQ(run_op(d, c.op), Counts{}) << c.label << " (second fix)";
        EXPECT_EQ(test::xml(d.doc().paragraphs().front().element().parent()), fixed) << c.label << " (second fix)";
    }
}

// The first entry gets 2, not 1, because "1. Lee" already holds that number: added markers take
// the free numbers and do not follow position.
TEST(ReferenceMarkers, TheMarkerRunTakesTheEntrysFormat) {
    Doc d(para(run("Smith", "<w:rFonts w:ascii=\"Arial\"/><w:b/>")) + entry("1. Lee"));
    std::vector<docx::Paragraph> entries = d.paras();
    EXPECT_EQ(normalize_number_markers(entries), 1);
    EXPECT_EQ(apply_reference_numbering(entries), 1);
    // The added marker is a new first run that copies the entry's run properties. Its text ends in
    // a space, which needs xml:space="preserve" to be kept.
    EXPECT_EQ(test::xml(d.para(0).runs().at(0).element()),
              "<w:r><w:rPr><w:rFonts w:ascii=\"Arial\"/><w:b/></w:rPr><w:t xml:space=\"preserve\">[2] </w:t></w:r>");
    EXPECT_EQ(d.para(1).text(), "[1] Lee");
}

// Entries Word already numbers "[1]", "[2]" whose text also begins with a
// typed number: Word draws its label in front of the text, so a "[1] " made
// of the typed "1." would stand as "[1] [1] Author" on the page.
TEST(ReferenceMarkers, EntriesWordNumbersKeepTheirTypedNumbers) {
    Doc d(test::refs::listed("1. Author, A study of things, 2020.", 2) + test::refs::listed("2. Brown, On other things, 2021.", 2),
          {}, test::refs::NUMBERING);
    const std::string before = test::xml(d.doc().paragraphs().front().element().parent());
    std::vector<docx::Paragraph> entries = d.paras();
    // Both numbers are in range for a list of two, so without Word's numbering these entries would
    // be normalised. The zero here rests on that numbering alone.
    EXPECT_EQ(normalize_number_markers(entries), 0);
    // Word's own label counts as the entry's marker, so none is added either.
    EXPECT_EQ(apply_reference_numbering(entries), 0);
    EXPECT_EQ(test::xml(d.doc().paragraphs().front().element().parent()), before);
    EXPECT_EQ(d.para(0).text(), "1. Author, A study of things, 2020.");
}

// The expected values hold, in order, whether the marker is bracketed, its digits as typed, its
// number, where the marker ends and where the text begins. Positions count characters, not bytes:
// " 1 )  X" gives 4 and 6, and "３. Z" gives 2 and 3 although that digit takes three bytes in
// UTF-8.
TEST(ReferenceMarkers, ALeadingNumberIsAMarkerWhereTheListsNumbersRun) {
    struct Case {
        const char* label;
        std::vector<std::string> texts;
        std::vector<std::optional<LeadingMarker>> expected;
    };
    // The result has one slot per text, blank ones included, but blanks are left out of the
    // counting: "2. B" is the third text and the second entry, so its 2 fits. In a list of two,
    // "[3]" and "3." are beyond the end and stay text.
    const Case cases[] = {
        {"bracketed, spaced or not", {"[2] Smith", "[1]Lee"},
         {LeadingMarker{true, "2", 2, 3, 4}, LeadingMarker{true, "1", 1, 3, 3}}},
        {"a bracket beyond the list", {"[3] Smith", "Lee"}, {std::nullopt, std::nullopt}},
        {"plain markers in sequence", {" 1 )  X", "(2)Y", "３. Z"},
         {LeadingMarker{false, "1", 1, 4, 6}, LeadingMarker{false, "2", 2, 3, 3}, LeadingMarker{false, "３", 3, 2, 3}}},
        {"blank entries take no place", {"A", "  ", "2. B"}, {std::nullopt, std::nullopt, LeadingMarker{false, "2", 2, 2, 3}}},
        {"a year is text", {"1. A", "1984. B"}, {LeadingMarker{false, "1", 1, 2, 3}, std::nullopt}},
        {"a lone number away from its place is text", {"Smith", "3. Annual"}, {std::nullopt, std::nullopt}},
        {"a decimal number is text", {"1.5 million"}, {std::nullopt}},
        {"no marker", {"Smith", "1984 Orwell"}, {std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) EXPECT_EQ(typed_markers(c.texts), c.expected) << c.label;
    // This looks at one text with no list to check the number against, and a missing text counts
    // as having no number.
    EXPECT_TRUE(has_leading_number("(2) X"));
    EXPECT_FALSE(has_leading_number(std::nullopt));
}

// The preview counts what the fix changes, from the texts and the flags of
// Word's numbering alone.
TEST(ReferenceMarkers, ThePlanCountsWhatTheOperationsChange) {
    const std::vector<std::string> texts = {"1. A", "B", "(3)C", "", "D", "1. 2. E"};
    // The flags match the texts by position, so the fifth marks "D". There are six texts and five
    // flags; the last text has no flag and is treated as not numbered by Word.
    const MarkerPlan plan = plan_markers(texts, {false, false, false, false, true});
    // "1. A", "(3)C" and "1. 2. E" each start with a number within the five non-blank entries.
    // Normalising replaces just the first marker of "1. 2. E", so the doubt that stops stripping
    // does not arise.
    EXPECT_EQ(plan.normalise, 3);
    EXPECT_EQ(plan.number, 1);  // B; D is Word's
    EXPECT_EQ(plan.word_numbered, 1);
    EXPECT_EQ(plan.strip, 2);   // "1. 2. E" keeps both: which is text cannot be told

    std::string body;
    for (const std::string& t : texts) body += entry(t.c_str());
    Doc d(body);
    std::vector<docx::Paragraph> entries = d.paras();
    // The same texts go through the real operation, so the count in the plan and the number of
    // entries changed cannot drift apart unnoticed.
    EXPECT_EQ(strip_reference_numbering(entries), plan.strip);
}

}  // namespace
}  // namespace mq::engine::fixer

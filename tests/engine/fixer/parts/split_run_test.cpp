/*
 * Checks that split_run cuts one run into two at an offset into its text. Each test builds a
 * one-paragraph document from run XML, splits its first run and looks at the paragraph afterwards.
 * Successful cuts are compared through a short string naming each half's children; refused ones
 * must return nothing and leave the XML as it was.
 */
#include "engine/fixer/parts/split_run.h"

#include <gtest/gtest.h>

#include "../writers/fixture.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::xml;

// The names of a run's children after w:rPr, with the text of each w:t.
std::string shape(const docx::Run& r) {
    std::string out;
    for (docx::Element c = r.element().first_child(); c; c = c.next_sibling()) {
        // Formatting is left out here because the test compares it separately.
        if (c.is(docx::w("rPr"))) continue;
        if (!out.empty()) out += " ";
        // The quotes make a leading space visible, as in "' a, b'".
        out += c.is(docx::w("t")) ? "'" + c.text().value_or("") + "'" : std::string(c.local_name());
    }
    return out;
}

// Offsets count UTF-8 bytes: the four characters before 甲 take three each, hence 12. A tab or
// break counts as one, so "Key", tab and "words:" reach 10 and the break opens the second half.
// Field characters and note references count as nothing.
TEST(SplitRun, CutsOnlyTheTextWhereTheOffsetFallsAndKeepsEveryChildInOrder) {
    struct Case {
        const char* name;
        std::string content;  // children of the run after its w:rPr
        std::size_t offset;
        const char* first;
        const char* second;
    };
    const std::string pic = "<w:drawing><wp:inline/></w:drawing>";
    const Case cases[] = {
        {"plain", "<w:t>Keywords: a, b</w:t>", 9, "'Keywords:'", "' a, b'"},
        {"picture and note after", "<w:t>Keywords: a</w:t>" + pic + "<w:footnoteReference w:id=\"1\"/>", 9,
         "'Keywords:'", "' a' drawing footnoteReference"},
        {"note right at the cut stays before",
         "<w:t>Keywords:</w:t><w:footnoteReference w:id=\"1\"/><w:t> a</w:t>", 9, "'Keywords:' footnoteReference",
         "' a'"},
        {"tab, break and hyphen", "<w:t>Key</w:t><w:tab/><w:t>words:</w:t><w:br/><w:t>a</w:t><w:noBreakHyphen/>"
         "<w:t>b</w:t>", 10, "'Key' tab 'words:'", "br 'a' noBreakHyphen 'b'"},
        {"at a tab", "<w:t>Keywords:</w:t><w:tab/><w:t>a</w:t>", 9, "'Keywords:'", "tab 'a'"},
        {"field characters", "<w:fldChar w:fldCharType=\"begin\"/><w:t>ab</w:t><w:fldChar w:fldCharType=\"end\"/>"
         "<w:t>cd</w:t>", 3, "fldChar 'ab' fldChar 'c'", "'d'"},
        {"multi-byte text", "<w:t>关键词：甲</w:t>", 12, "'关键词：'", "'甲'"},
    };
    for (const Case& c : cases) {
        Doc d(para("<w:r><w:rPr><w:b/></w:rPr>" + c.content + "</w:r>"));
        const std::string before = d.para().text();
        docx::Run r = d.para().runs().at(0);
        auto second = split_run(r, c.offset);
        ASSERT_TRUE(second) << c.name;
        auto runs = d.para().runs();
        ASSERT_EQ(runs.size(), 2u) << c.name;
        // The returned run must be the one now standing second in the paragraph.
        EXPECT_EQ(runs[1], *second) << c.name;
        EXPECT_EQ(shape(runs[0]), c.first) << c.name;
        EXPECT_EQ(shape(runs[1]), c.second) << c.name;
        EXPECT_EQ(xml(runs[1].rpr()), "<w:rPr><w:b/></w:rPr>") << c.name;
        // Joined again, the halves must read as before, with nothing lost or doubled.
        EXPECT_EQ(d.para().text(), before) << c.name;
    }
}

TEST(SplitRun, LeadingSpaceOfTheSecondHalfIsPreserved) {
    Doc d(para("<w:r><w:t>Keywords: a</w:t></w:r>"));
    auto second = split_run(d.para().runs().at(0), 9);
    ASSERT_TRUE(second);
    // Without xml:space="preserve" Word would drop the space that now leads the text.
    EXPECT_EQ(xml(second->element()), "<w:r><w:t xml:space=\"preserve\"> a</w:t></w:r>");
}

TEST(SplitRun, RefusesOffsetsOutsideTheTextOrInsideACharacter) {
    // 0 and 5 are the two ends of "abcde", and 1 falls inside the two-byte é. 9 only marks the
    // case with a drawing after the text, which is split at 5: a drawing alone does not make a
    // second half.
    for (std::size_t offset : {std::size_t{0}, std::size_t{5}, std::size_t{9}, std::size_t{1}}) {
        Doc d(para("<w:r><w:t>" + std::string(offset == 1 ? "é" : "abcde") + "</w:t>" +
                   (offset == 9 ? "<w:drawing/>" : "") + "</w:r>"));
        const std::string before = xml(d.para().element());
        EXPECT_FALSE(split_run(d.para().runs().at(0), offset == 9 ? 5 : offset)) << offset;
        EXPECT_EQ(xml(d.para().element()), before) << offset;
    }
}

}  // namespace
}  // namespace mq::engine::fixer

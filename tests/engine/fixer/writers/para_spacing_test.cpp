/*
 * Checks the writers of paragraph spacing at three levels: one side of one paragraph, both sides
 * over a list of paragraphs, and values looked up by key in a page map. Each test builds a small
 * document in memory, calls the writer and compares the returned flag and the exact w:pPr text.
 * The flag has to be true just when the XML changed, so a call repeated with the same values must
 * return false.
 */
#include "engine/fixer/writers/para_spacing.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// Line units have to go first because w:beforeLines and w:afterLines override w:before and
// w:after. In the first case w:before is already 120, yet the call must still report a change,
// since the 100 line units would win over it.
TEST(WriteOneSpacing, ComparesAsStoredAndDropsLineUnitsFirst) {
    struct Case {
        const char* label;
        // The content of w:pPr. An empty string builds a paragraph with no w:pPr at all, which
        // d.ppr() then reports as an empty string.
        std::string ppr;
        const char* side;
        // Points, as a number, as text or empty. The text "6" is converted and written; "abc", an
        // empty value and -3.0 write no points.
        Value pt;
        std::string expected;  // the w:pPr after the first call
        bool changed;
    };
    // Points are stored as twips, 20 to the point: 6 becomes 120, and 10.33 gives 206.6, which is
    // stored as 207. A side the paragraph does not set itself is judged by what it inherits, so no
    // attribute is added when the style chain or the defaults already give the wanted value.
    const Case cases[] = {
        {"line units removed, points already right", "<w:spacing w:beforeLines=\"100\" w:before=\"120\"/>",
         "space_before", 6.0, "<w:pPr><w:spacing w:before=\"120\"/></w:pPr>", true},
        {"no pPr", "", "space_before", 6.0, "<w:pPr><w:spacing w:before=\"120\"/></w:pPr>", true},
        {"spacing goes before ind and jc", "<w:ind w:left=\"0\"/><w:jc w:val=\"both\"/>", "space_after", 12.0,
         "<w:pPr><w:spacing w:after=\"240\"/><w:ind w:left=\"0\"/><w:jc w:val=\"both\"/></w:pPr>", true},
        {"other attributes stay", "<w:spacing w:line=\"480\" w:lineRule=\"auto\" w:after=\"0\" w:afterLines=\"50\"/>",
         "space_before", 6.0,
         "<w:pPr><w:spacing w:line=\"480\" w:lineRule=\"auto\" w:after=\"0\" w:afterLines=\"50\" w:before=\"120\"/></w:pPr>",
         true},
        {"2.3 pt is not whole twips", "", "space_before", 2.3, "<w:pPr><w:spacing w:before=\"46\"/></w:pPr>", true},
        {"10.33 pt", "", "space_after", 10.33, "<w:pPr><w:spacing w:after=\"207\"/></w:pPr>", true},
        {"0 pt written nowhere is in place", "<w:spacing/>", "space_after", 0, "<w:pPr><w:spacing/></w:pPr>",
         false},
        {"6 pt from the style chain", pstyle("Sp"), "space_after", 6.0, "<w:pPr><w:pStyle w:val=\"Sp\"/></w:pPr>",
         false},
        {"a style's other value is replaced", pstyle("Sp"), "space_after", 12.0,
         "<w:pPr><w:pStyle w:val=\"Sp\"/><w:spacing w:after=\"240\"/></w:pPr>", true},
        {"the defaults' value is in place", "", "space_before", 3.0, "", false},
        {"0 pt already there", "<w:spacing w:after=\"0\"/>", "space_after", 0,
         "<w:pPr><w:spacing w:after=\"0\"/></w:pPr>", false},
        {"12pt with a unit equals 12", "<w:spacing w:after=\"12pt\"/>", "space_after", 12.0,
         "<w:pPr><w:spacing w:after=\"12pt\"/></w:pPr>", false},
        {"unreadable current value replaced", "<w:spacing w:before=\"6,5\"/>", "space_before", 6.0,
         "<w:pPr><w:spacing w:before=\"120\"/></w:pPr>", true},
        {"text value converted", "", "space_before", "6", "<w:pPr><w:spacing w:before=\"120\"/></w:pPr>", true},
        {"not a number still drops line units", "<w:spacing w:beforeLines=\"50\" w:before=\"0\"/>", "space_before",
         "abc", "<w:pPr><w:spacing w:before=\"0\"/></w:pPr>", true},
        {"not a number, nothing to drop", "<w:spacing w:before=\"0\"/>", "space_before", Value(),
         "<w:pPr><w:spacing w:before=\"0\"/></w:pPr>", false},
        {"negative cannot be stored", "<w:spacing w:before=\"0\"/>", "space_before", -3.0,
         "<w:pPr><w:spacing w:before=\"0\"/></w:pPr>", false},
        {"only the first w:spacing counts", "<w:spacing w:before=\"120\"/><w:spacing w:beforeLines=\"100\"/>",
         "space_before", 6.0, "<w:pPr><w:spacing w:before=\"120\"/><w:spacing w:beforeLines=\"100\"/></w:pPr>",
         false},
    };
    // "Sp" writes 6 pt after through its base; the defaults write 3 pt before.
    const std::string styles =
        "<w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:before=\"60\"/></w:pPr></w:pPrDefault></w:docDefaults>" +
        named_style("Base", "Base", "<w:pPr><w:spacing w:after=\"120\"/></w:pPr>") +
        named_style("Sp", "Spaced", "<w:basedOn w:val=\"Base\"/>");
    for (const Case& c : cases) {
        Doc d(para(run("x"), c.ppr), styles);
        EXPECT_EQ(write_one_spacing(d.para(), c.side, c.pt), c.changed) << c.label;
        EXPECT_EQ(d.ppr(), c.expected) << c.label;
        // The value just written must compare equal to the one asked for. For 10.33 pt the stored
        // 207 twips is 10.35 pt, so comparing in points would make this call write again.
        EXPECT_FALSE(write_one_spacing(d.para(), c.side, c.pt)) << c.label << " (second call)";
    }
}

TEST(WriteParaSpacing, NoneLeavesASideAlone) {
    Doc d(para(run("a"), "<w:spacing w:beforeLines=\"100\"/>") + para(run("b"), "<w:spacing w:after=\"120\"/>"));
    // An empty value skips that side, here the space before, so the first paragraph keeps its line
    // units. Its space after is 0 already; only the second paragraph goes from 120 to 0, and one
    // changed paragraph is enough for true.
    EXPECT_TRUE(write_para_spacing(d.paras(), Value(), 0));
    EXPECT_EQ(d.ppr(0), "<w:pPr><w:spacing w:beforeLines=\"100\"/></w:pPr>");
    EXPECT_EQ(d.ppr(1), "<w:pPr><w:spacing w:after=\"0\"/></w:pPr>");
    EXPECT_FALSE(write_para_spacing(d.paras(), Value(), 0));
    EXPECT_FALSE(write_para_spacing(d.paras(), Value(), Value()));
    EXPECT_FALSE(write_para_spacing({}, 6.0, 6.0));
}

TEST(ApplyPageSpacing, ReadsThePageKey) {
    Doc d(para(run("a"), "<w:spacing w:beforeLines=\"100\" w:afterLines=\"100\"/>"));
    // Without the key nothing is looked at, not even the line units.
    EXPECT_FALSE(apply_space_before(Map{{"space_before_pt", Value()}}, d.paras()));
    // A missing key and a key with an empty value must behave alike.
    EXPECT_FALSE(apply_space_after(Map{}, d.paras()));
    EXPECT_EQ(d.ppr(), "<w:pPr><w:spacing w:beforeLines=\"100\" w:afterLines=\"100\"/></w:pPr>");

    // One value is a number and the other text, and both have to be accepted. A 0 is a real
    // request, unlike an empty value.
    const Map page{{"space_before_pt", 0}, {"space_after_pt", "12"}};
    // Each call touches its own side. This one drops w:afterLines and writes 12 × 20 = 240,
    // leaving w:beforeLines for the next call.
    EXPECT_TRUE(apply_space_after(page, d.paras()));
    EXPECT_TRUE(apply_space_before(page, d.paras()));  // the line units go; 0 pt before is then in place
    EXPECT_EQ(d.ppr(), "<w:pPr><w:spacing w:after=\"240\"/></w:pPr>");
    EXPECT_FALSE(apply_space_after(page, d.paras()));
    EXPECT_FALSE(apply_space_before(page, d.paras()));
}

}  // namespace
}  // namespace mq::engine::fixer

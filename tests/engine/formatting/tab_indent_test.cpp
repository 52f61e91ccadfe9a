/*
 * Checks how white space typed into a paragraph shapes its line: how far in the first line is
 * drawn, whether tabs set it out in columns, and which default tab stop applies. Markup goes into
 * a Doc, and the paragraph read back is handed to the function under test. For the drawn indent,
 * the written indent is worked out first and passed in beside the tab grid.
 */
#include "engine/formatting/tab_indent.h"

#include <gtest/gtest.h>

#include "engine/formatting/effective.h"
#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using namespace test;

// 457,200 EMU, or 720 twips. It serves as the grid handed to drawn_first_line_indent and as the
// answer expected when the settings give no readable stop.
constexpr docx::Emu HALF_INCH = docx::EMU_PER_INCH / 2;
const std::string TAB = "<w:r><w:tab/></w:r>";

// A first line begins where the white space typed before its first word
// ends: each tab at the next stop, each space its width further in.
TEST(TabIndent, TypedWhiteSpaceDrawsTheFirstLineIndented) {
    struct Case {
        const char* name;
        std::string paragraph;
        // Empty when no typed white space moves the line, which differs from zero: under a hanging
        // indent of 360 twips the line starts at -360 and its tab brings it to 0.
        std::optional<docx::Emu> drawn;
    };
    // Tabs go to a position, spaces add a width. From a written 360 twips a tab lands on 720, not
    // on 360 + 720. A plain space counts a quarter of the font size, so four at 12 pt make 12 pt;
    // an ideographic space counts the full size, so two make 24 pt.
    const Case cases[] = {
        {"a tab run before the text", para(TAB + run("Horror tropes from the 1980s.")), HALF_INCH},
        {"a tab in the text's own run", para("<w:r><w:tab/><w:t>Text.</w:t></w:r>"), HALF_INCH},
        {"a tab inside a hyperlink", para("<w:hyperlink>" + TAB + run("Text.") + "</w:hyperlink>"), HALF_INCH},
        {"a space run, then the tab", para(run(" ") + TAB + run("Text.")), HALF_INCH},
        {"a tab after the first word", para(run("Text") + TAB + run("more.")), std::nullopt},
        {"no tab, no indent", para(run("Text.")), std::nullopt},
        {"a tab after a written indent goes on to the next stop",
         para(TAB + run("Text."), "<w:ind w:firstLine=\"360\"/>"), HALF_INCH},
        {"a tab under a hanging indent stops at the left indent", para(TAB + run("Text."), "<w:ind w:hanging=\"360\"/>"),
         docx::Emu{0}},
        {"a tab stops at the paragraph's own stop", para(TAB + run("Text."), "<w:tabs><w:tab w:val=\"left\" w:pos=\"284\"/></w:tabs>"),
         docx::Emu{284 * docx::EMU_PER_TWIP}},
        {"four spaces at 12 pt", para(run("    Text.", "<w:sz w:val=\"24\"/>")), docx::Emu{12 * docx::EMU_PER_PT}},
        {"two ideographic spaces at 12 pt", para(run("\u3000\u3000Text.", "<w:sz w:val=\"24\"/>")),
         docx::Emu{24 * docx::EMU_PER_PT}},
        {"a stray space is no typed indent", para(run(" Text.", "<w:sz w:val=\"24\"/>")), std::nullopt},
        {"a tab stops at its style's stop", para(TAB + run("Text."), "<w:pStyle w:val=\"Tabbed\"/>"),
         docx::Emu{851 * docx::EMU_PER_TWIP}},
        {"a style's stop cleared on the paragraph is none",
         para(TAB + run("Text."), "<w:pStyle w:val=\"Tabbed\"/><w:tabs><w:tab w:val=\"clear\" w:pos=\"851\"/></w:tabs>"),
         HALF_INCH},
        {"two spaces on top of a written indent", para(run("  Text.", "<w:sz w:val=\"24\"/>"), "<w:ind w:firstLine=\"240\"/>"),
         docx::Emu{(240 + 120) * docx::EMU_PER_TWIP}},
    };
    // This stop at 851 twips lies past the grid's 720, so landing on it shows that a set stop
    // overrides the grid stops before it. Once the paragraph clears it, the tab falls back to 720.
    const std::string styles =
        normal() + style("Tabbed", "<w:name w:val=\"Tabbed\"/><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"851\"/></w:tabs></w:pPr>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d(c.paragraph, styles);
        const docx::Paragraph p = d.para();
        EXPECT_EQ(drawn_first_line_indent(p, effective_first_line_indent(p), HALF_INCH), c.drawn);
    }
}

// A tab between two pieces of text lays the line out in columns; runs count
// at any depth (a hyperlink's), white space is no text.
TEST(TabIndent, ATabBetweenTextsLaysTheLineOut) {
    struct Case {
        const char* name;
        std::string paragraph;
        bool tabs;
    };
    // The split case opens with an empty text piece, which must not hide the "a" that follows it
    // in the same run.
    const Case cases[] = {
        {"text, tab, text", para(run("Name") + TAB + run("Date")), true},
        {"in one run", para("<w:r><w:t>Name</w:t><w:tab/><w:t>Date</w:t></w:r>"), true},
        {"the second text in a hyperlink", para(run("Name") + TAB + "<w:hyperlink>" + run("Date") + "</w:hyperlink>"),
         true},
        {"a leading tab only", para(TAB + run("Text.")), false},
        {"a trailing tab only", para(run("Text.") + TAB), false},
        {"white space after the tab", para(run("Text.") + TAB + run(" \u00a0")), false},
        {"a text piece split in two, then the tab", para("<w:r><w:t></w:t><w:t>a</w:t></w:r>" + TAB + run("b")), true},
        {"no tab", para(run("Text.")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d(c.paragraph, normal());
        EXPECT_EQ(lays_out_with_tabs(d.para()), c.tabs);
    }
}

TEST(TabIndent, TheDocumentsDefaultTabStop) {
    Doc none(para(run("x")), normal());
    EXPECT_EQ(default_tab_stop(none.doc()), HALF_INCH);
    Doc quarter(testing::DocxBuilder().body(para(run("x"))).styles(normal()).settings("<w:defaultTabStop w:val=\"360\"/>"));
    EXPECT_EQ(default_tab_stop(quarter.doc()), docx::EMU_PER_INCH / 4);
    // A value that is not a number counts as no setting.
    Doc broken(testing::DocxBuilder().body(para(run("x"))).styles(normal()).settings("<w:defaultTabStop w:val=\"x\"/>"));
    EXPECT_EQ(default_tab_stop(broken.doc()), HALF_INCH);
    EXPECT_EQ(default_tab_stop(quarter.para()), docx::EMU_PER_INCH / 4) << "read from the paragraph's package";
    // A tab at the start of a line goes to the next stop of that grid.
    Doc tabbed(testing::DocxBuilder().body(para(TAB + run("x"))).styles(normal()).settings("<w:defaultTabStop w:val=\"420\"/>"));
    EXPECT_EQ(leading_tab_reach(tabbed.para(), 0, default_tab_stop(tabbed.para())), 420 * docx::EMU_PER_TWIP);
    // Starting exactly on the stop at 420 twips, the tab moves on to 840: the next stop has to lie
    // beyond the position.
    EXPECT_EQ(leading_tab_reach(tabbed.para(), 420 * docx::EMU_PER_TWIP, default_tab_stop(tabbed.para())),
              840 * docx::EMU_PER_TWIP);
}

}  // namespace
}  // namespace mq::engine::formatting

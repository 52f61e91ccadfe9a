/*
 * Checks that right and decimal tab stops follow the text edge when a section's lines get
 * narrower, and that the line width itself is worked out correctly. Each pull-in test records
 * line_widths first, then changes the page setup, then calls pull_in_tab_stops, which needs the
 * earlier widths to tell which sections narrowed. Expected results are compared as exact XML, so
 * the order of stops and attributes matters too.
 */
#include "engine/fixer/writers/tab_stops.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// A4 with narrow margins and a binding gutter: lines 9354 twips wide.
const std::string A4 = "<w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1418\" w:right=\"1134\" "
                       "w:bottom=\"1418\" w:left=\"1134\" w:header=\"851\" w:footer=\"992\" w:gutter=\"284\"/>";
// Without an argument the section is the A4 one: 11906 - 1134 - 1134 - 284 = 9354 twips.
std::string sect(const std::string& inner = A4) { return "<w:sectPr>" + inner + "</w:sectPr>"; }
std::string tabs(const std::string& stops) { return "<w:tabs>" + stops + "</w:tabs>"; }
// Ten twips inside the A4 edge at 9354, but 268 beyond the edge of 9076 that to_letter leaves.
const std::string DOTS_9344 = "<w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"9344\"/>";
// A contents line: the heading, a tab, then the page number that the right stop lines up.
std::string entry(const std::string& ppr) { return para(run("Introduction") + "<w:r><w:tab/></w:r>" + run("1"), ppr); }
const std::string TOC1 = named_style("TOC1", "toc 1", "<w:pPr>" + tabs(DOTS_9344) + "</w:pPr>");

// What the page setup does to a section: Letter, 1-inch margins, the
// gutter kept, as the fix leaves the thesis (9076 twips).
void to_letter(docx::Document& doc) {
    // The loop variable is a copy, yet its setters change the document itself. 914400 EMU are one
    // inch, or 1440 twips, so the new width is 12240 - 2880 - 284 = 9076.
    for (docx::Section s : doc.sections()) {
        s.set_page_width(12240 * docx::EMU_PER_TWIP);
        s.set_page_height(15840 * docx::EMU_PER_TWIP);
        s.set_left_margin(914400);
        s.set_right_margin(914400);
    }
}

TEST(PullInTabStops, RightStopsBeyondTheNarrowedWidthMoveToItsEdge) {
    struct Case {
        const char* label;
        std::string body, styles;
        // Counts stops, not paragraphs or resulting stops: two that merge into one at 9076 still
        // count as 2.
        int moved;
        std::string ppr;  // of the first paragraph afterwards
    };
    // A moved stop is also put in order of position: the decimal one from 9350 ends up at 9076,
    // ahead of the left stop at 9200. A stop that comes from the style needs two entries on the
    // paragraph, the new one and a "clear" at 9344, or the inherited stop would still apply.
    const Case cases[] = {
        {"own stop: moved in place, leader kept", entry(tabs(DOTS_9344)) + sect(), "", 1,
         "<w:pPr><w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"9076\"/></w:tabs></w:pPr>"},
        {"the style's stop: cleared and set again on the paragraph, the style untouched",
         entry(pstyle("TOC1")) + sect(), TOC1, 1,
         "<w:pPr><w:pStyle w:val=\"TOC1\"/><w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"9076\"/>"
         "<w:tab w:val=\"clear\" w:pos=\"9344\"/></w:tabs></w:pPr>"},
        {"the style's stop the paragraph clears itself stays cleared",
         entry(pstyle("TOC1") + tabs("<w:tab w:val=\"clear\" w:pos=\"9344\"/>")) + sect(), TOC1, 0,
         "<w:pPr><w:pStyle w:val=\"TOC1\"/><w:tabs><w:tab w:val=\"clear\" w:pos=\"9344\"/></w:tabs></w:pPr>"},
        {"decimal moves; left and centre stops and a right one inside stay",
         entry(tabs("<w:tab w:val=\"right\" w:pos=\"8000\"/><w:tab w:val=\"left\" w:pos=\"9200\"/>"
                    "<w:tab w:val=\"center\" w:pos=\"9300\"/><w:tab w:val=\"decimal\" w:pos=\"9350\"/>")) +
             sect(),
         "", 1,
         "<w:pPr><w:tabs><w:tab w:val=\"right\" w:pos=\"8000\"/><w:tab w:val=\"decimal\" w:pos=\"9076\"/>"
         "<w:tab w:val=\"left\" w:pos=\"9200\"/><w:tab w:val=\"center\" w:pos=\"9300\"/></w:tabs></w:pPr>"},
        {"two stops beyond the edge become one",
         entry(tabs("<w:tab w:val=\"right\" w:pos=\"9200\"/>" + DOTS_9344)) + sect(), "", 2,
         "<w:pPr><w:tabs><w:tab w:val=\"right\" w:pos=\"9076\"/></w:tabs></w:pPr>"},
        {"a contents block in a content control",
         "<w:sdt><w:sdtContent>" + entry(tabs(DOTS_9344)) + "</w:sdtContent></w:sdt>" + sect(), "", 1,
         "<w:pPr><w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"9076\"/></w:tabs></w:pPr>"},
        {"a gutter at the top takes nothing from the width (Letter leaves 9360)",
         entry(tabs(DOTS_9344)) + sect(), "", 0,
         "<w:pPr><w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"9344\"/></w:tabs></w:pPr>"},
    };
    for (const Case& c : cases) {
        Doc d(c.body, c.styles);
        // The setting has to be in place before the widths are read. With it the lines go from
        // 9638 to 9360 twips, so they do narrow, but the stop at 9344 is still inside.
        if (std::string(c.label).starts_with("a gutter at the top"))
            d.doc().get_or_add_settings_root().append_new(docx::w("gutterAtTop"));
        const LineWidths before = line_widths(d.doc());
        to_letter(d.doc());
        EXPECT_EQ(pull_in_tab_stops(d.doc(), before), c.moved) << c.label;
        // Searches all descendants, because in the content control case the paragraph is not a
        // direct child of the body.
        EXPECT_EQ(xml(d.doc().body().descendants(docx::w("p")).front().child(docx::w("pPr"))), c.ppr) << c.label;
        // The styles stay as they were, and a second fix finds nothing.
        if (!c.styles.empty()) {
            EXPECT_NE(xml(d.doc().styles_root()).find(DOTS_9344), std::string::npos) << c.label;
        }
        // The widths are read afresh here, so they match the present page and no section counts as
        // narrowed.
        EXPECT_EQ(pull_in_tab_stops(d.doc(), line_widths(d.doc())), 0) << c.label;
    }
}

TEST(PullInTabStops, OnlySectionsWhoseLinesNarrowedAndNoTableCells) {
    // The first section is narrowed, the second (landscape, wide) is not;
    // one style serves both, so each paragraph keeps its own section's edge.
    const std::string wide = "<w:pgSz w:w=\"16838\" w:h=\"11906\"/><w:pgMar w:left=\"1134\" w:right=\"1134\"/>";
    // The same stop that would move in a body paragraph; in a cell it has to stay at 9344.
    const std::string cell = "<w:tbl><w:tr><w:tc>" + entry(tabs(DOTS_9344)) + "</w:tc></w:tr></w:tbl>";
    // The sectPr inside the "end" paragraph closes the first section, so the last entry belongs to
    // the wide one.
    Doc d(entry(pstyle("TOC1")) + cell + para(run("end"), sect()) + entry(pstyle("TOC1")) + sect(wide), TOC1);
    const LineWidths before = line_widths(d.doc());
    docx::Section first = d.doc().sections().front();
    // The page height is left alone, since only the width and side margins decide the line: 9354
    // becomes 9076.
    first.set_page_width(12240 * docx::EMU_PER_TWIP);
    first.set_left_margin(914400);
    first.set_right_margin(914400);
    EXPECT_EQ(pull_in_tab_stops(d.doc(), before), 1);
    EXPECT_NE(d.ppr(0).find("w:pos=\"9076\""), std::string::npos);
    // Index 2 is the entry after the section break; the paragraph in the table cell is not
    // counted.
    EXPECT_EQ(d.ppr(2), "<w:pPr><w:pStyle w:val=\"TOC1\"/></w:pPr>");
    EXPECT_NE(xml(d.doc().body()).find(tabs(DOTS_9344)), std::string::npos) << "the cell's stop is the cell's";
}

TEST(LineWidth, GutterAndColumns) {
    struct Case {
        const char* label;
        std::string sect;
        std::int64_t width;
    };
    // Left without its closing "/>" so that a case can add a gutter attribute before closing it.
    const std::string letter = "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:left=\"1440\" w:right=\"1440\"";
    // Equal columns share what the gap leaves: (9360 - 720) / 2 = 4320. Without a page size the
    // width is taken as 12240, giving (12240 - 2160 - 720) / 2 = 4680. Unequal columns give the
    // smallest w:col width, here 3000 rather than 6000.
    const Case cases[] = {
        {"one column", letter + "/>", 9360},
        {"no page size: a Letter page",
         "<w:pgMar w:left=\"1080\" w:right=\"1080\"/><w:cols w:num=\"2\" w:space=\"720\"/>", 4680},
        {"the gutter at the side", letter + " w:gutter=\"284\"/>", 9076},
        {"two equal columns and their gap", letter + "/><w:cols w:num=\"2\" w:space=\"720\"/>", 4320},
        {"unequal columns: the narrowest",
         letter + "/><w:cols w:num=\"2\" w:equalWidth=\"0\"><w:col w:w=\"6000\" w:space=\"360\"/><w:col w:w=\"3000\"/></w:cols>",
         3000},
    };
    for (const Case& c : cases) {
        Doc d(para(run("x")) + sect(c.sect));
        EXPECT_EQ(line_width_twips(d.doc().sections().front(), false), c.width) << c.label;
    }
    // Neither page size nor margins: no width is read.
    Doc d(para(run("x")) + "<w:sectPr/>");
    // The Letter fallback applies only when margins are given; with neither, the result is empty
    // rather than a guessed number.
    EXPECT_EQ(line_width_twips(d.doc().sections().front(), false), std::nullopt);
}

}  // namespace
}  // namespace mq::engine::fixer

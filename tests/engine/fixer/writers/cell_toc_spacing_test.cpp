/*
 * Checks two spacing writers: one for the paragraphs in table cells, one for the heading above a
 * table of contents. Both take the space before and after in points and return whether anything
 * changed. Paragraphs that must stay as they are carry known properties or none, so a stray write
 * shows up in the compared XML.
 */
#include "engine/fixer/writers/cell_toc_spacing.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// The w:tcPr must be the first child of w:tc, so it goes ahead of the content; with no properties
// it is left out.
std::string cell(const std::string& content, const std::string& tcpr = {}) {
    return "<w:tc>" + (tcpr.empty() ? "" : "<w:tcPr>" + tcpr + "</w:tcPr>") + content + "</w:tc>";
}
std::string row(const std::string& cells) { return "<w:tr>" + cells + "</w:tr>"; }
// The grid has three columns, which a row of the outer table fills with three cells or with one
// cell spanning all three.
std::string table(const std::string& rows) {
    return "<w:tbl><w:tblGrid><w:gridCol/><w:gridCol/><w:gridCol/></w:tblGrid>" + rows + "</w:tbl>";
}

TEST(ApplyTableSpacing, NonBlankCellParagraphsOnce) {
    // Sits on the side that is passed as nullopt below: written paragraphs must keep it next to
    // the new w:after, and skipped ones must show nothing else.
    const std::string lines = "<w:spacing w:beforeLines=\"50\"/>";
    const std::string nested = table(row(cell(para(run("inner"), lines))));
    Doc d(para(run("Body"), lines) +
          table(row(cell(para("", lines) + para(run("Head"), lines) + nested, "<w:gridSpan w:val=\"3\"/>")) +
                row(cell(para(run("Merged"), lines), "<w:vMerge w:val=\"restart\"/>") + cell(para(run("B"))) +
                    cell(para(run("C")))) +
                row(cell(para(run("continued"), lines), "<w:vMerge/>") + cell(para(run("E"))) +
                    cell(para(run("F"))))));
    EXPECT_TRUE(apply_table_spacing_pt(d.doc(), std::nullopt, 6.0));
    // Finds a paragraph by its exact text and takes the first match in document order, nested
    // tables included, so the texts in this body must differ. The empty text finds the blank
    // spacer.
    auto cell_ppr = [&](const char* text) {
        for (const docx::Element& p : d.doc().body().descendants(docx::w("p")))
            if (docx::Paragraph(p, &d.doc().main_part()).text() == text) return xml(p.child(docx::w("pPr")));
        // Matches none of the expected strings, so a paragraph that is not found fails the check.
        return std::string("missing");
    };
    EXPECT_EQ(cell_ppr("Head"), "<w:pPr><w:spacing w:beforeLines=\"50\" w:after=\"120\"/></w:pPr>");
    EXPECT_EQ(cell_ppr("Merged"), "<w:pPr><w:spacing w:beforeLines=\"50\" w:after=\"120\"/></w:pPr>");
    EXPECT_EQ(cell_ppr("B"), "<w:pPr><w:spacing w:after=\"120\"/></w:pPr>");
    EXPECT_EQ(cell_ppr(""), "<w:pPr>" + lines + "</w:pPr>");           // blank spacer
    EXPECT_EQ(cell_ppr("continued"), "<w:pPr>" + lines + "</w:pPr>");  // continues the merge
    EXPECT_EQ(cell_ppr("inner"), "<w:pPr>" + lines + "</w:pPr>");      // nested table
    EXPECT_EQ(cell_ppr("Body"), "<w:pPr>" + lines + "</w:pPr>");       // not in a table
    EXPECT_FALSE(apply_table_spacing_pt(d.doc(), std::nullopt, 6.0));
    EXPECT_FALSE(apply_table_spacing_pt(d.doc(), std::nullopt, std::nullopt));
    Doc no_tables(para(run("x")));
    EXPECT_FALSE(apply_table_spacing_pt(no_tables.doc(), 6.0, 6.0));
}

// The heading is found through the entries below it, which are known by their "toc 1" style. Its
// w:beforeLines goes when the space before is written as 12 pt = 240 twips.
TEST(TocHeadingSpacing, OnlyTheHeadingIsWritten) {
    const std::string styles = normal() + named_style("TOC1", "toc 1");
    const std::string entries = para(run("Introduction 1"), pstyle("TOC1")) + para(run("Method 2"), pstyle("TOC1"));
    Doc d(para(run("Contents"), "<w:spacing w:beforeLines=\"100\"/>") + entries, styles);
    const auto heading = toc_heading_paragraph(d.doc());
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->text(), "Contents");
    EXPECT_TRUE(apply_toc_heading_spacing_pt(d.doc(), 12.0, 6.0));
    EXPECT_EQ(d.ppr(0), "<w:pPr><w:spacing w:before=\"240\" w:after=\"120\"/></w:pPr>");
    EXPECT_EQ(d.ppr(1), "<w:pPr><w:pStyle w:val=\"TOC1\"/></w:pPr>");
    EXPECT_EQ(d.ppr(2), "<w:pPr><w:pStyle w:val=\"TOC1\"/></w:pPr>");
    EXPECT_FALSE(apply_toc_heading_spacing_pt(d.doc(), 12.0, 6.0));

    // No heading among the four paragraphs above the first entry; no contents at all.
    Doc headless(para(run("Preface")) + entries, styles);
    EXPECT_FALSE(toc_heading_paragraph(headless.doc()));
    EXPECT_FALSE(apply_toc_heading_spacing_pt(headless.doc(), 12.0, 6.0));
    EXPECT_EQ(headless.ppr(0), "");
    // The word "Contents" alone is not enough: without entries below it there is no heading to
    // write.
    Doc none(para(run("Contents")));
    EXPECT_FALSE(apply_toc_heading_spacing_pt(none.doc(), 12.0, 6.0));
}

}  // namespace
}  // namespace mq::engine::fixer

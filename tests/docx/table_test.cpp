/*
 * Builds table markup as strings, opens it as an in-memory document and checks the grid that comes
 * back through tables, rows and cells. A row's cell list is read by grid column rather than by
 * w:tc element, so a spanned or merged cell shows up again wherever it reaches. The last test
 * turns from the grid to a cell's own content and its properties element.
 */
#include "docx/table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/document.h"
#include "support/docx_builder.h"

namespace mq::docx {
namespace {

// Both arguments go into the markup unescaped, so callers pass text that is already valid XML. An
// empty pr leaves out w:tcPr altogether, which the last test relies on.
std::string tc(const std::string& text, const std::string& pr = {}) {
    return "<w:tc>" + (pr.empty() ? "" : "<w:tcPr>" + pr + "</w:tcPr>") + "<w:p><w:r><w:t>" + text +
           "</w:t></w:r></w:p></w:tc>";
}

TEST(Tables, GridSpanVerticalMergeAndGridBeforeAfter) {
    // Three grid columns: a covers 0 and 1, b starts a merge in 2, and the second row continues
    // it. In the third row e sits in column 1 with a gap on each side, which cuts the merge before
    // the fourth row.
    std::string tbl =
        "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/></w:tblPr>"
        "<w:tr>" + tc("a", "<w:gridSpan w:val=\"2\"/>") + tc("b", "<w:vMerge w:val=\"restart\"/>") + "</w:tr>"
        "<w:tr>" + tc("c") + tc("d") + tc("", "<w:vMerge/>") + "</w:tr>"
        "<w:tr><w:trPr><w:gridBefore w:val=\"1\"/><w:gridAfter w:val=\"1\"/></w:trPr>" + tc("e") + "</w:tr>"
        "<w:tr>" + tc("f") + tc("g") + tc("", "<w:vMerge w:val=\"continue\"/>") + "</w:tr>"
        "</w:tbl>";
    // The same table goes in twice, once directly in the body and once inside a content control;
    // tables() lists just the direct one.
    auto doc = Document::open_bytes(
        testing::DocxBuilder().body(tbl + "<w:sdt><w:sdtContent>" + tbl + "</w:sdtContent></w:sdt>").bytes());
    auto tables = doc.tables();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].style_id(), "Grid");
    auto rows = tables[0].rows();
    auto texts = [](const Row& row) {
        std::vector<std::string> out;
        for (const Cell& c : row.cells()) out.push_back(c.text());
        return out;
    };
    EXPECT_EQ(texts(rows[0]), (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_EQ(texts(rows[1]), (std::vector<std::string>{"c", "d", "b"}));
    // Gaps add no entry, so an index into cells() is not a grid column here: e is in column 1 but
    // at index 0.
    EXPECT_EQ(texts(rows[2]), (std::vector<std::string>{"e"}));
    // Under the gridAfter gap there is no cell to continue from.
    EXPECT_EQ(texts(rows[3]), (std::vector<std::string>{"f", "g", ""}));
    // Equality is of the cell itself, not its text: a continued merge hands back the cell that
    // started it.
    EXPECT_EQ(rows[1].cells()[2], rows[0].cells()[2]);
    EXPECT_EQ(rows[0].cells()[0], rows[0].cells()[1]);
}

TEST(Tables, ASpanStopsAtTheGridsLastColumn) {
    // A span of a hundred million columns was laid out cell by cell: seconds
    // and gigabytes for one row. It covers what is left of the grid, the
    // cell after it one column still, and the merge below finds its start.
    const std::string grid = "<w:tblGrid><w:gridCol/><w:gridCol/><w:gridCol/></w:tblGrid>";
    // With three columns, a takes column 0, b is cut to columns 1 and 2, and c still gets an entry
    // past the grid's end.
    const std::string rows = "<w:tr>" + tc("a") + tc("b", "<w:gridSpan w:val=\"100000000\"/><w:vMerge w:val=\"restart\"/>") +
                             tc("c") + "</w:tr><w:tr>" + tc("d") + tc("", "<w:vMerge/>") + "</w:tr>";
    // Without a grid a span stops at Word's widest table, 63 columns.
    std::vector<std::string> widest{"a"};
    // 63 columns less the one a takes leaves 62 for b; c then makes 64 entries.
    widest.insert(widest.end(), 62, "b");
    widest.push_back("c");
    const struct {
        const char* what;
        std::string tbl;
        std::vector<std::string> first, second;
    } cases[] = {
        {"a grid of three columns", "<w:tbl>" + grid + rows + "</w:tbl>", {"a", "b", "b", "c"}, {"d", "b"}},
        {"no grid", "<w:tbl>" + rows + "</w:tbl>", widest, {"d", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = Document::open_bytes(testing::DocxBuilder().body(c.tbl).bytes());
        const Table table = doc.tables()[0];
        const std::vector<std::vector<Cell>> grid_rows = table.cell_rows();
        ASSERT_EQ(grid_rows.size(), 2u);
        std::vector<std::string> first, second;
        for (const Cell& cell : grid_rows[0]) first.push_back(cell.text());
        for (const Cell& cell : grid_rows[1]) second.push_back(cell.text());
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        // One row asked alone lays out the same.
        EXPECT_EQ(table.rows()[1].cells(), grid_rows[1]);
    }
}

TEST(Tables, CellParagraphsNestedTablesAndText) {
    auto doc = Document::open_bytes(
        testing::DocxBuilder()
            .body("<w:tbl><w:tr><w:tc><w:p><w:r><w:t>one</w:t></w:r></w:p><w:tbl><w:tr>" + tc("inner") +
                  "</w:tr></w:tbl><w:p><w:r><w:t>two</w:t></w:r></w:p></w:tc></w:tr></w:tbl>")
            .bytes());
    Cell cell = doc.tables()[0].rows()[0].cells()[0];
    // The nested table's text stays out of the cell's text, and its paragraph out of the count of
    // two.
    EXPECT_EQ(cell.text(), "one\ntwo");
    EXPECT_EQ(cell.paragraphs().size(), 2u);
    ASSERT_EQ(cell.tables().size(), 1u);
    EXPECT_EQ(cell.tables()[0].rows()[0].cells()[0].text(), "inner");
    // Must come before the next call, which creates the element. The new w:tcPr has to land ahead
    // of the paragraph already in the cell.
    EXPECT_FALSE(cell.tc_pr());
    EXPECT_TRUE(cell.get_or_add_tc_pr().is(w("tcPr")));
    EXPECT_EQ(cell.element().first_child(), cell.tc_pr());
}

}  // namespace
}  // namespace mq::docx

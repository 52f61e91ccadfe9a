#include "docx/table.h"

#include <gtest/gtest.h>

#include "docx/document.h"
#include "support/docx_builder.h"

namespace mq::docx {
namespace {

std::string tc(const std::string& text, const std::string& pr = {}) {
    return "<w:tc>" + (pr.empty() ? "" : "<w:tcPr>" + pr + "</w:tcPr>") + "<w:p><w:r><w:t>" + text +
           "</w:t></w:r></w:p></w:tc>";
}

TEST(Tables, GridSpanVerticalMergeAndGridBeforeAfter) {
    std::string tbl =
        "<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/></w:tblPr>"
        "<w:tr>" + tc("a", "<w:gridSpan w:val=\"2\"/>") + tc("b", "<w:vMerge w:val=\"restart\"/>") + "</w:tr>"
        "<w:tr>" + tc("c") + tc("d") + tc("", "<w:vMerge/>") + "</w:tr>"
        "<w:tr><w:trPr><w:gridBefore w:val=\"1\"/><w:gridAfter w:val=\"1\"/></w:trPr>" + tc("e") + "</w:tr>"
        "<w:tr>" + tc("f") + tc("g") + tc("", "<w:vMerge w:val=\"continue\"/>") + "</w:tr>"
        "</w:tbl>";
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
    EXPECT_EQ(texts(rows[2]), (std::vector<std::string>{"e"}));
    // Under the gridAfter gap there is no cell to continue from.
    EXPECT_EQ(texts(rows[3]), (std::vector<std::string>{"f", "g", ""}));
    EXPECT_EQ(rows[1].cells()[2], rows[0].cells()[2]);
    EXPECT_EQ(rows[0].cells()[0], rows[0].cells()[1]);
}

TEST(Tables, CellParagraphsNestedTablesAndText) {
    auto doc = Document::open_bytes(
        testing::DocxBuilder()
            .body("<w:tbl><w:tr><w:tc><w:p><w:r><w:t>one</w:t></w:r></w:p><w:tbl><w:tr>" + tc("inner") +
                  "</w:tr></w:tbl><w:p><w:r><w:t>two</w:t></w:r></w:p></w:tc></w:tr></w:tbl>")
            .bytes());
    Cell cell = doc.tables()[0].rows()[0].cells()[0];
    EXPECT_EQ(cell.text(), "one\ntwo");
    EXPECT_EQ(cell.paragraphs().size(), 2u);
    ASSERT_EQ(cell.tables().size(), 1u);
    EXPECT_EQ(cell.tables()[0].rows()[0].cells()[0].text(), "inner");
    EXPECT_FALSE(cell.tc_pr());
    EXPECT_TRUE(cell.get_or_add_tc_pr().is(w("tcPr")));
    EXPECT_EQ(cell.element().first_child(), cell.tc_pr());
}

}  // namespace
}  // namespace mq::docx

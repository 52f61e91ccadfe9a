/*
 * Tests the walk over table cells and the lookup of their borders on small documents assembled
 * from WordprocessingML strings. The fixtures nest cells into rows and tables, and open turns the
 * result, with optional style definitions, into a document. The first two tests follow paragraphs
 * and cell property handles through merged and nested tables. The border tests build upwards: one
 * side of a box, its visibility, the box of a table style, and last the search from cell through
 * table to style that joins them.
 */
#include "engine/samplers/table_cells.h"

#include <gtest/gtest.h>

#include "engine/samplers/borders.h"
#include "engine/samplers/fixtures.h"

namespace mq::engine::samplers {
namespace {

using namespace fixtures;

std::vector<std::string> texts(const std::vector<docx::Paragraph>& paras) {
    std::vector<std::string> out;
    for (const auto& p : paras) out.push_back(p.text());
    return out;
}

// Body text and the nested table's text are missing from the expected list, while the paragraphs
// around the nested table stay. Of the vertical merge m1, m2, m3 just m1 is listed, but x2 and x3
// beside the continuing cells are still visited.
TEST(TableCellWalk, MergedCellsOnceNestedTablesLeftOutTablesInOrder) {
    std::string span3 = tc("wide", "<w:gridSpan w:val=\"3\"/>");
    std::string first = tbl({tr({span3}), tr({tc("a"), tc("b"), tc("c")})});
    std::string vmerge = tbl({tr({tc("m1", "<w:vMerge w:val=\"restart\"/>"), tc("x1")}),
                              tr({tc("m2", "<w:vMerge/>"), tc("x2")}),
                              tr({tc("m3", "<w:vMerge w:val=\"continue\"/>"), tc("x3")})});
    std::string nested = tbl({tr({tc(p("before") + tbl({tr({tc("inner")})}) + p("after"))})});
    auto doc = open(p("body") + first + vmerge + nested + p("tail"));

    EXPECT_EQ(texts(table_paragraphs(doc)),
              (std::vector<std::string>{"wide", "a", "b", "c", "m1", "x1", "x2", "x3", "before", "after"}));

    auto rows = doc.tables()[0].rows();
    // The handles follow the cells written in the row, not the grid: a cell spanning three columns
    // gives one handle.
    EXPECT_EQ(row_tc_prs(rows[0]).size(), 1u);
    EXPECT_EQ(row_tc_prs(rows[1]).size(), 3u);
    // A continuing cell stands for the cell that starts the merge.
    auto vrows = doc.tables()[1].rows();
    // Row 2 sits two steps below the start, so the search has to get past the continuing cell of
    // row 1 to reach m1.
    auto third = row_tc_prs(vrows[2]);
    ASSERT_EQ(third.size(), 2u);
    EXPECT_EQ(third[0], vrows[0].cells()[0].tc_pr());
}

TEST(TableCellWalk, NoTablesNothingAndTheVisitorCanStop) {
    EXPECT_TRUE(table_paragraphs(open(p("only text"))).empty());
    auto doc = open(tbl({tr({tc("a"), tc("b")})}) + tbl({tr({tc("c")})}));
    std::vector<std::string> seen;
    iter_table_paragraphs(doc, [&](const docx::Paragraph& para) {
        seen.push_back(para.text());
        // Returning false ends the walk: 1 < 2 goes on after a, 2 < 2 stops after b. The second
        // table's c is not seen, so the stop reaches beyond the current table.
        return seen.size() < 2;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    // A cell without w:tcPr gives an empty handle.
    auto prs = row_tc_prs(doc.tables()[0].rows()[0]);
    ASSERT_EQ(prs.size(), 2u);
    EXPECT_FALSE(prs[0]);
}

TEST(Borders, ReadingOneSide) {
    struct Case {
        const char* name;
        std::string element;  // inside the box
        std::string_view side_name;
        // nullopt means the side is not written in the box; a side written without attributes
        // counts as present, as single with size 0.
        std::optional<BorderPair> expected;
    };
    // A size that does not parse as a whole number in range becomes 0, so 4.5 gives 0 and not 4.
    // The side's element name is matched as written, without treating start as another word for
    // left.
    const Case cases[] = {
        {"no attributes", "<w:top/>", side::top, BorderPair{"single", 0}},
        {"whole size", "<w:top w:val=\"double\" w:sz=\"12\"/>", side::top, BorderPair{"double", 12}},
        {"fractional size", "<w:top w:val=\"single\" w:sz=\"4.5\"/>", side::top, BorderPair{"single", 0}},
        {"empty size and value", "<w:top w:val=\"\" w:sz=\"\"/>", side::top, BorderPair{"single", 0}},
        {"size beyond the integer range", "<w:top w:sz=\"99999999999999999999999\"/>", side::top,
         BorderPair{"single", 0}},
        {"other side only", "<w:bottom w:val=\"single\"/>", side::top, std::nullopt},
        {"start is not left", "<w:start w:val=\"single\"/>", side::left, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(tbl({tr({tc("x")})}, "<w:tblBorders>" + c.element + "</w:tblBorders>"));
        docx::Element box = doc.tables()[0].tbl_pr().child(docx::w("tblBorders"));
        EXPECT_EQ(read_border(box, c.side_name), c.expected);
    }
    EXPECT_EQ(read_border(docx::Element(), side::top), std::nullopt);
}

TEST(Borders, VisibilityByValueAlone) {
    // nil and none hide the line in upper, lower or capitalised spelling, even with size 8. Below,
    // an unknown word such as wobbly counts as drawn even with size 0.
    for (const char* v : {"nil", "none", "NIL", "None", "NONE", "Nil"})
        EXPECT_FALSE(border_visible(BorderPair{v, 8})) << v;
    for (const char* v : {"single", "double", "dotted", "wobbly"})
        EXPECT_TRUE(border_visible(BorderPair{v, 0})) << v;
    EXPECT_FALSE(border_visible(std::nullopt));
}

TEST(Borders, StyleBoxLookup) {
    const std::string bordered = "<w:tblPr><w:tblBorders><w:top w:val=\"single\"/></w:tblBorders></w:tblPr>";
    struct Case {
        const char* name;
        std::string tblpr;
        std::string styles;
        bool found;
    };
    // Two rules meet in the repeated ids: a style without w:tblPr is passed over, but the first
    // one that has it ends the search, even when it holds no borders. Ids are compared with their
    // case.
    const Case cases[] = {
        {"style with borders", "<w:tblStyle w:val=\"Lines\"/>",
         "<w:style w:type=\"table\" w:styleId=\"Lines\">" + bordered + "</w:style>", true},
        {"empty style id", "<w:tblStyle w:val=\"\"/>",
         "<w:style w:type=\"table\" w:styleId=\"\">" + bordered + "</w:style>", false},
        {"unknown id", "<w:tblStyle w:val=\"Other\"/>",
         "<w:style w:type=\"table\" w:styleId=\"Lines\">" + bordered + "</w:style>", false},
        {"id in another case", "<w:tblStyle w:val=\"lines\"/>",
         "<w:style w:type=\"table\" w:styleId=\"Lines\">" + bordered + "</w:style>", false},
        {"first with tblPr decides", "<w:tblStyle w:val=\"Lines\"/>",
         "<w:style w:type=\"table\" w:styleId=\"Lines\"/>"
         "<w:style w:type=\"table\" w:styleId=\"Lines\"><w:tblPr/></w:style>"
         "<w:style w:type=\"table\" w:styleId=\"Lines\">" +
             bordered + "</w:style>",
         false},
        {"style without tblPr passed over", "<w:tblStyle w:val=\"Lines\"/>",
         "<w:style w:type=\"table\" w:styleId=\"Lines\"/>"
         "<w:style w:type=\"table\" w:styleId=\"Lines\">" +
             bordered + "</w:style>",
         true},
        {"table without tblPr", "",
         "<w:style w:type=\"table\" w:styleId=\"Lines\">" + bordered + "</w:style>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(tbl({tr({tc("x")})}, c.tblpr), c.styles);
        docx::Element box = table_style_borders(doc, doc.tables()[0]);
        EXPECT_EQ(static_cast<bool>(box), c.found);
        if (c.found) {
            EXPECT_TRUE(box.is(docx::w("tblBorders")));
        }
    }
}

TEST(Borders, FirstLevelWithTheSideDecides) {
    // The sides are spread over the levels so that each answer shows where it came from: left is
    // set by cell and table, right by table and style, bottom by the style alone, and insideH
    // nowhere.
    auto doc =
        open(tbl({tr({tc("nil left", "<w:tcBorders><w:left w:val=\"nil\"/></w:tcBorders>"),
                      tc("no bottom of its own", "<w:tcBorders><w:top w:val=\"dotted\"/></w:tcBorders>"),
                      tc("plain")})},
                 "<w:tblStyle w:val=\"S\"/><w:tblBorders><w:left w:val=\"single\"/>"
                 "<w:right w:val=\"none\"/></w:tblBorders>"),
             "<w:style w:type=\"table\" w:styleId=\"S\"><w:tblPr><w:tblBorders>"
             "<w:right w:val=\"single\"/><w:bottom w:val=\"double\"/></w:tblBorders></w:tblPr></w:style>");
    docx::Table t = doc.tables()[0];
    docx::Element style_box = table_style_borders(doc, t);
    auto prs = row_tc_prs(t.rows()[0]);
    ASSERT_EQ(prs.size(), 3u);
    // nil is an answer, not a gap: the search stops at the cell although the table draws a single
    // line.
    EXPECT_EQ(effective_border(t.tbl_pr(), style_box, prs[0], side::left), (BorderPair{"nil", 0}));
    EXPECT_EQ(effective_border(t.tbl_pr(), style_box, prs[2], side::left), (BorderPair{"single", 0}));
    // The table's "none" hides the style's drawn right border.
    EXPECT_FALSE(border_visible(effective_border(t.tbl_pr(), style_box, prs[2], side::right)));
    // A cell box without the side passes it to the table, then the style.
    EXPECT_EQ(effective_border(t.tbl_pr(), style_box, prs[1], side::bottom), (BorderPair{"double", 0}));
    EXPECT_EQ(effective_border(t.tbl_pr(), style_box, prs[1], side::inside_h), std::nullopt);
}

}  // namespace
}  // namespace mq::engine::samplers

/*
 * Tests the reading of table rules and the judgement whether a table is a three-line table.
 * sample_table_lines turns a document into one state per sampled table, with a flag for each kind
 * of rule, and describe_table_lines puts the deviations into words. Rules may come from cells,
 * from the table, from its style or from a style's conditional format, and the cases move similar
 * rules between these levels. Other tests settle which tables are sampled at all: one-row tables
 * and layout tables are left out but keep their place in the numbering.
 */
#include "engine/samplers/table_lines.h"

#include <gtest/gtest.h>

#include "engine/samplers/fixtures.h"

namespace mq::engine::samplers {
namespace {

using namespace fixtures;

// head_pr goes to both cells of the first row and body_pr to both cells of the second, so a case
// can draw a rule across a whole row.
std::string two_by_two(const std::string& tblpr, const std::string& head_pr = {},
                       const std::string& body_pr = {}) {
    return tbl({tr({tc("h1", head_pr), tc("h2", head_pr)}), tr({tc("b1", body_pr), tc("b2", body_pr)})},
               tblpr);
}

const std::string kStyleAllSides = "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:tblPr><w:tblBorders>" +
                                   borders({{"top", "single"},
                                            {"left", "single"},
                                            {"bottom", "single"},
                                            {"right", "single"},
                                            {"insideH", "single"},
                                            {"insideV", "single"}}) +
                                   "</w:tblBorders></w:tblPr></w:style>";

// Names no rule under the header, yet the cases expect has_header_line with it: a first-row cell
// without a bottom side of its own is answered by the bottom side of the table or style.
const std::string kStyleThreeLine =
    "<w:style w:type=\"table\" w:styleId=\"ThreeLine\"><w:tblPr><w:tblBorders>" +
    borders({{"top", "single"}, {"bottom", "single"}}) + "</w:tblBorders></w:tblPr></w:style>";

TEST(TableLines, CriterionThroughCellTableAndStyleBorders) {
    struct Case {
        const char* name;
        std::string body;
        std::string styles;
        // Filled by position. In the cases three_line holds when top, bottom and header are true
        // and vertical and inside_h are false.
        bool top, bottom, header, vertical, inside_h, three_line;
        const char* description;
    };
    // The cases keep c_str() pointers into this string, so it has to be declared before them and
    // live as long.
    const std::string three_line_desc = "three-line (top / header / bottom, no vertical rules)";
    // nil or none at the table level overrides a rule the style draws, which turns the six-sided
    // Grid into a three-line table. A left rule on a single cell is enough to set has_vertical and
    // lose three_line.
    const Case cases[] = {
        {"three-line through cell borders",
         two_by_two({},
                    "<w:tcBorders>" + borders({{"top", "single"}, {"bottom", "single"}}) + "</w:tcBorders>",
                    "<w:tcBorders>" + borders({{"bottom", "single"}}) + "</w:tcBorders>"),
         {},
         true,
         true,
         true,
         false,
         false,
         true,
         three_line_desc.c_str()},
        {"three-line through table borders",
         two_by_two(
             "<w:tblBorders>" +
             borders({{"top", "single"}, {"bottom", "single"}, {"insideH", "none"}, {"insideV", "none"}}) +
             "</w:tblBorders>"),
         {},
         true,
         true,
         true,
         false,
         false,
         true,
         three_line_desc.c_str()},
        {"three-line through a table style", two_by_two("<w:tblStyle w:val=\"ThreeLine\"/>"), kStyleThreeLine,
         true, true, true, false, false, true, three_line_desc.c_str()},
        {"table bottom nil",
         two_by_two("<w:tblBorders>" + borders({{"top", "single"}, {"bottom", "nil"}}) + "</w:tblBorders>"),
         {},
         true,
         false,
         false,
         false,
         false,
         false,
         "no bottom rule, no rule under the header"},
        {"style draws all six sides", two_by_two("<w:tblStyle w:val=\"Grid\"/>"), kStyleAllSides, true, true,
         true, true, true, false, "vertical rules, inner horizontal rules"},
        {"table level hides the style's inner and side rules",
         two_by_two("<w:tblStyle w:val=\"Grid\"/><w:tblBorders>" +
                    borders({{"left", "nil"}, {"right", "nil"}, {"insideH", "nil"}, {"insideV", "nil"}}) +
                    "</w:tblBorders>"),
         kStyleAllSides, true, true, true, false, false, true, three_line_desc.c_str()},
        {"one cell with its own left rule",
         tbl({tr({tc("h1", "<w:tcBorders>" + borders({{"left", "single"}}) + "</w:tcBorders>"), tc("h2")}),
              tr({tc("b1"), tc("b2")})},
             "<w:tblStyle w:val=\"ThreeLine\"/>"),
         kStyleThreeLine, true, true, true, true, false, false, "vertical rules"},
        {"no borders anywhere",
         two_by_two({}),
         {},
         false,
         false,
         false,
         false,
         false,
         false,
         "no top rule, no bottom rule, no rule under the header"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(c.body, c.styles);
        auto states = sample_table_lines(doc);
        ASSERT_EQ(states.size(), 1u);
        const TableLineState& s = states[0];
        EXPECT_EQ(s.index, 1);
        EXPECT_EQ(s.rows, 2);
        EXPECT_EQ(s.cols, 2);
        EXPECT_EQ(s.has_top, c.top);
        EXPECT_EQ(s.has_bottom, c.bottom);
        EXPECT_EQ(s.has_header_line, c.header);
        EXPECT_EQ(s.has_vertical, c.vertical);
        EXPECT_EQ(s.has_inside_h, c.inside_h);
        EXPECT_EQ(s.three_line, c.three_line);
        // Deviations are joined with commas, vertical rules ahead of inner ones and missing rules
        // from top to header.
        EXPECT_EQ(describe_table_lines(s), c.description);
    }
}

TEST(TableLines, OneRowTablesAreSkippedAndKeepTheirNumber) {
    auto doc = open(tbl({tr({tc("only row")})}) + p("text") +
                    tbl({tr({tc("a", "<w:gridSpan w:val=\"2\"/>"), tc("b")}), tr({tc("c"), tc("d"), tc("e")}),
                         tr({tc("f"), tc("g"), tc("h")})}));
    auto states = sample_table_lines(doc);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].index, 2);
    EXPECT_EQ(states[0].rows, 3);
    // Taken from the first row; the rows below hold three cells.
    EXPECT_EQ(states[0].cols, 2);  // the spanning cell counts once
    auto one_row = open(tbl({tr({tc("x")})}));
    EXPECT_TRUE(sample_table_lines(one_row).empty());
}

// A style drawing its rules only in its first-row format and its whole
// table's bottom: the rules count where w:tblLook turns the first row on.
TEST(TableLines, StyleConditionalBordersCountWhereTheLookEnablesThem) {
    // Three sources are kept apart: the whole-table box draws the bottom, firstRow the top and the
    // rule under the header, firstCol a left rule. Without the first row's format there is no top
    // rule, so three_line cannot hold.
    const std::string style =
        "<w:style w:type=\"table\" w:styleId=\"Plain\"><w:tblPr><w:tblBorders>" + borders({{"bottom", "single"}}) +
        "</w:tblBorders></w:tblPr><w:tblStylePr w:type=\"firstRow\"><w:tcPr><w:tcBorders>" +
        borders({{"top", "single"}, {"bottom", "single"}}) +
        "</w:tcBorders></w:tcPr></w:tblStylePr><w:tblStylePr w:type=\"firstCol\"><w:tcPr><w:tcBorders>" +
        borders({{"left", "single"}}) + "</w:tcBorders></w:tcPr></w:tblStylePr></w:style>";
    struct Case {
        const char* look;
        bool three_line, vertical;
    };
    // The mask 0020 has to give the same result as the attribute firstRow set to 1. With 04A0 the
    // first column is on as well, and its left rule sets has_vertical and spoils three_line.
    const Case cases[] = {
        {"<w:tblLook w:val=\"0020\"/>", true, false},
        {"<w:tblLook w:firstRow=\"1\" w:firstColumn=\"0\" w:noVBand=\"1\"/>", true, false},
        {"<w:tblLook w:val=\"04A0\"/>", false, true},  // the first column's rule too
        {"<w:tblLook w:firstRow=\"0\" w:lastRow=\"0\"/>", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.look);
        auto doc = open(two_by_two("<w:tblStyle w:val=\"Plain\"/>" + std::string(c.look)), style);
        const auto states = sample_table_lines(doc);
        ASSERT_EQ(states.size(), 1u);
        EXPECT_EQ(states[0].three_line, c.three_line);
        EXPECT_EQ(states[0].has_vertical, c.vertical);
        EXPECT_TRUE(states[0].has_bottom);  // the whole table's edge counts whatever the look
    }
}

// Tables that lay out the page are not asked for rules: the name block of a
// title page, a grid of pictures, a heading set in a table. A data table
// beside them still is.
TEST(TableLines, LayoutTablesAreNotSampled) {
    // The four tables share this full grid, so borders cannot be the reason why three of them are
    // left out.
    const std::string grid = "<w:tblBorders>" +
                             borders({{"top", "single"}, {"left", "single"}, {"bottom", "single"},
                                      {"right", "single"}, {"insideH", "single"}, {"insideV", "single"}}) +
                             "</w:tblBorders>";
    const std::string picture = "<w:p><w:r><w:drawing><wp:inline/></w:drawing></w:r></w:p>";
    const std::string heading_style =
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/></w:style>";
    const std::string names = tbl({tr({tc("Jane Doe"), tc("John Roe")}), tr({tc("Univ. A"), tc("Univ. B")})}, grid);
    // The last cell holds an empty paragraph: a grid of pictures need not be filled to be taken as
    // layout.
    const std::string pictures = tbl({tr({"<w:tc>" + picture + "</w:tc>", "<w:tc>" + picture + "</w:tc>"}),
                                      tr({"<w:tc>" + picture + "</w:tc>", "<w:tc><w:p/></w:tc>"})},
                                     grid);
    const std::string heading =
        tbl({tr({"<w:tc><w:p><w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr><w:r><w:t>Methods</w:t></w:r></w:p></w:tc>"}),
             tr({tc("x")})},
            grid);
    // Two rows of two cells, like the name block, so the shape does not tell them apart either.
    const std::string data = tbl({tr({tc("h1"), tc("h2")}), tr({tc("1"), tc("2")})}, grid);
    auto doc = open(p("A Study of Things") + names + p("Abstract") + p("Body text of the paper.") + pictures +
                        heading + data,
                    heading_style);
    const auto states = sample_table_lines(doc);
    ASSERT_EQ(states.size(), 1u);
    // Fourth in the body, after names, pictures and heading, which use up 1 to 3.
    EXPECT_EQ(states[0].index, 4);
}

TEST(TableLines, DescriptionOfMissingAndPartialRecords) {
    EXPECT_EQ(describe_table_lines(std::nullopt), "unknown");
    // Flags not set here keep their defaults: the missing top is reported, while index, rows and
    // cols do not show in the text.
    TableLineState s;
    s.has_vertical = true;
    s.has_bottom = true;
    s.has_header_line = true;
    EXPECT_EQ(describe_table_lines(s), "vertical rules, no top rule");
}

}  // namespace
}  // namespace mq::engine::samplers

#include "engine/samplers/table_lines.h"

#include <gtest/gtest.h>

#include "engine/samplers/fixtures.h"

namespace mq::engine::samplers {
namespace {

using namespace fixtures;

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

const std::string kStyleThreeLine =
    "<w:style w:type=\"table\" w:styleId=\"ThreeLine\"><w:tblPr><w:tblBorders>" +
    borders({{"top", "single"}, {"bottom", "single"}}) + "</w:tblBorders></w:tblPr></w:style>";

TEST(TableLines, CriterionThroughCellTableAndStyleBorders) {
    struct Case {
        const char* name;
        std::string body;
        std::string styles;
        bool top, bottom, header, vertical, inside_h, three_line;
        const char* description;
    };
    const std::string three_line_desc = "three-line (top / header / bottom, no vertical rules)";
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
    EXPECT_EQ(states[0].cols, 2);  // the spanning cell counts once
    auto one_row = open(tbl({tr({tc("x")})}));
    EXPECT_TRUE(sample_table_lines(one_row).empty());
}

TEST(TableLines, DescriptionOfMissingAndPartialRecords) {
    EXPECT_EQ(describe_table_lines(std::nullopt), "unknown");
    TableLineState s;
    s.has_vertical = true;
    s.has_bottom = true;
    s.has_header_line = true;
    EXPECT_EQ(describe_table_lines(s), "vertical rules, no top rule");
}

}  // namespace
}  // namespace mq::engine::samplers

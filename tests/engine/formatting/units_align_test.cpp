/*
 * Checks three conversions that formatting results pass through: lengths to inches and points,
 * paragraph alignment to words, and a heading sample to a keyed map. Throughout, a missing value
 * has to stay missing and not turn into zero, false or a dropped key.
 */
#include "engine/formatting/units_align.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/formatting/heading_sampling.h"
#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using std::nullopt;
using namespace test;

TEST(Units, InchesAndPointsRoundFromTheBinaryValueTiesToEven) {
    struct Case {
        std::optional<docx::Emu> emu;
        std::optional<double> inches;
        std::optional<double> points;
    };
    // Inches keep three decimals, points one. 57150 EMU is exactly 0.0625 in, a true tie, and goes
    // to the even 0.062; 0.1875 goes to 0.188. 0.15 has no exact binary form and is stored just
    // below the tie, so it gives 0.1. Scaling by ten before rounding would make it 1.5 and give
    // 0.2.
    const Case cases[] = {
        {914400, 1.0, 72.0},
        {57150, 0.062, 4.5},       // 0.0625 in
        {971550, 1.062, 76.5},     // 1.0625 in
        {171450, 0.188, 13.5},     // 0.1875 in
        {-57150, -0.062, -4.5},
        {635, 0.001, 0.1},         // one twip: 0.05 pt lies just above the tie
        {3 * 635, 0.002, 0.1},     // 0.15 pt lies just below
        {7 * 635, 0.005, 0.3},     // 0.35 pt
        {9 * 635, 0.006, 0.5},     // 0.45 pt
        {152400, 0.167, 12.0},
        {158750, 0.174, 12.5},
        {nullopt, nullopt, nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.emu ? std::to_string(*c.emu) : "none");
        EXPECT_EQ(inch(c.emu), c.inches);
        EXPECT_EQ(pt(c.emu), c.points);
    }
}

TEST(Alignment, AlignMapWordsAndEffectiveAlignment) {
    struct Case {
        const char* label;
        std::string body;
        std::string styles;
        const char* effective;
        std::optional<std::string> map_word;  // of the paragraph's own w:jc
    };
    const std::string center_default = normal("<w:pPr><w:jc w:val=\"center\"/></w:pPr>");
    const std::string right_style = style("R", "<w:pPr><w:jc w:val=\"right\"/></w:pPr>");
    // A readable value on the paragraph hides the style's even when it has no effective word of
    // its own: "distribute" over a right-aligned style gives "left". An unreadable or absent value
    // is passed over, and the style's "right" shows through.
    const Case cases[] = {
        {"nothing anywhere", para(run("x")), "", "left", nullopt},
        {"unknown pStyle uses the default style", para(run("x"), pstyle("Gone")), center_default, "center", nullopt},
        {"both", para(run("x"), R"(<w:jc w:val="both"/>)"), "", "both", "justify"},
        {"distribute", para(run("x"), pstyle("R") + R"(<w:jc w:val="distribute"/>)"), right_style, "left", "justify"},
        {"thai", para(run("x"), R"(<w:jc w:val="thaiDistribute"/>)"), "", "left", "justify"},
        {"kashida", para(run("x"), R"(<w:jc w:val="mediumKashida"/>)"), "", "left", "justify"},
        {"unreadable own value", para(run("x"), pstyle("R") + R"(<w:jc w:val="numTab"/>)"), right_style, "right",
         nullopt},
        {"jc without val", para(run("x"), pstyle("R") + "<w:jc/>"), right_style, "right", nullopt},
        {"ISO end", para(run("x"), R"(<w:jc w:val="end"/>)"), "", "right", "right"},
        {"base style", para(run("x"), pstyle("Child")),
         style("Base", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>") + style("Child", "<w:basedOn w:val=\"Base\"/>"),
         "center", nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(c.body, c.styles);
        EXPECT_EQ(effective_para_alignment(d.para()), c.effective);
        // Looks at the paragraph's own setting, so an alignment that comes from a style gives no
        // word here.
        EXPECT_EQ(align_word(d.para().format().alignment()), c.map_word);
    }
}

// Keys are gathered in map order and compared as a list, so moving a field fails the test as
// surely as losing one.
TEST(HeadingFormatDict, ThirteenKeysInOrderNoneKept) {
    HeadingFormatSample empty;
    const Value d = to_dict(empty);
    ASSERT_TRUE(d.is_map());
    std::vector<std::string> keys;
    for (const auto& [k, v] : *d.as_map()) {
        keys.push_back(*k.as_text());
        EXPECT_TRUE(v.is_none());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"alignment", "bold", "italic", "indent", "indent_in", "font_family",
                                              "size_pt", "number_prefix", "uppercase", "page_break_before",
                                              "space_before_pt", "space_after_pt", "line_spacing"}));

    // A false "bold" is a finding and must stay distinct from "italic", which was not set and
    // remains none.
    HeadingFormatSample s;
    s.alignment = "center";
    s.bold = false;
    s.size_pt = 14.0;
    const Value filled = to_dict(s);
    EXPECT_EQ(*filled.as_map()->find("alignment"), Value("center"));
    EXPECT_EQ(*filled.as_map()->find("bold"), Value(false));
    EXPECT_EQ(*filled.as_map()->find("size_pt"), Value(14.0));
    EXPECT_TRUE(filled.as_map()->find("italic")->is_none());
}

}  // namespace
}  // namespace mq::engine::formatting

#include "engine/fixer/writers/body_paragraph.h"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

const std::string DOUBLE_NORMAL = normal("<w:pPr><w:spacing w:line=\"480\"/></w:pPr>");

TEST(ApplyLineSpacing, ComparesTheStyleChainAndWritesAuto) {
    struct Case {
        const char* label;
        std::string ppr, styles;
        double target;
        std::string expected;  // the w:pPr after the first call
        bool changed;
    };
    const Case cases[] = {
        {"style already double", "", DOUBLE_NORMAL, 2.0, "", false},
        {"only document defaults: written", "",
         "<w:docDefaults><w:pPrDefault><w:pPr><w:spacing w:line=\"480\"/></w:pPr></w:pPrDefault></w:docDefaults>", 2.0,
         "<w:pPr><w:spacing w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>", true},
        {"362 counts as 1.5", "<w:spacing w:line=\"362\"/>", "", 1.5, "<w:pPr><w:spacing w:line=\"362\"/></w:pPr>",
         false},
        {"363 does not", "<w:spacing w:line=\"363\"/>", "", 1.5,
         "<w:pPr><w:spacing w:line=\"360\" w:lineRule=\"auto\"/></w:pPr>", true},
        {"exact becomes auto", "<w:spacing w:before=\"0\" w:line=\"240\" w:lineRule=\"exact\"/>", "", 1.0,
         "<w:pPr><w:spacing w:before=\"0\" w:line=\"240\" w:lineRule=\"auto\"/></w:pPr>", true},
        {"1.15", "", "", 1.15, "<w:pPr><w:spacing w:line=\"276\" w:lineRule=\"auto\"/></w:pPr>", true},
        {"basedOn itself ends the walk", pstyle("Loop"),
         named_style("Loop", "Loop", "<w:basedOn w:val=\"Loop\"/>"), 2.0,
         "<w:pPr><w:pStyle w:val=\"Loop\"/><w:spacing w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>", true},
        {"unreadable rule replaced", "<w:spacing w:line=\"480\" w:lineRule=\"Auto\"/>", "", 2.0,
         "<w:pPr><w:spacing w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>", true},
    };
    for (const Case& c : cases) {
        Doc d(para(run("x"), c.ppr), c.styles);
        const Map page{{"line_spacing", c.target}};
        EXPECT_EQ(apply_line_spacing(page, d.paras()), c.changed) << c.label;
        EXPECT_EQ(d.ppr(), c.expected) << c.label;
        EXPECT_FALSE(apply_line_spacing(page, d.paras())) << c.label << " (second call)";
    }
    Doc d(para(run("x")));
    EXPECT_FALSE(apply_line_spacing(Map{{"line_spacing", Value()}}, d.paras()));
    EXPECT_THROW(apply_line_spacing(Map{{"line_spacing", "double"}}, d.paras()), ValueError);
    EXPECT_EQ(d.ppr(), "");
}

TEST(ApplyAlignment, OwnJcOnly) {
    struct Case {
        const char* label;
        std::string ppr, styles;
        Value word;
        std::string expected;
        bool changed;
    };
    const std::string centred = named_style("C", "Centred", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>");
    const Case cases[] = {
        {"justify writes both", "", "", "justify", "<w:pPr><w:jc w:val=\"both\"/></w:pPr>", true},
        {"already both", "<w:jc w:val=\"both\"/>", "", "justify", "<w:pPr><w:jc w:val=\"both\"/></w:pPr>", false},
        {"capitalised word is unknown", "", "", "Justify", "", false},
        {"the stored value is no word", "", "", "both", "", false},
        {"empty word", "", "", "", "", false},
        {"centred by its style only", pstyle("C"), centred, "center",
         "<w:pPr><w:pStyle w:val=\"C\"/><w:jc w:val=\"center\"/></w:pPr>", true},
        {"start counts as differing", "<w:jc w:val=\"start\"/>", "", "left", "<w:pPr><w:jc w:val=\"left\"/></w:pPr>",
         true},
        {"numTab counts as differing", "<w:jc w:val=\"numTab\"/>", "", "right",
         "<w:pPr><w:jc w:val=\"right\"/></w:pPr>", true},
        {"jc after ind", "<w:ind w:left=\"0\"/><w:rPr/>", "", "center",
         "<w:pPr><w:ind w:left=\"0\"/><w:jc w:val=\"center\"/><w:rPr/></w:pPr>", true},
    };
    for (const Case& c : cases) {
        Doc d(para(run("x"), c.ppr), c.styles);
        const Map page{{"body_alignment", c.word}};
        EXPECT_EQ(apply_alignment(page, d.paras()), c.changed) << c.label;
        EXPECT_EQ(d.ppr(), c.expected) << c.label;
        EXPECT_FALSE(apply_alignment(page, d.paras())) << c.label << " (second call)";
    }
}

TEST(SetParaAlign, OneParagraph) {
    Doc d(para(run("x"), "<w:jc w:val=\"end\"/>"));
    EXPECT_TRUE(set_para_align(d.para(), "right"));
    EXPECT_EQ(d.ppr(), "<w:pPr><w:jc w:val=\"right\"/></w:pPr>");
    EXPECT_FALSE(set_para_align(d.para(), "right"));
    EXPECT_FALSE(set_para_align(d.para(), "middle"));
}

TEST(ApplyFirstLineIndent, WritesFirstLineAndZeroLeft) {
    struct Case {
        const char* label;
        std::string ppr;
        double inches;
        std::string expected;
        bool changed;
    };
    const Case cases[] = {
        {"hanging becomes first line", "<w:ind w:hanging=\"360\"/>", 0.5,
         "<w:pPr><w:ind w:firstLine=\"720\" w:left=\"0\"/></w:pPr>", true},
        {"0 on a paragraph without ind", "", 0.0, "<w:pPr><w:ind w:firstLine=\"0\" w:left=\"0\"/></w:pPr>", true},
        {"left indent cleared", "<w:ind w:left=\"720\" w:firstLine=\"720\"/>", 0.5,
         "<w:pPr><w:ind w:left=\"0\" w:firstLine=\"720\"/></w:pPr>", true},
        {"already in place", "<w:ind w:left=\"0\" w:firstLine=\"720\"/>", 0.5,
         "<w:pPr><w:ind w:left=\"0\" w:firstLine=\"720\"/></w:pPr>", false},
        {"0.74 in is not whole twips", "", 0.74, "<w:pPr><w:ind w:firstLine=\"1066\" w:left=\"0\"/></w:pPr>", true},
        {"negative writes hanging", "<w:ind w:firstLine=\"720\" w:left=\"0\"/>", -0.25,
         "<w:pPr><w:ind w:left=\"0\" w:hanging=\"360\"/></w:pPr>", true},
        {"character units removed", "<w:ind w:firstLineChars=\"200\" w:firstLine=\"720\" w:leftChars=\"100\" w:left=\"0\"/>",
         0.5, "<w:pPr><w:ind w:firstLine=\"720\" w:left=\"0\"/></w:pPr>", true},
        {"unreadable values replaced", "<w:ind w:firstLine=\"360.0\" w:left=\"abc\"/>", 0.5,
         "<w:pPr><w:ind w:firstLine=\"720\" w:left=\"0\"/></w:pPr>", true},
    };
    for (const Case& c : cases) {
        Doc d(para(run("x"), c.ppr));
        const Map page{{"first_line_indent_in", c.inches}};
        EXPECT_EQ(apply_first_line_indent(page, d.paras()), c.changed) << c.label;
        EXPECT_EQ(d.ppr(), c.expected) << c.label;
        EXPECT_FALSE(apply_first_line_indent(page, d.paras())) << c.label << " (second call)";
    }
    Doc d(para(run("x")));
    EXPECT_FALSE(apply_first_line_indent(Map{}, d.paras()));
    EXPECT_THROW(apply_first_line_indent(Map{{"first_line_indent_in", "half"}}, d.paras()), ValueError);
}

}  // namespace
}  // namespace mq::engine::fixer

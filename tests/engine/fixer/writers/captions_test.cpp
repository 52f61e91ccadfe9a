/*
 * Runs the caption selector and the writers for size, line spacing and space before and after on
 * small bodies, then compares the XML left in the paragraphs and runs. A writer returns true when
 * it changed something, so a repeated call with the same target must return false. That makes the
 * stored, rounded value the one to compare with, not the number asked for.
 */
#include "engine/fixer/writers/captions.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// The cell text reads like a caption, so its absence from the selection shows that paragraphs in
// tables are passed over.
const std::string IN_TABLE =
    "<w:tbl><w:tblGrid><w:gridCol/></w:tblGrid><w:tr><w:tc>" + para(run("Table 2")) + "</w:tc></w:tr></w:tbl>";

// "Table 1 shows the results." starts like a caption but is a sentence of the text, and is not
// selected either.
TEST(CaptionWriters, OnlyBodyParagraphsAreCaptions) {
    Doc d(para(run("Table 1 Results")) + IN_TABLE + para(run("Table 1 shows the results.")) + para(run("Body")));
    EXPECT_EQ(Doc::texts(caption_paragraphs(d.doc())), (std::vector<std::string>{"Table 1 Results"}));
    // With no caption to work on, the writers return false and must not leave an empty w:pPr
    // behind.
    Doc none(para(run("Body")) + IN_TABLE);
    EXPECT_FALSE(apply_caption_size(none.doc(), 10.0));
    EXPECT_FALSE(apply_caption_spacing(none.doc(), 2.0));
    EXPECT_FALSE(apply_caption_spacing_pt(none.doc(), 12.0, 0.0));
    EXPECT_EQ(none.ppr(0), "");
}

// 11 pt is stored as 22 half-points. The footnote mark has no w:rPr and gains one; the comment
// mark and the run inside the hyperlink, which is no direct child of the paragraph, keep their 16.
TEST(ApplyCaptionSize, EveryDirectRunButCommentMarks) {
    const std::string fonts = "<w:rFonts w:ascii=\"Arial\"/>";
    Doc d(para(run("Figure 1. ", fonts + "<w:sz w:val=\"24\"/>") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>" +
               "<w:r><w:rPr><w:sz w:val=\"16\"/></w:rPr><w:commentReference w:id=\"0\"/></w:r>" +
               "<w:hyperlink w:anchor=\"a\">" + run("link", "<w:sz w:val=\"16\"/>") + "</w:hyperlink>"));
    // The target may come as text: "11" works like 11.0, while "small" below is no number and
    // changes nothing.
    EXPECT_TRUE(apply_caption_size(d.doc(), "11"));
    const auto runs = d.para().runs();
    EXPECT_EQ(xml(runs[0].rpr()), "<w:rPr>" + fonts + "<w:sz w:val=\"22\"/></w:rPr>");
    EXPECT_EQ(xml(runs[1].rpr()), "<w:rPr><w:sz w:val=\"22\"/></w:rPr>");
    EXPECT_EQ(xml(runs[2].rpr()), "<w:rPr><w:sz w:val=\"16\"/></w:rPr>");
    EXPECT_EQ(xml(d.para().hyperlinks().at(0).runs().at(0).rpr()), "<w:rPr><w:sz w:val=\"16\"/></w:rPr>");
    EXPECT_FALSE(apply_caption_size(d.doc(), 11.0));
    // 11.3 pt is stored as 22 half-points: already in place.
    EXPECT_FALSE(apply_caption_size(d.doc(), 11.3));
    EXPECT_FALSE(apply_caption_size(d.doc(), "small"));
}

// A multiple is stored in 240ths of a line: 2.0 gives 480, and 1.08 × 240 = 259.2 gives 259. A
// missing w:lineRule counts as auto, so 480 without a rule is left as it is.
TEST(ApplyCaptionSpacing, OwnLineSpacingAsStored) {
    struct Case {
        const char* label;
        std::string ppr, styles;
        double target;
        std::string expected;
        bool changed;
    };
    const Case cases[] = {
        {"exact becomes auto, sides stay", "<w:spacing w:before=\"0\" w:after=\"120\" w:line=\"276\" w:lineRule=\"exact\"/>",
         "", 2.0, "<w:pPr><w:spacing w:before=\"0\" w:after=\"120\" w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>",
         true},
        {"480 without rule", "<w:spacing w:line=\"480\"/>", "", 2.0, "<w:pPr><w:spacing w:line=\"480\"/></w:pPr>",
         false},
        {"style double is not the caption's own", pstyle("Cap"),
         named_style("Cap", "Caption", "<w:pPr><w:spacing w:line=\"480\"/></w:pPr>"), 2.0,
         "<w:pPr><w:pStyle w:val=\"Cap\"/><w:spacing w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>", true},
        {"1.08 stored as 259", "", "", 1.08, "<w:pPr><w:spacing w:line=\"259\" w:lineRule=\"auto\"/></w:pPr>", true},
        {"unreadable line replaced", "<w:spacing w:line=\"wide\"/>", "", 1.0,
         "<w:pPr><w:spacing w:line=\"240\" w:lineRule=\"auto\"/></w:pPr>", true},
    };
    for (const Case& c : cases) {
        Doc d(para(run("Figure 3"), c.ppr), c.styles);
        EXPECT_EQ(apply_caption_spacing(d.doc(), c.target), c.changed) << c.label;
        EXPECT_EQ(d.ppr(), c.expected) << c.label;
        // For 1.08 this holds because the target is rounded to 259 before it is compared with the
        // stored line.
        EXPECT_FALSE(apply_caption_spacing(d.doc(), c.target)) << c.label << " (second call)";
    }
}

// 12 pt × 20 = 240 twips. Giving the space before removes w:beforeLines, which would otherwise win
// over w:before; the side passed as nullopt keeps both its attributes.
TEST(ApplyCaptionSpacingPt, BeforeOnly) {
    Doc d(para(run("Table 4"), "<w:spacing w:beforeLines=\"50\" w:afterLines=\"50\" w:after=\"0\"/>"));
    EXPECT_TRUE(apply_caption_spacing_pt(d.doc(), 12.0, std::nullopt));
    EXPECT_EQ(d.ppr(), "<w:pPr><w:spacing w:afterLines=\"50\" w:after=\"0\" w:before=\"240\"/></w:pPr>");
    EXPECT_FALSE(apply_caption_spacing_pt(d.doc(), 12.0, std::nullopt));
}

// A two-line caption takes the space before over its label line and the
// space after under its title line, none between them; a note under the
// table is no caption.
TEST(ApplyCaptionSpacingPt, ATwoLineCaptionIsOneBlock) {
    Doc d(para(run("Figure 1")) + para(run("Sleep by Week")) + para(run("Note. Means.")) + para(run("Table 2. Scores")));
    EXPECT_TRUE(apply_caption_spacing_pt(d.doc(), 12.0, 6.0));
    EXPECT_EQ(d.ppr(0), "<w:pPr><w:spacing w:before=\"240\"/></w:pPr>");
    EXPECT_EQ(d.ppr(1), "<w:pPr><w:spacing w:after=\"120\"/></w:pPr>");
    EXPECT_EQ(d.ppr(2), "");
    // Label and title share this one paragraph, so it takes both sides: 12 pt as 240 and 6 pt as
    // 120.
    EXPECT_EQ(d.ppr(3), "<w:pPr><w:spacing w:before=\"240\" w:after=\"120\"/></w:pPr>");
    EXPECT_FALSE(apply_caption_spacing_pt(d.doc(), 12.0, 6.0));
}

}  // namespace
}  // namespace mq::engine::fixer

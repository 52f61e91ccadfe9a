#include "engine/fixer/writers/picture_inline.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "docx/qname.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// Letter with 1-inch margins: a column of 6.5 in (5943600 EMU).
const std::string SECT =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
constexpr long long COLUMN = 5943600;

struct Anchor {
    std::string from_h = "column";
    std::string place_h = "<wp:posOffset>1371600</wp:posOffset>";  // 1.5 in in: centred
    std::string from_v = "paragraph";
    long long below = 127000;              // 10 pt under the paragraph's top
    long long cx = 3200400, cy = 1828800;  // 3.5 in × 2 in
    std::string wrap = "<wp:wrapTopAndBottom/>";
    std::string behind = "0";
    std::string uri = "http://schemas.openxmlformats.org/drawingml/2006/picture";
};

std::string anchored(const Anchor& a) {
    const std::string ext = "cx=\"" + std::to_string(a.cx) + "\" cy=\"" + std::to_string(a.cy) + "\"";
    return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"114300\" distR=\"114300\" "
           "simplePos=\"0\" "
           "relativeHeight=\"2\" behindDoc=\"" +
           a.behind +
           "\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
           "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"" +
           a.from_h + "\">" + a.place_h + "</wp:positionH><wp:positionV relativeFrom=\"" + a.from_v +
           "\"><wp:posOffset>" + std::to_string(a.below) + "</wp:posOffset></wp:positionV><wp:extent " + ext +
           "/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>" + a.wrap +
           "<wp:docPr id=\"4\" name=\"Chart\" descr=\"Hours read\"/><wp:cNvGraphicFramePr/><a:graphic>"
           "<a:graphicData uri=\"" +
           a.uri + "\"/></a:graphic></wp:anchor></w:drawing></w:r>";
}

const std::string CAPTION = para(run("Figure 1. Hours of reading per week."));

TEST(SetLonePicturesInLine, AFloatingPictureAloneInItsParagraphWithNothingBesideItIsSetInTheLine) {
    struct Case {
        const char* label;
        Anchor anchor;
        std::string ppr;                // the anchoring paragraph's own
        std::string in_para;            // more in the paragraph beside the picture
        std::optional<std::string> jc;  // the alignment written, when set in the line
        bool set;
    };
    Anchor left;
    left.from_h = "page";
    left.place_h = "<wp:posOffset>914400</wp:posOffset>";  // at the left margin
    Anchor right;
    right.place_h = "<wp:align>right</wp:align>";
    Anchor wide_square;
    wide_square.cx = COLUMN - 457200;  // half an inch of column beside it
    wide_square.place_h = "<wp:posOffset>228600</wp:posOffset>";
    wide_square.wrap = "<wp:wrapSquare wrapText=\"bothSides\"/>";
    Anchor narrow_square = wide_square;
    narrow_square.cx = 2743200;
    Anchor over_text;
    over_text.wrap = "<wp:wrapNone/>";
    Anchor behind;
    behind.behind = "1";
    Anchor box;
    box.uri = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
    Anchor far_below;
    far_below.below = 1828800;
    Anchor page_top;
    page_top.from_v = "margin";
    page_top.below = 0;
    const std::string exact = "<w:spacing w:line=\"240\" w:lineRule=\"exact\"/>";
    const Case cases[] = {
        {"centred on its column", Anchor{}, "", "", "center", true},
        {"at the left margin, placed against the page", left, "", "", std::nullopt, true},
        {"aligned right", right, "", "", "right", true},
        {"as wide as its column, the text wrapping square", wide_square, "", "", "center", true},
        {"with room for the text beside it", narrow_square, "", "", std::nullopt, false},
        {"in front of the lines under it", over_text, "", "", "center", true},
        {"behind the text", behind, "", "", std::nullopt, false},
        {"a text box or shape", box, "", "", std::nullopt, false},
        {"set far below its paragraph", far_below, "", "", std::nullopt, false},
        {"placed at the head of its page", page_top, "", "", std::nullopt, false},
        {"in a paragraph of exact line height", Anchor{}, exact, "", std::nullopt, false},
        {"in an indented paragraph", Anchor{}, "<w:ind w:left=\"720\"/>", "", std::nullopt, false},
        {"beside text", Anchor{}, "", run("Hours read."), std::nullopt, false},
        {"beside a second picture", Anchor{}, "", anchored(Anchor{}), std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(anchored(c.anchor) + c.in_para, c.ppr) + CAPTION + SECT);
        const std::vector<docx::Paragraph> set = set_lone_pictures_in_line(d.doc(), {});
        ASSERT_EQ(set.size(), c.set ? 1u : 0u);
        const docx::Element p = d.para(0).element();
        EXPECT_EQ(p.descendants({docx::ns::wp, "inline"}).size(), c.set ? 1u : 0u);
        if (!c.set) continue;
        EXPECT_TRUE(p.descendants({docx::ns::wp, "anchor"}).empty());
        // The frame keeps its size, its name and description and its picture.
        EXPECT_EQ(
            xml(p.descendants({docx::ns::wp, "inline"}).at(0)),
            "<wp:inline distT=\"0\" distB=\"0\" distL=\"114300\" distR=\"114300\"><wp:extent cx=\"" +
                std::to_string(c.anchor.cx) +
                "\" cy=\"1828800\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" "
                "b=\"0\"/><wp:docPr id=\"4\" name=\"Chart\" descr=\"Hours read\"/><wp:cNvGraphicFramePr/>"
                "<a:graphic><a:graphicData uri=\"" +
                c.anchor.uri + "\"/></a:graphic></wp:inline>");
        const std::optional<std::string> jc =
            p.child(docx::w("pPr")).child(docx::w("jc")).attr(docx::w("val"));
        EXPECT_EQ(jc, c.jc);
        EXPECT_TRUE(set_lone_pictures_in_line(d.doc(), {}).empty());
    }
}

// A picture in front of the text with no wrapping over the empty lines its
// author left for it stays.
TEST(SetLonePicturesInLine, APictureOverTheRoomLeftForItStays) {
    Anchor over;
    over.wrap = "<wp:wrapNone/>";
    std::string room;
    for (int i = 0; i < 12; ++i) room += para("");
    Doc d(para(anchored(over)) + room + CAPTION + SECT);
    EXPECT_TRUE(set_lone_pictures_in_line(d.doc(), {}).empty());
}

// A picture set at the left edge of a page's right-hand column stands in
// the middle of the page that is now set in one column.
TEST(SetLonePicturesInLine, APictureOfAPageNowSetInOtherColumnsIsCentred) {
    Anchor right_column;
    right_column.from_h = "page";
    right_column.place_h = "<wp:posOffset>4114800</wp:posOffset>";
    right_column.cx = 2743200;
    Doc d(para(anchored(right_column)) + CAPTION + SECT);
    const docx::Element sect = d.doc().body().child(docx::w("sectPr"));
    // Two columns of 4464 twips with a 432-twip gap, before.
    const LineWidths lines{{sect, 4464}}, text{{sect, 9360}};
    ASSERT_EQ(set_lone_pictures_in_line(d.doc(), {}, lines, text).size(), 1u);
    EXPECT_EQ(d.ppr(0), "<w:pPr><w:jc w:val=\"center\"/></w:pPr>");
}

// A caption in a text box placed under the picture by its own offset, in
// an empty paragraph under it, comes into the text with the picture set in
// the line; a box that stands beside the picture, not under it, stays.
TEST(SetLonePicturesInLine, ACaptionBoxUnderThePictureComesIntoTheTextWithIt) {
    const auto box = [](long long left) {
        Anchor a;
        a.place_h = "<wp:posOffset>" + std::to_string(left) + "</wp:posOffset>";
        a.below = 1574800;  // at the picture's foot, a line under its paragraph
        a.cx = 3200400;
        a.cy = 274320;
        a.wrap = "<wp:wrapNone/>";
        a.uri = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
        // The frame's graphic holds the box and its caption.
        std::string r = anchored(a);
        const std::string empty_graphic = "\"/></a:graphic>";
        r.replace(r.find(empty_graphic), empty_graphic.size(),
                  "\"><wps:wsp xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
                  "<wps:txbx><w:txbxContent><w:p><w:r><w:t>Figure 1. Hours read.</w:t></w:r></w:p></w:txbxContent>"
                  "</wps:txbx></wps:wsp></a:graphicData></a:graphic>");
        return r;
    };
    const std::string later = para(run("Later text."));
    {
        Doc d(para(anchored(Anchor{})) + para("") + para(box(1371600)) + later + SECT);
        std::vector<docx::Paragraph> captioned;
        ASSERT_EQ(set_lone_pictures_in_line(d.doc(), {}, {}, {}, &captioned).size(), 1u);
        ASSERT_EQ(captioned.size(), 1u);
        const std::vector<docx::Paragraph> paras = d.doc().paragraphs();
        EXPECT_TRUE(d.doc().body().descendants(docx::w("txbxContent")).empty());
        ASSERT_GE(paras.size(), 2u);
        EXPECT_EQ(paras[1].text(), "Figure 1. Hours read.");
        EXPECT_TRUE(paras[0].element().child(docx::w("pPr")).child(docx::w("keepNext")));
        EXPECT_EQ(paras.back().text(), "Later text.");
    }
    {
        // Beside the picture's right edge, its middle outside the picture.
        Doc d(para(anchored(Anchor{})) + para("") + para(box(4114800)) + later + SECT);
        std::vector<docx::Paragraph> captioned;
        ASSERT_EQ(set_lone_pictures_in_line(d.doc(), {}, {}, {}, &captioned).size(), 1u);
        EXPECT_TRUE(captioned.empty());
        EXPECT_EQ(d.doc().body().descendants(docx::w("txbxContent")).size(), 1u);
    }
}

// The cover's pictures stay; an alignment the paragraph already has is not
// written again.
TEST(SetLonePicturesInLine, TheCoverStaysAndAnAlignmentAlreadyDrawnIsKept) {
    {
        Doc d(para(anchored(Anchor{})) + CAPTION + SECT);
        EXPECT_TRUE(set_lone_pictures_in_line(d.doc(), ElementSet{d.para(0).element()}).empty());
    }
    {
        const std::string styles = named_style("Figure", "Figure", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>");
        Doc d(para(anchored(Anchor{}), pstyle("Figure")) + CAPTION + SECT, styles);
        ASSERT_EQ(set_lone_pictures_in_line(d.doc(), {}).size(), 1u);
        EXPECT_EQ(d.ppr(0), "<w:pPr><w:pStyle w:val=\"Figure\"/></w:pPr>");
    }
}

}  // namespace
}  // namespace mq::engine::fixer

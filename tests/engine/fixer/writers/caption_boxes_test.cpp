/*
 * Builds one-paragraph documents whose drawing is a text box with a caption, then runs
 * widen_caption_boxes with the width the section's lines had before. The writer compares that
 * width with the column the section gives now, and its result has one entry per widened box. A
 * widened box must carry the new column width both in the anchor's extent and in the shape's own
 * size. A box that misses one of the conditions must keep its width.
 */
#include "engine/fixer/writers/caption_boxes.h"

#include <gtest/gtest.h>

#include <string>

#include "docx/qname.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// Letter with 1-inch margins: a column of 9360 twips (5943600 EMU), where
// the lines were 8312 twips (5278120 EMU) wide, as on A4 with 1.25-inch
// margins.
const std::string SECT =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
// One twip is 635 EMU, so 8312 twips × 635 = 5278120; the new column is 9360 × 635 = 5943600.
constexpr long long OLD_COLUMN = 5278120;

// The defaults describe a box that is widened. The cases below change one field each, so a failing
// label points at one condition.
struct Box {
    long long cx = OLD_COLUMN;
    std::string place_h = "<wp:posOffset>0</wp:posOffset>";
    std::string words = "Figure 2. The main method.";
    std::string jc = "center";
};

std::string boxed(const Box& b) {
    // The same size goes into wp:extent and the shape's a:ext, so that a writer updating one of
    // them alone is caught.
    const std::string ext = "cx=\"" + std::to_string(b.cx) + "\" cy=\"635\"";
    return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
           "relativeHeight=\"3\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
           "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\">" +
           b.place_h +
           "</wp:positionH><wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>2349500</wp:posOffset>"
           "</wp:positionV><wp:extent " +
           ext +
           "/><wp:wrapTopAndBottom/><wp:docPr id=\"5\" name=\"Text Box 5\"/>"
           "<a:graphic><a:graphicData "
           "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
           "<wps:wsp "
           "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/"
           "wordprocessingShape\"><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext " +
           ext +
           "/></a:xfrm></wps:spPr><wps:txbx>"
           "<w:txbxContent>" +
           para(run(b.words), "<w:jc w:val=\"" + b.jc + "\"/>") +
           "</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor></"
           "w:drawing></w:r>";
}

TEST(WidenCaptionBoxes, ACentredCaptionInABoxAsWideAsTheOldLinesTakesTheNewColumnsWidth) {
    Box aligned;
    aligned.place_h = "<wp:align>center</wp:align>";
    Box narrower;
    narrower.cx = 3657600;
    Box inset;
    inset.place_h = "<wp:posOffset>457200</wp:posOffset>";
    Box note;
    note.words = "Source: the college survey of 2023.";
    Box flush_left;
    flush_left.jc = "left";
    struct Case {
        const char* label;
        Box box;
        bool widened;
    } const cases[] = {
        {"at the column's edge", Box{}, true},
        {"centred on the column", aligned, true},
        {"narrower than the old lines", narrower, false},
        {"set in from the column's edge", inset, false},
        {"holding a note, not a caption", note, false},
        {"its caption set flush left", flush_left, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(boxed(c.box)) + SECT);
        const docx::Element sect = d.doc().body().child(docx::w("sectPr"));
        // The earlier width is keyed by the section element of this very document, so the element
        // is looked up again for each Doc.
        const LineWidths before{{sect, 8312}};
        EXPECT_EQ(widen_caption_boxes(d.doc(), before).size(), c.widened ? 1u : 0u);
        const docx::Element anchor = d.para(0).element().descendants({docx::ns::wp, "anchor"}).at(0);
        const std::string want = std::to_string(c.widened ? 5943600 : c.box.cx);
        EXPECT_EQ(anchor.child({docx::ns::wp, "extent"}).attr({"", "cx"}), want);
        EXPECT_EQ(anchor.descendants({docx::ns::a, "ext"}).at(0).attr({"", "cx"}), want);
        // With 9360 twips as the earlier width the lines have not changed, so nothing is left to
        // do, whether or not the box was widened above.
        EXPECT_TRUE(widen_caption_boxes(d.doc(), LineWidths{{sect, 9360}}).empty());
    }
}

// Where the lines got narrower the caption would take more lines than its
// frame holds: the box stays.
TEST(WidenCaptionBoxes, NarrowerLinesLeaveTheBox) {
    Doc d(para(boxed(Box{})) + SECT);
    const docx::Element sect = d.doc().body().child(docx::w("sectPr"));
    // The lines went from 10000 twips to 9360.
    EXPECT_TRUE(widen_caption_boxes(d.doc(), LineWidths{{sect, 10000}}).empty());
}

}  // namespace
}  // namespace mq::engine::fixer

/*
 * Checks the writer that turns a picture floating in front of the text without wrapping into one
 * with the text above and below it, where lines of text would run under it. Documents are built
 * from XML strings with one anchored picture in the first paragraph and varying paragraphs after
 * it. DrawingML anchors and VML shapes go through the same kinds of cases, and the last test
 * covers pictures that must be left alone because of where they stand. The table-driven tests call
 * the writer twice, and the second call must find nothing to do.
 */
#include "engine/fixer/writers/picture_wrap.h"

#include <gtest/gtest.h>

#include <string>

#include "docx/qname.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// The column runs from 1440 to 10800 twips across the page, which is 914400 to 6858000 EMU; the
// horizontal positions in the cases are chosen against these edges.
const std::string SECT = "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
                         "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

// The defaults describe a picture that gets wrapped when text follows: it spans 1828800 to 4572000
// EMU, inside the column. Each case changes what it needs to test another condition.
struct Anchor {
    std::string from_h = "page";
    long long left = 1828800;  // 2 in from the page's edge: over the column
    std::string from_v = "paragraph";
    long long cx = 2743200, cy = 914400;  // 3 in × 1 in
    std::string wrap = "<wp:wrapNone/>";
    std::string behind = "0";
    std::string uri = "http://schemas.openxmlformats.org/drawingml/2006/picture";
};

// The vertical offset is fixed at 0, so the picture's top lies at the top of whatever from_v
// names. The wrap element goes between the extent and docPr, where the schema's order puts it.
std::string anchored(const Anchor& a) {
    const std::string ext = "cx=\"" + std::to_string(a.cx) + "\" cy=\"" + std::to_string(a.cy) + "\"";
    return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
           "relativeHeight=\"2\" behindDoc=\"" + a.behind + "\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
           "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"" + a.from_h + "\"><wp:posOffset>" +
           std::to_string(a.left) + "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"" + a.from_v +
           "\"><wp:posOffset>0</wp:posOffset></wp:positionV><wp:extent " + ext + "/>" + a.wrap +
           "<wp:docPr id=\"1\" name=\"Picture\"/><a:graphic><a:graphicData uri=\"" + a.uri +
           "\"/></a:graphic></wp:anchor></w:drawing></w:r>";
}

TEST(WrapPicturesOverText, APictureInFrontOfTheTextGetsTheTextAboveAndBelowWhereLinesRunUnderIt) {
    // Empty paragraphs stand for room left for the picture. It is 72 pt tall, so eight lines cover
    // it if each is at least 9 pt high.
    std::string empties;
    for (int i = 0; i < 8; ++i) empties += para("");
    const std::string text = para(run("A line of text the picture now lies over.")) + para(run("Another line."));
    struct Case {
        const char* label;
        Anchor anchor;
        std::string under;  // the paragraphs after the anchoring one
        bool wrapped;
    };
    Anchor margin;
    // The picture ends at 800000 EMU, short of the column's start at 914400, so no line can run
    // under it.
    margin.left = 0;
    margin.cx = 800000;  // within the 1-inch left margin
    Anchor behind;
    behind.behind = "1";
    Anchor box;
    box.uri = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
    // A picture placed against the page does not move with its paragraph, so wrapping is expected
    // here even though the paragraphs after it are all empty.
    Anchor on_page;
    on_page.from_v = "page";
    Anchor icon;
    // 185000 EMU is about 14.6 pt, roughly the height of one line of text.
    icon.cx = icon.cy = 185000;  // a badge beside a name
    Anchor square;
    square.wrap = "<wp:wrapSquare wrapText=\"bothSides\"/>";
    const Case cases[] = {
        {"lines run under it", Anchor{}, text, true},
        {"set against the page", on_page, empties, true},
        {"over the room left for it", Anchor{}, empties + text, false},
        {"in the margin", margin, text, false},
        {"an icon among the words", icon, text, false},
        {"behind the text", behind, text, false},
        {"a text box or shape", box, text, false},
        {"the text wraps around it already", square, text, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(anchored(c.anchor)) + c.under + SECT);
        const std::vector<docx::Paragraph> wrapped = wrap_pictures_over_text(d.doc(), {});
        EXPECT_EQ(wrapped.size(), c.wrapped ? 1u : 0u);
        // Taking the anchor with at(0) also requires that the picture still floats in every case:
        // the writer may change its wrapping but not set it in the line.
        const docx::Element anchor = d.para(0).element().descendants({docx::ns::wp, "anchor"}).at(0);
        EXPECT_EQ(static_cast<bool>(anchor.child({docx::ns::wp, "wrapTopAndBottom"})), c.wrapped);
        EXPECT_TRUE(wrap_pictures_over_text(d.doc(), {}).empty());
    }
}

// A picture drawn as VML: a shape holding an image, placed in front of the
// text from its paragraph.
std::string vml_picture(const std::string& style) {
    // The case's style comes after the defaults, so a property given twice relies on the later
    // value counting. With margin-left:-80pt and width:60pt the shape ends 20 pt left of its
    // starting edge. The default size, 216 by 72 pt, equals the 3 in by 1 in of the DrawingML
    // picture.
    return "<w:r><w:pict><v:shape style=\"position:absolute;margin-left:0;margin-top:0;width:216pt;height:72pt;" +
           style + "\"><v:imagedata r:id=\"rId9\"/><w10:wrap xmlns:w10=\"urn:schemas-microsoft-com:office:word\" "
           "anchorx=\"margin\"/></v:shape></w:pict></w:r>";
}

TEST(WrapPicturesOverText, AVmlPictureInFrontOfTheTextIsWrappedAsADrawingIs) {
    std::string empties;
    for (int i = 0; i < 8; ++i) empties += para("");
    const std::string text = para(run("A line of text the picture now lies over.")) + para(run("Another line."));
    struct Case {
        const char* label;
        // The sign of z-index does for VML what behindDoc does for an anchor: a negative value
        // puts the shape behind the text.
        std::string style, under;
        bool wrapped;
    } const cases[] = {
        {"lines run under it", "z-index:2", text, true},
        {"over the room left for it", "z-index:2", empties + text, false},
        {"behind the text", "z-index:-2", text, false},
        {"in the margin", "z-index:2;margin-left:-80pt;width:60pt", text, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(vml_picture(c.style)) + c.under + SECT);
        EXPECT_EQ(wrap_pictures_over_text(d.doc(), {}).size(), c.wrapped ? 1u : 0u);
        const docx::Element wrap =
            d.para(0).element().descendants({"urn:schemas-microsoft-com:office:word", "wrap"}).at(0);
        // The wrap element is there from the start without a type, so a missing attribute reads as
        // "none" and means the writer left the shape alone.
        EXPECT_EQ(wrap.attr({"", "type"}).value_or("none"), c.wrapped ? "topAndBottom" : "none");
        EXPECT_TRUE(wrap_pictures_over_text(d.doc(), {}).empty());
    }
}

// A cover's pictures, and those of a section set in columns (the column
// writer places them), stay as they are.
TEST(WrapPicturesOverText, TheCoverAndSectionsInColumnsStay) {
    const std::string text = para(run("A line of text.")) + para(run("Another line."));
    {
        Doc d(para(anchored(Anchor{})) + text + SECT);
        // The same content outside a cover is wrapped in the first test's case of lines running
        // under the picture, so the empty result here comes from the paragraph's element being in
        // this set.
        ElementSet cover{d.para(0).element()};
        EXPECT_TRUE(wrap_pictures_over_text(d.doc(), cover).empty());
    }
    {
        Doc d(para(anchored(Anchor{})) + text + SECT);
        // The column count is the one difference from a document that would be wrapped; it is set
        // on the body's closing section, which holds the picture.
        docx::Element cols = d.doc().body().child(docx::w("sectPr")).append_new(docx::w("cols"));
        cols.set_attr(docx::w("num"), "2");
        EXPECT_TRUE(wrap_pictures_over_text(d.doc(), {}).empty());
    }
}

}  // namespace
}  // namespace mq::engine::fixer

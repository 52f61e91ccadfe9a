#include "engine/fixer/writers/picture_room.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "docx/qname.h"
#include "engine/fixer/writers/keep_with_next.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// Letter with 1-inch margins: a column of 6.5 in (5943600 EMU), 9 in of
// text.
const std::string SECT =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
constexpr long long COLUMN = 5943600;
constexpr long long PT = 12700;

// A figure as a PDF converter writes it: a picture behind the text with no
// wrapping, `below` EMU under the top of a paragraph of a 1-point exact
// line, `cx` wide and 100 pt tall.
struct Figure {
    long long below = 2 * PT;
    long long cx = 3200400;
    std::string wrap = "<wp:wrapNone/>";
    std::string uri = "http://schemas.openxmlformats.org/drawingml/2006/picture";
};

std::string figure(const Figure& f) {
    const std::string ext = "cx=\"" + std::to_string(f.cx) + "\" cy=\"" + std::to_string(100 * PT) + "\"";
    return para("<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"114300\" distR=\"114300\" "
                "simplePos=\"0\" relativeHeight=\"2\" behindDoc=\"1\" locked=\"0\" layoutInCell=\"0\" "
                "allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\">"
                "<wp:posOffset>1371600</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"paragraph\">"
                "<wp:posOffset>" +
                    std::to_string(f.below) + "</wp:posOffset></wp:positionV><wp:extent " + ext +
                    "/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>" + f.wrap +
                    "<wp:docPr id=\"4\" name=\"Picture 4\"/><wp:cNvGraphicFramePr/><a:graphic><a:graphicData "
                    "uri=\"" + f.uri + "\"/></a:graphic></wp:anchor></w:drawing></w:r>",
                "<w:spacing w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/>");
}

// `n` empty lines 10 pt high each.
std::string room(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += para("", "<w:spacing w:after=\"0\" w:line=\"200\" w:lineRule=\"exact\"/>");
    return out;
}

const std::string CAPTION = para(run("Fig. 1. Hours of reading per week."), "<w:jc w:val=\"center\"/>");
const std::string TEXT = para(run("Students who read for pleasure rated their confidence higher."));

TEST(SetFiguresOverTheirRoomInLine, AFigureOverItsRoomIsSetInTheLineWithItsCaption) {
    Figure above;  // over the room before its paragraph, its caption right under it
    above.below = -102 * PT;
    Figure wide;
    wide.cx = COLUMN * 3 / 2;
    struct Case {
        const char* label;
        std::string body;
        std::size_t room_taken;  // the lines of room under the picture
        long long cx;            // its width, set in the line
    };
    const Case cases[] = {
        {"its room under it, a line of gap to its caption", TEXT + figure(Figure{}) + room(11) + CAPTION + TEXT, 10,
         3200400},
        {"its room above it", TEXT + room(10) + figure(above) + CAPTION + TEXT, 10, 3200400},
        {"wider than its column", TEXT + figure(wide) + room(10) + CAPTION + TEXT, 10, COLUMN},
        // Made smaller than its room, it leaves a gap under it of more than a
        // line, which goes too.
        {"its room taller than it", TEXT + figure(Figure{}) + room(16) + CAPTION + TEXT, 16, 3200400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(c.body + SECT);
        const std::size_t before = d.paras().size();
        const std::vector<FigureSetInLine> set = set_figures_over_their_room_in_line(d.doc(), {});
        ASSERT_EQ(set.size(), 1u);
        EXPECT_EQ(static_cast<std::size_t>(set[0].room_taken), c.room_taken);
        EXPECT_EQ(set[0].scaled, c.cx == COLUMN);
        ASSERT_EQ(d.paras().size(), before - c.room_taken);
        const docx::Paragraph pic = d.para(1);
        const std::vector<docx::Element> frames = pic.element().descendants({docx::ns::wp, "inline"});
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_TRUE(pic.element().descendants({docx::ns::wp, "anchor"}).empty());
        EXPECT_EQ(frames[0].child({docx::ns::wp, "extent"}).attr({"", "cx"}), std::to_string(c.cx));
        // Its line takes the picture's height, centred over its caption and
        // kept with it across any gap.
        EXPECT_EQ(xml(pic.ppr()),
                  "<w:pPr><w:keepNext/><w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>"
                  "<w:jc w:val=\"center\"/></w:pPr>");
        for (std::size_t i = 1; d.para(i).text().empty(); ++i) EXPECT_TRUE(keeps_with_next(d.para(i)));
        EXPECT_TRUE(set_figures_over_their_room_in_line(d.doc(), {}).empty());
    }
}

TEST(SetFiguresOverTheirRoomInLine, AFigureThatIsNotOverItsRoomOverACaptionStays) {
    Figure square;
    square.wrap = "<wp:wrapSquare wrapText=\"bothSides\"/>";
    Figure box;
    box.uri = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
    struct Case {
        const char* label;
        std::string body;
    };
    const Case cases[] = {
        {"over a line of text", TEXT + figure(Figure{}) + room(5) + TEXT + room(5) + CAPTION},
        {"with no caption under its room", TEXT + figure(Figure{}) + room(10) + TEXT},
        {"with its caption further under its room than its height", TEXT + figure(Figure{}) + room(22) + CAPTION},
        // A table under it, empty or not, draws with it: rules of its own
        // drawing, or text.
        {"over a table", TEXT + figure(Figure{}) + room(2) +
                             "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>" + room(8) + CAPTION},
        {"the text wrapping around it", TEXT + figure(square) + room(10) + CAPTION},
        {"a text box or shape", TEXT + figure(box) + room(10) + CAPTION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(c.body + SECT);
        EXPECT_TRUE(set_figures_over_their_room_in_line(d.doc(), {}).empty());
        EXPECT_EQ(d.para(1).element().descendants({docx::ns::wp, "anchor"}).size(), 1u);
    }
}

// Placed above its paragraph over a table drawn with it (a diagram's rules
// as cell borders), the figure cannot be set in the line: it stays, and
// is reported as left.
TEST(SetFiguresOverTheirRoomInLine, AFigureOverATableAboveItsParagraphIsLeftAndReported) {
    Figure above;
    above.below = -60 * PT;
    Doc d(TEXT + "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>" + figure(above) + room(4) + CAPTION + SECT);
    const std::size_t before = d.paras().size();
    const std::vector<FigureSetInLine> found = set_figures_over_their_room_in_line(d.doc(), {});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_TRUE(found[0].left);
    EXPECT_EQ(found[0].room_taken, 0);
    EXPECT_EQ(d.paras().size(), before);
    EXPECT_EQ(found[0].paragraph.element().descendants({docx::ns::wp, "anchor"}).size(), 1u);
}

}  // namespace
}  // namespace mq::engine::fixer

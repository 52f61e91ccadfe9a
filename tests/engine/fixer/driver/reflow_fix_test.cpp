// What the author placed on the page comes through a fix that reflows the
// text (new columns, margins, paper or spacing): small papers built here,
// fixed as `fix` fixes them, read back as XML, fixed a second time
// (nothing more to write), and drawn by LibreOffice beside their
// originals, where each copy is held to what its author drew: no picture
// over a line of text, nothing past the margins, no page drawn empty, the
// page numbers counted 1, 2, 3, no word cut into letters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "core/json.h"
#include "core/text.h"
#include "docx/document.h"
#include "docx/opc.h"
#include "docx/qname.h"
#include "engine/comments/comments.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/fixer/driver/fix_preview.h"
#include "engine/fixer/writers/tab_stops.h"
#include "engine/locators/header_footer_parts.h"
#include "engine/questionnaire/build_target.h"
#include "support/docx_builder.h"
#include "support/render.h"

namespace mq::engine::fixer {
namespace {

namespace fs = std::filesystem;
namespace render = mq::testing::render;
using docx::w;

// Wraps `text` in one run of one paragraph. The text goes into the XML unescaped, so it must hold
// no `&` or `<`. `ppr` is the inner content of `w:pPr`; left empty, no `w:pPr` is written at all,
// so the paragraph has no formatting of its own for the fix to find.
std::string p(const std::string& text, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + "<w:r><w:t xml:space=\"preserve\">" + text +
           "</w:t></w:r></w:p>";
}
// A child for `w:pPr`, not a whole paragraph: it is handed to `p` as `ppr` or spliced by hand
// beside other paragraph properties.
const std::string CENTRED = "<w:jc w:val=\"center\"/>";
// The filler text of the papers, repeated to reach the page counts the checks need. It holds no
// character that XML would want escaped, so `p` can take it as it is.
const std::string BODY =
    "The body of this paper runs on for a while so that the page shows ordinary text in the usual way, "
    "sentence after sentence, with nothing unusual in it at all.";
// A paragraph with nothing but a page break in it. The break has a paragraph of its own, so it
// takes up a line of its own too, which matters once the lines before it grow and push it down the
// page.
const std::string PAGE_BREAK = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";

// Builds a Letter section with `extra` as its first children. `margins` is in twips and sets the
// left and right sides, while top and bottom stay at an inch: "1440" leaves 12240 - 2880 = 9360
// twips of text (6.5″), "720" leaves 10800 (7.5″). Put inside a paragraph's `w:pPr` the result
// ends a section at that paragraph; put last in the body it describes the final section.
std::string sect(const std::string& extra, const std::string& margins = "1440") {
    return "<w:sectPr>" + extra + "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"" + margins +
           "\" w:bottom=\"1440\" w:left=\"" + margins + "\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
}

// An IEEE paper's front: title and byline in a section of one column, the
// body in the section after it.
std::string ieee_front() {
    // The section properties sit in the byline paragraph's own `w:pPr`, which makes that paragraph
    // the last of the first section. Whatever a caller adds after this string belongs to the next
    // section, so the caller has to end its body with a `sect` of its own.
    return p("A Study of Column Layouts in Conference Papers", CENTRED) + "<w:p><w:pPr>" + CENTRED +
           sect("<w:type w:val=\"continuous\"/>") + "</w:pPr><w:r><w:t>Jane Doe</w:t></w:r></w:p>";
}

// A one-pixel PNG, drawn at whatever size its extent gives.
const std::string PIXEL(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00"
    "\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\xfc\xcf\xc0\x50\x0f\x00\x04\x85\x01\x80"
    "\x84\xa9\x8c\x21\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

// The picture itself, without the frame that places it. Size is written here as `a:ext`, and again
// by the callers as `wp:extent`; a fix that scales a picture has to change both, and the first
// paper's check compares the two. The `a`, `pic` and `r` prefixes are used without being declared,
// so the document around it must declare them.
std::string picture_graphic(const std::string& rid, long long cx, long long cy) {
    const std::string ext = "cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"";
    return "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
           "<pic:nvPicPr><pic:cNvPr id=\"1\" name=\"chart.png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill>"
           "<a:blip r:embed=\"" + rid + "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm>"
           "<a:off x=\"0\" y=\"0\"/><a:ext " + ext + "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom>"
           "</pic:spPr></pic:pic></a:graphicData></a:graphic>";
}

// A picture `cx` × `cy` EMU anchored in front of the text, placed against
// the page's left edge at `left` EMU and just under its paragraph.
std::string anchored_picture(const std::string& rid, long long cx, long long cy, long long left) {
    // The offset counts from the page's edge, so a change of margins or columns does not carry the
    // picture along: with `left` at 914400 it stays one inch in whatever the text does. `wrapNone`
    // makes the text give it no room either, which is why a caller has to leave empty paragraphs
    // under it.
    return "<w:p><w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
           "relativeHeight=\"2\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
           "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"page\"><wp:posOffset>" +
           std::to_string(left) +
           "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset>"
           "</wp:positionV><wp:extent cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) +
           "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"1\" name=\"Chart\"/>"
           "<wp:cNvGraphicFramePr/>" + picture_graphic(rid, cx, cy) +
           "</wp:anchor></w:drawing></w:r></w:p>";
}

// Sits in the line like one large character, alone in a centred paragraph. It moves with the text,
// so what a narrower column threatens here is its width, not its place.
std::string inline_picture(const std::string& rid, long long cx, long long cy) {
    return "<w:p><w:pPr>" + CENTRED + "</w:pPr><w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" "
           "distR=\"0\"><wp:extent cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) +
           "\"/><wp:docPr id=\"2\" name=\"Figure\"/>" + picture_graphic(rid, cx, cy) +
           "</wp:inline></w:drawing></w:r></w:p>";
}

// A bar chart of two series, its text at 12 pt and its legend set at its
// top right by a layout of its own, as Word and Excel write them.
const std::string CHART =
    std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>") +
    "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart><c:autoTitleDeleted val=\"1\"/>"
    "<c:plotArea><c:layout/><c:barChart><c:barDir val=\"col\"/><c:grouping val=\"clustered\"/>"
    "<c:varyColors val=\"0\"/>" +
    [] {
        // Writes the `c:ser` elements, which must stand between `c:varyColors` and the axis ids.
        // The lambda is called on the spot so that the whole chart can stay one constant.
        std::string series;
        int idx = 0;
        for (const char* name : {"Northfield", "Southfield"}) {
            // `i` takes the index before the increment, while the values further down use `idx`
            // after it. The first series is therefore number 0 with the values 4+1=5 and 7-1=6,
            // the second number 1 with 4+2=6 and 7-2=5.
            const std::string i = std::to_string(idx++);
            series += "<c:ser><c:idx val=\"" + i + "\"/><c:order val=\"" + i +
                      "\"/><c:tx><c:strRef><c:f>Sheet1!$B$1</c:f><c:strCache><c:ptCount val=\"1\"/>"
                      "<c:pt idx=\"0\"><c:v>" + name + "</c:v></c:pt></c:strCache></c:strRef></c:tx><c:cat><c:strRef>"
                      "<c:f>Sheet1!$A$2:$A$3</c:f><c:strCache><c:ptCount val=\"2\"/><c:pt idx=\"0\"><c:v>Spring</c:v>"
                      "</c:pt><c:pt idx=\"1\"><c:v>Autumn</c:v></c:pt></c:strCache></c:strRef></c:cat><c:val><c:numRef>"
                      "<c:f>Sheet1!$B$2:$B$3</c:f><c:numCache><c:formatCode>General</c:formatCode><c:ptCount val=\"2\"/>"
                      "<c:pt idx=\"0\"><c:v>" + std::to_string(4 + idx) + "</c:v></c:pt><c:pt idx=\"1\"><c:v>" +
                      std::to_string(7 - idx) + "</c:v></c:pt></c:numCache></c:numRef></c:val></c:ser>";
        }
        return series;
    }() +
    "<c:axId val=\"1\"/><c:axId val=\"2\"/></c:barChart><c:catAx><c:axId val=\"1\"/><c:scaling><c:orientation "
    "val=\"minMax\"/></c:scaling><c:delete val=\"0\"/><c:axPos val=\"b\"/><c:crossAx val=\"2\"/></c:catAx><c:valAx>"
    "<c:axId val=\"2\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"0\"/><c:axPos "
    "val=\"l\"/><c:crossAx val=\"1\"/></c:valAx></c:plotArea><c:legend><c:legendPos val=\"r\"/><c:layout>"
    "<c:manualLayout><c:xMode val=\"edge\"/><c:yMode val=\"edge\"/><c:x val=\"0.72\"/><c:y val=\"0.04\"/>"
    "<c:w val=\"0.26\"/><c:h val=\"0.14\"/></c:manualLayout></c:layout><c:overlay val=\"0\"/></c:legend>"
    "<c:plotVisOnly val=\"1\"/></c:chart><c:txPr><a:bodyPr/><a:lstStyle/><a:p><a:pPr><a:defRPr sz=\"1200\"/>"
    "</a:pPr><a:endParaRPr lang=\"en-US\"/></a:p></c:txPr></c:chartSpace>";

// The frame gives the chart's size on the page and points by `rid` to the part that holds the
// chart. The text sizes live in that part, so scaling the frame alone would leave 12 pt text in a
// smaller chart.
std::string inline_chart(const std::string& rid, long long cx, long long cy) {
    return "<w:p><w:pPr>" + CENTRED + "</w:pPr><w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" "
           "distR=\"0\"><wp:extent cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) +
           "\"/><wp:docPr id=\"3\" name=\"Chart\"/><a:graphic><a:graphicData "
           "uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart "
           "xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" r:id=\"" + rid +
           "\"/></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

// A picture `cx` × `cy` EMU anchored behind the text against its column,
// `left` EMU from the column's left edge, just under its paragraph.
std::string picture_behind_text(const std::string& rid, long long cx, long long cy, long long left) {
    // The offset counts from the column here, so the picture moves when its column does, but its
    // right edge stays `left` + `cx` from the column's left edge. In one column of 6.5″ that may
    // fit where it no longer does in a narrower one. `behindDoc` puts it under the text, which
    // flows over it without giving way.
    return "<w:p><w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
           "relativeHeight=\"2\" behindDoc=\"1\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
           "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\"><wp:posOffset>" +
           std::to_string(left) +
           "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset>"
           "</wp:positionV><wp:extent cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) +
           "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"4\" name=\"Diagram\"/>"
           "<wp:cNvGraphicFramePr/>" + picture_graphic(rid, cx, cy) + "</wp:anchor></w:drawing></w:r></w:p>";
}

// A picture `cx` × `cy` EMU at its column's left edge, the text wrapping
// round it, anchored at the start of a paragraph of `text`.
std::string picture_text_wraps(const std::string& rid, long long cx, long long cy, const std::string& text) {
    // `distL` and `distR` of 114300 EMU keep the text 9 pt off the picture's sides. The words
    // follow in the same paragraph as the anchor, so they begin level with the picture's top and
    // run beside it as long as the column leaves room.
    return "<w:p><w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"114300\" distR=\"114300\" "
           "simplePos=\"0\" relativeHeight=\"2\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" "
           "allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\"><wp:posOffset>0"
           "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset>"
           "</wp:positionV><wp:extent cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) +
           "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapSquare wrapText=\"bothSides\"/>"
           "<wp:docPr id=\"5\" name=\"Map\"/><wp:cNvGraphicFramePr/>" + picture_graphic(rid, cx, cy) +
           "</wp:anchor></w:drawing></w:r><w:r><w:t>" + text + "</w:t></w:r></w:p>";
}

// A label/value line of a cover, its label and its value apart by a tab.
std::string cover_line(const std::string& label, const std::string& value) {
    // The tab stands in the value's run, and the paragraph sets no tab stops of its own, so where
    // the value starts depends on the document's default stops.
    return "<w:p><w:r><w:t xml:space=\"preserve\">" + label + "</w:t></w:r><w:r><w:tab/><w:t>" + value +
           "</w:t></w:r></w:p>";
}

// Adds the image part to `b` and returns the id that a drawing must name in `r:embed`. The id
// means something in that builder's document alone, which is why a paper's body is a function of
// the builder and not a ready string.
std::string add_pixel(mq::testing::DocxBuilder& b) {
    return b.part("/word/media/image1.png", "image/png", PIXEL,
                  "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");
}

// Takes the width as text so that a paper can write "1700.0" as well as "2340". `extra` follows
// `w:tcW` inside the cell's properties, where `w:gridSpan` belongs. The text goes through `p`,
// since a table cell has to hold a paragraph even when it is empty.
std::string cell(const std::string& text, const std::string& width, const std::string& extra = {}) {
    return "<w:tc><w:tcPr><w:tcW w:w=\"" + width + "\" w:type=\"dxa\"/>" + extra + "</w:tcPr>" + p(text) + "</w:tc>";
}

// A full grid, outer edges and inner lines, at 4 eighths of a point, so half a point. The checks
// tell a kept rule from a removed one by the value "single" used here.
const std::string GRID_BORDERS =
    "<w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/><w:bottom "
    "w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/><w:insideH w:val=\"single\" w:sz=\"4\"/>"
    "<w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders>";

// One case: a document to build, the guide to fix it to, and what must hold afterwards in the XML
// and on the drawn page. A new case needs an entry in `papers()` and no change to the tests that
// run them.
struct Paper {
    const char* name;
    const char* spec;
    // Called with the builder before the body is stored in it, so that images, charts and headers
    // are added first and the ids they return can be written into the XML.
    std::function<std::string(mq::testing::DocxBuilder&)> body;
    // Given the fixed copy as reopened from disk and the summary's "applied" map. An ASSERT in
    // here returns from this function alone: the failure is recorded, but the test goes on to the
    // second fix of the same paper.
    std::function<void(docx::Document& copy, const mq::Map& applied)> check;
    // Held against the drawings of the paper (`before`) and its copy.
    std::function<void(const render::Drawing& before, const render::Drawing& copy)> drawn;
};

// A step the fix never recorded gives an empty value instead of a null pointer, so a comparison
// fails with a readable message and does not crash the test. The fallback is static because the
// function returns a reference to it.
const mq::Value& applied_value(const mq::Map& applied, std::string_view key) {
    static const mq::Value none;
    const mq::Value* v = applied.find(key);
    return v ? *v : none;
}

// The lines of text a picture lies over, on every page.
std::size_t lines_under_pictures(const render::Drawing& d) {
    // A line counts when its box and a picture's overlap by more than 2 pt both across and down.
    // Boxes that merely touch do not: for a picture starting at x = 100, a line ending at 102 is
    // clear of it and one ending at 103 is not, if they also meet in height.
    std::size_t n = 0;
    for (const render::Page& page : d.pages)
        for (const render::Line& line : page.lines)
            for (const render::Box& pic : page.pictures)
                if (line.box.x0 < pic.x1 - 2 && line.box.x1 > pic.x0 + 2 && line.box.y0 < pic.y1 - 2 &&
                    line.box.y1 > pic.y0 + 2) {
                    // Leaves the loop over pictures at the first hit, so a line lying under two
                    // pictures is still one line.
                    ++n;
                    break;
                }
    return n;
}

// Words and pictures drawn past the page's side margins (`margin_pt`).
std::size_t past_the_margins(const render::Drawing& d, double margin_pt) {
    // Allows 3 pt of slack on either side. With `margin_pt` 40 on a Letter page, 612 pt wide,
    // anything from 37 to 575 is inside. Headers and footers are measured too, since no line is
    // skipped as furniture.
    std::size_t n = 0;
    for (const render::Page& page : d.pages) {
        // Measured word by word, so a line that runs out of the page adds as many as it has words
        // outside.
        for (const render::Line& line : page.lines)
            for (const render::Word& word : line.words)
                if (word.box.x0 < margin_pt - 3 || word.box.x1 > page.width - margin_pt + 3) ++n;
        // A picture that passes both margins at once is counted once.
        for (const render::Box& pic : page.pictures)
            if (pic.x0 < margin_pt - 3 || pic.x1 > page.width - margin_pt + 3) ++n;
    }
    return n;
}

// The number drawn at the top right of each page, "" where there is none.
std::vector<std::string> drawn_page_numbers(const render::Drawing& d) {
    // One entry for each page, in page order, so the callers can compare an entry's index with the
    // number it should show.
    std::vector<std::string> out;
    for (const render::Page& page : d.pages) {
        std::string number;
        // Finds the rightmost word whose box ends within the top 72 pt, an inch, of the page. In a
        // header reading "COASTAL COMMUNITIES 2" that is "2". The word is taken whatever it says,
        // so a running head without a number returns its last word, and the caller's comparison
        // then fails on it.
        double right = 0;
        for (const render::Line& line : page.lines)
            for (const render::Word& word : line.words)
                if (word.box.y1 < 72 && word.box.x1 > right) {
                    right = word.box.x1;
                    number = word.text;
                }
        out.push_back(number);
    }
    return out;
}

// A page is blank when it has no picture and no line besides furniture. A page that shows nothing
// but its running head and number therefore counts as blank, and one holding a picture alone does
// not.
std::size_t blank_pages(const render::Drawing& d) {
    std::size_t n = 0;
    for (const render::Page& page : d.pages) {
        std::size_t inside = 0;
        for (const render::Line& line : page.lines)
            if (!line.furniture) ++inside;
        if (inside == 0 && page.pictures.empty()) ++n;
    }
    return n;
}

// Builds the whole list afresh on each call. The order matters to nobody outside, but the names
// do: one test finds its paper by the exact text of its name, so renaming that paper means
// changing the test as well.
std::vector<Paper> papers() {
    return {
        {"a page-wide picture anchored in front of the text follows the new column", "IEEE-Conference",
         [](mq::testing::DocxBuilder& b) {
             // The part has to be in the package before its id can be written into the drawing
             // below.
             const std::string rid = add_pixel(b);
             // 6.45″ × 2″ at the left margin; the empty lines under its
             // anchor keep the text clear of it in one column.
             std::string body = ieee_front() + p("Abstract\u2014We study the layout of papers.") + p(BODY) + p(BODY) +
                                anchored_picture(rid, 5897880, 1828800, 914400);
             for (int i = 0; i < 10; ++i) body += "<w:p/>";
             for (int i = 0; i < 8; ++i) body += p(BODY);
             // A section's type says how that section itself begins. Continuous here lets the body
             // start on the title's page, right under the byline, where the default would move it
             // to a new page.
             return body + sect("<w:type w:val=\"continuous\"/>");
         },
         [](docx::Document& d, const mq::Map& applied) {
             // Counts pictures, and the paper has one.
             EXPECT_EQ(applied_value(applied, "pictures_fitted"), mq::Value(1));
             // The width one line of text has in the last section, in twips. It is read from the
             // copy, so the check follows whatever columns and margins the guide sets, with no
             // fixed number to keep up to date.
             const std::optional<std::int64_t> column = line_width_twips(d.sections().back(), false);
             ASSERT_TRUE(column);
             // Placed in its column with the text above and below it, alone
             // in its paragraph: it is set in the line there.
             EXPECT_EQ(applied_value(applied, "pictures_set_in_line"), mq::Value(1));
             // Being set in the line shows in the XML as an exchange of elements: no `wp:anchor`
             // is left, and a `wp:inline` holds the picture.
             EXPECT_TRUE(d.body().descendants({docx::ns::wp, "anchor"}).empty());
             const docx::Element frame = d.body().descendants({docx::ns::wp, "inline"}).at(0);
             const std::int64_t cx = std::stoll(*frame.child({docx::ns::wp, "extent"}).attr({"", "cx"}));
             const std::int64_t cy = std::stoll(*frame.child({docx::ns::wp, "extent"}).attr({"", "cy"}));
             // A twip is 635 EMU. A column of 5040 twips, for example, would allow 3200400 EMU,
             // little more than half the picture's original 5897880.
             EXPECT_LE(cx, *column * 635);
             // The height has to shrink with the width. The original's proportion is about 0.310,
             // and the tolerance leaves room for rounding both sides to whole EMU.
             EXPECT_NEAR(static_cast<double>(cy) / static_cast<double>(cx), 1828800.0 / 5897880.0, 0.001);
             const docx::Element ext = frame.descendants({docx::ns::a, "ext"}).at(0);
             EXPECT_EQ(ext.attr({"", "cx"}), std::to_string(cx)) << "the picture's own size follows its extent";
         },
         [](const render::Drawing& before, const render::Drawing& copy) {
             // The original is held to the same rule first. If the paper drew its picture over
             // text from the start, a clean copy would prove nothing and a bad one would not be
             // the fix's doing.
             EXPECT_EQ(lines_under_pictures(before), 0u);
             EXPECT_EQ(lines_under_pictures(copy), 0u);
             ASSERT_FALSE(copy.pages.empty());
             // Half of a Letter page is 306 pt. The original at 6.45″ is some 464 pt wide, so it
             // would fail here if it had not been scaled.
             for (const render::Page& page : copy.pages)
                 for (const render::Box& pic : page.pictures) EXPECT_LT(pic.width(), page.width / 2);
         }},
        {"an inline figure wider than the new column is scaled to it", "IEEE-Conference",
         [](mq::testing::DocxBuilder& b) {
             // 5486400 by 2743200 EMU is 6″ by 3″, exactly two to one, which the check relies on.
             const std::string rid = add_pixel(b);
             return ieee_front() + p("Abstract\u2014We study the layout of papers.") + p(BODY) +
                    inline_picture(rid, 5486400, 2743200) + p("Fig. 1. The layout of the pages.") + p(BODY) +
                    p(BODY) + sect("<w:type w:val=\"continuous\"/>");
         },
         [](docx::Document& d, const mq::Map& applied) {
             EXPECT_EQ(applied_value(applied, "pictures_fitted"), mq::Value(1));
             const std::optional<std::int64_t> column = line_width_twips(d.sections().back(), false);
             ASSERT_TRUE(column);
             const docx::Element extent = d.body().descendants({docx::ns::wp, "extent"}).at(0);
             EXPECT_LE(std::stoll(*extent.attr({"", "cx"})), *column * 635);
             // An exact comparison, without the tolerance the first paper allows: twice the height
             // must give the width to the last EMU, so the scaled width has to come out even.
             EXPECT_EQ(std::stoll(*extent.attr({"", "cy"})) * 2, std::stoll(*extent.attr({"", "cx"})));
         },
         [](const render::Drawing&, const render::Drawing& copy) {
             // IEEE's side margins are under an inch.
             EXPECT_EQ(past_the_margins(copy, 40), 0u);
             EXPECT_EQ(lines_under_pictures(copy), 0u);
             // The margin test alone would pass a picture that reaches across the gutter into the
             // other column; half the page's width rules that out.
             for (const render::Page& page : copy.pages)
                 for (const render::Box& pic : page.pictures) EXPECT_LT(pic.width(), page.width / 2) << "in its column";
         }},
        {"table widths with a fraction and a shared indent are read and fitted, words kept whole",
         "IEEE-Conference",
         [](mq::testing::DocxBuilder&) {
             // As Google Docs writes a table: widths with a decimal point, the
             // indent as a share; the first column is narrow for its word.
             std::string table = "<w:tbl><w:tblPr><w:tblW w:w=\"9000.0\" w:type=\"dxa\"/><w:tblInd w:w=\"40.0\" "
                                 "w:type=\"pct\"/>" + GRID_BORDERS + "<w:tblLayout w:type=\"fixed\"/></w:tblPr>"
                                 "<w:tblGrid><w:gridCol w:w=\"1700.0\"/><w:gridCol w:w=\"3650.0\"/>"
                                 "<w:gridCol w:w=\"3650.0\"/></w:tblGrid>";
             // Two rows of three cells. Their widths repeat the grid, 1700 + 3650 + 3650 = 9000,
             // the width the table states for itself, so the paper is consistent before the fix
             // touches it.
             for (const char* row : {"Identification", "Measurement"})
                 table += "<w:tr>" + cell(row, "1700.0") + cell("scored closely by both readers", "3650.0") +
                          cell("noted again in the second round", "3650.0") + "</w:tr>";
             table += "</w:tbl>";
             return ieee_front() + p("Abstract\u2014We study the layout of papers.") + p(BODY) + table + p(BODY) +
                    sect("<w:type w:val=\"continuous\"/>");
         },
         [](docx::Document& d, const mq::Map& applied) {
             // Needs the fractional widths to have been read at all: a table whose width could not
             // be read could not be compared with the column.
             EXPECT_EQ(applied_value(applied, "tables_fitted"), mq::Value(1));
             const std::optional<std::int64_t> column = line_width_twips(d.sections().back(), false);
             ASSERT_TRUE(column);
             const docx::Table table = d.tables().at(0);
             // The table fills the column exactly, neither past it nor short of it. Both sides are
             // optionals, and the one for the column is known to hold a value by now.
             EXPECT_EQ(table.width_twips(), column);
             const std::vector<std::int64_t> grid = *table.grid_twips();
             // "Identification" needs about an inch with the cell's margins:
             // a share in proportion (under a fifth of the column, 0.66″)
             // would print it a few letters a line.
             EXPECT_GE(grid.at(0), 1400);
             // A column's width is stored twice, in the grid and in each cell. The two must agree,
             // and as whole numbers: the cell's text is compared with the plain integer, so a
             // leftover "1700.0" style of writing would fail.
             EXPECT_EQ(table.rows()[0].cells()[0].tc_pr().child(w("tcW")).attr(w("w")), std::to_string(grid[0]));
         },
         [](const render::Drawing&, const render::Drawing& copy) {
             EXPECT_EQ(past_the_margins(copy, 40), 0u);
             // A word broken inside its cell is drawn in pieces on several lines and no piece
             // equals the full word, so finding it once shows that the column was wide enough for
             // it.
             bool whole = false;
             for (const render::Page& page : copy.pages)
                 for (const render::Line& line : page.lines)
                     for (const render::Word& word : line.words) whole = whole || word.text == "Identification";
             EXPECT_TRUE(whole) << "the first column's word is drawn whole";
         }},
        {"unequal columns keep their gutter when the margins change", "IEEE-Conference",
         [](mq::testing::DocxBuilder&) {
             // Half-inch margins: 7.5″ of text, two columns of 3.5″ and 3.75″
             // with a quarter inch between them.
             const std::string cols = "<w:cols w:num=\"2\" w:space=\"360\" w:equalWidth=\"0\"><w:col w:w=\"5040\" "
                                      "w:space=\"360\"/><w:col w:w=\"5400\"/></w:cols>";
             // Written out here because `ieee_front` fixes the side margins at an inch, and both
             // sections of this paper need half an inch. The columns then fill the text exactly:
             // 5040 + 360 + 5400 = 10800 twips, which is 12240 less twice 720.
             std::string body = p("A Study of Column Layouts in Conference Papers", CENTRED) + "<w:p><w:pPr>" +
                                CENTRED + sect("<w:type w:val=\"continuous\"/>", "720") +
                                "</w:pPr><w:r><w:t>Jane Doe</w:t></w:r></w:p>" +
                                p("Abstract\u2014We study the layout of papers.");
             // Enough paragraphs for lines to be drawn in the columns, which the check on the
             // drawing measures.
             for (int i = 0; i < 12; ++i) body += p(BODY);
             return body + sect("<w:type w:val=\"continuous\"/>" + cols, "720");
         },
         [](docx::Document& d, const mq::Map& applied) {
             EXPECT_EQ(applied_value(applied, "columns_scaled"), mq::Value(1));
             const docx::Element cols = d.sections().back().element().child(w("cols"));
             const std::vector<docx::Element> own = cols.children(w("col"));
             // Stops before the two columns are read by index, should the fix have replaced them
             // with equal columns that list no widths of their own.
             ASSERT_EQ(own.size(), 2u);
             const docx::Element mar = d.sections().back().element().child(w("pgMar"));
             // The new text width, from the margins the fix wrote. The columns and the gap between
             // them have to add up to this and no longer to the original 10800.
             const long long text = 12240 - std::stoll(*mar.attr(w("left"))) - std::stoll(*mar.attr(w("right")));
             const long long a = std::stoll(*own[0].attr(w("w"))), gap = std::stoll(*own[0].attr(w("space"))),
                             b = std::stoll(*own[1].attr(w("w")));
             // Within 2 twips, as each part is rounded to a whole twip on its own. The last column
             // has no gap after it, so a single gap enters the sum.
             EXPECT_NEAR(static_cast<double>(a + gap + b), static_cast<double>(text), 2.0);
             // The author's columns stay unequal in the same proportion, 5040 to 5400 or about
             // 0.933, whatever their new widths are.
             EXPECT_NEAR(static_cast<double>(a) / static_cast<double>(b), 5040.0 / 5400.0, 0.01);
         },
         [](const render::Drawing&, const render::Drawing& copy) {
             // Every line stands inside the guide's margins, with a gutter
             // between the columns.
             EXPECT_EQ(past_the_margins(copy, 40), 0u);
         }},
        {"numbered sections count on from one another and no page reads 0", "APA-Student",
         [](mq::testing::DocxBuilder&) {
             // The title page is a section of its own that starts at 0 and asks for a different
             // first page; the text after it restarts at 1. The second section names no type, so
             // it begins on a new page.
             std::string body = p("Coastal Communities and Climate", CENTRED) + p("Lena Hart", CENTRED) +
                                "<w:p><w:pPr>" + CENTRED +
                                sect("<w:pgNumType w:start=\"0\"/><w:titlePg/>") +
                                "</w:pPr><w:r><w:t>Northfield University</w:t></w:r></w:p>";
             for (int i = 0; i < 14; ++i) body += p(BODY);
             return body + sect("<w:pgNumType w:start=\"1\"/>");
         },
         [](docx::Document& d, const mq::Map& applied) {
             const mq::Value& pn = applied_value(applied, "page_number");
             ASSERT_TRUE(pn.is_map());
             // Looked up before it is dereferenced, so a missing entry compares as an empty value
             // and fails instead of crashing.
             EXPECT_EQ(pn.get("counted_on") ? *pn.get("counted_on") : mq::Value(), mq::Value(2));
             const auto sections = d.sections();
             ASSERT_EQ(sections.size(), 2u);
             // Counting from 1 through the whole paper takes both changes: the title page starts
             // at 1, and the text loses its own start. Had the second section kept its start of 1,
             // the paper would show 1 on two pages.
             EXPECT_EQ(sections[0].element().child(w("pgNumType")).attr(w("start")), "1");
             EXPECT_FALSE(sections[1].element().child(w("pgNumType")).attr(w("start")));
         },
         [](const render::Drawing&, const render::Drawing& copy) {
             // Three pages at least, so that the numbers are seen to go on past the point where
             // the sections meet.
             const std::vector<std::string> numbers = drawn_page_numbers(copy);
             ASSERT_GE(numbers.size(), 3u);
             for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], std::to_string(i + 1));
         }},
        {"the page number joins the running head typed on the header's line", "APA-Student",
         [](mq::testing::DocxBuilder& b) {
             // The builder returns the id of the header part, which the section names in its
             // `w:headerReference` below. Without that reference the header would belong to no
             // page.
             const std::string rid = b.header(p("COASTAL COMMUNITIES"));
             std::string body = p("Coastal Communities and Climate", CENTRED) + p("Lena Hart", CENTRED) + PAGE_BREAK;
             for (int i = 0; i < 10; ++i) body += p(BODY);
             return body + sect("<w:headerReference w:type=\"default\" r:id=\"" + rid + "\"/>");
         },
         [](docx::Document& d, const mq::Map&) {
             const auto paras = locators::part_paragraphs(d.sections()[0].header());
             // Still one paragraph: the number went onto the typed line. A second paragraph for it
             // would push the header down and show the number under the running head.
             ASSERT_EQ(paras.size(), 1u);
             // `w:instrText` carries a field's code, so finding one shows that a field was written
             // and not a fixed digit.
             EXPECT_FALSE(paras[0].element().descendants(w("instrText")).empty());
         },
         [](const render::Drawing&, const render::Drawing& copy) {
             // The running head shares the line with the number, so this also shows that the
             // number stands to its right: otherwise the rightmost word would be "COMMUNITIES".
             const std::vector<std::string> numbers = drawn_page_numbers(copy);
             ASSERT_GE(numbers.size(), 2u);
             for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], std::to_string(i + 1));
         }},
        {"a page break alone in its paragraph draws no blank page where the lines carry it to a page's top",
         "APA-Student",
         [](mq::testing::DocxBuilder&) {
             // Single-spaced one-line paragraphs, each block ended by a
             // break of its own; double-spaced, one of the blocks fills its
             // page to the foot.
             // Each line's own word, in letters: lines that differ only in
             // their numbers would read as a running head.
             const auto word = [](int n) {
                 // Turns each digit into a letter from 'k' for 0 to 't' for 9, so 21 becomes "ml",
                 // 22 "mm" and 10 "lk". Different numbers give different words.
                 std::string out;
                 for (char c : std::to_string(n)) out += static_cast<char>('k' + (c - '0'));
                 return out;
             };
             std::string body;
             // The three lengths are one line apart. When a block fills its page to the last line,
             // the paragraph with the break has no room left and falls on the next page, and its
             // break then leaves that page empty. A block one line shorter keeps the break on its
             // own page.
             for (int lines : {21, 22, 23}) {
                 for (int i = 0; i < lines; ++i)
                     body += p("Line " + word(i + 1) + " of the block " + word(lines) + ".",
                               "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>");
                 body += PAGE_BREAK;
             }
             return body + p(BODY) + sect("");
         },
         [](docx::Document& d, const mq::Map& applied) {
             // One for each block, since each of the three ends in a break of its own.
             EXPECT_EQ(applied_value(applied, "page_breaks_moved"), mq::Value(3));
             // `PAGE_BREAK` is just such a paragraph, empty of text with a `w:br` in it, so none
             // of the original three may survive in that form.
             for (const docx::Paragraph& para : d.paragraphs())
                 EXPECT_FALSE(para.text().empty() && !para.element().descendants(w("br")).empty())
                     << "no paragraph holds a break alone";
         },
         [](const render::Drawing& before, const render::Drawing& copy) {
             EXPECT_EQ(blank_pages(before), 0u);
             EXPECT_EQ(blank_pages(copy), 0u);
         }},
        {"a run-in IEEE abstract takes no first-line indent and keeps to its column", "IEEE-Conference",
         [](mq::testing::DocxBuilder&) {
             // Abstract and body lie in the section after the front, so the abstract is set in a
             // column and not across the page.
             std::string body = ieee_front() +
                                p("Abstract\u2014We study how the pages of conference papers are laid out, and how "
                                  "a change of columns moves what the authors placed on them.");
             for (int i = 0; i < 8; ++i) body += p(BODY);
             return body + sect("<w:type w:val=\"continuous\"/>");
         },
         [](docx::Document& d, const mq::Map&) {
             for (const docx::Paragraph& para : d.paragraphs())
                 if (para.text().starts_with("Abstract")) {
                     // The attribute must be absent, not merely small: an explicit "0" is text too
                     // and would fail.
                     EXPECT_FALSE(para.ppr().child(w("ind")).attr(w("firstLine")));
                 }
         },
         [](const render::Drawing&, const render::Drawing& copy) {
             ASSERT_FALSE(copy.pages.empty());
             // The abstract comes straight after the byline, so the first page is the one to look
             // at.
             const render::Page& page = copy.pages[0];
             for (const render::Line& line : page.lines)
                 if (line.text().starts_with("Abstract")) {
                     // The line that opens the abstract must end before the middle of the page, as
                     // a line of the left column does. Set across both columns, a line of this
                     // length would run past it.
                     EXPECT_LT(line.box.x1, page.width / 2);
                 }
         }},
        {"a caption row is no header and an empty table draws no rules", "APA-Student",
         [](mq::testing::DocxBuilder&) {
             // One cell across both columns, so its width is that of the two together, 2 × 2340 =
             // 4680.
             const std::string caption_row =
                 "<w:tr>" + cell("Table 1. Scores by Group", "4680", "<w:gridSpan w:val=\"2\"/>") + "</w:tr>";
             // The check goes by position: row 0 is the caption, row 1 the column headings, and
             // the data begin at row 2. Adding a row above the data means changing the indices
             // there.
             std::string data = "<w:tbl><w:tblPr>" + GRID_BORDERS + "</w:tblPr><w:tblGrid><w:gridCol w:w=\"2340\"/>"
                                "<w:gridCol w:w=\"2340\"/></w:tblGrid>" + caption_row;
             // The first pair is spelled out to give the list its element type; the bare braces
             // after it could not be deduced by themselves.
             for (const auto& [a, b] : {std::pair{"Group", "Mean"}, {"A", "1.2"}, {"B", "3.4"}})
                 data += "<w:tr>" + cell(a, "2340") + cell(b, "2340") + "</w:tr>";
             data += "</w:tbl>";
             // The same grid and borders as the first table but no text in any cell, so the two
             // tables differ in what they hold and not in how they were drawn.
             std::string empty = "<w:tbl><w:tblPr>" + GRID_BORDERS + "</w:tblPr><w:tblGrid><w:gridCol w:w=\"2340\"/>"
                                 "<w:gridCol w:w=\"2340\"/></w:tblGrid>";
             for (int i = 0; i < 3; ++i) empty += "<w:tr>" + cell("", "2340") + cell("", "2340") + "</w:tr>";
             empty += "</w:tbl>";
             return p("Coastal Communities and Climate", CENTRED) + p("Lena Hart", CENTRED) + PAGE_BREAK + p(BODY) +
                    data + p(BODY) + empty + p(BODY) + sect("");
         },
         [](docx::Document& d, const mq::Map&) {
             const auto tables = d.tables();
             ASSERT_EQ(tables.size(), 2u);
             const auto rows = tables[0].rows();
             // Reads the rule from a row's first cell, which stands for the row in these checks.
             const auto bottom = [](const docx::Row& row) {
                 return row.cells()[0].tc_pr().child(w("tcBorders")).child(w("bottom")).attr(w("val"));
             };
             EXPECT_NE(bottom(rows[0]), "single") << "no header rule under the caption";
             EXPECT_EQ(bottom(rows[1]), "single") << "the header rule under the column headings";
             EXPECT_EQ(rows[1].cells()[0].tc_pr().child(w("tcBorders")).child(w("top")).attr(w("val")), "single");
             // The outer rule is taken off the table itself, and the one above the headings is
             // written on their cells instead. A rule left on the table would be drawn above the
             // caption.
             EXPECT_EQ(tables[0].tbl_pr().child(w("tblBorders")).child(w("top")).attr(w("val")), "nil");
             // The caption and the headings keep with the first row.
             for (std::size_t r = 0; r < 2; ++r)
                 EXPECT_TRUE(rows[r].cells()[0].paragraphs()[0].ppr().child(w("keepNext"))) << "row " << r;
             // The empty table keeps the grid its author drew.
             EXPECT_EQ(tables[1].tbl_pr().child(w("tblBorders")).child(w("insideV")).attr(w("val")), "single");
         },
         nullptr},
        {"a picture keeps with its caption, the empty paragraph between them its space after", "APA-Student",
         [](mq::testing::DocxBuilder& b) {
             const std::string rid = add_pixel(b);
             // Picture, empty paragraph and caption stand in that order. The empty one in between
             // is what the fix has to replace by spacing.
             return p("Coastal Communities and Climate", CENTRED) + p("Lena Hart", CENTRED) + PAGE_BREAK + p(BODY) +
                    inline_picture(rid, 2743200, 1371600) + "<w:p/>" + p("Figure 1. Scores by group.") + p(BODY) +
                    sect("");
         },
         [](docx::Document& d, const mq::Map&) {
             const std::vector<docx::Element> body = d.body_children();
             // Looks at neighbours in the body and not at paragraphs by number, because title-page
             // changes may shift the count. The element just before the caption has to be the
             // picture, which it can be only when the empty paragraph between them has been
             // removed.
             for (std::size_t i = 0; i + 1 < body.size(); ++i) {
                 if (docx::Paragraph(body[i + 1], &d.main_part()).text().starts_with("Figure 1")) {
                     EXPECT_FALSE(body[i].descendants(w("drawing")).empty()) << "the empty paragraph is gone";
                     EXPECT_TRUE(body[i].child(w("pPr")).child(w("keepNext"))) << "the picture";
                     EXPECT_TRUE(body[i].child(w("pPr")).child(w("spacing")).attr(w("after"))) << "the gap";
                 }
             }
         },
         nullptr},
        {"the paragraph that anchors a cover's boxes keeps its spacing", "APA-Student",
         [](mq::testing::DocxBuilder&) {
             // A VML rectangle that takes no room in the text: it is placed 300 pt down from the
             // page's top, wherever the paragraph that anchors it happens to stand.
             const std::string box =
                 "<w:r><w:pict><v:rect style=\"position:absolute;margin-left:0;margin-top:300pt;width:300pt;"
                 "height:80pt;z-index:1;mso-position-horizontal-relative:margin;mso-position-vertical-relative:"
                 "page\" fillcolor=\"#D0D0D0\" stroked=\"f\"/></w:pict></w:r>";
             // The title carries the box and its own single spacing, 240 at the "auto" rule. It
             // stands on a page closed by a break, and this is what sets it apart from the next
             // paper, where a like shape hangs on running text.
             return "<w:p><w:pPr><w:spacing w:line=\"240\" w:lineRule=\"auto\"/></w:pPr>" + box +
                    "<w:r><w:t>Annual Report on Coastal Communities</w:t></w:r></w:p>" + p("Lena Hart") + PAGE_BREAK +
                    p(BODY) + p(BODY) + sect("");
         },
         [](docx::Document& d, const mq::Map&) {
             const docx::Paragraph title = d.paragraphs().at(0);
             // Single spacing kept, where body text under the same guide is set to 480.
             EXPECT_EQ(title.ppr().child(w("spacing")).attr(w("line")), "240");
         },
         nullptr},
        {"running text that anchors a shape on the first page takes the body's look", "APA-Student",
         [](mq::testing::DocxBuilder&) {
             // Placed like the cover's box in the paper before, measured from the page's top, so
             // that the difference in outcome must come from the text around it.
             const std::string box =
                 "<w:r><w:pict><v:rect style=\"position:absolute;margin-left:0;margin-top:500pt;width:200pt;"
                 "height:80pt;z-index:1;mso-position-horizontal-relative:margin;mso-position-vertical-relative:"
                 "page\" fillcolor=\"#D0D0D0\" stroked=\"f\"/></w:pict></w:r>";
             return p(BODY) + "<w:p><w:pPr><w:spacing w:line=\"240\" w:lineRule=\"auto\"/></w:pPr>" + box +
                    "<w:r><w:t>" + BODY + "</w:t></w:r></w:p>" + p(BODY) + sect("");
         },
         [](docx::Document& d, const mq::Map&) {
             // Index 1, as a plain body paragraph comes first and puts the anchoring one in the
             // middle of running text.
             const docx::Paragraph text = d.paragraphs().at(1);
             // 480 is double spacing at the "auto" rule and 720 twips is a half-inch first line.
             // The paragraph came in at 240 with no indent, so both values were written by the
             // fix, the shape notwithstanding.
             EXPECT_EQ(text.ppr().child(w("spacing")).attr(w("line")), "480");
             EXPECT_EQ(text.ppr().child(w("ind")).attr(w("firstLine")), "720");
         },
         nullptr},
        {"a chart scaled to the new column keeps its text in proportion and draws its legend", "IEEE-Conference",
         [](mq::testing::DocxBuilder& b) {
             // The chart is a part of its own; the id returned here is how the frame in the body
             // finds it.
             const std::string rid =
                 b.part("/word/charts/chart1.xml", "application/vnd.openxmlformats-officedocument.drawingml.chart+xml",
                        CHART, "http://schemas.openxmlformats.org/officeDocument/2006/relationships/chart");
             return ieee_front() + p("Abstract\u2014We study the layout of papers.") + p(BODY) +
                    inline_chart(rid, 5486400, 2743200) + p("Fig. 1. Visits by season.") + p(BODY) + p(BODY) +
                    sect("<w:type w:val=\"continuous\"/>");
         },
         [](docx::Document& d, const mq::Map& applied) {
             EXPECT_EQ(applied_value(applied, "pictures_fitted"), mq::Value(1));
             const docx::Element extent = d.body().descendants({docx::ns::wp, "extent"}).at(0);
             // How far the frame shrank, read from the copy. The original was 5486400 EMU wide.
             const double factor = std::stod(*extent.attr({"", "cx"})) / 5486400.0;
             // A null pointer when the part is gone, hence the ASSERT before it is read.
             docx::Part* chart = d.package().part("/word/charts/chart1.xml");
             ASSERT_TRUE(chart);
             const docx::Element size = chart->root().descendants({docx::ns::a, "defRPr"}).at(0);
             // `sz` counts hundredths of a point, so 1200 is 12 pt. Were the frame cut to half its
             // width, the text would have to be near 600. One unit of slack covers the rounding to
             // a whole number.
             EXPECT_NEAR(std::stod(*size.attr({"", "sz"})), 1200.0 * factor, 1.0) << "its text follows its frame";
         },
         [](const render::Drawing& before, const render::Drawing& copy) {
             // Searches for a word on any page. The series names occur in the chart and nowhere in
             // the body text, so finding one means that the legend was drawn.
             const auto drawn = [](const render::Drawing& d, const std::string& text) {
                 for (const render::Page& page : d.pages)
                     for (const render::Line& line : page.lines)
                         for (const render::Word& word : line.words)
                             if (word.text == text) return true;
                 return false;
             };
             for (const char* name : {"Northfield", "Southfield"}) {
                 // Seen in the original first, so that a renderer which draws no legend at all is
                 // not taken for a fault of the scaled chart.
                 EXPECT_TRUE(drawn(before, name)) << name;
                 EXPECT_TRUE(drawn(copy, name)) << name << ", in the legend of the smaller chart";
             }
         }},
        {"a picture behind the text at an offset in its column ends at the narrower column's edge",
         "IEEE-Conference",
         [](mq::testing::DocxBuilder& b) {
             // The offset and the width together reach 1371600 + 3657600 = 5029200 EMU, or 5.5″,
             // from the column's left edge.
             const std::string rid = add_pixel(b);
             // 4″ wide, 1.5″ into the column: inside the 6.5″ of one column,
             // past the edge of either of two.
             std::string body = ieee_front() + p("Abstract\u2014We study the layout of papers.") + p(BODY) +
                                picture_behind_text(rid, 3657600, 1371600, 1371600);
             // Room for the picture's 1.5″ of height, so that it lies behind empty lines in the
             // original and not behind words.
             for (int i = 0; i < 7; ++i) body += "<w:p/>";
             // Enough text to fill the column beside it in two.
             for (int i = 0; i < 24; ++i) body += p(BODY);
             return body + sect("<w:type w:val=\"continuous\"/>");
         },
         [](docx::Document& d, const mq::Map& applied) {
             EXPECT_EQ(applied_value(applied, "pictures_fitted"), mq::Value(1));
             const std::optional<std::int64_t> column = line_width_twips(d.sections().back(), false);
             ASSERT_TRUE(column);
             // `at(0)` also asks that an anchor is still there: set in the line, the picture would
             // have none and the call would throw.
             const docx::Element anchor = d.body().descendants({docx::ns::wp, "anchor"}).at(0);
             const std::int64_t cx = std::stoll(*anchor.child({docx::ns::wp, "extent"}).attr({"", "cx"}));
             const std::int64_t at =
                 std::stoll(*anchor.child({docx::ns::wp, "positionH"}).child({docx::ns::wp, "posOffset"}).text());
             // The right edge is what counts, and it may come inside by a smaller offset, a
             // smaller picture or both. The check leaves that choice to the fix.
             EXPECT_LE(at + cx, *column * 635);
             EXPECT_TRUE(anchor.child({docx::ns::wp, "wrapNone"})) << "behind the text, it stays there";
         },
         [](const render::Drawing& before, const render::Drawing& copy) {
             EXPECT_EQ(lines_under_pictures(before), 0u);
             EXPECT_EQ(lines_under_pictures(copy), 0u);
         }},
        {"a title page that filled its A4 page keeps its picture on it on Letter", "APA-Student",
         [](mq::testing::DocxBuilder& b) {
             const std::string rid = add_pixel(b);
             // Empty centred paragraphs, as an author presses Enter to push lines down a page.
             // There are twelve on this title page, 3 + 4 + 5, and they are the space that can be
             // given up.
             const auto empties = [](int n) {
                 std::string out;
                 for (int i = 0; i < n; ++i) out += "<w:p><w:pPr>" + CENTRED + "</w:pPr></w:p>";
                 return out;
             };
             std::string body = empties(3) + p("Coastal Communities and Climate", CENTRED) + empties(4);
             for (const char* line : {"Lena Hart", "Department of Geography, Northfield University",
                                      "GEO 210: Coastal Change", "Dr. Sam Reed", "March 3, 2024"})
                 body += p(line, CENTRED);
             // The crest at the page's foot: 5.5″ tall, the A4 page filled.
             body += empties(5) + inline_picture(rid, 3657600, 5029200) +
                     "<w:p><w:pPr><w:pageBreakBefore/></w:pPr><w:r><w:t>" + BODY + "</w:t></w:r></w:p>";
             for (int i = 0; i < 6; ++i) body += p(BODY);
             // Written by hand because `sect` is always Letter. Between inch margins A4 has 16838
             // - 2880 = 13958 twips of height and Letter 15840 - 2880 = 12960. The page loses 998
             // twips, about 50 pt, so a title page that filled A4 has to give up that much or
             // spill over.
             return body +
                    "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
                    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
         },
         [](docx::Document&, const mq::Map& applied) {
             const mq::Value& held = applied_value(applied, "title_page_held");
             ASSERT_TRUE(held.is_map());
             // The space was won by taking out empty lines; how many depends on line heights, so
             // any number above zero will do.
             EXPECT_GT(held.get("empties_removed")->as_int().value_or(0), 0);
         },
         [](const render::Drawing& before, const render::Drawing& copy) {
             ASSERT_GE(before.pages.size(), 2u);
             ASSERT_GE(copy.pages.size(), 2u);
             // The picture must be on the first page in the original too, or its place in the copy
             // would say nothing about the fix.
             EXPECT_EQ(before.pages[0].pictures.size(), 1u);
             EXPECT_EQ(copy.pages[0].pictures.size(), 1u) << "the crest stays on the title page";
             // The two halves go together: the crest did not slip to page 2, and page 2 is a page
             // of running text.
             EXPECT_TRUE(copy.pages[1].pictures.empty());
             EXPECT_TRUE(copy.pages[1].lines.size() > 3) << "page 2 holds the text, not the crest alone";
         }},
        {"the text past a cover left unnumbered is numbered from 1", "APA-Student",
         [](mq::testing::DocxBuilder&) {
             // The section ends at the last label line, so the cover is a section by itself.
             // Neither section states a page number start, so the one found in the copy is the
             // fix's own.
             std::string body = p("Northfield University", CENTRED) + cover_line("Name:", "Lena Hart") +
                                cover_line("Student ID:", "20231234") + cover_line("Course:", "Coastal Change") +
                                "<w:p><w:pPr>" + sect("") + "</w:pPr><w:r><w:t>Instructor:</w:t></w:r><w:r><w:tab/>"
                                "<w:t>Dr. Sam Reed</w:t></w:r></w:p>";
             for (int i = 0; i < 14; ++i) body += p(BODY);
             return body + sect("");
         },
         [](docx::Document& d, const mq::Map&) {
             const auto sections = d.sections();
             ASSERT_EQ(sections.size(), 2u);
             // Without a start of its own the second section would count on from the cover, and
             // the first page of text would read 2.
             EXPECT_EQ(sections[1].element().child(w("pgNumType")).attr(w("start")), "1");
         },
         [](const render::Drawing&, const render::Drawing& copy) {
             const std::vector<std::string> numbers = drawn_page_numbers(copy);
             ASSERT_GE(numbers.size(), 3u);
             EXPECT_EQ(numbers[0], "") << "the cover stays unnumbered";
             // The cover is entry 0, so the expected number is the index itself: the second page
             // reads 1, the third 2.
             for (std::size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], std::to_string(i));
         }},
        {"no title-page break above a note's closing line when the author's own break ends the page",
         "APA-Student",
         [](mq::testing::DocxBuilder&) {
             // Bold is set on the run, which `p` cannot do, so the title is written out.
             const std::string bold_centred = "<w:p><w:pPr>" + CENTRED +
                                              "</w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>Coastal Communities and "
                                              "Climate</w:t></w:r></w:p>";
             std::string body = "<w:p/><w:p/><w:p/>" + bold_centred + "<w:p/>";
             for (const char* line : {"Lena Hart", "Department of Geography, Northfield University",
                                      "GEO 210: Coastal Change", "Dr. Sam Reed", "March 3, 2024"})
                 body += p(line, CENTRED);
             // The closing note stands under the byline block, and the paragraph after it already
             // starts a new page by its own `pageBreakBefore`. A break added above the note would
             // leave it on a page by itself.
             body += "<w:p/><w:p/>" +
                     p("The author thanks the staff of the coastal survey for their patient help with the field "
                       "work.") +
                     "<w:p><w:pPr><w:pageBreakBefore/>" + CENTRED + "</w:pPr><w:r><w:t>Abstract</w:t></w:r></w:p>" +
                     p(BODY) + p(BODY) + "<w:p><w:pPr><w:pageBreakBefore/>" + CENTRED +
                     "</w:pPr><w:r><w:t>Coastal Communities and Climate</w:t></w:r></w:p>";
             for (int i = 0; i < 6; ++i) body += p(BODY);
             return body + sect("");
         },
         [](docx::Document&, const mq::Map& applied) {
             // Both ways of recording a title-page break have to be absent, since either one would
             // part the note from its page.
             EXPECT_FALSE(applied.contains("title_page_new_page"));
             EXPECT_FALSE(applied.contains("title_page_flow_break"));
         },
         [](const render::Drawing& before, const render::Drawing& copy) {
             ASSERT_GE(before.pages.size(), 3u);
             // The same number of pages is enough to show it, as a page for the note alone would
             // add one.
             EXPECT_EQ(copy.pages.size(), before.pages.size()) << "no page of the note's line alone";
             // The page count could stay the same with the note moved elsewhere, so its line is
             // also looked for on the first page itself, by a word that occurs in no other
             // paragraph.
             bool on_title_page = false;
             for (const render::Line& line : copy.pages[0].lines) on_title_page |= line.text().find("thanks") != std::string::npos;
             EXPECT_TRUE(on_title_page);
         }},
        {"text the fix moves beside a wrapped picture is set below it, not in strips", "IEEE-Conference",
         [](mq::testing::DocxBuilder& b) {
             // The two copies of the body text make the paragraph long enough to run beside the
             // picture, which is 2″ tall.
             const std::string rid = add_pixel(b);
             // 2.5″ wide: 4″ of the column beside it in one column, a strip
             // of under an inch in either of two.
             std::string body = ieee_front() + p("Abstract\u2014We study the layout of papers.") + p(BODY) +
                                picture_text_wraps(rid, 2286000, 1828800, BODY + " " + BODY);
             for (int i = 0; i < 6; ++i) body += p(BODY);
             return body + sect("<w:type w:val=\"continuous\"/>");
         },
         [](docx::Document& d, const mq::Map& applied) {
             // Recorded apart from "pictures_fitted": the picture is narrower than the column, and
             // what changes is how the text goes round it.
             EXPECT_EQ(applied_value(applied, "pictures_cleared"), mq::Value(1));
             const docx::Element anchor = d.body().descendants({docx::ns::wp, "anchor"}).at(0);
             EXPECT_TRUE(anchor.child({docx::ns::wp, "wrapTopAndBottom"}));
         },
         [](const render::Drawing& before, const render::Drawing& copy) {
             // Lines of body text under an inch wide beside the picture (in
             // the original only a paragraph's short last line).
             const auto strips = [](const render::Drawing& d) {
                 // Counts lines under 72 pt wide whose height meets a picture's anywhere across
                 // the page. A short last line in the other column at the same level counts as
                 // well, so the copy is compared with the original and not with zero.
                 std::size_t n = 0;
                 for (const render::Page& page : d.pages)
                     for (const render::Line& line : page.lines)
                         for (const render::Box& pic : page.pictures)
                             if (!line.furniture && line.box.width() < 72 && line.box.y0 < pic.y1 && line.box.y1 > pic.y0)
                                 ++n;
                 return n;
             };
             EXPECT_LE(strips(before), 1u);
             EXPECT_LE(strips(copy), strips(before));
         }},
    };
}

// The folder of the input, where the tests also put the files they make from it.
std::string dir_of(const std::string& path) { return fs::path(path).parent_path().string(); }

// Matches the start of a line, since `rfind` from position 0 can find the text nowhere else. What
// the preview says after those words may change without breaking the test.
bool has_line(const std::vector<std::string>& lines, std::string_view start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

// The page-wide picture is scaled to the new column with the page setup,
// and set in the line once the lines moved: the preview names both steps,
// in either language, and the picture in the copy carries one comment,
// which tells what was finally done to it.
TEST(ReflowFix, ThePictureStepsArePreviewedAndTheirPictureKeepsOneComment) {
    const std::vector<Paper> all = papers();
    // Compared as `string_view`, by content: `name` is a plain pointer, and comparing two pointers
    // would compare addresses.
    const auto paper = std::find_if(all.begin(), all.end(), [](const Paper& p) {
        return std::string_view(p.name) == "a page-wide picture anchored in front of the text follows the new column";
    });
    // Stops here when the paper has been renamed or taken out, before the iterator is used.
    ASSERT_NE(paper, all.end());
    mq::testing::DocxBuilder b;
    // The inner call runs first and adds the image to `b`; the body with its id is stored after
    // that.
    b.body(paper->body(b));
    const std::string in = mq::testing::temp_path("paper.docx");
    b.write(in);
    const TargetProfile target = build_target(TargetSources{.spec_key = paper->spec});

    // Preview and fix take the same file and the same target, so the steps named here can be held
    // against what the fix below does to the copy.
    const std::vector<std::string> en = preview_fix(in, target, "en");
    const std::string en_text = text::join(en, "\n");
    EXPECT_TRUE(has_line(en, "Pictures → 1 fitted to the narrower column")) << en_text;
    EXPECT_TRUE(has_line(en, "Pictures → 1 set in the line of their paragraph")) << en_text;
    const std::vector<std::string> zh = preview_fix(in, target, "zh");
    const std::string zh_text = text::join(zh, "\n");
    EXPECT_TRUE(has_line(zh, "图片：1 个缩放到变窄的栏宽")) << zh_text;
    EXPECT_TRUE(has_line(zh, "图片：1 个改为嵌入所在段落的行内")) << zh_text;
    // Guards against a line left in English among the Chinese ones.
    EXPECT_EQ(zh_text.find("Picture"), std::string::npos) << zh_text;

    const std::string out = dir_of(in) + "/copy.docx";
    const mq::Map summary = fix_docx(in, out, target);
    docx::Document copy = docx::Document::open(out);
    const std::vector<docx::Element> frames = copy.body().descendants({docx::ns::wp, "inline"});
    ASSERT_EQ(frames.size(), 1u);
    // Climbs from the drawing to the paragraph round it, as a comment's range is marked in the
    // paragraph and not inside the drawing. The walk also ends when there is no parent left.
    docx::Element para = frames[0];
    while (para && !para.is(w("p"))) para = para.parent();
    // Two steps touched this picture. Each leaving a comment of its own would give two range
    // starts here.
    const std::vector<docx::Element> starts = para.descendants(w("commentRangeStart"));
    ASSERT_EQ(starts.size(), 1u) << "one comment on the picture";
    std::string said;
    // A range start carries nothing but an id; the words are in the comments part under the same
    // id. The text pieces are joined without anything between them, so a sentence split over
    // several runs is still found.
    for (const docx::Element& c :
         copy.package().related_part(copy.main_part(), docx::reltype::comments).root().children(w("comment")))
        if (c.attr(w("id")) == starts[0].attr(w("id")))
            for (const docx::Element& t : c.descendants(w("t"))) said += t.text().value_or("");
    EXPECT_NE(said.find("Picture scaled to the column's width"), std::string::npos) << said;
    EXPECT_NE(said.find("Picture set in the line of its own paragraph"), std::string::npos) << said;
    // The wording of the earlier step, which had the picture floating in its column, must have
    // been replaced once it was set in the line.
    EXPECT_EQ(said.find("placed in its column"), std::string::npos) << "no longer true: " << said;
    // The summary's figure has to be the number of comments really in the file, so a comment that
    // was merged or replaced may not be counted twice.
    EXPECT_EQ(summary.find("comments_added")->as_int().value_or(-1), comments::count_our_comments(copy));
}

// Works in two passes: every paper is built, fixed, checked as XML and fixed again, and then all
// of them are drawn together in one batch. The files of the first pass must therefore stay on disk
// until the second is over.
TEST(ReflowFix, WhatTheAuthorPlacedFollowsTheNewPage) {
    std::vector<render::Pair> pairs;
    const std::vector<Paper> all = papers();
    // Adds one pair for each paper in the order of `all`, and the second pass uses one index for
    // both lists. Leaving a paper out here would shift the drawings against their checks.
    for (const Paper& paper : all) {
        SCOPED_TRACE(paper.name);
        mq::testing::DocxBuilder b;
        b.body(paper.body(b));
        const std::string in = mq::testing::temp_path("paper.docx");
        b.write(in);
        const TargetProfile target = build_target(TargetSources{.spec_key = paper.spec});
        const std::string first = dir_of(in) + "/first.docx";
        const mq::Map summary = fix_docx(in, first, target);
        // A reference into `summary`, good as long as that map lives, which here is the loop's
        // body.
        const mq::Map& applied = *summary.find("applied")->as_map();
        // Set MQ_SHOW_SUMMARY to anything to have each paper's summary printed while a case is
        // being worked on.
        if (std::getenv("MQ_SHOW_SUMMARY")) std::cerr << to_ordered_json(mq::Value(summary)).dump(1) << "\n";
        // Read back from the file, so the checks see what was really saved. The second fix reads
        // the file again and not this object.
        docx::Document copy = docx::Document::open(first);
        paper.check(copy, applied);

        // A second fix of the copy has nothing to write.
        const mq::Map again = fix_docx(first, dir_of(in) + "/second.docx", target);
        // "left_undone" may come back, as it tells of work the fix did not do. Any other key would
        // mean that the first fix left something that the second read differently and wrote on.
        for (const auto& [key, value] : *again.find("applied")->as_map())
            EXPECT_EQ(key, mq::Value("left_undone")) << "written again: " << key.str();
        EXPECT_FALSE(summary_reports_a_change(again));
        // The first fix's own summary goes along as the source of what the comparison of drawings
        // will allow for this paper.
        pairs.push_back({in, first, render::Allowances::from_summary(to_ordered_json(mq::Value(summary)))});
    }

    // Placed after the first pass, so a machine that cannot draw still runs the XML checks and the
    // second fix, and their failures stand. The check on the drawings is all that is skipped.
    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    const std::string work = dir_of(mq::testing::temp_path("render"));
    std::vector<std::string> docs;
    // Originals first, then copies, in one list. With three papers the drawings 0 to 2 are the
    // originals and 3 to 5 the copies, so the copy of paper `i` is at `pairs.size() + i`.
    for (const render::Pair& pair : pairs) docs.push_back(pair.original);
    for (const render::Pair& pair : pairs) docs.push_back(pair.copy);
    const std::vector<std::string> pdfs = render::render_batch(docs, work);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(all[i].name);
        const std::string& copy_pdf = pdfs[pairs.size() + i];
        // An empty path stands for a document without a drawing. This ends the whole test, the
        // papers after this one included.
        ASSERT_FALSE(pdfs[i].empty() || copy_pdf.empty());
        // MQ_KEEP_DRAWINGS=<dir> keeps each paper, its copy and both
        // drawings there.
        if (const char* keep = std::getenv("MQ_KEEP_DRAWINGS")) {
            const std::string n = std::to_string(i);
            // Files are named by the paper's index in the list. The folder has to exist already,
            // since `copy_file` makes none, and files from an earlier run are overwritten.
            for (const auto& [from, to] : {std::pair{pdfs[i], "paper-" + n + ".pdf"}, {copy_pdf, "copy-" + n + ".pdf"},
                                           {pairs[i].original, "paper-" + n + ".docx"},
                                           {pairs[i].copy, "copy-" + n + ".docx"}})
                fs::copy_file(from, fs::path(keep) / to, fs::copy_options::overwrite_existing);
        }
        // The general comparison, made for each paper whatever its own check: no words lost and no
        // blank page.
        const render::Differences diff = render::compare(pdfs[i], copy_pdf, pairs[i].allowed);
        EXPECT_EQ(diff.count(render::Kind::words_lost), 0u) << diff.describe();
        EXPECT_EQ(diff.count(render::Kind::blank_pages), 0u) << diff.describe();
        // Papers that give `nullptr` hold no function, which tests as false. They still go through
        // the comparison above.
        if (all[i].drawn) all[i].drawn(render::read_drawing(pdfs[i]), render::read_drawing(copy_pdf));
    }
}

}  // namespace
}  // namespace mq::engine::fixer

// Small papers that each show one fault a fix makes on the page today,
// fixed through `margentquire fix` and drawn by LibreOffice with their
// originals in one run. An entry whose fault is still open asserts that it
// IS reported, and names the issue that mends it: once the mend lands the
// entry fails and is flipped (its `shows` emptied). A flipped entry's copy
// must come back clean, on the page and, where the fault showed only in the
// XML, there too.
// Release builds only.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <set>
#include <nlohmann/json.hpp>

#include "corpus_runs.h"
#include "docx/document.h"
#include "docx/qname.h"
#include "docx/zip.h"
#include "core/fs.h"
#include "support/docx_builder.h"
#include "support/render.h"
#include "xml_drawn.h"

namespace mq::cli {
namespace {

namespace render = ::mq::testing::render;
using nlohmann::json;
using testing::TempDir;
using namespace testing::corpus;

std::string run(const std::string& text, const std::string& rpr = {}) {
    return "<w:r>" + (rpr.empty() ? "" : "<w:rPr>" + rpr + "</w:rPr>") + "<w:t xml:space=\"preserve\">" + text +
           "</w:t></w:r>";
}
std::string para(const std::string& runs, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + runs + "</w:p>";
}
std::string text(const std::string& t, const std::string& ppr = {}) { return para(run(t), ppr); }
const std::string CENTRE = "<w:jc w:val=\"center\"/>";
const std::string PAGE_BREAK = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
std::string numbered(int id) {
    return "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"" + std::to_string(id) + "\"/></w:numPr>";
}
std::string sect(const std::string& extra = {}) {
    return "<w:sectPr>" + extra +
           "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
           "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
}
std::string list_numbering(const char* level_text) {
    return std::string("<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/>") +
           "<w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"" + level_text +
           "\"/><w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl>"
           "</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
}
const std::string BODY =
    "Students who read for pleasure at least one hour a week rated their confidence higher than those who read "
    "less, and the gap showed in every year group that took part in the survey of the college.";
// Enough body for the reference list to start in the second of two columns:
// beside a filled first column a heading is measured in its own column.
std::string two_columns_of_body() {
    std::string b;
    for (int i = 0; i < 16; ++i) b += text(BODY);
    return b;
}
// Calibri 11, single-spaced: every guide finds the body to fix.
std::string styles(const std::string& more = {}) {
    return "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/><w:sz "
           "w:val=\"22\"/></w:rPr></w:rPrDefault></w:docDefaults>"
           "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>" +
           more;
}

const std::string REFLOW_ISSUE = "Pictures, tables, columns, blank pages and page numbers in a reflowed copy";

std::string page_field() {
    return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> PAGE "
           "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>" +
           run("1") + "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}
std::string header_ref(const std::string& id) {
    return "<w:headerReference w:type=\"default\" r:id=\"" + id + "\"/>";
}
std::string footer_ref(const std::string& id) {
    return "<w:footerReference w:type=\"default\" r:id=\"" + id + "\"/>";
}

// A thesis whose title page and abstract, sections of their own, show a
// running title and no number, and whose text numbers its pages from 1 in
// the footer.
std::string unnumbered_front_matter() {
    ::mq::testing::DocxBuilder b;
    const std::string head = header_ref(b.header(text("Reading Habits of First-Year Students")));
    const std::string foot = footer_ref(b.footer(para(page_field(), CENTRE)));
    std::string body = text("Reading Habits of First-Year Students", CENTRE) + text("Jordan A. Lee", CENTRE) +
                       para(run("Northfield College"), CENTRE + sect(head)) + para(run("Abstract", "<w:b/>"), CENTRE) +
                       para(run(BODY), sect()) + text("Introduction", CENTRE);
    for (int i = 0; i < 4; ++i) body += text(BODY);
    return b.body(body + sect(foot + "<w:pgNumType w:start=\"1\"/>")).styles(styles()).bytes();
}

// `n` paragraphs of body, each opening with words of its own, so that the
// comparison tells them apart.
std::string distinct_body(int n) {
    static const char* const days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* const times[] = {"morning", "noon", "evening", "night", "dawn"};
    std::string b;
    for (int i = 0; i < n; ++i)
        b += text(std::string("On ") + days[i / 5 % 6] + " " + times[i % 5] + ", " + BODY);
    return b;
}

// A title page counted as page 0 and left unnumbered, the text's pages
// numbered from 1 in the footer, as LibreOffice writes it.
std::string title_page_counted_as_zero() {
    ::mq::testing::DocxBuilder b;
    const std::string foot = footer_ref(b.footer(para(page_field(), CENTRE)));
    const std::string first = "<w:footerReference w:type=\"first\" r:id=\"" + b.footer(text("")) + "\"/>";
    // Pages enough for a running head to be drawn as one.
    const std::string body = text("Reading Habits of First-Year Students", CENTRE) + text("Jordan A. Lee", CENTRE) +
                             text("Northfield College", CENTRE) + PAGE_BREAK + distinct_body(30);
    return b.body(body + sect(foot + first + "<w:pgNumType w:start=\"0\"/><w:titlePg/>")).styles(styles()).bytes();
}

// A dedication page, a section of its own without a number, before a text
// whose footer counts its pages afresh from 1.
std::string unnumbered_page_before_a_restarted_text() {
    ::mq::testing::DocxBuilder b;
    const std::string head = header_ref(b.header(text("Reading Habits of First-Year Students")));
    const std::string foot = footer_ref(b.footer(para(page_field(), CENTRE)));
    const std::string body = text("Dedication", CENTRE) + para(run("For my parents."), CENTRE + sect(head)) +
                             text("Introduction", CENTRE) + distinct_body(30);
    return b.body(body + sect(foot + "<w:pgNumType w:start=\"1\"/>")).styles(styles()).bytes();
}

// A conference paper's title over its authors' grid, typed as one
// paragraph of lines (Shift+Enter) longer than any front-matter line, then
// the abstract.
std::string title_over_an_author_grid() {
    std::string grid;
    for (const char* name : {"Jordan A. Lee", "Maria Santos", "Ken Ito", "Ana Silva"})
        for (const std::string& line : {std::string(name), std::string("Department of Computer Science and Engineering"),
                                        std::string("Northfield College of Technology, Athens, GA"),
                                        std::string("someone@northfield.edu")})
            grid += (grid.empty() ? "" : "<w:r><w:br/></w:r>") + run(line);
    const std::string body = text("Reading Habits of First-Year Students", CENTRE) + para(grid, CENTRE) +
                             para(run("Abstract\u2014" + BODY)) + distinct_body(6);
    return ::mq::testing::DocxBuilder().body(body + sect()).styles(styles()).bytes();
}

// Pages as a PDF converter writes them: each page's text in a section of
// its own, ended by an empty paragraph, then a one-line continuous section
// of one more empty paragraph before the next page's section. Under MLA's
// double spacing a page holds 23 lines: the text of the last two pages ends
// a line above the page's foot and at it, so that the empty lines after it
// would fall onto a page of their own.
std::string pages_ended_as_a_pdf_converter_ends_them() {
    static const char* const days[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* const times[] = {"morning", "noon", "evening", "night", "dawn"};
    static const char* const places[] = {"at home", "in the library", "on the bus"};
    std::string body = text("Jordan A. Lee") + text("Professor Daniel Hart") + text("English 101") +
                       text("3 March 2024") + text("Reading Habits of First-Year Students", CENTRE);
    const std::string page_end = para("", sect());
    const std::string one_line = para("", sect("<w:type w:val=\"continuous\"/>"));
    int line = 0;
    for (const int lines : {16, 21, 22, 23}) {
        for (int i = 0; i < lines; ++i, ++line)
            body += text(std::string("On ") + days[line % 6] + " " + times[line / 6 % 5] + ", the group read " +
                         places[line / 30 % 3] + ".");
        body += page_end + one_line;
    }
    return ::mq::testing::DocxBuilder().body(body + text("Works Cited", CENTRE) + sect()).styles(styles()).bytes();
}

// A paper that draws its page number in a text box of its footer.
std::string number_in_a_footer_text_box() {
    ::mq::testing::DocxBuilder b;
    const std::string box =
        "<w:r><w:pict><v:shape style=\"position:absolute;margin-left:230pt;margin-top:0;width:20pt;height:14pt\">"
        "<v:textbox><w:txbxContent>" + para(page_field(), CENTRE) +
        "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
    const std::string foot = footer_ref(b.footer(para(box)));
    std::string body = text("Reading Habits of First-Year Students", CENTRE);
    for (int i = 0; i < 4; ++i) body += text(BODY);
    return b.body(body + sect(foot)).styles(styles()).bytes();
}

// A floating table as wide as the page's text, placed against the page,
// in a paper the conference guide sets in two columns.
std::string floating_table_across_the_page() {
    std::string rows;
    for (const char* r : {"Measure", "Mean", "Median"}) {
        rows += "<w:tr>";
        for (const char* c : {r, "5.6", "7.8"})
            rows += "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr>" + text(c) + "</w:tc>";
        rows += "</w:tr>";
    }
    const std::string table =
        "<w:tbl><w:tblPr><w:tblpPr w:leftFromText=\"180\" w:rightFromText=\"180\" w:vertAnchor=\"text\" "
        "w:horzAnchor=\"page\" w:tblpX=\"1440\" w:tblpY=\"1\"/><w:tblW w:w=\"9000\" w:type=\"dxa\"/><w:tblBorders>"
        "<w:top w:val=\"single\" w:sz=\"4\"/><w:bottom w:val=\"single\" w:sz=\"4\"/></w:tblBorders></w:tblPr>"
        "<w:tblGrid><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/><w:gridCol w:w=\"3000\"/></w:tblGrid>" +
        rows + "</w:tbl>";
    std::string body;
    for (int i = 0; i < 6; ++i) body += text(BODY);
    body += table + text("");
    for (int i = 0; i < 10; ++i) body += text(BODY);
    return ::mq::testing::DocxBuilder().body(body + sect()).styles(styles()).bytes();
}

// A one-pixel PNG part of the builder's package; its relationship id.
std::string photo_part(::mq::testing::DocxBuilder& b) {
    return b.part("/word/media/photo.png", "image/png", std::string(
        "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00"
        "\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\xfc\xcf\xc0\x50\x0f\x00\x04\x85\x01\x80"
        "\x84\xa9\x8c\x21\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82", 70),
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");
}

// A run holding a photo set in the line, its extent `ext` ("cx=… cy=…"),
// named `name` with the picture file `file`.
std::string inline_photo(const std::string& rid, const std::string& ext, const std::string& name,
                         const std::string& file) {
    return "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent " + ext +
           "/><wp:docPr id=\"2\" name=\"" + name + "\"/><a:graphic><a:graphicData "
           "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic><pic:nvPicPr><pic:cNvPr id=\"2\" "
           "name=\"" + file + "\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" + rid +
           "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext " +
           ext + "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData>"
           "</a:graphic></wp:inline></w:drawing></w:r>";
}

// A run holding a floating photo of `cx` × `cy` EMU, placed by `position_h`
// and `below` EMU under its paragraph's top, wrapped by `wrap`.
std::string floating_photo(const std::string& rid, const std::string& position_h, long long below, long long cx,
                           long long cy, const std::string& wrap) {
    const std::string ext = "cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"";
    return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
           "relativeHeight=\"2\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\">"
           "<wp:simplePos x=\"0\" y=\"0\"/>" + position_h + "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>" +
           std::to_string(below) + "</wp:posOffset></wp:positionV><wp:extent " + ext +
           "/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>" + wrap +
           "<wp:docPr id=\"1\" name=\"Photo\"/><wp:cNvGraphicFramePr/><a:graphic><a:graphicData "
           "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic><pic:nvPicPr><pic:cNvPr id=\"1\" "
           "name=\"photo.png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip r:embed=\"" + rid +
           "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext " +
           ext + "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic></a:graphicData>"
           "</a:graphic></wp:anchor></w:drawing></w:r>";
}

// A photo set in front of the text over room its author left with empty
// lines, in a single-spaced paper that APA double-spaces.
std::string picture_in_front_of_the_text() {
    ::mq::testing::DocxBuilder b;
    const std::string anchor =
        floating_photo(photo_part(b),
                       "<wp:positionH relativeFrom=\"page\"><wp:posOffset>2514600</wp:posOffset></wp:positionH>", 190500,
                       2743200, 1828800, "<wp:wrapNone/>");
    const std::string single = "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
    std::string body = text("Reading Habits of First-Year Students", CENTRE);
    for (int i = 0; i < 3; ++i) body += text(BODY, single);
    body += para(run("The photo below shows the reading room.") + anchor, single);
    for (int i = 0; i < 10; ++i) body += text("", single);
    for (int i = 0; i < 12; ++i) body += text(BODY, single);
    return b.body(body + sect()).styles(styles()).bytes();
}

// A photo floating alone in its paragraph a little under its top, centred
// on the page with the text above and below it, and its caption under it,
// in a single-spaced paper that APA double-spaces: the paragraph now falls
// near a page's foot.
std::string floating_photo_over_its_caption() {
    ::mq::testing::DocxBuilder b;
    const std::string anchor =
        floating_photo(photo_part(b),
                       "<wp:positionH relativeFrom=\"page\"><wp:posOffset>2286000</wp:posOffset></wp:positionH>", 127000,
                       3200400, 2286000, "<wp:wrapTopAndBottom/>");
    const std::string single = "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
    std::string body = text("Reading Habits of First-Year Students", CENTRE);
    for (int i = 0; i < 7; ++i) body += text(BODY, single);
    body += para(anchor, single) + text("Figure 1. The reading room of the college library.", single);
    for (int i = 0; i < 8; ++i) body += text(BODY, single);
    return b.body(body + sect()).styles(styles()).bytes();
}

// An R-style essay whose section writes neither page size nor margins,
// with a plot set in the line nearly as wide as its text, which the
// conference guide sets in two columns.
std::string wide_plot_on_the_default_page() {
    ::mq::testing::DocxBuilder b;
    const std::string rid = photo_part(b);
    const std::string plot = inline_photo(rid, "cx=\"5334000\" cy=\"3200400\"", "Plot", "plot.png");
    std::string body;
    for (int i = 0; i < 4; ++i) body += text(BODY);
    body += para(plot) + text("Figure 1. Hours of reading per week.");
    for (int i = 0; i < 8; ++i) body += text(BODY);
    return b.body(body + "<w:sectPr/>").styles(styles()).bytes();
}

// A picture of `cx` × `cy` EMU behind the text with no wrapping, `below`
// EMU under the top of its paragraph, as a PDF converter writes a figure.
std::string photo_behind_the_text(const std::string& rid, long long below, long long cx, long long cy) {
    std::string run = floating_photo(rid, "<wp:positionH relativeFrom=\"column\"><wp:posOffset>0</wp:posOffset></wp:positionH>",
                                     below, cx, cy, "<wp:wrapNone/>");
    run.replace(run.find("behindDoc=\"0\""), 13, "behindDoc=\"1\"");
    return run;
}

// A paper converted from a PDF: its figure, as wide as the text and most of
// a page tall, floats behind it over a run of empty lines of exact height
// left as its room, its caption under them; the conference guide sets the
// text in two columns, where the picture scaled to the column leaves the
// rest of its room empty between it and its caption.
std::string figure_over_its_room_of_empty_lines() {
    ::mq::testing::DocxBuilder b;
    const std::string exact_line = "<w:spacing w:after=\"0\" w:line=\"20\" w:lineRule=\"exact\"/>";
    const std::string room_line = "<w:spacing w:after=\"0\" w:line=\"200\" w:lineRule=\"exact\"/>";
    std::string figure = para(photo_behind_the_text(photo_part(b), 25400, 5943600, 5029200), exact_line);
    for (int i = 0; i < 40; ++i) figure += text("", room_line);
    figure += text("Fig. 1. Hours of reading per week in each year group.");
    // The figure after the second of sixteen paragraphs of text.
    std::string body = distinct_body(16);
    std::size_t at = 0;
    for (int i = 0; i < 2; ++i) at = body.find("</w:p>", at) + 6;
    body.insert(at, figure);
    return b.body(body + sect()).styles(styles()).bytes();
}

// A centred picture on A4 with 1.25-inch margins and its caption centred
// in a floating text box as wide as the text, which APA sets on Letter
// with 1-inch margins.
std::string caption_box_as_wide_as_the_a4_text() {
    ::mq::testing::DocxBuilder b;
    const std::string rid = photo_part(b);
    const std::string photo = inline_photo(rid, "cx=\"2743200\" cy=\"1828800\"", "Photo", "photo.png");
    const std::string box_ext = "cx=\"5274310\" cy=\"320040\"";
    const std::string box =
        "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
        "relativeHeight=\"3\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos "
        "x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\"><wp:posOffset>0</wp:posOffset></wp:positionH>"
        "<wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>0</wp:posOffset></wp:positionV><wp:extent " + box_ext +
        "/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapTopAndBottom/><wp:docPr id=\"3\" name=\"Text Box "
        "3\"/><wp:cNvGraphicFramePr/><a:graphic><a:graphicData "
        "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp "
        "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:cNvSpPr "
        "txBox=\"1\"/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext " + box_ext +
        "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/></wps:spPr><wps:txbx><w:txbxContent>" +
        text("Figure 1. The reading room of the college library.", CENTRE) +
        "</w:txbxContent></wps:txbx><wps:bodyPr rot=\"0\" wrap=\"square\" lIns=\"0\" tIns=\"0\" rIns=\"0\" "
        "bIns=\"0\" anchor=\"t\"/></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
    const std::string a4 =
        "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" w:right=\"1800\" w:bottom=\"1440\" "
        "w:left=\"1800\" w:header=\"851\" w:footer=\"992\" w:gutter=\"0\"/></w:sectPr>";
    std::string body = text("Reading Habits of First-Year Students", CENTRE);
    for (int i = 0; i < 3; ++i) body += text(BODY);
    body += para(photo, CENTRE) + para(box);
    for (int i = 0; i < 4; ++i) body += text(BODY);
    return b.body(body + a4).styles(styles()).bytes();
}

// A photo its author set under a paragraph of text, floating 80 pt below
// that paragraph's top with the text above and below it, its caption under
// the paragraph, in a single-spaced paper APA double-spaces: the paragraph
// grows past the offset and runs on to the next page. LibreOffice draws the
// unmended copy with the photo among the paragraph's lines and reports no
// kind for it; the entry holds that the photo set apart by its caption
// draws clean and that a second fix writes nothing.
std::string photo_far_below_a_paragraph_of_text() {
    ::mq::testing::DocxBuilder b;
    const std::string anchor =
        floating_photo(photo_part(b), "<wp:positionH relativeFrom=\"column\"><wp:posOffset>1600200</wp:posOffset></wp:positionH>",
                       1016000, 2743200, 1371600, "<wp:wrapTopAndBottom/>");
    const std::string single = "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
    std::string body = text("Reading Habits of First-Year Students", CENTRE);
    for (int i = 0; i < 5; ++i) body += text(BODY, single);
    body += para(run(BODY + " " + BODY + " " + BODY) + anchor, single);
    body += text("Figure 1. The reading room of the college library.", single);
    for (int i = 0; i < 10; ++i) body += text(BODY, single);
    return b.body(body + sect()).styles(styles()).bytes();
}

// A table of six columns as wide as the text of a page with 0.75-inch
// margins, each column holding a word that needs most of its width, which
// APA narrows to one-inch margins: too narrow for the six words side by
// side.
std::string table_of_words_longer_than_the_narrowed_text() {
    const auto cell = [](const std::string& t) {
        return "<w:tc><w:tcPr><w:tcW w:w=\"1680\" w:type=\"dxa\"/></w:tcPr>" + text(t) + "</w:tc>";
    };
    std::string rows = "<w:tr>", grid;
    for (int i = 1; i <= 6; ++i) {
        rows += cell("Year " + std::to_string(i));
        grid += "<w:gridCol w:w=\"1680\"/>";
    }
    rows += "</w:tr>";
    for (const char* word : {"Commitments", "Commitment"}) {
        rows += "<w:tr>";
        for (int i = 0; i < 6; ++i) rows += cell(word);
        rows += "</w:tr>";
    }
    const std::string table =
        "<w:tbl><w:tblPr><w:tblW w:w=\"10080\" w:type=\"dxa\"/><w:tblBorders><w:top w:val=\"single\" "
        "w:sz=\"4\"/><w:bottom w:val=\"single\" w:sz=\"4\"/></w:tblBorders></w:tblPr><w:tblGrid>" +
        grid + "</w:tblGrid>" + rows + "</w:tbl>";
    const std::string narrow_margins =
        "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1080\" w:right=\"1080\" "
        "w:bottom=\"1080\" w:left=\"1080\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
    std::string body = text("Reading Habits of First-Year Students", CENTRE);
    for (int i = 0; i < 2; ++i) body += text(BODY);
    body += table + text("");
    for (int i = 0; i < 2; ++i) body += text(BODY);
    return ::mq::testing::DocxBuilder().body(body + narrow_margins).styles(styles()).bytes();
}

// A tall chart set in the line of a paragraph of a template's body style at
// 0.95 of a line, under a paragraph of that style, which APA double-spaces.
std::string chart_in_a_tight_line() {
    ::mq::testing::DocxBuilder b;
    const std::string rid = photo_part(b);
    const std::string chart = inline_photo(rid, "cx=\"3200400\" cy=\"3200400\"", "Chart", "photo.png");
    const std::string body_text =
        "<w:style w:type=\"paragraph\" w:styleId=\"BodyText\"><w:name w:val=\"Body Text\"/><w:basedOn "
        "w:val=\"Normal\"/><w:pPr><w:spacing w:after=\"120\" w:line=\"228\" w:lineRule=\"auto\"/></w:pPr></w:style>";
    const std::string style = "<w:pStyle w:val=\"BodyText\"/>";
    std::string body = text("Reading Habits of First-Year Students", CENTRE);
    for (int i = 0; i < 2; ++i) body += text(BODY, style);
    body += para(chart, style) + text("Figure 1. Hours of reading per week.", style);
    for (int i = 0; i < 3; ++i) body += text(BODY, style);
    return b.body(body + sect()).styles(styles(body_text)).bytes();
}

// A table and its caption in a text box as wide as the text, placed at the
// head of the page against the margin (as thesis templates float them), in
// a paper the conference guide sets in two columns.
std::string table_boxed_at_the_page_head() {
    std::string rows;
    for (const char* r : {"Measure", "Reading hours", "Confidence"}) {
        rows += "<w:tr>";
        for (const char* c : {r, "Numbered", "Weekly"})
            rows += "<w:tc><w:tcPr><w:tcW w:w=\"2800\" w:type=\"dxa\"/></w:tcPr>" + text(c) + "</w:tc>";
        rows += "</w:tr>";
    }
    const std::string table =
        "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/>"
        "<w:bottom w:val=\"single\" w:sz=\"4\"/><w:insideH w:val=\"single\" w:sz=\"4\"/><w:insideV "
        "w:val=\"single\" w:sz=\"4\"/></w:tblBorders></w:tblPr><w:tblGrid><w:gridCol w:w=\"2800\"/><w:gridCol "
        "w:w=\"2800\"/><w:gridCol w:w=\"2800\"/></w:tblGrid>" + rows + "</w:tbl>";
    const std::string ext = "cx=\"5486400\" cy=\"1371600\"";
    const std::string box =
        "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"114300\" distR=\"114300\" simplePos=\"0\" "
        "relativeHeight=\"3\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"0\"><wp:simplePos "
        "x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\"><wp:align>center</wp:align></wp:positionH>"
        "<wp:positionV relativeFrom=\"margin\"><wp:align>top</wp:align></wp:positionV><wp:extent " + ext +
        "/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapTopAndBottom/><wp:docPr id=\"3\" name=\"Text Box "
        "3\"/><wp:cNvGraphicFramePr/><a:graphic><a:graphicData "
        "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp "
        "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:cNvSpPr "
        "txBox=\"1\"/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext " + ext +
        "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/></wps:spPr><wps:txbx><w:txbxContent>" +
        text("Table 1. Weekly reading hours and confidence.") + table +
        "</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
    std::string body;
    for (int i = 0; i < 5; ++i) body += text(BODY);
    body += para(run("Table 1 sets the hours beside the confidence each year group reported.") + box);
    for (int i = 0; i < 12; ++i) body += text(BODY);
    return ::mq::testing::DocxBuilder().body(body + sect()).styles(styles()).bytes();
}

// A text box of `cx` EMU across holding `caption`, placed at the column's
// left edge and `below` EMU under its paragraph's top, in front of the text.
std::string caption_box(const std::string& caption, long long below, long long cx, long long h = 0) {
    const std::string ext = "cx=\"" + std::to_string(cx) + "\" cy=\"274320\"";
    return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"114300\" distR=\"114300\" simplePos=\"0\" "
           "relativeHeight=\"4\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos "
           "x=\"0\" y=\"0\"/><wp:positionH relativeFrom=\"column\"><wp:posOffset>" + std::to_string(h) +
           "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"paragraph\"><wp:posOffset>" + std::to_string(below) +
           "</wp:posOffset></wp:positionV><wp:extent " + ext +
           "/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/><wp:wrapNone/><wp:docPr id=\"4\" "
           "name=\"Text Box 4\"/><wp:cNvGraphicFramePr/><a:graphic><a:graphicData "
           "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp "
           "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:cNvSpPr "
           "txBox=\"1\"/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext " + ext +
           "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/></wps:spPr><wps:txbx><w:txbxContent>" +
           text(caption) +
           "</w:txbxContent></wps:txbx><wps:bodyPr rot=\"0\" wrap=\"square\" lIns=\"0\" tIns=\"0\" rIns=\"0\" "
           "bIns=\"0\" anchor=\"t\"/></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

// A conference paper in two columns whose plot is placed at the head of
// the page against the margin, the text wrapped around it, and whose
// caption is a text box set by the paragraph under the plot, as the
// conference templates place figures; fixed under APA, which sets one
// column.
std::string plot_at_the_page_head_with_its_caption_box() {
    ::mq::testing::DocxBuilder b;
    const std::string plot =
        floating_photo(photo_part(b), "<wp:positionH relativeFrom=\"margin\"><wp:align>left</wp:align></wp:positionH>",
                       0, 3200400, 1828800, "<wp:wrapSquare wrapText=\"bothSides\"/>");
    const std::string at_the_head = "<wp:positionV relativeFrom=\"margin\"><wp:align>top</wp:align></wp:positionV>";
    // A line's room between the plot and the text under it, for its caption.
    std::string placed = plot;
    placed.replace(placed.find("distB=\"0\""), 9, "distB=\"228600\"");
    const std::size_t from = placed.find("<wp:positionV"), to = placed.find("</wp:positionV>") + 15;
    placed.replace(from, to - from, at_the_head);
    const std::string columns =
        "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1080\" w:right=\"936\" w:bottom=\"1440\" "
        "w:left=\"936\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/><w:cols w:num=\"2\" w:space=\"288\"/></w:sectPr>";
    const std::string single = "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
    // The caption box is set 284 pt above its paragraph's top, under the
    // plot at the head of the first column, five paragraphs above.
    const std::string paras = distinct_body(17);
    std::size_t third = 0;
    for (int i = 0; i < 5; ++i) third = paras.find("</w:p>", third) + 6;
    std::string body = paras.substr(0, third) +
                       para(caption_box("Fig. 1. Hours of reading per week.", -3606800, 3200400) + placed +
                                run("The plot above sets the hours of reading against the week of term."),
                            single) +
                       paras.substr(third);
    return b.body(body + columns).styles(styles()).bytes();
}

// A one-column report with two charts side by side under a paragraph of
// text, set behind the text with no wrapping over empty lines left as room
// for them, each labelled "Figure 1" / "Figure 2" by a small text box
// anchored in the first empty line and placed under its chart, as Word
// users drag labels under charts; fixed under IEEE, which sets two
// columns, where the two no longer fit side by side: the right chart,
// brought inside the column, lies over the left one. The entry holds that
// the charts set in the text, one under the other with their labels under
// them and the room taken out, draw clean and that a second fix writes
// nothing.
std::string charts_side_by_side_with_label_boxes() {
    ::mq::testing::DocxBuilder b;
    const std::string rid = photo_part(b);
    const auto chart = [&](long long h) {
        std::string a = floating_photo(rid, "<wp:positionH relativeFrom=\"column\"><wp:posOffset>" + std::to_string(h) +
                                                "</wp:posOffset></wp:positionH>",
                                       1016000, 2743200, 1828800, "<wp:wrapNone/>");
        a.replace(a.find("behindDoc=\"0\""), 13, "behindDoc=\"1\"");
        return a;
    };
    const std::string single = "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
    std::string body;
    for (int i = 0; i < 3; ++i) body += text(BODY, single);
    body += para(run(BODY + " As Figures 1 and 2 show, most read less than an hour.") + chart(3200400) + chart(0), single);
    body += para(caption_box("Figure 2", 2045000, 1371600, 3886200) + caption_box("Figure 1", 2045000, 1371600, 685800),
                 single);
    for (int i = 0; i < 12; ++i) body += text("", single);
    for (int i = 0; i < 12; ++i) body += text(BODY, single);
    return b.body(body + sect()).styles(styles()).bytes();
}

// A board's photo and its caption grouped in the older drawing form,
// anchored in the right column's first paragraph after a column break and
// placed against the page over the left column's foot, below the text its
// author ended there: the conference guide's wider margins and line
// spacing carry that text down under the board.
std::string older_drawing_placed_across_into_the_left_column() {
    ::mq::testing::DocxBuilder b;
    const std::string rid = photo_part(b);
    const std::string group =
        "<w:r><w:pict><v:shapetype id=\"_x0000_t75\" coordsize=\"21600,21600\" o:spt=\"75\" "
        "path=\"m,l,21600r21600,l21600,xe\" filled=\"f\" stroked=\"f\"/>"
        "<v:group style=\"position:absolute;margin-left:36pt;margin-top:345pt;width:220pt;height:160pt;z-index:2;"
        "mso-position-horizontal-relative:page\" coordorigin=\"0,0\" coordsize=\"4800,3400\">"
        "<v:shape type=\"#_x0000_t75\" style=\"position:absolute;left:0;top:0;width:4800;height:3000\">"
        "<v:imagedata r:id=\"" + rid + "\" o:title=\"\"/></v:shape>"
        "<v:shape style=\"position:absolute;left:0;top:3100;width:4800;height:300\" filled=\"f\" "
        "stroked=\"f\"><v:textbox inset=\"0,0,0,0\"><w:txbxContent>" + text("Fig. 1. The sensor board.") +
        "</w:txbxContent></v:textbox></v:shape><w10:wrap xmlns:w10=\"urn:schemas-microsoft-com:office:word\" "
        "anchorx=\"page\"/></v:group></w:pict></w:r>";
    const std::string single = "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
    const std::string times = "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"20\"/>";
    std::string body;
    for (int i = 0; i < 7; ++i) body += para(run(BODY, times), single);
    body += para("<w:r><w:br w:type=\"column\"/></w:r>", single);
    body += para(group + run("The board reads the sensors and sends their values on.", times), single);
    for (int i = 0; i < 3; ++i) body += para(run(BODY, times), single);
    const std::string a4_columns =
        "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"720\" w:right=\"720\" w:bottom=\"720\" "
        "w:left=\"720\" w:header=\"360\" w:footer=\"360\" w:gutter=\"0\"/><w:cols w:num=\"2\" w:space=\"720\"/>"
        "</w:sectPr>";
    return b.body(body + a4_columns).styles(styles()).bytes();
}

// How many page fields a package's headers and footers hold, and whether
// its body holds a floating table.
// A thesis title page on A4 with its crest, and a dedication its template
// sets at the page's foot with empty lines, above the author's page break;
// the author's name is typed, or filled in the template's field for it.
std::string title_page_with_a_dedication_at_its_foot(bool name_in_a_field = false) {
    ::mq::testing::DocxBuilder b;
    const std::string crest = inline_photo(photo_part(b), "cx=\"2266000\" cy=\"1400000\"", "Crest", "photo.png");
    const std::string details = "<w:pStyle w:val=\"CoverPageDetails\"/>";
    const std::string dedication = "<w:pStyle w:val=\"Dedication\"/>";
    // The template's name field: a content control around the line.
    const std::string name = name_in_a_field ? "<w:sdt><w:sdtPr><w:alias w:val=\"Author\"/></w:sdtPr><w:sdtContent>" +
                                                   text("Jordan A. Lee", details) + "</w:sdtContent></w:sdt>"
                                             : text("Jordan A. Lee", details);
    std::string body = text("") + text("") + text("Reading Habits of First-Year Students", "<w:pStyle w:val=\"Title\"/>") +
                       text("") + para(crest, details) + text("") + name + text("") +
                       text("This dissertation is submitted for the degree of Doctor of Philosophy", details) +
                       text("May 2020", details) + text("Department of Educational Research", details);
    for (int i = 0; i < 5; ++i) body += text("");
    body += text("For my parents", dedication) + text("who taught me to read", dedication) + text("") + text("") +
            PAGE_BREAK + text("Declaration", "<w:pStyle w:val=\"Heading1\"/>") + distinct_body(4);
    const std::string a4 =
        "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" w:right=\"1134\" w:bottom=\"1134\" "
        "w:left=\"2268\" w:header=\"709\" w:footer=\"709\" w:gutter=\"0\"/></w:sectPr>";
    const std::string thesis_styles =
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>"
        "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/><w:pPr>"
        "<w:spacing w:before=\"240\"/></w:pPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:name w:val=\"Title\"/><w:basedOn w:val=\"Normal\"/>"
        "<w:pPr><w:spacing w:after=\"300\"/><w:contextualSpacing/><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:sz "
        "w:val=\"52\"/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:customStyle=\"1\" w:styleId=\"CoverPageDetails\"><w:name w:val=\"Cover Page "
        "Details\"/><w:basedOn w:val=\"Normal\"/><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/><w:sz "
        "w:val=\"32\"/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:customStyle=\"1\" w:styleId=\"Dedication\"><w:name w:val=\"Dedication\"/>"
        "<w:basedOn w:val=\"Normal\"/><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:i/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/><w:basedOn "
        "w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr>"
        "</w:style>";
    return b.body(body + a4).styles(thesis_styles).bytes();
}

// A chart floating at the right of an empty paragraph of a one-column
// report, the text running beside it, and its caption a text box anchored in an empty
// paragraph beside it, placed by its own offset to stand under the chart,
// as Word users caption charts; fixed under IEEE, whose column leaves no
// room beside the chart scaled to it, which is set in the line.
std::string chart_with_its_caption_box_under_it() {
    ::mq::testing::DocxBuilder b;
    const std::string chart =
        floating_photo(photo_part(b), "<wp:positionH relativeFrom=\"column\"><wp:posOffset>3200400</wp:posOffset></wp:positionH>",
                       12700, 2743200, 2286000, "<wp:wrapThrough wrapText=\"bothSides\"><wp:wrapPolygon edited=\"0\"><wp:start x=\"0\" y=\"0\"/>"
                       "<wp:lineTo x=\"0\" y=\"21600\"/><wp:lineTo x=\"21600\" y=\"21600\"/><wp:lineTo x=\"21600\" "
                       "y=\"0\"/><wp:lineTo x=\"0\" y=\"0\"/></wp:wrapPolygon></wp:wrapThrough>");
    const std::string single = "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
    std::string body = distinct_body(5);
    // Two empty lines run beside the chart; the caption's paragraph is the
    // third, its box set at the chart's foot, the text kept above and
    // below it.
    std::string box = caption_box("Figure 1. Hours of reading per week by year group.", 2006600, 2743200, 3200400);
    box.replace(box.find("<wp:wrapNone/>"), 14, "<wp:wrapTopAndBottom/>");
    body += para(chart, single) + text("", single) + text("", single) + para(box, single);
    body += distinct_body(14);
    return b.body(body + sect()).styles(styles()).bytes();
}

int page_fields_in_headers(const std::string& path) {
    int n = 0;
    for (const docx::zip::Member& m : docx::zip::read_archive(read_file_bytes(path))) {
        if (!m.name.starts_with("word/header") && !m.name.starts_with("word/footer")) continue;
        for (std::size_t at = m.data.find(" PAGE "); at != std::string::npos; at = m.data.find(" PAGE ", at + 1)) ++n;
    }
    return n;
}
bool second_number_written(const std::string& paper, const std::string& copy) {
    return page_fields_in_headers(copy) > page_fields_in_headers(paper);
}
bool table_left_floating(const std::string&, const std::string& copy) {
    for (const docx::zip::Member& m : docx::zip::read_archive(read_file_bytes(copy)))
        if (m.name == "word/document.xml") return m.data.find("tblpPr") != std::string::npos;
    return false;
}

// The copy's caption still stands in its text box, placed by its offset
// from its paragraph: the page draws it apart from its picture, among the
// text (the comparison reads no text box as a caption).
bool caption_left_in_its_box(const std::string&, const std::string& copy) {
    for (const docx::zip::Member& m : docx::zip::read_archive(read_file_bytes(copy)))
        if (m.name == "word/document.xml") return m.data.find("txbxContent") != std::string::npos;
    return false;
}

struct Fault {
    std::string name, guide;
    std::function<std::string()> paper;
    std::vector<render::Kind> shows;  // reported today, each at least once
    std::string mended_by;
    // Narrows what the fix's summary allows where the summary says too much.
    std::function<void(render::Allowances&)> narrow = {};
    // The fault on the XML, where LibreOffice draws the case otherwise than Word.
    std::function<bool(const std::string& paper, const std::string& copy)> in_xml = {};
};

// The pPr of the first empty "Heading1" paragraph, serialised.
std::string empty_heading_ppr(const std::string& path) {
    docx::Document doc = docx::Document::open(path);
    for (const docx::Element& p : doc.body().descendants(docx::w("p"))) {
        const docx::Element ppr = p.child(docx::w("pPr"));
        if (!ppr.child(docx::w("pStyle")).attr_is(docx::w("val"), "Heading1")) continue;
        if (!p.descendants(docx::w("t")).empty()) continue;
        std::string out;
        for (const docx::Element& c : ppr.children()) {
            out += std::string(c.local_name()) + "(";
            for (const auto& [k, v] : c.attributes()) out += k + "=" + v + " ";
            out += ")";
        }
        return out;
    }
    return "no empty heading";
}

// An APA body with a numbered and a bulleted list, each item one sentence
// long enough to wrap under its label.
std::string apa_body_with_lists() {
    const std::string numbering =
        list_numbering("%1.") +
        "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
        "<w:lvlText w:val=\"\u2022\"/><w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"1080\" w:hanging=\"360\"/>"
        "</w:pPr></w:lvl></w:abstractNum><w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>";
    static const char* const opening[] = {"First,", "Second,", "Third,", "Fourth,", "Fifth,",
                                           "Sixth,", "Seventh,", "Eighth,", "Ninth,", "Tenth,"};
    std::size_t n = 0;
    auto line = [&](const std::string& ppr = {}) { return text(std::string(opening[n++]) + " " + BODY, ppr); };
    std::string b = line() + line();
    for (int id : {1, 2}) {
        for (int i = 0; i < 3; ++i) b += line(numbered(id));
        b += line();
    }
    return ::mq::testing::DocxBuilder().body(b + sect()).numbering(numbering).styles(styles()).bytes();
}

// An APA title page, the abstract after it (after a typed page break when
// `typed_break`), then the body on a page of its own.
std::string title_page_then_abstract(bool typed_break) {
    std::string b;
    for (const char* line : {"Reading Habits of First-Year Students", "Jordan A. Lee", "Northfield College",
                             "PSY 101: Introduction to Psychology", "Dr. Maria Santos", "October 14, 2024"})
        b += text(line, CENTRE);
    if (typed_break) b += PAGE_BREAK;
    b += para(run("Abstract", "<w:b/>"), CENTRE) + text(BODY) + PAGE_BREAK + text(BODY) + text(BODY) + sect();
    return ::mq::testing::DocxBuilder().body(b).styles(styles()).bytes();
}

// A plain "Table 1" caption line and its title above a small table.
std::string caption_above_table() {
    const std::string cell = "<w:tc><w:p><w:r><w:t>12</w:t></w:r></w:p></w:tc>";
    const std::string table = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tr>" + cell + cell +
                              "</w:tr><w:tr>" + cell + cell + "</w:tr></w:tbl>";
    return ::mq::testing::DocxBuilder()
        .body(text(BODY) + text(BODY) + text("Table 1") + text("Hours of Reading per Week") + table + text(BODY) +
              sect())
        .styles(styles())
        .bytes();
}

// True when the copy's "Table 1" line has a first-line indent: a caption
// sits flush left.
bool caption_indented(const std::string&, const std::string& copy) {
    docx::Document doc = docx::Document::open(copy);
    for (const docx::Paragraph& p : doc.paragraphs()) {
        if (p.text() != "Table 1") continue;
        const docx::Element ind = p.ppr().child(docx::w("ind"));
        if (ind && ind.attr(docx::w("firstLine")).value_or("0") != "0") return true;
    }
    return false;
}

// True when a list item of the copy has an indent of its own.
bool list_item_indented(const std::string&, const std::string& copy) {
    docx::Document doc = docx::Document::open(copy);
    for (const docx::Paragraph& p : doc.paragraphs())
        if (p.ppr().child(docx::w("numPr")) && p.ppr().child(docx::w("ind"))) return true;
    return false;
}

// An APA body with a numbered list whose second item goes on in a further
// paragraph under its text, numbering switched off as Word writes it.
const std::string FURTHER = "The item goes on here, under its text, as the paper's author set it in the list.";
std::string apa_list_with_a_further_paragraph() {
    std::string b = text(BODY) + text(BODY);
    for (int i = 0; i < 2; ++i) b += text(BODY, numbered(1));
    b += text(FURTHER, numbered(0) + "<w:ind w:left=\"720\" w:hanging=\"0\"/>") + text(BODY, numbered(1)) +
         text(BODY) + sect();
    return ::mq::testing::DocxBuilder().body(b).numbering(list_numbering("%1.")).styles(styles()).bytes();
}

// True when the further paragraph's indents differ between paper and copy.
bool further_paragraph_moved(const std::string& paper, const std::string& copy) {
    auto indents = [](const std::string& path) {
        docx::Document doc = docx::Document::open(path);
        for (const docx::Paragraph& p : doc.paragraphs())
            if (p.text() == FURTHER) {
                std::string out;
                for (const auto& [k, v] : p.ppr().child(docx::w("ind")).attributes()) out += k + "=" + v + " ";
                return out;
            }
        return std::string("no such paragraph");
    };
    return indents(paper) != indents(copy);
}

// An MLA first page: the heading block flush left by default, the title
// centred, the body below; with `abstract`, an "Abstract" on that page too.
std::string mla_first_page(bool abstract) {
    std::string b;
    for (const char* line : {"Ana M\u00fcller", "Professor Daniel Hart", "English 101", "3 March 2024"}) b += text(line);
    b += text("Reading at Night and the First-Year Student", CENTRE);
    if (abstract) b += text("Abstract", CENTRE) + text(BODY);
    // Pages enough for the running head to be drawn as one.
    for (int i = 0; i < 16; ++i) b += text(BODY);
    return ::mq::testing::DocxBuilder().body(b + sect()).styles(styles()).bytes();
}

// The alignment Word shows on the copy's paragraph holding `line`, or on
// its running head's first text, with the surname it bears.
std::string copy_alignment_of(const std::string& copy, const std::string& line) {
    docx::Document doc = docx::Document::open(copy);
    for (const docx::Paragraph& p : doc.paragraphs())
        if (p.text() == line) return p.ppr().child(docx::w("jc")).attr(docx::w("val")).value_or("left");
    return "no such line";
}
bool mla_first_page_changed(const std::string&, const std::string& copy) {
    bool header_surname = false;
    for (const docx::zip::Member& m : docx::zip::read_archive(read_file_bytes(copy)))
        if (m.name.starts_with("word/header"))
            header_surname = header_surname || std::string_view(m.data).find("M\u00fcller") != std::string_view::npos;
    return copy_alignment_of(copy, "Ana M\u00fcller") != "left" ||
           copy_alignment_of(copy, "Professor Daniel Hart") != "left" ||
           copy_alignment_of(copy, "Reading at Night and the First-Year Student") != "center" || !header_surname;
}

// The cover's lines under its title keep their centring, and the running
// head takes the writer's name, never the date.
bool cover_lines_changed(const std::string&, const std::string& copy) {
    bool date_in_head = false, name_in_head = false;
    for (const docx::zip::Member& m : docx::zip::read_archive(read_file_bytes(copy)))
        if (m.name.starts_with("word/header")) {
            date_in_head = date_in_head || std::string_view(m.data).find("\u5e74") != std::string_view::npos;
            name_in_head = name_in_head || std::string_view(m.data).find(">Lee") != std::string_view::npos;
        }
    return copy_alignment_of(copy, "Jordan A. Lee") != "center" ||
           copy_alignment_of(copy, "\u4e8c\u3007\u4e8c\u4e8c\u5e74\u516d\u6708") != "center" || date_in_head ||
           !name_in_head;
}

// An APA body with a log typed as tab-separated rows (key, address, time)
// against tab stops of their own, as students paste them from a terminal.
std::string apa_body_with_tab_rows() {
    const std::string stops = "<w:tabs><w:tab w:val=\"left\" w:pos=\"1080\"/><w:tab w:val=\"left\" w:pos=\"2880\"/></w:tabs>";
    std::string b = text(BODY) + text(BODY);
    static const std::array<std::array<const char*, 3>, 3> rows{{{"great bro", "Hemant", "3.24305796623"},
                                                                 {"forward", "10.0.0.225", "3.41239809990"},
                                                                 {"turn left", "10.0.0.165", "3.78674411774"}}};
    for (const auto& row : rows)
        b += para(run(row[0]) + "<w:r><w:tab/></w:r>" + run(row[1]) + "<w:r><w:tab/></w:r>" + run(row[2]), stops);
    b += text(BODY) + sect();
    return ::mq::testing::DocxBuilder().body(b).styles(styles()).bytes();
}

// True when a row of the copy laid out with tabs has a first-line indent.
bool tab_row_indented(const std::string&, const std::string& copy) {
    docx::Document doc = docx::Document::open(copy);
    for (const docx::Paragraph& p : doc.paragraphs()) {
        const std::string t = p.text();
        if (t.find('\t') == std::string::npos || t.starts_with('\t')) continue;
        const docx::Element ind = p.ppr().child(docx::w("ind"));
        if (ind && ind.attr(docx::w("firstLine")).value_or("0") != "0") return true;
    }
    return false;
}

// A table of contents on an A4 page with narrow margins, each entry's page
// number at a right tab stop (leader dots) on the text edge, set on the
// entry or by its style; the body after it. Letter with 1-inch margins is
// narrower: a stop left beyond the edge draws the dots to the margin and
// no number.
std::string contents_at_the_a4_edge() {
    const std::string dots = "<w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"9638\"/></w:tabs>";
    const std::string toc_styles =
        "<w:style w:type=\"paragraph\" w:styleId=\"TOC1\"><w:name w:val=\"toc 1\"/><w:basedOn w:val=\"Normal\"/>"
        "<w:pPr>" + dots + "</w:pPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"TOC2\"><w:name w:val=\"toc 2\"/><w:basedOn w:val=\"Normal\"/>"
        "<w:pPr><w:ind w:left=\"420\"/></w:pPr></w:style>";
    std::string b = text("Contents", CENTRE);
    static const std::array<std::array<const char*, 3>, 4> entries{{{"TOC1", "Introduction", "12"},
                                                                   {"TOC2", "Reading at night", "14"},
                                                                   {"TOC2", "Reading in the library", "17"},
                                                                   {"TOC1", "Method", "23"}}};
    for (const auto& [style, title, page] : entries)
        b += para(run(title) + "<w:r><w:tab/></w:r>" + run(page),
                  "<w:pStyle w:val=\"" + std::string(style) + "\"/>" + (std::string(style) == "TOC2" ? dots : ""));
    b += PAGE_BREAK + text(BODY) + text(BODY) + text(BODY) +
         "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" w:right=\"1134\" "
         "w:bottom=\"1134\" w:left=\"1134\" w:header=\"567\" w:footer=\"567\" w:gutter=\"0\"/></w:sectPr>";
    // As Word 2013 and later save: no tab stop reaches past the margin.
    const std::string word_2013 =
        "<w:compat><w:compatSetting w:name=\"compatibilityMode\" w:uri=\"http://schemas.microsoft.com/office/word\" "
        "w:val=\"15\"/></w:compat>";
    return ::mq::testing::DocxBuilder().body(b).styles(styles(toc_styles)).settings(word_2013).bytes();
}

const std::vector<Fault>& faults() {
    static const std::vector<Fault> all{
        {"a numbered list with a Shift+Enter line inside an item", "APA-Student",
         [] {
             return ::mq::testing::DocxBuilder()
                 .body(text(BODY) + para(run("Reading at night") + "<w:r><w:br/></w:r>" + run("before sleep"), numbered(1)) +
                       text("Reading on the way to classes", numbered(1)) + text("Reading in the library", numbered(1)) +
                       text(BODY) + sect())
                 .numbering(list_numbering("%1."))
                 .styles(styles())
                 .bytes();
         },
         {},
         "The body writers touch only body text",
         {},
         // Word numbers the new paragraph too.
         [](const std::string& paper, const std::string& copy) {
             return testing::xml_differences(testing::xml_drawn(paper), testing::xml_drawn(copy))
                        .count("xml_numbered_paragraphs") > 0;
         }},
        {"a centred title page without an abstract", "APA-Student",
         [] {
             std::string b;
             for (const char* line : {"Reading Habits of First-Year Students", "Jordan A. Lee", "Northfield College",
                                      "PSY 101: Introduction to Psychology", "Dr. Maria Santos", "October 14, 2024"})
                 b += text(line, CENTRE);
             b += PAGE_BREAK + text(BODY, "<w:jc w:val=\"both\"/>") + text(BODY, "<w:jc w:val=\"both\"/>") + sect();
             return ::mq::testing::DocxBuilder().body(b).styles(styles()).bytes();
         },
         {},
         "The body writers touch only body text"},
        {"a one-column title section before the body the fix sets in two columns", "IEEE-Conference",
         [] {
             const std::string title_sect = sect("<w:type w:val=\"continuous\"/>");
             std::string b = text("Reading Habits of First-Year Engineering Students", CENTRE) +
                             text("Jordan A. Lee, Northfield College", CENTRE) +
                             para(run("Abstract\u2014This paper surveys reading habits."), CENTRE + title_sect);
             for (int i = 0; i < 6; ++i) b += text(BODY, "<w:jc w:val=\"both\"/>");
             b += sect("<w:type w:val=\"continuous\"/>");
             return ::mq::testing::DocxBuilder().body(b).styles(styles()).bytes();
         },
         {},
         "Columns, headers and tables as a careful editor would set them"},
        {"a reference list of one entry numbered by Word's list numbering", "IEEE-Conference",
         [] {
             return ::mq::testing::DocxBuilder()
                 .body(two_columns_of_body() + text("References", CENTRE) +
                       text("A. Smith, \u201cReading for pleasure,\u201d J. Read., vol. 2, pp. 1\u20139, 2020.",
                            numbered(1)) +
                       sect())
                 .numbering(list_numbering("[%1]"))
                 .styles(styles())
                 .bytes();
         },
         // Word's "[%1]" is the marker now, so none is typed beside it. The
         // heading stays centred in its column, as IEEE sets it; the
         // comparison still takes a centred line that leaves the page's width
         // for a column for a title set in columns.
         {render::Kind::columns_changed},
         "Render proof"},
        {"\"References\" in an IEEE Heading 5", "IEEE-Conference",
         [] {
             const std::string heading5 =
                 "<w:style w:type=\"paragraph\" w:styleId=\"Heading5\"><w:name w:val=\"heading 5\"/>"
                 "<w:basedOn w:val=\"Normal\"/><w:pPr><w:jc w:val=\"center\"/><w:outlineLvl w:val=\"4\"/></w:pPr>"
                 "<w:rPr><w:smallCaps/></w:rPr></w:style>";
             return ::mq::testing::DocxBuilder()
                 .body(two_columns_of_body() + text("References", "<w:pStyle w:val=\"Heading5\"/>") +
                       text("[1] A. Smith, \u201cReading for pleasure,\u201d J. Read., vol. 2, pp. 1\u20139, 2020.") +
                       text("[2] B. Jones, \u201cReading at night,\u201d J. Read., vol. 3, pp. 4\u20138, 2021.") + sect())
                 .styles(styles(heading5))
                 .bytes();
         },
         // Centred in its column, as above.
         {render::Kind::columns_changed},
         "Render proof",
         // The fix reports formatting headings; References is no run-in
         // heading, so neither its end mark nor its alignment is allowed.
         [](render::Allowances& a) {
             a.heading_end_marks = false;
             a.realigned_lines = 0;
         }},
        {"a run-in abstract in the Abstract style, fixed under APA", "APA-Student",
         [] {
             const std::string abstract_style =
                 "<w:style w:type=\"paragraph\" w:styleId=\"Abstract\"><w:name w:val=\"Abstract\"/>"
                 "<w:basedOn w:val=\"Normal\"/><w:pPr><w:jc w:val=\"both\"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>";
             return ::mq::testing::DocxBuilder()
                 .body(text("Reading Habits of First-Year Students", CENTRE) + text("Jordan A. Lee", CENTRE) +
                       text("Abstract\u2014" + BODY + " " + BODY, "<w:pStyle w:val=\"Abstract\"/>") + text(BODY) +
                       text(BODY) + sect())
                 .styles(styles(abstract_style))
                 .bytes();
         },
         {},
         "Render proof: every fix held against the original as LibreOffice draws it"},
        {"an empty Heading 1 paragraph that carries a section break", "APA-Student",
         [] {
             const std::string heading1 =
                 "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
                 "<w:basedOn w:val=\"Normal\"/><w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr>"
                 "<w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>";
             return ::mq::testing::DocxBuilder()
                 .body(text(BODY) + para("", "<w:pStyle w:val=\"Heading1\"/>" + sect()) +
                       text("Introduction", "<w:pStyle w:val=\"Heading1\"/>") + text(BODY) +
                       text("Method", "<w:pStyle w:val=\"Heading1\"/>") + text(BODY) + sect())
                 .numbering(list_numbering("Chapter %1"))
                 .styles(styles(heading1))
                 .bytes();
         },
         {},
         "References and headings on real papers",
         {},
         // Word draws the label of an empty numbered heading; the fix must
         // leave that paragraph exactly as it was.
         [](const std::string& paper, const std::string& copy) {
             return empty_heading_ppr(paper) != empty_heading_ppr(copy);
         }},
        {"a title page, a typed page break and the abstract", "APA-Student", [] { return title_page_then_abstract(true); },
         {}, "References and headings on real papers"},
        {"a title page and the abstract right after it", "APA-Student", [] { return title_page_then_abstract(false); },
         {}, "References and headings on real papers"},
        {"a plain \"Table 1\" caption above a table, fixed under APA", "APA-Student", caption_above_table, {},
         "References and headings on real papers", {}, caption_indented},
        {"a numbered and a bulleted list in an APA body", "APA-Student", apa_body_with_lists, {},
         "The body writers touch only body text", {}, list_item_indented},
        {"a list item's further paragraph under its text in an APA body", "APA-Student",
         apa_list_with_a_further_paragraph, {}, "The body writers touch only body text", {}, further_paragraph_moved},
        {"rows of a log laid out with tabs in an APA body", "APA-Student", apa_body_with_tab_rows, {},
         "The body writers touch only body text", {}, tab_row_indented},
        {"an MLA heading block and title", "MLA", [] { return mla_first_page(false); }, {},
         "The body writers touch only body text", {}, mla_first_page_changed},
        {"an MLA heading block and title with an abstract on the first page", "MLA",
         [] { return mla_first_page(true); }, {}, "The body writers touch only body text", {}, mla_first_page_changed},
        // A thesis cover of centred lines, its date holding the cover's
        // section break: MLA sets a heading block flush left, never a
        // cover's lines under its title.
        {"a centred cover with its date under the title, fixed under MLA", "MLA",
         [] {
             return ::mq::testing::DocxBuilder()
                 .body(text("\u672c\u79d1\u751f\u6bd5\u4e1a\u8bba\u6587", CENTRE) +
                       text("Jordan A. Lee", CENTRE) +
                       para(run("\u4e8c\u3007\u4e8c\u4e8c\u5e74\u516d\u6708"), CENTRE + sect()) + text(BODY) +
                       text(BODY) + sect())
                 .styles(styles())
                 .bytes();
         },
         {},
         "The body writers touch only body text",
         // The title-page step reports formatting the title, which was
         // centred already: no line of the cover may change its alignment.
         [](render::Allowances& a) { a.realigned_lines = 0; }, cover_lines_changed},
        {"a table of contents with its page numbers at the text edge of A4, fixed to Letter", "APA-Student",
         contents_at_the_a4_edge, {}, "Tab stops kept inside a narrowed text width"},
        {"front matter left unnumbered before a numbered text", "APA-Student", unnumbered_front_matter, {},
         REFLOW_ISSUE},
        {"a title page counted as page 0 and left unnumbered", "APA-Student", title_page_counted_as_zero, {},
         REFLOW_ISSUE},
        {"a title page counted as page 0 and left unnumbered, under MLA", "MLA", title_page_counted_as_zero, {},
         REFLOW_ISSUE},
        {"a title over its authors' grid typed as one paragraph", "APA-Student", title_over_an_author_grid, {},
         REFLOW_ISSUE},
        {"an unnumbered page before a text counting from 1", "APA-Student", unnumbered_page_before_a_restarted_text,
         {}, REFLOW_ISSUE},
        {"an unnumbered page before a text counting from 1, under MLA", "MLA",
         unnumbered_page_before_a_restarted_text, {}, REFLOW_ISSUE},
        // The comparison reads no number drawn in a footer's text box: a
        // second number shows in the XML.
        {"a page number drawn in a footer's text box", "APA-Student", number_in_a_footer_text_box, {}, REFLOW_ISSUE,
         {}, second_number_written},
        // The drawing shows no fault for this floating table: the place
        // Word gives it against the page shows in the XML.
        {"a floating table across the page, fixed under IEEE", "IEEE-Conference", floating_table_across_the_page, {},
         REFLOW_ISSUE, {}, table_left_floating},
        {"a photo in front of the text over room left for it, double-spaced under APA", "APA-Student",
         picture_in_front_of_the_text, {}, REFLOW_ISSUE},
        {"a photo floating alone over its caption, double-spaced under APA", "APA-Student",
         floating_photo_over_its_caption, {}, REFLOW_ISSUE},
        {"a wide plot on a page whose section writes no size, fixed under IEEE", "IEEE-Conference",
         wide_plot_on_the_default_page, {}, REFLOW_ISSUE},
        {"a caption box as wide as the A4 text, fixed under APA", "APA-Student", caption_box_as_wide_as_the_a4_text, {},
         REFLOW_ISSUE},
        {"pages ended by an empty section end and a one-line empty section, double-spaced under MLA", "MLA",
         pages_ended_as_a_pdf_converter_ends_them, {}, REFLOW_ISSUE},
        {"a table boxed at the page's head as wide as the text, fixed under IEEE", "IEEE-Conference",
         table_boxed_at_the_page_head, {}, REFLOW_ISSUE},
        {"a photo floating far below a paragraph of text, double-spaced under APA", "APA-Student",
         photo_far_below_a_paragraph_of_text, {}, REFLOW_ISSUE},
        {"a table whose columns' longest words need more than the text APA narrows", "APA-Student",
         table_of_words_longer_than_the_narrowed_text, {}, REFLOW_ISSUE},
        {"a chart set in a line tighter than single, under a line APA double-spaces", "APA-Student",
         chart_in_a_tight_line, {}, REFLOW_ISSUE},
        {"a plot at a two-column page's head with its caption box, fixed under APA", "APA-Student",
         plot_at_the_page_head_with_its_caption_box, {}, REFLOW_ISSUE},
        {"a title page with a dedication at its foot, A4 fixed to Letter under APA", "APA-Student",
         [] { return title_page_with_a_dedication_at_its_foot(); }, {}, REFLOW_ISSUE},
        {"two charts side by side labelled by text boxes under them, fixed under IEEE", "IEEE-Conference",
         charts_side_by_side_with_label_boxes, {}, REFLOW_ISSUE},
        {"a chart set by its paragraph with its caption box under it, fixed under IEEE", "IEEE-Conference",
         chart_with_its_caption_box_under_it, {}, REFLOW_ISSUE, {}, caption_left_in_its_box},
        {"a figure behind the text over its room of empty lines, fixed under IEEE", "IEEE-Conference",
         figure_over_its_room_of_empty_lines, {}, REFLOW_ISSUE},
        {"a title page whose name line is a template's field, A4 fixed to Letter under MLA", "MLA",
         [] { return title_page_with_a_dedication_at_its_foot(true); }, {}, REFLOW_ISSUE},
        {"a board drawn the older way, placed across into the left column's foot, fixed under IEEE",
         "IEEE-Conference", older_drawing_placed_across_into_the_left_column, {}, REFLOW_ISSUE},
    };
    return all;
}

TEST(RenderFaults, EachFaultIsStillShownUntilItsMendLands) {
#ifdef MQ_UNDER_SANITIZER
    GTEST_SKIP() << "the render fault papers run in the release build only";
#endif
    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    TempDir work, streams;
    std::vector<render::Pair> pairs;
    std::vector<const Fault*> fixed;
    for (std::size_t i = 0; i < faults().size(); ++i) {
        const Fault& f = faults()[i];
        const std::string paper = work / ("paper" + std::to_string(i) + ".docx");
        const std::string copy = work / ("copy" + std::to_string(i) + ".docx");
        std::ofstream(paper, std::ios::binary) << f.paper();
        const RunResult r = run_program({"fix", paper, "--spec", f.guide, "--json", "--out", copy}, streams.path(),
                                        "fix" + std::to_string(i), 60s);
        ASSERT_EQ(judge(r), "") << f.name;
        ASSERT_EQ(r.status, 0) << f.name << ": " << r.err;
        const json doc = json::parse(r.out);
        if (doc["mode"] != "fix") {
            if (f.shows.empty()) continue;  // mended: nothing to change is clean
            ADD_FAILURE() << f.name << ": the fix changed nothing, so the fault no longer shows; flip this entry (mended by: "
                          << f.mended_by << ")";
            continue;
        }
        if (f.shows.empty()) {
            // A mended copy comes to rest: fixed again, nothing is written.
            const RunResult again = run_program({"fix", copy, "--spec", f.guide, "--json", "--out",
                                                 work / ("again" + std::to_string(i) + ".docx")},
                                                streams.path(), "again" + std::to_string(i), 60s);
            ASSERT_EQ(judge(again), "") << f.name;
            const json second = json::parse(again.out);
            EXPECT_NE(second["mode"], "fix") << f.name << ": a second fix writes again: " << second["changes"].dump();
        }
        render::Allowances allowed = render::Allowances::from_summary(doc["summary"]);
        allowed.add_comments(copy);
        if (f.narrow) f.narrow(allowed);
        pairs.push_back({paper, copy, allowed, "fault" + std::to_string(i)});
        fixed.push_back(&f);
    }
    const std::vector<render::Differences> diffs =
        render::render_and_compare(pairs, work.path(), MQ_RUNTIME_DIR "/artifacts/render/faults");
    for (std::size_t i = 0; i < fixed.size(); ++i) {
        const Fault& f = *fixed[i];
        SCOPED_TRACE(f.name + " under " + f.guide);
        for (render::Kind k : f.shows)
            EXPECT_GT(diffs[i].count(k), 0u) << render::kind_name(k) << " no longer reported; flip this entry (mended by: "
                                             << f.mended_by << ")\n"
                                             << diffs[i].describe();
        // The fault shows as the kinds named and no other: a new kind beside it
        // is a new fault, not this one.
        std::set<std::string> named, reported;
        for (render::Kind k : f.shows) named.emplace(render::kind_name(k));
        for (std::size_t k = 0; k < render::KIND_COUNT; ++k) {
            if (diffs[i].count(static_cast<render::Kind>(k)) > 0)
                reported.emplace(render::kind_name(static_cast<render::Kind>(k)));
        }
        if (!f.shows.empty()) {
            EXPECT_EQ(reported, named) << diffs[i].describe();
        }
        if (f.shows.empty()) {
            EXPECT_TRUE(diffs[i].empty()) << diffs[i].describe();
            if (f.in_xml) {
                EXPECT_FALSE(f.in_xml(pairs[i].original, pairs[i].copy)) << "the XML shows the fault again";
            }
        } else if (f.in_xml) {
            EXPECT_TRUE(f.in_xml(pairs[i].original, pairs[i].copy))
                << "the XML no longer shows the fault; flip this entry (mended by: " << f.mended_by << ")";
        }
    }
}

}  // namespace
}  // namespace mq::cli

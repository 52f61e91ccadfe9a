// What a reader sees beyond the words, on small papers drawn by LibreOffice
// in one run: a picture or a frame over text, a table past the page's edge,
// page numbers, a line set as a heading, a list's levels, the title block's
// page. Each copy with the fault reports its kind; the same paper drawn
// again, or reflowed by other margins, reports nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>

#include "support/docx_builder.h"
#include "support/render.h"

namespace mq::testing::render {
namespace {

namespace fs = std::filesystem;

const std::string TEXT =
    "Students who read for pleasure at least one hour a week rated their confidence higher than those who "
    "read "
    "less, and the gap showed in every year group that took part in the survey of the college.";

std::string para(const std::string& text, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + "<w:r><w:t xml:space=\"preserve\">" +
           text + "</w:t></w:r></w:p>";
}
std::string body_text(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += para(TEXT, "<w:ind w:firstLine=\"720\"/>");
    return out;
}
const std::string PAGE_BREAK = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";

// A one-pixel PNG of one colour, stretched to whatever size it is drawn at.
std::string solid_png() {
    const auto crc = [](const std::string& s) {
        std::uint32_t c = 0xFFFFFFFF;
        for (unsigned char b : s) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
        }
        return ~c;
    };
    const auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xFF),
                           static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)};
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        return be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    const std::string pixel("\x00\x30\x60\x90", 4);  // no filter, one RGB pixel
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : pixel) a = (a + c) % 65521, b = (b + a) % 65521;
    const std::string stored = std::string("\x78\x01\x01\x04\x00\xfb\xff", 7) + pixel + be32(b << 16 | a);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", be32(1) + be32(1) + std::string("\x08\x02\x00\x00\x00", 5)) +
           chunk("IDAT", stored) + chunk("IEND", "");
}

std::string graphic(const std::string& rid, long cx, long cy) {
    const std::string ext = "cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"";
    return "<a:graphic><a:graphicData "
           "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:pic>"
           "<pic:nvPicPr><pic:cNvPr id=\"1\" "
           "name=\"p.png\"/><pic:cNvPicPr/></pic:nvPicPr><pic:blipFill><a:blip "
           "r:embed=\"" +
           rid +
           "\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill><pic:spPr><a:xfrm><a:off "
           "x=\"0\" y=\"0\"/><a:ext " +
           ext +
           "/></a:xfrm><a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr>"
           "</pic:pic></a:graphicData></a:graphic>";
}
// A picture of 2 by 1 inches set in the text's line, or lying over the page
// at 1.5 inches from its top-left corner, the text running under it.
std::string inline_picture(const std::string& rid) {
    return "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"1828800\" cy=\"914400\"/><wp:docPr id=\"1\" "
           "name=\"P\"/>" +
           graphic(rid, 1828800, 914400) + "</wp:inline></w:drawing></w:r></w:p>";
}
std::string floating_picture(const std::string& rid) {
    return "<w:p><w:r><w:drawing><wp:anchor simplePos=\"0\" relativeHeight=\"2\" behindDoc=\"0\" "
           "locked=\"0\" "
           "layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH "
           "relativeFrom=\"page\">"
           "<wp:posOffset>1371600</wp:posOffset></wp:positionH><wp:positionV "
           "relativeFrom=\"page\"><wp:posOffset>1371600"
           "</wp:posOffset></wp:positionV><wp:extent cx=\"1828800\" cy=\"914400\"/><wp:wrapNone/><wp:docPr "
           "id=\"1\" "
           "name=\"P\"/>" +
           graphic(rid, 1828800, 914400) + "</wp:anchor></w:drawing></w:r></w:p>";
}

// A Letter page with margins of `margin` twips, its footer `footer` (a
// relationship id) on every page or, with `first_unnumbered`, all but the
// first; `more` goes into the section too.
std::string section(int margin = 1440, const std::string& footer = {}, bool first_unnumbered = false,
                    const std::string& more = {}) {
    const std::string m = std::to_string(margin);
    return "<w:sectPr>" +
           (footer.empty() ? "" : "<w:footerReference w:type=\"default\" r:id=\"" + footer + "\"/>") +
           "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"" + m +
           "\" w:bottom=\"1440\" "
           "w:left=\"" +
           m + "\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>" + more +
           (first_unnumbered ? "<w:titlePg/>" : "") + "</w:sectPr>";
}

DocxBuilder paper() {
    DocxBuilder b;
    b.styles(
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New "
        "Roman\"/>"
        "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name "
        "w:val=\"Normal\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/><w:pPr>"
        "<w:outlineLvl w:val=\"0\"/></w:pPr></w:style>");
    return b;
}

std::string with_picture(bool floating, int margin = 1440) {
    DocxBuilder b = paper();
    const std::string rid =
        b.part("/word/media/p.png", "image/png", solid_png(),
               "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");
    const std::string picture = floating ? floating_picture(rid) : inline_picture(rid);
    return b
        .body(para("Reading Habits", "<w:jc w:val=\"center\"/>") + body_text(2) + picture + body_text(3) +
              section(margin))
        .bytes();
}

// The body with a text box set on the page 1.5 inches from its left edge
// and 2 from its top: the text running under it (`over`), or kept above and below it.
std::string with_text_box(bool over, int margin = 1440) {
    const std::string wrap = over ? "<wp:wrapNone/>" : "<wp:wrapTopAndBottom/>";
    const std::string box =
        "<w:p><w:r><mc:AlternateContent "
        "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
        "<mc:Choice Requires=\"wps\"><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" "
        "simplePos=\"0\" relativeHeight=\"3\" behindDoc=\"0\" locked=\"0\" layoutInCell=\"1\" "
        "allowOverlap=\"1\">"
        "<wp:simplePos x=\"0\" y=\"0\"/><wp:positionH "
        "relativeFrom=\"page\"><wp:posOffset>1371600</wp:posOffset>"
        "</wp:positionH><wp:positionV "
        "relativeFrom=\"page\"><wp:posOffset>1828800</wp:posOffset></wp:positionV>"
        "<wp:extent cx=\"3200400\" cy=\"457200\"/>" +
        wrap +
        "<wp:docPr id=\"2\" name=\"Text Box 2\"/><a:graphic>"
        "<a:graphicData "
        "uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp><wps:cNvSpPr "
        "txBox=\"1\"/><wps:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"3200400\" "
        "cy=\"457200\"/></a:xfrm>"
        "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom><a:noFill/></wps:spPr><wps:txbx><w:txbxContent>" +
        para("Prepared for the board of the college") +
        "</w:txbxContent></wps:txbx><wps:bodyPr/></wps:wsp></a:graphicData></a:graphic></wp:anchor></"
        "w:drawing>"
        "</mc:Choice></mc:AlternateContent></w:r></w:p>";
    return paper().body(box + body_text(4) + section(margin)).bytes();
}

// A table of two rows, 6 inches wide, at the margin or, `pushed`, set 4
// inches in (past the page's right edge).
std::string with_table(bool pushed, int margin = 1440) {
    std::string rows;
    for (const char* cells : {"Year|Hours read", "First|4.25 hours"}) {
        const std::string c = cells;
        const std::size_t bar = c.find('|');
        rows += "<w:tr><w:tc><w:tcPr><w:tcW w:w=\"4320\" w:type=\"dxa\"/></w:tcPr>" + para(c.substr(0, bar)) +
                "</w:tc><w:tc><w:tcPr><w:tcW w:w=\"4320\" w:type=\"dxa\"/></w:tcPr>" +
                para(c.substr(bar + 1)) + "</w:tc></w:tr>";
    }
    const std::string table =
        "<w:tbl><w:tblPr><w:tblW w:w=\"8640\" w:type=\"dxa\"/><w:tblInd w:w=\"" +
        std::string(pushed ? "5760" : "0") +
        "\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>"
        "</w:tblPr><w:tblGrid><w:gridCol w:w=\"4320\"/><w:gridCol w:w=\"4320\"/></w:tblGrid>" +
        rows + "</w:tbl>";
    return paper().body(body_text(2) + table + body_text(1) + section(margin)).bytes();
}

// Two columns of text, a table of 3 inches near the top of the left one,
// or, `pushed`, set 1.5 inches in (into the right column's text).
std::string with_column_table(bool pushed, int margin = 1440) {
    std::string row = "<w:tr>";
    for (const char* cell : {"Hours read at home", "4.25 hours a week"})
        row += "<w:tc><w:tcPr><w:tcW w:w=\"2160\" w:type=\"dxa\"/></w:tcPr>" + para(cell) + "</w:tc>";
    row += "</w:tr>";
    const std::string table =
        "<w:tbl><w:tblPr><w:tblW w:w=\"4320\" w:type=\"dxa\"/><w:tblInd w:w=\"" +
        std::string(pushed ? "2160" : "0") +
        "\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>"
        "</w:tblPr><w:tblGrid><w:gridCol w:w=\"2160\"/><w:gridCol w:w=\"2160\"/></w:tblGrid>" +
        row + row + row + "</w:tbl>";
    return paper()
        .body(body_text(1) + table + body_text(14) +
              section(margin, {}, false, "<w:cols w:num=\"2\" w:space=\"720\"/>"))
        .bytes();
}

// Three pages with a PAGE field in the footer; the first page unnumbered,
// or numbered from `start`, or the third page opening a section that
// numbers from 1 again.
std::string with_numbers(bool first_numbered, int start = 1, bool restart = false, int margin = 1440) {
    DocxBuilder b = paper();
    const std::string footer = b.footer(
        "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:fldChar "
        "w:fldCharType=\"begin\"/></w:r><w:r><w:instrText "
        "xml:space=\"preserve\"> PAGE </w:instrText></w:r><w:r><w:fldChar "
        "w:fldCharType=\"separate\"/></w:r><w:r><w:t>1"
        "</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>");
    const std::string numbers = "<w:pgNumType w:start=\"" + std::to_string(start) + "\"/>";
    const std::string first = para("Reading Habits of First-Year Students", "<w:jc w:val=\"center\"/>") +
                              para("Jordan Lee", "<w:jc w:val=\"center\"/>") + PAGE_BREAK + body_text(2) +
                              PAGE_BREAK;
    const std::string third = body_text(2);
    if (restart)
        return b
            .body(first + "<w:p><w:pPr>" + section(margin, footer, !first_numbered, numbers) +
                  "</w:pPr></w:p>" + third + section(margin, footer, false, "<w:pgNumType w:start=\"1\"/>"))
            .bytes();
    return b.body(first + third + section(margin, footer, !first_numbered, numbers)).bytes();
}

// Body text around a one-line paragraph: plain, set as a heading (bold and
// centred), or in a heading style that draws as plain text.
std::string with_line(const std::string& ppr, const std::string& rpr = {}, int margin = 1440) {
    const std::string line = "<w:p><w:pPr>" + ppr + "</w:pPr><w:r>" +
                             (rpr.empty() ? "" : "<w:rPr>" + rpr + "</w:rPr>") +
                             "<w:t>The survey was held in the spring</w:t></w:r></w:p>";
    return paper().body(body_text(2) + line + body_text(2) + section(margin)).bytes();
}

// A list of two levels (the second a half inch further in), or of its items
// all at the first level's indent.
std::string with_list(bool stepped, int margin = 1440) {
    DocxBuilder b = paper();
    b.numbering(
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt "
        "w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/><w:pPr><w:ind w:left=\"720\" "
        "w:hanging=\"360\"/></w:pPr>"
        "</w:lvl><w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"lowerLetter\"/><w:lvlText "
        "w:val=\"%2)\"/><w:pPr><w:ind w:left=\"1440\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>");
    const auto item = [&](const std::string& text, int level) {
        const std::string ind = level == 1 && !stepped ? "<w:ind w:left=\"720\" w:hanging=\"360\"/>" : "";
        return para(text, "<w:numPr><w:ilvl w:val=\"" + std::to_string(level) +
                              "\"/><w:numId w:val=\"1\"/></w:numPr>" + ind);
    };
    const std::string list = item("Reading at home", 0) + item("Before sleep", 1) +
                             item("With the family", 1) + item("Reading at the college", 0) +
                             item("In the library", 1);
    return b.body(body_text(1) + list + body_text(1) + section(margin)).bytes();
}

// A title page that ends by flow (the body text under it on the same
// page), a crest above it; `break_before` a page break before the college
// line ("college"), or between the crest and the title ("title").
std::string with_title_block(const std::string& break_before = {}, int margin = 1440) {
    DocxBuilder b = paper();
    const std::string rid =
        b.part("/word/media/p.png", "image/png", solid_png(),
               "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");
    const std::string centre = "<w:jc w:val=\"center\"/>";
    const std::string crest = inline_picture(rid);
    const std::string block =
        crest + (break_before == "title" ? PAGE_BREAK : "") +
        para("Reading Habits of First-Year Students", centre) + para("Jordan Lee", centre) +
        para("Northfield College", centre + (break_before == "college" ? "<w:pageBreakBefore/>" : ""));
    return b.body(block + body_text(2) + section(margin)).bytes();
}

std::set<std::string_view> kinds(const Differences& d) {
    std::set<std::string_view> out;
    for (std::size_t k = 0; k < KIND_COUNT; ++k)
        if (!d.items[k].empty()) out.insert(kind_name(static_cast<Kind>(k)));
    return out;
}

struct Case {
    std::string name, original, copy;
    std::set<std::string_view> reported;
};

TEST(RenderKinds, EachHarmAReaderSeesIsReportedUnderItsKindAndTheSamePaperReflowedReportsNothing) {
    if (!available()) GTEST_SKIP() << unavailable_reason();
    const std::string heading_look = "<w:jc w:val=\"center\"/>";
    const std::vector<Case> cases{
        {"a picture in its line", with_picture(false), with_picture(false), {}},
        {"a picture in its line, the text reflowed", with_picture(false), with_picture(false, 2160), {}},
        {"a picture lying over the text", with_picture(false), with_picture(true), {"pictures_over_text"}},
        {"a text box the text keeps clear of, reflowed",
         with_text_box(false),
         with_text_box(false, 2160),
         {}},
        {"a text box drawn over the text", with_text_box(false), with_text_box(true), {"pictures_over_text"}},
        {"a table inside the page", with_table(false), with_table(false, 2160), {}},
        // The words past the edge are cut off: lost, and their first letters added.
        {"a table past the page's edge",
         with_table(false),
         with_table(true),
         {"beyond_the_edge", "words_lost", "words_added"}},
        {"a table in its column, reflowed", with_column_table(false), with_column_table(false, 1800), {}},
        // Its cells are drawn over the right column's text as well.
        {"a table run on into the next column",
         with_column_table(false),
         with_column_table(true),
         {"beyond_the_edge", "pictures_over_text"}},
        {"page numbers from the second page, reflowed",
         with_numbers(false),
         with_numbers(false, 1, false, 2160),
         {}},
        {"a section numbering from 1 again, as in the original",
         with_numbers(false, 1, true),
         with_numbers(false, 1, true, 2160),
         {}},
        {"the title page numbered \u201c0\u201d",
         with_numbers(false),
         with_numbers(true, 0),
         {"page_numbers"}},
        {"the title page numbered, the original's unnumbered",
         with_numbers(false),
         with_numbers(true),
         {"page_numbers"}},
        {"a number twice", with_numbers(true), with_numbers(true, 1, true), {"page_numbers"}},
        {"a plain line, reflowed", with_line(""), with_line("", "", 2160), {}},
        // Centred and bold: the older kinds say so too.
        {"a plain line set bold and centred",
         with_line(""),
         with_line(heading_look, "<w:b/>"),
         {"lines_made_headings", "newly_centred", "fonts_changed"}},
        {"a heading by its style set bold and centred",
         with_line("<w:pStyle w:val=\"Heading1\"/>"),
         with_line("<w:pStyle w:val=\"Heading1\"/>" + heading_look, "<w:b/>"),
         {"newly_centred", "fonts_changed"}},
        {"a list of two levels, reflowed", with_list(true), with_list(true, 2160), {}},
        {"a list's second level drawn at the first's indent",
         with_list(true),
         with_list(false),
         {"list_levels_flattened"}},
        {"a title block with its crest, reflowed", with_title_block(), with_title_block({}, 2160), {}},
        {"the title block's last line on the next page",
         with_title_block(),
         with_title_block("college"),
         {"title_block_moved"}},
        {"the crest on a page of its own",
         with_title_block(),
         with_title_block("title"),
         {"title_block_moved"}},
    };
    const fs::path dir = fs::path(temp_path("x")).parent_path();
    std::vector<std::string> docs;
    for (std::size_t i = 0; i < cases.size(); ++i)
        for (const auto& [name, bytes] :
             {std::pair{"original", &cases[i].original}, std::pair{"copy", &cases[i].copy}}) {
            docs.push_back((dir / (std::to_string(i) + name + ".docx")).string());
            std::ofstream(docs.back(), std::ios::binary) << *bytes;
        }
    const std::vector<std::string> pdfs = render_batch(docs, dir.string());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        ASSERT_FALSE(pdfs[2 * i].empty() || pdfs[2 * i + 1].empty()) << "no PDF drawn";
        Drawing a = read_drawing(pdfs[2 * i]), b = read_drawing(pdfs[2 * i + 1]);
        read_paragraphs(a, docs[2 * i]);
        read_paragraphs(b, docs[2 * i + 1]);
        const Differences d = compare(a, b);
        EXPECT_EQ(kinds(d), cases[i].reported) << d.describe();
    }
}

}  // namespace
}  // namespace mq::testing::render

// Columns, headers and tables fixed as a careful editor would set them:
// small papers built here, fixed as `fix` fixes them (the fix's own check
// under a style guide), read back as XML, fixed a second time (nothing
// more to write), and drawn by LibreOffice beside their originals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <functional>
#include <utility>
#include <nlohmann/json.hpp>

#include "core/json.h"
#include "docx/document.h"
#include "docx/package.h"
#include "docx/qname.h"
#include "engine/fixer/driver/fix_docx.h"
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

// The text goes into the XML unescaped, so callers must pass none of the characters XML reserves,
// such as & or <.
std::string p(const std::string& text, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + "<w:r><w:t xml:space=\"preserve\">" + text +
           "</w:t></w:r></w:p>";
}
const std::string CENTRED = "<w:jc w:val=\"center\"/>";
// The cases that fill a page with paragraphs depend on the length of this text: changing it moves
// the place where their pages end.
const std::string BODY =
    "The body of this paper runs on for a while so that the page shows ordinary text in the usual way, "
    "sentence after sentence, with nothing unusual in it at all.";

// A Letter page with one-inch side margins, which leaves a text width of 12240 - 2 * 1440 = 9360
// twips, the number the tab stop checks expect. `extra` is put first because header references and
// the section type come before the page size in the schema's order.
std::string sect(const std::string& extra, const std::string& header = "720") {
    return "<w:sectPr>" + extra +
           "<w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
           "w:left=\"1440\" w:header=\"" + header + "\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
}

// Draws lines on the four sides and between all rows and columns, so a check can tell which of
// them a fix took away. It sets no widths.
std::string grid_table(const std::vector<std::vector<std::string>>& rows) {
    const std::string edge = " w:val=\"single\" w:sz=\"4\"";
    std::string out = "<w:tbl><w:tblPr><w:tblBorders><w:top" + edge + "/><w:left" + edge + "/><w:bottom" + edge +
                      "/><w:right" + edge + "/><w:insideH" + edge + "/><w:insideV" + edge +
                      "/></w:tblBorders></w:tblPr>";
    for (const auto& row : rows) {
        out += "<w:tr>";
        for (const std::string& cell : row) out += "<w:tc>" + p(cell) + "</w:tc>";
        out += "</w:tr>";
    }
    return out + "</w:tbl>";
}

// A table of `widths` (twips) set at their sum, indented as `indent`, each
// cell a few words long enough to reach its right edge.
std::string wide_table(const std::vector<int>& widths, int indent) {
    // The table's own width has to agree with its columns: {3115, 3120, 3115} gives 9350 twips.
    int sum = 0;
    for (int w : widths) sum += w;
    const std::string edge = " w:val=\"single\" w:sz=\"4\"";
    std::string out = "<w:tbl><w:tblPr><w:tblW w:w=\"" + std::to_string(sum) + "\" w:type=\"dxa\"/><w:tblInd w:w=\"" +
                      std::to_string(indent) + "\" w:type=\"dxa\"/><w:tblBorders><w:top" + edge + "/><w:left" + edge +
                      "/><w:bottom" + edge + "/><w:right" + edge + "/><w:insideH" + edge + "/><w:insideV" + edge +
                      "/></w:tblBorders></w:tblPr><w:tblGrid>";
    for (int w : widths) out += "<w:gridCol w:w=\"" + std::to_string(w) + "\"/>";
    out += "</w:tblGrid>";
    for (const char* row : {"Reading", "Writing"}) {
        out += "<w:tr>";
        // Each width is written a second time on the cells, beside the grid above. A fitted table
        // has to change both, and the check compares the two.
        for (std::size_t i = 0; i < widths.size(); ++i)
            out += "<w:tc><w:tcPr><w:tcW w:w=\"" + std::to_string(widths[i]) + "\" w:type=\"dxa\"/></w:tcPr>" +
                   p(std::string(row) + " measure " + std::to_string(i + 1) + " scored closely") + "</w:tc>";
        out += "</w:tr>";
    }
    return out + "</w:tbl>";
}

// One case of the test below. `body` makes the input, the paper is fixed under `spec`, and `check`
// reads the copy and what the summary says was applied. `check` returns nothing because the ASSERT
// macros need a void function; a failed one leaves that check only, and the test goes on with the
// same paper.
struct Paper {
    const char* name;
    const char* spec;
    // Null where the header line is not to be measured.
    const char* head_word;  // a word of the header line whose page number must end at the right margin
    std::function<std::string(mq::testing::DocxBuilder&)> body;  // fills headers, returns the body
    std::function<void(docx::Document& copy, const mq::Map& applied)> check;
};

// In the papers with a title section of their own, the last section is the one that holds the body
// text.
const docx::Element last_sect(docx::Document& d) { return d.sections().back().element(); }

// Builds the list afresh on each call. The test calls it twice and matches the two lists by index,
// so the order must not vary between calls.
std::vector<Paper> papers() {
    return {
        {"title section keeps one column, the body gets two", "IEEE-Conference", nullptr,
         [](mq::testing::DocxBuilder&) {
             const std::string continuous = sect("<w:type w:val=\"continuous\"/>");
             // Section properties inside a paragraph end the section with that paragraph: the
             // title and byline form the first section, and the abstract and body fall under the
             // properties at the end.
             return p("A Study of Column Layouts in Conference Papers", CENTRED) +
                    "<w:p><w:pPr>" + CENTRED + continuous + "</w:pPr><w:r><w:t>Jane Doe</w:t></w:r></w:p>" +
                    p("Abstract\u2014We study the layout of papers.") + p(BODY) + p(BODY) + p(BODY) +
                    sect("<w:type w:val=\"continuous\"/>");
         },
         [](docx::Document& d, const mq::Map& applied) {
             ASSERT_EQ(d.sections().size(), 2u);
             // A section without a column count has one column, so a missing attribute shows that
             // the title still runs across the page.
             EXPECT_FALSE(d.sections()[0].element().child(w("cols")).attr(w("num")));
             EXPECT_EQ(last_sect(d).child(w("cols")).attr(w("num")), "2");
             EXPECT_TRUE(applied.contains("columns"));
         }},
        {"title sharing the body's section is not split", "IEEE-Conference", nullptr,
         [](mq::testing::DocxBuilder&) {
             // With no section break after the byline, title and body share one section, and two
             // columns would squeeze the title into the first of them.
             return p("A Study of Column Layouts in Conference Papers", CENTRED) + p("Jane Doe", CENTRED) +
                    p("Abstract\u2014We study the layout of papers.") + p(BODY) + p(BODY) + sect("");
         },
         [](docx::Document& d, const mq::Map& applied) {
             EXPECT_FALSE(last_sect(d).child(w("cols")).attr(w("num")));
             EXPECT_FALSE(applied.contains("columns"));
             // What the fix found but did not change is listed here by name, apart from the
             // changes themselves. The second-fix check in the test allows for this key.
             const mq::Value* left = applied.find("left_undone");
             ASSERT_TRUE(left && left->is_map());
             EXPECT_TRUE(left->as_map()->contains("columns"));
         }},
        {"a table wider than the column is fitted to it, one within it kept", "IEEE-Conference", nullptr,
         [](mq::testing::DocxBuilder&) {
             // The first table, 9350 twips wide, fits the full 9360 of the text but not half of
             // it; the second, 1200 + 1800 = 3000, fits a column as it is.
             return p("A Study of Column Layouts in Conference Papers", CENTRED) +
                    "<w:p><w:pPr>" + CENTRED + sect("<w:type w:val=\"continuous\"/>") +
                    "</w:pPr><w:r><w:t>Jane Doe</w:t></w:r></w:p>" + p("Abstract\u2014We study the layout of papers.") +
                    p(BODY) + wide_table({3115, 3120, 3115}, 5) + p(BODY) + wide_table({1200, 1800}, 0) + p(BODY) +
                    sect("<w:type w:val=\"continuous\"/>");
         },
         [](docx::Document& d, const mq::Map& applied) {
             const auto tables = d.tables();
             ASSERT_EQ(tables.size(), 2u);
             // The width is worked out from the fixed section instead of being written here as a
             // number, so the case follows whatever margins and column gap the guide sets.
             const std::optional<std::int64_t> column = line_width_twips(d.sections().back(), false);
             ASSERT_TRUE(column);
             // Makes sure the case tests what it means to: on the input's single column of 9360
             // twips the wide table would already fit.
             ASSERT_LT(*column, 6000);  // two columns
             EXPECT_EQ(tables[0].width_twips(), column);
             // The table started 5 twips in. Now that it is as wide as the column, any indent left
             // would push its right edge out.
             EXPECT_EQ(tables[0].indent_twips(), 0);
             // The grid fills the column; each column and its cells keep
             // their share of the table.
             std::int64_t sum = 0;
             const std::vector<docx::Element> cols = tables[0].element().descendants(w("gridCol"));
             for (const docx::Element& col : cols) sum += std::stoll(*col.attr(w("w")));
             EXPECT_EQ(sum, *column);
             const double middle = std::stod(*cols[1].attr(w("w")));
             // The middle column held 3120 of 9350 twips, about a third. In a column of 4680
             // twips, for example, it would get 1561.67, so one twip of tolerance covers rounding
             // to whole twips.
             EXPECT_NEAR(middle, 3120.0 * static_cast<double>(*column) / 9350.0, 1.0);
             for (const docx::Row& row : tables[0].rows())
                 EXPECT_EQ(row.cells()[1].tc_pr().child(w("tcW")).attr(w("w")), cols[1].attr(w("w")));
             // The narrow table stands as it was.
             EXPECT_EQ(tables[1].width_twips(), 3000);
             EXPECT_EQ(tables[1].rows()[0].cells()[0].tc_pr().child(w("tcW")).attr(w("w")), "1200");
             // A missing key is turned into an empty Value, so the comparison fails with a message
             // instead of reading through a null pointer. The later checks do the same.
             EXPECT_EQ(applied.find("tables_fitted") ? *applied.find("tables_fitted") : mq::Value(), mq::Value(1));
             const docx::Part* comments = d.package().part("/word/comments.xml");
             ASSERT_TRUE(comments);
             // 9350 / 1440 twips per inch gives the 6.49. The searched text stops before the
             // column's width, which depends on the guide.
             EXPECT_NE(comments->bytes().find("Table fitted to the column's width (it was 6.49″, the column is "),
                       std::string::npos);
         }},
        {"APA running head on A4 with no header room", "APA-Professional", "COASTAL",
         [](mq::testing::DocxBuilder&) {
             // A4 with these margins has a text width of 11906 - 2880 = 9026 twips, so a right
             // stop at 9360 is correct only once the page has become Letter. The header distance
             // of 0 leaves a running head no room above the text.
             const std::string a4 = "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1440\" "
                                    "w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"0\" "
                                    "w:footer=\"0\" w:gutter=\"0\"/></w:sectPr>";
             return p("Coastal Communities and Climate", CENTRED) + p("Lena Hart", CENTRED) + p("Abstract", CENTRED) +
                    p(BODY) + p(BODY) + a4;
         },
         [](docx::Document& d, const mq::Map& applied) {
             // 720 twips is half an inch from the paper's edge.
             EXPECT_EQ(d.sections()[0].element().child(w("pgMar")).attr(w("header")), "720");
             EXPECT_TRUE(applied.contains("header_room_in"));
             const auto paras = locators::part_paragraphs(d.sections()[0].header());
             ASSERT_FALSE(paras.empty());
             // Joining alignment and position lets one comparison cover the kind, place and order
             // of the stops.
             std::vector<std::string> stops;
             for (const auto& t : paras[0].format().tab_stops())
                 stops.push_back(t.alignment.value_or("") + "@" + t.element.attr(w("pos")).value_or(""));
             // The copy is Letter now: the header style's right stop is the
             // text width and stays; its centre stop is cleared.
             EXPECT_EQ(stops, (std::vector<std::string>{"clear@4680", "right@9360"}));
         }},
        {"portrait and landscape pages sharing one header", "APA-Professional", "COASTAL",
         [](mq::testing::DocxBuilder&) {
             // Turned sideways, the page has a text width of 15840 - 2880 = 12960 twips against
             // 9360 upright, so one right stop cannot serve both.
             const std::string landscape =
                 "<w:sectPr><w:pgSz w:w=\"15840\" w:h=\"12240\" w:orient=\"landscape\"/><w:pgMar w:top=\"1440\" "
                 "w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" "
                 "w:gutter=\"0\"/></w:sectPr>";
             // Neither later section names a header: both show the first one's.
             return p("Coastal Communities and Climate", CENTRED) + p("Lena Hart", CENTRED) + p("Abstract", CENTRED) +
                    "<w:p><w:pPr>" + sect("") + "</w:pPr><w:r><w:t>" + BODY + "</w:t></w:r></w:p>" +
                    "<w:p><w:pPr>" + landscape + "</w:pPr><w:r><w:t>A wide table would stand here.</w:t></w:r></w:p>" +
                    p(BODY) + sect("");
         },
         [](docx::Document& d, const mq::Map& applied) {
             const mq::Value* head = applied.find("running_head");
             ASSERT_TRUE(head && head->is_map());
             // Only the landscape section needs a header of its own, hence one and not two.
             EXPECT_EQ(head->get("own_headers") ? *head->get("own_headers") : mq::Value(), mq::Value(1));
             const auto sections = d.sections();
             ASSERT_EQ(sections.size(), 3u);
             std::vector<std::string> parts, stops;
             for (const docx::Section& s : sections) {
                 const docx::HeaderFooter h = s.header();
                 ASSERT_TRUE(h);
                 // The part name tells whether two sections show the same header or merely equal
                 // ones.
                 parts.push_back(h.part()->name());
                 const auto paras = locators::part_paragraphs(h);
                 ASSERT_FALSE(paras.empty());
                 // The last stop is the one the page number ends at; a cleared centre stop may
                 // come before it, as in the A4 case.
                 stops.push_back(paras[0].format().tab_stops().back().element.attr(w("pos")).value_or(""));
             }
             // The landscape page has a header of its own; the portrait page
             // after it still shows the first one.
             EXPECT_NE(parts[1], parts[0]);
             EXPECT_EQ(parts[2], parts[0]);
             EXPECT_EQ(stops, (std::vector<std::string>{"9360", "12960", "9360"}));
             // The summary comment says where the new header came from.
             const docx::Part* comments = d.package().part("/word/comments.xml");
             ASSERT_TRUE(comments);
             EXPECT_NE(comments->bytes().find("1 header(s) of their own were added"), std::string::npos);
         }},
        {"MLA header holding only its page number", "MLA", "Hart",
         [](mq::testing::DocxBuilder& b) {
             // A page number field is a row of runs: begin, instruction, separator, stored result,
             // end. The stored "1" is ordinary text, so it shows up when the paragraph's text is
             // read.
             const std::string field =
                 "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> PAGE "
                 "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r>"
                 "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
             // The builder returns the relationship id of the new header, and the section shows
             // that header only if its reference names this id. That is why the body is built with
             // the builder at hand.
             const std::string rid = b.header("<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr>" + field + "</w:p>");
             return p("Reading Closely", CENTRED) + p("Lena Hart", CENTRED) + p("Abstract", CENTRED) + p(BODY) +
                    p(BODY) +
                    sect("<w:headerReference w:type=\"default\" r:id=\"" + rid + "\"/>");
         },
         [](docx::Document& d, const mq::Map& applied) {
             EXPECT_TRUE(applied.contains("running_head"));
             const auto paras = locators::part_paragraphs(d.sections()[0].header());
             // The name joins the number in the paragraph that was there; a second paragraph would
             // put the two on separate lines.
             ASSERT_EQ(paras.size(), 1u);
             EXPECT_EQ(paras[0].text(), "Hart 1");
         }},
        {"header logo keeps its place", "APA-Student", nullptr,
         [](mq::testing::DocxBuilder& b) {
             // A drawn shape with no text, so the header has content although its paragraph reads
             // as empty.
             const std::string logo = "<w:r><w:pict><v:rect style=\"width:60pt;height:30pt\" fillcolor=\"#D00000\" "
                                      "stroked=\"f\"/></w:pict></w:r>";
             const std::string rid = b.header("<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr>" + logo + "</w:p>");
             return p("Coastal Communities and Climate", CENTRED) + p("Lena Hart", CENTRED) + p("Abstract", CENTRED) +
                    p(BODY) + sect("<w:headerReference w:type=\"default\" r:id=\"" + rid + "\"/>");
         },
         [](docx::Document& d, const mq::Map& applied) {
             EXPECT_TRUE(applied.contains("page_number"));
             const auto paras = locators::part_paragraphs(d.sections()[0].header());
             // The number gets a paragraph of its own under the logo. Set in the logo's paragraph,
             // its right alignment would have moved the logo too.
             ASSERT_EQ(paras.size(), 2u);
             EXPECT_EQ(paras[0].ppr().child(w("jc")).attr(w("val")), "left");
             EXPECT_TRUE(paras[0].element().descendants(w("instrText")).empty());
             EXPECT_EQ(paras[1].ppr().child(w("jc")).attr(w("val")), "right");
         }},
        {"empty paragraphs left before a break and at the end draw no page of their own", "APA-Student", nullptr,
         [](mq::testing::DocxBuilder&) {
             // Single-spaced, the text and its padding fill page 1 to the
             // break; double-spaced, the padding alone would fill page 2.
             const std::string single = "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
             std::string body;
             for (int i = 0; i < 9; ++i) body += p(BODY, single);
             for (int i = 0; i < 25; ++i) body += "<w:p><w:pPr>" + single + "</w:pPr></w:p>";
             body += "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" + p(BODY, single) + p(BODY, single);
             // These have no spacing of their own and stand after the last text, where they could
             // only add an empty page.
             for (int i = 0; i < 6; ++i) body += "<w:p/>";
             return body + sect("");
         },
         [](docx::Document& d, const mq::Map& applied) {
             // 25 before the break and 6 at the end make 31. The paragraph that held the break
             // also goes, but is not in this count.
             EXPECT_EQ(applied.find("empty_paragraphs_removed") ? *applied.find("empty_paragraphs_removed")
                                                                 : mq::Value(),
                       mq::Value(31));
             const std::vector<docx::Element> body = d.body_children();
             ASSERT_EQ(body.size(), 12u);  // nine paragraphs, two paragraphs, the section
             // The break alone in its paragraph now begins the text under it.
             EXPECT_TRUE(body[9].child(w("pPr")).child(w("pageBreakBefore"))) << "the page still begins there";
         }},
        {"a chapter the author began on a new page with empty paragraphs keeps its page", "APA-Student", nullptr,
         [](mq::testing::DocxBuilder& b) {
             // The heading style carries an outline level and centring, and the two chapter titles
             // name it, so they are headings by style and not by their look.
             b.styles("<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
                      "</w:style><w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/>"
                      "<w:basedOn w:val=\"Normal\"/><w:pPr><w:jc w:val=\"center\"/><w:outlineLvl w:val=\"0\"/></w:pPr>"
                      "<w:rPr><w:b/></w:rPr></w:style>");
             // Single-spaced, the empty paragraphs run a little over page 1,
             // so the chapter opens page 2; double-spaced, they alone would
             // fill page 2.
             const std::string single = "<w:spacing w:after=\"0\" w:line=\"240\" w:lineRule=\"auto\"/>";
             std::string body = p("Chapter One", "<w:pStyle w:val=\"Heading1\"/>");
             for (int i = 0; i < 9; ++i) body += p(BODY, single);
             for (int i = 0; i < 32; ++i) body += "<w:p><w:pPr>" + single + "</w:pPr></w:p>";
             // No break stands before this heading: the 32 empty paragraphs alone carry it to page
             // 2.
             body += p("Chapter Two", "<w:pStyle w:val=\"Heading1\"/>") + p(BODY, single) + p(BODY, single);
             return body + sect("");
         },
         [](docx::Document& d, const mq::Map& applied) {
             // Counts the places where a break took over from padding, here the one before the
             // second chapter.
             EXPECT_EQ(applied.find("padded_pages_broken") ? *applied.find("padded_pages_broken") : mq::Value(),
                       mq::Value(1));
             const std::vector<docx::Element> body = d.body_children();
             // One heading, nine paragraphs, one heading, two paragraphs and the section make 14,
             // so none of the 32 empty paragraphs is left and the second chapter sits at index 10.
             ASSERT_EQ(body.size(), 14u);  // the chapters, their paragraphs, the section
             EXPECT_EQ(docx::Paragraph(body[10], &d.main_part()).text(), "Chapter Two");
             EXPECT_TRUE(body[10].child(w("pPr")).child(w("pageBreakBefore")));
         }},
        {"rules only on the data table, its note kept close", "APA-Student", nullptr,
         [](mq::testing::DocxBuilder&) {
             // The first grid only lays out the authors and has no caption. The second stands
             // under "Table 1" and a title and is followed by a note, which makes it a data table.
             return p("Coastal Communities and Climate", CENTRED) +
                    grid_table({{"Lena Hart", "Sam Reed"}, {"University A", "University B"}}) +
                    p("Abstract", CENTRED) + p(BODY) + p("Table 1") + p("Results by Group") +
                    grid_table({{"Group", "Mean"}, {"A", "1.2"}, {"B", "3.4"}}) + p("Note. Values are means.") +
                    p(BODY) + sect("");
         },
         [](docx::Document& d, const mq::Map& applied) {
             EXPECT_EQ(applied.find("table_lines") ? *applied.find("table_lines") : mq::Value(),
                       mq::Value("three_line"));
             const auto tables = d.tables();
             ASSERT_EQ(tables.size(), 2u);
             // The authors' grid keeps its inner vertical lines, while the data table's are
             // switched off with "nil".
             EXPECT_EQ(tables[0].tbl_pr().child(w("tblBorders")).child(w("insideV")).attr(w("val")), "single");
             EXPECT_EQ(tables[1].tbl_pr().child(w("tblBorders")).child(w("insideV")).attr(w("val")), "nil");
             // The note keeps its place against the table; the gap is below it.
             for (const docx::Paragraph& para : d.paragraphs())
                 if (para.text().rfind("Note.", 0) == 0) {
                     // 480 twips are 24 points, the gap between the note and the text after it. A
                     // space before the note would part it from its table.
                     const docx::Element spacing = para.ppr().child(w("spacing"));
                     EXPECT_FALSE(spacing.attr(w("before")));
                     EXPECT_EQ(spacing.attr(w("after")), "480");
                 }
         }},
    };
}

std::string dir_of(const std::string& path) { return fs::path(path).parent_path().string(); }

// For each page, where the header line holding `word` ends (its page
// number): the right edge of the last word drawn at that line's height.
std::vector<std::pair<std::size_t, double>> header_line_ends(const render::Drawing& d, const std::string& word) {
    // A page without such a line adds nothing, so the caller has to compare the number of entries
    // with the number of pages to notice a missing header.
    std::vector<std::pair<std::size_t, double>> out;
    for (std::size_t i = 0; i < d.pages.size(); ++i) {
        const render::Page& page = d.pages[i];
        for (const render::Line& line : page.lines) {
            // Positions are in points from the top of the page, so 72 is the one-inch top margin:
            // the same word in the text below is not taken for the header.
            if (line.box.y0 > 72 || line.text().find(word) == std::string::npos) continue;
            // The tab between the words and the number can make the drawing report them as
            // separate lines. The search therefore takes in all words of the page whose middle
            // lies within 3 points of this line's.
            double end = line.box.x1;
            for (const render::Line& other : page.lines)
                for (const render::Word& w : other.words)
                    if (std::abs(w.box.mid_y() - line.box.mid_y()) < 3) end = std::max(end, w.box.x1);
            out.emplace_back(i, end);
            break;
        }
    }
    return out;
}

// Works in two stages. Each paper is built, fixed, checked as XML and fixed again, which needs no
// LibreOffice; then the originals and copies are drawn in one batch and compared in pairs.
TEST(PageLayoutFix, EachPaperFixedOnceAndDrawnAsItsAuthorLaidItOut) {
    std::vector<render::Pair> pairs;
    std::vector<std::string> names;
    for (const Paper& paper : papers()) {
        SCOPED_TRACE(paper.name);
        mq::testing::DocxBuilder b;
        // The case's function runs before the file is written, because it may add headers and
        // styles to the same builder.
        b.body(paper.body(b));
        const std::string in = mq::testing::temp_path("paper.docx");
        b.write(in);
        const TargetProfile target = build_target(TargetSources{.spec_key = paper.spec});
        const std::string first = dir_of(in) + "/first.docx";
        const mq::Map summary = fix_docx(in, first, target);
        // Refers into `summary`, which has to live as long as this is used.
        const mq::Map& applied = *summary.find("applied")->as_map();
        // Setting this variable to any value prints each summary, to show what a fix reported when
        // a case fails.
        if (std::getenv("MQ_SHOW_SUMMARY")) std::cerr << to_ordered_json(mq::Value(summary)).dump(1) << "\n";
        docx::Document copy = docx::Document::open(first);
        paper.check(copy, applied);

        // A second fix of the copy has nothing to write.
        const mq::Map again = fix_docx(first, dir_of(in) + "/second.docx", target);
        // Work the fix declines, such as columns for an unsplit title, is still undone the second
        // time and so is reported again. Any other key means the first fix left something
        // unfinished or undid its own work.
        for (const auto& [key, value] : *again.find("applied")->as_map())
            EXPECT_EQ(key, mq::Value("left_undone")) << "written again: " << key.str();
        EXPECT_FALSE(summary_reports_a_change(again));

        // Both files are drawn only after the loop, so they have to stay in place until then. The
        // allowances come from the summary, so a change the fix reported is not held against the
        // drawing.
        pairs.push_back({in, first, render::Allowances::from_summary(to_ordered_json(mq::Value(summary)))});
        names.emplace_back(paper.name);
    }

    // The XML checks have run by now, so only the drawing is skipped.
    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    const std::string work = dir_of(mq::testing::temp_path("render"));
    std::vector<std::string> docs;
    // All originals go first and all copies after them. With ten papers, the third has its
    // original at index 2 and its copy at 10 + 2 = 12.
    for (const render::Pair& pair : pairs) docs.push_back(pair.original);
    for (const render::Pair& pair : pairs) docs.push_back(pair.copy);
    const std::vector<std::string> pdfs = render::render_batch(docs, work);
    const std::vector<Paper> all = papers();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(names[i]);
        const std::string& copy_pdf = pdfs[pairs.size() + i];
        // A failure here ends the whole test, so the papers after this one are not compared.
        ASSERT_FALSE(pdfs[i].empty() || copy_pdf.empty());
        const render::Differences diff = render::compare(pdfs[i], copy_pdf, pairs[i].allowed);
        // Only these three kinds of difference fail the test; describe() prints the rest of the
        // comparison beside them.
        EXPECT_EQ(diff.count(render::Kind::words_lost), 0u) << diff.describe();
        EXPECT_EQ(diff.count(render::Kind::columns_changed), 0u) << diff.describe();
        EXPECT_EQ(diff.count(render::Kind::blank_pages), 0u) << diff.describe();
        if (!all[i].head_word) continue;
        // Every fixture has 1-inch side margins: the number ends an inch
        // from the paper's right edge on every page, landscape or not.
        const render::Drawing drawn = render::read_drawing(copy_pdf);
        const auto ends = header_line_ends(drawn, all[i].head_word);
        // One entry for each page means that the running head is drawn on all of them.
        EXPECT_EQ(ends.size(), drawn.pages.size());
        // A Letter page is 612 points wide, so the number should end near 540; on the landscape
        // page of 792 points, near 720.
        for (const auto& [page, end] : ends)
            EXPECT_NEAR(end, drawn.pages[page].width - 72, 3.0) << "page " << page + 1;
    }
}

}  // namespace
}  // namespace mq::engine::fixer

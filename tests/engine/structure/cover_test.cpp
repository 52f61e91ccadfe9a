/*
 * Checks how the opening pages of a paper are told apart: read_cover must find covers and
 * declaration pages, and detect_title_page must find an author's title page and leave covers
 * alone. Bodies are put together from page-sized strings, mostly closed by a page or section
 * break, opened with the locator styles and read by both functions. Expected positions are indexes
 * of body paragraphs from zero; a break's own paragraph takes an index, while paragraphs in table
 * cells and text boxes take none.
 */
#include "engine/structure/cover.h"

#include <gtest/gtest.h>

#include "engine/structure/paragraph_list.h"
#include "engine/structure/title_page.h"

namespace mq::engine::structure {
namespace {

using namespace fixtures;

const std::string kCentred = "<w:jc w:val=\"center\"/>";
// The break sits in a paragraph of its own, so a page closed with it is one paragraph longer than
// its text. The same holds for kSectionBreak, and the expected last index of a cover is usually
// that of its break.
const std::string kPageBreak = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
const std::string kSectionBreak = "<w:p><w:pPr><w:sectPr/></w:pPr></w:p>";
std::string run(const std::string& text) { return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>"; }

// Two full sentences of prose. They stand for the paper's text, which must stay outside the cover.
const std::string kBody =
    p("Students who read for pleasure at least one hour a week rated their own confidence higher.") +
    p("The survey ran over two terms at three schools of the district.");

TEST(CoverLabels, LabelValueLines) {
    struct Case {
        const char* text;
        bool label;
    };
    // A label may have an empty value, a full-width colon, or tabs and spaces between its
    // characters. Splitting at spaces is not enough to measure a label: the accepted one spaced
    // out letter by letter falls into six pieces, while the rejected "Note that the results" has
    // only four, but those are real words.
    const Case cases[] = {
        {"作\t者：\t郑 盼 盼", true},
        {"导师姓名：", true},
        {"学 科 专 业：系统分析与集成", true},
        {"Name: Jordan Lee", true},
        {"Student ID: 20231234", true},
        {"Title: A Study of Reading", false},          // the paper's title, labelled
        {"Running head: READING HABITS", false},       // a title page's own line
        {"Keywords: reading, habits", false},
        {"PSY 101: Introduction to Psychology", false},  // a course, not a label
        {"https://example.org/paper", false},
        {"Note that the results: were mixed", false},  // more words than a label
        {"学 科 专 业 名 称：系统分析", true},           // a label spaced out letter by letter
        {"Jordan Lee", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_label_value_line(c.text), c.label) << c.text;
}

TEST(CoverReading, CoverPagesAndWhatIsNone) {
    const std::string label_cover = p("本科生毕业论文", kCentred) + p("") + p("姓    名：") + p("学    号：") +
                                    p("导师姓名：") + p("二〇二二年六月", kCentred) + kSectionBreak;
    const std::string table_cover =
        p("Bachelor Thesis", kCentred) +
        tbl({tr({tc(p("Name:")), tc(p(""))}), tr({tc(p("Supervisor:")), tc(p(""))})}) + p("June 2022", kCentred) +
        kPageBreak;
    // The statement holds a full-width colon, yet a page like this opening the paper is reported
    // as a declaration page and not as label/value lines. After a cover it is added to that cover,
    // whose kind stays.
    const std::string declaration = p("原创性声明", kCentred) +
                                    p("本人郑重声明：所呈交的学位论文，是本人在导师的指导下，独立进行研究工作所取得的成果。") +
                                    kPageBreak;
    // The cells carry labels without colons. The page is tried only behind a cover, where its
    // table raises the table count from 1 to 2.
    const std::string form = p("Evaluation Form", kCentred) +
                             tbl({tr({tc(p("Student")), tc(p("")), tc(p("Grade")), tc(p(""))}),
                                  tr({tc(p("Comments")), tc(p("")), tc(p("Signature")), tc(p(""))})}) +
                             kPageBreak;
    // Centred short lines closed by a page break, one of them with a colon, look much like a
    // cover. This page guards against taking that shape alone as one.
    const std::string apa_title_page = p("Reading Habits of First-Year Students", kCentred) +
                                       p("Jordan A. Lee", kCentred) + p("Northfield College", kCentred) +
                                       p("PSY 101: Introduction to Psychology", kCentred) +
                                       p("October 14, 2024", kCentred) + kPageBreak;
    // A printed form's lines: a plain label over its underlined blank.
    auto fill_in = [](const std::string& label, const std::string& value) {
        // Label and blank are separate runs and no colon joins them, so the underlining is the
        // sign that a value goes there. The spaces around the value are part of the blank, and
        // xml:space keeps them.
        return "<w:p>" + run(label) + "<w:r><w:rPr><w:u w:val=\"single\"/></w:rPr><w:t xml:space=\"preserve\">  " +
               value + "  </w:t></w:r></w:p>";
    };
    const std::string form_lines = p("本科生毕业设计[论文]", kCentred) + p("基于框架的后台管理系统的设计与实现", kCentred) +
                                   fill_in("院    系", "软件学院") + fill_in("姓    名", "刘长江") +
                                   fill_in("指导教师", "方少红") + p("2019年 6月 8 日", kCentred) + kSectionBreak;
    // A designed cover: its title over a picture, the rest in text boxes.
    auto box = [](const std::string& text) {
        // The text is nested in a drawing inside a run. Its paragraph is therefore no body
        // paragraph, and the three boxes and the title of the designed cover together take index
        // 0, with the page break at 1.
        return "<w:r><w:drawing><wp:anchor><wp:docPr id=\"1\" name=\"Box\"/><a:graphic><a:graphicData>"
               "<wps:wsp xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:txbx>"
               "<w:txbxContent>" + p(text) + "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic>"
               "</wp:anchor></w:drawing></w:r>";
    };
    const std::string designed = "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>" + box("Prepared for: Matt Spolar") +
                                 box("Prepared by: Chang Zhang") + box("June 6, 2021") +
                                 run("Introducing Eboost to Germany") + "</w:p>" + kPageBreak;
    // A declaration page whose heading of the text follows on the page.
    const std::string declaration_then_text =
        p("学位论文原创性声明", kCentred) + p("本人郑重声明：所呈交的论文是本人在导师的指导下独立进行研究所取得的成果。") +
        p("作者签名： 年 月 日") + styled("基于框架的后台管理系统的设计与实现", "Heading1") + kBody;
    // An empty kind means that no cover is expected; last and tables are then not looked at, and
    // their zeros say nothing.
    struct Case {
        const char* name;
        std::string body;
        std::optional<std::string> kind;
        int last;  // the cover's last paragraph
        std::size_t tables;
    };
    // In the first row the cover's paragraphs are 0 to 5 and its section break is 6. A declaration
    // behind it adds three, heading, statement and break, which gives 9. The declaration that runs
    // into the text also ends at 9, but with no break: form_lines takes 0 to 6, the declaration 7
    // to 9, and the Heading 1 paragraph at 10 stops it. In the last two rows the labels share
    // their page with prose, and a later page break does not make that page a cover.
    const Case cases[] = {
        {"label/value lines, then a section break", label_cover + kBody, "a cover in label/value lines", 6, 0},
        {"label cells of a table", table_cover + kBody, "a cover in label/value lines", 2, 1},
        {"a declaration page follows the cover", label_cover + declaration + kBody, "a cover in label/value lines",
         9, 0},
        {"a form follows the cover", table_cover + form + kBody, "a cover in label/value lines", 4, 2},
        {"a declaration page opens the paper", declaration + kBody, "a declaration page", 2, 0},
        {"an APA title page", apa_title_page + kBody, std::nullopt, 0, 0},
        {"a form of labels over underlined blanks", form_lines + kBody, "a cover in label/value lines", 6, 0},
        {"a designed cover with its lines in text boxes", designed + kBody, "a cover in label/value lines", 1, 0},
        {"a declaration page ends at the text's heading", form_lines + declaration_then_text,
         "a cover in label/value lines", 9, 0},
        // A page that ends only by flow, or never, is no cover page.
        {"label lines without a break", p("Name: Jordan Lee") + p("Course: Reading") + kBody, std::nullopt, 0, 0},
        {"label lines over running text",
         p("Name: Jordan Lee") + p("Course: Reading") + kBody + kPageBreak + kBody, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        const docx::Document doc = open(c.body + "<w:sectPr/>", kLocatorStyles);
        const std::optional<Cover> cover = read_cover(doc);
        // A failed ASSERT leaves the whole test, so the rows after it do not run. It has to be
        // one, since the lines below dereference cover and c.kind.
        ASSERT_EQ(cover.has_value(), c.kind.has_value()) << c.name;
        if (!cover) continue;
        EXPECT_EQ(cover->kind, *c.kind) << c.name;
        EXPECT_EQ(cover->last, c.last) << c.name;
        EXPECT_EQ(cover->tables.size(), c.tables) << c.name;
        // A cover is no paper's title page.
        EXPECT_FALSE(detect_title_page(doc)) << c.name;
    }
}

// The pages a cover draws: a blank page its section breaks leave is one of
// them, and a page whose text a conversion could not decode (U+FFFD in
// place of its characters) stays with the cover it follows; no cover opens
// with such a page.
TEST(CoverReading, BlankAndUndecodedPagesAreTheCovers) {
    const std::string cover = p("本科生毕业论文", kCentred) + p("姓    名：") + p("学    号：") + kSectionBreak;
    const std::string lost = "\xEF\xBF\xBD";
    // The plain "8" decodes well, so a page need not be unreadable throughout to count as
    // undecoded.
    const std::string undecoded = p("*A" + lost + "-" + lost + ": M" + lost + lost) +
                                  p(lost + "tt" + lost + "-o" + lost + "*X") + p("8") + kPageBreak;
    const std::string declaration = p("原创性声明", kCentred) + p("本人郑重声明：所呈交的学位论文是本人独立完成的成果。") +
                                    kPageBreak;
    struct Case {
        const char* name;
        std::string body;
        std::optional<int> pages;
        int last;
    };
    // The cover takes paragraphs 0 to 3. In the first row the lone section break at 4 is a page of
    // its own and the declaration takes 5 to 7, hence three pages. In the second the undecoded
    // page takes 4 to 7, hence two.
    const Case cases[] = {
        {"a blank page between the cover and its declaration", cover + kSectionBreak + declaration + kBody, 3, 7},
        {"an undecoded page under the cover", cover + undecoded + kBody, 2, 7},
        {"an undecoded page opens the paper", undecoded + kBody, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const docx::Document doc = open(c.body + "<w:sectPr/>", kLocatorStyles);
        const std::optional<Cover> read = read_cover(doc);
        ASSERT_EQ(read.has_value(), c.pages.has_value()) << c.name;
        if (!read) continue;
        EXPECT_EQ(read->pages, *c.pages) << c.name;
        EXPECT_EQ(read->last, c.last) << c.name;
    }
}

// A first page of pictures alone (a notice set as a picture) under a
// written new page is a cover that names no title: the title page follows
// it. A picture over the title page's own lines is that page's.
TEST(CoverReading, APageOfPicturesAloneIsACoverOverTheTitlePage) {
    // The extent is in EMU, 914400 to the inch, so the picture measures 6 by 8 inches and fills
    // most of a page.
    const std::string picture =
        "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"5486400\" cy=\"7315200\"/><wp:docPr id=\"1\" "
        "name=\"Notice\"/><a:graphic><a:graphicData/></a:graphic></wp:inline></w:drawing></w:r></w:p>";
    const std::string title_page = p("Reading Habits of First-Year Students", kCentred) +
                                   p("Jordan A. Lee", kCentred) + p("Northfield College", kCentred) + kPageBreak;
    struct Case {
        const char* name;
        std::string body;
        bool cover;
        int title;  // the title page's title
    };
    // Both rows start with the same picture. In the first a section break at index 3 closes its
    // page and the title is at 4; in the second no break parts it from the title, which is at 1.
    const Case cases[] = {
        {"a page of a picture, then the title page", picture + p("") + p("") + kSectionBreak + title_page + kBody,
         true, 4},
        {"a picture on the title page", picture + title_page + kBody, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const docx::Document doc = open(c.body + "<w:sectPr/>", kLocatorStyles);
        const std::optional<Cover> cover = read_cover(doc);
        ASSERT_EQ(cover.has_value(), c.cover);
        if (cover) {
            EXPECT_EQ(cover->kind, PICTURES_ALONE);
            EXPECT_EQ(cover->pages, 1);
            EXPECT_EQ(cover->last, 3);
        }
        const std::optional<TitlePageLocation> location = detect_title_page(doc);
        // Unlike the label/value covers above, a page of pictures must not keep the title page
        // behind it from being found.
        ASSERT_TRUE(location);
        EXPECT_EQ(location->title, c.title);
    }
}

}  // namespace
}  // namespace mq::engine::structure

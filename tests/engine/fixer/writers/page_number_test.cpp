#include "engine/fixer/writers/page_number.h"

#include <gtest/gtest.h>

#include "engine/locators/header_footer_parts.h"
#include "fixtures.h"

namespace mq::engine::fixer {
namespace {

using namespace fixtures;

std::string part_shape(const docx::HeaderFooter& part) {
    std::string out;
    for (const docx::Paragraph& p : locators::part_paragraphs(part))
        out += (out.empty() ? "" : " | ") + shape_of(p.element());
    return out;
}

Map counts(std::int64_t added, std::int64_t replaced, std::int64_t aligned, std::int64_t removed,
           const char* location = "header", const char* alignment = "right") {
    Map m;
    m["location"] = location;
    m["alignment"] = alignment;
    m["added"] = added;
    m["replaced"] = replaced;
    m["aligned_only"] = aligned;
    m["removed_elsewhere"] = removed;
    return m;
}

// Word's page-number gallery: the footer paragraph inside a block content control.
const std::string GALLERY_FOOTER = "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Page Numbers (Bottom of "
                                   "Page)\"/></w:docPartObj></w:sdtPr><w:sdtContent>" +
                                   para_xml(complex_field(" PAGE ", "3"), CENTRED) + "</w:sdtContent></w:sdt>";

TEST(PageNumber, MovesFromWordsGalleryFooterToTheHeaderAndASecondFixChangesNothing) {
    testing::DocxBuilder b;
    const std::string fid = b.footer(GALLERY_FOOTER);
    b.body(para("Body") + sect_pr(footer_ref(fid)));
    auto doc = open(b);
    EXPECT_EQ(apply_page_number(doc, "top-right"), counts(1, 0, 0, 1));
    docx::Section sec = doc.sections().at(0);
    EXPECT_EQ(part_shape(sec.header()), "FIELD");
    EXPECT_EQ(part_shape(sec.footer()), "");  // the paragraph stays, empty
    EXPECT_TRUE(apply_page_number(doc, "top-right").empty());
}

TEST(PageNumber, ClearingTakesPageFieldsAndTypedNumbersOnly) {
    struct Case {
        const char* name;
        std::string inner;  // one header paragraph's content
        const char* after;
        int removed;
    };
    const Case cases[] = {
        {"typed number", run("Page 3"), "", 1},
        {"decorated field", run("- ") + complex_field(" PAGE ", "3") + run(" -"), "", 1},
        {"text beside a field", run("Confidential ") + complex_field(" PAGE ", "3"), "'Confidential '", 1},
        {"running head with tab", run("SHORT TITLE") + "<w:r><w:tab/></w:r>" + complex_field(" PAGE ", "3"),
         "'SHORT TITLE' '\t'", 1},
        {"simple NUMPAGES field", run("Confidential ") + simple_field(" NUMPAGES ", "9"), "'Confidential '", 1},
        {"logo and date field stay", logo_run() + complex_field(" DATE ", "1 May") + complex_field(" PAGE ", "3"),
         "LOGO fld fld fld '1 May' fld", 1},
        {"typed roman numeral", run("- iv -"), "", 1},
        {"page 1 of 10 typed", run("Page 1 of 10"), "'Page 1 of 10'", 0},
        {"plain text", run("Confidential"), "'Confidential'", 0},
    };
    for (const Case& c : cases) {
        testing::DocxBuilder b;
        const std::string hid = b.header(para_xml(c.inner));
        b.body(para("Body") + sect_pr(header_ref(hid)));
        auto doc = open(b);
        docx::HeaderFooter header = doc.sections().at(0).header();
        EXPECT_EQ(strip_page_numbers_in_part(header), c.removed) << c.name;
        EXPECT_EQ(part_shape(header), c.after) << c.name;
        EXPECT_EQ(strip_page_numbers_in_part(header), 0) << c.name;
    }
}

TEST(PageNumber, ClearingTakesAFieldFromATableCellAndLeavesTheTable) {
    testing::DocxBuilder b;
    const std::string hid = b.header("<w:tbl><w:tr><w:tc>" + para("Confidential") + para("3") + "</w:tc><w:tc>" +
                                     para_xml(complex_field(" PAGE ", "3")) + "</w:tc></w:tr></w:tbl>");
    b.body(para("Body") + sect_pr(header_ref(hid)));
    auto doc = open(b);
    docx::HeaderFooter header = doc.sections().at(0).header();
    EXPECT_EQ(strip_page_numbers_in_part(header), 1);
    EXPECT_EQ(header.root().descendants(docx::w("instrText")).size(), 0u);
    EXPECT_EQ(header.root().descendants(docx::w("tc")).size(), 2u);
    EXPECT_EQ(strip_page_numbers_in_part(header), 0);  // the typed "3" in a cell is the table's own
}

// A footer that drew its number in a ruled table (a template's "accent bar"
// footer): once the number moves to the header, a rule and an empty stub
// would stay under every page, so they go; the footer stays whole where
// its author wrote anything else in it.
TEST(PageNumber, AFooterEmptiedOfItsNumberLosesItsRuleAndStub) {
    struct Case {
        const char* name;
        std::string other_cell;
        bool kept;
    };
    for (const Case& c : std::vector<Case>{{"nothing else", para_xml(""), false},
                                           {"the author's words beside it", para("Draft of 3 May"), true}}) {
        SCOPED_TRACE(c.name);
        testing::DocxBuilder b;
        const std::string fid = b.footer(
            "<w:tbl><w:tblPr><w:tblBorders><w:top w:val=\"single\" w:sz=\"18\"/><w:insideV w:val=\"single\" "
            "w:sz=\"18\"/></w:tblBorders></w:tblPr><w:tr><w:tc>" +
            para_xml(complex_field(" PAGE ", "5"), "<w:jc w:val=\"right\"/>") + "</w:tc><w:tc>" + c.other_cell +
            "</w:tc></w:tr></w:tbl>" + para_xml("", "<w:pBdr><w:top w:val=\"single\" w:sz=\"4\"/></w:pBdr>"));
        b.body(para("Body") + sect_pr(footer_ref(fid)));
        auto doc = open(b);
        const Map result = apply_page_number(doc, "top-right");
        EXPECT_EQ(result.find("emptied_cleared") != nullptr, !c.kept);
        const docx::Element footer = doc.sections().at(0).footer().root();
        EXPECT_EQ(footer.descendants(docx::w("instrText")).size(), 0u);
        EXPECT_EQ(footer.descendants(docx::w("tbl")).size(), c.kept ? 1u : 0u);
        EXPECT_EQ(footer.descendants(docx::w("pBdr")).size(), c.kept ? 1u : 0u);
        EXPECT_EQ(footer.descendants(docx::w("p")).size(), c.kept ? 3u : 1u);
        EXPECT_EQ(doc.sections().at(0).header().root().descendants(docx::w("instrText")).size(), 1u);
    }
}

TEST(PageNumber, VisitsTheSectionsFirstAndEvenPagePartsThatAreShown) {
    struct Case {
        const char* name;
        bool second_own_header;
        bool title_pg;
        bool even;
        Map want;
    };
    const Case cases[] = {
        {"shared header", false, false, false, counts(1, 0, 0, 0)},
        {"own header in section two", true, false, false, counts(2, 0, 0, 0)},
        {"different first page", false, true, false, counts(2, 0, 0, 0)},
        {"even pages", false, false, true, counts(2, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        testing::DocxBuilder b;
        const std::string h1 = b.header(para_xml(""));
        const std::string second_refs = c.second_own_header ? header_ref(b.header(para_xml(""))) : "";
        if (c.even) b.settings("<w:evenAndOddHeaders/>");
        // Parts the section shows but does not have yet are made.
        b.body("<w:p><w:pPr>" + sect_pr(header_ref(h1) + (c.title_pg ? "<w:titlePg/>" : "")) +
               "</w:pPr><w:r><w:t>One</w:t></w:r></w:p>" + para("Two") + sect_pr(second_refs));
        auto doc = open(b);
        EXPECT_EQ(apply_page_number(doc, "top-right"), c.want) << c.name;
        EXPECT_TRUE(apply_page_number(doc, "top-right").empty()) << c.name;
    }
}

// The cover's own section keeps its headers and footers as they are: the
// number goes on the text's section, which first gets a header of its own
// where it showed the cover's through the link; a footer number the text
// showed through the cover's footer goes from the text's copy only.
TEST(PageNumber, TheCoversOwnSectionKeepsItsHeadersAndTheTextGetsTheNumber) {
    struct Case {
        const char* name;
        bool cover_header;  // the cover's section has a (blank) header the text inherits
        bool cover_footer;  // the cover's section has a footer number the text inherits
        bool text_header;   // the text's section has a blank header of its own
        Map want;
    };
    const Case cases[] = {
        {"header shared through the link", true, false, false, counts(1, 0, 0, 0)},
        {"no header anywhere", false, false, false, counts(1, 0, 0, 0)},
        {"text has its own header", true, false, true, counts(1, 0, 0, 0)},
        {"footer number shared through the link", true, true, false, counts(1, 0, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::DocxBuilder b;
        std::string cover_refs, text_refs;
        if (c.cover_header) cover_refs += header_ref(b.header(para("")));
        if (c.cover_footer)
            cover_refs += footer_ref(b.footer(para_xml(complex_field(" PAGE ", "1"), CENTRED)));
        if (c.text_header) text_refs += header_ref(b.header(para("")));
        b.body(covered_paper(cover_refs, text_refs));
        auto doc = open(b);
        auto xml_of = [](const docx::HeaderFooter& part) {
            return part ? docx::serialize_element(part.root()) : std::string("(none)");
        };
        const std::vector<docx::Section> before = doc.sections();
        const std::string cover_header = xml_of(before.at(0).header());
        const std::string cover_footer = xml_of(before.at(0).footer());

        // The text past the cover counts from 1.
        Map want = c.want;
        want["counted_on"] = 1;
        EXPECT_EQ(apply_page_number(doc, "top-right"), want);
        const std::vector<docx::Section> after = doc.sections();
        EXPECT_EQ(after.at(1).element().child(docx::w("pgNumType")).attr(docx::w("start")), "1");
        EXPECT_EQ(xml_of(after.at(0).header()), cover_header);
        EXPECT_EQ(xml_of(after.at(0).footer()), cover_footer);
        EXPECT_EQ(part_shape(after.at(1).header()), "FIELD");
        EXPECT_NE(after.at(1).header().part(), after.at(0).header().part());
        if (c.cover_footer) {
            EXPECT_EQ(part_shape(after.at(1).footer()), "");
            EXPECT_NE(after.at(1).footer().part(), after.at(0).footer().part());
        }
        EXPECT_TRUE(apply_page_number(doc, "top-right").empty());
    }
}

// A cover sharing its section with the text keeps its page's header where
// it is exactly the section's first page: that page becomes the section's
// distinct first page, showing what it showed, and the number goes on the
// text's pages. A longer cover, or a section with a first-page header of
// its own that a distinct first page would bring out, is numbered as the
// text, as before.
TEST(PageNumber, ACoverThatIsTheSectionsFirstPageKeepsItsHeader) {
    const std::string cover = para("本科生毕业论文", CENTRED) + para("姓    名：") + para("学    号：") +
                              para("导师姓名：") + para("二〇二二年六月", CENTRED);
    const std::string page_break = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
    const std::string declaration =
        para("原创性声明", CENTRED) + para("本人郑重声明：所呈交的论文是本人独立进行研究工作所取得的成果。");
    const std::string text =
        para("Students who read for pleasure at least one hour a week rated their own confidence higher.") +
        para("The survey ran over two terms at three schools of the district.");
    struct Case {
        const char* name;
        std::string pages;      // the body before its w:sectPr
        bool own_first_header;  // a first-page header of its own, w:titlePg off
        bool cover_kept;
    };
    const Case cases[] = {
        {"one cover page", cover + page_break + text, false, true},
        {"a cover and a declaration", cover + page_break + declaration + page_break + text, false, false},
        {"a first-page header of its own", cover + page_break + text, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::DocxBuilder b;
        std::string refs = header_ref(b.header(para("Northfield University")));
        if (c.own_first_header) refs += header_ref(b.header(para("")), "first");
        b.body(c.pages + sect_pr(refs));
        auto doc = open(b);
        const std::string shown = docx::serialize_element(doc.sections().at(0).header().root());

        EXPECT_EQ(apply_page_number(doc, "top-right"), counts(1, 0, 0, 0));
        const docx::Section section = doc.sections().at(0);
        // The number ends the header's one line of text, at a right tab.
        EXPECT_EQ(part_shape(section.header()), "'Northfield University' '\t' FIELD");
        EXPECT_EQ(section.different_first_page(), c.cover_kept);
        if (c.cover_kept) {
            EXPECT_EQ(docx::serialize_element(section.header(docx::HeaderFooterType::First).root()), shown);
        }
        EXPECT_TRUE(apply_page_number(doc, "top-right").empty());
    }
}

// Front matter the author left unnumbered, before a text whose footer
// numbers it, keeps its headers as they are; the number goes on the text.
// A single such section is front matter only where the text starts its
// count afresh; otherwise it is a title page set apart and is numbered.
TEST(PageNumber, UnnumberedFrontMatterStaysUnnumbered) {
    struct Case {
        const char* name;
        int front_sections;
        bool text_restarts;
        bool front_kept;
    };
    const Case cases[] = {
        {"two sections", 2, true, true},
        {"one section, the text counting from 1", 1, true, true},
        {"one section, the text counting on", 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::DocxBuilder b;
        const std::string front_header = b.header(para("Thesis Title"));
        const std::string text_footer = b.footer(para_xml(complex_field(" PAGE ", "1"), CENTRED));
        std::string body = "<w:p><w:pPr>" + sect_pr(header_ref(front_header)) +
                           "</w:pPr><w:r><w:t>Abstract</w:t></w:r></w:p>";
        if (c.front_sections == 2) body += "<w:p><w:pPr>" + sect_pr("") + "</w:pPr><w:r><w:t>Contents</w:t></w:r></w:p>";
        b.body(body + para("Chapter 1") +
               sect_pr(footer_ref(text_footer) + (c.text_restarts ? "<w:pgNumType w:start=\"1\"/>" : "")));
        auto doc = open(b);
        Map want = counts(1, 0, 0, 1);
        if (c.front_kept) want["front_unnumbered"] = std::int64_t{c.front_sections};
        EXPECT_EQ(apply_page_number(doc, "top-right"), want);
        const std::vector<docx::Section> after = doc.sections();
        const docx::Section& text = after.back();
        EXPECT_EQ(part_shape(after.at(0).header()), c.front_kept ? "'Thesis Title'" : "'Thesis Title' '\t' FIELD");
        if (c.front_sections == 2) {
            EXPECT_EQ(part_shape(after.at(1).header()), "'Thesis Title'");
        }
        EXPECT_EQ(part_shape(text.header()), "'Thesis Title' '\t' FIELD");
        EXPECT_EQ(text.header().part() != after.at(0).header().part(), c.front_kept);
        EXPECT_EQ(part_shape(text.footer()), "");
        EXPECT_TRUE(apply_page_number(doc, "top-right").empty());
    }
}

// A title page counted as page 0 and left unnumbered (a distinct first
// page showing no number, the section starting at 0) keeps its footer and
// its 0: the page after it still reads 1, and no page shows "0".
TEST(PageNumber, ATitlePageCountedAsZeroStaysUnnumbered) {
    testing::DocxBuilder b;
    const std::string footer = b.footer(para_xml(complex_field(" PAGE ", "1"), CENTRED));
    const std::string first = b.footer(para(""));
    b.body(para("Reading Habits of First-Year Students", CENTRED) + para("Chapter 1") +
           sect_pr(footer_ref(footer) + footer_ref(first, "first") + "<w:pgNumType w:start=\"0\"/><w:titlePg/>"));
    auto doc = open(b);
    Map want = counts(1, 0, 0, 1);
    want["title_page_unnumbered"] = true;
    EXPECT_EQ(apply_page_number(doc, "top-right"), want);
    const docx::Section section = doc.sections().at(0);
    EXPECT_EQ(part_shape(section.header()), "FIELD");
    EXPECT_EQ(part_shape(section.footer(docx::HeaderFooterType::First)), "");
    EXPECT_FALSE(section.header(docx::HeaderFooterType::First));
    EXPECT_EQ(section.element().child(docx::w("pgNumType")).attr(docx::w("start")), "0");
    EXPECT_TRUE(apply_page_number(doc, "top-right").empty());
}

// Numbers the running head already carries (an MLA head, "Lee" and the
// page) count on across sections too: a restart typed for the original's
// pages ("18" where a figure's section began) would read twice once the
// text reflows. Without a head written by the fix the author's numbering
// where every number is in place stays.
TEST(PageNumber, SectionsCountOnUnderTheRunningHeadsNumber) {
    for (const bool head_numbered : {false, true}) {
        testing::DocxBuilder b;
        const std::string head = b.header(para_xml("<w:r><w:t xml:space=\"preserve\">Lee </w:t></w:r>" +
                                                   complex_field(" PAGE ", "1"), "<w:jc w:val=\"right\"/>"));
        b.body("<w:p><w:pPr>" + sect_pr(header_ref(head)) + "</w:pPr><w:r><w:t>Chapter 1</w:t></w:r></w:p>" +
               para("Figure 1") +
               sect_pr(header_ref(head) + "<w:pgNumType w:start=\"18\"/>"));
        auto doc = open(b);
        const Map got = apply_page_number(doc, "top-right", head_numbered);
        const auto start = doc.sections().at(1).element().child(docx::w("pgNumType")).attr(docx::w("start"));
        if (!head_numbered) {
            EXPECT_TRUE(got.empty());
            EXPECT_EQ(start, "18");
            continue;
        }
        Map want = counts(0, 0, 0, 0);
        want["counted_on"] = 1;
        EXPECT_EQ(got, want);
        EXPECT_FALSE(start);
        EXPECT_TRUE(apply_page_number(doc, "top-right", true).empty());
    }
}

// Once the lines move, a section set to go on at its old page number counts
// on from the numbered section before; a restart at 1, one into roman
// numerals and one after a section that draws no number stay.
TEST(PageNumber, ACountTypedForTheOldPagesCountsOn) {
    struct Case {
        const char* name;
        bool before_numbered;
        std::string start;
        bool resumed;
    };
    const Case cases[] = {
        {"going on at 18 after numbered pages", true, "<w:pgNumType w:start=\"18\"/>", true},
        {"starting again at 1", true, "<w:pgNumType w:start=\"1\"/>", false},
        {"going on in roman numerals", true, "<w:pgNumType w:fmt=\"lowerRoman\" w:start=\"3\"/>", false},
        {"after a cover that draws no number", false, "<w:pgNumType w:start=\"2\"/>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::DocxBuilder b;
        const std::string numbered = b.footer(para_xml(complex_field(" PAGE ", "1"), CENTRED));
        const std::string plain = b.footer(para("Northfield College"));
        b.body("<w:p><w:pPr>" + sect_pr(footer_ref(c.before_numbered ? numbered : plain)) +
               "</w:pPr><w:r><w:t>Chapter 1</w:t></w:r></w:p>" + para("Figure 1") +
               sect_pr(footer_ref(numbered) + c.start));
        auto doc = open(b);
        const std::vector<docx::Paragraph> resumed = count_on_resumed_counts(doc);
        ASSERT_EQ(resumed.size(), c.resumed ? 1u : 0u);
        const auto start = doc.sections().at(1).element().child(docx::w("pgNumType")).attr(docx::w("start"));
        EXPECT_EQ(start.has_value(), !c.resumed);
        if (c.resumed) {
            EXPECT_EQ(resumed[0].text(), "Figure 1");
        }
        EXPECT_TRUE(count_on_resumed_counts(doc).empty()) << "a second pass changes nothing";
    }
}

// A number the writer cannot take out (in a text box) or replace for sure
// (a typed roman numeral where its own would go) leaves the paper's
// numbering as it is, and the record says why.
TEST(PageNumber, NumbersItCannotTakeOutOrReplaceAreLeftAndSaidSo) {
    const std::string boxed = "<w:r><w:pict><v:shape><v:textbox><w:txbxContent>" +
                              para_xml(complex_field(" PAGE  \\* ROMAN ", "I")) +
                              "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>";
    struct Case {
        const char* name;
        bool header;  // else a footer
        std::string content;
    };
    const Case cases[] = {
        {"field in a footer's text box", false, para_xml(boxed)},
        {"typed numeral in a footer's text box", false,
         para_xml("<w:r><w:pict><v:shape><v:textbox><w:txbxContent>" + para("7") +
                  "</w:txbxContent></v:textbox></v:shape></w:pict></w:r>")},
        {"typed roman numeral where the number goes", true, para("Ⅲ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::DocxBuilder b;
        const std::string ref = c.header ? header_ref(b.header(c.content)) : footer_ref(b.footer(c.content));
        b.body(para("Body") + sect_pr(ref));
        auto doc = open(b);
        const std::string before = docx::serialize_element(
            (c.header ? doc.sections().at(0).header() : doc.sections().at(0).footer()).root());
        const Map got = apply_page_number(doc, "top-right");
        ASSERT_EQ(got.size(), 1u);
        ASSERT_TRUE(got.find("left") && got.find("left")->as_text());
        EXPECT_NE(got.find("left")->as_text()->find("left as they are"), std::string::npos);
        const docx::Section sec = doc.sections().at(0);
        EXPECT_EQ(docx::serialize_element((c.header ? sec.header() : sec.footer()).root()), before);
        if (!c.header) {
            EXPECT_FALSE(sec.header());
        }
    }
}

TEST(PageNumber, UnknownPositionWritesRightAlignedHeaderAndClearsFooters) {
    testing::DocxBuilder b;
    const std::string fid = b.footer(para_xml(run("Page 3")));
    b.body(para("Body") + sect_pr(footer_ref(fid)));
    auto doc = open(b);
    EXPECT_EQ(apply_page_number(doc, ""), counts(1, 0, 0, 1));
    EXPECT_EQ(part_shape(doc.sections().at(0).footer()), "");
}

TEST(PageNumber, BottomCenterRealignsAFooterFieldAndClearsTheRunningHeadsField) {
    testing::DocxBuilder b;
    const std::string hid =
        b.header(para_xml(run("SHORT") + "<w:r><w:tab/></w:r>" + complex_field(" PAGE ", "1")));
    const std::string fid = b.footer(para_xml(complex_field(" PAGE ", "1"), "<w:jc w:val=\"right\"/>"));
    b.body(para("Body") + sect_pr(header_ref(hid) + footer_ref(fid)));
    auto doc = open(b);
    EXPECT_EQ(apply_page_number(doc, "bottom-center"), counts(0, 0, 1, 1, "footer", "center"));
    EXPECT_EQ(part_shape(doc.sections().at(0).header()), "'SHORT' '\t'");
}

}  // namespace
}  // namespace mq::engine::fixer

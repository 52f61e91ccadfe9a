/*
 * Builds small documents in memory with hand-written header and footer XML and compares what the
 * two readers report with expected values. One reader picks the page number: whether it is a field
 * or typed, and where it stands and how it is aligned. The other collects the header text of the
 * sections and says whether a number is shown. Parts are added to the builder first, because the
 * ids it returns have to be written into the section properties that point at them. Documents here
 * are opened fresh, so no test depends on another.
 */
#include "engine/locators/page_numbers.h"

#include <gtest/gtest.h>

#include "docx/opc.h"
#include "engine/locators/header_footer_parts.h"
#include "fixtures.h"

namespace mq::engine::locators {
namespace {

using namespace fixtures;
using testing::DocxBuilder;

// The id must be one the builder returned for a part already added, since it ties the section to
// that part. The tag is passed without its prefix, and the type is default or first in these
// tests.
std::string ref(const char* tag, const char* type, const std::string& id) {
    return std::string("<w:") + tag + " w:type=\"" + type + "\" r:id=\"" + id + "\"/>";
}
std::string jc(const char* v) { return std::string("<w:jc w:val=\"") + v + "\"/>"; }
// A tab in a run of its own, so it can be set between text runs and fields when a paragraph is put
// together.
const std::string TAB = "<w:r><w:tab/></w:r>";
// Positions are in twentieths of a point: 9360 is 468 pt, or 6.5 inches from the margin.
const std::string RIGHT_STOP = "<w:tabs><w:tab w:val=\"right\" w:pos=\"9360\"/></w:tabs>";

// A one-section document with the given header and footer contents ("" for none).
docx::Document one_section(const std::string& header, const std::string& footer, const std::string& styles = normal_style()) {
    DocxBuilder b;
    b.styles(styles);
    std::string refs;
    // Without a reference the section shows no header at all, which differs from a reference to an
    // empty one.
    if (!header.empty()) refs += ref("headerReference", "default", b.header(header));
    if (!footer.empty()) refs += ref("footerReference", "default", b.footer(footer));
    // Section properties at the end of the body belong to the last section, here the only one.
    b.body(para("Body") + "<w:sectPr>" + refs + "</w:sectPr>");
    return open(b);
}

TEST(PageNumberReading, NothingAnywhere) {
    auto doc = one_section(para("Running head"), para("Footer text"));
    EXPECT_EQ(read_page_number_info(doc), PageNumberInfo{});
    // The third value is empty when no number is found. In the cases below it is true where the
    // number is read as right-aligned and false where it is read as left or centred. The last
    // value has one text per section, and the footer's text goes into none of them.
    EXPECT_EQ(read_header_footer_info(doc), (HeaderFooterInfo{"Running head", false, std::nullopt, {"Running head"}}));
}

TEST(PageNumberReading, TypedNumberInAFooter) {
    auto doc = one_section("", para("  - 3 -  ", jc("center")));
    PageNumberInfo info = read_page_number_info(doc);
    EXPECT_TRUE(info.has_static);
    EXPECT_FALSE(info.has_field);
    EXPECT_EQ(info.location, "footer");
    EXPECT_EQ(info.alignment, "center");
    // The spaces around the typed number are trimmed, while the dashes that belong to it stay.
    EXPECT_EQ(info.static_text, "- 3 -");
    // A section without a header still adds an entry, an empty one.
    EXPECT_EQ(read_header_footer_info(doc), (HeaderFooterInfo{"", true, false, {""}}));
}

TEST(PageNumberReading, FieldBeatsTypedNumber) {
    // The two parts disagree on purpose: typed and right in the header, a field and centred in the
    // footer. The field decides location and alignment even though the header also has a number.
    auto doc = one_section(para("Page 2", jc("right")), para_xml(simple_field("PAGE", "2"), "<w:jc w:val=\"center\"/>"));
    PageNumberInfo info = read_page_number_info(doc);
    EXPECT_TRUE(info.has_field);
    EXPECT_TRUE(info.has_static);
    EXPECT_EQ(info.location, "footer");
    EXPECT_EQ(info.alignment, "center");
    EXPECT_EQ(info.static_text, "Page 2");  // from the header, although the footer decides the place
}

// A field in a header takes the place from a footer field found in an earlier section, but among
// header fields the first one found stands.
TEST(PageNumberReading, HeaderFieldReplacesAnEarlierFooterField) {
    DocxBuilder b;
    b.styles(normal_style());
    std::string f = b.footer(para_xml(complex_field("PAGE", "1"), jc("center")));
    std::string h = b.header(para_xml(complex_field("PAGE", "1"), jc("right")));
    std::string h2 = b.header(para_xml(complex_field("PAGE", "1"), jc("left")));
    // Properties inside a paragraph close the section that ends with it, so the three texts lie in
    // three sections: a centred footer field first, then a right-aligned header field, then a
    // left-aligned one.
    b.body(para_xml(run("one"), "<w:sectPr>" + ref("footerReference", "default", f) + "</w:sectPr>") +
           para_xml(run("two"), "<w:sectPr>" + ref("headerReference", "default", h) + "</w:sectPr>") + para("three") +
           "<w:sectPr>" + ref("headerReference", "default", h2) + "</w:sectPr>");
    PageNumberInfo info = read_page_number_info(open(b));
    EXPECT_EQ(info.location, "header");
    EXPECT_EQ(info.alignment, "right");  // the later header field does not replace the first one
}

// The paragraph is not a direct child of the footer here, so a reader that looked only at direct
// children would miss the field.
TEST(PageNumberReading, FieldInABlockLevelContentControl) {
    auto doc = one_section("", "<w:sdt><w:sdtPr/><w:sdtContent>" +
                                   para_xml(complex_field("PAGE", "7"), jc("right")) + "</w:sdtContent></w:sdt>");
    PageNumberInfo info = read_page_number_info(doc);
    EXPECT_TRUE(info.has_field);
    EXPECT_EQ(info.location, "footer");
    EXPECT_EQ(info.alignment, "right");
}

// A PAGE field counts as right-aligned if a tab stands before it and a right stop applies, or if
// two tabs stand before it with no stop needed. That outranks the paragraph's own alignment.
// Otherwise the paragraph's alignment is reported, left when none is set.
TEST(PageNumberReading, RightTabRule) {
    // Header has no stops itself and gets the right one only through its base style. CenterStop's
    // second stop is written as end, which does not count as right, so its case stays left.
    const std::string styles = normal_style() + pstyle("HeaderBase", "HB", "<w:pPr>" + RIGHT_STOP + "</w:pPr>") +
                               pstyle("Header", "header", "<w:basedOn w:val=\"HeaderBase\"/>") +
                               pstyle("CenterStop", "cs", "<w:pPr><w:tabs><w:tab w:val=\"center\" w:pos=\"4680\"/>"
                                                          "<w:tab w:val=\"end\" w:pos=\"9360\"/></w:tabs></w:pPr>");
    struct Case {
        const char* name;
        std::string ppr;
        std::string content;
        std::string alignment;
    };
    const std::string field = complex_field("PAGE", "12");
    // Title, one tab and the field under the Header style give right, but the same content under
    // CenterStop gives left. The rule needs a complex field, so the simple one after a tab stays
    // left. It also looks only at the first field of the paragraph: with DATE ahead of the tab,
    // the PAGE field behind it gains nothing.
    const Case cases[] = {
        {"right stop along the style chain", "<w:pStyle w:val=\"Header\"/>", run("SHORT TITLE") + TAB + field, "right"},
        {"right stop on the paragraph", RIGHT_STOP, run("SHORT TITLE") + TAB + field, "right"},
        {"no right stop", "<w:pStyle w:val=\"CenterStop\"/>", run("SHORT TITLE") + TAB + field, "left"},
        {"two tabs, no stop", "", run("SHORT TITLE") + TAB + TAB + field, "right"},
        {"centred paragraph meets the rule", "<w:pStyle w:val=\"Header\"/>" + jc("center"), TAB + field, "right"},
        {"justified paragraph meets the rule", jc("both"), TAB + TAB + field, "right"},
        {"justified paragraph without the rule", jc("both"), field, "both"},
        {"tab after the field", "<w:pStyle w:val=\"Header\"/>", field + TAB, "left"},
        {"simple field after a tab", "<w:pStyle w:val=\"Header\"/>", run("T") + TAB + simple_field("PAGE", "1"), "left"},
        {"first field is another one", "<w:pStyle w:val=\"Header\"/>", complex_field("DATE", "x") + TAB + field, "left"},
        // A frame places the number by its anchor, whatever the text's alignment.
        {"frame right of the margin",
         "<w:framePr w:wrap=\"auto\" w:vAnchor=\"text\" w:hAnchor=\"margin\" w:xAlign=\"right\" w:y=\"1\"/>", field,
         "right"},
        {"frame right of the page", "<w:framePr w:hAnchor=\"page\" w:xAlign=\"right\"/>" + jc("left"), field, "right"},
        {"frame centred", "<w:framePr w:xAlign=\"center\"/>", field, "center"},
        {"frame at an offset keeps the text's alignment", "<w:framePr w:x=\"500\"/>" + jc("center"), field, "center"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = one_section(para_xml(c.content, c.ppr), "", styles);
        PageNumberInfo info = read_page_number_info(doc);
        EXPECT_TRUE(info.has_field);
        EXPECT_EQ(info.alignment, c.alignment);
    }
}

TEST(PageNumberReading, TypedNumberAfterATabIsNotPushedRight) {
    auto doc = one_section(para_xml(run("T") + TAB + run("3"), RIGHT_STOP), "");
    PageNumberInfo info = read_page_number_info(doc);
    EXPECT_FALSE(info.has_static);  // "T3" is not a typed page number
    // One tab and a right stop would put a complex field on the right; a typed number keeps the
    // paragraph's alignment.
    auto doc2 = one_section(para_xml(TAB + run("3"), RIGHT_STOP), "");
    info = read_page_number_info(doc2);
    EXPECT_TRUE(info.has_static);
    EXPECT_EQ(info.alignment, "left");
}

// One part that cannot be parsed must not stop the reading of the others.
TEST(PageNumberReading, UnreadablePartIsSkipped) {
    DocxBuilder b;
    b.styles(normal_style());
    // The elements are never closed, so this is not well-formed XML.
    std::string h = b.part("/word/header1.xml", std::string(docx::ctype::header), "<w:hdr><w:p>",
                           std::string(docx::reltype::header));
    std::string f = b.footer(para_xml(simple_field("PAGE", "1")));
    b.body(para("x") + "<w:sectPr>" + ref("headerReference", "default", h) + ref("footerReference", "default", f) +
           "</w:sectPr>");
    auto doc = open(b);
    // Shows that the header is listed first and really throws, so the results below prove that the
    // readers carry on past it to the footer.
    EXPECT_THROW(part_paragraphs(iter_header_footer_parts(doc).at(0).part), std::exception);
    EXPECT_EQ(read_page_number_info(doc).location, "footer");
    // The list is empty here: a header that cannot be read adds no entry, unlike a section that
    // has none.
    EXPECT_EQ(read_header_footer_info(doc), (HeaderFooterInfo{"", true, false, {}}));
}

TEST(RunningHead, MainHeadersOnlyWithoutFieldResults) {
    DocxBuilder b;
    b.styles(normal_style());
    // The empty paragraph adds no space to the text, and the field's result 4 is left out of it.
    std::string h = b.header(para("") + para("SHORT TITLE") + para_xml(complex_field("PAGE", "4")));
    std::string hf = b.header(para("FIRST PAGE HEAD") + para_xml(simple_field("PAGE", "1")));
    b.body(para_xml(run("one"), "<w:sectPr>" + ref("headerReference", "default", h) + "</w:sectPr>") + para("two") +
           "<w:sectPr>" + ref("headerReference", "first", hf) + "<w:titlePg/></w:sectPr>");
    auto doc = open(b);
    // The second section inherits the first one's main header.
    EXPECT_EQ(read_header_footer_info(doc), (HeaderFooterInfo{"SHORT TITLE SHORT TITLE", true, false, {"SHORT TITLE", "SHORT TITLE"}}));
}

// The number is looked for in first-page headers too, while the header text comes from the main
// header alone, so "Title page" does not appear in it.
TEST(RunningHead, FirstPageHeaderHoldsTheOnlyField) {
    DocxBuilder b;
    b.styles(normal_style());
    std::string h = b.header(para("Running"));
    std::string hf = b.header(para_xml(run("Title page ") + complex_field("PAGE", "1"), jc("right")));
    b.body(para("x") + "<w:sectPr>" + ref("headerReference", "default", h) + ref("headerReference", "first", hf) +
           "<w:titlePg/></w:sectPr>");
    auto doc = open(b);
    PageNumberInfo info = read_page_number_info(doc);
    EXPECT_EQ(info.location, "header");
    EXPECT_EQ(info.alignment, "right");
    EXPECT_EQ(read_header_footer_info(doc), (HeaderFooterInfo{"Running", true, true, {"Running"}}));
}

// Only field results are dropped from the text. A typed 7 is ordinary text, so the two paragraphs
// join with a space to "TITLE 7".
TEST(RunningHead, TypedNumberIsPartOfTheRunningHead) {
    auto doc = one_section(para("TITLE") + para("7", jc("right")), "");
    EXPECT_EQ(read_header_footer_info(doc), (HeaderFooterInfo{"TITLE 7", true, true, {"TITLE 7"}}));
}

std::string cell(const std::string& content) { return "<w:tc>" + content + "</w:tc>"; }
std::string table(const std::string& cells) { return "<w:tbl><w:tr>" + cells + "</w:tr></w:tbl>"; }

TEST(RunningHead, TextInHeaderTablesIsRead) {
    // A one-row layout table: the short title left, the page number right,
    // a nested table and a content control in a cell, then a plain paragraph.
    const std::string nested = table(cell(para("Nested")));
    const std::string controlled = "<w:sdt><w:sdtContent>" + para("In control") + "</w:sdtContent></w:sdt>";
    // Text is expected in document order, going down into cells, the nested table and the control
    // before the paragraph after the tables.
    auto doc = one_section(para("Before") +
                               table(cell(para("SHORT TITLE")) + cell(para_xml(complex_field("PAGE", "2"), jc("right")))) +
                               table(cell(nested + controlled)) + para("After"),
                           "");
    EXPECT_EQ(read_header_footer_info(doc).header_text, "Before SHORT TITLE Nested In control After");
    // The field in the cell is the page number Word shows, aligned as its paragraph.
    const PageNumberInfo info = read_page_number_info(doc);
    EXPECT_TRUE(info.has_field);
    EXPECT_EQ(info.location, "header");
    EXPECT_EQ(info.alignment, "right");
    // A bare number in a cell is the table's content, not a typed page number.
    EXPECT_FALSE(read_page_number_info(one_section(table(cell(para("3"))), "")).present());
}

TEST(RunningHead, EachSectionsHeaderOnItsOwn) {
    DocxBuilder b;
    b.styles(normal_style());
    std::string h1 = b.header(para("CONTENTS (Continued)") + para("Section"));
    std::string h2 = b.header(table(cell(para("FIGURES (Continued)"))));
    // Section one shows no header, two and three their own, four inherits three's.
    b.body(para_xml(run("one"), "<w:sectPr/>") + para_xml(run("two"), "<w:sectPr>" + ref("headerReference", "default", h1) +
                                                                        "</w:sectPr>") +
           para_xml(run("three"), "<w:sectPr>" + ref("headerReference", "default", h2) + "</w:sectPr>") + para("four") +
           "<w:sectPr/>");
    auto doc = open(b);
    const HeaderFooterInfo info = read_header_footer_info(doc);
    // Sections keep their positions: the first holds an empty text, and the fourth repeats the
    // third's because its properties name no header.
    EXPECT_EQ(info.section_texts,
              (std::vector<std::string>{"", "CONTENTS (Continued) Section", "FIGURES (Continued)", "FIGURES (Continued)"}));
    // The joined text skips the empty entry, so no space leads it, but the inherited header is
    // counted again.
    EXPECT_EQ(info.header_text, "CONTENTS (Continued) Section FIGURES (Continued) FIGURES (Continued)");
}

}  // namespace
}  // namespace mq::engine::locators

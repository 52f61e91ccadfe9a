/*
 * Checks how a page number gets into a header or footer. ensure_page_number_in_part treats one
 * part and returns what it did (kept, replaced or added) and whether anything changed; parts_of
 * gives the parts to treat for a section. Used together section by section, parts_of makes missing
 * parts and leaves out inherited ones, so a shared part is handled once. Parts are compared by the
 * shapes of their paragraphs, and treating a part again must change nothing.
 */
#include "engine/fixer/writers/header_page_number.h"

#include <gtest/gtest.h>

#include "docx/qname.h"
#include "engine/locators/header_footer_parts.h"
#include "fixtures.h"

namespace mq::engine::fixer {
namespace {

using namespace fixtures;
using docx::HeaderFooterKind;
using docx::HeaderFooterType;
using docx::w;

// The cached text is the result stored in the field. In a shape the field reads as three marks,
// that text and a closing mark: fld fld fld '3' fld.
std::string page_field(std::string_view cached = "3") { return complex_field(" PAGE ", cached); }

// The shapes of the part's paragraphs (content controls opened), "|" between.
std::string shapes(const docx::HeaderFooter& part) {
    // The bar is added only once out holds something, so an empty paragraph at the start leaves no
    // trace: "empty framed line" below gives "FIELD" though the number is in paragraph 1.
    std::string out;
    for (const docx::Paragraph& p : locators::part_paragraphs(part))
        out += (out.empty() ? "" : " | ") + shape_of(p.element());
    return out;
}

// "-" stands for no alignment of the paragraph's own.
std::string jc_of(const docx::Paragraph& p) { return p.ppr().child(w("jc")).attr(w("val")).value_or("-"); }

TEST(PageNumberInPart, KeepsReplacesOrAddsAndRemovesNothingElse) {
    struct Case {
        const char* name;
        std::string part;  // children of w:ftr
        std::string action;
        bool changed;
        std::string shapes;
        int aligned;  // index of the paragraph that must be right-aligned, or -1
    };
    const std::string centred = "<w:jc w:val=\"center\"/>";
    // "kept" with changed true means the field was there already and its paragraph got the
    // alignment, as in the content control. A field that shares its line with a logo or a date, or
    // sits in a table cell, is kept with no change at all. Cell paragraphs do not show in the
    // shapes, so the table cases expect "FIELD" or an empty string.
    const Case cases[] = {
        // A picture's paragraph keeps its alignment: the picture would move.
        {"logo beside a lone field", para_xml(logo_run() + page_field(), centred), "kept", false,
         "LOGO fld fld fld '3' fld", -1},
        {"logo alone", para_xml(logo_run()), "added", true, "LOGO | FIELD", 1},
        {"empty framed line", para("", "<w:framePr w:hAnchor=\"page\" w:xAlign=\"right\"/>"), "added", true,
         "FIELD", 1},  // the framed line stays empty, the number goes below it
        {"date and page share a line",
         para_xml(run("Printed ") + complex_field(" DATE \\@ \"d MMMM yyyy\" ", "1 May") + run(" \u2013 page ") +
                  page_field()),
         "kept", false, "'Printed ' fld fld fld '1 May' fld ' – page ' fld fld fld '3' fld", -1},
        {"field in a block content control",
         "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Page Numbers (Bottom of Page)\"/>"
         "</w:docPartObj></w:sdtPr><w:sdtContent>" +
             para_xml(page_field()) + "</w:sdtContent></w:sdt>",
         "kept", true, "fld fld fld '3' fld", 0},
        {"typed 3", para("3"), "replaced", true, "FIELD", 0},
        {"typed page under a logo line", para_xml(logo_run()) + para("Page 1"), "replaced", true,
         "LOGO | 'Page ' FIELD", 1},
        {"title only gets a new line", para("SHORT TITLE"), "added", true, "'SHORT TITLE' | FIELD", 1},
        {"empty line above the title", para("") + para("SHORT TITLE"), "added", true, "FIELD | 'SHORT TITLE'", 0},
        {"a table only", "<w:tbl><w:tr><w:tc>" + para("cell") + "</w:tc></w:tr></w:tbl>", "added", true, "FIELD", 0},
        {"field in a layout table's cell is kept where it is",
         "<w:tbl><w:tr><w:tc>" + para("SHORT TITLE") + "</w:tc><w:tc>" + para_xml(page_field()) +
             "</w:tc></w:tr></w:tbl>",
         "kept", false, "", -1},
        {"numpages alone counts as a field", para_xml(simple_field("NUMPAGES", "9")), "kept", true, "fldSimple", 0},
        {"lone field already right", para_xml(page_field(), "<w:jc w:val=\"right\"/>"), "kept", false,
         "fld fld fld '3' fld", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::DocxBuilder b;
        const std::string rid = b.footer(c.part);
        b.body(para("Body") + sect_pr(footer_ref(rid)));
        auto doc = open(b);
        const docx::HeaderFooter part = doc.sections().at(0).footer();
        // Counted before the part is treated, to show afterwards that no picture or field was
        // lost.
        const std::size_t drawings = part.root().descendants(w("pict")).size();
        const std::size_t fields = part.root().descendants(w("instrText")).size();

        EXPECT_EQ(ensure_page_number_in_part(part, "right"), std::make_pair(c.action, c.changed));
        EXPECT_EQ(shapes(part), c.shapes);
        EXPECT_EQ(part.root().descendants(w("pict")).size(), drawings);
        // At least as many, not equal: an added number may bring an instruction of its own.
        EXPECT_GE(part.root().descendants(w("instrText")).size(), fields);
        if (c.aligned >= 0) {
            EXPECT_EQ(jc_of(locators::part_paragraphs(part).at(c.aligned)), "right");
        }
        // Treating the part again finds the number in place.
        EXPECT_EQ(ensure_page_number_in_part(part, "right"), std::make_pair(std::string("kept"), false));
    }
}

TEST(PageNumberInPart, TitleAndDateStayWhereTheyWere) {
    testing::DocxBuilder b;
    const std::string date = para_xml(complex_field(" DATE ", "1 May"));
    // The header holds a title and a date but no page number, and the DATE field must not be taken
    // for one.
    const std::string rid = b.header(para("SHORT TITLE", "<w:jc w:val=\"left\"/>") + date);
    b.body(para("Body") + sect_pr(header_ref(rid)));
    auto doc = open(b);
    const docx::HeaderFooter part = doc.sections().at(0).header();
    ASSERT_EQ(ensure_page_number_in_part(part, "center"), std::make_pair(std::string("added"), true));
    const auto paras = locators::part_paragraphs(part);
    ASSERT_EQ(paras.size(), 3u);
    EXPECT_EQ(jc_of(paras[0]), "left");
    // Opening the builder again gives the untreated header, so the date's paragraph is compared
    // with its XML from before the call.
    EXPECT_EQ(docx::serialize_element(paras[1].element()), docx::serialize_element(open(b).sections().at(0).header().paragraphs().at(1).element()));
    EXPECT_EQ(jc_of(paras[2]), "center");
}

TEST(PartsOf, HonoursLinksFirstPageAndEvenPages) {
    // No header anywhere: one default header is made for the first section;
    // the second, linked, shows it and is not listed.
    {
        // A w:sectPr inside a paragraph's properties ends the first section there; the one at the
        // end of the body belongs to the second.
        auto doc = open(testing::DocxBuilder().body("<w:p><w:pPr>" + sect_pr() +
                                                    "</w:pPr></w:p>" + para("Two") + sect_pr()));
        auto sections = doc.sections();
        ASSERT_EQ(sections.size(), 2u);
        // Asking for the parts is what makes the missing header, so the first section is no longer
        // linked afterwards.
        auto first = parts_of(sections[0], HeaderFooterKind::Header, 0, false);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_TRUE(first[0]);
        EXPECT_FALSE(sections[0].is_linked_to_previous(HeaderFooterKind::Header, HeaderFooterType::Default));
        EXPECT_TRUE(parts_of(sections[1], HeaderFooterKind::Header, 1, false).empty());
    }
    // A second section with its own header, a different first page and even
    // pages: its default, first-page and even-page parts.
    {
        testing::DocxBuilder b;
        const std::string h0 = b.header(para("zero"));
        const std::string h1 = b.header(para("one"));
        b.settings("<w:evenAndOddHeaders/>");
        b.body("<w:p><w:pPr>" + sect_pr(header_ref(h0)) + "</w:pPr></w:p>" +
               sect_pr(header_ref(h1) + "<w:titlePg/>"));
        auto doc = open(b);
        ASSERT_TRUE(even_pages_on(doc));
        auto sections = doc.sections();
        auto second = parts_of(sections[1], HeaderFooterKind::Header, 1, even_pages_on(doc));
        // The second section has a reference for its default header alone. The other two are
        // inherited, so they are made where the chain starts, and the first section ends up with
        // its own reference plus two.
        ASSERT_EQ(second.size(), 3u);
        EXPECT_EQ(second[0].root().child(w("p")).descendants(w("t")).at(0).text(), "one");
        // The first-page and even-page parts are made for the first section.
        EXPECT_EQ(sections[0].element().children(w("headerReference")).size(), 3u);
        EXPECT_FALSE(sections[1].is_linked_to_previous(HeaderFooterKind::Header, HeaderFooterType::Default));
    }
    // w:evenAndOddHeaders w:val="0" is off.
    auto off = open(testing::DocxBuilder().settings("<w:evenAndOddHeaders w:val=\"0\"/>").body(para("x") + sect_pr()));
    EXPECT_FALSE(even_pages_on(off));
    // A document without the setting counts as off too.
    auto none = open(testing::DocxBuilder().body(para("x") + sect_pr()));
    EXPECT_FALSE(even_pages_on(none));
}

TEST(PartsOf, InheritedHeaderIsTreatedOnceThroughItsOwner) {
    // The first section's header holds a typed "Page 1"; the second section
    // inherits it. Treating section by section replaces it once.
    testing::DocxBuilder b;
    const std::string rid = b.header(para("Page 1"));
    b.body("<w:p><w:pPr>" + sect_pr(header_ref(rid)) + "</w:pPr></w:p>" + para("Two") + sect_pr());
    auto doc = open(b);
    auto sections = doc.sections();
    std::vector<std::string> actions;
    for (std::size_t i = 0; i < sections.size(); ++i)
        for (const auto& part : parts_of(sections[i], HeaderFooterKind::Header, static_cast<int>(i), false))
            actions.push_back(ensure_page_number_in_part(part, "right").first);
    // Had the inherited header been listed for the second section as well, a "kept" would follow
    // here.
    EXPECT_EQ(actions, std::vector<std::string>{"replaced"});
    // Read through the second section, which has no header of its own, so this is the first
    // section's part after the change.
    EXPECT_EQ(shape_of(sections[1].header().paragraphs().at(0).element()), "'Page ' FIELD");
}

}  // namespace
}  // namespace mq::engine::fixer

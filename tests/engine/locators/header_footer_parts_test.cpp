/*
 * Checks which header and footer parts are listed for a document's sections, and which paragraphs
 * are read out of such a part. The builder hands out an id for each header or footer added, and
 * the section properties in the body refer to these ids, so parts are added before the body is
 * written. The listing is compared as short strings in order, section by section, headers before
 * footers. The paragraph cases then take a part from that listing and look inside its content
 * controls and tables.
 */
#include "engine/locators/header_footer_parts.h"

#include <gtest/gtest.h>

#include "engine/locators/page_fields.h"
#include "fixtures.h"

namespace mq::engine::locators {
namespace {

using namespace fixtures;
using testing::DocxBuilder;

// The type is "default", "first" or "even", and the id must be one returned by the builder's
// header() or footer(); it links the section to that part.
std::string ref(const char* tag, const char* type, const std::string& id) {
    return std::string("<w:") + tag + " w:type=\"" + type + "\" r:id=\"" + id + "\"/>";
}

// "kind/scope:first paragraph text" per listed part ("-" for an empty part).
std::vector<std::string> listing(const docx::Document& doc) {
    std::vector<std::string> out;
    for (const auto& rp : iter_header_footer_parts(doc)) {
        auto paras = part_paragraphs(rp.part);
        // "-" also appears for an entry that no section refers to, because such an entry is still
        // listed but yields no paragraphs.
        out.push_back(rp.kind + "/" + rp.scope + ":" + (paras.empty() ? "-" : paras[0].text()));
    }
    return out;
}

TEST(RenderedParts, OneSectionListsMainHeaderAndFooter) {
    DocxBuilder b;
    std::string h = b.header(para("H")), f = b.footer(para("F")), hf = b.header(para("HF"));
    // A w:sectPr placed directly in the body describes the last section, here the one section
    // there is.
    b.body(para("x") + "<w:sectPr>" + ref("headerReference", "default", h) + ref("headerReference", "first", hf) +
           ref("footerReference", "default", f) + "</w:sectPr>");
    auto doc = open(b);
    // The first-page header is not rendered without w:titlePg.
    EXPECT_EQ(listing(doc), (std::vector<std::string>{"header/main:H", "footer/main:F"}));
}

TEST(RenderedParts, FirstAndEvenPagesInOrder) {
    DocxBuilder b;
    std::string h = b.header(para("H")), hf = b.header(para("HF")), he = b.header(para("HE"));
    std::string f = b.footer(para("F")), ff = b.footer(para("FF")), fe = b.footer(para("FE"));
    b.settings("<w:evenAndOddHeaders/>");
    // The two switches live in different places: w:titlePg belongs to the section,
    // w:evenAndOddHeaders to the document's settings. Both must be on for all six entries to
    // appear.
    b.body(para("x") + "<w:sectPr>" + ref("headerReference", "default", h) + ref("headerReference", "first", hf) +
           ref("headerReference", "even", he) + ref("footerReference", "default", f) +
           ref("footerReference", "first", ff) + ref("footerReference", "even", fe) + "<w:titlePg/></w:sectPr>");
    EXPECT_EQ(listing(open(b)), (std::vector<std::string>{"header/main:H", "header/first:HF", "header/even:HE",
                                                          "footer/main:F", "footer/first:FF", "footer/even:FE"}));
}

TEST(RenderedParts, SettingsThatTurnThePagesOff) {
    struct Case {
        const char* title_pg;
        const char* even;
        std::vector<std::string> expected;
    };
    // The section refers to all three headers in each case, so the switches alone decide what is
    // listed. A value that is not a valid boolean, such as "bogus" or "maybe", leaves the page
    // kind off. There is no footer reference at all, yet a footer entry is listed beside each
    // header entry and shows as "-".
    const Case cases[] = {
        {"<w:titlePg w:val=\"0\"/>", "", {"header/main:H", "footer/main:-"}},
        {"<w:titlePg w:val=\"bogus\"/>", "", {"header/main:H", "footer/main:-"}},
        {"<w:titlePg w:val=\"true\"/>", "", {"header/main:H", "header/first:HF", "footer/main:-", "footer/first:-"}},
        // Word shows no even-page header when the setting is written off.
        {"", "<w:evenAndOddHeaders w:val=\"0\"/>", {"header/main:H", "footer/main:-"}},
        {"", "<w:evenAndOddHeaders w:val=\"maybe\"/>", {"header/main:H", "footer/main:-"}},
        {"", "<w:evenAndOddHeaders w:val=\"on\"/>", {"header/main:H", "header/even:HE", "footer/main:-", "footer/even:-"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.title_pg) + c.even);
        DocxBuilder b;
        std::string h = b.header(para("H")), hf = b.header(para("HF")), he = b.header(para("HE"));
        // Tests the first character, so an empty string writes no settings at all rather than
        // empty ones.
        if (*c.even) b.settings(c.even);
        b.body(para("x") + "<w:sectPr>" + ref("headerReference", "default", h) + ref("headerReference", "first", hf) +
               ref("headerReference", "even", he) + c.title_pg + "</w:sectPr>");
        EXPECT_EQ(listing(open(b)), c.expected);
    }
}

TEST(RenderedParts, LaterSectionsInheritEarlierParts) {
    DocxBuilder b;
    std::string h = b.header(para("H")), f = b.footer(para("F")), hf = b.header(para("HF"));
    // A w:sectPr inside a paragraph's properties closes the section at that paragraph, so "one"
    // and "two" each end a section and "three" falls into the last. Section 2 has no references
    // and takes H and F from section 1. It asks for a first page, but no earlier section has a
    // first-page header to pass on, hence "-"; section 3 brings its own.
    b.body(para_xml(run("one"), "<w:sectPr>" + ref("headerReference", "default", h) +
                                    ref("footerReference", "default", f) + "</w:sectPr>") +
           para_xml(run("two"), "<w:sectPr><w:titlePg/></w:sectPr>") + para("three") +
           "<w:sectPr>" + ref("headerReference", "first", hf) + "<w:titlePg/></w:sectPr>");
    auto doc = open(b);
    EXPECT_EQ(listing(doc), (std::vector<std::string>{
                                "header/main:H", "footer/main:F",                                  // section 1
                                "header/main:H", "header/first:-", "footer/main:F", "footer/first:-",  // section 2
                                "header/main:H", "header/first:HF", "footer/main:F", "footer/first:-",  // section 3
                            }));
    // Section 1 gives entries 0 and 1, so entry 2 is the main header of section 2 and entry 3 its
    // missing first-page header, which converts to false.
    auto parts = iter_header_footer_parts(doc);
    EXPECT_EQ(parts[0].part.part(), parts[2].part.part());  // the same part, listed per section
    EXPECT_FALSE(parts[3].part);
}

TEST(RenderedParts, NoSectionsGiveNothing) {
    // Without any w:sectPr there is no section, so not even empty main entries are listed.
    EXPECT_TRUE(iter_header_footer_parts(open(DocxBuilder().body(para("x")))).empty());
}

TEST(PartParagraphs, ContentControlsOpenedOnceTablesNever) {
    struct Case {
        const char* name;
        std::string inner;
        std::vector<std::string> texts;
    };
    auto sdt = [](const std::string& inner) { return "<w:sdt><w:sdtPr/><w:sdtContent>" + inner + "</w:sdtContent></w:sdt>"; };
    // Controls are opened one level deep and their paragraphs stay in document order: a, then b
    // and c from the control, then d. A control within a control and a table give nothing. The
    // first case expects one paragraph with empty text, since the text of a simple field is not
    // part of text().
    const Case cases[] = {
        {"page number inside a content control", sdt(para_xml(simple_field("PAGE", "1"))), {""}},
        {"paragraph, control of two, paragraph", para("a") + sdt(para("b") + para("c")) + para("d"), {"a", "b", "c", "d"}},
        {"table cells are not header text", "<w:tbl><w:tr><w:tc>" + para("cell") + "</w:tc></w:tr></w:tbl>" + para("p"), {"p"}},
        {"nested control is not opened", sdt(sdt(para("deep"))), {}},
        {"control without content", "<w:sdt><w:sdtPr/></w:sdt>", {}},
        {"empty part", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocxBuilder b;
        std::string h = b.header(c.inner);
        b.body(para("x") + "<w:sectPr>" + ref("headerReference", "default", h) + "</w:sectPr>");
        auto doc = open(b);
        auto part = iter_header_footer_parts(doc).at(0).part;
        auto paras = part_paragraphs(part);
        std::vector<std::string> texts;
        for (const auto& p : paras) {
            texts.push_back(p.text());
            // Paragraphs taken out of a content control must still point to the header's part,
            // just like direct ones.
            EXPECT_EQ(p.part(), part.part());
        }
        EXPECT_EQ(texts, c.texts);
        // The overload that takes a root element and a part must find the same number of
        // paragraphs.
        EXPECT_EQ(part_paragraphs(part.root(), part.part()).size(), c.texts.size());
    }
    EXPECT_TRUE(part_paragraphs(docx::HeaderFooter()).empty());
}

TEST(PartParagraphs, PageNumberInAContentControlIsFound) {
    DocxBuilder b;
    std::string f = b.footer("<w:sdt><w:sdtContent>" + para_xml(complex_field("PAGE", "1"), "<w:jc w:val=\"center\"/>") +
                             "</w:sdtContent></w:sdt>");
    b.body(para("x") + "<w:sectPr>" + ref("footerReference", "default", f) + "</w:sectPr>");
    auto doc = open(b);
    auto parts = iter_header_footer_parts(doc);
    // Two entries come from one footer reference, because the main header is listed even without a
    // part; the footer is therefore at index 1. The assertion stops the test before that index is
    // used on a shorter list.
    ASSERT_EQ(parts.size(), 2u);
    auto paras = part_paragraphs(parts[1].part);
    ASSERT_EQ(paras.size(), 1u);
    EXPECT_TRUE(para_has_page_field(paras[0]));
    EXPECT_TRUE(parts[1].part.paragraphs().empty());  // the layer's own list misses it
}

}  // namespace
}  // namespace mq::engine::locators

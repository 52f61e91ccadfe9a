/*
 * Checks the reading of page numbers in two forms: as PAGE or NUMPAGES fields in a paragraph's
 * XML, and as typed text such as "Page 3". For fields, each case asks whether a page field is
 * present and what text remains once field content is taken out. For typed numbers, a plain string
 * is split into what stands before the number, the number and what follows, or gives no value.
 */
#include "engine/locators/page_fields.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace mq::engine::locators {
namespace {

using namespace fixtures;

struct XmlCase {
    const char* name;
    std::string inner;  // paragraph content
    bool has_field;
    // Expected without blanks at either end, so "Page " before a field becomes "Page".
    std::string field_free_text;
};

TEST(PageFields, FieldTestAndFieldFreeText) {
    // Each instruction text is judged by itself: " PA" and "GE " in two runs are not recognised as
    // PAGE, though the text inside the field is still left out. A field that is not closed in the
    // paragraph swallows everything after its begin, so just "Before" remains. The cached result
    // of other fields, such as "2024" of DATE, is dropped too, while link and content control text
    // stays.
    const XmlCase cases[] = {
        {"simple PAGE with switches", simple_field(" PAGE   \\* MERGEFORMAT ", "3"), true, ""},
        {"simple NUMPAGES alone", simple_field("NUMPAGES", "9"), true, ""},
        {"complex page in lower case", complex_field(" page ", "3"), true, ""},
        {"instruction split in two", "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>"
                                     " PA</w:instrText></w:r><w:r><w:instrText>GE </w:instrText></w:r>"
                                     "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>",
         false, ""},
        {"page word and complex field", run("Page ") + complex_field("PAGE", "3"), true, "Page"},
        {"page word and simple field", run("Page ") + simple_field("PAGE", "3"), true, "Page"},
        {"running head, tab, field", run("SHORT TITLE") + "<w:r><w:tab/></w:r>" + complex_field("PAGE", "12"), true,
         "SHORT TITLE"},
        {"field ends in a later paragraph", run("Before ") + "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>" +
                                                run("inside"),
         false, "Before"},
        {"text of another field after", complex_field("DATE", "2024") + run(" after"), false, "after"},
        {"hyperlink and content control text count", "<w:hyperlink>" + run("A") + "</w:hyperlink><w:sdt><w:sdtContent>" +
                                                         run("B") + "</w:sdtContent></w:sdt>",
         false, "AB"},
        {"deleted text and tabs give none", "<w:r><w:delText>gone</w:delText><w:tab/><w:t>x</w:t></w:r>", false, "x"},
        {"plain text", run("  Chapter one  "), false, "Chapter one"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(testing::DocxBuilder().body(para_xml(c.inner)));
        auto p = doc.paragraphs().at(0);
        EXPECT_EQ(para_has_page_field(p), c.has_field);
        EXPECT_EQ(para_text_excl_fields(p), c.field_free_text);
        EXPECT_EQ(para_text_excl_fields(p), para_text_excl_fields(p));  // a pure read
    }
    EXPECT_FALSE(para_has_page_field(docx::Paragraph()));
    EXPECT_EQ(para_text_excl_fields(docx::Paragraph()), "");
}

TEST(PageFields, FieldFreeTextLeavesTheDocumentAlone) {
    auto doc = open(testing::DocxBuilder().body(para_xml(run("Page ") + complex_field("PAGE", "3"))));
    std::string before = docx::serialize_element(doc.body());
    // The result is ignored; the call is made for its possible side effects, which the serialized
    // XML and the part's dirty flag would reveal.
    para_text_excl_fields(doc.paragraphs().at(0));
    EXPECT_EQ(docx::serialize_element(doc.body()), before);
    EXPECT_FALSE(doc.main_part().dirty());
}

struct StaticCase {
    // No value means that there is no text at all, a separate case from an empty string.
    std::optional<std::string> text;
    std::optional<StaticPageNumber> expected;
};

TEST(StaticPageNumbers, WholeTextIsATypedNumber) {
    // The three pieces joined give back the trimmed text: "- 1 -" splits into "- ", "1" and " -".
    // No-break spaces at the ends are trimmed as well. The number has one to three digits, so
    // "123" passes and "2024" does not, and a second number, as in "Page 1 of 10", rules the text
    // out.
    const StaticCase cases[] = {
        {"Page 3", StaticPageNumber{"Page ", "3", ""}},
        {"第 1 页", StaticPageNumber{"第 ", "1", " 页"}},
        {"- 1 -", StaticPageNumber{"- ", "1", " -"}},
        {"p. 12", StaticPageNumber{"p. ", "12", ""}},
        {"PAGE7", StaticPageNumber{"PAGE", "7", ""}},
        {"\u20145\u2014", StaticPageNumber{"\u2014", "5", "\u2014"}},
        {"3 of", StaticPageNumber{"", "3", " of"}},
        {" \u00a07\u00a0 ", StaticPageNumber{"", "7", ""}},
        {"123", StaticPageNumber{"", "123", ""}},
        {"\u2013 4 /", StaticPageNumber{"\u2013 ", "4", " /"}},
        {"Page 1 of 10", std::nullopt},
        {"1/10", std::nullopt},
        {"2024", std::nullopt},
        {"Chapter 1", std::nullopt},
        {"pg 3", std::nullopt},
        {"1.", std::nullopt},
        {"1\u00b2", std::nullopt},  // a superscript digit still counts as a digit, but does not match
        {"12\u00b3\u00b9", std::nullopt},  // four digits in all
        {"", std::nullopt},
        {"   ", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<none>"));
        std::optional<std::string_view> arg;
        // The view points into the case's own string, which outlives the call; without a text the
        // argument stays empty.
        if (c.text) arg = *c.text;
        EXPECT_EQ(detect_static_page_number(arg), c.expected);
    }
}

}  // namespace
}  // namespace mq::engine::locators

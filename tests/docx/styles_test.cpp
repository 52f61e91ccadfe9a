/*
 * Checks style lookup and inheritance, the templates used for parts a package lacks, and the
 * comments part. Styles is taken from Document::styles() and answers by id, by name, by default
 * flag or by following w:basedOn. Several tests ask once, change the XML and ask again, so that an
 * answer remembered from the first question would be caught. The later tests cover the
 * default-part providers and the part Document finds or creates for comments.
 */
#include "docx/styles.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "docx/defaults.h"
#include "docx/document.h"
#include "support/docx_builder.h"

namespace mq::docx {
namespace {

using testing::DocxBuilder;

std::vector<std::string> ids(const std::vector<Style>& chain) {
    std::vector<std::string> out;
    for (const auto& s : chain) out.push_back(s.style_id().value_or("?"));
    return out;
}

// Only the exact stored names are changed: "heading 1" to "heading 9", "caption", "header" and
// "footer". "heading 10" lies outside the range, and "my caption" merely contains a known name, so
// both stay as stored.
TEST(Styles, BuiltInNamesStoredInLowerCaseShowWithACapital) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"heading 1", "Heading 1"}, {"heading 9", "Heading 9"}, {"caption", "Caption"},
                 {"header", "Header"},       {"footer", "Footer"},       {"heading 10", "heading 10"},
                 {"toc 1", "toc 1"},         {"Normal", "Normal"},       {"my caption", "my caption"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(display_style_name(c.stored), c.shown);
    }
}

// The sheet is full of awkward cases: one id used by two styles, three styles with a w:default
// attribute, a loop from A through B and C back to A, and a w:basedOn that names no style.
TEST(Styles, LookupsDefaultsAndChainWithCycle) {
    auto doc = Document::open_bytes(
        DocxBuilder()
            .styles(
                "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"22\"/></w:rPr></w:rPrDefault></w:docDefaults>"
                "<w:style w:type=\"character\" w:styleId=\"Dup\"><w:name w:val=\"Char Dup\"/></w:style>"
                "<w:style w:type=\"paragraph\" w:styleId=\"Dup\"><w:name w:val=\"Para Dup\"/></w:style>"
                "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"N1\"><w:name w:val=\"Normal\"/></w:style>"
                "<w:style w:type=\"paragraph\" w:default=\"true\" w:styleId=\"N2\"><w:name w:val=\"Normal 2\"/></w:style>"
                "<w:style w:type=\"paragraph\" w:default=\"0\" w:styleId=\"N3\"/>"
                "<w:style w:type=\"paragraph\" w:styleId=\"A\"><w:basedOn w:val=\"B\"/></w:style>"
                "<w:style w:type=\"paragraph\" w:styleId=\"B\"><w:basedOn w:val=\"C\"/></w:style>"
                "<w:style w:type=\"paragraph\" w:styleId=\"C\"><w:basedOn w:val=\"A\"/></w:style>"
                "<w:style w:type=\"paragraph\" w:styleId=\"D\"><w:basedOn w:val=\"Gone\"/></w:style>"
                "<w:style w:type=\"paragraph\" w:styleId=\"heading1\"><w:name w:val=\"heading 1\"/>"
                "<w:basedOn w:val=\"Dup\"/></w:style>")
            .bytes());
    Styles s = doc.styles();
    EXPECT_EQ(s.by_id("Dup")->type(), StyleType::Character);
    // Typed lookups take the first style with the id, never a later one of the type.
    EXPECT_FALSE(s.by_id("Dup", StyleType::Paragraph));
    EXPECT_EQ(s.by_id("Dup", StyleType::Character)->name(), "Char Dup");
    EXPECT_EQ(s.by_id("A", StyleType::Paragraph)->style_id(), "A");
    // Both the stored and the displayed spelling find the style, but the match is not blind to
    // case, so "HEADING 1" finds nothing.
    EXPECT_EQ(s.by_name("heading 1")->style_id(), "heading1");
    EXPECT_EQ(s.by_name("Heading 1")->style_id(), "heading1");
    EXPECT_EQ(s.by_id("heading1")->name(), "Heading 1");
    EXPECT_FALSE(s.by_name("HEADING 1"));
    EXPECT_FALSE(s.by_name("Heading 10"));
    // N1 and N2 are both marked as default and the later one wins; "0" on N3 means it is not
    // marked at all.
    EXPECT_EQ(s.default_paragraph_style()->style_id(), "N2");
    // The chain starts with the style itself and stops before it would repeat one, so the loop
    // ends after C. A base that does not exist simply ends it, leaving D alone.
    EXPECT_EQ(ids(s.chain(s.by_id("A"))), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(ids(s.chain(s.by_id("D"))), (std::vector<std::string>{"D"}));
    EXPECT_EQ(ids(s.chain(s.by_id("heading1"))), (std::vector<std::string>{"heading1", "Dup"}));
    EXPECT_EQ(s.by_id("heading1")->base()->type(), StyleType::Character);  // base of any type
    EXPECT_TRUE(s.chain(std::nullopt).empty());
    EXPECT_EQ(s.doc_default_size_text(), "22");
}

TEST(Styles, LookupsSeeEditsMadeAfterAnEarlierLookup) {
    auto doc = Document::open_bytes(
        DocxBuilder()
            .styles("<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"/>"
                    "<w:style w:type=\"paragraph\" w:styleId=\"Old\"/>")
            .bytes());
    // One Styles object is kept through the whole test, and the questions before the edits give it
    // the chance to remember answers that the edits make wrong.
    Styles s = doc.styles();
    ASSERT_TRUE(s.by_id("Old").has_value());
    EXPECT_EQ(s.default_paragraph_style()->style_id(), "Normal");
    EXPECT_EQ(ids(s.chain(s.by_id("Old"))), (std::vector<std::string>{"Old"}));

    s.by_id("Old")->element().set_attr(w("styleId"), "New");
    // This already depends on the rename one line up: by_id("New") has to find the style at once,
    // or there is nothing to dereference.
    s.by_id("New")->element().append_new(w("basedOn")).set_attr(w("val"), "Normal");
    // Normal keeps its w:default mark but is no longer a paragraph style, so the default passes to
    // the style added next. The chain from New still goes through it, as a base may be of any
    // type.
    s.by_id("Normal")->element().set_attr(w("type"), "character");
    Element added = s.root().append_new(w("style"));
    added.set_attr(w("type"), "paragraph");
    added.set_attr(w("default"), "1");
    added.set_attr(w("styleId"), "Later");

    EXPECT_FALSE(s.by_id("Old").has_value());
    EXPECT_TRUE(s.by_id("New").has_value());
    EXPECT_EQ(ids(s.chain(s.by_id("New"))), (std::vector<std::string>{"New", "Normal"}));
    EXPECT_FALSE(s.by_id("Normal", StyleType::Paragraph));
    EXPECT_TRUE(s.by_id("Normal", StyleType::Character));
    EXPECT_EQ(s.default_paragraph_style()->style_id(), "Later");
}

// find_styles_root() only looks, while doc.styles() adds the missing part from the default
// template. The new part is saved with the document, and a paragraph that names no style gets the
// sheet's default.
TEST(Styles, MissingStyleSheetComesFromTheStylesProvider) {
    auto doc = Document::open_bytes(DocxBuilder().body("<w:p/>").bytes());
    EXPECT_FALSE(find_styles_root(doc.package()));
    Styles s = doc.styles();
    EXPECT_EQ(s.default_paragraph_style()->name(), "Normal");
    ASSERT_TRUE(doc.package().part("/word/styles.xml"));
    EXPECT_EQ(doc.paragraphs()[0].style()->style_id(), "Normal");
    Document again = Document::open_bytes(doc.save_bytes());
    EXPECT_TRUE(find_styles_root(again.package()));
}

TEST(Styles, SheetReadAgainWhenItsBytesAreReplaced) {
    auto doc = Document::open_bytes(
        DocxBuilder().styles("<w:style w:type=\"paragraph\" w:styleId=\"First\"/>").body("<w:p/>").bytes());
    Package& pkg = doc.package();
    EXPECT_TRUE(doc.styles().by_id("First"));

    Part* sheet = pkg.part("/word/styles.xml");
    ASSERT_TRUE(sheet);
    // Replacing the bytes gives the part a new tree, so a root or lookup kept from the question
    // above would still answer "First".
    sheet->set_bytes("<w:styles xmlns:w=\"" + std::string(ns::w) +
                     "\"><w:style w:type=\"paragraph\" w:styleId=\"Second\"/></w:styles>");
    EXPECT_EQ(styles_root(pkg), sheet->root());
    EXPECT_FALSE(doc.styles().by_id("First"));
    EXPECT_TRUE(doc.styles().by_id("Second"));
}

TEST(DefaultParts, TableBuiltInsAndInstalledProviders) {
    const auto& table = default_part_table();
    EXPECT_EQ(table[0].file_name, "default-header.xml");
    EXPECT_EQ(table[4].part_type, "comments");
    EXPECT_EQ(table[0].component, table[1].component);
    for (const auto& row : table) {
        SCOPED_TRACE(row.file_name);
        EXPECT_TRUE(XmlDocument::parse(builtin_default_part(row.kind)).root());
        // Providers outlast a single document, so this holds only if earlier tests in the same run
        // have put the built-in ones back.
        EXPECT_FALSE(has_installed_provider(row.kind));
    }
    // A settings part made from the template must not answer the even-and-odd question by itself.
    EXPECT_EQ(builtin_default_part(DefaultPart::Settings).find("evenAndOddHeaders"), std::string_view::npos);
    // The provider's text is handed back byte for byte; its w prefix is not declared, and nothing
    // here objects.
    install_default_part_provider(DefaultPart::Header, [] { return std::string("<w:hdr/>"); });
    EXPECT_EQ(default_part_bytes(DefaultPart::Header), "<w:hdr/>");
    // Installing nullptr removes the provider and brings the built-in template back.
    install_default_part_provider(DefaultPart::Header, nullptr);
    EXPECT_EQ(default_part_bytes(DefaultPart::Header), builtin_default_part(DefaultPart::Header));
}

TEST(Comments, LookupByRelationshipElseByNameAndCreation) {
    auto related = Document::open_bytes(DocxBuilder().comments("<w:comment w:id=\"0\"/>").bytes());
    ASSERT_TRUE(related.comments_part());
    EXPECT_TRUE(related.comments_part()->is_xml_part());
    DocxBuilder b;
    // The part is found by name despite the capital C and a content type that says nothing about
    // comments.
    b.part("/word/Comments.xml", "application/xml", "<w:comments/>");
    auto by_name = Document::open_bytes(b.bytes());
    ASSERT_TRUE(by_name.comments_part());
    EXPECT_EQ(by_name.comments_part()->name(), "/word/Comments.xml");
    auto none = Document::open_bytes(DocxBuilder().bytes());
    EXPECT_FALSE(none.comments_part());
    // The new part is held as raw bytes and becomes an XML part when the saved package is opened
    // again. Its text comes back unchanged, even with "x" as the namespace.
    Part& made = none.create_comments_part("<w:comments xmlns:w=\"x\"/>");
    EXPECT_EQ(none.comments_part(), &made);
    EXPECT_EQ(made.kind(), PartKind::Raw);
    // A document holds one comments part, so a second creation is refused and the first is kept.
    EXPECT_THROW(none.create_comments_part("<x/>"), ValueError);
    Document again = Document::open_bytes(none.save_bytes());
    EXPECT_EQ(again.comments_part()->content_type(),
              "application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml");
    EXPECT_EQ(again.comments_part()->bytes(), "<w:comments xmlns:w=\"x\"/>");
    EXPECT_TRUE(again.comments_part()->is_xml_part());  // read back as an XML part
}

}  // namespace
}  // namespace mq::docx

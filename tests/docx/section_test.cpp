/*
 * Checks how a document's sections are read, edited and listed, and how a section finds the header
 * or footer it shows. The tests build a small package in memory with DocxBuilder, open it with
 * Document::open_bytes and take Section handles from sections() or last_section(); some save and
 * open again to see what was really written. A Section is a handle on a w:sectPr element, so an
 * edit through one handle shows through another. Default-part providers live outside the document,
 * so a test that installs one has to put the built-in ones back.
 */
#include "docx/section.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "core/errors.h"
#include "docx/defaults.h"
#include "docx/document.h"
#include "docx/errors.h"
#include "docx/opc.h"
#include "docx/package.h"
#include "docx/qname.h"
#include "support/docx_builder.h"
#include "support/time_limit.h"

namespace mq::docx {
namespace {

using testing::DocxBuilder;

// Wraps the given properties in a paragraph that ends a section: WordprocessingML keeps a
// section's w:sectPr in the w:pPr of its last paragraph. The final section differs, with its
// w:sectPr directly under the body, so n calls plus a trailing w:sectPr give n + 1 sections.
std::string sect(const std::string& inner) { return "<w:p><w:pPr><w:sectPr>" + inner + "</w:sectPr></w:pPr></w:p>"; }

// Bad values are refused when that one property is asked for, not at open or when the list is
// built, so a damaged margin leaves the rest of the document readable.
TEST(Sections, OrderGeometryAndUnreadableMargins) {
    auto doc = Document::open_bytes(
        DocxBuilder()
            .body(sect("<w:pgSz w:w=\"12240\" w:h=\"15840\" w:orient=\"portrait\"/>"
                       "<w:pgMar w:top=\"54pt\" w:bottom=\"-1440.5\" w:left=\"1in\" w:header=\"720\"/>") +
                  "<w:p/>" + sect("<w:titlePg w:val=\"off\"/><w:pgMar w:left=\"6,5\"/>") +
                  "<w:sectPr><w:titlePg w:val=\"maybe\"/></w:sectPr>")
            .bytes());
    auto sections = doc.sections();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(doc.last_section(), sections[2]);
    EXPECT_EQ(sections[1].index(), 1);
    const Section& s = sections[0];
    // A plain number counts twips and a suffix names its own unit; both end in EMU. With 635 EMU
    // to the twip, 12240 becomes 7772400, and 54pt becomes 54 * 12700 = 685800.
    EXPECT_EQ(s.page_width(), 12240 * EMU_PER_TWIP);
    EXPECT_EQ(s.top_margin(), 54 * EMU_PER_PT);
    // The half twip in -1440.5 is lost toward zero; rounding down would give -1441.
    EXPECT_EQ(s.bottom_margin(), -1440 * EMU_PER_TWIP);
    EXPECT_EQ(s.left_margin(), EMU_PER_INCH);
    EXPECT_EQ(s.right_margin(), std::nullopt);
    EXPECT_EQ(s.header_distance(), 720 * EMU_PER_TWIP);
    EXPECT_EQ(s.orientation(), "portrait");
    EXPECT_EQ(s.title_page(), std::nullopt);
    EXPECT_THROW(sections[1].left_margin(), ReadError);
    EXPECT_EQ(sections[1].title_page(), false);
    // title_page() throws on a word that is neither on nor off, while different_first_page()
    // answers false for the same element.
    EXPECT_THROW(sections[2].title_page(), ReadError);
    EXPECT_FALSE(sections[2].different_first_page());
}

// Setters put a new child where the schema's order wants it, whatever the order of the calls:
// w:pgMar is made first and w:pgSz second, yet w:pgSz comes out ahead and both precede the w:cols
// already there. Attributes keep the order of the calls, left before top.
TEST(Sections, WritesGoToSchemaPlaceAndRefuseNegativeUnsigned) {
    auto doc = Document::open_bytes(DocxBuilder().body("<w:sectPr><w:cols/><w:headerReference w:type=\"default\" r:id=\"x\"/></w:sectPr>").bytes());
    Section s = doc.last_section();
    s.set_left_margin(EMU_PER_INCH);
    s.set_top_margin(-EMU_PER_INCH);
    s.set_page_width(8 * EMU_PER_INCH + EMU_PER_INCH / 2);
    // The schema lets top and bottom margins be negative but not left and right, so -1 throws here
    // while the negative top margin above is taken. Nothing is written on refusal: the expected
    // output has no w:right.
    EXPECT_THROW(s.set_right_margin(-1), ValueError);
    EXPECT_EQ(serialize_element(s.element()),
              "<w:sectPr><w:pgSz w:w=\"12240\"/><w:pgMar w:left=\"1440\" w:top=\"-1440\"/><w:cols/>"
              "<w:headerReference w:type=\"default\" r:id=\"x\"/></w:sectPr>");  // the stray reference stays
}

// The section list is kept between edits: formatting edits keep it, and
// every edit that adds or removes a section end, or the paragraph holding
// one, is seen at the next ask.
TEST(Sections, ListFollowsTheEditsThatAddOrRemoveASection) {
    auto doc = Document::open_bytes(
        DocxBuilder().body(sect("") + "<w:p><w:r><w:t>a</w:t></w:r></w:p><w:p/><w:sectPr/>").bytes());
    // Asks the document afresh on each call and returns the w:sectPr elements. Elements compare as
    // nodes, not by content, so equal lists mean the very same sections.
    auto ends = [&doc] {
        std::vector<Element> out;
        for (const Section& s : doc.sections()) out.push_back(s.element());
        return out;
    };
    const std::vector<Element> first = ends();
    ASSERT_EQ(first.size(), 2u);
    std::vector<Element> body = doc.body_children();
    Element middle = body[1];
    middle.get_or_add_first(w("pPr")).append_new(w("spacing")).set_attr(w("after"), "0");
    body[0].child(w("pPr")).child(w("sectPr")).append_new(w("pgSz")).set_attr(w("w"), "12240");
    EXPECT_EQ(ends(), first);

    const Element added = end_section_before(middle, first[1]);
    ASSERT_TRUE(added);
    EXPECT_EQ(ends(), (std::vector<Element>{first[0], added, first[1]}));

    // Here the paragraph goes and takes its w:sectPr with it; the next step removes a w:sectPr on
    // its own. The list has to notice both ways of losing a section.
    body[0].remove();
    EXPECT_EQ(ends(), (std::vector<Element>{added, first[1]}));
    Element(added).remove();
    EXPECT_EQ(ends(), std::vector<Element>{first[1]});

    // A copy's sections lie in the copy's own tree.
    const Document other = doc.copy();
    const std::vector<Section> copied = other.sections();
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_NE(copied[0].element(), first[1]);
    EXPECT_EQ(ends(), std::vector<Element>{first[1]});
}

// A section with no reference for a kind and type shows the one from the nearest earlier section
// that has it, and each type is followed on its own. Section 1 takes H1 from section 0; section 2
// has its own default header H3 but still finds the first-page footer two sections back.
TEST(HeadersFooters, InheritedFromNearestEarlierSection) {
    DocxBuilder b;
    std::string h1 = b.header("<w:p><w:r><w:t>H1</w:t></w:r></w:p>");
    std::string h3 = b.header("<w:p><w:r><w:t>H3</w:t></w:r></w:p>");
    std::string f1 = b.footer("<w:p><w:r><w:t>F1 first</w:t></w:r></w:p>");
    b.body(sect("<w:headerReference w:type=\"default\" r:id=\"" + h1 + "\"/><w:footerReference w:type=\"first\" r:id=\"" +
                f1 + "\"/>") +
           sect("") + "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"" + h3 + "\"/></w:sectPr>");
    auto doc = Document::open_bytes(b.bytes());
    auto s = doc.sections();
    EXPECT_FALSE(s[0].is_linked_to_previous(HeaderFooterKind::Header, HeaderFooterType::Default));
    EXPECT_TRUE(s[1].is_linked_to_previous(HeaderFooterKind::Header, HeaderFooterType::Default));
    EXPECT_EQ(s[1].header().paragraphs()[0].text(), "H1");
    EXPECT_EQ(s[2].header().paragraphs()[0].text(), "H3");
    EXPECT_EQ(s[2].footer(HeaderFooterType::First).paragraphs()[0].text(), "F1 first");
    EXPECT_FALSE(s[2].footer());  // read-only: nothing is created
    EXPECT_TRUE(s[2].footer().paragraphs().empty());
    EXPECT_FALSE(s[0].header(HeaderFooterType::Even));
    // The main document, two headers and one footer; a part made by the lookups above would raise
    // the count.
    EXPECT_EQ(doc.package().parts().size(), 4u);
    // The one-pass answer for the whole list is the same, section by section.
    for (HeaderFooterKind kind : {HeaderFooterKind::Header, HeaderFooterKind::Footer})
        for (HeaderFooterType type : {HeaderFooterType::Default, HeaderFooterType::First, HeaderFooterType::Even}) {
            // Entry i belongs to section i. Parts are compared by address, so equal text in two
            // different parts would not pass.
            const std::vector<HeaderFooter> shown = shown_header_footers(s, kind, type);
            ASSERT_EQ(shown.size(), s.size());
            for (std::size_t i = 0; i < s.size(); ++i) EXPECT_EQ(shown[i].part(), s[i].header_footer(kind, type).part());
        }
}

TEST(HeadersFooters, ThousandsOfSectionsResolveInOnePass) {
    // Ten thousand sections, the first naming the header: every one shows it,
    // in time linear in the sections (a walk back per section took minutes).
    DocxBuilder b;
    const std::string h = b.header("<w:p><w:r><w:t>H</w:t></w:r></w:p>");
    std::string body = sect("<w:headerReference w:type=\"default\" r:id=\"" + h + "\"/>");
    for (int i = 1; i < 10000; ++i) body += sect("");
    b.body(body + "<w:sectPr/>");
    auto doc = Document::open_bytes(b.bytes());
    const auto s = doc.sections();
    const auto shown = shown_header_footers(s, HeaderFooterKind::Header, HeaderFooterType::Default);
    ASSERT_EQ(shown.size(), 10001u);
    EXPECT_TRUE(std::all_of(shown.begin(), shown.end(), [&](const HeaderFooter& p) { return p.part() == shown[0].part(); }));
    // The comparison above would also hold if no section had found a header, so one entry must be
    // shown to be real.
    EXPECT_TRUE(shown[0]);
}

TEST(HeadersFooters, EachSectionAskedAloneIsNoWalkOverTheOthers) {
    // 9,000 sections, every other one with a header of its own, each asked
    // for its header: a walk over the body per question took over a minute.
    DocxBuilder b;
    std::vector<std::string> ids;
    std::string body;
    // Even sections carry a header and odd ones inherit, so section 3 shows H2 and the last,
    // number 9000, looks past 8999 to H8998.
    for (int i = 0; i < 9000; ++i) {
        if (i % 2 == 0) {
            ids.push_back(b.header("<w:p><w:r><w:t>H" + std::to_string(i) + "</w:t></w:r></w:p>"));
            body += sect("<w:headerReference w:type=\"default\" r:id=\"" + ids.back() + "\"/>");
        } else {
            body += sect("");
        }
    }
    b.body(body + "<w:sectPr/>");
    auto doc = Document::open_bytes(b.bytes());
    const auto s = doc.sections();
    const auto start = std::chrono::steady_clock::now();
    std::vector<HeaderFooter> asked;
    for (const Section& section : s) asked.push_back(section.header());
    EXPECT_LT(std::chrono::steady_clock::now() - start, mq::testing::time_limit(std::chrono::seconds(10)));
    const auto shown = shown_header_footers(s, HeaderFooterKind::Header, HeaderFooterType::Default);
    ASSERT_EQ(asked.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(asked[i].part(), shown[i].part()) << i;
    EXPECT_EQ(asked[3].paragraphs()[0].text(), "H2");
    // A change to the sections is seen by the next question.
    Section third = s[3];
    // Section 3 now names H0 itself, but section 4 has its own header, so the change reaches no
    // further and section 9000 still shows H8998.
    third.set_own_header_footer(HeaderFooterKind::Header, HeaderFooterType::Default, asked[0]);
    EXPECT_EQ(s[3].header().paragraphs()[0].text(), "H0");
    EXPECT_EQ(s[9000].header().paragraphs()[0].text(), "H8998");
    Section first = s[0];
    first.element().child(w("headerReference")).remove();
    EXPECT_FALSE(s[1].header());
}

// Asking the last section for a missing footer makes the part but refers to it from the first
// section, and the last one then shows it by inheritance; its own w:sectPr keeps its single child.
TEST(HeadersFooters, GetOrCreateAddsPartToTheFirstSection) {
    install_default_part_provider(DefaultPart::Footer, [] {
        return std::string("<w:ftr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:p/><w:p/></w:ftr>");
    });
    auto doc = Document::open_bytes(
        DocxBuilder().body(sect("<w:pgSz w:w=\"100\"/>") + "<w:sectPr><w:pgSz w:w=\"200\"/></w:sectPr>").bytes());
    Section last = doc.sections()[1];
    HeaderFooter footer = last.get_or_add_header_footer(HeaderFooterKind::Footer, HeaderFooterType::Default);
    HeaderFooter header = last.get_or_add_header_footer(HeaderFooterKind::Header, HeaderFooterType::Default);
    // Restored before the first ASSERT: a failing ASSERT returns from the test, and the provider
    // would stay installed for the tests that follow.
    restore_builtin_providers();
    ASSERT_TRUE(footer);
    EXPECT_EQ(footer.part()->name(), "/word/footer1.xml");
    EXPECT_EQ(footer.paragraphs().size(), 2u);
    EXPECT_EQ(header.paragraphs().size(), 1u);  // the built-in template
    Element first = doc.sections()[0].element();
    EXPECT_EQ(first.first_child().qualified_name(), "w:footerReference");
    EXPECT_EQ(first.children()[1].qualified_name(), "w:headerReference");
    EXPECT_EQ(doc.sections()[1].element().children().size(), 1u);
    EXPECT_EQ(last.footer().part(), footer.part());
    footer.add_paragraph().add_run("page");

    Document again = Document::open_bytes(doc.save_bytes());
    HeaderFooter reread = again.sections()[1].footer();
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread.part()->content_type(), ctype::footer);
    EXPECT_EQ(reread.paragraphs()[2].text(), "page");
}

TEST(HeadersFooters, CopyGivesASectionItsOwnPartAndAReferenceCanPointBack) {
    DocxBuilder b;
    const std::string h = b.header("<w:p><w:r><w:t>H</w:t></w:r></w:p>");
    b.body(sect("<w:headerReference w:type=\"default\" r:id=\"" + h + "\"/>") + sect("") + "<w:sectPr/>");
    auto doc = Document::open_bytes(b.bytes());
    Package& pkg = doc.package();
    // This reference is used again after add_part and after the copy has added a part, so the test
    // relies on a Part keeping its address while the package grows.
    Part& shared = *doc.sections()[0].header().part();
    pkg.add_part("/word/media/logo.png", "image/png", "PNG");
    const std::string logo = pkg.add_relationship(shared, *pkg.part("/word/media/logo.png"), reltype::image);
    shared.root().child(w("p")).append_new(w("r")).append_new(w("t")).set_text("edited");

    auto s = doc.sections();
    const HeaderFooter copy = s[1].add_header_footer_copy(HeaderFooterKind::Header, HeaderFooterType::Default,
                                                          s[1].header());
    ASSERT_TRUE(copy);
    // The last section inherited the shared part and would now show the
    // copy: it is pointed back, through the relationship already there.
    const std::size_t rels = pkg.main_part().rels().all().size();
    s[2].set_own_header_footer(HeaderFooterKind::Header, HeaderFooterType::Default, HeaderFooter(&shared));
    EXPECT_EQ(pkg.main_part().rels().all().size(), rels);

    Document again = Document::open_bytes(doc.save_bytes());
    auto t = again.sections();
    ASSERT_TRUE(t[1].header());
    EXPECT_NE(t[1].header().part(), t[0].header().part());
    EXPECT_EQ(t[2].header().part(), t[0].header().part());
    EXPECT_EQ(t[1].header().part()->content_type(), ctype::header);
    EXPECT_EQ(t[1].header().paragraphs()[0].text(), "Hedited");  // as it stood, not as read
    // Relationship ids count within one part, so the id taken from the shared header must also
    // exist on the copy and lead to the same image, or copied XML that uses it would break.
    EXPECT_EQ(again.package().part_by_rel_id(*t[1].header().part(), logo),
              again.package().part("/word/media/logo.png"));
    // Writing the copy leaves the shared part alone.
    t[1].header().add_paragraph().add_run("wide");
    EXPECT_EQ(t[0].header().paragraphs().size(), 1u);
}

TEST(HeadersFooters, AReferenceToAPartOfAnotherKindShowsNothing) {
    // A header relationship to the main part itself: the page-number writer
    // wrote its paragraph after the body, into word/document.xml. Such a
    // reference counts as missing, and a header made for the section
    // replaces it.
    const std::string rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rSelf\" Type=\"" + std::string(reltype::header) + "\" Target=\"document.xml\"/>"
        "<Relationship Id=\"rStyles\" Type=\"" + std::string(reltype::footer) + "\" Target=\"styles.xml\"/>"
        "</Relationships>";
    // The builder's relationship file is taken out and replaced, so that rSelf and rStyles exist
    // and lead to real parts of the wrong kind; an id leading nowhere would be a different case.
    auto doc = Document::open_bytes(
        DocxBuilder()
            .body("<w:p/><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rSelf\"/>"
                  "<w:footerReference w:type=\"default\" r:id=\"rStyles\"/></w:sectPr>")
            .styles("")
            .without("word/_rels/document.xml.rels")
            .member("word/_rels/document.xml.rels", rels)
            .bytes());
    Section section = doc.sections()[0];
    EXPECT_FALSE(section.header());
    EXPECT_FALSE(section.footer());
    HeaderFooter header = section.get_or_add_header_footer(HeaderFooterKind::Header, HeaderFooterType::Default);
    ASSERT_TRUE(header);
    EXPECT_EQ(header.part()->content_type(), ctype::header);
    EXPECT_NE(header.part(), &doc.main_part());
    EXPECT_EQ(section.header().part(), header.part());
}

// When the provider throws, the error reaches the caller as it is, and the w:sectPr gets no
// reference to a part that was never made.
TEST(HeadersFooters, ProviderFailurePropagatesAndChangesNothingReferenced) {
    install_default_part_provider(DefaultPart::Header, [] () -> std::string { throw_os_error(2, "/t/default-header.xml"); });
    auto doc = Document::open_bytes(DocxBuilder().body("<w:sectPr/>").bytes());
    Section s = doc.last_section();
    EXPECT_THROW(s.get_or_add_header_footer(HeaderFooterKind::Header, HeaderFooterType::Default), FileNotFoundError);
    restore_builtin_providers();
    EXPECT_TRUE(s.element().children().empty());
}

// An element with no w:val counts as on, and nullopt keeps "not said" apart from "off".
TEST(EvenAndOddHeaders, ReadWithTheOnOffRule) {
    for (auto [xml, want] : {std::pair<const char*, std::optional<bool>>{"<w:evenAndOddHeaders/>", true},
                             {"<w:evenAndOddHeaders w:val=\"0\"/>", false},
                             {"<w:evenAndOddHeaders w:val=\"off\"/>", false},
                             {"", std::nullopt}}) {
        auto doc = Document::open_bytes(DocxBuilder().settings(xml).bytes());
        EXPECT_EQ(doc.even_and_odd_headers(), want) << xml;
    }
    // Without settings() the builder makes no settings part, so this covers asking when the part
    // itself is missing; get_or_add_settings_root() is the call that may create it.
    auto none = Document::open_bytes(DocxBuilder().bytes());
    EXPECT_FALSE(none.settings_root());
    EXPECT_EQ(none.package().parts().size(), 1u);  // reading created nothing
    EXPECT_TRUE(none.get_or_add_settings_root().is(w("settings")));
}

}  // namespace
}  // namespace mq::docx

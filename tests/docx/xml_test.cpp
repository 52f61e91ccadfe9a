#include "docx/xml.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "docx/errors.h"
#include "docx/markup.h"
#include "docx/schema_order.h"
#include "docx/xml_search.h"
#include "docx/xml_walk.h"
#include "support/time_limit.h"

namespace mq::docx {
namespace {

constexpr const char* W_DECL = "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";

XmlDocument doc_of(const std::string& inner) {
    return XmlDocument::parse(std::string("<w:document ") + W_DECL + "><w:body>" + inner + "</w:body></w:document>");
}

std::string body_xml(const XmlDocument& d) { return serialize_element(d.root().child(w("body"))); }

// One declaration serves many tests: once matched to one namespace it must
// still refuse the others, and a look-alike URI or a view of equal text
// kept elsewhere must be judged by its text.
TEST(XmlNames, RepeatedTestsOnOneDeclarationStayExact) {
    auto d = XmlDocument::parse(
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
        "xmlns:z=\"http://schemas.openxmlformats.org/wordprocessingml/2006/mainx\">"
        "<w:p r:id=\"a\" w:id=\"b\"/><z:p/></w:document>");
    const Element p = d.root().first_child();
    const Element look_alike = p.next_sibling();
    const std::string copy(ns::w);
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(p.is(w("p")));
        EXPECT_FALSE(p.is(r("p")));
        EXPECT_FALSE(p.is(m("p")));
        EXPECT_TRUE(p.is(QName{copy, "p"}));
        EXPECT_FALSE(p.is(QName{ns::w.substr(0, 20), "p"}));
        EXPECT_FALSE(look_alike.is(w("p")));
        EXPECT_TRUE(look_alike.is(QName{copy + "x", "p"}));
        EXPECT_EQ(p.attr(r("id")), "a");
        EXPECT_EQ(p.attr(w("id")), "b");
    }
}

TEST(XmlNames, MatchByNamespaceUriNotPrefix) {
    auto d = XmlDocument::parse(
        "<x:document xmlns:x=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><x:body/>"
        "<body/></x:document>");
    Element root = d.root();
    EXPECT_TRUE(root.is(w("document")));
    EXPECT_EQ(root.qualified_name(), "x:document");
    EXPECT_EQ(root.children(w("body")).size(), 1u);
    EXPECT_EQ(root.children().size(), 2u);
    EXPECT_FALSE(root.children()[1].is(w("body")));
}

// The lookups by name read a name's first byte before the rest and its
// namespace before they are sure: a name that only begins like the one
// asked for (w:bCs for w:b), or the same name in another namespace standing
// first, must not be taken for it, first time or again.
TEST(XmlNames, LookupsTakeNoNameThatOnlyBeginsAlikeNorOneOfAnotherNamespace) {
    auto d = XmlDocument::parse(
        std::string("<w:document ") + W_DECL +
        " xmlns:z=\"urn:z\" xmlns:x=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:rPr><w:bCs/><z:b/><x:b w:val=\"on\"/><w:bdr/></w:rPr>"
        "<w:pPr z:val=\"z\" w:valx=\"x\" w:val=\"w\"><w:pPrChange/><z:p><w:p/></z:p></w:pPr></w:document>");
    const Element rpr = d.root().child(w("rPr"));
    const Element ppr = d.root().child(w("pPr"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(rpr.child(w("b")).qualified_name(), "x:b");
        EXPECT_EQ(rpr.child(w("b")).attr(w("val")), "on");
        EXPECT_EQ(rpr.children(w("b")).size(), 1u);
        EXPECT_EQ(rpr.child(QName{"urn:z", "b"}).qualified_name(), "z:b");
        EXPECT_FALSE(rpr.child(w("bd")));
        EXPECT_FALSE(rpr.child(w("")));
        EXPECT_EQ(ppr.attr(w("val")), "w");
        EXPECT_EQ(ppr.attr(QName{"urn:z", "val"}), "z");
        EXPECT_FALSE(ppr.attr(w("va")));
        EXPECT_FALSE(ppr.child(w("p")));
        EXPECT_EQ(ppr.descendants(w("p")).size(), 1u);
        EXPECT_TRUE(holds_any(ppr, {w("p")}));
        EXPECT_FALSE(holds_any(rpr, {w("p"), w("bC")}));
    }
}

TEST(XmlElement, EmptyHandleIsSafe) {
    Element none;
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.child(w("p")).child(w("r")));
    EXPECT_TRUE(none.children().empty());
    EXPECT_FALSE(none.attr(w("val")));
    EXPECT_FALSE(none.text());
    EXPECT_EQ(none.index(), -1);
    none.remove();
}

TEST(XmlElement, AttributeAbsentIsNotEmpty) {
    auto d = doc_of("<w:p w:a=\"\" b=\"2\"/>");
    Element p = d.root().child(w("body")).child(w("p"));
    ASSERT_TRUE(p.attr(w("a")));
    EXPECT_EQ(*p.attr(w("a")), "");
    EXPECT_FALSE(p.attr(w("b")));  // b has no namespace
    EXPECT_EQ(*p.attr(plain("b")), "2");
    EXPECT_FALSE(p.attr(w("missing")));
    auto all = p.attributes();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].first, "a");
    p.set_attr(w("a"), "x");
    EXPECT_EQ(p.attributes()[0].second, "x");  // replaced in place
}

TEST(XmlElement, TextAbsentVersusEmptyAndPreserved) {
    auto d = doc_of("<w:t/><w:t></w:t><w:t> </w:t><w:t>a &amp; b</w:t>");
    auto ts = d.root().child(w("body")).children();
    EXPECT_FALSE(ts[0].text());
    EXPECT_FALSE(ts[1].text());
    EXPECT_EQ(*ts[2].text(), " ");
    EXPECT_EQ(*ts[3].text(), "a & b");
    ts[3].set_text("x < y");
    EXPECT_EQ(serialize_element(ts[3]), "<w:t>x &lt; y</w:t>");
    EXPECT_THROW(ts[3].set_text(std::string("a\x01") + "b"), ValueError);
    EXPECT_THROW(ts[3].set_attr(w("val"), "\xff"), ValueError);
}

TEST(XmlElement, NavigationSkipsTextButAllChildrenKeepsCommentsAndPis) {
    auto d = doc_of("<w:p>\n  <!--c--><w:r/> <?pi x?><w:r/></w:p>");
    Element p = d.root().child(w("body")).child(w("p"));
    EXPECT_EQ(p.children().size(), 2u);
    auto all = p.all_children();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_TRUE(all[0].is_comment());
    EXPECT_TRUE(all[2].is_pi());
    EXPECT_EQ(p.children()[1].index(), 1);
    EXPECT_EQ(p.first_child().next_sibling(), p.last_child());
}

// Both names at any depth, in document order, the element itself left out
// and a look-alike of another namespace too.
TEST(XmlElement, DescendantsOfTwoNamesComeInDocumentOrder) {
    auto d = doc_of("<w:fldSimple w:instr=\"outer\"><w:r><w:instrText>a</w:instrText></w:r>"
                    "<w:hyperlink><w:fldSimple w:instr=\"inner\"><w:r><w:instrText>b</w:instrText></w:r>"
                    "</w:fldSimple></w:hyperlink><w:r><w:t>instrText</w:t></w:r>"
                    "<w:instrText xmlns:w=\"urn:other\">c</w:instrText></w:fldSimple>");
    const Element outer = d.root().child(w("body")).first_child();
    std::vector<std::string> found;
    for (const Element& e : descendants_named(outer, w("instrText"), w("fldSimple")))
        found.push_back(e.is(w("fldSimple")) ? e.attr(w("instr")).value_or("") : e.text().value_or(""));
    EXPECT_EQ(found, (std::vector<std::string>{"a", "inner", "b"}));
    EXPECT_TRUE(descendants_named(Element(), w("instrText"), w("fldSimple")).empty());
}

TEST(XmlEdit, InsertMoveCopyAndRemove) {
    auto d = doc_of("<w:p><w:r><w:t>a</w:t></w:r></w:p>");
    Element body = d.root().child(w("body"));
    Element p = body.child(w("p"));
    Element copy = p.deep_copy();
    EXPECT_FALSE(copy.parent());
    p.insert_after(copy);
    Element made = body.make(w("tbl"));
    body.insert(0, made);
    EXPECT_EQ(body_xml(d),
              "<w:body><w:tbl/><w:p><w:r><w:t>a</w:t></w:r></w:p><w:p><w:r><w:t>a</w:t></w:r></w:p></w:body>");
    body.append(made);  // a move
    EXPECT_EQ(body.last_child(), made);
    EXPECT_EQ(body.children().size(), 3u);
    EXPECT_TRUE(d.dirty());
}

TEST(XmlEdit, RemovedNodesStayAliveSoKeysNeverAlias) {
    auto d = doc_of("<w:p/><w:p/>");
    Element body = d.root().child(w("body"));
    std::unordered_set<Element> seen;
    for (int i = 0; i < 50; ++i) {
        Element p = body.first_child();
        seen.insert(p);
        p.remove();
        Element fresh = body.append_new(w("p"));
        EXPECT_FALSE(seen.count(fresh));
    }
}

TEST(XmlEdit, CopyFromAnotherTreeNeedsCopyForAndKeepsNamespacesClean) {
    auto a = doc_of("<w:p><w:r><w:t xml:space=\"preserve\"> a</w:t></w:r></w:p>");
    auto b = XmlDocument::parse(std::string("<w:hdr ") + W_DECL + "/>");
    Element p = a.root().child(w("body")).child(w("p"));
    EXPECT_THROW(b.root().append(p), std::invalid_argument);
    b.root().append(p.copy_for(b.root()));
    EXPECT_EQ(serialize_element(b.root()),
              std::string("<w:hdr ") + W_DECL + "><w:p><w:r><w:t xml:space=\"preserve\"> a</w:t></w:r></w:p></w:hdr>");
}

TEST(XmlEdit, NewElementUsesDocumentPrefixAndUnknownNamespacesGetDeclared) {
    auto d = XmlDocument::parse(
        "<q:document xmlns:q=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><q:body/></q:document>");
    Element body = d.root().child(w("body"));
    Element p = body.append_new(w("p"));
    p.set_attr(r("id"), "rId1");
    Element o = p.append_new(m("oMath"));
    EXPECT_EQ(serialize_element(body),
              "<q:body><q:p xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
              "r:id=\"rId1\"><m:oMath xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/2006/math\"/>"
              "</q:p></q:body>");
    o.remove();
    p.append(o);  // a removed node can come back
    EXPECT_EQ(p.children().size(), 1u);
}

// New elements and attributes take the prefix that names their namespace
// where they stand: the parent's when nothing between redeclares it, the
// nearest declaration when an ancestor binds the usual prefix to another URI.
TEST(XmlEdit, NewNodesTakeThePrefixInScopeWhereTheyStand) {
    auto d = XmlDocument::parse(
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
        "<w:p><w:r/></w:p>"
        "<w:p><x:sdt xmlns:x=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:w=\"urn:other\"><x:r/></x:sdt></w:p>"
        "</w:body></w:document>");
    const std::vector<Element> paras = d.root().child(w("body")).children(w("p"));
    Element plain_run = paras[0].child(w("r"));
    Element inner_run = paras[1].first_child().child(w("r"));
    ASSERT_TRUE(inner_run);
    for (Element run : {plain_run, inner_run}) {
        Element fonts = run.get_or_add_first(w("rPr")).get_or_add(w("rFonts"), order::rpr());
        fonts.set_attr(w("ascii"), "Arial");
        fonts.set_attr(w("ascii"), "Times New Roman");
    }
    EXPECT_EQ(serialize_element(plain_run), "<w:r><w:rPr><w:rFonts w:ascii=\"Times New Roman\"/></w:rPr></w:r>");
    EXPECT_EQ(serialize_element(inner_run), "<x:r><x:rPr><x:rFonts x:ascii=\"Times New Roman\"/></x:rPr></x:r>");
    EXPECT_TRUE(inner_run.child(w("rPr")).child(w("rFonts")).attr_is(w("ascii"), "Times New Roman"));
}

// A document that declares the main namespace as its default one: an
// attribute cannot take a declaration without prefix, or it would be read
// back in no namespace. It takes a prefixed declaration in scope, else one of
// its own.
TEST(XmlEdit, AttributesUnderADefaultNamespaceGetAPrefix) {
    auto d = XmlDocument::parse(
        "<document xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><body>"
        "<p><r/></p>"
        "<p xmlns:q=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><r/></p>"
        "</body></document>");
    const std::vector<Element> paras = d.root().child(w("body")).children(w("p"));
    for (const Element& p : paras) p.child(w("r")).get_or_add_first(w("rPr")).set_attr(w("val"), "x");
    EXPECT_EQ(serialize_element(paras[0]),
              "<p><r><rPr xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
              "w:val=\"x\"/></r></p>");
    EXPECT_EQ(serialize_element(paras[1]),
              "<p xmlns:q=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><r><q:rPr q:val=\"x\"/>"
              "</r></p>");
    auto again = XmlDocument::parse(d.serialize());
    for (const Element& p : again.root().child(w("body")).children(w("p")))
        EXPECT_EQ(p.child(w("r")).child(w("rPr")).attr(w("val")), "x");
}

TEST(XmlElement, AttributeIsComparesTheValueAsWritten) {
    auto d = doc_of("<w:p w:a=\"\" w:b=\"Times\" c=\"Times\" w:d=\"T&amp;s\"/>");
    const Element p = d.root().child(w("body")).child(w("p"));
    EXPECT_TRUE(p.attr_is(w("a"), ""));
    EXPECT_TRUE(p.attr_is(w("b"), "Times"));
    EXPECT_FALSE(p.attr_is(w("b"), "Time"));
    EXPECT_FALSE(p.attr_is(w("b"), "Times New Roman"));
    EXPECT_FALSE(p.attr_is(w("c"), "Times"));  // c has no namespace
    EXPECT_TRUE(p.attr_is(plain("c"), "Times"));
    EXPECT_TRUE(p.attr_is(w("d"), "T&s"));
    EXPECT_FALSE(p.attr_is(w("missing"), ""));
    EXPECT_FALSE(Element().attr_is(w("a"), ""));
}

TEST(XmlElement, AttributeReadInPlaceGivesWhatTheCopyGives) {
    auto d = doc_of("<w:p w:a=\"\" w:b=\"Times\" w:d=\"T&amp;s\"/>");
    Element p = d.root().child(w("body")).child(w("p"));
    std::string scratch = "left over";
    std::string_view view;
    for (const char* local : {"a", "b", "d"}) {
        ASSERT_TRUE(p.read_attr(w(local), scratch, view)) << local;
        EXPECT_EQ(std::string(view), p.attr(w(local)).value()) << local;
    }
    view = "kept";
    EXPECT_FALSE(p.read_attr(w("missing"), scratch, view));
    EXPECT_FALSE(Element().read_attr(w("a"), scratch, view));
    EXPECT_EQ(view, "kept");
    p.set_attr(w("b"), "Arial");
    ASSERT_TRUE(p.read_attr(w("b"), scratch, view));
    EXPECT_EQ(view, "Arial");
}

TEST(XmlOrder, MissingChildGoesBeforeFirstLaterSiblingAndNothingMoves) {
    auto d = doc_of("<w:p><w:pPr><w:jc w:val=\"left\"/><w:pStyle w:val=\"A\"/><w:foo/></w:pPr></w:p>");
    Element ppr = d.root().child(w("body")).child(w("p")).child(w("pPr"));
    ppr.get_or_add(w("spacing"), order::ppr());
    ppr.get_or_add(w("outlineLvl"), order::ppr());
    ppr.get_or_add(w("pStyle"), order::ppr());  // present: unchanged
    EXPECT_EQ(serialize_element(ppr),
              "<w:pPr><w:spacing/><w:jc w:val=\"left\"/><w:pStyle w:val=\"A\"/><w:foo/><w:outlineLvl/></w:pPr>");
    Element sect = ppr.get_or_add(w("sectPr"), order::ppr());
    sect.get_or_add(w("pgSz"), order::sect_pr());
    sect.insert_ordered(sect.make(w("headerReference")), order::sect_pr());
    sect.insert_ordered(sect.make(w("footerReference")), order::sect_pr());
    EXPECT_EQ(serialize_element(sect), "<w:sectPr><w:headerReference/><w:footerReference/><w:pgSz/></w:sectPr>");
}

// The batch writes of one namespace: only differing attributes are written
// (an existing one in place, a new one after the others), a value that is
// not legal XML fails before any write, and a tree without a namespace
// prefix for them gets one declared, as set_attr does.
TEST(XmlElement, SettingAndRemovingSeveralAttributesAtOnce) {
    auto d = doc_of("<w:rFonts w:hAnsi=\"Arial\" w:ascii=\"Times\" w:asciiTheme=\"minorHAnsi\" "
                    "asciiTheme=\"keep\"/>");
    Element fonts = d.root().child(w("body")).child(w("rFonts"));
    EXPECT_TRUE(fonts.set_attrs(ns::w, {"ascii", "hAnsi", "cs"}, "Times"));
    EXPECT_FALSE(fonts.set_attrs(ns::w, {"ascii", "hAnsi", "cs"}, "Times"));
    EXPECT_THROW(fonts.set_attrs(ns::w, {"ascii", "eastAsia"}, std::string("Bad\x01", 4)), ValueError);
    EXPECT_FALSE(fonts.has_attr(w("eastAsia")));
    EXPECT_FALSE(fonts.set_attrs(ns::w, {"ascii"}, std::string("Times")));
    EXPECT_TRUE(fonts.remove_attrs(ns::w, {"asciiTheme", "hAnsiTheme"}));
    EXPECT_FALSE(fonts.remove_attrs(ns::w, {"asciiTheme", "hAnsiTheme"}));
    EXPECT_EQ(serialize_element(fonts),
              "<w:rFonts w:hAnsi=\"Times\" w:ascii=\"Times\" asciiTheme=\"keep\" w:cs=\"Times\"/>");

    // Many trees, one after the other: each names its attributes and
    // elements from its own dictionary, and the copies read back the same.
    for (int i = 0; i < 3; ++i) {
        auto other = XmlDocument::parse(
            "<document xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><r/></document>");
        Element r = other.root().child(w("r"));
        Element rpr = r.get_or_add(w("rPr"), order::rpr());
        rpr.get_or_add(w("rFonts"), order::rpr()).set_attrs(ns::w, {"ascii", "cs"}, "Arial");
        EXPECT_EQ(serialize_element(r),
                  "<r><rPr><rFonts xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                  "w:ascii=\"Arial\" w:cs=\"Arial\"/></rPr></r>");
        auto again = XmlDocument::parse(other.serialize());
        EXPECT_EQ(again.root().child(w("r")).child(w("rPr")).child(w("rFonts")).attr(w("cs")), "Arial");

        // Elements given one value in turn share its text; changing or
        // dropping it on one leaves the others, and a copy, as they were.
        Element twin = other.root().append_new(w("rFonts"));
        EXPECT_TRUE(twin.set_attrs(ns::w, {"ascii", "cs"}, "Arial"));
        twin.set_attr(w("ascii"), "Times");
        twin.remove_attr(w("cs"));
        const XmlDocument copied = other.copy();
        EXPECT_EQ(serialize_element(copied.root()),
                  "<document xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><r><rPr><rFonts "
                  "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" w:ascii=\"Arial\" "
                  "w:cs=\"Arial\"/></rPr></r><rFonts "
                  "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" w:ascii=\"Times\"/></document>");
    }
}

// A child of another namespace under a schema name has no place in the
// sequence: the new element goes before the first child the schema puts
// after it, not before the look-alike.
TEST(XmlOrder, LookAlikeNamesOfAnotherNamespaceHaveNoPlace) {
    auto d = doc_of("<w:rPr xmlns:x=\"urn:x\"><x:b/><x:sz/><w:sz/></w:rPr>");
    Element rpr = d.root().child(w("body")).child(w("rPr"));
    rpr.get_or_add(w("color"), order::rpr());
    rpr.get_or_add(w("lang"), order::rpr());
    EXPECT_EQ(serialize_element(rpr), "<w:rPr xmlns:x=\"urn:x\"><x:b/><x:sz/><w:color/><w:sz/><w:lang/></w:rPr>");
}

TEST(XmlParse, RefusesDoctypeEntitiesAndReportsPosition) {
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;\">]>"
        "<lolz>&lol2;</lolz>";
    try {
        XmlDocument::parse(laughs, "/word/document.xml");
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_EQ(e.code(), ReadErrorCode::BadXml);
        EXPECT_EQ(e.part(), "/word/document.xml");
        EXPECT_NE(std::string(e.what()).find("DOCTYPE"), std::string::npos);
    }
    EXPECT_THROW(XmlDocument::parse("<!DOCTYPE a SYSTEM \"file:///etc/passwd\"><a/>"), ReadError);
    try {
        XmlDocument::parse("<a>\n<b></a>", "/x.xml");
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
    EXPECT_THROW(XmlDocument::parse(""), ReadError);
    EXPECT_THROW(XmlDocument::parse("<a>&undefined;</a>"), ReadError);
}

TEST(XmlParse, AnElementWithTooManyAttributesIsRefusedBeforeParsing) {
    auto element_with = [](std::size_t n, const std::string& inside = {}) {
        std::string xml = "<a";
        for (std::size_t i = 0; i < n; ++i) xml += " a" + std::to_string(i) + "=\"" + inside + "\"";
        return xml + "/>";
    };
    // 300,000 attributes take minutes in the parser; refused at once.
    const auto start = std::chrono::steady_clock::now();
    try {
        XmlDocument::parse(element_with(300000), "/word/document.xml");
        FAIL() << "parsed";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.code(), ReadErrorCode::TooLarge);
        EXPECT_STREQ(e.what(), "/word/document.xml is larger than a paper needs (an element with more than 512 attributes)");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, mq::testing::time_limit(std::chrono::seconds(10)));
    EXPECT_NO_THROW(XmlDocument::parse(element_with(XmlDocument::MAX_ATTRIBUTES)));
    // What looks like attributes in values, comments and text is not counted.
    const std::string eq(10000, '=');
    EXPECT_NO_THROW(XmlDocument::parse(element_with(2, eq)));
    EXPECT_NO_THROW(XmlDocument::parse("<a><!-- " + eq + " --><b>" + eq + "</b><![CDATA[<" + eq + ">]]></a>"));
}

// The counts the package's caps are held against, on the markup that
// trips a scanner: quotes holding what ends a tag, comments, CDATA, closing
// tags and declarations, prefixed and unprefixed paragraphs, unclosed ends.
TEST(XmlParse, MarkupCountsSkipWhatIsNoTagOrAttribute) {
    struct Case {
        std::string xml;
        Markup want;  // tags, attributes, text bytes, paragraphs, most attributes
    };
    const std::vector<Case> cases = {
        {"<w:p a=\"1\" b='2'>hi</w:p>", {2, 2, 2, 1, 2}},
        {"<p x=\"a>b=c\"/>", {1, 1, 0, 1, 1}},
        {"<a q=\"<\"/><b c='=' d=\"'\"></b>", {4, 3, 0, 0, 2}},
        {"<?xml version=\"1.0\"?><!-- <p a=1> --><r>t</r>", {5, 0, 1, 0, 0}},
        {"<a><![CDATA[<p x=1>]]></a>", {4, 0, 7, 0, 0}},
        {"<w:pPr w:x=\"1\"/><wp/><p>", {3, 1, 0, 1, 1}},
        {std::string("<p\0q a=\"1\"/>", 12), {1, 1, 0, 1, 1}},
        {"<p a=\"unclosed", {1, 1, 0, 1, 1}},
        {"text <a b=1 c=2", {1, 2, 5, 0, 2}},
    };
    for (const auto& c : cases) {
        const Markup got = count_markup(c.xml);
        EXPECT_EQ(got.tags, c.want.tags) << c.xml;
        EXPECT_EQ(got.attributes, c.want.attributes) << c.xml;
        EXPECT_EQ(got.text_bytes, c.want.text_bytes) << c.xml;
        EXPECT_EQ(got.paragraphs, c.want.paragraphs) << c.xml;
        EXPECT_EQ(got.most_attributes, c.want.most_attributes) << c.xml;
    }
}

TEST(XmlParse, SerialiseWritesStandaloneDeclaration) {
    auto d = XmlDocument::parse("<?xml version=\"1.0\"?><a  b='1'>x</a>");
    EXPECT_EQ(d.serialize(), "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<a b=\"1\">x</a>\n");
}

TEST(XmlCopy, CopyIsIndependentOutlivesItsSourceAndSerialisesTheSame) {
    const std::string text = std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><!-- c --><w:document ") +
                             W_DECL + "><w:body><w:p><w:r><w:t xml:space=\"preserve\"> caf\xc3\xa9 &amp; </w:t>" +
                             "</w:r></w:p><?pi x?></w:body></w:document>";
    auto original = std::make_unique<XmlDocument>(XmlDocument::parse(text));
    const std::string before = original->serialize();
    XmlDocument copy = original->copy();
    EXPECT_EQ(copy.serialize(), before);
    EXPECT_FALSE(copy.dirty());

    original->root().child(w("body")).append_new(w("tbl"));
    EXPECT_EQ(copy.serialize(), before);
    XmlDocument dirty_copy = original->copy();
    EXPECT_TRUE(dirty_copy.dirty());

    // The copy stays whole and editable once its source is gone.
    original.reset();
    copy.root().child(w("body")).append_new(w("sectPr"));
    EXPECT_TRUE(copy.dirty());
    EXPECT_NE(copy.serialize().find("<w:sectPr/></w:body>"), std::string::npos);
    EXPECT_NE(copy.serialize().find("xml:space=\"preserve\"> caf\xc3\xa9 &amp; </w:t>"), std::string::npos);
    EXPECT_FALSE(XmlDocument().copy());
}

}  // namespace
}  // namespace mq::docx

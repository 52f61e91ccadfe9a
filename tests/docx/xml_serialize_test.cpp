// The own XML writer against libxml2's: the bytes libxml2 writes were found
// by experiment and are spelled out below; each case also checks that both
// writers agree, so a libxml2 that changes its rules shows up here.
#include "docx/xml_serialize.h"

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/text.h"
#include "docx/errors.h"
#include "docx/zip.h"
#include "support/corpus.h"

namespace mq::docx {
namespace {

// Every tree written here that starts with version 1.0 gets this line, whatever encoding or
// standalone value its source declared.
const std::string DECL = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

// Both writers give `expected`, and serialize() gives it too.
void expect_written(const XmlDocument& d, const std::string& expected) {
    const std::optional<std::string> own = serialize_own(d);
    // A fatal assertion leaves this helper alone, so the caller's loop goes on to its next case;
    // it also guards the dereference below.
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(*own, expected);
    // Comparing each writer with the literal, not just with the other, shows which of them moved
    // when they disagree.
    EXPECT_EQ(serialize_by_libxml(d), expected);
    EXPECT_EQ(d.serialize(), expected);
}

// what feeds the failure trace alone. Each out ends in a newline because every top-level node is
// written on a line of its own.
struct Case {
    const char* what;
    std::string in;
    std::string out;  // after the declaration
};

TEST(XmlSerialize, ParsedTreesWriteAsLibxmlWritesThem) {
    // A carriage return is written as a reference everywhere, since a parser would turn a literal
    // one into a newline. Newline and tab need references in attributes alone, where a parser
    // would read them as spaces; in text they stay literal. CDATA cannot contain its own end mark,
    // so the joined content <&>x]]>y is cut between ]] and >, and the empty section after it
    // vanishes.
    const std::vector<Case> cases{
        {"empty element", "<a/>", "<a/>\n"},
        {"element with no content", "<a></a>", "<a/>\n"},
        {"declaration replaced", "<?xml version='1.0' encoding='ISO-8859-1' standalone='no'?><a/>", "<a/>\n"},
        {"text escapes", "<a>t&#13;&#10;&lt;&gt;&amp;\"'&#9;]]&gt;</a>", "<a>t&#13;\n&lt;&gt;&amp;\"'\t]]&gt;</a>\n"},
        {"attribute escapes", "<a b='&quot;&apos;&#10;&#13;&#9;&lt;&gt;&amp; x'/>",
         "<a b=\"&quot;'&#10;&#13;&#9;&lt;&gt;&amp; x\"/>\n"},
        {"raw newline and tab in attribute normalised by the parser", "<a b='x\ny\tz'/>", "<a b=\"x y z\"/>\n"},
        {"UTF-8 passes through", "<a b='é😀'>ü€😀&#x1F600;&#233;</a>", "<a b=\"é😀\">ü€😀😀é</a>\n"},
        {"namespaces first, each list in order",
         "<p:a z='1' xmlns:p='urn:p' p:y='2' xmlns='urn:d' a='3'><b xmlns:q='urn:q' q:c=''/></p:a>",
         "<p:a xmlns:p=\"urn:p\" xmlns=\"urn:d\" z=\"1\" p:y=\"2\" a=\"3\"><b xmlns:q=\"urn:q\" q:c=\"\"/></p:a>\n"},
        {"namespace URI quoting", "<a xmlns:s='u\"x' xmlns:d=\"u'x\" xmlns:b='x&quot;&apos;y' xmlns=''/>",
         "<a xmlns:s='u\"x' xmlns:d=\"u'x\" xmlns:b=\"x&quot;'y\" xmlns=\"\"/>\n"},
        {"namespace URI keeps the parser's ampersand reference", "<a xmlns:x='a&amp;b&lt;c'/>",
         "<a xmlns:x=\"a&#38;b<c\"/>\n"},
        {"xml prefix declaration dropped", "<a xmlns:xml='http://www.w3.org/XML/1998/namespace' xml:space='preserve'/>",
         "<a xml:space=\"preserve\"/>\n"},
        {"adjacent CDATA joined, split again at ]]>", "<a><![CDATA[<&>]]><![CDATA[x]]]]><![CDATA[>y]]><![CDATA[]]></a>",
         "<a><![CDATA[<&>x]]]]><![CDATA[>y]]></a>\n"},
        {"comments and PIs inside", "<a><!-- c - --><!----><?pi?><?pi  x y ?><b/>tail</a>",
         "<a><!-- c - --><!----><?pi?><?pi x y ?><b/>tail</a>\n"},
        {"nodes around the root on their own lines", "<!--c--><?pi?>\n<a/>\n<!--after--><?p d?>",
         "<!--c-->\n<?pi?>\n<a/>\n<!--after-->\n<?p d?>\n"},
        {"whitespace kept", "<a>\n  <b> </b>\r\n</a>", "<a>\n  <b> </b>\n</a>\n"},
        {"deep nesting closes in order", "<a><b><c><d/>x</c></b><e/></a>", "<a><b><c><d/>x</c></b><e/></a>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expect_written(XmlDocument::parse(c.in), DECL + c.out);
    }
    // The writer copies in stretches of a few hundred bytes: prefixes,
    // names, values and texts that run across a stretch's end, with
    // references just there.
    for (const std::size_t n : {250u, 255u, 256u, 257u, 600u}) {
        SCOPED_TRACE(n);
        // The lengths sit just below, on and just above 256, and 600 reaches past a second
        // multiple of it. Prefix and local name each have length n, so the qualified name is 2n +
        // 1 bytes.
        const std::string prefix(n, 'p'), name(n, 'n'), qname = prefix + ":" + name;
        // The first reference starts two bytes before position n of the value: with n = 256 it
        // begins at 254 and runs across 256. The text below is built the same way.
        const std::string value = std::string(n - 2, 'v') + "&amp;&lt;" + std::string(n, 'v') + "&#10;";
        const std::string text = std::string(n - 2, 't') + "&amp;&lt;" + std::string(n, 'u') + "&#13;&gt;";
        const XmlDocument d = XmlDocument::parse("<a><" + qname + " xmlns:" + prefix + "='urn:x' " + qname + "='" +
                                                 value + "'>" + text + "</" + qname + "></a>");
        const std::optional<std::string> own = serialize_own(d);
        ASSERT_TRUE(own.has_value());
        EXPECT_EQ(*own, serialize_by_libxml(d));
        // The text was put in already in its written form, with references for &, <, the carriage
        // return and >, so it can be searched for unchanged.
        EXPECT_NE(own->find(">" + text + "</" + qname + ">"), std::string::npos);
    }
    // The XML version is kept from the source, while encoding and standalone are still set.
    expect_written(XmlDocument::parse("<?xml version='1.1'?><a/>"),
                   "<?xml version=\"1.1\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<a/>\n");
}

// Trees the layer's edits make: new elements and namespace declarations,
// set values and text, copies from another tree, removals.
TEST(XmlSerialize, EditedTreesWriteAsLibxmlWritesThem) {
    const std::string w_ns = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
    auto d = XmlDocument::parse("<w:document xmlns:w='" + w_ns + "'><w:body><w:p><w:r><w:t>x</w:t></w:r></w:p></w:body></w:document>");
    Element body = d.root().child(w("body"));
    Element p = body.append_new(w("p"));
    // Holds each character that attributes escape, plus é, which must pass through as UTF-8.
    p.set_attr(w("rsid"), "a\"b<c>&d\te\nf\rg é");
    p.append_new(w("r")).append_new(w("t")).set_text(" lead <&> \r\n\ttrail ");
    p.append(body.make_comment(" note "));
    p.append_new(w("r")).append_new(w("t")).set_text("");
    // Nothing in the tree declares urn:other yet, so the edit has to bring a namespace declaration
    // that both writers then place alike.
    p.append_new(QName{"urn:other", "x"}).set_attr(QName{"urn:other", "y"}, "1");
    auto other = XmlDocument::parse("<w:p xmlns:w='" + w_ns + "'><w:pPr><w:jc w:val='center'/></w:pPr></w:p>");
    // The paragraph comes from another document, so a copy made for body is appended and the
    // source tree keeps its own.
    body.append(other.root().copy_for(body));
    // New paragraphs were appended, so the first child is still the parsed one; this leaves it
    // without its run.
    body.first_child().child(w("r")).remove();
    const std::optional<std::string> own = serialize_own(d);
    ASSERT_TRUE(own.has_value());
    EXPECT_EQ(*own, serialize_by_libxml(d));
    // The literal checks catch the case where both writers agree on wrong bytes. In the attribute,
    // tab, newline and carriage return all become references; in the text below, just the carriage
    // return does.
    EXPECT_NE(own->find("w:rsid=\"a&quot;b&lt;c&gt;&amp;d&#9;e&#10;f&#13;g é\""), std::string::npos) << *own;
    EXPECT_NE(own->find("<w:t> lead &lt;&amp;&gt; &#13;\n\ttrail </w:t>"), std::string::npos) << *own;
    EXPECT_EQ(d.serialize(), *own);
}

// Kinds of node no parse of ours makes, built with libxml2 itself.
TEST(XmlSerialize, BuiltNodesWriteAsLibxmlWritesThem) {
    auto d = XmlDocument::parse("<a/>");
    // A borrowed pointer: d still owns the tree, and nodes linked into it are released along with
    // it.
    xmlDocPtr doc = d.raw();
    xmlNodePtr a = xmlDocGetRootElement(doc);
    xmlAddChild(a, xmlNewReference(doc, reinterpret_cast<const xmlChar*>("ent")));
    // Null content still writes an empty section, and it is not joined with the CDATA node added
    // next, unlike neighbouring sections in parsed source.
    xmlAddChild(a, xmlNewCDataBlock(doc, nullptr, 0));
    // Two end marks in a row make three sections, holding ]] then >]] then >.
    xmlAddChild(a, xmlNewCDataBlock(doc, reinterpret_cast<const xmlChar*>("]]>]]>"), 6));
    // Empty but non-null data leaves a space after the target, <?empty ?>, where a parsed <?pi?>
    // has none.
    xmlAddChild(a, xmlNewDocPI(doc, reinterpret_cast<const xmlChar*>("empty"), reinterpret_cast<const xmlChar*>("")));
    xmlAddChild(a, xmlNewDocTextLen(doc, nullptr, 0));
    xmlNodePtr b = xmlNewDocNode(doc, nullptr, reinterpret_cast<const xmlChar*>("b"), nullptr);
    xmlAddChild(a, b);
    // The value becomes a list of three nodes, text 1, a reference to amp and the text <2", which
    // are written one after the other as 1&amp;&lt;2&quot;.
    xmlAttrPtr attr = xmlNewDocProp(doc, reinterpret_cast<const xmlChar*>("v"), reinterpret_cast<const xmlChar*>("1"));
    xmlAddChild(reinterpret_cast<xmlNodePtr>(attr), xmlNewReference(doc, reinterpret_cast<const xmlChar*>("amp")));
    xmlAddChild(reinterpret_cast<xmlNodePtr>(attr), xmlNewDocText(doc, reinterpret_cast<const xmlChar*>("<2\"")));
    // The attribute was made without an owner, so both directions of the link are set by hand.
    attr->parent = b;
    b->properties = attr;
    // An empty text node still counts as a child, so b is written with a separate end tag instead
    // of as <b/>.
    xmlAddChild(b, xmlNewDocTextLen(doc, reinterpret_cast<const xmlChar*>(""), 0));
    expect_written(d, DECL +
                          "<a>&ent;<![CDATA[]]><![CDATA[]]]]><![CDATA[>]]]]><![CDATA[>]]><?empty ?>"
                          "<b v=\"1&amp;&lt;2&quot;\"></b></a>\n");
}

// Whatever the own writer does not know goes to libxml2 whole.
TEST(XmlSerialize, UnknownKindsFallBackToLibxml) {
    // The own writer must decline with nullopt instead of writing part of the tree, and
    // serialize() must then give libxml2's result.
    const auto check_fallback = [](const XmlDocument& d) {
        EXPECT_FALSE(serialize_own(d).has_value());
        EXPECT_EQ(d.serialize(), serialize_by_libxml(d));
    };
    {
        SCOPED_TRACE("a DTD");
        auto d = XmlDocument::parse("<a/>");
        // Adds the document type node straight to the tree; the named a.dtd is not read.
        xmlCreateIntSubset(d.raw(), reinterpret_cast<const xmlChar*>("a"), nullptr, reinterpret_cast<const xmlChar*>("a.dtd"));
        check_fallback(d);
    }
    {
        SCOPED_TRACE("an XInclude marker");
        auto d = XmlDocument::parse("<a/>");
        xmlNodePtr mark = xmlNewDocNode(d.raw(), nullptr, reinterpret_cast<const xmlChar*>("inc"), nullptr);
        // Created as an ordinary element and then given the marker type, before it is linked under
        // the root.
        mark->type = XML_XINCLUDE_START;
        xmlAddChild(xmlDocGetRootElement(d.raw()), mark);
        check_fallback(d);
    }
    {
        SCOPED_TRACE("text marked not to be escaped");
        auto d = XmlDocument::parse("<a/>");
        xmlNodePtr raw = xmlNewDocText(d.raw(), reinterpret_cast<const xmlChar*>("<raw&>"));
        // A text node carries its kind in its name field, so changing that field is enough to make
        // the own writer decline the tree.
        raw->name = reinterpret_cast<const xmlChar*>("textnoenc");
        xmlAddChild(xmlDocGetRootElement(d.raw()), raw);
        check_fallback(d);
    }
    {
        // libxml2 writes its non-ASCII as character references.
        SCOPED_TRACE("an attribute of no document");
        auto d = XmlDocument::parse("<a/>");
        xmlAttrPtr attr = xmlNewDocProp(d.raw(), reinterpret_cast<const xmlChar*>("v"), reinterpret_cast<const xmlChar*>("é"));
        // Cleared after creation, then linked under the root by hand. With no document to consult,
        // é (U+00E9) comes out as &#xE9; instead of as raw UTF-8.
        attr->doc = nullptr;
        attr->parent = xmlDocGetRootElement(d.raw());
        attr->parent->properties = attr;
        check_fallback(d);
        EXPECT_NE(d.serialize().find("v=\"&#xE9;\""), std::string::npos) << d.serialize();
        // Restored before d is destroyed: when libxml2 frees an attribute it finds the document's
        // string dictionary through this pointer, and needs it to know which strings it may free.
        attr->doc = d.raw();
    }
}

using mq::testing::corpus_dir;

// Relationship parts are XML too, though their names end in .rels.
bool is_xml_member(const std::string& name) { return text::endswith(name, ".xml") || text::endswith(name, ".rels"); }

// Every XML part of every real document: the own writer handles it and
// writes libxml2's bytes.
TEST(XmlSerialize, EveryCorpusPartWritesAsLibxmlWritesIt) {
    const auto dir = corpus_dir();
    MQ_NEED_CORPUS(dir);
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".docx") files.push_back(e.path());
    // Directory order is unspecified; sorting makes runs visit the files, and so report a first
    // failure, in the same order.
    std::sort(files.begin(), files.end());
    std::size_t parts = 0;
    for (const auto& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        std::vector<zip::Member> members;
        try {
            members = zip::read_archive(bytes.str());
        } catch (const ReadError&) {
            // An archive that cannot be read is passed over, as is a part that does not parse
            // below. Other exception types are not caught and fail the test.
            continue;
        }
        for (const zip::Member& m : members) {
            if (!is_xml_member(m.name)) continue;
            SCOPED_TRACE(path.filename().string() + " " + m.name);
            XmlDocument d;
            try {
                d = XmlDocument::parse(m.data, m.name);
            } catch (const ReadError&) {
                continue;
            }
            const std::optional<std::string> own = serialize_own(d);
            // Fatal, so the first part that the own writer declines, or writes differently, ends
            // the whole run; the trace names its file and member.
            ASSERT_TRUE(own.has_value());
            ASSERT_EQ(*own, serialize_by_libxml(d));
            ++parts;
        }
    }
    // Keeps the loop from passing on nothing: an empty folder gives 0 > 0 and fails, and so does a
    // corpus where most files were skipped and the rest yield too few parts.
    EXPECT_GT(parts, files.size());
}

}  // namespace
}  // namespace mq::docx

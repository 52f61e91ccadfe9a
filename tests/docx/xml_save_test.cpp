// Serialising a tree writes what libxml2's own dump writes, byte for byte:
// escapes in text and in attributes, prefixes, declarations and their
// quoting, comments, top-level nodes, and the nodes it leaves to libxml2.
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <string>

#include "docx/xml.h"

namespace mq::docx {
namespace {

std::string libxml2_dump(const XmlDocument& d) {
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(d.raw(), &mem, &size, "UTF-8");
    std::string out(reinterpret_cast<const char*>(mem), static_cast<std::size_t>(size));
    xmlFree(mem);
    return out;
}

constexpr const char* W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

TEST(XmlSave, WritesWhatLibxml2Writes) {
    const char* cases[] = {
        "<a/>",
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?><a>x</a>",
        "<?xml version='1.0'?><!-- before --><a b='1'>x<!-- in --></a><!---->",
        // Escapes in text and attributes, white space in attributes.
        "<a t=\"&lt;&gt;&amp;&quot;'&#9;&#10;&#13;\">&lt;&gt;&amp;\"'&#13;&#10;\t</a>",
        // Non-ASCII text and attributes, in a document that declares no encoding.
        "<a b=\"caf\xc3\xa9 \xe2\x80\x94 \xe4\xb8\xad\">na\xc3\xafve \xf0\x9f\x98\x80</a>",
        // Default and prefixed declarations, quotes in their values, xml: attributes.
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" xmlns=\"urn:d\""
        " xmlns:q='urn:\"q\"' xmlns:r=\"urn:&quot;r&quot;'\">"
        "<w:body><p xml:space=\"preserve\" q:x=\"1\"><w:t xml:space=\"preserve\"> a  b </w:t></p>"
        "<w:p/><w:p></w:p></w:body></w:document>",
        // Nodes left to libxml2.
        "<a><![CDATA[x < y]]></a>",
        "<?pi data?><a><?inner?></a>",
    };
    for (const char* xml : cases) {
        const XmlDocument d = XmlDocument::parse(xml);
        const std::string ours = d.serialize();  // marks the tree standalone first
        EXPECT_EQ(ours, libxml2_dump(d)) << xml;
    }
}

TEST(XmlSave, EditedTreeIsWrittenAsLibxml2WritesIt) {
    XmlDocument d = XmlDocument::parse(std::string("<w:document xmlns:w=\"") + W + "\"><w:body/></w:document>");
    Element body = d.root().child(QName{W, "body"});
    Element p = body.append_new(QName{W, "p"});
    p.set_attr(QName{W, "rsid"}, "a\"b<c>&d\te\nf");
    Element t = p.append_new(QName{W, "t"});
    t.set_text("x < y & z > w\r\n");
    body.append_new(QName{"urn:other", "x"}).set_attr(QName{"urn:other", "y"}, "1");
    p.append(p.make_comment(" a note "));
    const std::string ours = d.serialize();
    EXPECT_EQ(ours, libxml2_dump(d));
}

}  // namespace
}  // namespace mq::docx

// The writer behind XmlDocument::serialize().
//
// libxml2's own writer (xmlDocDumpMemoryEnc) pushes every "<", name,
// attribute and piece of text through its output buffer one call at a time,
// which is most of the cost of saving a large part. This one walks the tree
// once and appends to one string, and writes exactly the bytes libxml2
// writes for the trees this layer holds (UTF-8 output, no formatting):
//
//   - the declaration <?xml version="V" encoding="UTF-8" standalone="yes"?>
//     and a newline, then every top-level node followed by a newline;
//   - namespace declarations before attributes, each in tree order; a
//     declaration of the "xml" prefix is left out;
//   - text escapes < > & and carriage return (&#13;); attribute values also
//     escape " newline and tab (&quot; &#10; &#9;); UTF-8 passes through;
//   - the version and namespace URIs are quoted as libxml2 quotes them: in
//     double quotes, in single quotes when the value holds a double quote,
//     and with &quot; when it holds both; nothing else is escaped there;
//   - an element without children is <x/>; CDATA holding "]]>" is split
//     into two sections after the "]]"; comments, processing instructions
//     and entity references are written as they are.
//
// A node of any other kind (a DTD, an entity declaration, an XInclude
// marker, an attribute node or namespace node in content, text marked not
// to be escaped), a tree whose
// parent links disagree with its child links, or a global setting that
// changes libxml2's output makes write_document() give up, and the caller
// hands the whole document to libxml2.
#include <libxml/globals.h>
#include <libxml/xmlsave.h>

#include <array>
#include <cstring>
#include <new>

#include "docx/xml_detail.h"
#include "docx/xml_serialize.h"

namespace mq::docx {

namespace {

using detail::sv;

// Bytes that need a reference, in text and in attribute values.
constexpr std::array<bool, 256> escape_table(bool attribute) {
    std::array<bool, 256> t{};
    t['<'] = t['>'] = t['&'] = t['\r'] = true;
    if (attribute) t['"'] = t['\n'] = t['\t'] = true;
    return t;
}
constexpr std::array<bool, 256> TEXT_ESCAPES = escape_table(false);
constexpr std::array<bool, 256> ATTR_ESCAPES = escape_table(true);

void append_escaped(std::string& out, const xmlChar* s, const std::array<bool, 256>& table) {
    if (!s) return;
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    for (;;) {
        const unsigned char* run = p;
        while (*p && !table[*p]) ++p;
        out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p - run));
        switch (*p) {
            case 0: return;
            case '<': out.append("&lt;"); break;
            case '>': out.append("&gt;"); break;
            case '&': out.append("&amp;"); break;
            case '\r': out.append("&#13;"); break;
            case '"': out.append("&quot;"); break;
            case '\n': out.append("&#10;"); break;
            case '\t': out.append("&#9;"); break;
            default: break;
        }
        ++p;
    }
}

void append_quoted(std::string& out, std::string_view s) {
    if (s.find('"') == std::string_view::npos) {
        out += '"';
        out.append(s);
        out += '"';
    } else if (s.find('\'') == std::string_view::npos) {
        out += '\'';
        out.append(s);
        out += '\'';
    } else {
        out += '"';
        for (char c : s) {
            if (c == '"')
                out.append("&quot;");
            else
                out += c;
        }
        out += '"';
    }
}

void append_qname(std::string& out, xmlNsPtr ns, const xmlChar* name) {
    if (ns && ns->prefix) {
        out.append(sv(ns->prefix));
        out += ':';
    }
    out.append(sv(name));
}

bool append_attribute(std::string& out, xmlDocPtr doc, xmlAttrPtr attr) {
    // libxml2 writes non-ASCII of an attribute outside the document's
    // encoding as character references; only the document's own attributes
    // are known to pass through.
    if (attr->type != XML_ATTRIBUTE_NODE || attr->doc != doc) return false;
    out += ' ';
    append_qname(out, attr->ns, attr->name);
    out.append("=\"");
    for (xmlNodePtr c = attr->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE) {
            append_escaped(out, c->content, ATTR_ESCAPES);
        } else if (c->type == XML_ENTITY_REF_NODE) {
            out += '&';
            out.append(sv(c->name));
            out += ';';
        }
        // libxml2 skips any other kind of child here, and so do we.
    }
    out += '"';
    return true;
}

bool append_start_tag(std::string& out, xmlDocPtr doc, xmlNodePtr el) {
    out += '<';
    append_qname(out, el->ns, el->name);
    for (xmlNsPtr ns = el->nsDef; ns; ns = ns->next) {
        if (ns->type != XML_NAMESPACE_DECL) return false;
        if (!ns->href || (ns->prefix && std::strcmp(reinterpret_cast<const char*>(ns->prefix), "xml") == 0)) continue;
        if (ns->prefix) {
            out.append(" xmlns:");
            out.append(sv(ns->prefix));
        } else {
            out.append(" xmlns");
        }
        out += '=';
        append_quoted(out, sv(ns->href));
    }
    for (xmlAttrPtr a = el->properties; a; a = a->next)
        if (!append_attribute(out, doc, a)) return false;
    return true;
}

void append_cdata(std::string& out, const xmlChar* content) {
    if (!content || !*content) {
        out.append("<![CDATA[]]>");
        return;
    }
    std::string_view rest = sv(content);
    for (std::size_t end; (end = rest.find("]]>")) != std::string_view::npos;) {
        out.append("<![CDATA[");
        out.append(rest.substr(0, end + 2));
        out.append("]]>");
        rest.remove_prefix(end + 2);
    }
    if (!rest.empty()) {
        out.append("<![CDATA[");
        out.append(rest);
        out.append("]]>");
    }
}

// Everything but an element; false for a kind we leave to libxml2.
bool append_leaf(std::string& out, xmlNodePtr n) {
    switch (n->type) {
        case XML_TEXT_NODE:
            // libxml2 writes a text node marked "textnoenc" (its name for
            // text not to be escaped) unescaped; its public headers do not
            // name the mark, so such a node is left to libxml2.
            if (n->name && std::strcmp(reinterpret_cast<const char*>(n->name), "textnoenc") == 0) return false;
            append_escaped(out, n->content, TEXT_ESCAPES);
            break;
        case XML_CDATA_SECTION_NODE:
            append_cdata(out, n->content);
            break;
        case XML_COMMENT_NODE:
            if (!n->content) break;
            out.append("<!--");
            out.append(sv(n->content));
            out.append("-->");
            break;
        case XML_PI_NODE:
            out.append("<?");
            out.append(sv(n->name));
            if (n->content) {
                out += ' ';
                out.append(sv(n->content));
            }
            out.append("?>");
            break;
        case XML_ENTITY_REF_NODE:
            out += '&';
            out.append(sv(n->name));
            out += ';';
            break;
        default:
            return false;
    }
    return true;
}

// One top-level node and its subtree, without recursion (fuzzed trees nest
// deep).
bool append_subtree(std::string& out, xmlDocPtr doc, xmlNodePtr top) {
    if (top->type != XML_ELEMENT_NODE) return append_leaf(out, top);
    xmlNodePtr cur = top;
    for (;;) {
        // Going down: write cur.
        if (cur->type == XML_ELEMENT_NODE) {
            if (!append_start_tag(out, doc, cur)) return false;
            if (cur->children) {
                out += '>';
                if (cur->children->parent != cur) return false;
                cur = cur->children;
                continue;
            }
            out.append("/>");
        } else if (!append_leaf(out, cur)) {
            return false;
        }
        // Going up: close every element whose last child is done.
        while (cur != top && !cur->next) {
            cur = cur->parent;
            out.append("</");
            append_qname(out, cur->ns, cur->name);
            out += '>';
        }
        if (cur == top) return true;
        if (cur->next->parent != cur->parent) return false;
        cur = cur->next;
    }
}

}  // namespace

namespace detail {

bool write_document(xmlDocPtr doc, std::string& out, std::size_t size_hint) {
    if (!doc || doc->type != XML_DOCUMENT_NODE || xmlSaveNoEmptyTags) return false;
    out.clear();
    out.reserve(size_hint + size_hint / 16 + 256);
    out.append("<?xml version=");
    if (doc->version)
        append_quoted(out, sv(doc->version));
    else
        out.append("\"1.0\"");
    out.append(" encoding=\"UTF-8\"");
    if (doc->standalone == 0)
        out.append(" standalone=\"no\"");
    else if (doc->standalone == 1)
        out.append(" standalone=\"yes\"");
    out.append("?>\n");
    for (xmlNodePtr n = doc->children; n; n = n->next) {
        if (n->parent != reinterpret_cast<xmlNodePtr>(doc) || !append_subtree(out, doc, n)) return false;
        out += '\n';
    }
    return true;
}

std::string libxml_serialize(xmlDocPtr doc) {
    xmlChar* mem = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &mem, &size, "UTF-8");
    if (!mem) throw std::bad_alloc();
    std::string out(reinterpret_cast<const char*>(mem), static_cast<std::size_t>(size));
    xmlFree(mem);
    return out;
}

}  // namespace detail

std::string serialize_by_libxml(const XmlDocument& doc) {
    if (!doc) return {};
    doc.raw()->standalone = 1;
    return detail::libxml_serialize(doc.raw());
}

std::optional<std::string> serialize_own(const XmlDocument& doc) {
    if (!doc) return std::string();
    doc.raw()->standalone = 1;
    std::string out;
    if (!detail::write_document(doc.raw(), out, 0)) return std::nullopt;
    return out;
}

}  // namespace mq::docx

// The writer behind XmlDocument::serialize().
//
// libxml2's own writer (xmlDocDumpMemoryEnc) pushes every "<", name,
// attribute and piece of text through its output buffer one call at a time,
// which is most of the cost of saving a large part. This one walks the tree
// once and appends to one string, and writes exactly the bytes libxml2
// writes for the trees this layer holds (UTF-8 output, no formatting):
//
//   - the declaration <?xml version="V" encoding="UTF-8" standalone="yes"?>
//     (the tree's version, "1.0" if it has none; standalone as the tree
//     says, which serialize() sets to yes) and a newline, then every
//     top-level node followed by a newline;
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
// to be escaped), an attribute of another document, a tree whose parent
// links disagree with its child links, or the global setting that makes
// libxml2 write empty elements as <x></x> makes write_document() give up,
// and the caller hands the whole document to libxml2.
#include <libxml/globals.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "docx/xml_detail.h"
#include "docx/xml_serialize.h"

namespace mq::docx {

namespace {

using detail::sv;

// Appends into one string through a raw cursor: the string is sized ahead
// and trimmed at the end, so each piece costs a bounds test and a copy.
class Sink {
public:
    Sink(std::string& out, std::size_t reserve) : out_(out) {
        out_.clear();
        grow(reserve);
    }
    void finish() { out_.resize(static_cast<std::size_t>(p_ - out_.data())); }

    void put(char c) {
        if (p_ == end_) grow(1);
        *p_++ = c;
    }
    // A literal: its length is known where it is written.
    template <std::size_t N>
    void put(const char (&lit)[N]) {
        room(N - 1);
        std::memcpy(p_, lit, N - 1);
        p_ += N - 1;
    }
    void put(std::string_view s) {
        room(s.size());
        std::memcpy(p_, s.data(), s.size());
        p_ += s.size();
    }
    // A name or other short string of the tree, copied as it is scanned.
    // The copy runs through a local cursor in stretches of room made
    // ahead: a store through the cursor member would make the compiler
    // read the member back for every byte.
    void put_str(const xmlChar* s) {
        if (!s) return;
        for (;;) {
            room(STRETCH);
            char* p = p_;
            char* const stop = p + STRETCH;
            while (p != stop) {
                const char c = static_cast<char>(*s++);
                if (c == '\0') {
                    p_ = p;
                    return;
                }
                *p++ = c;
            }
            p_ = p;
        }
    }
    // A qualified name, "prefix:name" or "name" without prefix: both copied
    // in one stretch, which any name but an odd long one fits.
    void put_name(const xmlChar* prefix, const xmlChar* name) {
        room(STRETCH);
        char* p = p_;
        if (prefix) {
            p = copy_within(p, p_ + STRETCH - 1, prefix);
            if (!p) {
                put_str(prefix);
                put(':');
                put_str(name);
                return;
            }
            *p++ = ':';
        }
        char* const end = name ? copy_within(p, p_ + STRETCH, name) : p;
        if (!end) {
            p_ = p;
            put_str(name);
            return;
        }
        p_ = end;
    }
    // Text or an attribute value, with the references `table` asks for
    // (`table` holds NUL too, which ends the text).
    void put_escaped(const xmlChar* s, const std::array<bool, 256>& table) {
        if (!s) return;
        for (;;) {
            // A reference takes at most six bytes past the stretch.
            room(STRETCH + 6);
            char* p = p_;
            char* const stop = p + STRETCH;
            while (p < stop) {
                const unsigned char c = *s++;
                if (!table[c]) {
                    *p++ = static_cast<char>(c);
                    continue;
                }
                switch (c) {
                    case '\0': p_ = p; return;
                    case '<': p = copy(p, "&lt;"); break;
                    case '>': p = copy(p, "&gt;"); break;
                    case '&': p = copy(p, "&amp;"); break;
                    case '\r': p = copy(p, "&#13;"); break;
                    case '"': p = copy(p, "&quot;"); break;
                    case '\n': p = copy(p, "&#10;"); break;
                    default: p = copy(p, "&#9;"); break;
                }
            }
            p_ = p;
        }
    }

private:
    static constexpr std::size_t STRETCH = 256;
    // Copies `s` to `p` up to `stop`: the end of the copy, or nullptr when
    // `s` runs on past `stop`.
    static char* copy_within(char* p, char* const stop, const xmlChar* s) {
        for (; *s; ++s) {
            if (p == stop) return nullptr;
            *p++ = static_cast<char>(*s);
        }
        return p;
    }
    template <std::size_t N>
    static char* copy(char* p, const char (&lit)[N]) {
        std::memcpy(p, lit, N - 1);
        return p + N - 1;
    }
    void room(std::size_t n) {
        if (static_cast<std::size_t>(end_ - p_) < n) grow(n);
    }
    void grow(std::size_t n) {
        const std::size_t used = p_ ? static_cast<std::size_t>(p_ - out_.data()) : 0;
        out_.resize(std::max(out_.size() * 2, used + n + 4096));
        p_ = out_.data() + used;
        end_ = out_.data() + out_.size();
    }

    std::string& out_;
    char* p_ = nullptr;
    char* end_ = nullptr;
};

// Bytes that need a reference, in text and in attribute values, and the
// NUL that ends them.
constexpr std::array<bool, 256> escape_table(bool attribute) {
    std::array<bool, 256> t{};
    t['\0'] = t['<'] = t['>'] = t['&'] = t['\r'] = true;
    if (attribute) t['"'] = t['\n'] = t['\t'] = true;
    return t;
}
constexpr std::array<bool, 256> TEXT_ESCAPES = escape_table(false);
constexpr std::array<bool, 256> ATTR_ESCAPES = escape_table(true);

void put_quoted(Sink& out, std::string_view s) {
    if (s.find('"') == std::string_view::npos) {
        out.put('"');
        out.put(s);
        out.put('"');
    } else if (s.find('\'') == std::string_view::npos) {
        out.put('\'');
        out.put(s);
        out.put('\'');
    } else {
        out.put('"');
        for (char c : s) {
            if (c == '"')
                out.put("&quot;");
            else
                out.put(c);
        }
        out.put('"');
    }
}

void put_qname(Sink& out, xmlNsPtr ns, const xmlChar* name) { out.put_name(ns ? ns->prefix : nullptr, name); }

bool put_attribute(Sink& out, xmlDocPtr doc, xmlAttrPtr attr) {
    // libxml2 writes non-ASCII of an attribute outside the document's
    // encoding as character references; only the document's own attributes
    // are known to pass through.
    if (attr->type != XML_ATTRIBUTE_NODE || attr->doc != doc) return false;
    out.put(' ');
    put_qname(out, attr->ns, attr->name);
    out.put("=\"");
    for (xmlNodePtr c = attr->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE) {
            out.put_escaped(c->content, ATTR_ESCAPES);
        } else if (c->type == XML_ENTITY_REF_NODE) {
            out.put('&');
            out.put_str(c->name);
            out.put(';');
        }
        // libxml2 skips any other kind of child here, and so do we.
    }
    out.put('"');
    return true;
}

bool put_start_tag(Sink& out, xmlDocPtr doc, xmlNodePtr el) {
    out.put('<');
    put_qname(out, el->ns, el->name);
    for (xmlNsPtr ns = el->nsDef; ns; ns = ns->next) {
        if (ns->type != XML_NAMESPACE_DECL) return false;
        if (!ns->href || (ns->prefix && std::strcmp(reinterpret_cast<const char*>(ns->prefix), "xml") == 0)) continue;
        if (ns->prefix) {
            out.put(" xmlns:");
            out.put_str(ns->prefix);
        } else {
            out.put(" xmlns");
        }
        out.put('=');
        put_quoted(out, sv(ns->href));
    }
    for (xmlAttrPtr a = el->properties; a; a = a->next)
        if (!put_attribute(out, doc, a)) return false;
    return true;
}

void put_cdata(Sink& out, const xmlChar* content) {
    if (!content || !*content) {
        out.put("<![CDATA[]]>");
        return;
    }
    std::string_view rest = sv(content);
    for (std::size_t end; (end = rest.find("]]>")) != std::string_view::npos;) {
        out.put("<![CDATA[");
        out.put(rest.substr(0, end + 2));
        out.put("]]>");
        rest.remove_prefix(end + 2);
    }
    if (!rest.empty()) {
        out.put("<![CDATA[");
        out.put(rest);
        out.put("]]>");
    }
}

// Everything but an element; false for a kind we leave to libxml2.
bool put_leaf(Sink& out, xmlNodePtr n) {
    switch (n->type) {
        case XML_TEXT_NODE:
            // libxml2 writes a text node marked "textnoenc" (its name for
            // text not to be escaped) unescaped; its public headers do not
            // name the mark, so such a node is left to libxml2.
            if (n->name && std::strcmp(reinterpret_cast<const char*>(n->name), "textnoenc") == 0) return false;
            out.put_escaped(n->content, TEXT_ESCAPES);
            break;
        case XML_CDATA_SECTION_NODE:
            put_cdata(out, n->content);
            break;
        case XML_COMMENT_NODE:
            if (!n->content) break;
            out.put("<!--");
            out.put_str(n->content);
            out.put("-->");
            break;
        case XML_PI_NODE:
            out.put("<?");
            out.put_str(n->name);
            if (n->content) {
                out.put(' ');
                out.put_str(n->content);
            }
            out.put("?>");
            break;
        case XML_ENTITY_REF_NODE:
            out.put('&');
            out.put_str(n->name);
            out.put(';');
            break;
        default:
            return false;
    }
    return true;
}

// One top-level node and its subtree, without recursion (fuzzed trees nest
// deep).
bool put_subtree(Sink& out, xmlDocPtr doc, xmlNodePtr top) {
    if (top->type != XML_ELEMENT_NODE) return put_leaf(out, top);
    xmlNodePtr cur = top;
    for (;;) {
        // Going down: write cur.
        if (cur->type == XML_ELEMENT_NODE) {
            if (!put_start_tag(out, doc, cur)) return false;
            if (cur->children) {
                out.put('>');
                if (cur->children->parent != cur) return false;
                cur = cur->children;
                continue;
            }
            out.put("/>");
        } else if (!put_leaf(out, cur)) {
            return false;
        }
        // Going up: close every element whose last child is done.
        while (cur != top && !cur->next) {
            cur = cur->parent;
            out.put("</");
            put_qname(out, cur->ns, cur->name);
            out.put('>');
        }
        if (cur == top) return true;
        if (cur->next->parent != cur->parent) return false;
        cur = cur->next;
    }
}

}  // namespace

namespace detail {

bool write_document(xmlDocPtr doc, std::string& text, std::size_t size_hint) {
    if (!doc || doc->type != XML_DOCUMENT_NODE || xmlSaveNoEmptyTags) return false;
    Sink out(text, size_hint + size_hint / 16 + 256);
    out.put("<?xml version=");
    if (doc->version)
        put_quoted(out, sv(doc->version));
    else
        out.put("\"1.0\"");
    out.put(" encoding=\"UTF-8\"");
    if (doc->standalone == 0)
        out.put(" standalone=\"no\"");
    else if (doc->standalone == 1)
        out.put(" standalone=\"yes\"");
    out.put("?>\n");
    for (xmlNodePtr n = doc->children; n; n = n->next) {
        if (n->parent != reinterpret_cast<xmlNodePtr>(doc) || !put_subtree(out, doc, n)) return false;
        out.put('\n');
    }
    out.finish();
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

// Serialising a tree to UTF-8 text, byte for byte as libxml2's own dump
// writes it (no indenting, empty elements as "<x/>"), in one pass into one
// string. libxml2's dump goes through its output buffers and an encoder and
// costs several times as much on a large body part.
//
// Only the nodes of WordprocessingML parts are written here: elements, text
// and comments under a document without a DOCTYPE. Anything else (a
// processing instruction, CDATA, an entity reference) gives nullopt, and the
// caller uses libxml2's dump for that tree.
#include <libxml/parserInternals.h>

#include <optional>
#include <string>
#include <string_view>

#include "docx/xml_detail.h"

namespace mq::docx::detail {

namespace {

void append(std::string& out, const xmlChar* s) {
    if (s) out += reinterpret_cast<const char*>(s);
}

// Element text: & < > and carriage return escaped, everything else as is.
void append_text(std::string& out, const xmlChar* s) {
    const char* p = reinterpret_cast<const char*>(s);
    const char* run = p;
    for (;; ++p) {
        const char* esc;
        switch (*p) {
            case '\0': out.append(run, static_cast<std::size_t>(p - run)); return;
            case '<': esc = "&lt;"; break;
            case '>': esc = "&gt;"; break;
            case '&': esc = "&amp;"; break;
            case '\r': esc = "&#13;"; break;
            default: continue;
        }
        out.append(run, static_cast<std::size_t>(p - run));
        out += esc;
        run = p + 1;
    }
}

// Attribute text: also the quote and the white space that attribute-value
// normalisation would turn into spaces.
void append_attribute_text(std::string& out, const xmlChar* s) {
    const char* p = reinterpret_cast<const char*>(s);
    const char* run = p;
    for (;; ++p) {
        const char* esc;
        switch (*p) {
            case '\0': out.append(run, static_cast<std::size_t>(p - run)); return;
            case '\n': esc = "&#10;"; break;
            case '\r': esc = "&#13;"; break;
            case '\t': esc = "&#9;"; break;
            case '"': esc = "&quot;"; break;
            case '<': esc = "&lt;"; break;
            case '>': esc = "&gt;"; break;
            case '&': esc = "&amp;"; break;
            default: continue;
        }
        out.append(run, static_cast<std::size_t>(p - run));
        out += esc;
        run = p + 1;
    }
}

// A declaration's value: in double quotes; in single quotes when it holds a
// double quote only; with &quot; when it holds both.
void append_quoted(std::string& out, const xmlChar* s) {
    const std::string_view v = sv(s);
    if (v.find('"') == std::string_view::npos) {
        out += '"';
        out += v;
        out += '"';
    } else if (v.find('\'') == std::string_view::npos) {
        out += '\'';
        out += v;
        out += '\'';
    } else {
        out += '"';
        for (char c : v) {
            if (c == '"')
                out += "&quot;";
            else
                out += c;
        }
        out += '"';
    }
}

void append_name(std::string& out, xmlNsPtr ns, const xmlChar* name) {
    if (ns && ns->prefix) {
        append(out, ns->prefix);
        out += ':';
    }
    append(out, name);
}

bool append_start_tag(std::string& out, xmlNodePtr el) {
    out += '<';
    append_name(out, el->ns, el->name);
    for (xmlNsPtr ns = el->nsDef; ns; ns = ns->next) {
        if (ns->type != XML_LOCAL_NAMESPACE || !ns->href) continue;
        if (sv(ns->prefix) == "xml") continue;
        if (ns->prefix) {
            out += " xmlns:";
            append(out, ns->prefix);
        } else {
            out += " xmlns";
        }
        out += '=';
        append_quoted(out, ns->href);
    }
    for (xmlAttrPtr a = el->properties; a; a = a->next) {
        out += ' ';
        append_name(out, a->ns, a->name);
        out += "=\"";
        for (xmlNodePtr t = a->children; t; t = t->next) {
            if (t->type != XML_TEXT_NODE) return false;
            if (t->content) append_attribute_text(out, t->content);
        }
        out += '"';
    }
    return true;
}

void append_end_tag(std::string& out, xmlNodePtr el) {
    out += "</";
    append_name(out, el->ns, el->name);
    out += '>';
}

// `top` and everything under it, without recursion.
bool append_subtree(std::string& out, xmlNodePtr top) {
    xmlNodePtr cur = top;
    for (;;) {
        switch (cur->type) {
            case XML_ELEMENT_NODE:
                if (!append_start_tag(out, cur)) return false;
                if (cur->children) {
                    out += '>';
                    cur = cur->children;
                    continue;
                }
                out += "/>";
                break;
            case XML_TEXT_NODE:
                if (cur->name == xmlStringTextNoenc) return false;
                if (cur->content) append_text(out, cur->content);
                break;
            case XML_COMMENT_NODE:
                if (cur->content) {
                    out += "<!--";
                    append(out, cur->content);
                    out += "-->";
                }
                break;
            default:
                return false;
        }
        while (cur != top && !cur->next) {
            cur = cur->parent;
            append_end_tag(out, cur);
        }
        if (cur == top) return true;
        cur = cur->next;
    }
}

}  // namespace

std::optional<std::string> dump_utf8(xmlDocPtr doc) {
    if (!doc || doc->intSubset || doc->extSubset) return std::nullopt;
    std::string out;
    out.reserve(64 * 1024);
    out += "<?xml version=";
    if (doc->version)
        append_quoted(out, doc->version);
    else
        out += "\"1.0\"";
    out += " encoding=\"UTF-8\"";
    if (doc->standalone == 0) out += " standalone=\"no\"";
    if (doc->standalone == 1) out += " standalone=\"yes\"";
    out += "?>\n";
    for (xmlNodePtr child = doc->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE && child->type != XML_COMMENT_NODE) return std::nullopt;
        if (!append_subtree(out, child)) return std::nullopt;
        out += '\n';
    }
    return out;
}

}  // namespace mq::docx::detail

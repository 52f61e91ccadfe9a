// Safe parsing and serialising of XML parts.
//
// Package parts are untrusted input. libxml2 parses with no network access,
// no entity substitution and no DTD loading; a DOCTYPE (OOXML parts never
// carry one) stops the parse; the external-entity loader refuses every
// request; and errors go into the exception, never to stderr.
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <mutex>
#include <new>

#include "docx/errors.h"
#include "docx/markup.h"
#include "docx/xml.h"
#include "docx/xml_detail.h"

namespace mq::docx {

using detail::DocState;
using detail::sv;

namespace {

xmlParserInputPtr refuse_entity(const char*, const char*, xmlParserCtxtPtr) { return nullptr; }

void silent_generic(void*, const char*, ...) {}
void silent_structured(void*, xmlErrorPtr) {}

void init_libxml() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(refuse_entity);
    });
    // The error handlers are per thread in libxml2.
    xmlSetGenericErrorFunc(nullptr, silent_generic);
    xmlSetStructuredErrorFunc(nullptr, silent_structured);
}

struct ParseCapture {
    std::string message;
    int line = 0;
    int column = 0;
    bool doctype = false;
};

void capture_error(void* user, xmlErrorPtr err) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(user);
    auto* cap = static_cast<ParseCapture*>(ctxt->_private);
    if (!cap || !cap->message.empty() || !err || err->level < XML_ERR_ERROR) return;
    std::string msg = err->message ? err->message : "parse error";
    while (!msg.empty() && (msg.back() == '\n' || msg.back() == ' ')) msg.pop_back();
    cap->message = msg;
    cap->line = err->line;
    cap->column = err->int2;
}

void refuse_doctype(void* user, const xmlChar*, const xmlChar*, const xmlChar*) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(user);
    if (auto* cap = static_cast<ParseCapture*>(ctxt->_private)) cap->doctype = true;
    xmlStopParser(ctxt);
}

// The parser's message as a user can act on it: its hint to turn on the
// parser's own limit switch (which no user can reach) left out, and its
// nesting limit said in words.
std::string plain_message(std::string msg) {
    for (std::string_view hint : {" use XML_PARSE_HUGE option", "use XML_PARSE_HUGE option"})
        if (const std::size_t at = msg.find(hint); at != std::string::npos) msg.erase(at, hint.size());
    while (!msg.empty() && (msg.back() == ' ' || msg.back() == ',')) msg.pop_back();
    constexpr std::string_view depth = "Excessive depth in document: ";
    if (msg.starts_with(depth)) msg = "elements nested more than " + msg.substr(depth.size()) + " deep";
    return msg;
}

std::string where(const std::string& part) { return part.empty() ? std::string("XML") : "XML in " + part; }

}  // namespace

XmlDocument::XmlDocument(XmlDocument&& other) noexcept : doc_(other.doc_) { other.doc_ = nullptr; }

XmlDocument& XmlDocument::operator=(XmlDocument&& other) noexcept {
    if (this != &other) {
        release();
        doc_ = other.doc_;
        other.doc_ = nullptr;
    }
    return *this;
}

XmlDocument::~XmlDocument() { release(); }

void XmlDocument::release() {
    if (!doc_) return;
    auto* st = static_cast<DocState*>(doc_->_private);
    if (st) {
        // Free the graveyard nodes that are still detached; attached ones
        // go with the tree. Collect before freeing anything.
        std::sort(st->graveyard.begin(), st->graveyard.end());
        st->graveyard.erase(std::unique(st->graveyard.begin(), st->graveyard.end()), st->graveyard.end());
        std::vector<xmlNodePtr> roots;
        for (xmlNodePtr n : st->graveyard)
            if (!n->parent) roots.push_back(n);
        for (xmlNodePtr n : roots) xmlFreeNode(n);
        delete st;
        doc_->_private = nullptr;
    }
    xmlFreeDoc(doc_);
    doc_ = nullptr;
}

XmlDocument XmlDocument::parse(std::string_view bytes, const std::string& part) {
    return parse_counted(bytes, part, nullptr);
}

XmlDocument XmlDocument::parse(std::string_view bytes, const std::string& part, const Markup& counted) {
    return parse_counted(bytes, part, &counted);
}

XmlDocument XmlDocument::parse_counted(std::string_view bytes, const std::string& part, const Markup* counted) {
    init_libxml();
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) throw std::bad_alloc();
    ParseCapture cap;
    ctxt->_private = &cap;
    ctxt->sax->serror = capture_error;
    ctxt->sax->internalSubset = refuse_doctype;
    ctxt->sax->externalSubset = refuse_doctype;
    // XML_PARSE_COMPACT keeps a short text (most attribute values) in its
    // node instead of a copy of its own: the same tree to every reader,
    // built and freed with one allocation fewer per value.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) {
        xmlFreeParserCtxt(ctxt);
        throw ReadError(ReadErrorCode::BadXml, "malformed " + where(part) + ": part too large", part);
    }
    if ((counted ? counted->most_attributes : count_markup(bytes).most_attributes) > MAX_ATTRIBUTES) {
        xmlFreeParserCtxt(ctxt);
        throw ReadError(ReadErrorCode::TooLarge,
                        (part.empty() ? std::string("the XML") : part) +
                            " is larger than a paper needs (an element with more than " +
                            std::to_string(MAX_ATTRIBUTES) + " attributes)",
                        part);
    }
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options);
    bool well_formed = ctxt->wellFormed;
    if (cap.message.empty()) {
        if (const xmlError* last = xmlCtxtGetLastError(ctxt); last && last->message) {
            cap.message = last->message;
            while (!cap.message.empty() && cap.message.back() == '\n') cap.message.pop_back();
            cap.line = last->line;
            cap.column = last->int2;
        }
    }
    xmlFreeParserCtxt(ctxt);
    if (doc && (cap.doctype || doc->intSubset || doc->extSubset)) {
        xmlFreeDoc(doc);
        throw ReadError(ReadErrorCode::BadXml, "refused " + where(part) + ": a DOCTYPE declaration is not allowed", part);
    }
    if (cap.doctype) throw ReadError(ReadErrorCode::BadXml, "refused " + where(part) + ": a DOCTYPE declaration is not allowed", part);
    if (!doc || !well_formed || !xmlDocGetRootElement(doc)) {
        if (doc) xmlFreeDoc(doc);
        std::string msg =
            "malformed " + where(part) + ": " + (cap.message.empty() ? "not well-formed" : plain_message(cap.message));
        if (cap.line > 0) msg += " (line " + std::to_string(cap.line) + ", column " + std::to_string(cap.column) + ")";
        throw ReadError(ReadErrorCode::BadXml, msg, part);
    }
    auto* st = new DocState();
    st->source_size = bytes.size();
    doc->_private = st;
    return XmlDocument(doc);
}

XmlDocument XmlDocument::copy() const {
    if (!doc_) return {};
    // The copy owns its names: libxml2 does not guard a dictionary shared
    // between trees, and the two may be used from different threads.
    xmlDocPtr out = xmlCopyDoc(doc_, 0);
    if (!out) throw std::bad_alloc();
    auto* st = new DocState();
    if (const DocState* mine = detail::state_of(doc_)) {
        st->dirty = mine->dirty;
        st->source_size = mine->source_size;
    }
    out->_private = st;
    XmlDocument copied(out);
    if (doc_->oldNs) out->oldNs = xmlCopyNamespaceList(doc_->oldNs);
    if (doc_->children) {
        out->children = xmlDocCopyNodeList(out, doc_->children);
        if (!out->children) throw std::bad_alloc();
        for (xmlNodePtr n = out->children; n; n = n->next) {
            n->parent = reinterpret_cast<xmlNodePtr>(out);
            out->last = n;
        }
    }
    return copied;
}

Element XmlDocument::root() const { return doc_ ? Element(xmlDocGetRootElement(doc_)) : Element(); }

std::string XmlDocument::serialize() const {
    if (!doc_) return {};
    doc_->standalone = 1;
    std::string out;
    const DocState* st = detail::state_of(doc_);
    if (detail::write_document(doc_, out, st ? st->source_size : 0)) return out;
    return detail::libxml_serialize(doc_);
}

bool XmlDocument::dirty() const {
    auto* st = detail::state_of(doc_);
    return st && st->dirty;
}

std::uint64_t XmlDocument::generation() const {
    auto* st = detail::state_of(doc_);
    return st ? st->generation : 0;
}

void XmlDocument::set_dirty(bool dirty) {
    if (auto* st = detail::state_of(doc_)) st->dirty = dirty;
}

std::string serialize_element(const Element& element) {
    if (!element) return {};
    xmlBufferPtr buf = xmlBufferCreate();
    if (!buf) throw std::bad_alloc();
    xmlNodeDump(buf, element.node()->doc, element.node(), 0, 0);
    std::string out(reinterpret_cast<const char*>(xmlBufferContent(buf)), static_cast<std::size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    return out;
}

}  // namespace mq::docx

// Element creation, insertion, removal, copies and schema-ordered insertion.
//
// Namespaces: a new element reuses the declaration in scope (or the root's)
// for its URI; after every insertion the inserted subtree is reconciled
// against its new ancestors, so a moved or copied subtree neither loses a
// declaration nor keeps a redundant one.
#include <atomic>
#include <stdexcept>

#include "docx/errors.h"
#include "docx/schema_order.h"
#include "docx/xml.h"
#include "docx/xml_detail.h"

namespace mq::docx {

using detail::sv;

namespace detail {

std::uint64_t DocState::next_serial() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

void mark_dirty(xmlNodePtr node) { count_edit(node, true, FORMAT_OTHER); }

void bury(xmlNodePtr node) {
    if (DocState* st = state_of(node->doc)) st->graveyard.push_back(node);
}

xmlNsPtr search_ns_by_href(xmlNodePtr node, std::string_view uri) {
    // The search looks at the node's own declarations, then at each
    // ancestor's declarations and namespace. Nearly every edit asks below a
    // parent that declares nothing and is in the namespace wanted: that
    // parent's namespace is then the answer, found without comparing URIs.
    xmlNodePtr parent = node->parent;
    if (!node->nsDef && parent && parent->type == XML_ELEMENT_NODE && !parent->nsDef && parent->ns &&
        uri != ns::xml && ns_equals(parent->ns, uri))
        return parent->ns;
    std::string href(uri);
    return xmlSearchNsByHref(node->doc, node, xc(href));
}

xmlNsPtr ns_for(xmlNodePtr context, std::string_view uri) {
    if (xmlNsPtr ns = search_ns_by_href(context, uri)) return ns;
    std::string href(uri);
    xmlDocPtr doc = context->doc;
    if (xmlNodePtr root = xmlDocGetRootElement(doc)) {
        if (xmlNsPtr ns = xmlSearchNsByHref(doc, root, xc(href))) {
            // Usable only if that prefix means the same at `context`.
            xmlNsPtr here = xmlSearchNs(doc, context, ns->prefix);
            if (!here || here == ns) return ns;
        }
    }
    std::string prefix(conventional_prefix(uri));
    if (prefix.empty()) prefix = "ns0";
    for (int n = 1; xmlSearchNs(doc, context, xc(prefix)); ++n) prefix = "ns" + std::to_string(n);
    return xmlNewNs(context, xc(href), xc(prefix));
}

xmlNsPtr attr_ns_for(xmlNodePtr element, std::string_view uri) {
    xmlNsPtr ns = ns_for(element, uri);
    if (!ns || ns->prefix) return ns;
    // A default declaration (xmlns="...") names no namespace for an
    // attribute: one without prefix would be read as in no namespace at all.
    xmlDocPtr doc = element->doc;
    for (xmlNodePtr n = element; n && n->type == XML_ELEMENT_NODE; n = n->parent)
        for (xmlNsPtr d = n->nsDef; d; d = d->next)
            if (d->prefix && ns_equals(d, uri) && xmlSearchNs(doc, element, d->prefix) == d) return d;
    std::string prefix(conventional_prefix(uri));
    if (prefix.empty()) prefix = "ns0";
    for (int n = 1; xmlSearchNs(doc, element, xc(prefix)); ++n) prefix = "ns" + std::to_string(n);
    std::string href(uri);
    return xmlNewNs(element, xc(href), xc(prefix));
}

void throw_if_illegal(std::string_view text) {
    if (!is_xml_legal(text)) throw ValueError("All strings must be XML compatible: Unicode or ASCII, no NULL bytes or control characters");
}

}  // namespace detail

namespace {

constexpr int RECONCILE_REMOVE_REDUNDANT = 1;  // XML_DOM_RECONNS_REMOVEREDUND

void check_same_tree(xmlNodePtr a, xmlNodePtr b) {
    if (a->doc != b->doc) throw std::invalid_argument("element belongs to another XML tree; copy it with copy_for()");
    for (xmlNodePtr p = a; p; p = p->parent)
        if (p == b) throw std::invalid_argument("cannot insert an element into itself");
}

// Unlinks `child` from where it is (a move), keeping it alive. True when
// leaving can change a paragraph text. `left` is where it left from.
bool unlink_for_move(xmlNodePtr child, xmlNodePtr& left) {
    left = child->parent;
    if (!child->parent) return false;
    const bool text_seen = detail::shows_text(child, child->parent);
    xmlUnlinkNode(child);
    return text_seen;
}

// A new empty element (no children, attributes or declarations) whose
// prefix names its own namespace where it now stands: reconciling it would
// change nothing, and the writers add many of them.
bool already_reconciled(xmlNodePtr child) {
    if (child->children || child->properties || child->nsDef || !child->ns || !child->parent) return false;
    return xmlSearchNs(child->doc, child->parent, child->ns->prefix) == child->ns;
}

// `moved_from_text`: leaving its former place could change a paragraph
// text; `left`: the place it left, if any, so it counts as no formatting
// edit of one kind and the paragraphs there count as edited too.
xmlNodePtr attached(xmlNodePtr child, bool moved_from_text, xmlNodePtr left) {
    if (child->type == XML_ELEMENT_NODE && !already_reconciled(child))
        xmlDOMWrapReconcileNamespaces(nullptr, child, RECONCILE_REMOVE_REDUNDANT);
    detail::count_edit(child, moved_from_text || detail::shows_text(child, child->parent),
                       left ? detail::FORMAT_OTHER : detail::format_kind(child, true));
    if (left) detail::stamp_paragraphs(left, detail::FORMAT_OTHER);
    return child;
}

}  // namespace

Element Element::make(QName name) const {
    if (!node_) return {};
    xmlNodePtr n = nullptr;
    // The dictionary's copy of the name, as xmlNewDocNode would look it up.
    if (const xmlChar* interned = detail::interned_name(node_->doc, name.local)) {
        n = xmlNewDocNodeEatName(node_->doc, nullptr, const_cast<xmlChar*>(interned), nullptr);
    } else {
        std::string local(name.local);
        n = xmlNewDocNode(node_->doc, nullptr, detail::xc(local), nullptr);
    }
    detail::bury(n);
    if (!name.ns.empty()) {
        // Look the namespace up from this element so the new one can use
        // the declaration it will most likely live under.
        xmlNsPtr ns = nullptr;
        if (node_->type == XML_ELEMENT_NODE) ns = detail::search_ns_by_href(node_, name.ns);
        if (!ns) ns = detail::ns_for(n, name.ns);
        xmlSetNs(n, ns);
    }
    return Element(n);
}

Element Element::make_comment(std::string_view text) const {
    if (!node_) return {};
    detail::throw_if_illegal(text);
    std::string t(text);
    xmlNodePtr n = xmlNewDocComment(node_->doc, detail::xc(t));
    detail::bury(n);
    return Element(n);
}

Element Element::append(Element child) {
    if (!is_element() || !child) return {};
    check_same_tree(node_, child.node_);
    xmlNodePtr left = nullptr;
    const bool moved_from_text = unlink_for_move(child.node_, left);
    xmlAddChild(node_, child.node_);
    return Element(attached(child.node_, moved_from_text, left));
}

Element Element::append_new(QName name) { return append(make(name)); }

Element Element::insert(std::size_t index, Element child) {
    if (!is_element() || !child) return {};
    auto kids = children();
    if (index >= kids.size()) return append(child);
    if (kids[index] == child) return child;
    return kids[index].insert_before(child);
}

Element Element::insert_before(Element child) {
    if (!node_ || !node_->parent || !child) return {};
    check_same_tree(node_, child.node_);
    if (child.node_ == node_) return child;
    xmlNodePtr left = nullptr;
    const bool moved_from_text = unlink_for_move(child.node_, left);
    xmlAddPrevSibling(node_, child.node_);
    return Element(attached(child.node_, moved_from_text, left));
}

Element Element::insert_after(Element child) {
    if (!node_ || !node_->parent || !child) return {};
    check_same_tree(node_, child.node_);
    if (child.node_ == node_) return child;
    xmlNodePtr left = nullptr;
    const bool moved_from_text = unlink_for_move(child.node_, left);
    xmlAddNextSibling(node_, child.node_);
    return Element(attached(child.node_, moved_from_text, left));
}

void Element::remove() {
    if (!node_ || !node_->parent) return;
    xmlNodePtr parent = node_->parent;
    const bool text_seen = detail::shows_text(node_, parent);
    const int format = detail::format_kind(node_, true);
    // Makes the removed branch carry its own namespace references.
    xmlDOMWrapRemoveNode(nullptr, node_->doc, node_, 0);
    if (node_->parent) xmlUnlinkNode(node_);
    detail::bury(node_);
    detail::count_edit(parent, text_seen, format);
}

void Element::clear_children() {
    if (!is_element()) return;
    xmlNodePtr c = node_->children;
    while (c) {
        xmlNodePtr next = c->next;
        if (c->type == XML_ELEMENT_NODE || c->type == XML_COMMENT_NODE || c->type == XML_PI_NODE) {
            Element(c).remove();
        } else {
            xmlUnlinkNode(c);
            xmlFreeNode(c);  // text nodes have no handles
        }
        c = next;
    }
    detail::mark_edited(node_);
}

Element Element::deep_copy() const {
    if (!node_) return {};
    return copy_for(*this);
}

Element Element::copy_for(const Element& context) const {
    if (!node_ || !context) return {};
    xmlNodePtr copy = xmlDocCopyNode(node_, context.node_->doc, 1);
    if (!copy) throw std::bad_alloc();
    detail::bury(copy);
    return Element(copy);
}

Element Element::insert_ordered(Element child, const ChildOrder& order) {
    if (!is_element() || !child) return {};
    const int rank = order.rank_of(child);
    if (rank >= 0) {
        for (Element c = first_child(); c; c = c.next_sibling()) {
            if (c == child) continue;
            if (order.comes_after(c, rank)) return c.insert_before(child);
        }
    }
    return append(child);
}

Element Element::get_or_add(QName name, const ChildOrder& order) {
    if (!is_element()) return {};
    if (Element existing = child(name)) return existing;
    return insert_ordered(make(name), order);
}

Element Element::get_or_add_first(QName name) {
    if (!is_element()) return {};
    if (Element existing = child(name)) return existing;
    Element fresh = make(name);
    if (Element first = first_child()) return first.insert_before(fresh);
    return append(fresh);
}

void Element::mark_dirty() const { detail::mark_dirty(node_); }

}  // namespace mq::docx

// Element navigation, attributes and text.
#include <array>
#include <cstdint>
#include <cstring>
#include <new>
#include <optional>

#include <libxml/parserInternals.h>

#include "docx/qname.h"
#include "docx/xml.h"
#include "docx/xml_detail.h"
#include "docx/xml_search.h"
#include "docx/xml_walk.h"

namespace mq::docx {

using detail::sv;

namespace detail {

namespace {

// `s` (NUL-terminated, may be null) equals `v`, without measuring `s` first.
// Most tests fail on the first byte or two and the names are short, so an
// inline loop beats a library call; `s` ending early fails at its NUL,
// which no name in `v` holds.
bool equals(const xmlChar* s, std::string_view v) {
    if (!s) return v.empty();
    const char* p = reinterpret_cast<const char*>(s);
    for (char c : v)
        if (*p++ != c) return false;
    return *p == '\0';
}

// The namespace constants of qname.h: each has one address for the whole
// program, and no two have the same text. Returns the constant `uri` is, or
// nullptr.
const std::string_view* known_uri(std::string_view uri) {
    static constexpr const std::string_view* KNOWN[] = {&ns::w,  &ns::r,   &ns::m,  &ns::xml, &ns::content_types,
                                                        &ns::package_rels, &ns::mc, &ns::w14, &ns::wp, &ns::a};
    for (const std::string_view* k : KNOWN)
        if (k->data() == uri.data() && k->size() == uri.size()) return k;
    return nullptr;
}

}  // namespace

const xmlChar* interned_name(xmlDocPtr doc, std::string_view local) {
    if (!doc || !doc->dict || local.empty()) return nullptr;
    const DocState* st = state_of(doc);
    if (!st) return nullptr;
    // A small table by the address of the name's text (the writers pass
    // literals); a slot counts only for the tree it was filled for and when
    // its dictionary text equals `local`. Serials are never reused, so a
    // slot of a freed tree is never taken for a live one.
    struct Slot {
        std::uint64_t serial = 0;
        const char* data = nullptr;
        const xmlChar* name = nullptr;
    };
    thread_local std::array<Slot, 64> table{};
    const auto key = reinterpret_cast<std::uintptr_t>(local.data());
    Slot& slot = table[((key >> 3) ^ (key >> 9) ^ local.size()) & 63];
    if (slot.serial == st->serial && slot.data == local.data() &&
        std::memcmp(slot.name, local.data(), local.size()) == 0 && slot.name[local.size()] == 0)
        return slot.name;
    // A name holding NUL is left to the plain calls, which end it there.
    if (std::memchr(local.data(), '\0', local.size())) return nullptr;
    const xmlChar* name =
        xmlDictLookup(doc->dict, reinterpret_cast<const xmlChar*>(local.data()), static_cast<int>(local.size()));
    if (!name) return nullptr;
    slot = {st->serial, local.data(), name};
    return name;
}

// A declaration found equal to a known constant keeps that constant in its
// `_private` (which libxml2 leaves to the application and zeroes), so the
// tests that follow compare a pointer instead of some sixty bytes.
bool ns_equals(xmlNsPtr ns, std::string_view uri) {
    if (const auto* mine = static_cast<const std::string_view*>(ns->_private)) {
        if (mine->data() == uri.data() && mine->size() == uri.size()) return true;
        if (known_uri(uri)) return false;
    }
    const bool same = equals(ns->href, uri);
    if (same && !ns->_private)
        if (const std::string_view* k = known_uri(uri)) ns->_private = const_cast<std::string_view*>(k);
    return same;
}

namespace {

// `ns` was found equal to the constant `uri` before (see ns_equals): the
// usual answer, told without a call.
bool known_as(xmlNsPtr ns, std::string_view uri) {
    const auto* mine = static_cast<const std::string_view*>(ns->_private);
    return mine && mine->data() == uri.data() && mine->size() == uri.size();
}

bool ns_matches(xmlNsPtr ns, std::string_view uri) { return known_as(ns, uri) || ns_equals(ns, uri); }

}  // namespace

bool name_is(xmlNodePtr node, std::string_view ns, std::string_view local) {
    if (!node || node->type != XML_ELEMENT_NODE) return false;
    if (!equals(node->name, local)) return false;
    return node->ns ? ns_matches(node->ns, ns) : ns.empty();
}

}  // namespace detail

namespace {

// The test of name_is, made of one name against many nodes in turn: the
// first byte of the local name, held at hand, rules out nearly every node
// before anything else is read.
class NameTest {
public:
    explicit NameTest(QName name)
        : name_(name), first_(name.local.empty() ? xmlChar{0} : static_cast<xmlChar>(name.local[0])) {}
    // For an element node.
    bool operator()(xmlNodePtr n) const {
        const xmlChar* s = n->name;
        if (s ? s[0] != first_ : !name_.local.empty()) return false;
        if (s && first_ && !detail::equals(s + 1, name_.local.substr(1))) return false;
        // No name holds NUL, so none ends where a local name of more bytes
        // starting with NUL goes on.
        if (s && !first_ && name_.local.size() > 1) return false;
        return n->ns ? detail::ns_matches(n->ns, name_.ns) : name_.ns.empty();
    }

private:
    QName name_;
    xmlChar first_;
};

bool is_elem(xmlNodePtr n) { return n && n->type == XML_ELEMENT_NODE; }

// The first of `a` and the attributes after it that `name` names, or
// nullptr: the whole test, out of line.
[[gnu::noinline]] xmlAttrPtr first_attr_from(xmlAttrPtr a, const QName& name) {
    for (; a; a = a->next) {
        if (!detail::equals(a->name, name.local)) continue;
        if (a->ns ? detail::ns_matches(a->ns, name.ns) : name.ns.empty()) return a;
    }
    return nullptr;
}

// Attribute lists are short and their first name mostly the one asked for.
// The loop makes no call, so it needs no registers saved; an attribute
// whose namespace it cannot tell at a glance goes to the whole test.
xmlAttrPtr find_attr(xmlNodePtr node, const QName& name) {
    if (!is_elem(node)) return nullptr;
    for (xmlAttrPtr a = node->properties; a; a = a->next) {
        if (!detail::equals(a->name, name.local)) continue;
        if (!a->ns) {
            if (name.ns.empty()) return a;
            continue;
        }
        if (detail::known_as(a->ns, name.ns)) return a;
        return first_attr_from(a, name);
    }
    return nullptr;
}

std::string attr_value(xmlAttrPtr a) {
    xmlNodePtr only = a->children;
    if (only && !only->next && only->type == XML_TEXT_NODE) return std::string(sv(only->content));
    std::string out;
    for (xmlNodePtr c = a->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) out += sv(c->content);
    }
    return out;
}

void collect_descendants(xmlNodePtr node, const NameTest& named, std::vector<Element>& out) {
    for (xmlNodePtr c = node->children; c; c = c->next) {
        if (!is_elem(c)) continue;
        if (named(c)) out.emplace_back(c);
        collect_descendants(c, named, out);
    }
}

bool holds_named(xmlNodePtr node, const std::vector<NameTest>& tests) {
    for (xmlNodePtr c = node->children; c; c = c->next) {
        if (!is_elem(c)) continue;
        for (const NameTest& named : tests)
            if (named(c)) return true;
        if (holds_named(c, tests)) return true;
    }
    return false;
}

void collect_descendants(xmlNodePtr node, const NameTest& a, const NameTest& b, std::vector<Element>& out) {
    for (xmlNodePtr c = node->children; c; c = c->next) {
        if (!is_elem(c)) continue;
        if (a(c) || b(c)) out.emplace_back(c);
        collect_descendants(c, a, b, out);
    }
}

void collect_all(xmlNodePtr node, std::vector<Element>& out) {
    out.emplace_back(node);
    for (xmlNodePtr c = node->children; c; c = c->next) {
        if (is_elem(c)) collect_all(c, out);
    }
}

}  // namespace

bool Element::is_element() const { return is_elem(node_); }
bool Element::is_comment() const { return node_ && node_->type == XML_COMMENT_NODE; }
bool Element::is_pi() const { return node_ && node_->type == XML_PI_NODE; }

bool Element::is(QName name) const { return detail::name_is(node_, name.ns, name.local); }

std::string_view Element::local_name() const { return is_elem(node_) ? sv(node_->name) : std::string_view(); }

std::string_view Element::ns_uri() const {
    return is_elem(node_) && node_->ns ? sv(node_->ns->href) : std::string_view();
}

std::string Element::qualified_name() const {
    if (!is_elem(node_)) return {};
    std::string out;
    if (node_->ns && node_->ns->prefix) {
        out = sv(node_->ns->prefix);
        out += ':';
    }
    out += sv(node_->name);
    return out;
}

Element Element::parent() const {
    return node_ && is_elem(node_->parent) ? Element(node_->parent) : Element();
}

Element Element::first_child() const {
    if (!is_elem(node_)) return {};
    for (xmlNodePtr c = node_->children; c; c = c->next)
        if (is_elem(c)) return Element(c);
    return {};
}

Element Element::last_child() const {
    if (!is_elem(node_)) return {};
    for (xmlNodePtr c = node_->last; c; c = c->prev)
        if (is_elem(c)) return Element(c);
    return {};
}

namespace {

// The first of `c` and its following siblings that `name` names, or
// nullptr: the whole test, out of line.
[[gnu::noinline]] xmlNodePtr first_named_from(xmlNodePtr c, const QName& name) {
    const NameTest named(name);
    for (; c; c = c->next)
        if (is_elem(c) && named(c)) return c;
    return nullptr;
}

}  // namespace

Element Element::child(QName name) const {
    if (!is_elem(node_)) return {};
    if (name.local.empty()) return Element(first_named_from(node_->children, name));
    // Asked millions of times, mostly of a handful of children: the loop
    // makes no call, so it needs no registers saved, and hands a child whose
    // namespace it cannot tell at a glance to the whole test.
    const auto first = static_cast<xmlChar>(name.local[0]);
    const std::string_view rest = name.local.substr(1);
    for (xmlNodePtr c = node_->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE || !c->name || c->name[0] != first) continue;
        if (!detail::equals(c->name + 1, rest)) continue;
        if (!c->ns) {
            if (name.ns.empty()) return Element(c);
            continue;
        }
        if (detail::known_as(c->ns, name.ns)) return Element(c);
        return Element(first_named_from(c, name));
    }
    return {};
}

namespace {

// Room for the usual number of children, made at the first one: a list that
// grows from nothing moves its handles three or four times.
[[gnu::always_inline]] inline void add_child(std::vector<Element>& out, xmlNodePtr c) {
    if (out.empty()) out.reserve(8);
    out.emplace_back(c);
}

}  // namespace

std::vector<Element> Element::children() const {
    std::vector<Element> out;
    if (!is_elem(node_)) return out;
    for (xmlNodePtr c = node_->children; c; c = c->next)
        if (is_elem(c)) add_child(out, c);
    return out;
}

std::vector<Element> Element::children(QName name) const {
    std::vector<Element> out;
    if (!is_elem(node_)) return out;
    const NameTest named(name);
    for (xmlNodePtr c = node_->children; c; c = c->next)
        if (is_elem(c) && named(c)) add_child(out, c);
    return out;
}

std::vector<Element> Element::all_children() const {
    std::vector<Element> out;
    if (!is_elem(node_)) return out;
    for (xmlNodePtr c = node_->children; c; c = c->next) {
        if (is_elem(c) || c->type == XML_COMMENT_NODE || c->type == XML_PI_NODE) add_child(out, c);
    }
    return out;
}

Element Element::next_sibling() const {
    if (!node_) return {};
    for (xmlNodePtr c = node_->next; c; c = c->next)
        if (is_elem(c)) return Element(c);
    return {};
}

Element Element::previous_sibling() const {
    if (!node_) return {};
    for (xmlNodePtr c = node_->prev; c; c = c->prev)
        if (is_elem(c)) return Element(c);
    return {};
}

std::vector<Element> Element::descendants(QName name) const {
    std::vector<Element> out;
    if (is_elem(node_)) collect_descendants(node_, NameTest(name), out);
    return out;
}

std::vector<Element> descendants_named(const Element& el, QName a, QName b) {
    std::vector<Element> out;
    if (is_elem(el.node())) collect_descendants(el.node(), NameTest(a), NameTest(b), out);
    return out;
}

std::vector<Element> Element::self_and_descendants() const {
    std::vector<Element> out;
    if (is_elem(node_)) collect_all(node_, out);
    return out;
}

int Element::index() const {
    if (!node_ || !is_elem(node_->parent)) return -1;
    int i = 0;
    for (xmlNodePtr c = node_->parent->children; c && c != node_; c = c->next)
        if (is_elem(c)) ++i;
    return i;
}

std::optional<std::string> Element::attr(QName name) const {
    xmlAttrPtr a = find_attr(node_, name);
    if (!a) return std::nullopt;
    return attr_value(a);
}

bool Element::has_attr(QName name) const { return find_attr(node_, name) != nullptr; }

bool Element::read_attr(QName name, std::string& out) const {
    xmlAttrPtr a = find_attr(node_, name);
    if (!a) return false;
    xmlNodePtr only = a->children;
    if (only && !only->next && only->type == XML_TEXT_NODE)
        out.assign(sv(only->content));
    else
        out = attr_value(a);
    return true;
}

bool Element::read_attr(QName name, std::string& scratch, std::string_view& out) const {
    xmlAttrPtr a = find_attr(node_, name);
    if (!a) return false;
    xmlNodePtr only = a->children;
    if (only && !only->next && only->type == XML_TEXT_NODE) {
        out = sv(only->content);
    } else {
        scratch = attr_value(a);
        out = scratch;
    }
    return true;
}

bool Element::attr_is(QName name, std::string_view value) const {
    xmlAttrPtr a = find_attr(node_, name);
    if (!a) return false;
    xmlNodePtr only = a->children;
    if (only && !only->next && only->type == XML_TEXT_NODE) return sv(only->content) == value;
    return attr_value(a) == value;
}

namespace {

// Sets `name` (in `ns`, the declaration found for name.ns) to `value` on an
// element. A new attribute takes the dictionary's copy of its name at hand,
// as xmlSetNsProp would look it up; with `shared` (the dictionary's copy of
// `value`), its text node holds that copy too.
void write_attr(xmlNodePtr node, xmlNsPtr ns, QName name, const std::string& value, const xmlChar* shared = nullptr) {
    if (!find_attr(node, name))
        if (const xmlChar* interned = detail::interned_name(node->doc, name.local)) {
            if (!shared) {
                xmlNewNsPropEatName(node, ns, const_cast<xmlChar*>(interned), detail::xc(value));
                return;
            }
            xmlAttrPtr a = xmlNewNsPropEatName(node, ns, const_cast<xmlChar*>(interned), nullptr);
            if (!a) throw std::bad_alloc();
            // The text node libxml2 would make, but holding the dictionary's
            // text instead of a copy of its own: libxml2 frees no text its
            // dictionary holds, and the parser keeps short values so too.
            auto* text = static_cast<xmlNodePtr>(xmlMalloc(sizeof(xmlNode)));
            if (!text) {
                xmlRemoveProp(a);
                throw std::bad_alloc();
            }
            std::memset(text, 0, sizeof(xmlNode));
            text->type = XML_TEXT_NODE;
            text->name = xmlStringText;
            text->content = const_cast<xmlChar*>(shared);
            text->doc = node->doc;
            text->parent = reinterpret_cast<xmlNodePtr>(a);
            a->children = a->last = text;
            return;
        }
    std::string local(name.local);
    // Replaces an existing attribute in place, so attribute order is kept.
    xmlSetNsProp(node, ns, detail::xc(local), detail::xc(value));
}

// The dictionary's copy of `value` for the new attributes of one element
// that all take it, or nullptr where each makes its own: a tree without a
// dictionary, one with a DTD (whose ID attributes libxml2 registers as it
// makes them), and a value holding NUL.
const xmlChar* shared_value(xmlNodePtr node, const std::string& value) {
    xmlDocPtr doc = node->doc;
    if (!doc || !doc->dict || doc->intSubset || doc->extSubset || doc->type != XML_DOCUMENT_NODE) return nullptr;
    const detail::DocState* st = detail::state_of(doc);
    if (!st || value.find('\0') != std::string::npos) return nullptr;
    // The writers give many elements in turn the same value (a font name
    // on every run): the last one looked up is kept for its tree.
    thread_local std::uint64_t serial = 0;
    thread_local const xmlChar* last = nullptr;
    if (last && serial == st->serial && std::strcmp(reinterpret_cast<const char*>(last), value.c_str()) == 0)
        return last;
    const xmlChar* found = xmlDictLookup(doc->dict, detail::xc(value), static_cast<int>(value.size()));
    if (found) {
        serial = st->serial;
        last = found;
    }
    return found;
}

}  // namespace

void Element::set_attr(QName name, std::string_view value) {
    if (!is_elem(node_)) return;
    detail::throw_if_illegal(value);
    const std::string val(value);
    xmlNsPtr ns = name.ns.empty() ? nullptr : detail::attr_ns_for(node_, name.ns);
    write_attr(node_, ns, name, val);
    detail::mark_attrs_edited(node_);
}

bool Element::set_attrs(std::string_view ns, std::initializer_list<std::string_view> locals, std::string_view value) {
    if (!is_elem(node_)) return false;
    std::optional<std::string> val;
    xmlNsPtr declared = nullptr;
    bool written = false;
    const xmlChar* shared = nullptr;
    for (std::string_view local : locals) {
        const QName name{ns, local};
        if (attr_is(name, value)) continue;
        if (!val) {
            detail::throw_if_illegal(value);
            val.emplace(value);
            if (!ns.empty()) declared = detail::attr_ns_for(node_, ns);
            // xml:id is registered as an ID as it is made; only the plain
            // path does that.
            if (locals.size() > 1 && ns != ns::xml) shared = shared_value(node_, *val);
        }
        write_attr(node_, declared, name, *val, shared);
        written = true;
    }
    if (written) detail::mark_attrs_edited(node_);
    return written;
}

void Element::remove_attr(QName name) {
    if (xmlAttrPtr a = find_attr(node_, name)) {
        xmlRemoveProp(a);
        detail::mark_attrs_edited(node_);
    }
}

bool Element::remove_attrs(std::string_view ns, std::initializer_list<std::string_view> locals) {
    if (!is_elem(node_)) return false;
    bool removed = false;
    for (xmlAttrPtr a = node_->properties; a;) {
        xmlAttrPtr next = a->next;
        bool named = false;
        for (std::string_view local : locals)
            if (detail::equals(a->name, local)) named = true;
        if (named && (a->ns ? detail::ns_equals(a->ns, ns) : ns.empty())) {
            xmlRemoveProp(a);
            detail::mark_attrs_edited(node_);
            removed = true;
        }
        a = next;
    }
    return removed;
}

std::vector<std::pair<std::string, std::string>> Element::attributes() const {
    std::vector<std::pair<std::string, std::string>> out;
    if (!is_elem(node_)) return out;
    for (xmlAttrPtr a = node_->properties; a; a = a->next) out.emplace_back(std::string(sv(a->name)), attr_value(a));
    return out;
}

std::optional<std::string> Element::text() const {
    if (!is_elem(node_)) return std::nullopt;
    std::optional<std::string> out;
    for (xmlNodePtr c = node_->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) {
            if (!out) out.emplace();
            *out += sv(c->content);
        }
    }
    return out;
}

bool Element::any_text(bool (*test)(std::string_view piece)) const {
    if (!is_elem(node_)) return false;
    for (xmlNodePtr c = node_->children; c; c = c->next)
        if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && test(sv(c->content))) return true;
    return false;
}

void Element::set_text(std::string_view value) {
    if (!is_elem(node_)) return;
    detail::throw_if_illegal(value);
    clear_children();
    if (!value.empty()) {
        xmlNodePtr text = xmlNewDocTextLen(node_->doc, reinterpret_cast<const xmlChar*>(value.data()),
                                           static_cast<int>(value.size()));
        xmlAddChild(node_, text);
    }
    detail::mark_edited(node_);
}

bool is_xml_legal(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        if (c >= 0x20 && c < 0x80) {  // printable ASCII, the usual text
            ++i;
            continue;
        }
        char32_t cp;
        std::size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            len = 4;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        static constexpr char32_t MIN[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < MIN[len]) return false;  // overlong
        bool ok = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                  (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
        if (!ok) return false;
        i += len;
    }
    return true;
}

bool holds_any(const Element& e, std::initializer_list<QName> names) {
    if (!is_elem(e.node())) return false;
    std::vector<NameTest> tests;
    tests.reserve(names.size());
    for (const QName& name : names) tests.emplace_back(name);
    return holds_named(e.node(), tests);
}

}  // namespace mq::docx

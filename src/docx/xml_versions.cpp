// How the layer counts the edits of a tree: every edit, the edits that can
// change a paragraph text, and the edits of paragraph and run formatting by
// their kind, for the versions of Element (tree_version, text_version,
// version_without).
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>

#include "docx/qname.h"
#include "docx/edit_marks.h"
#include "docx/xml.h"
#include "docx/xml_detail.h"

namespace mq::docx {

namespace detail {

namespace {

// `name` equals the literal, compared byte by byte up to its end: these
// tests run for every edit and mostly fail at the first letter.
template <std::size_t N>
bool name_eq(const xmlChar* name, const char (&literal)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (name[i] != static_cast<xmlChar>(literal[i])) return false;
    return true;
}

template <std::size_t N>
bool local_is(xmlNodePtr n, const char (&literal)[N]) {
    return n && n->type == XML_ELEMENT_NODE && n->name && name_eq(n->name, literal);
}

bool is_property_block(xmlNodePtr n) {
    if (!n->ns || !n->name) return false;
    const xmlChar* name = n->name;
    bool block = false;
    switch (name[0]) {
        case 'r': block = name_eq(name, "rPr"); break;
        case 'p': block = name_eq(name, "pPr"); break;
        case 't': block = name_eq(name, "tblPr") || name_eq(name, "trPr") || name_eq(name, "tcPr"); break;
        case 's': block = name_eq(name, "sectPr"); break;
        default: break;
    }
    return block && ns_equals(n->ns, ns::w);
}

// The children of a run that paragraph texts read (w:t, w:tab, w:ptab,
// w:cr, w:br, w:noBreakHyphen), by local name alone: a superset of what
// they read.
bool is_text_piece(xmlNodePtr n) {
    if (n->type != XML_ELEMENT_NODE || !n->name) return false;
    const xmlChar* name = n->name;
    switch (name[0]) {
        case 't': return name_eq(name, "t") || name_eq(name, "tab");
        case 'p': return name_eq(name, "ptab");
        case 'c': return name_eq(name, "cr");
        case 'b': return name_eq(name, "br");
        case 'n': return name_eq(name, "noBreakHyphen");
        default: return false;
    }
}

bool run_has_pieces(xmlNodePtr run) {
    for (xmlNodePtr c = run->children; c; c = c->next)
        if (is_text_piece(c)) return true;
    return false;
}

// The bit position of a kind, which is also where its edits are counted.
constexpr int kind_of(FormatEdits kind) { return std::countr_zero(kind); }
static_assert(format_edit::all == (1u << FORMAT_PASSED) - 1, "every kind has its count before the passed ones");

// An element with neither element children nor attributes: a w:pPr or
// w:rPr that says nothing.
bool is_empty_element(xmlNodePtr n) {
    if (n->properties) return false;
    for (xmlNodePtr c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return false;
    return true;
}

bool is_w(xmlNodePtr n) { return n->type == XML_ELEMENT_NODE && n->name && n->ns && ns_equals(n->ns, ns::w); }

// The formatting kind of `child`, a child of the property block `block`
// (see FormatEdits): by its name under a w:pPr or w:rPr, anything under a
// section's or a table's block.
int format_child_kind(xmlNodePtr block, xmlNodePtr child) {
    const xmlChar* b = block->name;
    if (b[0] == 's') return kind_of(format_edit::section);  // w:sectPr
    if (b[0] == 't') return kind_of(format_edit::table);    // w:tblPr, w:trPr, w:tcPr
    if (child->type != XML_ELEMENT_NODE || !child->name) return FORMAT_OTHER;
    const xmlChar* name = child->name;
    int kind = FORMAT_OTHER;
    if (b[0] == 'p') {
        switch (name[0]) {
            case 's': kind = name_eq(name, "spacing") ? kind_of(format_edit::spacing) : FORMAT_OTHER; break;
            case 'i': kind = name_eq(name, "ind") ? kind_of(format_edit::indent) : FORMAT_OTHER; break;
            case 'j': kind = name_eq(name, "jc") ? kind_of(format_edit::alignment) : FORMAT_OTHER; break;
            case 't': kind = name_eq(name, "tabs") ? kind_of(format_edit::tabs) : FORMAT_OTHER; break;
            case 'k': kind = name_eq(name, "keepNext") || name_eq(name, "keepLines") ? kind_of(format_edit::keep) : FORMAT_OTHER; break;
            case 'p': kind = name_eq(name, "pageBreakBefore") ? kind_of(format_edit::page_break) : FORMAT_OTHER; break;
            case 'n': kind = name_eq(name, "numPr") ? kind_of(format_edit::numbering) : FORMAT_OTHER; break;
            case 'w': kind = name_eq(name, "widowControl") ? kind_of(format_edit::keep) : FORMAT_OTHER; break;
            default: break;
        }
    } else {  // w:rPr
        switch (name[0]) {
            case 'r': kind = name_eq(name, "rFonts") ? kind_of(format_edit::run_font) : FORMAT_OTHER; break;
            case 's': kind = name_eq(name, "sz") || name_eq(name, "szCs") ? kind_of(format_edit::run_size) : FORMAT_OTHER; break;
            default: break;
        }
    }
    // The namespace last: the name rules out most edits first, and most
    // children share their block's declaration.
    return kind != FORMAT_OTHER && (child->ns == block->ns || is_w(child)) ? kind : FORMAT_OTHER;
}

// A comment's range marks and its reference, and a run with nothing in it
// but such references: added or removed whole they change no text, style
// or formatting. The marks' own attributes count with them.
bool is_mark(xmlNodePtr node, bool whole) {
    if (node->type != XML_ELEMENT_NODE || !node->name) return false;
    const xmlChar* name = node->name;
    if (name[0] != 'c' && !(whole && name[0] == 'r' && name[1] == 0)) return false;
    if (!is_w(node) || !node->parent || !is_w(node->parent)) return false;
    const xmlChar* parent = node->parent->name;
    if (name_eq(name, "commentRangeStart") || name_eq(name, "commentRangeEnd"))
        return name_eq(parent, "p") || name_eq(parent, "body") || name_eq(parent, "hyperlink");
    if (name_eq(name, "commentReference")) return name_eq(parent, "r");
    if (!whole || !name_eq(name, "r") || node->properties || !(name_eq(parent, "p") || name_eq(parent, "hyperlink")))
        return false;
    for (xmlNodePtr c = node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && !(is_w(c) && name_eq(c->name, "commentReference"))) return false;
    return true;
}

// How far above an edited node its property block is looked for: a kind's
// nodes lie at most this deep inside one. A node deeper down, or under
// none, is no formatting edit.
constexpr int BLOCK_SEARCH_DEPTH = 4;

}  // namespace

bool in_properties(xmlNodePtr node) {
    // Asked of every paragraph whose text is read, up to the root: the
    // names that cannot be a block's are passed over on their first bytes
    // (the only blocks of "p" and "r" are "pPr" and "rPr").
    for (xmlNodePtr n = node; n && n->type == XML_ELEMENT_NODE; n = n->parent) {
        const xmlChar* name = n->name;
        if (!name) continue;
        switch (name[0]) {
            case 'p':
            case 'r':
                if (name[1] != 'P') continue;
                break;
            case 't':
            case 's':
                break;
            default:
                continue;
        }
        if (is_property_block(n)) return true;
    }
    return false;
}

bool shows_text(xmlNodePtr child, xmlNodePtr parent) {
    if (child->type != XML_ELEMENT_NODE) return true;
    bool read = false;
    if (local_is(child, "r")) {
        read = run_has_pieces(child);
    } else if (local_is(child, "hyperlink")) {
        for (xmlNodePtr c = child->children; c && !read; c = c->next) read = local_is(c, "r") && run_has_pieces(c);
    } else {
        read = local_is(parent, "r") && is_text_piece(child);
    }
    return read && !in_properties(child);
}

bool attrs_show_text(xmlNodePtr element) { return local_is(element, "br") && !in_properties(element); }

std::atomic<std::uint64_t>& edits_of_every_tree() {
    static std::atomic<std::uint64_t> edits{0};
    return edits;
}

namespace {

// The slot of a paragraph's edit counts an edit of `format` lands in: its
// kind's, else the slot of the other edits.
constexpr std::size_t stamp_slot(int format) {
    return format == FORMAT_OTHER ? static_cast<std::size_t>(FORMAT_PASSED) : static_cast<std::size_t>(format);
}

// The paragraph's counts, found through the node's `_private` (which
// libxml2 leaves to the application and zeroes; nothing else of the layer
// uses it on elements): its place in the tree's list, plus one. nullptr for
// a paragraph of this tree never edited, and for a node whose `_private`
// names another's place (a copy made of it).
ParagraphStamps* stamps_of(const DocState* st, xmlNodePtr p) {
    const auto place = reinterpret_cast<std::uintptr_t>(p->_private);
    if (place == 0 || place > st->paragraphs.size()) return nullptr;
    ParagraphStamps& found = const_cast<DocState*>(st)->paragraphs[place - 1];
    return found.node == p ? &found : nullptr;
}

}  // namespace

void stamp_paragraphs(xmlNodePtr from, int format) {
    if (!from || format == FORMAT_PASSED) return;
    DocState* st = state_of(from->doc);
    if (!st) return;
    for (xmlNodePtr n = from; n && n->type != XML_DOCUMENT_NODE; n = n->parent) {
        if (!local_is(n, "p")) continue;
        ParagraphStamps* stamps = stamps_of(st, n);
        if (!stamps) {
            // Found by its place, which stays when the list grows.
            stamps = &st->paragraphs.emplace_back();
            stamps->node = n;
            n->_private = reinterpret_cast<void*>(static_cast<std::uintptr_t>(st->paragraphs.size()));
        }
        stamps->at[stamp_slot(format)] = st->generation;
    }
}

void count_edit(xmlNodePtr node, bool text, int format) {
    if (!node) return;
    DocState* st = state_of(node->doc);
    if (!st) return;
    st->dirty = true;
    ++st->generation;
    stamp_paragraphs(node, format);
    edits_of_every_tree().fetch_add(1, std::memory_order_relaxed);
    if (text) ++st->text_generation;
    if (format != FORMAT_OTHER) {
        ++st->format_edits[static_cast<std::size_t>(format)];
        ++st->format_total;
    }
}

int format_kind(xmlNodePtr node, bool whole) {
    if (node->type != XML_ELEMENT_NODE) return FORMAT_OTHER;
    // Nearly every edit of the writers is a w:pPr or w:rPr itself or one of
    // its children: found in the first two steps up.
    xmlNodePtr below = nullptr;
    xmlNodePtr n = node;
    for (int depth = 0; depth <= BLOCK_SEARCH_DEPTH && n && n->type == XML_ELEMENT_NODE; ++depth) {
        if (is_property_block(n)) {
            if (below) return format_child_kind(n, below);
            const bool says_nothing = (n->name[0] == 'p' || n->name[0] == 'r') && is_empty_element(n);
            return whole && says_nothing ? FORMAT_PASSED : FORMAT_OTHER;
        }
        if (depth == 0 && is_mark(node, whole)) return kind_of(format_edit::marks);
        below = n;
        n = n->parent;
    }
    // A node outside the tree changes nothing read there: it counts when
    // it is put in.
    return n ? FORMAT_OTHER : FORMAT_PASSED;
}

}  // namespace detail

std::uint64_t paragraph_edited_at(const Element& paragraph, FormatEdits passed_over) {
    xmlNodePtr node = paragraph.node();
    if (!node || !detail::local_is(node, "p")) return 0;
    const detail::DocState* st = detail::state_of(node->doc);
    const detail::ParagraphStamps* stamps = st ? detail::stamps_of(st, node) : nullptr;
    if (!stamps) return 0;
    std::uint64_t last = stamps->at[detail::stamp_slot(detail::FORMAT_OTHER)];
    for (int kind = 0; kind < detail::FORMAT_PASSED; ++kind)
        if ((passed_over & (1u << kind)) == 0) last = std::max(last, stamps->at[static_cast<std::size_t>(kind)]);
    return last;
}

std::uint64_t edits_of_any_tree() { return detail::edits_of_every_tree().load(std::memory_order_relaxed); }

TreeVersion Element::tree_version() const {
    if (!node_) return {};
    const detail::DocState* st = detail::state_of(node_->doc);
    if (!st) return {};
    return {st->serial, st->generation};
}

TreeVersion Element::text_version() const {
    if (!node_) return {};
    const detail::DocState* st = detail::state_of(node_->doc);
    if (!st || detail::in_properties(node_)) return {};
    return {st->serial, st->text_generation};
}

TreeVersion Element::version_without(FormatEdits passed_over) const {
    if (!node_) return {};
    const detail::DocState* st = detail::state_of(node_->doc);
    if (!st) return {};
    // Passing over every kind, as most answers do, is asked for thousands of
    // times in a row.
    if ((passed_over & format_edit::all) == format_edit::all) return {st->serial, st->generation - st->format_total};
    std::uint64_t passed = st->format_edits[static_cast<std::size_t>(detail::FORMAT_PASSED)];
    for (unsigned bits = passed_over & format_edit::all; bits != 0; bits &= bits - 1)
        passed += st->format_edits[static_cast<std::size_t>(std::countr_zero(bits))];
    return {st->serial, st->generation - passed};
}

}  // namespace mq::docx

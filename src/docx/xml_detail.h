// Internals shared by the xml_*.cpp files. Includes libxml2: never include
// this from a public header.
#pragma once

#include <libxml/tree.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mq::docx::detail {

// The kinds of edit counted apart (see Element::version_without): the bit
// positions of FormatEdits, then the edits every such version passes over
// (an empty w:pPr or w:rPr added or removed, an edit of a node outside the
// tree); FORMAT_OTHER for any other edit.
inline constexpr int FORMAT_PASSED = 12;
inline constexpr int FORMAT_OTHER = -1;

// When a paragraph (w:p) was last edited, by kind of edit (see
// Element::version_without): the tree's generation at that edit, slot
// FORMAT_PASSED for the edits of no kind.
struct ParagraphStamps {
    xmlNodePtr node = nullptr;
    std::array<std::uint64_t, FORMAT_PASSED + 1> at{};
};

// Kept in xmlDoc::_private for every tree the layer owns.
struct DocState {
    std::vector<xmlNodePtr> graveyard;  // nodes that were free at some time
    bool dirty = false;
    std::uint64_t serial = next_serial();  // unique for the process's lifetime
    std::uint64_t generation = 0;          // bumped by every mutation
    std::uint64_t text_generation = 0;     // bumped by the mutations that can change a text
    std::array<std::uint64_t, FORMAT_PASSED + 1> format_edits{};  // the mutations of each formatting kind
    std::uint64_t format_total = 0;                               // their sum
    std::size_t source_size = 0;           // bytes parsed: the writer's first reserve
    std::vector<ParagraphStamps> paragraphs;  // of the paragraphs edited, in the order first edited

    static std::uint64_t next_serial();
};

inline DocState* state_of(xmlDocPtr doc) { return doc ? static_cast<DocState*>(doc->_private) : nullptr; }
// Counts an edit of the tree of `node`: the edit count always, the text
// count too (see Element::text_version).
void mark_dirty(xmlNodePtr node);
// True when `node` is a property block (w:rPr, w:pPr, w:tblPr, w:trPr,
// w:tcPr, w:sectPr) or lies inside one.
bool in_properties(xmlNodePtr node);
// True when adding `child` under `parent`, or removing it from there, can
// change a paragraph text (see Element::text_version): a run holding a text
// piece, a hyperlink holding such a run, a text piece of a run, or a node
// that is no element; never anything in a property block.
bool shows_text(xmlNodePtr child, xmlNodePtr parent);
// True when writing the attributes of `element` can change a paragraph
// text: those of a w:br outside the property blocks.
bool attrs_show_text(xmlNodePtr element);
// The formatting kind of an edit at `node`: `whole` when `node` itself is
// added or removed, else its text, children or attributes change. A
// formatting child of a w:pPr or w:rPr (or anything inside one) gives its
// kind, and so do a comment's marks; an empty w:pPr or w:rPr added or
// removed whole, and a node outside the tree, FORMAT_PASSED; anything else,
// a property block's own attributes or children list included,
// FORMAT_OTHER.
int format_kind(xmlNodePtr node, bool whole);
// Marks every paragraph (w:p) at or above `from` edited at the tree's
// current edit count by an edit of `format` (see paragraph_edited_at);
// count_edit does it for the node it counts, a move for the place the node
// left. The edits of FORMAT_PASSED mark none.
void stamp_paragraphs(xmlNodePtr from, int format);
// Counts an edit of the tree of `node`; the text count moves only when
// `text` says the edit can change a paragraph text, the count of a
// formatting kind only for an edit of that kind.
void count_edit(xmlNodePtr node, bool text, int format);
// Counts a change of the text or the child list of `element`.
inline void mark_edited(xmlNodePtr element) {
    count_edit(element, !in_properties(element), format_kind(element, false));
}
// Counts a write of the attributes of `element`.
inline void mark_attrs_edited(xmlNodePtr element) {
    count_edit(element, attrs_show_text(element), format_kind(element, false));
}
void bury(xmlNodePtr node);

inline std::string_view sv(const xmlChar* s) {
    return s ? std::string_view(reinterpret_cast<const char*>(s)) : std::string_view();
}
inline const xmlChar* xc(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

bool name_is(xmlNodePtr node, std::string_view ns, std::string_view local);
// `ns`'s URI equals `uri` (a pointer test once `ns` was found equal to one
// of the namespace constants of qname.h).
bool ns_equals(xmlNsPtr ns, std::string_view uri);
// What xmlSearchNsByHref(node->doc, node, uri) finds, for an element node.
xmlNsPtr search_ns_by_href(xmlNodePtr node, std::string_view uri);
// The namespace for `uri` in scope at `context` (or declared on the root),
// else a new declaration on `context` under the conventional prefix.
xmlNsPtr ns_for(xmlNodePtr context, std::string_view uri);
// The same for an attribute of `element`: always a declaration with a
// prefix, declared on `element` when none is in scope.
xmlNsPtr attr_ns_for(xmlNodePtr element, std::string_view uri);
void throw_if_illegal(std::string_view text);
// `local` as the dictionary of `doc` holds it (what xmlDictLookup gives),
// for the *EatName constructors; nullptr when the tree has no dictionary or
// is not one the layer owns. Names already looked up for that tree are
// found again without hashing the dictionary.
const xmlChar* interned_name(xmlDocPtr doc, std::string_view local);

// Writes `doc` into `out` as libxml2 would (see xml_serialize.cpp), having
// reserved about `size_hint` bytes. False, with `out` in no useful state,
// for a tree that holds something only libxml2 writes.
bool write_document(xmlDocPtr doc, std::string& out, std::size_t size_hint);
// xmlDocDumpMemoryEnc(doc, ..., "UTF-8") as a string.
std::string libxml_serialize(xmlDocPtr doc);

}  // namespace mq::docx::detail

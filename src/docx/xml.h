// XML trees of the document-object layer: a non-owning `Element` handle over
// a libxml2 node, and `XmlDocument`, the owner of one parsed tree.
//
// Handles work like pugixml's: cheap to copy, compared and hashed by node,
// and safe when empty, so `body.child(w("sectPr")).child(w("pgMar"))` needs
// no checks halfway; every accessor of an empty handle returns an empty
// handle, an empty list or std::nullopt.
//
// Nodes are never freed while their XmlDocument lives: a removed element
// goes to the document's graveyard, so a node pointer used as a key never
// aliases a node created later. Every mutation marks the document dirty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "docx/markup.h"

#include "docx/qname.h"

struct _xmlNode;
struct _xmlDoc;

namespace mq::docx {

// The identity and edit count of one XML tree (see Element::tree_version).
struct TreeVersion {
    std::uint64_t serial = 0;
    std::uint64_t generation = 0;
    friend bool operator==(const TreeVersion&, const TreeVersion&) = default;
};

// Kinds of edit an answer about a paragraph may pass over (see
// Element::version_without), as a set of bits: the writers' edits of
// formatting, page setup and comment anchors.
using FormatEdits = std::uint16_t;
namespace format_edit {
inline constexpr FormatEdits spacing = 1u << 0;     // w:spacing of a w:pPr
inline constexpr FormatEdits indent = 1u << 1;      // w:ind
inline constexpr FormatEdits alignment = 1u << 2;   // w:jc
inline constexpr FormatEdits tabs = 1u << 3;        // w:tabs
inline constexpr FormatEdits keep = 1u << 4;        // w:keepNext, w:keepLines, w:widowControl
inline constexpr FormatEdits run_font = 1u << 5;    // w:rFonts of a w:rPr
inline constexpr FormatEdits run_size = 1u << 6;    // w:sz, w:szCs
inline constexpr FormatEdits page_break = 1u << 7;  // w:pageBreakBefore of a w:pPr
inline constexpr FormatEdits numbering = 1u << 8;   // w:numPr of a w:pPr
// What lies inside a w:sectPr (not the w:sectPr itself).
inline constexpr FormatEdits section = 1u << 9;
// What lies inside a w:tblPr, w:trPr or w:tcPr.
inline constexpr FormatEdits table = 1u << 10;
// A comment's w:commentRangeStart and w:commentRangeEnd in a paragraph, a
// w:commentReference in a run (their attributes too), and a run with no
// children or attributes, added or removed whole.
inline constexpr FormatEdits marks = 1u << 11;
inline constexpr FormatEdits all = 0x0fff;
}  // namespace format_edit

class ChildOrder;

class Element {
public:
    Element() = default;
    explicit Element(_xmlNode* node) : node_(node) {}

    explicit operator bool() const { return node_ != nullptr; }
    _xmlNode* node() const { return node_; }
    friend bool operator==(const Element& a, const Element& b) { return a.node_ == b.node_; }

    // Kind of node. Handles normally hold elements; `all_children()` also
    // yields XML comments and processing instructions.
    bool is_element() const;
    bool is_comment() const;
    bool is_pi() const;

    // ---- names
    // True when this is an element with that namespace URI and local name.
    bool is(QName name) const;
    // Local name, or "" for an empty handle or a comment.
    std::string_view local_name() const;
    // Namespace URI, or "" when the element has none.
    std::string_view ns_uri() const;
    // "prefix:local" as written, or the local name without prefix.
    std::string qualified_name() const;

    // ---- navigation (element children only; text, comments and PIs skipped)
    Element parent() const;
    Element first_child() const;
    Element last_child() const;
    // First child with that name, or an empty handle.
    Element child(QName name) const;
    std::vector<Element> children() const;
    std::vector<Element> children(QName name) const;
    // Element children plus comments and processing instructions, in order.
    std::vector<Element> all_children() const;
    Element next_sibling() const;
    Element previous_sibling() const;
    // Descendants with that name in document order (this element excluded).
    std::vector<Element> descendants(QName name) const;
    // This element and all its element descendants, in document order.
    std::vector<Element> self_and_descendants() const;
    // Position among the parent's element children, or -1 without parent.
    int index() const;

    // ---- attributes (absent != "")
    std::optional<std::string> attr(QName name) const;
    bool has_attr(QName name) const;
    // Copies the value into `out`, reusing its storage (for a caller that
    // reads many values in a row); false, `out` untouched, when absent.
    bool read_attr(QName name, std::string& out) const;
    // The same without a copy where it can: `out` views the value in the
    // tree (valid until the attribute is written) or, for a value held in
    // pieces, `scratch`.
    bool read_attr(QName name, std::string& scratch, std::string_view& out) const;
    // True when the attribute is present with exactly `value`, compared in
    // place.
    bool attr_is(QName name, std::string_view value) const;
    // Sets or replaces. Throws ValueError for text that is not legal XML.
    void set_attr(QName name, std::string_view value);
    // Gives each attribute of namespace `ns` named in `locals` the value
    // `value`, leaving those that hold it already; true when any was
    // written. The value is checked and the namespace found once, at the
    // first write: a value that is not legal XML throws ValueError there,
    // with nothing written.
    bool set_attrs(std::string_view ns, std::initializer_list<std::string_view> locals, std::string_view value);
    void remove_attr(QName name);
    // Removes every attribute of namespace `ns` named in `locals`, in one
    // pass over the attributes; true when any was there.
    bool remove_attrs(std::string_view ns, std::initializer_list<std::string_view> locals);
    // Every attribute as (local name, value), in document order.
    std::vector<std::pair<std::string, std::string>> attributes() const;

    // ---- text
    // The element's direct character data; std::nullopt when it has none
    // (<w:t/> and <w:t></w:t> both give nullopt).
    std::optional<std::string> text() const;
    // True when `test` holds for one piece of that character data (each text
    // or CDATA child, in order); reads the pieces in place.
    bool any_text(bool (*test)(std::string_view piece)) const;
    // Replaces all children with one text node ("" leaves no children).
    // Throws ValueError for text that is not legal XML.
    void set_text(std::string_view value);

    // ---- editing. Inserting an element that sits elsewhere in the same
    // tree moves it; an element of another XmlDocument is refused
    // (std::invalid_argument): copy it with `copy_for` first.
    // A new free element of the same document, no attributes.
    Element make(QName name) const;
    // A new free comment node of the same document.
    Element make_comment(std::string_view text) const;
    Element append(Element child);
    // A new element appended as the last child.
    Element append_new(QName name);
    // Inserts at `index` among the element children (past the end appends).
    Element insert(std::size_t index, Element child);
    Element insert_before(Element child);  // child becomes this one's previous sibling
    Element insert_after(Element child);   // child becomes this one's next sibling
    // Detaches from the tree; the node stays alive in the graveyard.
    void remove();
    // Removes every child node (elements, text, comments).
    void clear_children();
    // Deep copy with attributes, subtree, comments and PIs; free, same document.
    Element deep_copy() const;
    // Deep copy into the document of `context`, free.
    Element copy_for(const Element& context) const;

    // ---- schema order
    // Inserts `child` before the first present child that `order` puts after
    // it, else last. Present children are never moved.
    Element insert_ordered(Element child, const ChildOrder& order);
    // The first child named `name`, else a new one inserted by `order`.
    Element get_or_add(QName name, const ChildOrder& order);
    // The first child named `name`, else a new one as the first child.
    Element get_or_add_first(QName name);

    // The tree this element belongs to is marked changed.
    void mark_dirty() const;
    // Which tree this node lives in and how often that tree has changed:
    // equal versions mean nothing was edited in between. {0, 0} for an
    // empty handle or a tree the layer does not own.
    TreeVersion tree_version() const;
    // The same identity with a count that moves only with the edits that
    // can change a paragraph text (paragraph_text, run_text): adding or
    // removing a run that holds a text piece (w:t, w:tab, w:ptab, w:cr,
    // w:br, w:noBreakHyphen) or a hyperlink holding such a run, adding or
    // removing a text piece of a run, changing an element's text, writing
    // the attributes of a w:br, and whatever goes through mark_dirty().
    // Edits inside a property block (w:rPr, w:pPr, w:tblPr, w:trPr, w:tcPr,
    // w:sectPr), other attribute writes and other children (bookmarks,
    // comment marks, fields' markers, empty runs) leave it. {0, 0} as
    // tree_version gives it, and for a node inside a property block, whose
    // text could change unseen.
    TreeVersion text_version() const;
    // The same identity with a count that passes over the edits of the
    // kinds in `passed_over`: adding, removing or writing such a child of a
    // w:pPr or w:rPr (the paragraph mark's w:rPr included) or anything inside
    // it, anything inside a section's or a table's block, a comment's marks.
    // Adding or removing an empty w:pPr or w:rPr, and editing a node not
    // (yet) in the tree, are always passed over.
    // Every other edit moves it, among them a property block's other
    // children, its own attributes, a block added or removed with what it
    // holds, a move of any node, and whatever goes through mark_dirty(). An
    // answer keyed by it must read nothing of the kinds it passes over.
    // A kind is told by the nearest property block above the edit, so a
    // node inside a property block has its own formatting counted as its
    // own. {0, 0} as tree_version gives it.
    TreeVersion version_without(FormatEdits passed_over) const;

private:
    _xmlNode* node_ = nullptr;
};

// A number that every edit of any tree the layer owns moves on, in the
// whole process: equal at two moments, no tree was edited in between. For
// answers that read many trees at once.
std::uint64_t edits_of_any_tree();

// The owner of one XML tree. Movable, not copyable.
class XmlDocument {
public:
    XmlDocument() = default;
    XmlDocument(XmlDocument&& other) noexcept;
    XmlDocument& operator=(XmlDocument&& other) noexcept;
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;
    ~XmlDocument();

    // Parses with the safe settings: no network, no entity substitution, no
    // DTD loading; a DOCTYPE is refused. Throws ReadError(BadXml) with the
    // parser's message, line and column; `part` names the part in it. An
    // element with more than MAX_ATTRIBUTES attributes is refused before
    // parsing, ReadError(TooLarge).
    static XmlDocument parse(std::string_view bytes, const std::string& part = {});
    // The same for bytes whose markup is counted already.
    static XmlDocument parse(std::string_view bytes, const std::string& part, const Markup& counted);
    // Many times what any element of a real paper carries (under forty,
    // its namespace declarations included). The parser appends each
    // attribute after walking past those before it, so one element costs
    // the square of its attributes.
    static constexpr std::size_t MAX_ATTRIBUTES = 512;
    // An independent copy of the whole tree (empty for an empty document),
    // as dirty as this one; nodes detached from the tree are not copied.
    XmlDocument copy() const;

    explicit operator bool() const { return doc_ != nullptr; }
    Element root() const;
    // UTF-8 text starting with
    // <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
    std::string serialize() const;
    bool dirty() const;
    void set_dirty(bool dirty);
    // How many edits the tree has had (0 for an empty document).
    std::uint64_t generation() const;

    _xmlDoc* raw() const { return doc_; }

private:
    explicit XmlDocument(_xmlDoc* doc) : doc_(doc) {}
    static XmlDocument parse_counted(std::string_view bytes, const std::string& part, const Markup* counted);
    void release();
    _xmlDoc* doc_ = nullptr;
};

// Serialises one element (and its subtree) without declaration.
std::string serialize_element(const Element& element);

// True when every character of `text` is valid UTF-8 and allowed by XML 1.0.
bool is_xml_legal(std::string_view text);

}  // namespace mq::docx

template <>
struct std::hash<mq::docx::Element> {
    std::size_t operator()(const mq::docx::Element& e) const noexcept {
        return std::hash<const void*>()(e.node());
    }
};

// Styles.
#include "docx/styles.h"

#include <array>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/string_key.h"
#include "docx/defaults.h"
#include "docx/opc.h"
#include "docx/package.h"

namespace mq::docx {

namespace {

// The built-in names Word stores in lower case and shows capitalised. Most
// names asked about are none of them, which their first letter and length
// tell before the set is searched.
bool is_lower_case_built_in(std::string_view stored) {
    static const std::unordered_set<std::string_view> lower_case_built_ins = {
        "heading 1", "heading 2", "heading 3", "heading 4", "heading 5", "heading 6",
        "heading 7", "heading 8", "heading 9", "caption",   "header",    "footer",
    };
    if (stored.size() < 6 || stored.size() > 9) return false;
    if (stored[0] != 'h' && stored[0] != 'c' && stored[0] != 'f') return false;
    return lower_case_built_ins.count(stored) != 0;
}

}  // namespace

std::string display_style_name(std::string_view stored) {
    std::string out(stored);
    if (is_lower_case_built_in(stored)) out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

std::optional<std::string> Style::name() const {
    auto stored = el_.child(w("name")).attr(w("val"));
    if (stored && is_lower_case_built_in(*stored)) (*stored)[0] = static_cast<char>((*stored)[0] - 'a' + 'A');
    return stored;
}
std::optional<std::string> Style::style_id() const { return el_.attr(w("styleId")); }
std::optional<std::string> Style::type_text() const { return el_.attr(w("type")); }

StyleType Style::type() const {
    auto t = type_text();
    if (!t || *t == "paragraph") return StyleType::Paragraph;
    if (*t == "character") return StyleType::Character;
    if (*t == "table") return StyleType::Table;
    if (*t == "numbering") return StyleType::Numbering;
    return StyleType::Other;
}

bool Style::is_default() const {
    auto d = el_.attr(w("default"));
    return d && (*d == "1" || *d == "true" || *d == "on");
}

std::optional<std::string> Style::based_on() const { return el_.child(w("basedOn")).attr(w("val")); }

std::optional<Style> Style::base() const {
    auto id = based_on();
    if (!id) return std::nullopt;
    return Styles(el_.parent()).by_id(*id);
}

std::vector<Style> Styles::all() const {
    std::vector<Style> out;
    for (Element e : root_.children(w("style"))) out.emplace_back(e);
    return out;
}

namespace {

// The lookups by id and the default style run for nearly every paragraph
// and run of a document. They are answered from an index of the styles
// element, built on first use and rebuilt whenever that tree has changed
// since (its version says so). One index is kept per thread: a read or a
// fix works on one document at a time.
struct Indexed {
    Element el;
    StyleType type;
};

struct StyleIndex {
    _xmlNode* root = nullptr;
    TreeVersion version;
    StringKeyMap<Indexed> first_by_id;
    std::array<std::optional<Element>, 5> last_default{};  // by StyleType
    // Style chains already walked, by the style they start from.
    std::unordered_map<_xmlNode*, std::vector<Element>> chains;
    // The id looked up last and what it found: neighbouring paragraphs
    // mostly share their style.
    std::optional<std::string> last_id;
    const Indexed* last_found = nullptr;
};

std::size_t type_slot(StyleType t) { return static_cast<std::size_t>(t); }

StyleIndex& index_of(const Element& root) {
    thread_local StyleIndex index;
    const TreeVersion version = root.tree_version();
    if (index.root == root.node() && index.version == version && version.serial != 0) return index;
    index = StyleIndex{};
    index.root = root.node();
    index.version = version;
    for (Element e = root.first_child(); e; e = e.next_sibling()) {
        if (!e.is(w("style"))) continue;
        Style s(e);
        const StyleType type = s.type();
        if (auto id = s.style_id()) index.first_by_id.try_emplace(*id, Indexed{e, type});
        if (s.is_default()) index.last_default[type_slot(type)] = e;
    }
    return index;
}

}  // namespace

std::optional<Style> Styles::by_id(std::string_view id) const {
    if (!root_) return std::nullopt;
    const StyleIndex& index = index_of(root_);
    auto it = index.first_by_id.find(id);
    if (it == index.first_by_id.end()) return std::nullopt;
    return Style(it->second.el);
}

std::optional<Style> Styles::by_id(std::string_view id, StyleType type) const {
    if (!root_) return std::nullopt;
    StyleIndex& index = index_of(root_);
    if (!index.last_id || *index.last_id != id) {
        auto it = index.first_by_id.find(id);
        index.last_found = it == index.first_by_id.end() ? nullptr : &it->second;
        index.last_id.emplace(id);
    }
    const Indexed* found = index.last_found;
    if (!found || found->type != type) return std::nullopt;
    return Style(found->el);
}

std::optional<Style> Styles::by_name(std::string_view name) const {
    const std::string wanted = display_style_name(name);
    std::optional<Style> shown_alike;
    for (Element e = root_.first_child(); e; e = e.next_sibling()) {
        if (!e.is(w("style"))) continue;
        auto stored = e.child(w("name")).attr(w("val"));
        if (!stored) continue;
        if (*stored == name) return Style(e);
        if (!shown_alike && display_style_name(*stored) == wanted) shown_alike = Style(e);
    }
    return shown_alike;
}

std::optional<Style> Styles::default_style(StyleType type) const {
    if (!root_) return std::nullopt;
    const auto& found = index_of(root_).last_default[type_slot(type)];
    if (!found) return std::nullopt;
    return Style(*found);
}

std::vector<Style> Styles::chain(const std::optional<Style>& start) const {
    // The chain of a style of this sheet is walked once per version of it.
    const bool cached = root_ && start && *start && start->element().parent() == root_ &&
                        root_.tree_version().serial != 0;
    if (cached) {
        StyleIndex& index = index_of(root_);
        if (auto it = index.chains.find(start->element().node()); it != index.chains.end())
            return std::vector<Style>(it->second.begin(), it->second.end());
    }
    std::vector<Style> out = walk_chain(start);
    if (cached) {
        std::vector<Element> elements;
        elements.reserve(out.size());
        for (const Style& s : out) elements.push_back(s.element());
        index_of(root_).chains.emplace(start->element().node(), std::move(elements));
    }
    return out;
}

std::vector<Style> Styles::walk_chain(const std::optional<Style>& start) const {
    std::vector<Style> out;
    std::unordered_set<std::string> seen;
    std::optional<Style> cur = start;
    while (cur && *cur) {
        auto id = cur->style_id();
        if (!seen.insert(id.value_or("")).second) break;
        out.push_back(*cur);
        auto base_id = cur->based_on();
        if (!base_id) break;
        cur = by_id(*base_id);
    }
    return out;
}

std::optional<std::string> Styles::doc_default_size_text() const {
    return rpr_default().child(w("sz")).attr(w("val"));
}

Element find_styles_root(Package& package) {
    RelatedPart r = package.find_related(package.main_part(), reltype::styles);
    if (!r.part) return {};
    return r.part->root();
}

namespace {

// The sheet found, or made when the package has none, and remembered. Kept
// apart from styles_root, whose usual answer then costs no stack frame.
[[gnu::noinline]] Element find_styles_root_and_remember(Package& package) {
    Part* found = package.find_related(package.main_part(), reltype::styles).part;
    // A package with several styles relationships keeps using the first.
    for (const Relationship* rel : package.main_part().rels().by_type(reltype::styles)) {
        if (found) break;
        found = package.part_by_rel_id(package.main_part(), rel->id);
    }
    if (!found) {
        std::string name = package.part("/word/styles.xml") ? package.next_part_name("/word/styles", ".xml")
                                                             : std::string("/word/styles.xml");
        found = &package.add_part(name, ctype::styles, default_part_bytes(DefaultPart::Styles), PartKind::Xml);
        found->root();
        package.add_relationship(package.main_part(), *found, reltype::styles);
        package.add_override(found->name(), ctype::styles);
    }
    package.remember_styles_root(*found);
    return found->root();
}

}  // namespace

Element styles_root(Package& package) {
    // Every style read asks for the sheet, so the part found is remembered.
    if (Element root = package.remembered_styles_root()) return root;
    return find_styles_root_and_remember(package);
}

}  // namespace mq::docx

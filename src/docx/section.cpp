// Sections, headers and footers.
#include "docx/section.h"

#include <utility>

#include "core/errors.h"
#include "docx/defaults.h"
#include "docx/errors.h"
#include "docx/opc.h"
#include "docx/package.h"
#include "docx/schema_order.h"

namespace mq::docx {

// ---- HeaderFooter

Element HeaderFooter::root() const { return part_ ? part_->root() : Element(); }

std::vector<Paragraph> HeaderFooter::paragraphs() const { return paragraphs_in(root(), part_); }

// Appends at the end of the part's root. Without a part there is no root, and the caller gets an
// empty Paragraph instead of an exception.
Paragraph HeaderFooter::add_paragraph() {
    Element r = root();
    if (!r) return {};
    return Paragraph(r.append_new(w("p")), part_);
}

// ---- Section

std::vector<Section> sections_of(Part& main) {
    // The writers ask for the sections again and again between edits that
    // cannot add or remove one: a w:sectPr goes with its paragraph or its
    // w:pPr, and the edits of formatting, page setup and comment marks
    // touch neither the paragraphs nor their w:sectPr elements. The list
    // is kept for the tree at its version passing over those edits.
    struct Kept {
        const Part* part = nullptr;
        TreeVersion version;
        std::vector<Element> ends;
    };
    // One list per thread, so no lock is needed. Asking for another part replaces it, so
    // alternating between two documents rebuilds the list each time.
    thread_local Kept kept;
    const Element root = main.root();
    const TreeVersion version = root.version_without(format_edit::all);
    // A default-constructed version never counts as a hit, so in that case the list is built anew
    // on each call.
    if (version == TreeVersion{} || kept.part != &main || kept.version != version) {
        kept = {};
        Element body = root.child(w("body"));
        // Looks only at paragraphs directly under the body, in document order. The body's own
        // w:sectPr describes the last section and so has to be added after them.
        for (Element p : body.children(w("p")))
            if (Element s = p.child(w("pPr")).child(w("sectPr"))) kept.ends.push_back(s);
        if (Element s = body.child(w("sectPr"))) kept.ends.push_back(s);
        // Part and version are set last: if the walk throws, the entry still has no part, and a
        // half-filled list is not taken for a valid one.
        kept.part = &main;
        kept.version = version;
    }
    std::vector<Section> out;
    out.reserve(kept.ends.size());
    for (const Element& s : kept.ends) out.emplace_back(s, &main);
    return out;
}

// Splits a section: `paragraph` becomes the last one of a new section that copies the properties
// in `next`, and what follows stays under `next`. Returns the new w:sectPr, or an empty element
// with the tree untouched when an argument is empty or the paragraph already ends a section.
Element end_section_before(Element paragraph, Element next) {
    if (!paragraph || !next) return {};
    if (paragraph.child(w("pPr")).child(w("sectPr"))) return {};
    // The copy has to come before the edits to `next` below, so that it keeps the original break
    // type and page number start.
    Element ended = next.deep_copy();
    // The copied record of a tracked change would otherwise appear in both sections.
    if (Element change = ended.child(w("sectPrChange"))) change.remove();
    if (Element cols = ended.child(w("cols"))) {
        const std::optional<std::string> space = cols.attr(w("space"));
        // A fresh w:cols holding only the spacing means a single column, since the count defaults
        // to one. A two-column w:cols with w:space="720" leaves one column with that spacing in
        // the ended section, while `next` keeps its two.
        Element one = cols.make(w("cols"));
        if (space) one.set_attr(w("space"), *space);
        // The old element marks the place, so it can be removed only after the new one is in.
        cols.insert_before(one);
        cols.remove();
    }
    // The page numbers restart once, where the first section starts.
    if (Element numbering = next.child(w("pgNumType"))) numbering.remove_attr(w("start"));
    // w:type tells how its own section begins, so setting it on `next` lets the text after the
    // split go on without a page break.
    next.get_or_add(w("type"), order::sect_pr()).set_attr(w("val"), "continuous");
    // WordprocessingML wants w:pPr as the first child of its paragraph, hence the separate call
    // for that position.
    Element ppr = paragraph.get_or_add_first(w("pPr"));
    ppr.insert_ordered(ended, order::ppr());
    return ended;
}

// An absent attribute gives nullopt before any parsing. The flag picks the parser, so that a sign
// is accepted only where the schema allows one.
std::optional<Emu> Section::measure(const Element& e, QName attr, bool is_signed) const {
    auto v = e.attr(attr);
    if (!v) return std::nullopt;
    return unless_out_of_range(is_signed ? parse_signed_twips_measure : parse_twips_measure, *v);
}

std::optional<Emu> Section::page_width() const { return measure(pg_sz(), w("w"), false); }
std::optional<Emu> Section::page_height() const { return measure(pg_sz(), w("h"), false); }
// Top and bottom margins may be negative in WordprocessingML, which fixes the margin even if the
// header or footer runs into the text. The other measures are read as unsigned.
std::optional<Emu> Section::top_margin() const { return measure(pg_mar(), w("top"), true); }
std::optional<Emu> Section::bottom_margin() const { return measure(pg_mar(), w("bottom"), true); }
std::optional<Emu> Section::left_margin() const { return measure(pg_mar(), w("left"), false); }
std::optional<Emu> Section::right_margin() const { return measure(pg_mar(), w("right"), false); }
std::optional<Emu> Section::header_distance() const { return measure(pg_mar(), w("header"), false); }
std::optional<Emu> Section::footer_distance() const { return measure(pg_mar(), w("footer"), false); }
std::optional<Emu> Section::gutter() const { return measure(pg_mar(), w("gutter"), false); }

void Section::set_measure(QName container, QName attr, Emu value, bool is_signed) {
    // The check stands before get_or_add, so a rejected value does not leave an empty container
    // behind. Zero is accepted.
    if (!is_signed && value < 0)
        throw ValueError("value must be non-negative, got " + std::to_string(value));
    el_.get_or_add(container, order::sect_pr()).set_attr(attr, twips_text(value));
}

void Section::set_page_width(Emu v) { set_measure(w("pgSz"), w("w"), v, false); }
void Section::set_page_height(Emu v) { set_measure(w("pgSz"), w("h"), v, false); }
void Section::set_top_margin(Emu v) { set_measure(w("pgMar"), w("top"), v, true); }
void Section::set_bottom_margin(Emu v) { set_measure(w("pgMar"), w("bottom"), v, true); }
void Section::set_left_margin(Emu v) { set_measure(w("pgMar"), w("left"), v, false); }
void Section::set_right_margin(Emu v) { set_measure(w("pgMar"), w("right"), v, false); }
void Section::set_header_distance(Emu v) { set_measure(w("pgMar"), w("header"), v, false); }
void Section::set_footer_distance(Emu v) { set_measure(w("pgMar"), w("footer"), v, false); }

std::optional<bool> Section::title_page() const { return read_on_off(el_.child(w("titlePg"))); }

// An on/off element without w:val means true, so switching on only drops the attribute. Switching
// off writes "0" and keeps the element, so that title_page() then reports an explicit false rather
// than nullopt.
void Section::set_title_page(bool on) {
    Element e = el_.get_or_add(w("titlePg"), order::sect_pr());
    if (on)
        e.remove_attr(w("val"));
    else
        e.set_attr(w("val"), "0");
}

// Absent and unreadable values both count as off here; title_page() lets the ReadError through to
// its caller. Exceptions of other types still pass.
bool Section::different_first_page() const {
    try {
        return title_page().value_or(false);
    } catch (const ReadError&) {
        return false;
    }
}

namespace {

int index_in(const std::vector<Section>& all, const Section& s) {
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == s) return static_cast<int>(i);
    return -1;
}

}  // namespace

// Gives the zero-based place in the document, or -1 for a section without a main part or one no
// longer in the list.
int Section::index() const {
    if (!main_) return -1;
    return index_in(sections_of(*main_), *this);
}

Element Section::own_reference(HeaderFooterKind kind, HeaderFooterType type) const {
    QName tag = kind == HeaderFooterKind::Header ? w("headerReference") : w("footerReference");
    std::string_view want = header_footer_type_value(type);
    // A reference without w:type counts as "default". The first match wins when a type is
    // referenced twice.
    for (Element ref : el_.children(tag))
        if (ref.attr(w("type")).value_or("default") == want) return ref;
    return {};
}

// Looks only at the section's own references. The first section also reports true when it has
// none, and a reference that names no usable part still counts as not linked.
bool Section::is_linked_to_previous(HeaderFooterKind kind, HeaderFooterType type) const {
    return !own_reference(kind, type);
}

// Dereferences main_ whenever the reference has an r:id, so callers check main_ first. A missing
// id gives an empty HeaderFooter.
HeaderFooter Section::referenced(const Element& ref) const {
    auto id = ref.attr(r("id"));
    Part* part = id ? main_->package().part_by_rel_id(*main_, *id) : nullptr;
    // A reference whose target is no header or footer part (the main part
    // itself, a style sheet) shows nothing, as a missing one does: a writer
    // handed it would write into that part.
    if (part && part->content_type() != ctype::header && part->content_type() != ctype::footer) part = nullptr;
    return HeaderFooter(part);
}

// The section's own reference decides even if its target is unusable: the result is then empty,
// not the inherited part. shown_header_footers() follows the same rule.
HeaderFooter Section::header_footer(HeaderFooterKind kind, HeaderFooterType type) const {
    if (!main_ || !el_) return {};
    // A section's own part needs no walk over the others.
    if (Element ref = own_reference(kind, type)) return referenced(ref);
    // An inherited one comes from the sections worked out once for the tree
    // as it stands, so that asking every section is no walk per section.
    Package& pkg = main_->package();
    Package::SectionsMemo& memo = pkg.sections_memo();
    const std::uint64_t generation = main_->xml().generation();
    // The tree's generation does not cover the relationships or the set of parts, yet both decide
    // what an r:id leads to, so the memo is keyed on all three.
    if (!memo.filled || memo.generation != generation || memo.rels_stamp != main_->rels().stamp() ||
        memo.part_count != pkg.part_count()) {
        memo = {};
        const std::vector<Section> all = sections_of(*main_);
        for (std::size_t i = 0; i < all.size(); ++i) memo.position.emplace(all[i].el_.node(), i);
        memo.shown.resize(6);
        memo.filled = true;
        memo.generation = generation;
        memo.rels_stamp = main_->rels().stamp();
        memo.part_count = pkg.part_count();
    }
    const auto at = memo.position.find(el_.node());
    if (at == memo.position.end()) return {};
    // Six slots, three types for each kind: headers start at 0 and footers at 3, so a footer whose
    // type has the value 1 uses slot 4.
    std::vector<Part*>& shown =
        memo.shown[(kind == HeaderFooterKind::Header ? 0 : 3) + static_cast<std::size_t>(type)];
    // An empty slot has not been worked out yet; it is filled on first request, so types nobody
    // asks for cost no walk. A filled one holds an entry per section, null where nothing is shown.
    if (shown.empty()) {
        const std::vector<Section> all = sections_of(*main_);
        for (const HeaderFooter& part : shown_header_footers(all, kind, type)) shown.push_back(part.part());
        if (shown.empty()) return {};
    }
    return at->second < shown.size() ? HeaderFooter(shown[at->second]) : HeaderFooter();
}

// Carries the last referenced part forward in one pass, which is how inheritance works. If the
// first section names A, the second nothing and the third B, the result is A, A, B. Sections
// before the first reference get an empty entry, so the result matches `all` index for index.
std::vector<HeaderFooter> shown_header_footers(const std::vector<Section>& all, HeaderFooterKind kind,
                                               HeaderFooterType type) {
    std::vector<HeaderFooter> out;
    out.reserve(all.size());
    HeaderFooter shown;
    for (const Section& s : all) {
        if (s.main_ && s.el_)
            if (Element ref = s.own_reference(kind, type)) shown = s.referenced(ref);
        out.push_back(shown);
    }
    return out;
}

namespace {

// A new blank header or footer part from the provider, with its
// relationship from `main` and its content type; returns it with the
// relationship id.
std::pair<Part*, std::string> add_blank_header_footer(Part& main, bool header) {
    Package& pkg = main.package();
    std::string name = pkg.next_part_name(header ? "/word/header" : "/word/footer", ".xml");
    std::string_view ct = header ? ctype::header : ctype::footer;
    Part& part = pkg.add_part(
        name, ct, default_part_bytes(header ? DefaultPart::Header : DefaultPart::Footer), PartKind::Xml);
    part.root();  // a provider's bad XML fails here, before anything refers to it
    std::string id = pkg.add_relationship(main, part, header ? reltype::header : reltype::footer);
    // The override enters the part in the content types, from which a reader of the package learns
    // that it is a header or footer.
    pkg.add_override(name, ct);
    return {&part, id};
}

}  // namespace

// Returns what the section already shows, inherited or its own. Failing that, the new part goes to
// the first section, so the sections that follow without a reference of their own inherit it.
HeaderFooter Section::get_or_add_header_footer(HeaderFooterKind kind, HeaderFooterType type) {
    if (!main_ || !el_) return {};
    if (HeaderFooter found = header_footer(kind, type)) return found;
    auto all = sections_of(*main_);
    if (all.empty()) return {};
    // No section up to this one names a part: a new one goes to the first.
    Section first = all.front();
    bool header = kind == HeaderFooterKind::Header;
    auto [part, id] = add_blank_header_footer(*main_, header);
    // A reference of that type that names no part is replaced.
    if (Element stale = first.own_reference(kind, type)) stale.remove();
    Element ref = first.el_.make(header ? w("headerReference") : w("footerReference"));
    ref.set_attr(w("type"), header_footer_type_value(type));
    ref.set_attr(r("id"), id);
    first.el_.insert_ordered(ref, order::sect_pr());
    return HeaderFooter(part);
}

// Unlike get_or_add_header_footer(), this always makes a new part and attaches it to this very
// section, which ends its inheritance for that kind and type.
HeaderFooter Section::add_own_header_footer(HeaderFooterKind kind, HeaderFooterType type) {
    if (!main_ || !el_) return {};
    HeaderFooter part(add_blank_header_footer(*main_, kind == HeaderFooterKind::Header).first);
    set_own_header_footer(kind, type, part);
    return part;
}

// Does nothing when the section or the part is empty. Several sections can share one part this
// way.
void Section::set_own_header_footer(HeaderFooterKind kind, HeaderFooterType type, const HeaderFooter& part) {
    if (!main_ || !el_ || !part) return;
    const bool header = kind == HeaderFooterKind::Header;
    const std::string_view rel_type = header ? reltype::header : reltype::footer;
    Package& pkg = main_->package();
    std::string id;
    // Reuses a relationship that already leads to this part, so sharing it does not pile up
    // duplicates. External ones are passed over, as their targets lie outside the package.
    for (const Relationship& rel : main_->rels().all())
        if (!rel.external && rel.type == rel_type && pkg.part_by_rel_id(*main_, rel.id) == part.part()) {
            id = rel.id;
            break;
        }
    if (id.empty()) id = pkg.add_relationship(*main_, *part.part(), rel_type);
    // Only the id of an existing reference changes; its type and position stay.
    if (Element ref = own_reference(kind, type)) {
        ref.set_attr(r("id"), id);
        return;
    }
    Element ref = el_.make(header ? w("headerReference") : w("footerReference"));
    ref.set_attr(w("type"), header_footer_type_value(type));
    ref.set_attr(r("id"), id);
    el_.insert_ordered(ref, order::sect_pr());
}

HeaderFooter Section::add_header_footer_copy(HeaderFooterKind kind, HeaderFooterType type,
                                             const HeaderFooter& source) {
    if (!main_ || !el_ || !source) return {};
    const Part& from = *source.part();
    Package& pkg = main_->package();
    // Beside the source, so its relationships' relative targets still hold.
    const std::string& from_name = from.name();
    const std::string dir = from_name.substr(0, from_name.rfind('/') + 1);
    const bool header = kind == HeaderFooterKind::Header;
    const std::string name = pkg.next_part_name(dir + (header ? "header" : "footer"), ".xml");
    Part& part = pkg.add_part(name, from.content_type(), from.bytes(), PartKind::Xml);
    // The copied XML still uses the ids of the source, so it needs the same relationships. With
    // both parts in "/word/", a target "media/image1.png" leads to "/word/media/image1.png" from
    // either.
    part.rels() = from.rels();
    // Parses the copy now, so bad XML fails before the main part refers to it.
    part.root();
    pkg.add_override(name, from.content_type());
    HeaderFooter copy(&part);
    set_own_header_footer(kind, type, copy);
    return copy;
}

}  // namespace mq::docx

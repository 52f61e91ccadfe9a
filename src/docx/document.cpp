// Documents.
#include "docx/document.h"

#include <exception>

#include "core/errors.h"
#include "docx/defaults.h"
#include "docx/opc.h"
#include "docx/values.h"

namespace mq::docx {

// Gives one document's views over its package: it finds the body, settings and comments through
// handles into the package's trees and adds parts or paragraphs on demand. Lookups go through
// main_part() and body() anew on each call; the paragraph list is the one result kept, and it is
// checked against the tree's version. The get_or_add functions look first, then add a part filled
// from its default provider, its relationship and its content-type override. add_heading goes
// through add_paragraph, which settles the style before it changes the body.
Document Document::open(const std::string& path) { return Document(Package::open(path)); }

Document Document::open_bytes(std::string_view bytes) { return Document(Package::open_bytes(bytes)); }

Document Document::blank() { return open_bytes(builtin_blank_document()); }

Document::Document(Package package) : package_(std::move(package)) {}

bool is_bibliography_control(const Element& sdt) {
    if (!sdt.is(w("sdt"))) return false;
    const Element pr = sdt.child(w("sdtPr"));
    // These chains rely on an empty handle answering child() and attr() with nothing, so a control
    // without w:sdtPr falls through to false.
    if (pr.child(w("bibliography"))) return true;
    const std::optional<std::string> gallery = pr.child(w("docPartObj")).child(w("docPartGallery")).attr(w("val"));
    return gallery == "Bibliographies";
}

namespace {

// The paragraphs of a content control's content, those of the controls
// nested in it included, in document order.
void control_paragraphs(const Element& sdt, Part* part, std::vector<Paragraph>& out) {
    // Nested controls are followed whatever they hold, since the outermost one already passed
    // is_bibliography_control. Tables inside the control are not entered.
    for (const Element& child : sdt.child(w("sdtContent")).children()) {
        if (child.is(w("p")))
            out.emplace_back(child, part);
        else if (child.is(w("sdt")))
            control_paragraphs(child, part, out);
    }
}

std::vector<Paragraph> body_paragraphs(const Element& body, Part* part) {
    std::vector<Paragraph> out;
    for (const Element& child : body.children()) {
        if (child.is(w("p")))
            out.emplace_back(child, part);
        else if (is_bibliography_control(child))
            control_paragraphs(child, part, out);
    }
    return out;
}

}  // namespace

std::vector<Paragraph> Document::paragraphs() const {
    const Element b = body();
    const TreeVersion version = b.tree_version();
    // A tree the layer does not count changes of is listed afresh each time.
    if (version.serial == 0) return body_paragraphs(b, &main_part());
    ParagraphSnapshot& last = paragraph_snapshot_;
    // Both parts of the key must match: the version tells an edit, the handle tells that the body
    // is still the same element.
    if (!(last.body == b && last.version == version)) {
        last.list = body_paragraphs(b, &main_part());
        // The key is stored after the list, so a throw while listing leaves the earlier list with
        // its own key.
        last.body = b;
        last.version = version;
    }
    return last.list;
}

namespace {

ContentVersions versions_of(Part& main, std::optional<FormatEdits> passed_over) {
    ContentVersions v;
    try {
        Package& package = main.package();
        const Element root = main.root();
        // Tests whether a set was given, not its value: a set of 0 still goes through
        // version_without, which passes over some edits by itself.
        v.body = passed_over ? root.version_without(*passed_over) : root.tree_version();
        // Found as the readers find it; finding it parses it, nothing more.
        if (const Element styles = find_styles_root(package)) v.styles = styles.tree_version();
        const RelatedPart numbering = package.find_related(package.main_part(), reltype::numbering);
        if (numbering && numbering.part->parsed()) v.numbering = numbering.part->root().tree_version();
    } catch (const std::exception&) {
        // Drops the versions v may already hold, so a failure halfway gives all {0, 0} and not a
        // mix.
        return {};
    }
    return v;
}

}  // namespace

ContentVersions content_versions(Part& main) { return versions_of(main, std::nullopt); }

ContentVersions content_versions(Part& main, FormatEdits passed_over) { return versions_of(main, passed_over); }

Section Document::last_section() const {
    if (Element s = body().child(w("sectPr"))) return Section(s, &main_part());
    auto all = sections();
    return all.empty() ? Section() : all.back();
}

Element Document::settings_root() const {
    RelatedPart r = package_.find_related(main_part(), reltype::settings);
    return r.part ? r.part->root() : Element();
}

Element Document::get_or_add_settings_root() {
    if (Element root = settings_root()) return root;
    // The usual name can belong to a part that the main part does not relate to; the new part then
    // takes the next numbered name.
    std::string name = package_.part("/word/settings.xml") ? package_.next_part_name("/word/settings", ".xml")
                                                            : std::string("/word/settings.xml");
    Part& part = package_.add_part(name, ctype::settings, default_part_bytes(DefaultPart::Settings), PartKind::Xml);
    // The root is taken before the relationship is added, so a failure here leaves the main part
    // without a link to the new part.
    Element root = part.root();
    package_.add_relationship(main_part(), part, reltype::settings);
    package_.add_override(name, ctype::settings);
    return root;
}

std::optional<bool> Document::even_and_odd_headers() const {
    return read_on_off(settings_root().child(w("evenAndOddHeaders")));
}

Part* Document::comments_part() const {
    RelatedPart r = package_.find_related(main_part(), reltype::comments);
    if (r.part) return r.part;
    for (Part* p : package_.parts())
        if (ascii_lower(p->name()) == "/word/comments.xml") return p;
    return nullptr;
}

Part& Document::create_comments_part(std::string bytes, PartKind kind) {
    // The name is fixed, so a taken one throws here, before any relationship is made.
    Part& part = package_.add_part("/word/comments.xml", ctype::comments, std::move(bytes), kind);
    package_.add_relationship(main_part(), part, reltype::comments);
    try {
        package_.add_override(part.name(), ctype::comments);
    } catch (const std::exception&) {
        // Saving lists every part under its own type anyway.
    }
    return part;
}

Part& Document::get_or_add_comments_part() {
    // A part found by its name alone is returned as it stands; no relationship is added for it.
    if (Part* p = comments_part()) return *p;
    Part& part = create_comments_part(default_part_bytes(DefaultPart::Comments), PartKind::Xml);
    part.root();
    return part;
}

RelatedPart Document::footnotes_part() const { return package_.find_related(main_part(), reltype::footnotes); }
RelatedPart Document::endnotes_part() const { return package_.find_related(main_part(), reltype::endnotes); }

Paragraph Document::add_paragraph(std::string_view text, std::optional<std::string_view> style_name) {
    std::optional<std::string> style_id;
    if (style_name) {
        // Only a call with a style name gets here, because styles() creates the style sheet when
        // the document has none.
        Styles sheet = styles();
        auto style = sheet.by_name(*style_name);
        if (!style) throw ValueError("no style with name '" + std::string(*style_name) + "'");
        if (style->type() != StyleType::Paragraph)
            throw ValueError("style '" + std::string(*style_name) + "' is not a paragraph style");
        // Naming the default style explicitly leaves style_id empty, so the paragraph gets no
        // w:pPr on that account.
        if (!(sheet.default_paragraph_style() == style)) style_id = style->style_id();
    }
    Element b = body();
    Element p = b.make(w("p"));
    // The body-level w:sectPr has to stay the last child of w:body, so the paragraph goes in front
    // of it.
    if (Element sect = b.child(w("sectPr")))
        sect.insert_before(p);
    else
        b.append(p);
    Paragraph para(p, &main_part());
    if (style_id) para.get_or_add_ppr().get_or_add_first(w("pStyle")).set_attr(w("val"), *style_id);
    if (!text.empty()) para.add_run(text);
    return para;
}

Paragraph Document::add_heading(std::string_view text, int level) {
    // Checked before the name is built, so level 10 is refused by its number and never looked up
    // as "Heading 10".
    if (level < 0 || level > 9) throw ValueError("level must be in range 0-9, got " + std::to_string(level));
    std::string name = level == 0 ? "Title" : "Heading " + std::to_string(level);
    return add_paragraph(text, name);
}

}  // namespace mq::docx

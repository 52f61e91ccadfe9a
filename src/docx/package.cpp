// Opening and saving packages.
#include "docx/package.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/errors.h"
#include "core/fs.h"
#include "docx/edit_marks.h"
#include "docx/errors.h"
#include "docx/opc.h"

namespace mq::docx {

namespace {

// Turns a ZIP archive into parts tied together by relationships, and writes them back. Opening
// reads the content type table, collects parts and relationships, charges the XML against the
// package caps, then finds and parses the main part; other parts are parsed when their root is
// first asked for. Saving walks the archive's member records in order, marks untouched members to
// be copied as read, writes changed ones anew and appends what was added. Parts point back to
// their package for the shared markup totals, so a move or copy must set that pointer again.
constexpr std::string_view CONTENT_TYPES_NAME = "[Content_Types].xml";

// The comparison is exact, so a type that differs in case or carries a parameter is not accepted
// as a main part.
bool is_word_main(std::string_view ct) {
    return ct == ctype::document || ct == ctype::template_document || ct == ctype::macro_document ||
           ct == ctype::macro_template;
}

// Decides PartKind at opening. Parts of these types are charged up front even when their names do
// not look like XML; a theme, for one, stays Raw but can still be parsed through root().
bool is_modelled_xml(std::string_view ct) {
    return is_word_main(ct) || ct == ctype::styles || ct == ctype::settings || ct == ctype::numbering ||
           ct == ctype::header || ct == ctype::footer || ct == ctype::comments || ct == ctype::footnotes ||
           ct == ctype::endnotes;
}

// The length test comes first because the subtraction would wrap around for a string shorter than
// the tail.
bool ends_with(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// ---- Part

bool Part::is_xml() const {
    // Goes by the content type alone, so "document.main+xml" passes through its suffix whatever
    // the part's name or kind.
    return ends_with(content_type_, "+xml") || content_type_ == "application/xml" || content_type_ == "text/xml";
}

// Parses on the first call and returns the same tree afterwards, until set_bytes replaces the
// bytes. The package is charged before the parse, so a part over the caps is refused without
// building its tree.
Element Part::root() {
    if (!tree_) {
        // A part that failed once fails the same way at once: readers that
        // go on after a failure ask again, paragraph by paragraph.
        if (parse_error_) throw *parse_error_;
        try {
            if (package_) package_->charge_xml(*this);
            // The count made for the charge is handed on, which spares the parser from counting
            // the same bytes again.
            tree_ = counted_ ? XmlDocument::parse(bytes_, name_, *counted_) : XmlDocument::parse(bytes_, name_);
        } catch (const ReadError& e) {
            // A refusal by the caps is kept here just like a malformed part, and only set_bytes
            // clears it. Exceptions of other types are not kept, so those parts are tried again.
            parse_error_ = e;
            throw;
        }
    }
    return tree_.root();
}

// Calls root() for its effect: the tree exists on return, or the parse error has been thrown.
XmlDocument& Part::xml() {
    root();
    return tree_;
}

// An unchanged tree gives back the stored bytes exactly, so merely reading a part does not
// reformat it on save.
std::string Part::bytes() const { return tree_ && tree_.dirty() ? tree_.serialize() : bytes_; }

// The old tree is retired rather than dropped, because change_mark still adds its edit count;
// without it the sum could fall and repeat an earlier mark. The count and the stored error belong
// to the old bytes and go with them, while charged_ stays, so the new bytes are charged only for
// what they hold beyond the earlier ones.
void Part::set_bytes(std::string bytes) {
    if (tree_) retired_.push_back(std::move(tree_));
    tree_ = XmlDocument();
    bytes_ = std::move(bytes);
    counted_.reset();
    bytes_dirty_ = true;
    parse_error_.reset();
    ++bytes_set_;
    if (package_) ++package_->bytes_replaced_;
}

// ---- Package

Package::Package() = default;
Package::~Package() = default;

// The parts live on the heap, so main_ and the name index stay good after the move, but each
// part's package_ still names the old object and is set again at the end. The lookup memos are not
// taken over and are simply built anew.
Package::Package(Package&& other) noexcept
    : parts_(std::move(other.parts_)),
      by_name_(std::move(other.by_name_)),
      members_(std::move(other.members_)),
      archive_(std::move(other.archive_)),
      content_types_(std::move(other.content_types_)),
      package_rels_(std::move(other.package_rels_)),
      main_(other.main_) {
    xml_markup_ = other.xml_markup_;
    bytes_replaced_ = other.bytes_replaced_;
    first_readings_ = std::move(other.first_readings_);
    other.main_ = nullptr;
    other.related_memo_.clear();
    other.first_readings_.clear();
    for (auto& p : parts_) p->package_ = this;
}

Package& Package::operator=(Package&& other) noexcept {
    if (this != &other) {
        parts_ = std::move(other.parts_);
        by_name_ = std::move(other.by_name_);
        members_ = std::move(other.members_);
        archive_ = std::move(other.archive_);
        content_types_ = std::move(other.content_types_);
        package_rels_ = std::move(other.package_rels_);
        main_ = other.main_;
        xml_markup_ = other.xml_markup_;
        bytes_replaced_ = other.bytes_replaced_;
        first_readings_ = std::move(other.first_readings_);
        other.first_readings_.clear();
        other.main_ = nullptr;
        // These memos describe the parts this package held before the assignment, which are now
        // gone, so they must be emptied.
        related_memo_.clear();
        sections_memo_ = {};
        styles_root_memo_ = {};
        other.related_memo_.clear();
        for (auto& p : parts_) p->package_ = this;
    }
    return *this;
}

// Passes the part's own charged_ and counted_, so calling this again for the same bytes adds
// nothing to the totals: the count is reused and the difference is zero.
void Package::charge_xml(Part& part) { charge_markup(part.name_, part.bytes_, part.charged_, &part.counted_); }

// Adds one piece of XML to the package's running totals, or throws TooLarge. `charged` holds what
// was already paid for it, and `counted`, when given, keeps the count for later use.
void Package::charge_markup(const std::string& name, std::string_view bytes, Markup& charged,
                            std::optional<Markup>* counted) {
    // The byte cap holds for whatever is parsed as XML, whatever its name
    // (the archive reader can only go by the name).
    const std::uint64_t max_bytes = zip::Limits{}.max_xml_member_size;
    // The shift by 20 turns bytes into MiB for the message.
    if (bytes.size() > max_bytes)
        throw ReadError(ReadErrorCode::TooLarge, name + " is larger than " + std::to_string(max_bytes >> 20) + " MiB",
                        name);
    // A tree costs memory by the node, and tiny paragraphs make many nodes
    // of few bytes, so the bytes alone do not bound it. Bytes parsed again
    // (replaced ones) are charged for what they hold beyond the last count.
    // A part's count is kept with its bytes: it is charged at the open and
    // again at its parse, and the parse holds its own cap against it.
    if (counted && !*counted) *counted = count_markup(bytes);
    const Markup now = counted ? **counted : count_markup(bytes);
    // Works on one counter picked by a member pointer. With 100 tags charged before and 130 now,
    // 30 more are held against the cap; with 80 now, nothing is added. A total exactly at the cap
    // still passes.
    const auto refuse_over = [&](std::uint64_t Markup::*count, std::uint64_t cap, const std::string& what) {
        const std::uint64_t more = now.*count > charged.*count ? now.*count - charged.*count : 0;
        if (xml_markup_.*count + more > cap)
            throw ReadError(ReadErrorCode::TooLarge,
                            name + " is larger than a paper needs (the package holds more than " + what + ")", name);
    };
    refuse_over(&Markup::tags, MAX_XML_TAGS, std::to_string(MAX_XML_TAGS) + " XML tags");
    refuse_over(&Markup::paragraphs, MAX_XML_PARAGRAPHS, std::to_string(MAX_XML_PARAGRAPHS) + " paragraphs");
    refuse_over(&Markup::attributes, MAX_XML_ATTRIBUTES, std::to_string(MAX_XML_ATTRIBUTES) + " XML attributes");
    refuse_over(&Markup::text_bytes, MAX_XML_TEXT_BYTES, std::to_string(MAX_XML_TEXT_BYTES >> 20) + " MiB of text");
    // Reached only when all four caps hold, so a refusal leaves the totals and `charged`
    // untouched. `charged` only rises: after 100, 130 and then 80 tags it stays at 130, and going
    // back to 130 costs nothing.
    for (std::uint64_t Markup::*count : {&Markup::tags, &Markup::paragraphs, &Markup::attributes, &Markup::text_bytes})
        if (now.*count > charged.*count) {
            xml_markup_.*count += now.*count - charged.*count;
            charged.*count = now.*count;
        }
}

// The whole file is held in memory, so the path can later be overwritten by a save while unchanged
// members are still taken from the archive.
Package Package::open(const std::string& path) {
    return open_archive(std::make_shared<const std::string>(read_package_file(path)));
}

Package Package::open_bytes(std::string_view bytes) {
    return open_archive(std::make_shared<const std::string>(bytes));
}

// The order matters: the content type table is needed to type the parts, and all charges must be
// done before the main part is parsed at the end.
Package Package::open_archive(std::shared_ptr<const std::string> archive) {
    Package pkg;
    std::vector<zip::Member> members = zip::read_archive(*archive);
    // Kept for save_bytes, which copies unchanged members from it.
    pkg.archive_ = std::move(archive);

    const zip::Member* ct_member = nullptr;
    // The name is matched without regard to case, and if several members match, the last one is
    // used.
    for (const auto& m : members)
        if (ascii_lower(m.name) == ascii_lower(CONTENT_TYPES_NAME)) ct_member = &m;
    if (!ct_member) throw ReadError(ReadErrorCode::NoContentTypes, "the package has no [Content_Types].xml");
    // Every XML member counts against the package's caps before it is
    // parsed: the table and the relationships now, the parts below.
    Markup charged;
    pkg.charge_markup("/" + ct_member->name, ct_member->data, charged);
    pkg.content_types_ = ContentTypes::parse(ct_member->data);

    // Relationships are gathered here first, because a .rels member may come before or after its
    // source in the archive.
    std::unordered_map<std::string, Relationships> rels_by_source;  // lower-cased source
    for (auto& m : members) {
        std::string name = "/" + m.name;
        if (&m == ct_member) {
            // The table, the .rels members and folder entries do not become parts; their records
            // are kept so that saving can write them back in place.
            pkg.members_.push_back(m);
            continue;
        }
        if (auto source = rels_source(name)) {
            // Each .rels member starts from an empty charge; carrying over the previous one would
            // count only the excess over it.
            charged = {};
            pkg.charge_markup(name, m.data, charged);
            rels_by_source[ascii_lower(*source)] = Relationships::parse(m.data, name);
            pkg.members_.push_back(m);
            continue;
        }
        if (!m.name.empty() && m.name.back() == '/') {  // a folder entry
            pkg.members_.push_back(m);
            continue;
        }
        auto part = std::make_unique<Part>();
        part->package_ = &pkg;
        part->name_ = name;
        auto type = pkg.content_types_.lookup(name);
        // Remembers whether the table covered the part, since the fallback type below must not be
        // added to the table as an override on save.
        part->typed_ = type.has_value();
        part->content_type_ = type.value_or(std::string(ctype::octet_stream));
        part->kind_ = is_modelled_xml(part->content_type_) ? PartKind::Xml : PartKind::Raw;
        part->bytes_ = std::move(m.data);
        // The record keeps the member's name and archive data without its content, which now lives
        // in bytes_ alone.
        part->record_ = m;  // data already moved out
        part->from_archive_ = true;
        pkg.members_.push_back(part->record_);
        pkg.index_part(part.get());
        pkg.parts_.push_back(std::move(part));
    }
    // The parts the layer parses, whatever their names, and every other
    // member named as XML are charged whole before the first is parsed, so
    // that a package over the caps fails here, once, and not in the middle
    // of a read. Any other part is charged if it is ever parsed.
    for (auto& p : pkg.parts_)
        if (p->kind_ == PartKind::Xml || zip::is_xml_member(p->name_)) pkg.charge_xml(*p);
    if (auto it = rels_by_source.find("/"); it != rels_by_source.end()) pkg.package_rels_ = std::move(it->second);
    // Relationships whose source is not in the package find no part here; their member record
    // remains and is written back as it was.
    for (auto& p : pkg.parts_)
        if (auto it = rels_by_source.find(ascii_lower(p->name_)); it != rels_by_source.end())
            p->rels_ = std::move(it->second);

    // External targets and targets that are not in the package are passed over, so a later
    // relationship of the same type can still supply the main part.
    auto main_rels = pkg.package_rels_.by_type(reltype::office_document);
    for (const Relationship* rel : main_rels) {
        if (rel->external) continue;
        if (Part* p = pkg.resolve(nullptr, *rel)) {
            pkg.main_ = p;
            break;
        }
    }
    // Tells apart a package without the relationship from one whose relationships lead to no part;
    // the second message names the first target.
    if (!pkg.main_) {
        if (main_rels.empty())
            throw ReadError(ReadErrorCode::NoMainPart,
                            "the package has no main document part (no officeDocument relationship)");
        throw ReadError(ReadErrorCode::NoMainPart,
                        "the main document part '" + main_rels.front()->target + "' is missing from the package");
    }
    if (!is_word_main(pkg.main_->content_type_))
        throw ReadError(ReadErrorCode::NotWordDocument,
                        "the package is not a Word document (its main part has content type '" +
                            pkg.main_->content_type_ + "')",
                        pkg.main_->name_);
    // Parsing now makes a malformed main part fail at opening instead of at the first read.
    pkg.main_->root();
    return pkg;
}

// Gives an independent package: the trees are copied, so edits on one side do not show on the
// other, and only the immutable archive bytes are shared. The lookup memos are left out, since
// they point at this package's parts.
Package Package::copy() const {
    Package out;
    out.members_ = members_;
    out.archive_ = archive_;
    out.content_types_ = content_types_;
    out.package_rels_ = package_rels_;
    out.xml_markup_ = xml_markup_;
    out.first_readings_ = first_readings_;
    out.parts_.reserve(parts_.size());
    for (const auto& p : parts_) {
        auto c = std::make_unique<Part>();
        c->package_ = &out;
        c->name_ = p->name_;
        c->content_type_ = p->content_type_;
        c->bytes_ = p->bytes_;
        // Goes together with the copied totals; without it the copy would charge the same markup a
        // second time.
        c->charged_ = p->charged_;
        c->counted_ = p->counted_;
        c->tree_ = p->tree_.copy();
        c->rels_ = p->rels_;
        c->kind_ = p->kind_;
        c->bytes_dirty_ = p->bytes_dirty_;
        c->bytes_set_ = p->bytes_set_;
        c->from_archive_ = p->from_archive_;
        c->typed_ = p->typed_;
        c->record_ = p->record_;
        // main_ must point at the copy's own part, found by comparing addresses while walking the
        // originals.
        if (p.get() == main_) out.main_ = c.get();
        out.index_part(c.get());
        out.parts_.push_back(std::move(c));
    }
    return out;
}

// A single number to compare for equality with an earlier one of the same package. Parsing is not
// meant to be seen through it, only edits to trees, bytes, relationships, content types and the
// set of parts.
std::uint64_t Package::change_mark() const {
    // Every term only grows, and each change makes one of them grow.
    std::uint64_t mark = parts_.size() + package_rels_.stamp() + content_types_.changes();
    for (const auto& p : parts_) {
        mark += p->tree_.generation() + p->rels_.stamp() + p->bytes_set_;
        for (const XmlDocument& old : p->retired_) mark += old.generation();
    }
    return mark;
}

// The result is compared as a whole with an earlier one. For two types where only the first has a
// part, it reads: replaced count, address, serial, generation, 0, 0; if only the second has it,
// the first 0 moves ahead of the address, so the two cases differ.
std::vector<std::uint64_t> related_trees_mark(const Package& package, const Part& source,
                                              std::initializer_list<std::string_view> types) {
    // Each related part by its address, with its tree's identity and edit
    // count (none while it is not parsed); a tree parsed anew, after its
    // bytes were replaced, has another identity.
    std::vector<std::uint64_t> mark{package.bytes_replaced()};
    for (std::string_view type : types) {
        for (const Relationship* rel : source.rels().by_type(type)) {
            Part* part = package.part_by_rel_id(source, rel->id);
            if (!part) continue;
            mark.push_back(reinterpret_cast<std::uintptr_t>(part));
            // The check for parsed() keeps root() from starting a parse just to compute the mark.
            const TreeVersion v = part->parsed() ? part->root().tree_version() : TreeVersion{};
            mark.push_back(v.serial);
            mark.push_back(v.generation);
        }
        mark.push_back(0);  // the end of a type's parts
    }
    return mark;
}

Element Package::remembered_styles_root() const {
    const StylesRootMemo& m = styles_root_memo_;
    if (!m.part || m.main_rels_stamp != main_->rels_.stamp() || m.part_count != parts_.size() ||
        m.bytes_set != m.part->bytes_set_)
        return {};
    return m.root;
}

// Needs a main part, and parses `part` if that has not happened yet, so it can throw a ReadError.
void Package::remember_styles_root(Part& part) const {
    styles_root_memo_ = {&part, main_->rels_.stamp(), parts_.size(), part.bytes_set_, part.root()};
}

// Lower-casing here and in part() makes names match without regard to case. The stored pointer
// stays good as parts_ grows, since the vector holds owners of heap objects.
void Package::index_part(Part* part) { by_name_[ascii_lower(part->name_)] = part; }

std::vector<Part*> Package::parts() const {
    std::vector<Part*> out;
    out.reserve(parts_.size());
    for (const auto& p : parts_) out.push_back(p.get());
    return out;
}

Part* Package::part(std::string_view name) const {
    auto it = by_name_.find(ascii_lower(name));
    return it == by_name_.end() ? nullptr : it->second;
}

// A null source means the package itself, whose targets are resolved from "/". Returns null for an
// external target, a target that yields no name, and a name no part has.
Part* Package::resolve(const Part* source, const Relationship& rel) const {
    if (rel.external) return nullptr;
    auto name = resolve_target(source ? std::string_view(source->name_) : std::string_view("/"), rel.target);
    return name ? part(*name) : nullptr;
}

// Remembers one answer per source and type. The part count is checked besides the relationship
// stamp, because adding a part can give a target to a relationship that led nowhere before.
RelatedPart Package::find_related(const Part& source, std::string_view type) const {
    const std::uint64_t stamp = source.rels_.stamp();
    for (RelatedMemo& memo : related_memo_) {
        if (memo.source != &source || memo.type != type) continue;
        if (memo.rels_stamp != stamp || memo.part_count != parts_.size()) {
            memo.rels_stamp = stamp;
            memo.part_count = parts_.size();
            memo.result = find_related_uncached(source, type);
        }
        return memo.result;
    }
    RelatedPart out = find_related_uncached(source, type);
    related_memo_.push_back({&source, std::string(type), stamp, parts_.size(), out});
    return out;
}

// Counts only relationships that lead to a part, so one good and one dangling give Found. Two that
// resolve give Several with no part, even when both lead to the same one.
RelatedPart Package::find_related_uncached(const Part& source, std::string_view type) const {
    RelatedPart out;
    for (const Relationship* rel : source.rels_.by_type(type)) {
        Part* p = resolve(&source, *rel);
        if (!p) continue;
        if (out.part) return {Lookup::Several, nullptr};
        out = {Lookup::Found, p};
    }
    return out;
}

// For callers that need exactly one such part. The second error also covers relationships that
// exist but are external or lead to no part.
Part& Package::related_part(const Part& source, std::string_view type) const {
    RelatedPart r = find_related(source, type);
    if (r.status == Lookup::Several)
        throw ReadError(ReadErrorCode::MissingPart,
                        source.name_ + " has several relationships of type '" + std::string(type) + "'", source.name_);
    if (!r.part)
        throw ReadError(ReadErrorCode::MissingPart,
                        source.name_ + " has no relationship of type '" + std::string(type) + "'", source.name_);
    return *r.part;
}

Part* Package::part_by_rel_id(const Part& source, std::string_view id) const {
    const Relationship* rel = source.rels_.by_id(id);
    return rel ? resolve(&source, *rel) : nullptr;
}

// The name must be absolute and free, compared without regard to case. The returned reference
// stays good when more parts are added. No relationship is made here; that takes a separate call
// to add_relationship.
Part& Package::add_part(std::string_view name, std::string_view content_type, std::string bytes, PartKind kind) {
    if (name.empty() || name[0] != '/') throw ValueError("part name must start with '/': '" + std::string(name) + "'");
    if (part(name)) throw ValueError("the package already has a part named '" + std::string(name) + "'");
    auto p = std::make_unique<Part>();
    p->package_ = this;
    p->name_ = std::string(name);
    p->content_type_ = std::string(content_type);
    p->bytes_ = std::move(bytes);
    p->bytes_dirty_ = true;
    p->kind_ = kind;
    // Archive member names have no leading slash: "/word/a.xml" is stored as "word/a.xml".
    p->record_.name = p->name_.substr(1);
    Part& ref = *p;
    index_part(p.get());
    parts_.push_back(std::move(p));
    return ref;
}

// The target is written relative to the source part, the form that resolve() reads back against
// the source's name.
std::string Package::add_relationship(Part& source, const Part& target, std::string_view type) {
    return source.rels_.add(type, relative_target(source.name_, target.name_));
}

// The flag marks the target as external, so the URL is stored as given and resolve() does not look
// for a part under it.
std::string Package::add_external_relationship(Part& source, std::string_view url, std::string_view type) {
    return source.rels_.add(type, url, true);
}

// Takes the first free number from 1: with "/word/header1.xml" present, the stem "/word/header"
// gives "/word/header2.xml". The name is not reserved, so a second call before add_part returns it
// again.
std::string Package::next_part_name(std::string_view dir_and_stem, std::string_view ext) const {
    for (int n = 1;; ++n) {
        std::string name = std::string(dir_and_stem) + std::to_string(n) + std::string(ext);
        if (!part(name)) return name;
    }
}

void Package::add_override(std::string_view part_name, std::string_view content_type) {
    content_types_.add_override(part_name, content_type);
}

// Works on copies of the type table and the member records, so saving changes nothing in the
// package and can be repeated.
std::string Package::save_bytes() const {
    // Every part must be listed under its own type.
    ContentTypes types = content_types_;
    // Adds an override only where the table would give a typed part another type, which leaves an
    // already correct table unchanged and lets it be copied as read.
    for (const auto& p : parts_)
        if (p->typed_ && types.lookup(p->name_) != p->content_type_) types.add_override(p->name_, p->content_type_);

    std::vector<zip::Member> out;
    std::unordered_map<std::string, bool> rels_written;  // lower-cased source
    for (const auto& rec : members_) {
        std::string name = "/" + rec.name;
        // Copying from the archive needs the archive itself and a member that came from it; folder
        // entries are left out.
        zip::Member m = rec;
        // A member whose content is the one read is copied still compressed.
        m.as_read = archive_ && rec.index >= 0 && !rec.name.empty() && rec.name.back() != '/';
        if (ascii_lower(rec.name) == ascii_lower(CONTENT_TYPES_NAME)) {
            if (types.dirty()) {
                m.data = types.serialize();
                m.as_read = false;
            }
        } else if (auto source = rels_source(name)) {
            // Noted even when the member is unchanged, so that add_rels below does not write a
            // second .rels for the same source.
            rels_written[ascii_lower(*source)] = true;
            const Relationships* rels = *source == "/" ? &package_rels_ : nullptr;
            if (!rels)
                if (Part* p = part(*source)) rels = &p->rels_;
            if (rels && rels->dirty()) {
                m.data = rels->serialize();
                m.as_read = false;
            }
        } else if (Part* p = part(name); p && !m.name.empty() && m.name.back() != '/') {
            // A part's record carries no content, so whenever it is not copied from the archive
            // its bytes must be fetched from the part.
            if (p->dirty() || !m.as_read) {
                m.data = p->bytes();
                m.as_read = false;
            }
        }
        if (m.as_read) m.data.clear();
        out.push_back(std::move(m));
    }
    for (const auto& p : parts_) {
        // Parts read from the archive were written in the loop above through their member records;
        // only added ones are left.
        if (!p->from_archive_) {
            zip::Member m;
            m.name = p->record_.name;
            m.data = p->bytes();
            out.push_back(std::move(m));
        }
    }
    auto add_rels = [&](std::string_view source, const Relationships& rels) {
        // Covers sources that had no .rels member and have gained relationships since. Empty sets
        // are skipped so that no needless members appear.
        if (rels.empty() || rels_written.count(ascii_lower(source))) return;
        zip::Member m;
        m.name = rels_part_name(source).substr(1);
        m.data = rels.serialize();
        out.push_back(std::move(m));
    };
    add_rels("/", package_rels_);
    for (const auto& p : parts_) add_rels(p->name_, p->rels_);
    return zip::write_archive(out, archive_ ? std::string_view(*archive_) : std::string_view());
}

// The bytes are built before the file is opened, so a failure while serializing leaves an existing
// file as it was. The same holds for save_atomic.
void Package::save(const std::string& path) const { write_file_bytes(path, save_bytes()); }

void Package::save_atomic(const std::string& path) const { mq::write_file_atomic(path, save_bytes()); }

// ---- files

std::string read_package_file(const std::string& path, const zip::Limits& limits) {
    // The size known at opening turns away a large file before anything is read; the check after
    // the read covers a file that has grown since or reports no true size.
    InputFile file(path);
    if (file.size() > limits.max_file_size)
        throw ReadError(ReadErrorCode::TooLarge, "the file is larger than " + std::to_string(limits.max_file_size >> 20) + " MiB");
    // The signature first: a large file of anything else is never read whole.
    std::string data = file.read(8);
    if (data.empty()) throw ReadError(ReadErrorCode::NotAZip, "the file is empty");
    // An OLE compound file passes this check as well and is left for the archive reader to deal
    // with.
    if (!zip::looks_like_zip(data) && !zip::looks_like_ole(data))
        throw ReadError(ReadErrorCode::NotAZip, "the file is not a ZIP archive (Not a zip archive)");
    // Asks for one byte more than the limit allows, which is enough to notice an excess. With a
    // limit of 100 and 8 bytes read, it asks for 93, and a total of 101 is refused.
    data += file.read(limits.max_file_size + 1 - data.size());
    if (data.size() > limits.max_file_size)
        throw ReadError(ReadErrorCode::TooLarge, "the file is larger than " + std::to_string(limits.max_file_size >> 20) + " MiB");
    return data;
}

// Empties an existing file before writing, so after an error the file holds only what was written
// up to then.
void write_file_bytes(const std::string& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) throw_os_error(errno, path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than offered, so the loop goes on from `done` until all are
        // written; a call interrupted by a signal is repeated.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close() may change errno, so the cause of the failed write is saved first.
            int err = errno;
            ::close(fd);
            throw_os_error(err, path);
        }
        done += static_cast<std::size_t>(n);
    }
    // Some file systems report a failed write only at close, so its result counts as part of the
    // save.
    if (::close(fd) != 0) throw_os_error(errno, path);
}

}  // namespace mq::docx

// An OPC package (.docx) held in memory: its parts with their raw bytes,
// their relationships and the content-type table.
//
// A part's XML is parsed on first use (`root()`); from then on the tree is
// authoritative. Saving writes a part back byte for byte unless a layer
// mutation marked it dirty, so an untouched package saves with every member
// byte-identical. Part names ("/word/document.xml") are keys inside the
// package only and never become file-system paths.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "docx/content_types.h"
#include "docx/errors.h"
#include "docx/markup.h"
#include "docx/relationships.h"
#include "docx/xml.h"
#include "docx/zip.h"

namespace mq::docx {

class Package;

// How the layer holds a part. An XML part is one of the WordprocessingML
// parts the layer models (main document, styles, settings, numbering,
// headers, footers, comments, footnotes, endnotes) read from the package,
// or one the layer made from a template: its live tree is what is saved.
// Every other part is a raw part: bytes, readable and replaceable (they
// can still be parsed with root()). A part added with add_part is raw
// unless asked otherwise.
enum class PartKind { Xml, Raw };

class Part {
public:
    const std::string& name() const { return name_; }
    const std::string& content_type() const { return content_type_; }
    // True for an XML content type ("...+xml", "application/xml", "text/xml").
    bool is_xml() const;
    PartKind kind() const { return kind_; }
    bool is_xml_part() const { return kind_ == PartKind::Xml; }
    // True once the XML has been parsed.
    bool parsed() const { return static_cast<bool>(tree_); }
    // The root element, parsed on first use. Throws ReadError(BadXml), or
    // ReadError(TooLarge) for more markup than a paper holds.
    Element root();
    XmlDocument& xml();
    // Current bytes: serialised when the tree changed, else as read or set.
    std::string bytes() const;
    // Replaces the content; drops any parsed tree.
    void set_bytes(std::string bytes);
    bool dirty() const { return bytes_dirty_ || tree_.dirty(); }

    Relationships& rels() { return rels_; }
    const Relationships& rels() const { return rels_; }
    Package& package() const { return *package_; }

private:
    friend class Package;
    Package* package_ = nullptr;
    std::string name_;
    std::string content_type_;
    std::string bytes_;
    XmlDocument tree_;
    Relationships rels_;
    std::vector<XmlDocument> retired_;  // trees replaced by set_bytes, kept for live handles
    PartKind kind_ = PartKind::Raw;
    bool bytes_dirty_ = false;
    std::uint64_t bytes_set_ = 0;  // set_bytes calls
    bool from_archive_ = false;
    bool typed_ = true;  // false when the table gave no type (octet-stream assumed)
    zip::Member record_;  // name, method, date and attributes of the member; no data
    Markup charged_;  // markup of this part counted against the package
    std::optional<Markup> counted_;  // markup of bytes_, counted once for the caps and the parse
    std::optional<ReadError> parse_error_;  // why these bytes did not parse
};

enum class Lookup { Found, None, Several };

struct RelatedPart {
    Lookup status = Lookup::None;
    Part* part = nullptr;  // set when Found
    explicit operator bool() const { return status == Lookup::Found; }
};

class Package {
public:
    // Opens a .docx. File errors are mq::OSError ("[Errno N] ...: 'path'");
    // every other failure is a ReadError with the cause: not a ZIP, empty,
    // OLE/encrypted, over the caps, no [Content_Types].xml, no main part
    // through the Transitional officeDocument relationship (so a Strict
    // package fails here), a main part that is no WordprocessingML, or a
    // malformed main part. No Strict conversion happens here.
    static Package open(const std::string& path);
    static Package open_bytes(std::string_view bytes);

    // An independent package with the same content: every part's bytes,
    // relationships and record, and a copy of every tree parsed so far (the
    // others are parsed from the bytes on first use, as here). Changes to
    // either package never reach the other.
    Package copy() const;

    Package(Package&& other) noexcept;
    Package& operator=(Package&& other) noexcept;
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;
    ~Package();

    Part& main_part() const { return *main_; }
    // All parts in archive (central-directory) order, then added parts. The
    // content-type table and the ".rels" parts are not parts.
    std::vector<Part*> parts() const;
    // The part of that name (ASCII case ignored), or nullptr.
    Part* part(std::string_view name) const;
    Relationships& package_rels() { return package_rels_; }

    // The target part of `source`'s internal relationship of `type`, telling
    // none and several apart. Relationships whose target is missing count
    // as none. Answers are kept until `source`'s relationships change or a
    // part is added, so the lookup every style read makes stays cheap.
    RelatedPart find_related(const Part& source, std::string_view type) const;
    // Same, but throws ReadError(MissingPart) unless exactly one is found.
    Part& related_part(const Part& source, std::string_view type) const;
    // The part named by `source`'s relationship `id`, or nullptr.
    Part* part_by_rel_id(const Part& source, std::string_view id) const;

    // A new part with these bytes; throws ValueError when the name exists.
    Part& add_part(std::string_view name, std::string_view content_type, std::string bytes,
                   PartKind kind = PartKind::Raw);
    // A new relationship from `source` to `target`; returns its rId.
    std::string add_relationship(Part& source, const Part& target, std::string_view type);
    std::string add_external_relationship(Part& source, std::string_view url, std::string_view type);
    // The smallest "/dir/stemN.ext" (N from 1) that no part uses.
    std::string next_part_name(std::string_view dir_and_stem, std::string_view ext) const;

    // A number that every change to the package moves on (an edited tree,
    // replaced bytes, an added part, changed relationships or content
    // types); parsing a part leaves it. Equal marks taken at two moments
    // tell that nothing changed in between.
    std::uint64_t change_mark() const;
    // How often the bytes of a part were replaced (Part::set_bytes), all
    // parts together: with edits_of_any_tree() and the number of parts, a
    // mark of the parts' content that costs nothing to take.
    std::uint64_t bytes_replaced() const { return bytes_replaced_; }

    // The style sheet's root that styles_root (styles.cpp) last found in
    // `part`, kept for the next style read: empty once the main part's
    // relationships, the set of parts or that part's bytes have changed.
    Element remembered_styles_root() const;
    void remember_styles_root(Part& part) const;

    // What the section reads (section.cpp) last worked out over the main
    // part's sections: each w:sectPr's position and, by kind and type, the
    // part each section shows. Valid while `generation`, `rels_stamp` and
    // `part_count` match the main part's tree, its relationships and the
    // number of parts.
    struct SectionsMemo {
        bool filled = false;
        std::uint64_t generation = 0;
        std::uint64_t rels_stamp = 0;
        std::size_t part_count = 0;
        std::unordered_map<const void*, std::size_t> position;  // w:sectPr node -> index
        std::vector<std::vector<Part*>> shown;  // [kind * 3 + type], empty until asked
    };
    SectionsMemo& sections_memo() const { return sections_memo_; }

    // Facts a reading of the paper works out once, from the package as it
    // stood when first asked, and keeps for every later read whatever was
    // edited since (a fix must not read the paper anew half-way through its
    // own edits); copy() carries them. Keyed by the reading's own name.
    std::unordered_map<std::string, int>& first_readings() const { return first_readings_; }
    std::size_t part_count() const { return parts_.size(); }

    ContentTypes& content_types() { return content_types_; }
    void add_override(std::string_view part_name, std::string_view content_type);

    // The whole package as ZIP bytes, built in memory. A member whose
    // content is the one read keeps its compressed bytes as read.
    std::string save_bytes() const;
    // Writes the package to `path`, replacing the file; creates no folder.
    // The archive is built first, so a failure leaves no half-written file
    // behind. Throws mq::OSError with errno text and path.
    void save(const std::string& path) const;
    // The same through mq::write_file_atomic: a failure leaves an earlier
    // file at `path` intact and no partial file behind, and only a regular
    // file is replaced.
    void save_atomic(const std::string& path) const;

    // The XML markup (tags, counted as "<") all parts of a package may parse
    // into trees together: about ten times what the longest real paper
    // holds, and well within memory.
    static constexpr std::uint64_t MAX_XML_TAGS = 4'000'000;
    // The same for the attributes, the paragraphs and the text of all XML
    // parts together. Each is some forty times what the longest real paper
    // holds (30,000 attributes, 2,500 paragraphs, 250 KB of text), and each
    // bounds what a check costs where tags alone do not: a paragraph costs
    // every measuring pass its own work however empty it is, and every
    // byte of text is searched and compared again and again.
    static constexpr std::uint64_t MAX_XML_ATTRIBUTES = 1'000'000;
    static constexpr std::uint64_t MAX_XML_PARAGRAPHS = 100'000;
    static constexpr std::uint64_t MAX_XML_TEXT_BYTES = 16ull << 20;

private:
    friend class Part;
    Package();
    // Counts the markup of `part` before its tree is parsed; throws
    // ReadError(TooLarge) when the package would go over MAX_XML_TAGS.
    void charge_xml(Part& part);
    // The same for XML bytes of `name` of which `charged` is counted
    // already; also refuses more bytes than an XML member may hold.
    // `counted`, when given, keeps the count of these bytes for next time.
    void charge_markup(const std::string& name, std::string_view bytes, Markup& charged,
                       std::optional<Markup>* counted = nullptr);
    Markup xml_markup_;  // all parts' markup counted so far
    std::uint64_t bytes_replaced_ = 0;
    static Package open_archive(std::shared_ptr<const std::string> archive);
    void index_part(Part* part);
    Part* resolve(const Part* source, const Relationship& rel) const;
    RelatedPart find_related_uncached(const Part& source, std::string_view type) const;

    struct RelatedMemo {
        const Part* source = nullptr;
        std::string type;
        std::uint64_t rels_stamp = 0;
        std::size_t part_count = 0;
        RelatedPart result;
    };

    std::vector<std::unique_ptr<Part>> parts_;
    std::unordered_map<std::string, Part*> by_name_;  // lower-cased name
    std::vector<zip::Member> members_;  // every original member, data kept only for non-parts
    std::shared_ptr<const std::string> archive_;  // the archive read, for copying unchanged members
    ContentTypes content_types_;
    Relationships package_rels_;
    Part* main_ = nullptr;
    mutable std::vector<RelatedMemo> related_memo_;  // a few types per source part

    struct StylesRootMemo {
        const Part* part = nullptr;
        std::uint64_t main_rels_stamp = 0;
        std::size_t part_count = 0;
        std::uint64_t bytes_set = 0;
        Element root;
    };
    mutable StylesRootMemo styles_root_memo_;
    mutable SectionsMemo sections_memo_;
    mutable std::unordered_map<std::string, int> first_readings_;
};

// The bytes of a package file, tested before they are read: a regular file
// (else mq::NotARegularFileError), within the limits' file size (else
// ReadError TooLarge) and starting like a ZIP or an OLE file (else
// ReadError NotAZip, read no further than its first bytes). Open and read
// failures throw mq::OSError ("[Errno N] ...: 'path'").
std::string read_package_file(const std::string& path, const zip::Limits& limits = {});
// Writes `bytes` to `path`, replacing the file. Throws mq::OSError.
void write_file_bytes(const std::string& path, std::string_view bytes);

}  // namespace mq::docx

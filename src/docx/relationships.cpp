// ".rels" parts and part-name arithmetic.
#include "docx/relationships.h"

#include <atomic>

#include "docx/errors.h"
#include "docx/qname.h"
#include "docx/xml.h"

namespace mq::docx {

// Works byte by byte on A to Z alone, so the locale plays no part and the UTF-8 bytes of other
// letters pass through unchanged.
std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string xml_attr_escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            // An XML parser normalizes a literal tab or line break in an attribute value to a
            // space, so these three go out as character references to survive being read back.
            case '\t': out += "&#9;"; break;
            case '\n': out += "&#10;"; break;
            case '\r': out += "&#13;"; break;
            default: out += c;
        }
    }
    return out;
}

// Keeps the entries in file order and skips children of another namespace or name. A missing
// attribute becomes an empty string, not an error. The result starts out not dirty, with a fresh
// stamp from the member initializer.
Relationships Relationships::parse(std::string_view xml, const std::string& rels_part_name) {
    XmlDocument doc = XmlDocument::parse(xml, rels_part_name);
    Relationships out;
    for (Element e : doc.root().children()) {
        if (e.ns_uri() != ns::package_rels || e.local_name() != "Relationship") continue;
        Relationship rel;
        rel.id = e.attr(plain("Id")).value_or("");
        rel.type = e.attr(plain("Type")).value_or("");
        rel.target = e.attr(plain("Target")).value_or("");
        rel.external = e.attr(plain("TargetMode")).value_or("") == "External";
        // Must run before the push: the current size is the index this entry is about to get, and
        // rel is moved from afterwards. For a repeated id try_emplace keeps the first position,
        // while both entries stay in the list.
        out.by_id_.try_emplace(rel.id, out.rels_.size());
        out.rels_.push_back(std::move(rel));
    }
    return out;
}

// The atomic counter keeps stamps distinct across threads. It is raised before it is returned, so
// the first stamp is 1.
std::uint64_t Relationships::next_stamp() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

// The pointer goes into rels_, so a later add(), which may reallocate the vector, can leave it
// dangling. The same holds for the pointers by_type() returns.
const Relationship* Relationships::by_id(std::string_view id) const {
    auto it = by_id_.find(std::string(id));
    return it == by_id_.end() ? nullptr : &rels_[it->second];
}

std::vector<const Relationship*> Relationships::by_type(std::string_view type) const {
    std::vector<const Relationship*> out;
    for (const auto& rel : rels_)
        if (rel.type == type) out.push_back(&rel);
    return out;
}

std::string Relationships::add(std::string_view type, std::string_view target, bool external) {
    std::string id;
    // The number is not advanced past the id just taken; the next call finds it occupied and moves
    // on. With rId1, rId2 and rId5 present, three calls give rId3, rId4 and rId6.
    for (;; ++next_number_) {
        id = "rId" + std::to_string(next_number_);
        if (!by_id(id)) break;
    }
    by_id_.emplace(id, rels_.size());
    rels_.push_back({id, std::string(type), std::string(target), external});
    dirty_ = true;
    stamp_ = next_stamp();
    return id;
}

std::string Relationships::serialize() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships xmlns=\"";
    out += ns::package_rels;
    out += "\">";
    for (const auto& rel : rels_) {
        out += "<Relationship Id=\"" + xml_attr_escape(rel.id) + "\" Type=\"" + xml_attr_escape(rel.type) +
               "\" Target=\"" + xml_attr_escape(rel.target) + "\"";
        if (rel.external) out += " TargetMode=\"External\"";
        out += "/>";
    }
    out += "</Relationships>";
    return out;
}

std::string rels_part_name(std::string_view source_part) {
    if (source_part.empty() || source_part == "/") return "/_rels/.rels";
    auto slash = source_part.rfind('/');
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so a bare name gets an empty
    // folder.
    std::string dir(source_part.substr(0, slash + 1));
    return dir + "_rels/" + std::string(source_part.substr(slash + 1)) + ".rels";
}

std::optional<std::string> rels_source(std::string_view name) {
    std::string lower = ascii_lower(name);
    if (lower.size() < 5 || lower.compare(lower.size() - 5, 5, ".rels") != 0) return std::nullopt;
    auto slash = name.rfind('/');
    if (slash == std::string_view::npos) return std::nullopt;
    std::string_view dir = name.substr(0, slash);  // ".../_rels"
    auto dir_slash = dir.rfind('/');
    // Folder and extension are matched without regard to case, but the source is cut from the name
    // as written: "/word/_RELS/Doc.xml.RELS" gives "/word/Doc.xml".
    if (dir_slash == std::string_view::npos || ascii_lower(dir.substr(dir_slash + 1)) != "_rels") return std::nullopt;
    std::string_view file = name.substr(slash + 1);
    std::string source(dir.substr(0, dir_slash + 1));
    source += file.substr(0, file.size() - 5);
    return source;  // "/" for the package relationships
}

std::optional<std::string> resolve_target(std::string_view source_part, std::string_view target) {
    if (target.empty()) return std::nullopt;
    std::vector<std::string> parts;
    // A relative target starts from the folders of the source, an absolute one from an empty list.
    // From "/word/document.xml", "../media/a.png" pops "word" and gives "/media/a.png", while
    // "../../a.png" finds nothing left to pop and gives nullopt.
    if (target[0] != '/') {
        std::string_view dir = source_part.substr(0, source_part.rfind('/') + 1);
        std::size_t i = 0;
        while (i < dir.size()) {
            std::size_t j = dir.find('/', i);
            if (j == std::string_view::npos) j = dir.size();
            if (j > i) parts.emplace_back(dir.substr(i, j - i));
            i = j + 1;
        }
    }
    std::size_t i = 0;
    while (i <= target.size()) {
        std::size_t j = target.find('/', i);
        if (j == std::string_view::npos) j = target.size();
        std::string_view seg = target.substr(i, j - i);
        if (seg == "..") {
            if (parts.empty()) return std::nullopt;  // above the root
            parts.pop_back();
        } else if (!seg.empty() && seg != ".") {
            parts.emplace_back(seg);
        }
        i = j + 1;
    }
    if (parts.empty()) return std::nullopt;
    std::string out;
    for (const auto& p : parts) out += "/" + p;
    return out;
}

std::string relative_target(std::string_view source_part, std::string_view part) {
    std::string_view dir = source_part.substr(0, source_part.rfind('/') + 1);
    if (part.substr(0, dir.size()) == dir) return std::string(part.substr(dir.size()));
    // Climb out of the source folder as far as needed.
    std::string_view common = dir;
    std::string up;
    // Each round drops one folder from the end and adds one "../". From "/word/document.xml" to
    // "/docProps/app.xml", "/word/" shrinks to "/", which gives "../docProps/app.xml".
    while (!common.empty() && part.substr(0, common.size()) != common) {
        common = common.substr(0, common.size() - 1);
        common = common.substr(0, common.rfind('/') + 1);
        up += "../";
    }
    return up + std::string(part.substr(common.size()));
}

}  // namespace mq::docx

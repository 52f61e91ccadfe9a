// Relationships of one source (a part, or the package itself), as stored in
// its ".rels" part, and the part-name arithmetic around them.
//
// Targets resolve relative to the source part's folder; a target that climbs
// above the package root resolves to nothing, and external targets
// (TargetMode="External") are never resolved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mq::docx {

struct Relationship {
    std::string id;
    std::string type;
    std::string target;  // as written
    bool external = false;
};

class Relationships {
public:
    Relationships() = default;
    // Throws ReadError(BadXml) when the .rels part does not parse.
    static Relationships parse(std::string_view xml, const std::string& rels_part_name);

    const std::vector<Relationship>& all() const { return rels_; }
    const Relationship* by_id(std::string_view id) const;
    std::vector<const Relationship*> by_type(std::string_view type) const;
    // Adds an internal (or external) relationship under the first free
    // "rIdN" and returns that id.
    std::string add(std::string_view type, std::string_view target, bool external = false);

    bool empty() const { return rels_.empty(); }
    bool dirty() const { return dirty_; }
    std::string serialize() const;

    // Unique to this content for the process's lifetime: every parse and
    // every add gives a new one, a copy keeps it. Lets lookups built on the
    // relationships be kept until they change.
    std::uint64_t stamp() const { return stamp_; }

private:
    static std::uint64_t next_stamp();

    std::vector<Relationship> rels_;
    // Id -> position (the first of an id written twice), so that lookups
    // and new ids stay cheap however many relationships a part has.
    std::unordered_map<std::string, std::size_t> by_id_;
    std::size_t next_number_ = 1;  // where the search for a free "rIdN" starts
    bool dirty_ = false;
    std::uint64_t stamp_ = next_stamp();
};

// "/word/document.xml" -> "/word/_rels/document.xml.rels"; "/" -> "/_rels/.rels".
std::string rels_part_name(std::string_view source_part);
// The source of a ".rels" part name, or nullopt when the name is no rels name.
std::optional<std::string> rels_source(std::string_view rels_part_name);
// The part name a relative (or absolute) target names from `source_part`;
// nullopt when it climbs above the root or is empty.
std::optional<std::string> resolve_target(std::string_view source_part, std::string_view target);
// The target text that names `part` from `source_part` ("header1.xml").
std::string relative_target(std::string_view source_part, std::string_view part);

// Text escaped for an XML attribute value in double quotes.
std::string xml_attr_escape(std::string_view text);
// ASCII lower case, for part-name comparisons.
std::string ascii_lower(std::string_view text);

}  // namespace mq::docx

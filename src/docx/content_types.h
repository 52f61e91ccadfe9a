// The content-type table of a package ("[Content_Types].xml"): Override
// entries by part name, else Default entries by extension, both compared
// without regard to ASCII case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mq::docx {

class ContentTypes {
public:
    ContentTypes() = default;
    // Throws ReadError(BadXml) when the table does not parse.
    static ContentTypes parse(std::string_view xml);

    // The content type of `part_name` ("/word/document.xml"), or nullopt.
    std::optional<std::string> lookup(std::string_view part_name) const;
    void add_override(std::string_view part_name, std::string_view content_type);
    void add_default(std::string_view extension, std::string_view content_type);

    bool dirty() const { return dirty_; }
    // How many changes the table has had since it was read.
    std::uint64_t changes() const { return changes_; }
    std::string serialize() const;

private:
    std::vector<std::pair<std::string, std::string>> defaults_;   // extension, type
    std::vector<std::pair<std::string, std::string>> overrides_;  // part name, type
    // Lower-cased part name -> its first entry in overrides_, so that a table
    // of many entries is searched in constant time.
    std::unordered_map<std::string, std::size_t> override_index_;
    std::unordered_map<std::string, std::size_t> default_index_;  // lower-cased extension
    bool dirty_ = false;
    std::uint64_t changes_ = 0;
};

}  // namespace mq::docx

// "[Content_Types].xml": read into a table, written back only when changed.
#include "docx/content_types.h"

#include "docx/errors.h"
#include "docx/qname.h"
#include "docx/relationships.h"
#include "docx/xml.h"

namespace mq::docx {

// Each index maps a lower-cased key to a position in its list, while the list keeps the spelling
// and order read. For a repeated key try_emplace keeps the first position, so lookups use the
// first entry, yet the later one stays in the list and is written back.
ContentTypes ContentTypes::parse(std::string_view xml) {
    XmlDocument doc = XmlDocument::parse(xml, "/[Content_Types].xml");
    ContentTypes out;
    for (Element e : doc.root().children()) {
        if (e.ns_uri() != ns::content_types) continue;
        auto type = e.attr(plain("ContentType"));
        if (!type) continue;
        if (e.local_name() == "Default") {
            if (auto ext = e.attr(plain("Extension"))) {
                out.default_index_.try_emplace(ascii_lower(*ext), out.defaults_.size());
                out.defaults_.emplace_back(*ext, *type);
            }
        } else if (e.local_name() == "Override") {
            if (auto name = e.attr(plain("PartName"))) {
                out.override_index_.try_emplace(ascii_lower(*name), out.overrides_.size());
                out.overrides_.emplace_back(*name, *type);
            }
        }
    }
    return out;
}

std::optional<std::string> ContentTypes::lookup(std::string_view part_name) const {
    std::string key = ascii_lower(part_name);
    // An override wins over the default for the extension.
    if (auto it = override_index_.find(key); it != override_index_.end()) return overrides_[it->second].second;
    auto slash = key.rfind('/');
    auto dot = key.rfind('.');
    // A dot before the last slash belongs to a folder: "/a.b/c" has no extension and so no
    // default.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return std::nullopt;
    std::string ext = key.substr(dot + 1);
    if (auto it = default_index_.find(ext); it != default_index_.end()) return defaults_[it->second].second;
    return std::nullopt;
}

void ContentTypes::add_override(std::string_view part_name, std::string_view content_type) {
    std::string key = ascii_lower(part_name);
    if (auto it = override_index_.find(key); it != override_index_.end()) {
        std::string& type = overrides_[it->second].second;
        // Setting the type already held counts as no change, which leaves dirty_ and changes_ as
        // they were.
        if (type != content_type) {
            type = content_type;
            dirty_ = true;
            ++changes_;
        }
        return;
    }
    // The size before the append is the new entry's position, so the index has to be filled first.
    override_index_.emplace(std::move(key), overrides_.size());
    overrides_.emplace_back(part_name, content_type);
    dirty_ = true;
    ++changes_;
}

void ContentTypes::add_default(std::string_view extension, std::string_view content_type) {
    std::string key = ascii_lower(extension);
    // An extension already known keeps its type, even when another is given; add_override replaces
    // it instead.
    if (default_index_.count(key)) return;
    default_index_.emplace(std::move(key), defaults_.size());
    defaults_.emplace_back(extension, content_type);
    dirty_ = true;
    ++changes_;
}

// Writes both lists in their stored order and leaves dirty_ set.
std::string ContentTypes::serialize() const {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Types xmlns=\"";
    out += ns::content_types;
    out += "\">";
    for (const auto& [ext, type] : defaults_)
        out += "<Default Extension=\"" + xml_attr_escape(ext) + "\" ContentType=\"" + xml_attr_escape(type) + "\"/>";
    for (const auto& [name, type] : overrides_)
        out += "<Override PartName=\"" + xml_attr_escape(name) + "\" ContentType=\"" + xml_attr_escape(type) + "\"/>";
    out += "</Types>";
    return out;
}

}  // namespace mq::docx

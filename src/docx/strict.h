// Conversion of a Strict-conformance package (ISO/IEC 29500 Strict
// namespace names under http://purl.oclc.org/ooxml/) to the Transitional
// names the layer reads, in memory.
//
// The conversion is a byte replacement in every member whose name ends in
// ".xml" or ".rels" (ASCII case ignored), longest Strict name first, so a
// name that is a prefix of another never corrupts it. Other members (images,
// fonts, embedded objects) are copied unchanged. The new archive keeps every
// member's name, order, compression method, date and attributes.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace mq::docx {

struct NamespacePair {
    std::string_view strict;
    std::string_view transitional;
};

// The 19 pairs in declaration order.
extern const std::array<NamespacePair, 19> STRICT_TO_TRANSITIONAL;
// The same pairs by Strict-name length, longest first (stable): the order
// in which replacements are applied.
const std::array<NamespacePair, 19>& strict_ns_sorted();

// The bytes with every Strict name of the table replaced.
std::string rewrite_strict_ns(std::string data);

// The converted package, or nullopt when it is not Strict or cannot be
// converted (unreadable file, not a ZIP, a member that does not inflate,
// over the caps, an archive that cannot be built). Never raises.
std::optional<std::string> normalize_strict_ooxml(const std::string& path);
std::optional<std::string> normalize_strict_ooxml_bytes(std::string_view archive);

}  // namespace mq::docx

// The two ways of writing a tree: the layer's own writer, which
// XmlDocument::serialize() uses, and libxml2's, which it falls back to and
// must match byte for byte. Both set the tree's standalone flag as
// serialize() does. For tests and fuzzers that prove the two agree.
#pragma once

#include <optional>
#include <string>

#include "docx/xml.h"

namespace mq::docx {

// What xmlDocDumpMemoryEnc(..., "UTF-8") writes for `doc`.
std::string serialize_by_libxml(const XmlDocument& doc);
// What the own writer writes for `doc`; nullopt for a tree it leaves to
// libxml2.
std::optional<std::string> serialize_own(const XmlDocument& doc);

}  // namespace mq::docx

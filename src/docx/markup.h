// How much markup a piece of XML holds, counted before it is parsed: the
// caps of a package (package.h) and of one parse (xml.h) are held against
// these counts, so a part over them is refused without building its tree.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace mq::docx {

struct Markup {
    std::uint64_t tags = 0;             // every "<"
    std::uint64_t attributes = 0;       // of all start tags, namespace declarations included
    std::uint64_t text_bytes = 0;       // character data, CDATA sections included
    std::uint64_t paragraphs = 0;       // elements named "p" under any prefix
    std::uint64_t most_attributes = 0;  // of one start tag
};

// One pass over `xml`. Comments, processing instructions and declarations
// are skipped whole; an attribute is a "=" outside quoted values.
Markup count_markup(std::string_view xml);

}  // namespace mq::docx

// Feeds unpacked packages (see unpacked.h) to the reader: the members are
// stored into a ZIP archive as they are, then read and checked like any
// other package. Every member that parses as XML is also written by the
// layer's own writer and by libxml2's, which must agree byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "docx/errors.h"
#include "docx/xml_serialize.h"
#include "docx/zip.h"
#include "fuzz_common.h"
#include "unpacked.h"

namespace {

void check_writers_agree(const std::string& name, const std::string& bytes) {
    mq::docx::XmlDocument tree;
    try {
        tree = mq::docx::XmlDocument::parse(bytes, name);
    } catch (const mq::docx::ReadError&) {
        return;
    }
    const std::optional<std::string> own = mq::docx::serialize_own(tree);
    if (own && *own != mq::docx::serialize_by_libxml(tree)) {
        std::fprintf(stderr, "fuzz: the own XML writer and libxml2's differ on %s\n", name.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const mq::fuzz::Members members =
        mq::fuzz::unpack_text(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<mq::docx::zip::Member> zipped;
    for (const auto& [name, bytes] : members) {
        if (name.empty()) continue;
        check_writers_agree(name, bytes);
        mq::docx::zip::Member m;
        m.name = name;
        m.data = bytes;
        m.method = mq::docx::zip::STORED;
        zipped.push_back(std::move(m));
    }
    std::string archive;
    try {
        archive = mq::docx::zip::write_archive(zipped);
    } catch (const std::exception&) {
        return 0;  // names libzip will not write (duplicates, ...)
    }
    mq::fuzz::read_and_check(archive);
    return 0;
}

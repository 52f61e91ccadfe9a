// Feeds unpacked packages (see unpacked.h) to the reader: the members are
// stored into a ZIP archive as they are, then read and checked like any
// other package.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "docx/zip.h"
#include "fuzz_common.h"
#include "unpacked.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const mq::fuzz::Members members =
        mq::fuzz::unpack_text(std::string_view(reinterpret_cast<const char*>(data), size));
    std::vector<mq::docx::zip::Member> zipped;
    for (const auto& [name, bytes] : members) {
        if (name.empty()) continue;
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

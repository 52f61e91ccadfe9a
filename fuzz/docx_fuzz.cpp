// Feeds raw bytes to the package reader, the document reader and the checks.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mq::fuzz::read_and_check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

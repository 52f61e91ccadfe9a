#include "core/utf8.h"

#include <cstdio>
#include <string>

#include "core/errors.h"

namespace mq {
namespace {

bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

[[noreturn]] void fail(std::string_view bytes, std::size_t start, std::size_t end, const char* reason) {
    char buffer[160];
    if (end == start + 1) {
        std::snprintf(buffer, sizeof buffer, "'utf-8' codec can't decode byte 0x%02x in position %zu: %s",
                      static_cast<unsigned char>(bytes[start]), start, reason);
    } else {
        std::snprintf(buffer, sizeof buffer, "'utf-8' codec can't decode bytes in position %zu-%zu: %s", start,
                      end - 1, reason);
    }
    throw UnicodeDecodeError(buffer);
}

// Allowed range of the second byte after a lead byte (tighter for the leads
// that would give overlong forms, surrogates or values above U+10FFFF).
bool second_byte_ok(unsigned char lead, unsigned char c) {
    switch (lead) {
        case 0xE0: return c >= 0xA0 && c <= 0xBF;
        case 0xED: return c >= 0x80 && c <= 0x9F;
        case 0xF0: return c >= 0x90 && c <= 0xBF;
        case 0xF4: return c >= 0x80 && c <= 0x8F;
        default: return is_continuation(c);
    }
}

}  // namespace

void check_utf8(std::string_view bytes) {
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
        if (len == 0) fail(bytes, i, i + 1, "invalid start byte");
        // Check the bytes that are there; a valid but cut-off sequence is
        // "unexpected end of data" over the rest of the input.
        for (std::size_t k = 1; k < len; ++k) {
            if (i + k >= n) fail(bytes, i, n, "unexpected end of data");
            unsigned char c = static_cast<unsigned char>(bytes[i + k]);
            bool ok = k == 1 ? second_byte_ok(lead, c) : is_continuation(c);
            if (!ok) fail(bytes, i, i + k, "invalid continuation byte");
        }
        i += len;
    }
}

}  // namespace mq

#include "docx/markup.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace mq::docx {

namespace {

// The bytes that end a tag's name, and the bytes a tag's attributes are
// scanned for; every other byte is stepped over in a tight loop, since the
// attributes are most of a Word part's bytes.
constexpr std::array<bool, 256> byte_set(std::string_view bytes) {
    std::array<bool, 256> set{};
    for (const char c : bytes) set[static_cast<unsigned char>(c)] = true;
    return set;
}
constexpr auto NAME_END = [] {
    auto set = byte_set(" \t\r\n/><");
    set[0] = true;  // a NUL byte ends a name too
    return set;
}();
constexpr auto ATTRIBUTE_STOP = byte_set("\"'=<>");

constexpr std::uint64_t ONES = 0x0101010101010101ULL;
std::uint64_t word_at(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// How many times `c` occurs in `bytes`, eight bytes at a time: a byte equal
// to `c` is a zero byte of the word XOR-ed with it, and the high bit of each
// zero byte, and of no other, survives the mask below. Shifted down, those
// bits add up in the word's eight lanes, which are summed before any can
// pass 255 (a bit count would be a library call on the machines we build
// for).
std::uint64_t count_byte(std::string_view bytes, char c) {
    constexpr std::uint64_t LOW7 = 0x7F7F7F7F7F7F7F7FULL;
    constexpr std::uint64_t EVEN_LANES = 0x00FF00FF00FF00FFULL;
    const std::uint64_t pattern = ONES * static_cast<unsigned char>(c);
    std::uint64_t count = 0;
    std::size_t i = 0;
    while (i + 8 <= bytes.size()) {
        std::uint64_t lanes = 0;
        for (int round = 0; round < 255 && i + 8 <= bytes.size(); ++round, i += 8) {
            const std::uint64_t v = word_at(bytes.data() + i) ^ pattern;
            lanes += (~(((v & LOW7) + LOW7) | v | LOW7)) >> 7;
        }
        const std::uint64_t pairs = (lanes & EVEN_LANES) + ((lanes >> 8) & EVEN_LANES);
        count += (pairs * 0x0001000100010001ULL) >> 48;
    }
    for (; i < bytes.size(); ++i) count += bytes[i] == c ? 1 : 0;
    return count;
}

}  // namespace

Markup count_markup(std::string_view xml) {
    Markup m;
    const std::size_t n = xml.size();
    const char* const s = xml.data();
    m.tags = count_byte(xml, '<');
    std::size_t at = 0;
    const auto skip_past = [&](std::string_view end) {
        const std::size_t found = xml.find(end, at);
        at = found == std::string_view::npos ? n : found + end.size();
    };
    while (at < n) {
        const void* found = std::memchr(s + at, '<', n - at);
        const std::size_t open = found ? static_cast<std::size_t>(static_cast<const char*>(found) - s) : n;
        m.text_bytes += open - at;
        if (open == n) break;
        at = open + 1;
        if (at < n && s[at] == '!') {
            if (xml.substr(at, 3) == "!--") {
                skip_past("-->");
                continue;
            }
            if (xml.substr(at, 8) == "![CDATA[") {
                const std::size_t start = at + 8;
                const std::size_t end = xml.find("]]>", start);
                m.text_bytes += (end == std::string_view::npos ? n : end) - start;
                at = end == std::string_view::npos ? n : end + 3;
                continue;
            }
        }
        if (at < n && (s[at] == '?' || s[at] == '!' || s[at] == '/')) {
            skip_past(">");
            continue;
        }
        // The name, then the attributes up to the tag's end. The name's
        // local part is "p" when it ends in "p" after a colon or nothing.
        const std::size_t name_start = at;
        while (at < n && !NAME_END[static_cast<unsigned char>(s[at])]) ++at;
        if (at > name_start && s[at - 1] == 'p' && (at - 1 == name_start || s[at - 2] == ':')) ++m.paragraphs;
        std::uint64_t count = 0;
        while (at < n) {
            while (at < n && !ATTRIBUTE_STOP[static_cast<unsigned char>(s[at])]) ++at;
            if (at == n) break;
            const char c = s[at];
            if (c == '>' || c == '<') break;
            if (c == '=') {
                ++count;
                ++at;
                continue;
            }
            const void* close = std::memchr(s + at + 1, c, n - at - 1);
            at = close ? static_cast<std::size_t>(static_cast<const char*>(close) - s) + 1 : n;
        }
        if (at < n && s[at] == '>') ++at;
        m.attributes += count;
        m.most_attributes = std::max(m.most_attributes, count);
    }
    return m;
}

}  // namespace mq::docx

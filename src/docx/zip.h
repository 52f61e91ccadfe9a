// In-memory ZIP archives, the only code that talks to libzip.
//
// Reading is for untrusted input: members are inflated completely with caps
// on their count and on each member's and the total inflated size, counted
// while inflating (declared sizes can lie); encrypted members and duplicate
// names (compared case-insensitively) are refused. Every failure is a
// ReadError. Writing builds the whole archive in memory; the members it
// deflates are compressed with libdeflate and handed to libzip compressed.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace mq::docx::zip {

struct Limits {
    std::size_t max_members = 10000;
    std::uint64_t max_member_size = 256ull << 20;  // 256 MiB
    std::uint64_t max_total_size = 512ull << 20;   // 512 MiB
    // An XML member (.xml, .rels) is parsed into a tree of about 32 bytes a
    // byte; a paper's largest is a few MiB.
    std::uint64_t max_xml_member_size = 64ull << 20;  // 64 MiB
    std::uint64_t max_file_size = 512ull << 20;       // the package file itself
};

// Compression methods as ZIP numbers them.
inline constexpr std::uint16_t STORED = 0;
inline constexpr std::uint16_t DEFLATED = 8;

// One member with its own record.
struct Member {
    std::string name;
    std::string data;                     // inflated bytes
    std::uint16_t method = DEFLATED;      // compression method
    std::time_t mtime = 315532800;        // 1980-01-01 00:00 UTC
    std::uint8_t opsys = 0;               // "made by" system of the attributes
    std::uint32_t external_attributes = 0;
    bool has_attributes = false;          // attributes known (read from an archive)
    std::int64_t index = -1;              // position in the archive it was read from
    // write_archive copies this member's compressed bytes from the source
    // archive (at `index`) instead of compressing `data`.
    bool as_read = false;
};

// True for a member name ending in ".xml" or ".rels" (any letter case).
bool is_xml_member(std::string_view name);

// True when the bytes start like a ZIP archive ("PK").
bool looks_like_zip(std::string_view bytes);
// True when the bytes start with the OLE compound-file signature, the
// container of encrypted and of legacy binary Word documents.
bool looks_like_ole(std::string_view bytes);

// All members in central-directory order. Throws ReadError.
std::vector<Member> read_archive(std::string_view bytes, const Limits& limits = {});

// A new archive holding `members` in order, each under its own record.
// `source` is the archive the members marked as_read were read from; their
// compressed bytes are copied as they are, with their checksums.
// Throws ReadError(BadArchive) when libzip cannot build it.
std::string write_archive(const std::vector<Member>& members, std::string_view source = {});

}  // namespace mq::docx::zip

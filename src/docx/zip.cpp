// ZIP reading and writing over libzip, in memory.
#include "docx/zip.h"

#include <libdeflate.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "docx/errors.h"

namespace mq::docx::zip {

namespace {

// libdeflate's level for the members written. On the manual's 3.7 MB body
// level 7 deflates in 0.13 G instructions where zlib's level 6 took 0.24 G,
// to a copy 1.5% smaller; the generated 150-page paper's copy comes out 1%
// larger than zlib made it. Level 8 makes both smaller but takes 0.19 G;
// level 6 and below make copies up to a third larger.
constexpr int DEFLATE_LEVEL = 7;

// The shift drops the remainder, so the text rounds down: a cap of 64ull << 20 reads "64 MiB", one
// of 1.5 MiB reads "1 MiB" and one under 1 MiB reads "0 MiB".
std::string mib(std::uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Only A to Z change, whatever the locale, so the bytes of a multi-byte UTF-8 name pass through
// untouched. Both the duplicate check and the suffix test build on this.
std::string lower_ascii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Being [[noreturn]], it lets callers go on after a failed check without an else or a return.
[[noreturn]] void fail(ReadErrorCode code, const std::string& message) { throw ReadError(code, message); }

// zip_discard closes without writing anything back, which suits the archives held this way: both
// are opened ZIP_RDONLY. The archive being built is not held by it, because that one must end in
// zip_close.
struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The text belongs to `err`, so it is copied into a string here; callers must call this before
// zip_error_fini.
std::string error_text(zip_error_t* err) {
    const char* s = zip_error_strerror(err);
    return s ? s : "unknown error";
}

}  // namespace

// The answer picks the size cap in read_archive. "word/_rels/document.xml.rels" and "A.XML" both
// count; "xml" without the dot does not.
bool is_xml_member(std::string_view name) {
    const std::string lower = lower_ascii(std::string(name));
    return lower.ends_with(".xml") || lower.ends_with(".rels");
}

bool looks_like_zip(std::string_view bytes) { return bytes.size() >= 2 && bytes[0] == 'P' && bytes[1] == 'K'; }

// The size test comes first, so memcmp never reads past the end of a shorter input.
bool looks_like_ole(std::string_view bytes) {
    static constexpr unsigned char SIG[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    return bytes.size() >= sizeof SIG && std::memcmp(bytes.data(), SIG, sizeof SIG) == 0;
}

// Works member by member: check the record, refuse what breaks a limit, then inflate in chunks.
// The first failure throws and the members gathered so far are dropped, so a caller gets the
// complete list or nothing.
std::vector<Member> read_archive(std::string_view bytes, const Limits& limits) {
    if (bytes.empty()) fail(ReadErrorCode::NotAZip, "the file is empty");
    // Tested before libzip sees the bytes, since libzip would merely find no ZIP there and the
    // caller would get NotAZip instead of Encrypted.
    if (looks_like_ole(bytes))
        fail(ReadErrorCode::Encrypted,
             "the file is an OLE compound file, not a ZIP package (an encrypted or a legacy binary Word document)");
    zip_error_t err;
    zip_error_init(&err);
    // The 0 tells libzip not to free the buffer: it reads straight from `bytes`, which must stay
    // alive until `za` is closed.
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
    if (!src) {
        std::string text = error_text(&err);
        zip_error_fini(&err);
        fail(ReadErrorCode::NotAZip, "the file is not a ZIP archive (" + text + ")");
    }
    // Once opened, the archive owns `src`. On failure `src` is still ours, hence the
    // zip_source_free in the branch below and none after it.
    zip_t* raw = zip_open_from_source(src, ZIP_RDONLY, &err);
    if (!raw) {
        zip_source_free(src);
        std::string text = error_text(&err);
        zip_error_fini(&err);
        fail(ReadErrorCode::NotAZip, "the file is not a ZIP archive (" + text + ")");
    }
    zip_error_fini(&err);
    std::unique_ptr<zip_t, ArchiveCloser> za(raw);

    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0) fail(ReadErrorCode::NotAZip, "the file is not a ZIP archive");
    // The count comes from the input, so it is bounded before it sizes the reserve below. The
    // limit itself is allowed: with the default, 10000 members pass and 10001 are refused.
    if (static_cast<std::uint64_t>(count) > limits.max_members)
        fail(ReadErrorCode::TooLarge,
             "the package has too many members (more than " + std::to_string(limits.max_members) + ")");

    std::vector<Member> out;
    out.reserve(static_cast<std::size_t>(count));
    std::unordered_set<std::string> seen;
    std::uint64_t total = 0;
    // One 64 KiB buffer serves every member, so inflating needs no further memory beyond the data
    // kept.
    std::string buffer(64 * 1024, '\0');
    for (zip_int64_t i = 0; i < count; ++i) {
        auto idx = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), idx, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            fail(ReadErrorCode::BadArchive, "member " + std::to_string(i) + " of the archive cannot be read");
        Member m;
        m.name = st.name;
        m.index = i;
        // Names are compared in lower case but stored as read: "Word/a.xml" after "word/a.xml" is
        // refused. Directory entries take part too.
        if (!seen.insert(lower_ascii(m.name)).second)
            fail(ReadErrorCode::BadArchive, "the package holds two members named '" + m.name + "'");
        // Refused before the member is opened, so that the caller sees Encrypted and not the
        // BadArchive of a failed open.
        if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
            fail(ReadErrorCode::Encrypted, "member '" + m.name + "' is encrypted");
        // Sizes are counted as the member inflates; the declared one only
        // refuses early.
        const std::uint64_t cap = is_xml_member(m.name) ? limits.max_xml_member_size : limits.max_member_size;
        auto too_large = [&] { fail(ReadErrorCode::TooLarge, "/" + m.name + " is larger than " + mib(cap)); };
        if ((st.valid & ZIP_STAT_SIZE) && st.size > cap) too_large();
        // A field libzip does not mark valid leaves the default of Member in place: DEFLATED here,
        // 1980-01-01 for the time below.
        if (st.valid & ZIP_STAT_COMP_METHOD) m.method = static_cast<std::uint16_t>(st.comp_method);
        if (st.valid & ZIP_STAT_MTIME) m.mtime = st.mtime;
        zip_uint8_t opsys = 0;
        zip_uint32_t attributes = 0;
        // When the attributes cannot be had, has_attributes stays false and write_archive sets
        // none for this member.
        if (zip_file_get_external_attributes(za.get(), idx, 0, &opsys, &attributes) == 0) {
            m.opsys = opsys;
            m.external_attributes = attributes;
            m.has_attributes = true;
        }
        // The test for an empty name guards the index strlen - 1. A directory entry is kept with
        // empty data, so it survives a rewrite; a name ending in "/" that declares a size is
        // inflated like any other member.
        if (st.name[0] != '\0' && st.name[std::strlen(st.name) - 1] == '/' && st.size == 0) {
            out.push_back(std::move(m));  // a directory entry
            continue;
        }
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(za.get(), idx, 0));
        if (!file) {
            std::string text = zip_strerror(za.get());
            fail(ReadErrorCode::BadArchive, "member '" + m.name + "' cannot be read (" + text + ")");
        }
        // Reads until libzip returns 0 and not until the declared size is reached. Going on to the
        // end also lets libzip compare the CRC-32, and a mismatch arrives as n < 0.
        for (;;) {
            zip_int64_t n = zip_fread(file.get(), buffer.data(), buffer.size());
            if (n < 0) {
                std::string text = zip_file_strerror(file.get());
                fail(ReadErrorCode::BadArchive, "member '" + m.name + "' cannot be read (" + text + ")");
            }
            if (n == 0) break;
            auto got = static_cast<std::uint64_t>(n);
            // Both caps are tested before the append, so `m.data` never grows past its cap. With a
            // cap of 64 MiB and 64 MiB less 10 KiB already held, a full 64 KiB chunk is refused.
            // `total` runs across all members.
            total += got;
            if (m.data.size() + got > cap) too_large();
            if (total > limits.max_total_size)
                fail(ReadErrorCode::TooLarge, "the package inflates to more than " + mib(limits.max_total_size));
            m.data.append(buffer.data(), static_cast<std::size_t>(n));
        }
        out.push_back(std::move(m));
    }
    return out;
}

namespace {

struct CompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// A member deflated by us, handed to libzip as a source of compressed bytes:
// its STAT answer names the method with both sizes and the CRC-32, so libzip
// copies the bytes as they are, as it does a member copied as read, and
// neither compresses nor checksums them again.
struct Deflated {
    std::string bytes;  // a raw DEFLATE stream
    // Length of the data before compression; the compressed length is bytes.size().
    zip_uint64_t size = 0;
    // CRC-32 of the data before compression, as ZIP records it.
    zip_uint32_t crc = 0;
    // How far into `bytes` libzip has read since the last open.
    zip_uint64_t offset = 0;
    // Holds what went wrong in a callback until libzip asks for it with ZIP_SOURCE_ERROR.
    zip_error_t error;
    Deflated() { zip_error_init(&error); }
    ~Deflated() { zip_error_fini(&error); }
    // libzip holds a raw pointer to the object and `error` is released in the destructor, so a
    // copy would release it twice.
    Deflated(const Deflated&) = delete;
    Deflated& operator=(const Deflated&) = delete;
};

// libzip calls this with one command at a time, mostly during zip_close; `userdata` is the
// Deflated that write_archive gave up. -1 signals failure, with the reason left in d->error.
zip_int64_t deflated_source(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto* d = static_cast<Deflated*>(userdata);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        // Rewinding here lets the source be opened and read more than once.
        d->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // With 100 bytes and a `len` of 64 the reads return 64, then 36, then 0, which libzip
        // takes as the end.
        const zip_uint64_t n = std::min<zip_uint64_t>(len, d->bytes.size() - d->offset);
        std::memcpy(data, d->bytes.data() + d->offset, static_cast<std::size_t>(n));
        d->offset += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        // The macro checks that `len` has room for a zip_stat_t; if not, it records the error and
        // yields null.
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &d->error);
        if (!st) return -1;
        zip_stat_init(st);
        st->size = d->size;
        st->comp_size = d->bytes.size();
        st->crc = d->crc;
        st->comp_method = ZIP_CM_DEFLATE;
        st->encryption_method = ZIP_EM_NONE;
        // libzip heeds only the fields flagged here. Name and time are left out because
        // write_archive sets them on the entry.
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD |
                     ZIP_STAT_ENCRYPTION_METHOD;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&d->error, data, len);
    case ZIP_SOURCE_FREE:
        // The counterpart of d.release() in write_archive: from then on this call alone frees the
        // object.
        delete d;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Announces reading only, with no seeking, so libzip must take the bytes front to back.
        return ZIP_SOURCE_SUPPORTS_READABLE;
    default:
        zip_error_set(&d->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// `data` deflated, with its CRC-32; nullptr when memory runs out.
std::unique_ptr<Deflated> deflate(libdeflate_compressor* compressor, const std::string& data) {
    auto d = std::make_unique<Deflated>();
    d->size = data.size();
    d->crc = libdeflate_crc32(0, data.data(), data.size());
    // Sized for the worst case, which exceeds the input slightly. The resize may throw
    // std::bad_alloc, which write_archive catches.
    d->bytes.resize(libdeflate_deflate_compress_bound(compressor, data.size()));
    const std::size_t n =
        libdeflate_deflate_compress(compressor, data.data(), data.size(), d->bytes.data(), d->bytes.size());
    if (n == 0) return nullptr;  // the bound is always enough
    d->bytes.resize(n);
    // The streams of all deflated members stay in memory until zip_close, so the slack left by the
    // worst-case size is given back.
    d->bytes.shrink_to_fit();
    return d;
}

// The archive that members marked as_read are copied from, open for reading
// until the new archive is closed; nullptr when none is marked.
std::unique_ptr<zip_t, ArchiveCloser> open_source(const std::vector<Member>& members, std::string_view source) {
    bool wanted = false;
    for (const Member& m : members) wanted = wanted || m.as_read;
    if (!wanted) return nullptr;
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(source.data(), source.size(), 0, &err);
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY, &err) : nullptr;
    // A source that no archive took over is still ours to free.
    if (src && !za) zip_source_free(src);
    zip_error_fini(&err);
    if (!za) fail(ReadErrorCode::BadArchive, "cannot reopen the archive read");
    return std::unique_ptr<zip_t, ArchiveCloser>(za);
}

}  // namespace

// Adds each member as a libzip source, lets zip_close build the archive into `src`, then reads
// `src` back into a string. Sources are read only at zip_close, so `members`, `source` and `from`
// must all last until then.
std::string write_archive(const std::vector<Member>& members, std::string_view source) {
    std::unique_ptr<zip_t, ArchiveCloser> from = open_source(members, source);
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!src) {
        zip_error_fini(&err);
        fail(ReadErrorCode::BadArchive, "cannot create an archive in memory");
    }
    // ZIP_TRUNCATE starts from an empty archive whatever the source holds.
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &err);
    if (!za) {
        zip_source_free(src);
        std::string text = error_text(&err);
        zip_error_fini(&err);
        fail(ReadErrorCode::BadArchive, "cannot create an archive in memory (" + text + ")");
    }
    zip_error_fini(&err);
    // zip_close releases the archive's hold on `src`. This second reference keeps the finished
    // bytes readable, and each exit below must drop it once.
    zip_source_keep(src);
    // Always throws, through fail, and callers rely on that. The message is built first because
    // zip_discard destroys the `za` it is read from.
    auto abandon = [&](const std::string& why) {
        std::string text = why + " (" + zip_strerror(za) + ")";
        zip_discard(za);
        zip_source_free(src);
        fail(ReadErrorCode::BadArchive, text);
    };
    // Allocated at the first member that needs it and reused for the rest.
    std::unique_ptr<libdeflate_compressor, CompressorFree> compressor;
    for (const Member& m : members) {
        zip_source_t* s = nullptr;
        if (m.as_read) {
            // The index stays -1 for a member that did not come from read_archive, and there is
            // nothing to copy for it.
            if (m.index < 0) abandon("member '" + m.name + "' was not read from an archive");
            // Start and length 0: the whole member, still compressed.
            s = zip_source_zip(za, from.get(), static_cast<zip_uint64_t>(m.index), ZIP_FL_COMPRESSED, 0, 0);
        } else if (m.method == DEFLATED) {
            if (!compressor) compressor.reset(libdeflate_alloc_compressor(DEFLATE_LEVEL));
            std::unique_ptr<Deflated> d;
            // Running out of memory is turned into a null `d`, the same as a failed allocation of
            // the compressor. An exception passing through here would skip abandon, which frees
            // `za` and `src`.
            try {
                if (compressor) d = deflate(compressor.get(), m.data);
            } catch (const std::bad_alloc&) {
            }
            if (!d) {
                // libzip knows nothing of this failure, so the error is set by hand for abandon to
                // quote.
                zip_error_set(zip_get_error(za), ZIP_ER_MEMORY, 0);
                abandon("cannot compress member '" + m.name + "'");
            }
            // Ownership moves only on success; if no source is made, `d` still frees the object.
            s = zip_source_function(za, deflated_source, d.get());
            if (s) d.release();  // the source frees it
        } else {
            // The 0 again means borrowed: libzip reads m.data in place when the archive is closed.
            s = zip_source_buffer(za, m.data.data(), m.data.size(), 0);
        }
        if (!s) abandon("cannot add member '" + m.name + "'");
        // On success the archive owns `s`; on failure it must be freed here, which for a deflated
        // member also deletes its Deflated. Without ZIP_FL_OVERWRITE a name already added makes
        // the call fail.
        zip_int64_t idx = zip_file_add(za, m.name.c_str(), s, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(s);
            abandon("cannot add member '" + m.name + "'");
        }
        auto uidx = static_cast<zip_uint64_t>(idx);
        // Members deflated above come compressed and one copied as read keeps
        // its method, so libzip compresses neither again; it compresses only
        // a member of another method, at that method's default level.
        zip_int32_t method = m.method == STORED ? ZIP_CM_STORE : static_cast<zip_int32_t>(m.method);
        if (zip_set_file_compression(za, uidx, method, 0) != 0)
            abandon("cannot compress member '" + m.name + "'");
        if (zip_file_set_mtime(za, uidx, m.mtime, 0) != 0) abandon("cannot date member '" + m.name + "'");
        if (m.has_attributes && zip_file_set_external_attributes(za, uidx, 0, m.opsys, m.external_attributes) != 0)
            abandon("cannot set the attributes of member '" + m.name + "'");
    }
    // The members are read and written here. Success frees `za`; failure leaves it open, which is
    // why abandon may still use and discard it.
    if (zip_close(za) != 0) abandon("cannot build the archive");

    std::string out;
    if (zip_source_open(src) != 0) {
        zip_source_free(src);
        fail(ReadErrorCode::BadArchive, "cannot read the archive built in memory");
    }
    // The length is found by seeking to the end and asking for the position, then the source is
    // rewound for the read.
    zip_source_seek(src, 0, SEEK_END);
    zip_int64_t size = zip_source_tell(src);
    zip_source_seek(src, 0, SEEK_SET);
    if (size > 0) {
        out.resize(static_cast<std::size_t>(size));
        zip_int64_t got = zip_source_read(src, out.data(), out.size());
        if (got != size) {
            zip_source_close(src);
            zip_source_free(src);
            fail(ReadErrorCode::BadArchive, "cannot read the archive built in memory");
        }
    }
    zip_source_close(src);
    // Drops the reference taken by zip_source_keep.
    zip_source_free(src);
    return out;
}

}  // namespace mq::docx::zip

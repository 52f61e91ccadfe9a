// The archive writer, read back through our reader and through libzip itself.
#include "docx/zip.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <cstdlib>
#include <memory>
#include <random>

#include "docx/errors.h"
#include "docx/package.h"
#include "support/docx_builder.h"
#include "support/programs.h"

namespace mq::docx::zip {
namespace {

using testing::zip_of;

struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

Archive open_with_libzip(const std::string& bytes) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
    // ZIP_CHECKCONS: each local header must agree with its central record.
    zip_t* za = src ? zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err) : nullptr;
    if (src && !za) zip_source_free(src);
    zip_error_fini(&err);
    return Archive(za);
}

// One member as libzip sees it: its record, its bytes inflated (libzip checks
// them against the CRC-32 of the record) and its bytes as stored.
struct Seen {
    zip_stat_t st;  // its name pointed into the closed archive
    std::string name;
    std::string data;
    std::string compressed;
    bool read = false;  // both reads succeeded
};

std::string read_member(zip_t* za, zip_uint64_t index, zip_flags_t flags, bool& ok) {
    std::string out;
    zip_file_t* f = zip_fopen_index(za, index, flags);
    if (!f) return ok = false, out;
    char buffer[8192];
    zip_int64_t n;
    while ((n = zip_fread(f, buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    if (n < 0) ok = false;
    zip_fclose(f);
    return out;
}

std::vector<Seen> seen_by_libzip(const std::string& bytes) {
    Archive za = open_with_libzip(bytes);
    if (!za) return {};
    std::vector<Seen> out;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za.get(), 0); ++i) {
        const auto idx = static_cast<zip_uint64_t>(i);
        Seen s;
        if (zip_stat_index(za.get(), idx, 0, &s.st) == 0) s.name = s.st.name;
        s.st.name = nullptr;
        s.read = true;
        s.data = read_member(za.get(), idx, 0, s.read);
        s.compressed = read_member(za.get(), idx, ZIP_FL_COMPRESSED, s.read);
        out.push_back(std::move(s));
    }
    return out;
}

Member member(std::string name, std::string data, std::uint16_t method = DEFLATED) {
    Member m;
    m.name = std::move(name);
    m.data = std::move(data);
    m.method = method;
    return m;
}

std::string random_bytes(std::size_t n) {
    std::mt19937 rng(7);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng());
    return out;
}

std::string long_xml() {
    std::string out = "<w:body>";
    for (int i = 0; i < 6000; ++i)
        out += "<w:p><w:r><w:t>Paragraph " + std::to_string(i) + " of a long paper.</w:t></w:r></w:p>";
    return out + "</w:body>";
}

TEST(ZipWrite, EveryKindOfMemberReadsBackWithItsRecord) {
    struct Case {
        Member m;
        zip_int32_t method;     // as written
        double max_ratio;       // compressed size over inflated size, at most
    };
    const std::vector<Case> cases = {
        {member("empty.xml", ""), ZIP_CM_DEFLATE, 0},
        {member("one.txt", "a"), ZIP_CM_DEFLATE, 0},
        {member("long.xml", long_xml()), ZIP_CM_DEFLATE, 0.1},
        // More than one read buffer of our reader and libzip's; deflate
        // cannot shrink it and must not grow it by more than its block heads.
        {member("random.bin", random_bytes(200000)), ZIP_CM_DEFLATE, 1.001},
        {member("stored.txt", std::string(3000, 's'), STORED), ZIP_CM_STORE, 1},
        {member("dir/", "", STORED), ZIP_CM_STORE, 1},
    };
    std::vector<Member> members;
    for (const Case& c : cases) members.push_back(c.m);
    const std::string bytes = write_archive(members);

    const std::vector<Member> ours = read_archive(bytes);
    const std::vector<Seen> theirs = seen_by_libzip(bytes);
    ASSERT_EQ(ours.size(), cases.size());
    ASSERT_EQ(theirs.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Member& want = cases[i].m;
        const Seen& s = theirs[i];
        SCOPED_TRACE(want.name);
        EXPECT_EQ(ours[i].name, want.name);
        EXPECT_EQ(ours[i].data, want.data);
        EXPECT_TRUE(s.read);
        EXPECT_EQ(s.data, want.data);
        EXPECT_EQ(s.name, want.name);
        EXPECT_EQ(s.st.comp_method, cases[i].method);
        EXPECT_EQ(s.st.size, want.data.size());
        EXPECT_EQ(s.st.comp_size, s.compressed.size());
        if (cases[i].max_ratio > 0) {
            EXPECT_LE(s.st.comp_size, cases[i].max_ratio * static_cast<double>(want.data.size()));
        }
    }
}

// Flips one bit of every copy of `crc` in the archive (local header and
// central record).
std::string with_crc_flipped(std::string bytes, std::uint32_t crc) {
    const std::string le{static_cast<char>(crc), static_cast<char>(crc >> 8), static_cast<char>(crc >> 16),
                         static_cast<char>(crc >> 24)};
    for (std::size_t at = 0; (at = bytes.find(le, at)) != std::string::npos; at += 4) bytes[at] ^= 1;
    return bytes;
}

TEST(ZipWrite, RecordedChecksumsAreTheMembersOwn) {
    const std::string text = long_xml();
    const std::string bytes = write_archive({member("long.xml", text)});
    const std::vector<Seen> seen = seen_by_libzip(bytes);
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_TRUE(seen[0].st.valid & ZIP_STAT_CRC);
    // The reader checks the inflated bytes against the record, so a wrong
    // checksum would not have read back above: a flipped one does not.
    EXPECT_EQ(seen[0].data, text);
    try {
        read_archive(with_crc_flipped(bytes, seen[0].st.crc));
        FAIL() << "a wrong checksum went unnoticed";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.code(), ReadErrorCode::BadArchive);
    }
}

TEST(ZipWrite, WrittenArchivePassesUnzipsTest) {
    const std::string unzip = ::mq::testing::program_on_path("unzip");
    if (unzip.empty()) GTEST_SKIP() << "unzip is not on PATH; its test of the archive not tried";
    const std::string path = testing::temp_path("written.zip");
    write_file_bytes(path, write_archive({member("empty.xml", ""), member("long.xml", long_xml()),
                                          member("random.bin", random_bytes(70000)),
                                          member("stored.txt", "kept as it is", STORED)}));
    const std::string cmd = "\"" + unzip + "\" -tq \"" + path + "\" >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// An archive whose deflated member libzip compressed itself, at a level of
// its own, so that its compressed bytes are not what write_archive would make.
std::string zip_deflated_by_libzip(const std::string& name, const std::string& data) {
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* src = zip_source_buffer_create(nullptr, 0, 0, &err);
    zip_t* za = zip_open_from_source(src, ZIP_TRUNCATE, &err);
    zip_error_fini(&err);
    zip_source_keep(src);
    zip_int64_t idx = zip_file_add(za, name.c_str(), zip_source_buffer(za, data.data(), data.size(), 0), 0);
    zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_DEFLATE, 1);
    zip_close(za);
    zip_source_open(src);
    zip_source_seek(src, 0, SEEK_END);
    std::string out(static_cast<std::size_t>(zip_source_tell(src)), '\0');
    zip_source_seek(src, 0, SEEK_SET);
    zip_source_read(src, out.data(), out.size());
    zip_source_close(src);
    zip_source_free(src);
    return out;
}

TEST(ZipWrite, MembersMarkedAsReadKeepTheSourceArchivesBytes) {
    const std::string source = zip_deflated_by_libzip("b.xml", long_xml());
    std::vector<Member> members = read_archive(source);
    ASSERT_EQ(members.size(), 1u);
    // The data of a member copied as read is not what is written.
    members[0].as_read = true;
    members[0].data = "ignored";
    members.push_back(member("a.xml", "<a>second</a>"));
    const std::string bytes = write_archive(members, source);
    const std::vector<Member> out = read_archive(bytes);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].data, long_xml());  // read back through its checksum
    EXPECT_EQ(out[1].data, "<a>second</a>");
    const std::vector<Seen> before = seen_by_libzip(source);
    const std::vector<Seen> after = seen_by_libzip(bytes);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0].compressed, before[0].compressed);
    EXPECT_EQ(after[0].st.crc, before[0].st.crc);
    // Our own deflating of the same text gives other bytes: the copy above is
    // the source's, not a new compression.
    EXPECT_NE(seen_by_libzip(write_archive({member("b.xml", long_xml())}))[0].compressed, before[0].compressed);
}

TEST(ZipWrite, MembersLibzipRefusesGiveAClearError) {
    Member stray = member("c.bin", "");
    stray.as_read = true;  // read from no archive
    const std::string source = zip_of({{"a.xml", "<a/>"}});
    struct Case {
        const char* what;
        std::vector<Member> members;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"as read from no archive", {stray}, "member 'c.bin' was not read from an archive"},
        // The second deflated source is refused after it is made: libzip
        // frees it, and the archive is abandoned.
        {"the same name twice", {member("a.xml", long_xml()), member("a.xml", "<a/>")}, "cannot add member 'a.xml'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            write_archive(c.members, source);
            FAIL() << "written";
        } catch (const ReadError& e) {
            EXPECT_EQ(e.code(), ReadErrorCode::BadArchive);
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace mq::docx::zip

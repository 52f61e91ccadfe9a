/*
 * Exercises the package layer of a .docx: opening the ZIP container, finding parts through
 * relationships, changing them, and saving, copying or moving the result. Inputs are mostly built
 * in memory by DocxBuilder or zip_of, opened with Package::open_bytes and checked again by reading
 * the saved bytes as an archive. Two promises run through the tests: a member that was not changed
 * is saved with its original bytes, and bad or oversized input ends in a ReadError with a fitting
 * code. The size tests build packages just over and just under each cap, so their numbers depend
 * on the constants of Package.
 */
#include "docx/package.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "core/fs.h"
#include "docx/errors.h"
#include "docx/opc.h"
#include "support/docx_builder.h"

namespace mq::docx {
namespace {

using testing::DocxBuilder;
using testing::zip_of;

const std::string BODY = "<w:p><w:r><w:t>Hello</w:t></w:r></w:p>";

// A map makes two packages comparable by content but forgets the order of members, and a repeated
// name would keep the last data. Tests that index the result with [] get an empty string for a
// missing name.
std::map<std::string, std::string> members_of(const std::string& bytes) {
    std::map<std::string, std::string> out;
    for (auto& m : zip::read_archive(bytes)) out[m.name] = m.data;
    return out;
}

TEST(PackageOpen, UntouchedPackageSavesEveryMemberByteIdentical) {
    DocxBuilder b;
    // The member in custom/ has a space in its name and no relationship or declared part behind
    // it, yet it has to survive the round trip.
    b.body(BODY).styles("<w:style w:type=\"paragraph\" w:styleId=\"A\"/>").member("custom/odd name.bin", "\x01\x02");
    std::string in = b.bytes();
    Package pkg = Package::open_bytes(in);
    pkg.main_part().root();               // parsed but not changed
    pkg.part("/word/styles.xml")->root();
    std::string out = pkg.save_bytes();
    auto before = members_of(in), after = members_of(out);
    EXPECT_EQ(before, after);
    // members_of ignores order, so the sequence of names is compared separately.
    std::vector<std::string> order_in, order_out;
    for (auto& m : zip::read_archive(in)) order_in.push_back(m.name);
    for (auto& m : zip::read_archive(out)) order_out.push_back(m.name);
    EXPECT_EQ(order_in, order_out);
}

TEST(PackageOpen, ChangedPartIsReserialisedOthersKept) {
    std::string in = DocxBuilder().body(BODY).styles("").bytes();
    Package pkg = Package::open_bytes(in);
    // Appending an element through the tree is enough to mark the part as changed; saving then
    // writes it from the tree instead of from the stored bytes.
    pkg.main_part().root().child(w("body")).append_new(w("p"));
    auto after = members_of(pkg.save_bytes());
    auto before = members_of(in);
    EXPECT_EQ(after["word/styles.xml"], before["word/styles.xml"]);
    EXPECT_NE(after["word/document.xml"], before["word/document.xml"]);
    EXPECT_EQ(after["word/document.xml"].rfind(
                  "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u);
}

// `code` is what a program can branch on, and `text` is a piece that must occur somewhere in the
// message for a person.
struct BadCase {
    const char* name;
    std::string bytes;
    ReadErrorCode code;
    const char* text;
};

TEST(PackageOpen, EachBadInputGivesACleanCause) {
    std::string ole = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1") + " rest of an encrypted file";
    // Each input breaks one thing. The name pair a.xml and A.XML clashes because part names are
    // compared without regard to case. The first 60 bytes of a good package lack the directory at
    // the end of a ZIP, so it counts as no archive at all. The entity in the DOCTYPE case is tiny:
    // the declaration itself is refused, not its expansion.
    std::vector<BadCase> cases = {
        {"text file", "just some text\n", ReadErrorCode::NotAZip, "not a ZIP archive"},
        {"empty file", "", ReadErrorCode::NotAZip, "empty"},
        {"OLE file", ole, ReadErrorCode::Encrypted, "OLE compound file"},
        {"no content types", DocxBuilder().body(BODY).without("[Content_Types].xml").bytes(),
         ReadErrorCode::NoContentTypes, "[Content_Types].xml"},
        {"no main relationship", DocxBuilder().body(BODY).without("_rels/.rels").bytes(), ReadErrorCode::NoMainPart,
         "no main document part"},
        {"main part missing", DocxBuilder().body(BODY).without("word/document.xml").bytes(),
         ReadErrorCode::NoMainPart, "missing"},
        {"doctype in document", DocxBuilder().document_xml("<!DOCTYPE x [<!ENTITY e \"e\">]><x>&e;</x>").bytes(),
         ReadErrorCode::BadXml, "DOCTYPE"},
        {"malformed document", DocxBuilder().document_xml("<w:document").bytes(), ReadErrorCode::BadXml,
         "/word/document.xml"},
        {"duplicate names", zip_of({{"a.xml", "1"}, {"A.XML", "2"}}), ReadErrorCode::BadArchive, "two members"},
        {"truncated zip", DocxBuilder().body(BODY).bytes().substr(0, 60), ReadErrorCode::NotAZip, "not a ZIP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Package::open_bytes(c.bytes);
            ADD_FAILURE() << "opened";
        } catch (const ReadError& e) {
            EXPECT_EQ(e.code(), c.code) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
            EXPECT_STREQ(e.kind(), "DocxReadError");
        }
    }
}

TEST(PackageOpen, StrictPackageFailsToOpenWithoutConversion) {
    // The relationship is well formed and its target exists, but its type is the Strict one, which
    // the package does not take for a main document. Opening does not convert by itself; that is a
    // separate step for the caller.
    std::string strict_rels =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://purl.oclc.org/ooxml/officeDocument/relationships/officeDocument\" "
        "Target=\"word/document.xml\"/></Relationships>";
    std::string bytes = DocxBuilder().body(BODY).without("_rels/.rels").member("_rels/.rels", strict_rels).bytes();
    try {
        Package::open_bytes(bytes);
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_EQ(e.code(), ReadErrorCode::NoMainPart);
    }
}

TEST(PackageOpen, CapsOnMemberCountAndInflatedSize) {
    std::vector<std::pair<std::string, std::string>> many;
    // The members are empty, so nothing but their number can be the reason for the refusal.
    for (int i = 0; i < 10001; ++i) many.emplace_back("m" + std::to_string(i), "");
    try {
        Package::open_bytes(zip_of(many));
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_EQ(e.code(), ReadErrorCode::TooLarge);
    }
    std::string big = zip_of({{"a", std::string(5000, 'x')}, {"b", std::string(5000, 'y')}});
    // The limits are given as member count, bytes in one member and bytes in all. Here 5000 is
    // over the 4096 allowed for one member.
    zip::Limits member_cap{10, 4096, 1 << 20};
    EXPECT_THROW(zip::read_archive(big, member_cap), ReadError);
    // Each member is now far below its own limit, but 5000 + 5000 passes the total of 8000.
    zip::Limits total_cap{10, 1 << 20, 8000};
    try {
        zip::read_archive(big, total_cap);
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_EQ(e.code(), ReadErrorCode::TooLarge);
        EXPECT_NE(std::string(e.what()).find("inflates"), std::string::npos);
    }
}

TEST(PackageOpen, XmlPartsAreBoundedByTheirBytesAndTheirMarkup) {
    // Counted as the member inflates, whatever the archive declares; a
    // picture may be larger than an XML part.
    std::string doc = zip_of({{"word/document.xml", std::string(5000, ' ')}, {"media/a.bin", std::string(5000, 'y')}});
    zip::Limits xml_cap;
    // Both members have 5000 bytes, and the message has to name the XML one. Raising the limit to
    // 8192 lets both through.
    xml_cap.max_xml_member_size = 4096;
    try {
        zip::read_archive(doc, xml_cap);
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_EQ(e.code(), ReadErrorCode::TooLarge);
        EXPECT_EQ(std::string(e.what()).rfind("/word/document.xml is larger than", 0), 0u) << e.what();
    }
    xml_cap.max_xml_member_size = 8192;
    EXPECT_EQ(zip::read_archive(doc, xml_cap).size(), 2u);

    // Millions of tiny paragraphs: a small XML part whose tree would take
    // gigabytes is refused before it is parsed.
    std::string many;
    many.reserve(6 * (Package::MAX_XML_TAGS + 1));
    // The loop runs to the cap inclusive, which makes one tag too many. At 6 bytes each that is
    // about 24 MB, well below the 64 MiB allowed for an XML part, so the count of tags is what
    // refuses it.
    for (std::uint64_t i = 0; i <= Package::MAX_XML_TAGS; ++i) many += "<w:p/>";
    try {
        Package::open_bytes(DocxBuilder().body(many).bytes());
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_EQ(e.code(), ReadErrorCode::TooLarge);
        EXPECT_EQ(std::string(e.what()).rfind("/word/document.xml is larger than a paper needs", 0), 0u) << e.what();
    }
}

// The tags of every XML member of `package`, counted as "<".
std::uint64_t tags_in(const std::string& package) {
    // A closing tag also starts with "<", so an element with content counts twice and a
    // self-closing one once. The package tests rely on this matching the way the cap is counted.
    std::uint64_t n = 0;
    for (const zip::Member& m : zip::read_archive(package))
        if (zip::is_xml_member(m.name)) n += static_cast<std::uint64_t>(std::count(m.data.begin(), m.data.end(), '<'));
    return n;
}

std::string repeated(std::string_view piece, std::uint64_t n) {
    std::string out;
    out.reserve(piece.size() * n);
    for (std::uint64_t i = 0; i < n; ++i) out += piece;
    return out;
}

// Whether the package opens; a refusal must be for its size.
::testing::AssertionResult opens(const std::string& package, const std::string& over = {}) {
    try {
        Package::open_bytes(package);
        return ::testing::AssertionSuccess();
    } catch (const ReadError& e) {
        if (e.code() != ReadErrorCode::TooLarge || std::string(e.what()).find(over) == std::string::npos)
            return ::testing::AssertionFailure() << "refused otherwise: " << e.what();
        return ::testing::AssertionFailure() << e.what();
    }
}

TEST(PackageOpen, PartsUnderTheTagCapEachAddUpPastIt) {
    // Half the cap in the main part and half in the styles, to the tag:
    // each part alone is far under it, the package at it opens and one
    // tag more is refused.
    const auto package = [](std::uint64_t extra) {
        // The three quarters of the cap written here leave a quarter for `extra`. Each added
        // <w:b/> is exactly one tag, so the total can be set to the tag.
        return DocxBuilder()
            .body(repeated("<w:r/>", Package::MAX_XML_TAGS / 2))
            .styles(repeated("<w:b/>", Package::MAX_XML_TAGS / 4 + extra))
            .bytes();
    };
    const std::uint64_t base = tags_in(package(0));
    // The subtraction below is unsigned; with a base above the cap it would wrap round to a huge
    // number of tags.
    ASSERT_LT(base, Package::MAX_XML_TAGS);
    // The base includes the wrapping elements and the other XML members that the builder adds. The
    // room is therefore a little under 1,000,000, which brings the styles to about 2,000,000 tags,
    // like the body.
    const std::uint64_t room = Package::MAX_XML_TAGS - base;
    EXPECT_TRUE(opens(package(room)));
    EXPECT_FALSE(opens(package(room + 1), "the package holds more than 4000000 XML tags"));
}

TEST(PackageOpen, AttributesParagraphsAndTextOfAllPartsAreBounded) {
    // Each split over the main part and a header, each part under the cap
    // alone: real papers hold some forty times less.
    const auto split = [](const std::string& body_piece, const std::string& header_piece, std::uint64_t n) {
        // Both parts get n / 2 + 1 pieces, so an even n yields n + 2 in all: just past a cap that
        // n itself would only reach.
        DocxBuilder b;
        b.header(repeated(header_piece, n / 2 + 1));
        return b.body(repeated(body_piece, n / 2 + 1)).bytes();
    };
    // The leading space lets the four attributes be put straight behind an element name.
    const std::string attrs = " a=\"1\" b=\"2\" c=\"3\" d=\"4\"";
    // Attributes: 250,002 elements of four make 1,000,008. The fitting case hangs them on runs,
    // since 125,002 paragraphs would pass the paragraph cap. Paragraphs: 100,002 against 99,992.
    // Text: 9 MiB in each part make 18 MiB, while the fitting case has 15 MiB in the body and
    // empty paragraphs in the header.
    const struct {
        const char* what;
        std::string over, under;
        const char* message;
    } cases[] = {
        {"attributes", split("<w:p><w:pPr" + attrs + "/></w:p>", "<w:p><w:pPr" + attrs + "/></w:p>",
                             Package::MAX_XML_ATTRIBUTES / 4),
         split("<w:r" + attrs + "/>", "<w:r" + attrs + "/>", Package::MAX_XML_ATTRIBUTES / 8),
         "the package holds more than 1000000 XML attributes"},
        {"paragraphs", split("<w:p/>", "<w:p/>", Package::MAX_XML_PARAGRAPHS),
         split("<w:p/>", "<w:p/>", Package::MAX_XML_PARAGRAPHS - 10), "the package holds more than 100000 paragraphs"},
        {"text", split("<w:p><w:r><w:t>" + std::string(1 << 20, 'x') + "</w:t></w:r></w:p>",
                       "<w:p><w:r><w:t>" + std::string(1 << 20, 'y') + "</w:t></w:r></w:p>", 16),
         split("<w:p><w:r><w:t>" + std::string(1 << 20, 'x') + "</w:t></w:r></w:p>", "<w:p/>", 28),
         "the package holds more than 16 MiB of text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(opens(c.over, c.message));
        EXPECT_TRUE(opens(c.under));
    }
}

TEST(PackageOpen, AMemberLargerThanItsHeadersSayIsCountedAsItInflates) {
    // Both headers of the member claim 100 bytes; it inflates to 5,000.
    std::string zip = zip_of({{"a.bin", std::string(5000, 'x')}});
    // Overwrites the four-byte uncompressed size, which a ZIP stores with its lowest byte first,
    // so 100, 0, 0, 0 reads as 100. The lambda returns nothing because ASSERT_NE needs a void
    // function.
    const auto declare = [&zip](std::string_view signature, std::size_t size_at) {
        const std::size_t at = zip.find(signature);
        ASSERT_NE(at, std::string::npos);
        const unsigned char small[4] = {100, 0, 0, 0};
        zip.replace(at + size_at, 4, reinterpret_cast<const char*>(small), 4);
    };
    // The size lies 22 bytes into the local header and 24 bytes into the central one. Both are
    // changed so that neither gives the real size away.
    declare("PK\x03\x04", 22);
    declare("PK\x01\x02", 24);
    try {
        // The declared 100 bytes would pass this limit easily; the refusal has to come from
        // counting the 5000 bytes that really come out, one more than allowed.
        zip::read_archive(zip, zip::Limits{10, 4999, 1 << 20});
        ADD_FAILURE() << "read past the cap";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.code(), ReadErrorCode::TooLarge) << e.what();
        EXPECT_EQ(std::string(e.what()).rfind("/a.bin is larger than", 0), 0u) << e.what();
    }
    // A member of exactly the limit is accepted, and its data is complete and not cut at the
    // declared 100 bytes.
    const std::vector<zip::Member> read = zip::read_archive(zip, zip::Limits{10, 5000, 1 << 20});
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].data, std::string(5000, 'x'));
}

// A package of its table, its relationships and a main part `main_name`,
// with `extra` markup inside the table's and the relationships' roots.
std::string package_with(const std::string& main_name, const std::string& main_xml, const std::string& types_extra,
                         const std::string& rels_extra) {
    // The Override declares the main part by its full name, so its type does not depend on the
    // extension. The extra markup goes before the closing tag, which keeps the table well formed.
    const std::string types = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                              "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package."
                              "relationships+xml\"/><Override PartName=\"/" +
                              main_name + "\" ContentType=\"" + std::string(ctype::document) + "\"/>" + types_extra +
                              "</Types>";
    const std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                             "<Relationship Id=\"rId1\" Type=\"" + std::string(reltype::office_document) +
                             "\" Target=\"" + main_name + "\"/>" + rels_extra + "</Relationships>";
    return zip_of({{"[Content_Types].xml", types}, {"_rels/.rels", rels}, {main_name, main_xml}});
}

TEST(PackageOpen, EveryXmlMemberCountsAgainstTheCapsWhateverItsName) {
    const std::string main = "<w:document xmlns:w=\"" + std::string(ns::w) + "\"><w:body/></w:document>";
    // One tag over the cap, at 4 bytes each about 16 MB, so again the number of tags and not the
    // size in bytes is at fault.
    std::string tags;
    tags.reserve(4 * (Package::MAX_XML_TAGS + 1));
    for (std::uint64_t i = 0; i <= Package::MAX_XML_TAGS; ++i) tags += "<x/>";
    // A main part not named .xml, found through the relationships, and
    // inflating past the XML cap.
    std::string big = main;
    // The spaces fill the document up to exactly 64 MiB + 1 byte. They add no tags and go between
    // two elements, so the XML stays well formed and only the byte limit is broken.
    big.insert(big.find("<w:body/>"), (64u << 20) + 1 - big.size(), ' ');
    const struct {
        const char* what;
        std::string package;
        const char* message;
    } cases[] = {
        {"table", package_with("word/document.xml", main, tags, ""), "/[Content_Types].xml is larger than a paper needs"},
        {"relationships", package_with("word/document.xml", main, "", tags), "/_rels/.rels is larger than a paper needs"},
        {"main part by another name", package_with("word/document.dat", big, "", ""),
         "/word/document.dat is larger than 64 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Package::open_bytes(c.package);
            ADD_FAILURE() << "opened";
        } catch (const ReadError& e) {
            EXPECT_EQ(e.code(), ReadErrorCode::TooLarge);
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
    // The same unusual name with a small document opens, so the name was not what the case above
    // was refused for.
    EXPECT_EQ(Package::open_bytes(package_with("word/document.dat", main, "", "")).main_part().name(),
              "/word/document.dat");
}

TEST(PackageOpen, AStylePartOverTheTagCapFailsTheOpeningAndStaysFailed) {
    // Counted before any part is parsed, so the read never starts on a
    // package whose style part cannot be held.
    std::string many;
    many.reserve(6 * (Package::MAX_XML_TAGS + 1));
    for (std::uint64_t i = 0; i <= Package::MAX_XML_TAGS; ++i) many += "<w:b/>";
    try {
        // The body is one short paragraph and nothing asks for the styles, yet the opening itself
        // has to fail.
        Package::open_bytes(DocxBuilder().body(BODY).styles(many).bytes());
        FAIL() << "opened";
    } catch (const ReadError& e) {
        EXPECT_EQ(e.code(), ReadErrorCode::TooLarge);
        EXPECT_EQ(std::string(e.what()).rfind("/word/styles.xml is larger than a paper needs", 0), 0u) << e.what();
    }
    // A part that does not parse is not parsed again on every question.
    DocxBuilder b;
    b.body(BODY).part("/word/x.xml", "application/xml", "<a><b></a>");
    // The package opens although x.xml closes its elements in the wrong order: a part is parsed
    // when its root is first asked for, not at opening.
    Package pkg = Package::open_bytes(b.bytes());
    Part* x = pkg.part("/word/x.xml");
    EXPECT_THROW(x->root(), ReadError);
    // Replacing the bytes clears the earlier failure, so the next root() parses again.
    x->set_bytes("<a/>");  // but new bytes are
    EXPECT_EQ(x->root().local_name(), "a");
}

TEST(PackageOpen, AFileIsLookedAtBeforeItIsRead) {
    // The file is judged by kind and size first, so that a huge file, a pipe or a device can be
    // refused without reading its content.
    const std::string dir = testing::temp_path("looked-at");
    std::filesystem::create_directories(dir);
    write_file_bytes(dir + "/zeros.docx", std::string(1 << 20, '\0'));
    write_file_bytes(dir + "/empty.docx", "");
    {
        // 3 GiB of zeros, sparse: refused by its size, nothing read.
        const int fd = ::open((dir + "/huge.docx").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        // Extending the file this way takes up no real disk space. The constant is a long long
        // because 3 << 30 does not fit in an int.
        ASSERT_EQ(::ftruncate(fd, 3ll << 30), 0);
        ::close(fd);
    }
    // Opening a pipe for reading normally waits until something writes to it, and nothing here
    // ever does. A reader that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((dir + "/pipe.docx").c_str(), 0600), 0);
    const struct {
        const char* name;
        ReadErrorCode code;
        const char* message;
    } cases[] = {
        {"zeros.docx", ReadErrorCode::NotAZip, "the file is not a ZIP archive (Not a zip archive)"},
        {"empty.docx", ReadErrorCode::NotAZip, "the file is empty"},
        {"huge.docx", ReadErrorCode::TooLarge, "the file is larger than 512 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            Package::open(dir + "/" + c.name);
            ADD_FAILURE() << "opened";
        } catch (const ReadError& e) {
            EXPECT_EQ(e.code(), c.code);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(Package::open(dir + "/pipe.docx"), NotARegularFileError);  // and never blocks
    // This device never ends, so reading to the end would not finish either.
    EXPECT_THROW(Package::open("/dev/zero"), NotARegularFileError);
    // An ordinary file in the same folder still opens, so the checks refuse none but the wrong
    // kinds.
    write_file_bytes(dir + "/real.docx", DocxBuilder().body(BODY).bytes());
    EXPECT_EQ(Package::open(dir + "/real.docx").main_part().name(), "/word/document.xml");
    std::filesystem::remove_all(dir);
}

// Sets the "encrypted" flag of every member, in local and central headers.
std::string with_encryption_flag(std::string zip) {
    // Bit 0 of the flags marks a member as encrypted. The flags lie 6 bytes into a local header
    // and 8 bytes into a central one. Stepping on by 4 after each hit moves past the signature, so
    // the search does not find the same one again.
    for (std::size_t at = 0; (at = zip.find("PK\x03\x04", at)) != std::string::npos; at += 4) zip[at + 6] |= 1;
    for (std::size_t at = 0; (at = zip.find("PK\x01\x02", at)) != std::string::npos; at += 4) zip[at + 8] |= 1;
    return zip;
}

TEST(PackageOpen, EncryptedMembersAreRefused) {
    try {
        // The data itself is left as it was; the flag alone must lead to the refusal, under the
        // same code as an OLE file.
        Package::open_bytes(with_encryption_flag(DocxBuilder().body(BODY).bytes()));
        FAIL();
    } catch (const ReadError& e) {
        EXPECT_EQ(e.code(), ReadErrorCode::Encrypted) << e.what();
    }
}

TEST(PackageOpen, DamagedBytesNeverCrash) {
    const std::string good = DocxBuilder().body(BODY).styles("<w:style w:styleId=\"A\"/>").bytes();
    // A fixed start value makes the damage the same on each run, so a failing round can be
    // repeated.
    unsigned seed = 12345;
    for (int round = 0; round < 300; ++round) {
        std::string bad = good;
        for (int k = 0; k < 4; ++k) {
            // Unsigned arithmetic wraps round by definition, which this generator relies on. The
            // position is taken from the bits above the lowest eight and the new byte from the top
            // eight.
            seed = seed * 1103515245u + 12345u;
            bad[(seed >> 8) % bad.size()] = static_cast<char>(seed >> 24);
        }
        try {
            // Opening may fail or succeed, as some damage hits bytes that do not matter. An
            // exception other than ReadError leaves the test and fails it.
            Package pkg = Package::open_bytes(bad);
            // Damage inside a part may show only when it is parsed. The inner catch lets the
            // remaining parts be tried and the package be saved even so.
            for (Part* p : pkg.parts()) {
                try {
                    p->root();
                } catch (const ReadError&) {
                }
            }
            (void)pkg.save_bytes();
        } catch (const ReadError&) {
        }
    }
}

TEST(PackageOpen, MissingFileIsAnOsError) {
    try {
        Package::open("/nonexistent/paper.docx");
        FAIL();
    } catch (const FileNotFoundError& e) {
        EXPECT_STREQ(e.what(), "[Errno 2] No such file or directory: '/nonexistent/paper.docx'");
    }
    // An empty path is reported like a missing file, not as an empty or broken package.
    EXPECT_THROW(Package::open(""), FileNotFoundError);
}

TEST(PackageRelationships, ResolveRelativeNeverAboveRootNorExternal) {
    // A relative target starts from the folder of the source part: media/a.png seen from
    // /word/document.xml lies in /word/. A leading slash starts from the root, and "/" as the
    // source stands for the package itself.
    EXPECT_EQ(resolve_target("/word/document.xml", "media/a.png"), "/word/media/a.png");
    EXPECT_EQ(resolve_target("/word/document.xml", "../customXml/item1.xml"), "/customXml/item1.xml");
    EXPECT_EQ(resolve_target("/word/document.xml", "/word/x.xml"), "/word/x.xml");
    EXPECT_EQ(resolve_target("/", "word/document.xml"), "/word/document.xml");
    // The first .. leads from /word to the root and the second would leave it, so there is no
    // result instead of a name cut off at the root.
    EXPECT_EQ(resolve_target("/word/document.xml", "../../etc/passwd"), std::nullopt);
    // The reverse of resolve_target: the shortest way from the source's folder, with .. where the
    // target lies in another one.
    EXPECT_EQ(relative_target("/word/document.xml", "/word/header1.xml"), "header1.xml");
    EXPECT_EQ(relative_target("/word/document.xml", "/customXml/a.xml"), "../customXml/a.xml");
    EXPECT_EQ(rels_part_name("/word/document.xml"), "/word/_rels/document.xml.rels");
    EXPECT_EQ(rels_source("/_rels/.rels"), "/");
    EXPECT_EQ(rels_source("/word/_rels/document.xml.rels"), "/word/document.xml");

    DocxBuilder b;
    b.body(BODY);
    b.part("/word/a.xml", "application/xml", "<a/>", "urn:type:one");
    b.part("/word/b.xml", "application/xml", "<b/>", "urn:type:two");
    b.part("/word/c.xml", "application/xml", "<c/>", "urn:type:two");
    b.part("/word/gone.xml", "application/xml", "<g/>", "urn:type:gone");
    // Takes the member out but leaves the relationship, which now points to nothing. Such a
    // relationship counts as None below, like a type that is not there.
    b.without("word/gone.xml");
    Package pkg = Package::open_bytes(b.bytes());
    Part& main = pkg.main_part();
    EXPECT_EQ(pkg.find_related(main, "urn:type:one").part->name(), "/word/a.xml");
    EXPECT_EQ(pkg.find_related(main, "urn:type:two").status, Lookup::Several);
    EXPECT_EQ(pkg.find_related(main, "urn:type:gone").status, Lookup::None);
    EXPECT_EQ(pkg.find_related(main, "urn:none").status, Lookup::None);
    // find_related reports that there are several, but related_part has to return one part and
    // throws rather than pick.
    EXPECT_THROW(pkg.related_part(main, "urn:type:two"), ReadError);
    // Read as an internal target this would lead to the existing /word/a.xml, so None shows that
    // external relationships are left out.
    pkg.add_external_relationship(main, "../word/a.xml", "urn:type:ext");
    EXPECT_EQ(pkg.find_related(main, "urn:type:ext").status, Lookup::None);
    // Parts are found whatever the case of the letters, and the answer carries the name as it is
    // stored.
    EXPECT_EQ(pkg.part("/WORD/A.XML")->name(), "/word/a.xml");
}

// Lookups are kept between calls: a relationship or a part added later
// must still be seen.
TEST(PackageLookup, RelatedPartFollowsAddedRelationshipsAndParts) {
    DocxBuilder b;
    b.body(BODY);
    b.part("/word/gone.xml", "application/xml", "<g/>", "urn:type:late");
    b.without("word/gone.xml");
    Package pkg = Package::open_bytes(b.bytes());
    Part& main = pkg.main_part();
    // These two misses have to come first: they fill whatever the lookup keeps, so the later calls
    // show that a stored None does not outlive a change.
    EXPECT_EQ(pkg.find_related(main, "urn:type:new").status, Lookup::None);
    EXPECT_EQ(pkg.find_related(main, "urn:type:late").status, Lookup::None);

    Part& added = pkg.add_part("/word/new.xml", "application/xml", "<n/>");
    pkg.add_relationship(main, added, "urn:type:new");
    EXPECT_EQ(pkg.find_related(main, "urn:type:new").part, &added);
    // The part a dangling relationship names, added afterwards.
    Part& late = pkg.add_part("/word/gone.xml", "application/xml", "<g/>");
    // No relationship was added for this type; the new part alone turns the dangling one into a
    // match.
    EXPECT_EQ(pkg.find_related(main, "urn:type:late").part, &late);
    // The type now leads to two different parts, so the single answer of a moment ago has to give
    // way.
    pkg.add_relationship(main, late, "urn:type:new");
    EXPECT_EQ(pkg.find_related(main, "urn:type:new").status, Lookup::Several);

    // A moved package answers for its own parts.
    Package moved = std::move(pkg);
    // The reference taken before the move is still valid: moving a package keeps its parts at
    // their addresses.
    EXPECT_EQ(moved.find_related(moved.main_part(), "urn:type:late").part, &late);
}

TEST(PackageEdit, AddedPartRelationshipAndOverrideSurviveSaving) {
    Package pkg = Package::open_bytes(DocxBuilder().body(BODY).bytes());
    Part& comments = pkg.add_part("/word/comments.xml", ctype::comments, "<w:comments/>");
    // The name differs from the existing part in case alone, which makes it the same part, so
    // adding it is an error of the caller.
    EXPECT_THROW(pkg.add_part("/word/COMMENTS.xml", ctype::comments, ""), ValueError);
    std::string id = pkg.add_relationship(pkg.main_part(), comments, reltype::comments);
    EXPECT_EQ(id, "rId1");  // the builder's ids are "rIdB<n>"
    // There is no header yet, so numbering starts at 1.
    EXPECT_EQ(pkg.next_part_name("/word/header", ".xml"), "/word/header1.xml");
    // Opening the saved bytes afresh shows that the part, its content type and its relationship
    // were all written out and not merely kept in memory.
    Package again = Package::open_bytes(pkg.save_bytes());
    ASSERT_TRUE(again.part("/word/comments.xml"));
    EXPECT_EQ(again.part("/word/comments.xml")->content_type(), ctype::comments);
    EXPECT_EQ(again.find_related(again.main_part(), reltype::comments).part->name(), "/word/comments.xml");
}

TEST(PackageSave, WritesFileAndReportsOsErrors) {
    Package pkg = Package::open_bytes(DocxBuilder().body(BODY).bytes());
    std::string path = testing::temp_path("out.docx");
    pkg.save(path);
    EXPECT_EQ(members_of(read_file_bytes(path)), members_of(pkg.save_bytes()));
    try {
        pkg.save("/nonexistent-folder/out.docx");
        FAIL();
    } catch (const OSError& e) {
        EXPECT_STREQ(e.what(), "[Errno 2] No such file or directory: '/nonexistent-folder/out.docx'");
    }
}

// The names in a folder, sorted.
std::vector<std::string> entries_of(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PackageSave, AtomicSaveReplacesWholeOrLeavesTheEarlierFile) {
    Package pkg = Package::open_bytes(DocxBuilder().body(BODY).bytes());
    const std::string path = testing::temp_path("copy.docx");
    // The whole folder is compared below, so it must hold nothing but what this test puts there.
    const std::string dir = path.substr(0, path.rfind('/'));
    write_file_bytes(path, "earlier");
    ::chmod(path.c_str(), 0640);
    pkg.save_atomic(path);
    EXPECT_EQ(members_of(read_file_bytes(path)), members_of(pkg.save_bytes()));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The file now has new content but keeps the permissions of the one it replaced.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The copy is the single entry left; a temporary file that stayed behind would show up here.
    EXPECT_EQ(entries_of(dir), std::vector<std::string>{"copy.docx"});

    // A folder in the way: the rename fails, nothing else in the folder changes.
    const std::string blocked = dir + "/blocked.docx";
    // A file cannot be renamed over a folder, so the save fails at its last step, after the new
    // content has been written elsewhere. The file inside shows that the folder was not cleared to
    // make way.
    std::filesystem::create_directory(blocked);
    write_file_bytes(blocked + "/inside", "kept");
    EXPECT_THROW(pkg.save_atomic(blocked), OSError);
    EXPECT_EQ(entries_of(dir), (std::vector<std::string>{"blocked.docx", "copy.docx"}));
    EXPECT_EQ(read_file_bytes(blocked + "/inside"), "kept");
    try {
        pkg.save_atomic("/nonexistent-folder/out.docx");
        FAIL();
    } catch (const OSError& e) {
        EXPECT_STREQ(e.what(), "[Errno 2] No such file or directory: '/nonexistent-folder/out.docx'");
    }
}

TEST(PackageSave, MovedPackageSavesItsUnchangedMembers) {
    std::string in = DocxBuilder().body(BODY).styles("").member("custom/x.bin", "\x01\x02").bytes();
    Package opened = Package::open_bytes(in);
    Package moved = std::move(opened);
    Package assigned = Package::open_bytes(DocxBuilder().body(BODY).bytes());
    // The target already has members of its own, which must be replaced completely by those that
    // were moved in. After two moves, saving still needs the original bytes of the unchanged
    // members.
    assigned = std::move(moved);
    // With one part changed, the save has to combine a part written from its tree with members
    // taken over from the archive.
    assigned.main_part().root().child(w("body")).append_new(w("p"));
    auto after = members_of(assigned.save_bytes());
    auto before = members_of(in);
    EXPECT_NE(after["word/document.xml"], before["word/document.xml"]);
    // The changed part is removed from both sides so that all the other members can be compared at
    // once.
    after.erase("word/document.xml");
    before.erase("word/document.xml");
    EXPECT_EQ(after, before);
}

TEST(PackageCopy, CopyStartsFromTheSameContentAndChangesStayApart) {
    std::string in = DocxBuilder().body(BODY).styles("<w:style w:type=\"paragraph\" w:styleId=\"A\"/>").bytes();
    Package original = Package::open_bytes(in);
    Package copy = original.copy();
    // Each part refers back to its package. In a copy that has to be the copy, or a change would
    // be reported to the original.
    EXPECT_EQ(&copy.main_part().package(), &copy);
    ASSERT_NE(copy.part("/word/styles.xml"), nullptr);
    EXPECT_NE(copy.part("/word/styles.xml"), original.part("/word/styles.xml"));

    // A change to the original (as a reader makes) leaves the copy as read.
    original.main_part().root().child(w("body")).append_new(w("p"));
    original.add_part("/word/extra.xml", "application/xml", "<x/>");
    EXPECT_EQ(members_of(copy.save_bytes()), members_of(in));
    EXPECT_EQ(copy.part("/word/extra.xml"), nullptr);

    // And one to the copy leaves the original.
    const std::string original_saved = original.save_bytes();
    copy.part("/word/styles.xml")->root().append_new(w("docDefaults"));
    copy.main_part().rels().add("urn:x", "x.xml", true);
    EXPECT_EQ(members_of(original.save_bytes()), members_of(original_saved));
    auto copied = members_of(copy.save_bytes());
    EXPECT_NE(copied["word/styles.xml"], members_of(in)["word/styles.xml"]);
    // Adding a relationship changes the relationships of the main part, not its XML, which keeps
    // its original bytes.
    EXPECT_EQ(copied["word/document.xml"], members_of(in)["word/document.xml"]);
}

TEST(PackageChangeMark, ParsingLeavesItAndEveryKindOfChangeMovesIt) {
    const std::string in = DocxBuilder().body(BODY).styles("").bytes();
    // The loop below applies each change twice to one package, so it must still be a change the
    // second time. That is why the part name is worked out anew on each call.
    const std::vector<std::pair<const char*, std::function<void(Package&)>>> changes{
        {"tree edit", [](Package& p) { p.main_part().root().child(w("body")).append_new(w("p")); }},
        {"bytes replaced", [](Package& p) { p.part("/word/styles.xml")->set_bytes("<w:styles/>"); }},
        {"part added",
         [](Package& p) { p.add_part(p.next_part_name("/word/extra", ".bin"), "application/octet-stream", "x"); }},
        {"relationship added", [](Package& p) { p.main_part().rels().add("urn:x", "x.xml", true); }},
        {"package relationship added", [](Package& p) { p.package_rels().add("urn:x", "x.xml", true); }},
        {"content type changed",
         [](Package& p) {
             // Switches between two types: the first call sets application/xml and the second
             // finds it and sets text/xml. Setting the same type twice might be no change at all.
             const bool xml = p.content_types().lookup("/word/x.xml") == "application/xml";
             p.add_override("/word/x.xml", xml ? "text/xml" : "application/xml");
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        Package pkg = Package::open_bytes(in);
        const std::uint64_t opened = pkg.change_mark();
        // Parsing builds a tree inside the part but does not alter the content, so the mark has to
        // stay where it was.
        pkg.part("/word/styles.xml")->root();
        EXPECT_EQ(pkg.change_mark(), opened);
        change(pkg);
        const std::uint64_t changed = pkg.change_mark();
        EXPECT_NE(changed, opened);
        change(pkg);  // a second change of the same kind moves it again
        // For the replaced bytes the second call passes the same text again, and that must move
        // the mark as well.
        EXPECT_NE(pkg.change_mark(), changed);
    }
}

TEST(PackageMove, PartsFollowTheirPackage) {
    Package a = Package::open_bytes(DocxBuilder().body(BODY).bytes());
    Package b = std::move(a);
    // The part's reference to its package has to be renewed by the move, or it would still lead to
    // the emptied object.
    EXPECT_EQ(&b.main_part().package(), &b);
}

}  // namespace
}  // namespace mq::docx

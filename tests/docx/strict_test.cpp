/*
 * Checks the conversion of Strict OOXML packages into the Transitional form that Document can
 * open. strict_members() describes a small strict package, zip::write_archive turns it into bytes,
 * and normalize_strict_ooxml_bytes rewrites the namespace names in its XML members. The tests go
 * from the sorted name table, through the rewriting of a single string, to a whole archive that is
 * compared member by member and then opened. An empty result means there was nothing to convert or
 * the input could not be read.
 */
#include "docx/strict.h"

#include <gtest/gtest.h>

#include "docx/document.h"
#include "docx/errors.h"
#include "docx/zip.h"
#include "support/docx_builder.h"

namespace mq::docx {
namespace {

const std::string S = "http://purl.oclc.org/ooxml";

// The time is an even second, which zip's two-second DOS timestamps can hold exactly, so it can be
// compared after a round trip.
zip::Member member(std::string name, std::string data, std::uint16_t method = zip::DEFLATED) {
    zip::Member m;
    m.name = std::move(name);
    m.data = std::move(data);
    m.method = method;
    m.mtime = 1262304000;  // 2010-01-01
    return m;
}

// The order matters, since the package test picks members by index: 3 is a stored image and 4 a
// ".bak" file, both holding a strict name that must survive, and 5 has its extension in capitals
// and must still be converted.
std::vector<zip::Member> strict_members() {
    return {
        member("[Content_Types].xml",
               "<Types xmlns=\"" + S + "/package/2006/content-types\"><Default Extension=\"rels\" "
               "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
               "ContentType=\"application/xml\"/><Override PartName=\"/word/document.xml\" ContentType=\"application/"
               "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"),
        member("_rels/.rels", "<Relationships xmlns=\"" + S + "/package/2006/relationships\"><Relationship Id=\"rId1\" "
               "Type=\"" + S + "/officeDocument/relationships/officeDocument\" Target=\"word/document.xml\"/>"
               "</Relationships>"),
        member("word/document.xml",
               "<w:document xmlns:w=\"" + S + "/wordprocessingml/main\" xmlns:m=\"" + S + "/officeDocument/math\">"
               "<w:body><w:p><w:r><w:t>" + S + "/drawingml/chartDrawing</w:t></w:r></w:p><w:sectPr><w:pgMar "
               "w:top=\"54pt\" w:left=\"1in\"/></w:sectPr></w:body></w:document>"),
        member("word/media/image1.png", "PNG " + S + "/wordprocessingml/main", zip::STORED),
        member("word/backup.xml.bak", S + "/wordprocessingml/main"),
        member("customXml/ITEM1.XML", "<a xmlns=\"" + S + "/officeDocument/unlisted/tail\"/>"),
    };
}

TEST(Strict, SortedOrderIsLongestFirstStable) {
    const auto& sorted = strict_ns_sorted();
    // Row numbers count from 1, hence the subtraction below. Names of equal length keep their
    // table order.
    const int expected_rows[] = {2, 4, 5, 11, 3, 1, 17, 18, 19, 6, 14, 16, 9, 7, 12, 15, 13, 8, 10};
    for (std::size_t i = 0; i < 19; ++i)
        EXPECT_EQ(sorted[i].strict, STRICT_TO_TRANSITIONAL[static_cast<std::size_t>(expected_rows[i] - 1)].strict) << i;
}

TEST(Strict, RewriteReplacesWholeNamesBeforePrefixes) {
    EXPECT_EQ(rewrite_strict_ns(S + "/officeDocument/math"), "http://schemas.openxmlformats.org/officeDocument/2006/math");
    EXPECT_EQ(rewrite_strict_ns(S + "/drawingml/chartDrawing " + S + "/drawingml/chart"),
              "http://schemas.openxmlformats.org/drawingml/2006/chartDrawing "
              "http://schemas.openxmlformats.org/drawingml/2006/chart");
    // Longer names must be tried first. The bare /officeDocument prefix becomes
    // /officeDocument/2006/relationships, as the unlisted name below shows, so trying it first
    // here would give ".../relationships/relationships/header".
    EXPECT_EQ(rewrite_strict_ns(S + "/officeDocument/relationships/header"),
              "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header");
    EXPECT_EQ(rewrite_strict_ns(S + "/officeDocument/unlisted"),
              "http://schemas.openxmlformats.org/officeDocument/2006/relationships/unlisted");
    EXPECT_EQ(rewrite_strict_ns("no names here"), "no names here");
}

TEST(Strict, PackageConvertsKeepingRecordsAndOpens) {
    std::string in = zip::write_archive(strict_members());
    EXPECT_THROW(Package::open_bytes(in), ReadError);  // not readable as it is
    auto out = normalize_strict_ooxml_bytes(in);
    ASSERT_TRUE(out);
    auto before = zip::read_archive(in), after = zip::read_archive(*out);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].name);
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].method, before[i].method);
        EXPECT_EQ(after[i].mtime, before[i].mtime);
    }
    EXPECT_EQ(after[3].data, before[3].data);  // the stored image is untouched
    EXPECT_EQ(after[3].method, zip::STORED);
    EXPECT_EQ(after[4].data, before[4].data);  // ".bak" is no XML member
    EXPECT_NE(after[5].data.find("schemas.openxmlformats.org"), std::string::npos);

    Document doc = Document::open_bytes(*out);
    // The name stood in the paragraph's text, not in a declaration: the rewriting works on the
    // member's characters and changes visible text too.
    EXPECT_EQ(doc.paragraphs()[0].text(), "http://schemas.openxmlformats.org/drawingml/2006/chartDrawing");
    EXPECT_EQ(doc.last_section().top_margin(), 54 * EMU_PER_PT);
    EXPECT_EQ(doc.last_section().left_margin(), EMU_PER_INCH);
}

TEST(Strict, NotStrictOrUnreadableGivesNothing) {
    EXPECT_FALSE(normalize_strict_ooxml_bytes(testing::DocxBuilder().body("<w:p/>").bytes()));
    EXPECT_FALSE(normalize_strict_ooxml_bytes("not a zip"));
    EXPECT_FALSE(normalize_strict_ooxml_bytes(""));
    // The strict name is there, but in a member that is not XML, so it does not make the package
    // strict.
    EXPECT_FALSE(normalize_strict_ooxml_bytes(zip::write_archive({member("a.bin", S + "/wordprocessingml/main")})));
    // A file that cannot be read gives an empty result and does not throw.
    EXPECT_FALSE(normalize_strict_ooxml("/nonexistent/file.docx"));
    std::string path = testing::temp_path("strict.docx");
    write_file_bytes(path, zip::write_archive(strict_members()));
    EXPECT_TRUE(normalize_strict_ooxml(path));
}

}  // namespace
}  // namespace mq::docx

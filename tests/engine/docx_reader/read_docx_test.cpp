/*
 * Tests read_docx and the measuring step behind it through files written to temporary paths. Small
 * packages are built in memory, some rewritten with Strict namespace names, then read back, and
 * the outcome is compared either with the profile or with the exact error text. Expected error
 * texts are mostly taken from the docx layer itself by opening the same file directly, so the
 * tests pin how read_docx wraps an error and not the layer's own wording. The last test reads each
 * .docx file of a corpus directory.
 */
#include "engine/docx_reader/read_docx.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/fs.h"
#include "docx/document.h"
#include "docx/strict.h"
#include "docx/zip.h"
#include "engine/profile/profile_json.h"
#include "support/docx_builder.h"
#include "support/corpus.h"

namespace mq::engine {
namespace {

using testing::DocxBuilder;

std::string write_temp(const std::string& name, const std::string& bytes) {
    const std::string path = testing::temp_path(name);
    write_file_bytes(path, bytes);
    return path;
}

// The message read_docx must give for a file the layer cannot open.
std::string open_error_of(const std::string& path) {
    try {
        docx::Document::open(path);
    } catch (const std::exception& e) {
        return e.what();
    }
    ADD_FAILURE() << "the layer opened " << path;
    return {};
}

// Only DocxReadError is caught, so an exception of another type leaves the helper and fails the
// calling test. When nothing is thrown, the failure is recorded and an error with an empty message
// is returned, which lets the caller's comparisons still run.
DocxReadError read_error_of(const std::string& path) {
    try {
        read_docx(path);
    } catch (const DocxReadError& e) {
        return e;
    }
    ADD_FAILURE() << "read_docx did not fail on " << path;
    return DocxReadError("");
}

// The builder's package with the main and relationship namespaces written as
// Strict names.
std::string as_strict(const std::string& transitional_docx) {
    // The names are replaced as plain text in every member of the archive, so the relationship
    // parts change together with the main document.
    auto members = docx::zip::read_archive(transitional_docx);
    for (auto& m : members) {
        // The first pair spells out its type because the loop takes the list's element type from
        // it; the second can then be bare braces.
        for (const auto& [from, to] : {std::pair<std::string, std::string>{
                                           "http://schemas.openxmlformats.org/wordprocessingml/2006/main",
                                           "http://purl.oclc.org/ooxml/wordprocessingml/main"},
                                       {"http://schemas.openxmlformats.org/officeDocument/2006/relationships",
                                        "http://purl.oclc.org/ooxml/officeDocument/relationships"}}) {
            // The search resumes behind the inserted name, so replaced text is not scanned again.
            for (auto pos = m.data.find(from); pos != std::string::npos;
                 pos = m.data.find(from, pos + to.size()))
                m.data.replace(pos, from.size(), to);
        }
    }
    return docx::zip::write_archive(members);
}

TEST(ReadDocx, UnreadableFilesGiveTheCannotReadMessage) {
    // The encrypted case passes the length 8 explicitly and adds 504 zero bytes, which makes a
    // file of 512 bytes.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text.docx", "just some text\n"},
        {"empty.docx", ""},
        {"no-main-part.docx", testing::zip_of({{"readme.txt", "hello"}})},
        {"encrypted.docx", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write_temp(c.name, c.bytes);
        const DocxReadError err = read_error_of(path);
        // The middle of the message must be the layer's own error for the same file; the two
        // checks below pin the fixed words around it.
        EXPECT_EQ(std::string(err.what()), cannot_read_message(open_error_of(path)));
        EXPECT_TRUE(std::string(err.what()).starts_with("Cannot read the Word document: "));
        EXPECT_TRUE(std::string(err.what())
                        .ends_with(" (make sure it is a .docx file, not corrupted, and not encrypted)"));
        EXPECT_TRUE(err.cause());
    }
}

TEST(ReadDocx, MissingFileNamesTheOsError) {
    const std::string path = testing::temp_path("absent.docx");
    EXPECT_EQ(std::string(read_error_of(path).what()),
              cannot_read_message("[Errno 2] No such file or directory: '" + path + "'"));
}

TEST(ReadDocx, StrictPackageOpensOnTheRetry) {
    const std::string path = write_temp(
        "strict.docx",
        as_strict(DocxBuilder().body("<w:p><w:r><w:t>A</w:t><w:br/><w:t>B</w:t></w:r></w:p>").bytes()));
    // Shows that a direct open fails, so the successful read below can only come from the retry.
    // The one w:br between A and B then counts as one split.
    ASSERT_THROW(docx::Document::open(path), std::exception);
    EXPECT_EQ(read_docx(path).soft_break_splits, 1);
}

TEST(ReadDocx, StrictPackageFailingAgainReportsTheSecondError) {
    // The body element is never closed, so the XML stays broken after the namespaces are converted
    // back.
    const std::string bad = as_strict(
        DocxBuilder()
            .document_xml("<w:document "
                          "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>")
            .bytes());
    const std::string path = write_temp("strict-bad.docx", bad);
    const auto converted = docx::normalize_strict_ooxml(path);
    // The conversion itself has to succeed, since its result is dereferenced below.
    ASSERT_TRUE(converted);
    std::string second;
    try {
        docx::Document::open_bytes(*converted);
    } catch (const std::exception& e) {
        second = e.what();
    }
    ASSERT_FALSE(second.empty());
    // The two messages must differ, or the last check could not tell which of the two attempts was
    // reported.
    EXPECT_NE(second, open_error_of(path));
    EXPECT_EQ(std::string(read_error_of(path).what()), cannot_read_message(second));
}

TEST(ReadDocx, MeasuringFailuresBecomeTheCannotParseMessage) {
    auto doc = docx::Document::open_bytes(DocxBuilder().body("<w:p/>").bytes());
    // The measuring function is passed in, so a lambda that throws stands in for a failure on a
    // document that opened normally.
    try {
        detail::measure_document(
            doc, [](docx::Document&) -> DocumentProfile { throw std::runtime_error("boom"); });
        FAIL();
    } catch (const DocxReadError& e) {
        EXPECT_STREQ(
            e.what(),
            "Cannot parse the Word document content: boom (the document may be protected or structurally "
            "corrupted)");
        EXPECT_TRUE(e.cause());
    }
    // The reader's own error is not wrapped a second time.
    try {
        detail::measure_document(doc,
                                 [](docx::Document&) -> DocumentProfile { throw DocxReadError("inner"); });
        FAIL();
    } catch (const DocxReadError& e) {
        EXPECT_STREQ(e.what(), "inner");
    }
}

TEST(ReadDocx, FixtureProfileHoldsSplitsAndAnchoredCommentsAndNothingMade) {
    // Each paragraph holds one break, giving two splits and four paragraphs: Heading 0, Text 1,
    // One 2, Two 3. The comment range starts after the second break, so its anchor is index 3,
    // although the source has only two paragraphs.
    const std::string body =
        "<w:p><w:r><w:t>Heading</w:t><w:br/><w:t>Text</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>One</w:t><w:br/></w:r><w:commentRangeStart "
        "w:id=\"1\"/><w:r><w:t>Two</w:t></w:r></w:p>"
        "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:bottom=\"1440\" "
        "w:left=\"1440\" "
        "w:right=\"1440\"/></w:sectPr>";
    const std::string comments =
        "<w:comment w:id=\"1\" w:author=\"School\"><w:p><w:r><w:t>Body: Times New Roman, 12 "
        "pt</w:t></w:r></w:p>"
        "</w:comment>";
    const std::string bytes = DocxBuilder().body(body).comments(comments).bytes();
    const std::string path = write_temp("fixture.docx", bytes);

    const DocumentProfile prof = read_docx(path);

    EXPECT_EQ(prof.soft_break_splits, 2);
    const std::vector<TemplateComment> comments_read = {{1, "School", "Body: Times New Roman, 12 pt", 3}};
    EXPECT_EQ(prof.template_comments, comments_read);
    EXPECT_EQ(read_file_bytes(path), bytes);  // reading never writes the file
}

using mq::testing::corpus_dir;

TEST(ReadDocx, EveryCorpusDocumentReadsOrFailsCleanly) {
    const auto dir = corpus_dir();
    MQ_NEED_CORPUS(dir);
    int read = 0, documents = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".docx") continue;
        ++documents;
        SCOPED_TRACE(entry.path().filename().string());
        try {
            read_docx(entry.path().string());
            ++read;
        } catch (const DocxReadError& e) {
            // A refusal with a well-formed message still fails the test; checking the prefix only
            // adds whether the error came in one of the two known forms.
            const std::string msg = e.what();
            EXPECT_TRUE(msg.starts_with("Cannot read the Word document: ") ||
                        msg.starts_with("Cannot parse the Word document content: "))
                << msg;
            ADD_FAILURE() << "a real Word document is refused: " << msg;
        }
    }
    // Without this, a directory holding no .docx files would pass, because 0 read equals 0
    // documents.
    EXPECT_GT(documents, 0);
    EXPECT_EQ(read, documents);
}

}  // namespace
}  // namespace mq::engine

// Opens every .docx of the shared corpus of real documents and walks all
// the views. A package that is really broken may fail with a clean
// ReadError (after the Strict retry); nothing may crash.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "core/fs.h"
#include "docx/document.h"
#include "docx/errors.h"
#include "docx/strict.h"
#include "docx/zip.h"
#include "support/corpus.h"
#include "support/docx_builder.h"

namespace mq::docx {
namespace {

using mq::testing::corpus_dir;

// Totals over the whole corpus: one Tally is passed to walk for each document and is never reset
// in between.
struct Tally {
    std::size_t paragraphs = 0, runs = 0, tables = 0, cells = 0, sections = 0, styles = 0, comments = 0, headers = 0;
};

// Reads that may meet a present-but-unreadable value count it and go on.
template <typename F>
void guarded(F&& f, std::size_t& unreadable) {
    // A block counts once however many of its reads would fail: if bold() throws, size() is not
    // tried and the count grows by 1. Exceptions other than ReadError pass through and end the
    // test, because they are not an accepted outcome.
    try {
        f();
    } catch (const ReadError&) {
        ++unreadable;
    }
}

// Values are read and thrown away, as the point is that reading them works. A ReadError from a
// call outside guarded, such as the listing of paragraphs or rows, leaves this function, and the
// caller then counts the whole document as refused.
void walk(Document& doc, Tally& t, std::size_t& unreadable) {
    for (const Paragraph& p : doc.paragraphs()) {
        ++t.paragraphs;
        (void)p.text();
        for (const docx::Run& r : p.runs()) {
            ++t.runs;
            guarded([&] { (void)r.font().bold(); (void)r.font().size(); }, unreadable);
        }
        guarded([&] { (void)p.style(); (void)p.format().alignment(); (void)p.format().line_spacing(); }, unreadable);
    }
    for (const Table& tbl : doc.tables()) {
        ++t.tables;
        for (const Row& row : tbl.rows())
            for (const Cell& c : row.cells()) {
                ++t.cells;
                (void)c.text();
            }
    }
    for (const Section& s : doc.sections()) {
        ++t.sections;
        guarded([&] { (void)s.page_width(); (void)s.left_margin(); (void)s.top_margin(); }, unreadable);
        (void)s.different_first_page();
        // header() gives a result that tests false when there is nothing to count for that type,
        // so such a section adds no paragraphs.
        for (auto type : {HeaderFooterType::Default, HeaderFooterType::First, HeaderFooterType::Even})
            if (HeaderFooter h = s.header(type)) t.headers += h.paragraphs().size();
    }
    Styles styles = doc.styles();
    for (const Style& st : styles.all()) {
        ++t.styles;
        (void)styles.chain(st);
    }
    // A document without comments has no such part, so the pointer is tested before its root is
    // parsed.
    if (Part* c = doc.comments_part()) t.comments += c->root().children(w("comment")).size();
}

TEST(Corpus, EveryDocumentOpensAndListsItsContent) {
    auto dir = corpus_dir();
    MQ_NEED_CORPUS(dir);
    std::size_t opened = 0, refused = 0, unreadable = 0, converted_count = 0;
    Tally t;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".docx") files.push_back(e.path());
    // Directory order is unspecified; sorting gives the same order, and so comparable output, on
    // each run.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        try {
            // The document is held in an optional because it is opened in one of two places and
            // must outlive the inner try.
            std::optional<Document> doc;
            bool was_converted = false;
            try {
                doc.emplace(Document::open(path.string()));
            } catch (const ReadError&) {
                auto converted = normalize_strict_ooxml(path.string());
                // When there is nothing to convert, the first ReadError goes on to the outer catch
                // and is the one reported. An error while opening the converted bytes ends up
                // there too.
                if (!converted) throw;
                ++converted_count;
                was_converted = true;
                doc.emplace(Document::open_bytes(*converted));
            }
            // A converted document is skipped here: its members were rewritten before it was
            // opened, so they cannot match the file on disk.
            if (!was_converted) {
                // Untouched, every member goes out byte for byte.
                auto before = zip::read_archive(read_file_bytes(path.string()));
                auto after = zip::read_archive(doc->save_bytes());
                // The sizes are compared first, which keeps the index valid in both lists.
                // Position counts too: the same members in another order are a difference.
                bool same = before.size() == after.size();
                for (std::size_t i = 0; same && i < before.size(); ++i)
                    same = before[i].name == after[i].name && before[i].data == after[i].data;
                EXPECT_TRUE(same);
            }
            // The comparison above ran before the walk; saving once more afterwards shows that a
            // document whose parts have been read can still be written.
            walk(*doc, t, unreadable);
            (void)doc->save_bytes();
            ++opened;
        } catch (const ReadError& e) {
            ++refused;
            std::cout << "  refused " << path.filename().string() << ": " << e.what() << "\n";
        }
    }
    std::cout << "  " << opened << " opened (" << converted_count << " after Strict conversion), " << refused
              << " refused; " << t.paragraphs << " paragraphs, " << t.runs
              << " runs, " << t.tables << " tables (" << t.cells << " cells), " << t.sections << " sections, "
              << t.styles << " styles, " << t.comments << " comments, " << t.headers
              << " header paragraphs; " << unreadable << " unreadable values\n";
    // Every document of the corpus is a real Word file: none is refused.
    EXPECT_EQ(refused, 0u);
    EXPECT_EQ(opened, files.size());
    // With an empty folder the two checks above would hold as 0 = 0; this one needs some real
    // content to have been read.
    EXPECT_GT(t.paragraphs, 0u);
}

// The long corpus tests run in shares: every document falls in exactly one,
// and no share weighs more than the lightest by more than one document.
TEST(CorpusShares, EachDocumentFallsInOneShareAndTheSharesWeighAlike) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("mq_shares_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<fs::path> files;
    // Equal sizes, a very small file and an empty one are included, since an empty file adds no
    // load and must still be given to a share.
    const std::size_t sizes[] = {9000, 10, 4000, 4000, 700, 3000, 3000, 50, 8000, 1, 2500, 0, 6000};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        files.push_back(dir / ("d" + std::to_string(i) + ".docx"));
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before file_size asks for them.
        std::ofstream(files.back(), std::ios::binary) << std::string(sizes[i], 'x');
    }
    std::sort(files.begin(), files.end());
    // One share must take everything. Twenty shares for 13 files leave some empty; the loads then
    // differ by at most the largest file, 9000 bytes.
    for (const std::size_t shares : {1u, 4u, 20u}) {
        SCOPED_TRACE(shares);
        std::map<fs::path, int> seen;
        std::vector<std::uintmax_t> loads;
        std::uintmax_t largest = 0;
        for (std::size_t s = 0; s < shares; ++s) {
            const std::vector<fs::path> share = mq::testing::corpus_share(files, s, shares);
            EXPECT_TRUE(std::is_sorted(share.begin(), share.end())) << "share " << s << " keeps the given order";
            std::uintmax_t load = 0;
            for (const fs::path& f : share) {
                ++seen[f];
                load += fs::file_size(f);
                largest = std::max(largest, fs::file_size(f));
            }
            loads.push_back(load);
        }
        // The size shows that no file was left out, and the counts of 1 below that none was given
        // out twice.
        EXPECT_EQ(seen.size(), files.size());
        for (const auto& [f, n] : seen) EXPECT_EQ(n, 1) << f;
        const auto [lightest, heaviest] = std::minmax_element(loads.begin(), loads.end());
        EXPECT_LE(*heaviest - *lightest, largest);
    }
    fs::remove_all(dir);
}

// A document weighs what its XML members inflate to, a picture nothing.
TEST(CorpusShares, ADocumentWeighsItsInflatedXml) {
    namespace fs = std::filesystem;
    const fs::path path = fs::temp_directory_path() / ("mq_weigh_" + std::to_string(::getpid()) + ".docx");
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "<w:p><w:r><w:t>Paragraph " + std::to_string(i) + "</w:t></w:r></w:p>";
    // The 300,000 picture bytes are far more than the comparison could hide: counting them would
    // break the equality at the end.
    std::string picture(300000, '\0');
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<char>((i * 7919u) >> 3);
    mq::testing::DocxBuilder().body(text).member("word/media/image1.png", picture).write(path.string());
    std::uintmax_t xml = 0;
    for (const zip::Member& m : zip::read_archive(read_file_bytes(path.string())))
        if (zip::is_xml_member(m.name)) xml += m.data.size();
    EXPECT_EQ(mq::testing::corpus_weight(path), xml);
    fs::remove(path);
}

}  // namespace
}  // namespace mq::docx

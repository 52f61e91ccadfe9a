// Small papers whose shape once cost minutes or gigabytes: each runs check
// and fix at about the cost of the same paper with a tenth of that shape,
// or is refused at once with one error line. Costs are held as ratios of
// processor time and memory, so a slow or busy machine or a sanitizer
// build weighs on both sides alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "cli/cli_test_support.h"
#include "support/docx_builder.h"

namespace mq::cli {
namespace {

using testing::ProgramCost;
using testing::TempDir;

std::string para(const std::string& text) { return "<w:p><w:r><w:t>" + text + "</w:t></w:r></w:p>"; }

// Running text above the hostile part, as a real paper has.
std::string opening() {
    std::string out;
    for (int i = 0; i < 20; ++i)
        out += para("Paragraph " + std::to_string(i) + " of the running text, long enough to read as body text.");
    return out;
}

std::string table(int rows, int cols, const std::string& first_span = {}) {
    std::string t = "<w:tbl><w:tblPr/><w:tblGrid>";
    for (int c = 0; c < cols; ++c) t += "<w:gridCol w:w=\"1000\"/>";
    t += "</w:tblGrid>";
    for (int r = 0; r < rows; ++r) {
        t += "<w:tr>";
        for (int c = 0; c < cols; ++c) {
            const std::string pr =
                r == 0 && c == 0 && !first_span.empty() ? "<w:tcPr><w:gridSpan w:val=\"" + first_span + "\"/></w:tcPr>" : "";
            t += "<w:tc>" + pr + para("r" + std::to_string(r) + "c" + std::to_string(c)) + "</w:tc>";
        }
        t += "</w:tr>";
    }
    return t + "</w:tbl>";
}

std::string empties(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "<w:p/>";
    return out;
}

// `n` sections, each with a short paragraph and a header part of its own.
void sections_with_headers(mq::testing::DocxBuilder& b, int n) {
    std::string body = opening();
    for (int i = 0; i < n; ++i) {
        const std::string id = b.header(para("Head " + std::to_string(i)));
        body += para("Short " + std::to_string(i)) + "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"default\" r:id=\"" +
                id + "\"/></w:sectPr></w:pPr></w:p>";
    }
    b.body(body + "<w:sectPr/>");
}

struct Shape {
    const char* what;
    // The paper with the hostile part at `scale` (10 for the whole, 1 for a tenth).
    std::string (*paper)(int scale);
    double most_time_ratio;
    double most_memory_ratio;
};

const Shape kShapes[] = {
    {"a long table (cells laid out from the first row per row)",
     [](int scale) { return mq::testing::DocxBuilder().body(opening() + table(150 * scale, 6) + "<w:sectPr/>").bytes(); },
     15, 4},
    {"a span of a hundred million columns (expanded cell by cell)",
     [](int scale) {
         return mq::testing::DocxBuilder()
             .body(opening() + table(2, 2, scale == 10 ? "100000000" : "2") + "<w:sectPr/>")
             .bytes();
     },
     4, 2},
    {"a run of empty paragraphs (each walked back over the run)",
     [](int scale) {
         return mq::testing::DocxBuilder().body(opening() + empties(2000 * scale) + para("end") + "<w:sectPr/>").bytes();
     },
     25, 4},
    {"sections with headers of their own (every header read per paragraph)",
     [](int scale) {
         mq::testing::DocxBuilder b;
         sections_with_headers(b, 200 * scale);
         return b.bytes();
     },
     25, 4},
};

// Each shape under each command is its own test, so that they run side by
// side: test 2i checks shape i, test 2i + 1 fixes it.
const char* command_of(std::size_t test) { return test % 2 ? "fix" : "check"; }

class HostileShape : public ::testing::TestWithParam<std::size_t> {};

TEST_P(HostileShape, ThatWasQuadraticCostsWhatItsSizeDoes) {
    const Shape& shape = kShapes[GetParam() / 2];
    const std::string command = command_of(GetParam());
    SCOPED_TRACE(shape.what);
    SCOPED_TRACE(command);
    TempDir dir;
    std::ofstream(dir / "small.docx", std::ios::binary) << shape.paper(1);
    std::ofstream(dir / "large.docx", std::ios::binary) << shape.paper(10);
    const ProgramCost small = testing::run_program_costed(command + " small.docx", dir.path());
    const ProgramCost large = testing::run_program_costed(command + " large.docx", dir.path());
    ASSERT_EQ(small.result.status, 0) << small.result.err;
    ASSERT_EQ(large.result.status, 0) << large.result.err;
    EXPECT_LT(large.cpu_seconds, shape.most_time_ratio * std::max(small.cpu_seconds, 0.05))
        << large.cpu_seconds << " s against " << small.cpu_seconds << " s";
    EXPECT_LT(static_cast<double>(large.max_rss_kb), shape.most_memory_ratio * static_cast<double>(small.max_rss_kb))
        << large.max_rss_kb << " KB against " << small.max_rss_kb << " KB";
}

INSTANTIATE_TEST_SUITE_P(HostilePapers, HostileShape, ::testing::Range<std::size_t>(0, 2 * std::size(kShapes)),
                         [](const auto& info) {
                             return "Shape" + std::to_string(info.param / 2) + "_" + command_of(info.param);
                         });

TEST(HostilePapers, PapersPastTheCapsAreRefusedWithOneLine) {
    // Under every cap of one element or one part, each of these once took
    // half a minute or a gigabyte: attributes in bulk, a 17 MiB text run,
    // and more empty paragraphs than forty long papers hold.
    std::string attributes;
    for (int i = 0; i < 400; ++i) attributes += " x" + std::to_string(i) + "=\"1\"";
    std::string bulk;
    for (int i = 0; i < 2600; ++i) bulk += "<w:p><w:pPr" + attributes + "/></w:p>";
    const std::string why = "Error: Cannot read the Word document: /word/document.xml is larger than a paper needs (the "
                            "package holds more than ";
    const std::string tail = ") (make sure it is a .docx file, not corrupted, and not encrypted)\n";
    const struct {
        const char* name;
        std::string body;
        std::string line;
    } cases[] = {
        {"attributes.docx", bulk, why + "1000000 XML attributes" + tail},
        {"text.docx", para(std::string(17u << 20, 'x')), why + "16 MiB of text" + tail},
        {"paragraphs.docx", empties(100001), why + "100000 paragraphs" + tail},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mq::testing::DocxBuilder().body(opening() + c.body + "<w:sectPr/>").write(dir / c.name);
        for (const char* command : {"check", "fix"}) {
            SCOPED_TRACE(command);
            const ProgramCost run = testing::run_program_costed(std::string(command) + " " + c.name, dir.path());
            EXPECT_EQ(run.result.status, 2);
            EXPECT_EQ(run.result.out, "");
            EXPECT_EQ(run.result.err, c.line);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "attributes_fixed.docx"));
}

TEST(UnwritableOutput, AFullStandardOutputIsOneErrorLineAndNamesTheSavedCopy) {
    TempDir dir;
    mq::testing::DocxBuilder().body(opening() + table(3, 2) + "<w:sectPr/>").write(dir / "paper.docx");
    const auto run = [&](const std::string& args) {
        const std::string cmd = "cd '" + dir.path() + "' && env -u QRM_VERSION '" MQ_RUNTIME_DIR "/margentquire' " +
                                args + " >/dev/full 2>err.txt";
        const int raw = std::system(cmd.c_str());
        return std::make_pair(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, testing::read_bytes(dir / "err.txt"));
    };
    const std::string full = "Error: cannot write to standard output: [Errno 28] No space left on device";
    const struct {
        const char* args;
        std::string line;
    } cases[] = {
        {"check paper.docx", full},
        {"check paper.docx --json", full},
        {"fix paper.docx --preview", full},
        {"fix paper.docx --json", full + " (the corrected copy was saved to paper_fixed.docx)"},
        {"fix paper.docx", full + " (the corrected copy was saved to paper_fixed-2.docx)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const auto [status, err] = run(c.args);
        EXPECT_EQ(status, 2);
        EXPECT_EQ(err, c.line + "\n");
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "paper_fixed-2.docx"));
}

}  // namespace
}  // namespace mq::cli

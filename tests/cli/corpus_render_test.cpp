// Every real paper of the shared corpus (paper__<guide>__<name>.docx) fixed
// as a user fixes it, under its own guide and under APA-Student, MLA and
// IEEE-Conference, and the generated sample paper likewise; then each paper and its copy
// drawn by LibreOffice and held side by side (support/render.h), with the
// XML read where LibreOffice draws a case otherwise than Word (xml_drawn.h).
//
// CorpusRender.Shard runs one share of the papers (MQ_RENDER_SHARD "i/n",
// each share its own soffice profile, the shares in parallel) and writes
// what it found to MQ_RENDER_RESULTS; CorpusRender.KnownDifferences then
// holds all of it against KNOWN below. That test fails when an entry grows
// or shrinks, when a new one appears and when a listed one no longer occurs,
// and then prints the whole table as it stands, in the form KNOWN is
// written in, ready to paste. Each row of KNOWN gives the reason the copy is
// right as it is, or names the fault and the issue that mends it.
//
// For each copy with a difference, the original's and the copy's first
// page and every page a difference names are drawn side by side under
// build/<preset>/artifacts/render/ (<paper>__<guide>-pageN.png).
//
// Release builds only: under the sanitizers both skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "cli/sample_paper.h"
#include "core/regex.h"
#include "corpus_runs.h"
#include "support/render.h"
#include "xml_drawn.h"

namespace mq::cli {
namespace {

namespace fs = std::filesystem;
namespace render = ::mq::testing::render;
using nlohmann::json;
using testing::TempDir;
using namespace testing::corpus;

struct Known {
    std::string document, guide, kind;
    int count;
    std::string reason;
};

// Each difference the copies show today: document, guide, kind, count, and
// why it is right or which issue mends it.
const std::vector<Known> KNOWN{
    {"paper__IEEE-Journal__transactions-paper.docx", "APA-Student", "words_lost", 13,
     "open, no issue mends it yet: the body reflows under the new guide and the figure captions are text boxes placed from their anchor paragraphs, Fig. 2 at −4292600 EMU, Fig. 3 at −5997575, Fig. 6 at +248920: in the one-column double-spaced copy the anchors of Fig. 2, 3 and 6 fall where those offsets put the boxes off the page, so their words are not drawn)"},
    {"paper__IEEE-Journal__transactions-paper.docx", "MLA", "words_added", 4,
     "open, no issue mends it yet: the body reflows under the new guide and the figure captions are text boxes placed from their anchor paragraphs: Fig. 5’s, 3855085 EMU below its anchor, fell off the page in the original and is drawn in the copy)"},
    {"paper__IEEE-Journal__transactions-paper.docx", "MLA", "words_lost", 4,
     "open, no issue mends it yet: the body reflows under the new guide and the figure captions are text boxes placed from their anchor paragraphs: Fig. 6’s falls off the page in the reflowed copy, so “sum of reward” is not drawn)"},
    {"paper__Other__chinese-thesis-template.docx", "APA-Student", "blank_pages", 1,
     "the template's own layout: each chapter starts a new page only because empty paragraphs fill the rest of the page (ten after chapter 1's headings, no break), and each chapter is a chain of keep-with-next headings; on the shorter Letter page with APA's double-spaced headings chapter 1's padding runs onto page 16 and chapter 2's chain moves to page 17, so page 16 holds only empty paragraphs (with keep-with-next off, the chain sits on that page); the fix writes no break and removes no paragraph"},
};

constexpr const char* kSamplePaper = "generated__sample-paper.docx";

// "paper__APA-Student__x.docx" -> "APA-Student"; "" for other names.
std::string guide_of(const std::string& name) {
    if (!name.starts_with("paper__")) return "";
    const std::size_t end = name.find("__", 7);
    return end == std::string::npos ? "" : name.substr(7, end - 7);
}

// The guides a document is fixed under: its own, APA-Student, MLA and
// IEEE-Conference (a student is often asked for another style than the one
// the paper was written in).
std::vector<std::string> guides_for(const std::string& own) {
    std::vector<std::string> out{own};
    for (const char* g : {"APA-Student", "MLA", "IEEE-Conference"})
        if (own != g) out.push_back(g);
    return out;
}

// The papers in a fixed order: the corpus's, then the generated one.
std::vector<std::string> paper_names() {
    std::vector<std::string> names;
    const fs::path dir = corpus_dir();
    if (fs::is_directory(dir))
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("paper__") && e.path().extension() == ".docx") names.push_back(name);
        }
    std::sort(names.begin(), names.end());
    names.push_back(kSamplePaper);
    return names;
}

std::string why_skip() {
#ifdef MQ_UNDER_SANITIZER
    return "the corpus render test runs in the release build only";
#else
    if (!fs::is_directory(corpus_dir())) return "no corpus at " + corpus_dir().string() + " (set MQ_CORPUS_DIR)";
    return render::unavailable_reason();
#endif
}

// Where a developer finds the pages drawn side by side.
fs::path artifacts_dir() { return fs::path(MQ_RUNTIME_DIR) / "artifacts" / "render"; }

fs::path results_dir() {
    const char* env = std::getenv("MQ_RENDER_RESULTS");
    return env && *env ? fs::path(env) : fs::path(MQ_RUNTIME_DIR) / "corpus-render";
}

// "i/n" of MQ_RENDER_SHARD, or 0/1.
std::pair<int, int> shard() {
    const char* env = std::getenv("MQ_RENDER_SHARD");
    int i = 0, n = 1;
    if (env && std::sscanf(env, "%d/%d", &i, &n) == 2 && n > 0 && i >= 0 && i < n) return {i, n};
    return {0, 1};
}

int total_shards() {
    const char* env = std::getenv("MQ_RENDER_SHARDS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 1;
}

// One row of the results: document, guide, kind, count, an example.
struct Row {
    std::string document, guide, kind;
    int count = 0;
    std::string example;
};

std::string one_line(std::string s) {
    std::replace(s.begin(), s.end(), '\t', ' ');
    std::replace(s.begin(), s.end(), '\n', ' ');
    return s.substr(0, 160);
}

TEST(CorpusRender, Shard) {
    if (const std::string why = why_skip(); !why.empty()) GTEST_SKIP() << why;
    const auto [index, of] = shard();
    const fs::path out_file = results_dir() / ("shard-" + std::to_string(index) + ".tsv");
    fs::create_directories(results_dir());
    fs::remove(out_file);
    fs::create_directories(artifacts_dir());

    TempDir work, streams;
    struct Fix {
        std::string paper, name, guide, copy;
        render::Allowances allowed;
    };
    std::vector<std::string> papers, names;
    const std::vector<std::string> all = paper_names();
    for (std::size_t i = static_cast<std::size_t>(index); i < all.size(); i += static_cast<std::size_t>(of)) {
        names.push_back(all[i]);
        const std::string path = work / all[i];
        if (all[i] == kSamplePaper)
            std::ofstream(path, std::ios::binary) << ::mq::testing::sample_paper_docx();
        else
            fs::copy_file(corpus_dir() / all[i], path);
        papers.push_back(path);
    }

    std::vector<Fix> fixes;
    for (std::size_t p = 0; p < papers.size(); ++p) {
        const std::string own = names[p] == kSamplePaper ? "APA-Student" : guide_of(names[p]);
        for (const std::string& guide : guides_for(own)) {
            const std::string copy = work / ("copy" + std::to_string(fixes.size()) + ".docx");
            const RunResult r = run_program({"fix", papers[p], "--spec", guide, "--json", "--out", copy},
                                            streams.path(), "fix" + std::to_string(fixes.size()), 60s);
            ASSERT_EQ(judge(r), "") << names[p] << " --spec " << guide;
            ASSERT_EQ(r.status, 0) << names[p] << " --spec " << guide << ": " << r.err;
            const json doc = json::parse(r.out);
            if (doc["mode"] != "fix") continue;  // nothing to change: no copy
            render::Allowances allowed = render::Allowances::from_summary(doc["summary"]);
            allowed.add_comments(copy);
            fixes.push_back({papers[p], names[p], guide, copy, std::move(allowed)});
        }
    }

    // The papers once each, then the copies, in one soffice run.
    std::vector<std::string> docs = papers;
    for (const Fix& f : fixes) docs.push_back(f.copy);
    const std::vector<std::string> pdfs = render::render_batch(docs, work.path());
    std::map<std::string, render::Drawing> originals;
    std::map<std::string, std::string> original_pdfs;
    for (std::size_t p = 0; p < papers.size(); ++p) {
        ASSERT_FALSE(pdfs[p].empty()) << "LibreOffice drew no PDF of " << names[p];
        render::Drawing d = render::read_drawing(pdfs[p]);
        render::read_paragraphs(d, papers[p]);
        originals.emplace(papers[p], std::move(d));
        original_pdfs.emplace(papers[p], pdfs[p]);
    }

    std::ostringstream rows;
    for (std::size_t k = 0; k < fixes.size(); ++k) {
        const Fix& f = fixes[k];
        const std::string& pdf = pdfs[papers.size() + k];
        ASSERT_FALSE(pdf.empty()) << "LibreOffice drew no PDF of the copy of " << f.name << " under " << f.guide;
        render::Drawing copy = render::read_drawing(pdf);
        render::read_paragraphs(copy, f.copy);
        const render::Differences d = render::compare(originals.at(f.paper), copy, f.allowed);
        const std::string stem = f.name.substr(0, f.name.size() - 5) + "__" + f.guide;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(artifacts_dir(), ec))
            if (e.path().filename().string().starts_with(stem + "-page")) fs::remove(e.path());
        if (!d.empty()) {
            render::write_side_by_side(original_pdfs.at(f.paper), pdf, render::pages_named(d),
                                       (artifacts_dir() / stem).string());
        }
        for (std::size_t kind = 0; kind < render::KIND_COUNT; ++kind)
            if (const auto& items = d.items[kind]; !items.empty())
                rows << f.name << '\t' << f.guide << '\t' << render::kind_name(static_cast<render::Kind>(kind)) << '\t'
                     << items.size() << '\t' << one_line(items.front()) << '\n';
        for (const auto& [kind, n] : testing::xml_differences(testing::xml_drawn(f.paper), testing::xml_drawn(f.copy))) {
            // Reference entries whose Word numbering the fix reports switching off.
            if (kind == "xml_numbered_paragraphs" && n < 0 &&
                static_cast<std::size_t>(-n) <= f.allowed.list_numbering_removed)
                continue;
            rows << f.name << '\t' << f.guide << '\t' << kind << '\t' << (n < 0 ? -n : n) << "\t(in the XML)\n";
        }
    }
    std::ofstream(out_file) << rows.str();
    std::cout << "[ render   ] " << names.size() << " papers, " << fixes.size() << " copies drawn and compared\n";
}

std::vector<Row> read_rows(const fs::path& file) {
    std::vector<Row> rows;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream s(line);
        Row r;
        std::string count;
        std::getline(s, r.document, '\t');
        std::getline(s, r.guide, '\t');
        std::getline(s, r.kind, '\t');
        std::getline(s, count, '\t');
        std::getline(s, r.example);
        r.count = std::atoi(count.c_str());
        rows.push_back(std::move(r));
    }
    return rows;
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return out + "\"";
}

// A known difference is accepted only with the reason a careful editor
// would accept for the copy, or the fault traced and the issue that mends
// it named; a row that leaves its cause to be found is no reason.
TEST(CorpusRender, EachKnownDifferenceGivesItsReason) {
    static const Regex untraced(R"(not yet traced|untraced|to be traced|give the reason|\bunknown cause|\bTODO\b|\?\?)",
                                RegexFlag::ignorecase);
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (const Known& k : KNOWN) {
        SCOPED_TRACE(k.document + " under " + k.guide + ": " + k.kind);
        EXPECT_TRUE(seen.insert({k.document, k.guide, k.kind}).second) << "listed twice";
        EXPECT_GT(k.count, 0);
        std::size_t words = 0;
        std::istringstream s(k.reason);
        for (std::string w; s >> w;) ++words;
        EXPECT_GE(words, 8u) << "a known difference needs its reason: \"" << k.reason << "\"";
        EXPECT_FALSE(untraced.search(k.reason)) << "no reason: \"" << k.reason << "\"";
        // An open fault names the issue that mends it by its title.
        if (k.reason.starts_with("open")) {
            EXPECT_TRUE(k.reason.starts_with("open, mended by '") || k.reason.starts_with("open, no issue mends it yet:"))
                << k.reason;
        }
    }
}

TEST(CorpusRender, KnownDifferences) {
    if (const std::string why = why_skip(); !why.empty()) GTEST_SKIP() << why;
    std::map<std::tuple<std::string, std::string, std::string>, Row> now;
    for (int i = 0; i < total_shards(); ++i) {
        const fs::path file = results_dir() / ("shard-" + std::to_string(i) + ".tsv");
        ASSERT_TRUE(fs::exists(file)) << "no results of shard " << i << " (" << file << "): run CorpusRender.Shard first";
        for (Row& r : read_rows(file)) now[{r.document, r.guide, r.kind}] = std::move(r);
    }
    std::map<std::tuple<std::string, std::string, std::string>, const Known*> listed;
    for (const Known& k : KNOWN) listed[{k.document, k.guide, k.kind}] = &k;

    bool changed = false;
    for (const auto& [key, row] : now) {
        auto it = listed.find(key);
        if (it == listed.end()) {
            ADD_FAILURE() << "new: " << row.document << " under " << row.guide << ": " << row.count << " x " << row.kind
                          << ", e.g. " << row.example;
            changed = true;
        } else if (row.count > it->second->count) {
            ADD_FAILURE() << "grown: " << row.document << " under " << row.guide << ": " << row.kind << " "
                          << it->second->count << " -> " << row.count << ", e.g. " << row.example;
            changed = true;
        } else if (row.count < it->second->count) {
            ADD_FAILURE() << "fewer: " << row.document << " under " << row.guide << ": " << row.kind << " "
                          << it->second->count << " -> " << row.count << "; lower the count in KNOWN";
            changed = true;
        }
    }
    for (const auto& [key, k] : listed)
        if (!now.count(key)) {
            ADD_FAILURE() << "gone: " << k->document << " under " << k->guide << ": " << k->kind
                          << " no longer occurs; take it out of KNOWN";
            changed = true;
        }
    if (!changed) return;
    std::cout << "The table as it stands now:\n\nconst std::vector<Known> KNOWN{\n";
    for (const auto& [key, row] : now) {
        auto it = listed.find(key);
        const std::string reason = it != listed.end() ? it->second->reason : "new, give the reason; e.g. " + row.example;
        std::cout << "    {" << quoted(row.document) << ", " << quoted(row.guide) << ", " << quoted(row.kind) << ", "
                  << row.count << ",\n     " << quoted(reason) << "},\n";
    }
    std::cout << "};\n";
}

}  // namespace
}  // namespace mq::cli

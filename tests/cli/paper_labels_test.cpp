// Every real paper of the shared corpus that has labels
// (tests/cli/paper_labels/<guide>__<name>.txt, written from its drawn
// pages) reads, under its own guide, as its labels say: the title page and
// the cover, the title and the front matter, the headings the fix formats
// and their levels, the abstract, the reference list, captions and list
// items. Each disagreement is printed with the paragraph's words; the known
// ones are listed below with their reason, and a listed one no longer seen
// fails too, so the list stays true. A label file for a paper the corpus
// does not hold fails; a paper without labels is named, not failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "engine/questionnaire/build_target.h"
#include "paper_labels.h"
#include "support/corpus.h"
#include "support/docx_builder.h"

namespace mq::cli::labels {
namespace {

namespace fs = std::filesystem;

const fs::path LABELS = fs::path(MQ_SOURCE_DIR) / "tests" / "cli" / "paper_labels";

// The disagreements known, and why: document, reading, the paragraph's
// index (or "N rows" of that reading), reason.
const std::vector<Known> KNOWN = {
};

engine::fixer::PaperReadings read(const std::string& path, const std::string& guide) {
    engine::TargetSources sources;
    sources.spec_key = guide;
    return engine::fixer::read_paper_readings(path, engine::build_target(sources));
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- the comparison, on small built papers

std::string run(const std::string& text, const std::string& rpr = {}) {
    return "<w:r>" + (rpr.empty() ? std::string() : "<w:rPr>" + rpr + "</w:rPr>") +
           "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
std::string para(const std::string& text, const std::string& ppr = {}, const std::string& rpr = {}) {
    return "<w:p>" + (ppr.empty() ? std::string() : "<w:pPr>" + ppr + "</w:pPr>") + run(text, rpr) + "</w:p>";
}
std::string styled(const std::string& text, const std::string& style) {
    return para(text, "<w:pStyle w:val=\"" + style + "\"/>");
}
std::string style(const std::string& id, const std::string& name, const std::string& inner) {
    return "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"><w:name w:val=\"" + name + "\"/>" + inner +
           "</w:style>";
}

const char* const kText[] = {
    "Students who sleep more than seven hours a night remember more of what they read, and the effect "
    "holds across every course that we observed during the two terms of the study.",
    "We asked one hundred and twenty students to keep a sleep diary and to take a short reading test "
    "each week, and we compared the scores of those who slept longer with the others.",
};

const std::string kStyles =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>" +
    style("Normal", "Normal", "") +
    style("Title", "Title", "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr>") +
    style("Heading1", "heading 1", "<w:pPr><w:jc w:val=\"center\"/><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr>") +
    style("Heading2", "heading 2", "<w:pPr><w:outlineLvl w:val=\"1\"/></w:pPr><w:rPr><w:b/></w:rPr>") +
    style("Heading3", "heading 3", "<w:pPr><w:outlineLvl w:val=\"2\"/></w:pPr><w:rPr><w:b/><w:i/></w:rPr>");

const std::string kBullets =
    "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlText "
    "w:val=\"\u2022\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
    "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";

// A short paper: title page, abstract, two headed sections with a bullet,
// references.
std::string short_paper(const std::string& sub_style = "Heading2") {
    const std::string bullet = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>";
    const std::string hanging = "<w:ind w:left=\"720\" w:hanging=\"720\"/>";
    const std::string body =
        styled("Sleep and Reading in the First Year", "Title") +                     // 0
        para("Jane Doe", "<w:jc w:val=\"center\"/>") +                               // 1
        para("Department of Psychology, Example University", "<w:jc w:val=\"center\"/>") +  // 2
        para("Abstract", "<w:pageBreakBefore/><w:jc w:val=\"center\"/>", "<w:b/>") +  // 3
        para(kText[0]) +                                                              // 4
        para("Keywords: sleep, reading, memory") +                                     // 5
        styled("Method", "Heading1") +                                                // 6
        para(kText[1]) +                                                              // 7
        styled("Participants", sub_style) +                                           // 8
        para(kText[0]) +                                                              // 9
        para("Each student kept a diary", bullet) +                                   // 10
        styled("Results", "Heading1") +                                               // 11
        para(kText[1]) +                                                              // 12
        para("References", "<w:pageBreakBefore/><w:jc w:val=\"center\"/>", "<w:b/>") +  // 13
        para("Adams, A. (2020). Sleep and memory. Journal of Sleep, 4(2), 10-20.", hanging) +  // 14
        para("Baker, B. (2021). Reading tests. Press of the College.", hanging);       // 15
    return mq::testing::DocxBuilder()
        .body(body + "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
                     "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>")
        .styles(kStyles)
        .numbering(kBullets)
        .bytes();
}

// The labels a reader of the short paper's pages writes.
const char* const kShortLabels = R"(# the short paper
@title-page own
@cover 0
0 title | Sleep and Reading in the First Year
1 front name | Jane Doe
2 front affiliation | Department of Psychology
3 abstract-heading | Abstract
4 abstract | Students who sleep more
5 keywords | Keywords: sleep, reading
6 heading 1 | Method
8 heading 2 | Participants  # a note
10 list 1 | Each student kept a diary
11 heading 1 | Results
13 reference-heading | References
14 reference | Adams, A. (2020).
15 reference | Baker, B. (2021).
)";

class PaperLabelsOnBuiltPapers : public ::testing::Test {
protected:
    std::vector<Disagreement> compare_with(const std::string& labels, const std::string& bytes = short_paper()) {
        const std::string path = dir_ / "paper.docx";
        std::ofstream(path, std::ios::binary) << bytes;
        const LabelFile file = parse_labels(labels);
        EXPECT_TRUE(file.errors.empty()) << file.errors.front();
        return compare(file, read(path, "APA-Student"), content_control_texts(path));
    }
    static std::string all(const std::vector<Disagreement>& found) {
        std::string out;
        for (const Disagreement& d : found) out += describe(d) + "\n";
        return out;
    }
    mq::cli::testing::TempDir dir_;
};

TEST(PaperLabels, LabelLinesAreReadAndBadOnesNamed) {
    const LabelFile file = parse_labels(
        "# comment\n@title-page shared  # heads page 1\n@cover 2\n@title-elsewhere header\n"
        "12 heading 2 | Results and  # run-in\nc3 reference | Adams, A.\n"
        "@title-page sometimes\nx1 body | words\n7 | no role\n12 body | again\n");
    EXPECT_EQ(file.title_page, "shared");
    EXPECT_EQ(file.cover, 2);
    EXPECT_EQ(file.title_elsewhere, "header");
    ASSERT_EQ(file.labels.size(), 2u);
    EXPECT_EQ(file.labels[0].index, "12");
    EXPECT_EQ(file.labels[0].role, "heading 2");
    EXPECT_EQ(file.labels[0].words, "Results and");
    EXPECT_EQ(file.labels[1].index, "c3");
    ASSERT_EQ(file.errors.size(), 4u);
    EXPECT_NE(file.errors[0].find("line 7"), std::string::npos) << file.errors[0];
    EXPECT_NE(file.errors[3].find("second label"), std::string::npos) << file.errors[3];
}

// Labels that say what the program reads give nothing; each reading that
// differs gives one line naming the paragraph, both sides and its words.
TEST_F(PaperLabelsOnBuiltPapers, EachReadingThatDiffersIsOneDisagreement) {
    EXPECT_EQ(all(compare_with(kShortLabels)), "");

    std::string changed = kShortLabels;
    auto replace = [&](const std::string& from, const std::string& to) {
        changed.replace(changed.find(from), from.size(), to);
    };
    replace("@title-page own", "@title-page shared");
    replace("6 heading 1 | Method", "6 list 1 | Method");  // the program formats a "list item"
    replace("10 list 1 | Each", "10 heading 2 | Each");    // a "heading" the program takes for a list item
    replace("15 reference | Baker", "15 reference-more | Baker");
    changed += "7 caption | We asked one hundred\n";
    const std::vector<Disagreement> found = compare_with(changed);
    const std::vector<Disagreement> want = {
        {"title page", "-", "shared", "own", ""},
        {"heading", "6", "list 1", "heading 1", "Method"},
        {"heading", "10", "heading 2", "list 1", "Each student kept a diary"},
        {"references", "15", "reference-more", "reference", "Baker, B. (2021). Reading tests. Press of the College."},
        {"caption", "7", "caption", "body", engine::fixer::first_words(kText[1], 60)},
    };
    EXPECT_EQ(all(found), all(want));
}

// A label is placed by its words: where its index moved, the nearest
// paragraph they open is the one; words found nowhere are a disagreement.
TEST_F(PaperLabelsOnBuiltPapers, ALabelIsFoundByItsWords) {
    std::string moved = kShortLabels;
    moved.replace(moved.find("11 heading 1 | Results"), 22, "12 heading 1 | Results");
    EXPECT_EQ(all(compare_with(moved)), "");
    const std::vector<Disagreement> found = compare_with(std::string(kShortLabels) + "9 quote | Nothing like it\n");
    ASSERT_EQ(found.size(), 1u) << all(found);
    EXPECT_EQ(found[0].reading, "words");
    EXPECT_EQ(found[0].index, "9");
}

// A paragraph without text is listed as "(empty)": the label opens a
// blank paragraph, and no paragraph with words.
TEST_F(PaperLabelsOnBuiltPapers, BlankParagraphsAndNoBreakSpacesReadAsTheyAreDrawn) {
    const std::string bytes =
        mq::testing::DocxBuilder().body(para(kText[0]) + "<w:p/>" + para(kText[1])).bytes();
    auto words = [](const std::vector<Disagreement>& found) {
        std::string out;
        for (const Disagreement& d : found)
            if (d.reading == "words") out += d.index + " ";
        return out;
    };
    EXPECT_EQ(words(compare_with("@title-page shared\n@cover 0\n1 picture | (empty)\n", bytes)), "");
    const std::string no_blank = mq::testing::DocxBuilder().body(para(kText[0]) + para(kText[1])).bytes();
    EXPECT_EQ(words(compare_with("@title-page shared\n@cover 0\n1 picture | (empty)\n", no_blank)), "1 ");
    // A no-break space reads as the space a reader sees.
    const std::string nbsp = mq::testing::DocxBuilder().body(para("Sophocles.\xC2\xA0Theban Plays.")).bytes();
    EXPECT_EQ(words(compare_with("@title-page shared\n@cover 0\n0 reference | Sophocles. Theban\n", nbsp)), "");
}

// Levels compare as the paper's own hierarchy: Heading 1 over Heading 3
// is the labels' 1 over 2; a sub-heading read above its section is not.
TEST_F(PaperLabelsOnBuiltPapers, LevelsCompareAsThePapersOwnHierarchy) {
    EXPECT_EQ(all(compare_with(kShortLabels, short_paper("Heading3"))), "");
    std::string flat = kShortLabels;
    flat.replace(flat.find("8 heading 2"), 11, "8 heading 1");
    flat.replace(flat.find("11 heading 1"), 12, "11 heading 2");
    const std::vector<Disagreement> found = compare_with(flat);
    ASSERT_EQ(found.size(), 2u) << all(found);
    EXPECT_EQ(found[0].index, "8");
    EXPECT_EQ(found[1].index, "11");
    for (const Disagreement& d : found) EXPECT_EQ(d.reading, "heading level") << describe(d);
}

// The known rows: one by index, one by count; a row no longer seen is
// stale, a disagreement no row names is unlisted.
TEST(PaperLabels, KnownRowsMatchByIndexOrCount) {
    const std::vector<Disagreement> found = {
        {"heading", "4", "body", "heading 1", "Jane Doe"},
        {"references", "c0", "reference", "body", "Adams"},
        {"references", "c1", "reference", "body", "Baker"},
        {"caption", "9", "caption", "body", "Fig. Pulse sensor"},
    };
    const std::vector<Known> known = {
        {"APA__a", "heading", "4", "a name read as a heading"},
        {"APA__a", "references", "2 rows", "a list in a content control"},
        {"APA__a", "title", "0", "no longer seen"},
        {"APA__b", "caption", "9", "another paper's row"},
    };
    const KnownMatch m = match_known("APA__a", found, known);
    ASSERT_EQ(m.unlisted.size(), 1u);
    EXPECT_EQ(m.unlisted[0].reading, "caption");
    ASSERT_EQ(m.stale.size(), 1u);
    EXPECT_STREQ(m.stale[0]->reading, "title");
    // A count that no longer holds is stale too.
    const KnownMatch fewer = match_known("APA__a", {found[0], found[1]}, known);
    EXPECT_EQ(fewer.stale.size(), 2u);
    EXPECT_EQ(fewer.unlisted.size(), 1u);
}

// ---- the real papers

std::string row(const std::string& document, const Disagreement& d, const std::string& reason) {
    auto quoted = [](const std::string& s) {
        std::string out = "\"";
        for (char c : s) out += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
        return out + "\"";
    };
    return "    {" + quoted(document) + ", " + quoted(d.reading) + ", " + quoted(d.index) + ", " + quoted(reason) +
           "},  // " + describe(d) + "\n";
}

TEST(PaperLabels, EveryLabelledPaperReadsAsItsLabelsSay) {
    const fs::path dir = mq::testing::corpus_dir();
    if (!fs::is_directory(dir)) GTEST_SKIP() << "no corpus at " << dir << " (set MQ_CORPUS_DIR)";
    std::vector<fs::path> papers;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("paper__", 0) == 0 && e.path().extension() == ".docx") papers.push_back(e.path());
    }
    std::sort(papers.begin(), papers.end());
    ASSERT_FALSE(papers.empty()) << "no paper__ documents in " << dir;

    if (fs::is_directory(LABELS))
        for (const auto& e : fs::directory_iterator(LABELS)) {
            const fs::path paper = dir / ("paper__" + e.path().stem().string() + ".docx");
            EXPECT_TRUE(fs::exists(paper)) << e.path().filename() << " labels a paper not in the corpus";
        }
    for (const Known& k : KNOWN)
        EXPECT_TRUE(fs::exists(LABELS / (std::string(k.document) + ".txt")))
            << "a known row of " << k.document << ", which has no labels";

    std::string table, unlabelled;
    bool agrees = true;
    for (const fs::path& paper : papers) {
        const std::string stem = paper.stem().string().substr(std::string("paper__").size());
        const std::string guide = stem.substr(0, stem.find("__"));
        const fs::path list = LABELS / (stem + ".txt");
        if (!fs::exists(list)) {
            unlabelled += "  " + stem + "\n";
            continue;
        }
        SCOPED_TRACE(paper.filename().string() + " --spec " + guide);
        const LabelFile file = parse_labels(slurp(list));
        for (const std::string& e : file.errors) ADD_FAILURE() << list.filename().string() << ": " << e;
        std::vector<Disagreement> found;
        try {
            found = compare(file, read(paper.string(), guide), content_control_texts(paper.string()));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "cannot read " << paper.filename().string() << ": " << e.what();
            continue;
        }
        const KnownMatch m = match_known(stem, found, KNOWN);
        for (const Disagreement& d : found) {
            std::string reason = "TODO: why";
            for (const Known& k : KNOWN)
                if (stem == k.document && d.reading == k.reading &&
                    (d.index == k.index_or_count || std::string(k.index_or_count).ends_with(" rows")))
                    reason = k.reason;
            table += row(stem, d, reason);
        }
        for (const Disagreement& d : m.unlisted) {
            agrees = false;
            ADD_FAILURE() << stem << ": " << describe(d);
        }
        for (const Known* k : m.stale) {
            agrees = false;
            ADD_FAILURE() << stem << ": the known row " << k->reading << " " << k->index_or_count
                          << " is no longer seen (" << k->reason << ")";
        }
    }
    if (!unlabelled.empty()) std::cout << "papers without labels yet:\n" << unlabelled;
    if (!table.empty()) std::cout << "the disagreements as they stand (" << (agrees ? "all known" : "some unlisted") << "):\n" << table;
}

}  // namespace
}  // namespace mq::cli::labels

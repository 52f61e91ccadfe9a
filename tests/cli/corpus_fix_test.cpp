// `fix --json` on every real document of the shared corpus with every
// --spec, on copies, as a user runs it. Each run ends with status 0 (a copy,
// or "no changes") or 2 with one "Error: " line, unkilled and within the
// limit; the paper keeps its bytes and nothing is written but the named copy.
// No document is refused: each is a real Word file. Each copy then
//   - opens in our reader (its re-check runs), and one copy per producer
//     of each share of the corpus opens in LibreOffice (converted to PDF in
//     one soffice run per share);
//   - says the words of the paper, apart from the marks the fix reports
//     (reference numbers it adds, the end mark of run-in headings, the page
//     numbers it moves into the header, the running head it writes);
//   - keeps every part the fix has no business with byte for byte;
//   - re-checks clean in every dimension the fix recorded as changed;
//   - gets nothing written by a second fix, and where a second fix writes
//     all the same, nothing by a third.
// The differences that are right, or open faults of ours, are listed in
// KNOWN below by run, kind and count, each with its reason; any other
// difference fails, and so does a listed one that grows, shrinks or goes.
//
// The corpus is MQ_CORPUS_DIR, else ../shared/corpus beside the repository;
// the test is skipped when neither is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "support/programs.h"
#include "cli/command_line.h"
#include "core/regex.h"
#include "corpus_runs.h"
#include "docx/document.h"
#include "docx/opc.h"
#include "docx/strict.h"
#include "docx/zip.h"

namespace mq::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::read_bytes;
using testing::TempDir;
using namespace testing::corpus;

// The check dimension of each key the fix records under "applied".
const std::map<std::string, std::string> APPLIED_DIM{
    {"margins", "margins"}, {"font_family", "font"}, {"font_size_pt", "font_size"},
    {"line_spacing", "line_spacing"}, {"body_alignment", "alignment"}, {"first_line_indent_in", "first_line_indent"},
    {"space_before_pt", "space_before"}, {"space_after_pt", "space_after"}, {"header_distance_in", "header_distance"},
    {"columns", "columns"}, {"paper_size", "paper_size"}, {"running_head", "running_head"},
    {"page_number", "page_number"}, {"title_page_new_page", "title_page_new_page"},
    {"title_page_layout", "title_page_layout"}, {"text_new_page", "text_new_page"},
    {"abstract_first_line_indent_in", "abstract_indent"}, {"abstract_new_page", "abstract_new_page"},
    {"abstract_heading", "abstract_heading"}, {"keywords", "keywords"}, {"caption_font_size_pt", "caption_size"},
    {"caption_line_spacing", "caption_spacing"}, {"table_lines", "table_lines"}, {"table_gap_pt", "table_gap"}};
// The reference step's flags and counts, by the dimension they change.
const std::map<std::string, std::string> REFERENCE_DIM{{"reference_hanging_applied", "reference_hanging_indent"},
                                                       {"reference_new_page_applied", "reference_new_page"},
                                                       {"reference_heading_formatted", "reference_heading"}};

// Why a known difference is right, or which fault of ours it is, by name.
const std::map<std::string, std::string> REASONS{
    {"recheck-body",
     "a body dimension the fix changed re-checks as unread or off where the check measures paragraphs or runs "
     "the body writers leave alone: an author line the check's fallback selection measures when no other "
     "paragraph passes as body text (the writers keep the byline out), the alignment of a short line under the "
     "paper's title, which the writers keep with the front matter it opens, the first-line indent of paragraphs right "
     "before or after a table (the writers keep their own indent, for typed table captions and notes), the size "
     "of a wholly bold short line without a size of its own (the size writer keeps it, since the body size written "
     "on it would make it a pseudo heading for the next read)"},
    {"bibliography-only",
     "the annotated bibliography's running text is its annotations: after its title page every paragraph is in its "
     "reference list (the entries, their annotations and the \"Part\" group headings), so the body is read from the "
     "annotations under the entries; the body alignment is written on the entries only (the annotations keep the "
     "list's own alignment, as the reference heading does), so the re-check still reads the annotations "
     "left-aligned while the copy draws the entries justified as the IEEE list"},
    {"untitled-front-matter-as-body",
     "open, no issue mends it yet: the test document is a Title-style line, an Author-style line and one sentence, "
     "with no title page; the first read measures the title and author lines as body text as well, so the "
     "sentence's 9 pt above is outvoted and passes; the fix sets those two lines apart above the two columns, the "
     "second read takes that title area for no body text and writes 0 pt above the sentence; a third fix writes "
     "nothing. Reading the title and byline set apart on page 1 as no body text in the first read too moves the "
     "readings of other papers (one with nothing else left to measure), so it is left to its own mend"},
    {"boxed-float-set-in-text",
     "the template floats its Table 1 and its Figure 1, each with its caption, in a text box at the head or foot of "
     "a page, written twice (as a drawing and as its older VML form); in the guide's two columns each box was "
     "wider than its column, and the fix sets its caption and table or picture in the text where the box was "
     "anchored: the same words, read once and at the box's anchor, nothing lost"},
    {"picture-caption-set-in-text",
     "the paper places its figures at a page's head or foot (or against their paragraphs) with each caption in a "
     "text box of its own, written twice (as a drawing and as its older VML form); under the moved lines the "
     "fix sets each picture in the text with its caption under it, taken out of its box: the same words, read "
     "once and at the picture's place, nothing lost"},
    {"page-number-in-a-line",
     "left as a warning, not a fault: the page number field shares its line with other text (\", Seite \" after "
     "a style reference, in a header table), and a field that shares its line keeps that line's alignment, so "
     "the re-check still finds it left-aligned"},
    {"title-space-gives-way",
     "left as a warning, not a fault: the title page fills its page down to the page break after it, and the "
     "space the guide asks for above the title would carry the block's last lines onto the next page; the fix "
     "leaves that space out (its comment says so) and writes the rest of the layout, so the re-check still finds "
     "the title at the margin"},
    {"front-matter-left-unnumbered",
     "left as a warning, not a fault: the front matter (the sections before the text's: a dissertation's sticker "
     "page, title page, crest's page and abstract; a thesis's acknowledgements page before a text that counts "
     "from 1) draws no page number on any page while the text is numbered, and the fix keeps it so, as its "
     "author left it; the re-check reads page 1 unnumbered"},
    {"title-page-counted-as-zero",
     "left as a warning, not a fault: the paper counts its title page as page 0 and shows no number on it (a "
     "distinct first page, the section starting at 0), so that the page after it reads 1; the fix keeps the "
     "title page unnumbered and the count as its author set it, so no page shows \"0\"; the re-check reads page "
     "1 unnumbered"},
    {"page-number-on-the-head-line",
     "left as a warning, not a fault: the text's headers hold their running-head lines (\"Chapter 3: Style "
     "Examples\"), which their Header style centres, and the page number goes at the right tab stop of that line; "
     "a field that shares its line keeps that line's alignment, so the re-check reads the number centred while "
     "it is drawn at the right margin (the front matter before it stays unnumbered, as its author left it)"},
    {"title-below-empty-paragraphs",
     "left as a warning, not a fault: empty paragraphs alone set the title page below its range, and the fix "
     "removes no paragraph to raise it (nor adds space above a title already too low), so the re-check still "
     "finds the title low"},
};

// Each known difference: the run ("<document> --spec <guide>"), the kind of
// difference (as `Problem::kind` names it), how often the run shows it, and
// the key of its reason in REASONS. The test fails when a row grows or
// shrinks, when a new one appears and when a listed one no longer occurs,
// and then prints the table as it stands, ready to paste.
struct Known {
    std::string run, kind;
    int count;
    std::string reason;
};
const std::vector<Known> KNOWN{
    {"docx__german_styled_lists.docx --spec APA-Professional", "page_number re-checks warn", 1, "page-number-in-a-line"},
    {"docx__german_styled_lists.docx --spec APA-Student", "page_number re-checks warn", 1, "page-number-in-a-line"},
    {"docx__german_styled_lists.docx --spec MLA", "page_number re-checks warn", 1, "page-number-in-a-line"},
    {"docx__golden__document-properties-short-desc.docx --spec APA-Professional", "first_line_indent re-checks warn", 1, "recheck-body"},
    {"docx__golden__document-properties-short-desc.docx --spec APA-Professional", "font re-checks info", 1, "recheck-body"},
    {"docx__golden__document-properties-short-desc.docx --spec APA-Professional", "line_spacing re-checks info", 1, "recheck-body"},
    {"docx__golden__document-properties-short-desc.docx --spec APA-Professional", "space_after re-checks info", 1, "recheck-body"},
    {"docx__golden__document-properties-short-desc.docx --spec APA-Student", "first_line_indent re-checks warn", 1, "recheck-body"},
    {"docx__golden__document-properties-short-desc.docx --spec APA-Student", "font re-checks info", 1, "recheck-body"},
    {"docx__golden__document-properties-short-desc.docx --spec APA-Student", "line_spacing re-checks info", 1, "recheck-body"},
    {"docx__golden__document-properties-short-desc.docx --spec APA-Student", "space_after re-checks info", 1, "recheck-body"},
    {"docx__golden__document-properties-short-desc.docx --spec IEEE-Conference", "a second fix writes", 1, "untitled-front-matter-as-body"},
    {"docx__golden__document-properties-short-desc.docx --spec MLA", "first_line_indent re-checks info", 1, "recheck-body"},
    {"docx__golden__document-properties-short-desc.docx --spec MLA", "font re-checks info", 1, "recheck-body"},
    {"docx__golden__document-properties-short-desc.docx --spec MLA", "line_spacing re-checks info", 1, "recheck-body"},
    {"docx__golden__document-properties-short-desc.docx --spec MLA", "space_after re-checks info", 1, "recheck-body"},
    {"paper__APA-Professional__quarto-template.docx --spec APA-Professional", "title_page_layout re-checks warn", 1, "title-space-gives-way"},
    {"paper__APA-Professional__quarto-template.docx --spec APA-Student", "title_page_layout re-checks warn", 1, "title-space-gives-way"},
    {"paper__APA-Professional__sample-paper.docx --spec APA-Professional", "title_page_layout re-checks warn", 1, "title-space-gives-way"},
    {"paper__APA-Professional__sample-paper.docx --spec APA-Student", "title_page_layout re-checks warn", 1, "title-space-gives-way"},
    {"paper__APA-Student__covid-math-research.docx --spec APA-Professional", "the text changed", 1, "picture-caption-set-in-text"},
    {"paper__APA-Student__covid-math-research.docx --spec APA-Student", "the text changed", 1, "picture-caption-set-in-text"},
    {"paper__APA-Student__covid-math-research.docx --spec IEEE-Conference", "the text changed", 1, "picture-caption-set-in-text"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx --spec APA-Professional", "page_number re-checks warn", 1, "front-matter-left-unnumbered"},
    {"paper__APA-Student__dissertation-a4-front-matter.docx --spec APA-Student", "page_number re-checks warn", 1, "front-matter-left-unnumbered"},
    {"paper__APA-Student__film-analysis-essay.docx --spec APA-Professional", "title_page_layout re-checks warn", 1, "title-below-empty-paragraphs"},
    {"paper__APA-Student__film-analysis-essay.docx --spec APA-Student", "title_page_layout re-checks warn", 1, "title-below-empty-paragraphs"},
    {"paper__APA-Student__libreoffice-course-paper.docx --spec APA-Professional", "page_number re-checks warn", 1, "title-page-counted-as-zero"},
    {"paper__APA-Student__libreoffice-course-paper.docx --spec APA-Student", "page_number re-checks warn", 1, "title-page-counted-as-zero"},
    {"paper__APA-Student__nursing-diversity-essay.docx --spec APA-Professional", "title_page_layout re-checks warn", 1, "title-below-empty-paragraphs"},
    {"paper__APA-Student__nursing-diversity-essay.docx --spec APA-Student", "title_page_layout re-checks warn", 1, "title-below-empty-paragraphs"},
    {"paper__APA-Student__nursing-diversity-essay.docx --spec IEEE-Conference", "alignment re-checks info", 1, "bibliography-only"},
    {"paper__IEEE-Journal__transactions-paper.docx --spec APA-Professional", "the text changed", 1, "picture-caption-set-in-text"},
    {"paper__IEEE-Journal__transactions-paper.docx --spec APA-Student", "the text changed", 1, "picture-caption-set-in-text"},
    {"paper__IEEE-Journal__transactions-paper.docx --spec IEEE-Conference", "the text changed", 1, "picture-caption-set-in-text"},
    {"paper__IEEE-Journal__transactions-paper.docx --spec MLA", "the text changed", 1, "picture-caption-set-in-text"},
    {"paper__Other__business-report-cover-contents.docx --spec IEEE-Conference", "the text changed", 1, "picture-caption-set-in-text"},
    {"paper__Other__chinese-thesis-mixed-paper-sizes.docx --spec IEEE-Conference", "the text changed", 1, "picture-caption-set-in-text"},
    {"paper__Other__chinese-thesis-template-two.docx --spec APA-Professional", "page_number re-checks warn", 1, "front-matter-left-unnumbered"},
    {"paper__Other__chinese-thesis-template-two.docx --spec APA-Student", "page_number re-checks warn", 1, "front-matter-left-unnumbered"},
    {"paper__Other__uk-thesis-template-sample.docx --spec APA-Professional", "page_number re-checks warn", 1, "page-number-on-the-head-line"},
    {"paper__Other__uk-thesis-template-sample.docx --spec APA-Student", "page_number re-checks warn", 1, "page-number-on-the-head-line"},
    {"paper__Other__uk-thesis-template-sample.docx --spec IEEE-Conference", "the text changed", 1, "boxed-float-set-in-text"},
    {"paper__Other__uk-thesis-template-sample.docx --spec MLA", "page_number re-checks warn", 1, "page-number-on-the-head-line"},
};

// One difference a run shows: the run, its kind ("text changed", "font_size
// re-checks warn", ...) and what it is.
struct Problem {
    std::string run, kind, detail;
};

struct Copy {
    std::size_t file;
    std::string spec, path;
    json summary;
};

bool truthy(const json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    return false;
}

// The check dimensions the fix reported as changed.
std::set<std::string> claimed_dimensions(const json& summary) {
    std::set<std::string> dims;
    if (summary.contains("applied"))
        for (const auto& [key, value] : summary["applied"].items())
            if (auto it = APPLIED_DIM.find(key); it != APPLIED_DIM.end()) dims.insert(it->second);
    for (const auto& [key, dim] : REFERENCE_DIM)
        if (summary.contains(key) && truthy(summary[key])) dims.insert(dim);
    return dims;
}

std::map<std::string, std::string> members(const std::string& path) {
    std::map<std::string, std::string> out;
    const std::string bytes = read_bytes(path);
    for (docx::zip::Member& m : docx::zip::read_archive(bytes)) out[m.name] = std::move(m.data);
    return out;
}

// The parts a fix may rewrite: the main part and its relationships, the
// content types, comments, styles, settings, numbering, headers, footers,
// and the charts (a chart fitted to a narrower column has its text scaled
// with it).
bool fix_may_touch(const std::string& name) {
    static const Regex may(R"(^(\[Content_Types\]\.xml|word/(_rels/)?[^/]*\.xml(\.rels)?|word/charts/chart[0-9]*\.xml)$)");
    static const Regex never(R"(^word/(fontTable|webSettings|footnotes|endnotes|glossary|people)\.xml$)");
    return may.match(name).has_value() && !never.match(name).has_value();
}

bool is_strict(const std::map<std::string, std::string>& parts) {
    for (const auto& [name, data] : parts)
        if (name.ends_with(".xml") && data.find("http://purl.oclc.org/ooxml/") != std::string::npos) return true;
    return false;
}

// The text of the body, tables and notes (one string) and of the headers and
// footers (another), as our layer reads them.
std::pair<std::string, std::string> texts_of(const std::string& path) {
    static const Regex body(R"(^/word/[^/]*(document|footnotes|endnotes)[^/]*\.xml$)");
    static const Regex margins(R"(^/word/(header|footer)[0-9]*\.xml$)");
    // A Strict paper is read in its Transitional form, as the fix reads it.
    const std::optional<std::string> transitional = docx::normalize_strict_ooxml(path);
    docx::Document doc = transitional ? docx::Document::open_bytes(*transitional) : docx::Document::open(path);
    std::string main, side;
    for (docx::Part* part : doc.package().parts()) {
        const bool is_body = body.match(part->name()).has_value();
        if (!is_body && !margins.match(part->name())) continue;
        std::string& into = is_body ? main : side;
        for (const docx::Element& t : part->root().descendants(docx::w("t"))) into += t.text().value_or("");
    }
    return {main, side};
}

// Where the copy's text `b` says more than the paper's `a`: what the fix
// may add — a reference number "[n] " when it numbered entries, the end mark
// of a run-in heading when it formatted headings, white space — is skipped,
// and so is white space of the paper's where it took out empty paragraphs;
// the first other difference is returned, or "".
std::string text_difference(const std::string& a, const std::string& b, const json& summary) {
    const bool numbered = summary.value("reference_numbering_added", 0) + summary.value("reference_numbering_normalized", 0) +
                              summary.value("reference_numbering_stripped", 0) >
                          0;
    const bool headings = summary.value("headings_formatted", 0) + summary.value("headings_pseudo_formatted", 0) > 0;
    // Empty paragraphs taken out may have held white space.
    const bool padding_removed =
        summary.contains("applied") && summary["applied"].contains("empty_paragraphs_removed");
    static const Regex marker(R"(^(\[[0-9]+\] ?))");
    static const Regex old_marker(R"(^(\[[0-9]+\]|\(?[0-9]+[.)])\s*)");
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size() && j < b.size() && a[i] == b[j]) {
            ++i, ++j;
            continue;
        }
        const std::string_view rest(b.data() + j, b.size() - j);
        if (numbered)
            if (auto m = marker.match(rest)) {
                j += m->end();
                if (auto o = old_marker.match(std::string_view(a.data() + i, a.size() - i))) i += o->end();
                continue;
            }
        // A heading's end mark before a marker the paper's text goes on with
        // ("c: (6)"), so the mark before the marker.
        if (headings && !rest.empty() && (rest.front() == '.' || rest.front() == ':')) {
            // The mark, and the space after it where the paper had none.
            ++j;
            if (j < b.size() && b[j] == ' ' && (i >= a.size() || a[i] != ' ')) ++j;
            continue;
        }
        if (numbered)
            if (auto o = old_marker.match(std::string_view(a.data() + i, a.size() - i))) {
                i += o->end();
                continue;
            }
        if (headings && !rest.empty() && rest.front() == ' ') {
            ++j;
            continue;
        }
        if (padding_removed && i < a.size()) {
            // A space, a tab, a no-break or an ideographic space.
            const std::string_view at(a.data() + i, a.size() - i);
            const std::size_t blank = at.front() == ' ' || at.front() == '\t' ? 1
                                      : at.starts_with("\xC2\xA0")         ? 2
                                      : at.starts_with("\xE3\x80\x80")     ? 3
                                                                            : 0;
            if (blank) {
                i += blank;
                continue;
            }
        }
        const std::size_t from = i > 30 ? i - 30 : 0;
        return "paper \"" + a.substr(from, 80) + "\" / copy \"" + b.substr(j > 30 ? j - 30 : 0, 80) + "\"";
    }
    return "";
}

// The application that wrote the paper (docProps/app.xml), or "unknown".
std::string producer_of(const std::map<std::string, std::string>& parts) {
    static const Regex app(R"(<Application>([^<]*)</Application>)");
    if (auto it = parts.find("docProps/app.xml"); it != parts.end())
        if (auto m = app.search(it->second)) return std::string(m->str(1));
    return "unknown";
}

std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) out += c == '"' || c == '\\' ? std::string("\\") + c : std::string(1, c);
    return out + "\"";
}

// The document a run of KNOWN is of ("<document> --spec <guide>").
std::string document_of(const std::string& run) { return run.substr(0, run.find(" --spec ")); }

// Every difference of the runs of `documents` against the rows of KNOWN
// for those documents: a new one, one that grew, shrank or went fails; on
// any change the rows as they stand are printed. With `whole_table` the
// table itself is held too: each row has its reason, is listed once and
// is of a document the corpus holds.
void hold_against_known(const std::vector<Problem>& problems, const std::set<std::string>& documents,
                        bool whole_table, const std::set<std::string>& corpus) {
    using Key = std::pair<std::string, std::string>;
    std::map<Key, std::vector<const Problem*>> now;
    for (const Problem& p : problems) now[{p.run, p.kind}].push_back(&p);
    std::map<Key, const Known*> listed;
    std::set<Key> rows;
    for (const Known& k : KNOWN) {
        if (whole_table) {
            EXPECT_TRUE(REASONS.count(k.reason)) << k.run << ": " << k.kind << " has no reason";
            EXPECT_TRUE(rows.insert(Key{k.run, k.kind}).second) << k.run << ": " << k.kind << " is listed twice";
            EXPECT_TRUE(corpus.count(document_of(k.run)))
                << "gone: " << k.run << ": " << k.kind << " is of a document the corpus no longer holds; take it out of KNOWN";
        }
        if (documents.count(document_of(k.run))) listed.emplace(Key{k.run, k.kind}, &k);
    }
    bool changed = false;
    for (const auto& [key, found] : now) {
        const int n = static_cast<int>(found.size());
        const std::string shown = key.first + ": " + key.second + ", e.g. " + found.front()->detail;
        auto it = listed.find(key);
        if (it == listed.end())
            ADD_FAILURE() << "new: " << n << " x " << shown, changed = true;
        else if (n != it->second->count)
            ADD_FAILURE() << (n > it->second->count ? "grown: " : "fewer: ") << it->second->count << " -> " << n
                          << " x " << shown,
                changed = true;
    }
    for (const auto& [key, k] : listed)
        if (!now.count(key)) ADD_FAILURE() << "gone: " << k->run << ": " << k->kind << "; take it out of KNOWN", changed = true;
    if (!changed) {
        std::map<std::string, int> by_reason;
        for (const auto& [key, k] : listed) by_reason[k->reason] += k->count;
        for (const auto& [reason, n] : by_reason) std::cout << "[ known    ] " << n << " x " << reason << "\n";
        return;
    }
    std::cout << "The rows of this share's documents as they stand now:\n\n";
    for (const auto& [key, found] : now) {
        auto it = listed.find(key);
        std::cout << "    {" << quoted(key.first) << ", " << quoted(key.second) << ", " << found.size() << ", "
                  << quoted(it != listed.end() ? it->second->reason : "new: give its reason") << "},\n";
    }
}

// The corpus is taken in shares of about equal weight, each its own test,
// so that the shares run side by side: every document falls in exactly one,
// and each share holds the rows of KNOWN of its own documents (the first
// share holds the table itself) and opens one copy per producer of its own
// in LibreOffice.
constexpr std::size_t CORPUS_SHARES = 20;

class CorpusFixShare : public ::testing::TestWithParam<std::size_t> {};

TEST_P(CorpusFixShare, EveryCopyOpensKeepsItsWordsPassesWhatItFixedAndStaysPut) {
    const fs::path dir = corpus_dir();
    MQ_NEED_CORPUS(dir);
    std::vector<fs::path> corpus;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ".docx") corpus.push_back(e.path());
    std::sort(corpus.begin(), corpus.end());
    ASSERT_FALSE(corpus.empty()) << "no .docx in " << dir;
    const std::vector<fs::path> files = mq::testing::corpus_share(corpus, GetParam(), CORPUS_SHARES);
    if (files.empty()) GTEST_SKIP() << "a corpus this small leaves share " << GetParam() << " empty";
    std::set<std::string> documents, corpus_names;
    for (const fs::path& f : files) documents.insert(f.filename().string());
    for (const fs::path& f : corpus) corpus_names.insert(f.filename().string());

    TempDir papers, outs, seconds, streams;
    const auto [paper_paths, originals] = copy_papers(files, papers.path());
    const std::vector<Job> jobs = every_paper_under_every_spec(files.size(), spec_keys());

    std::atomic<std::size_t> next{0};
    std::mutex mu;
    std::vector<Problem> problems;
    std::vector<std::string> refusals;
    std::vector<Copy> copies;
    std::map<std::string, json> rechecks;
    std::size_t noops = 0;
    std::chrono::milliseconds slowest{0};
    std::string slowest_run;
    auto worker = [&] {
        for (std::size_t j = next++; j < jobs.size(); j = next++) {
            const Job& job = jobs[j];
            const std::string name = files[job.file].filename().string() + " --spec " + job.spec;
            const std::string out = outs / (std::to_string(j) + ".docx");
            const std::string stem = "run" + std::to_string(j);
            const RunResult r = run_program({"fix", paper_paths[job.file], "--spec", job.spec, "--json", "--out", out},
                                            streams.path(), stem, kFixLimit);
            std::string problem = judge(r), kind = "the fix fails";
            json doc;
            if (problem.empty() && r.status == 0) doc = json::parse(r.out);
            if (problem.empty() && r.status == 0 && doc["mode"] == "fix" && doc["output"] != out)
                problem = "the copy went to " + doc["output"].dump(), kind = "the copy goes elsewhere";
            std::optional<Copy> copy;
            json recheck;
            bool refix_empty = false;
            if (problem.empty() && r.status == 0 && doc["mode"] == "fix") {
                copy = Copy{job.file, job.spec, out, doc["summary"]};
                const RunResult c = run_program({"check", out, "--spec", job.spec, "--json"}, streams.path(), stem + "c",
                                                kFixLimit);
                if (c.status != 0 || !json::accept(c.out))
                    problem = "our reader cannot re-check the copy: " + judge(c), kind = "the copy cannot be re-checked";
                else
                    recheck = json::parse(c.out);
                const std::string again = seconds / (std::to_string(j) + ".docx");
                const RunResult s = run_program({"fix", out, "--spec", job.spec, "--json", "--out", again},
                                                streams.path(), stem + "s", kFixLimit);
                if (problem.empty() && !(problem = judge(s)).empty())
                    problem = "second fix: " + problem, kind = "the second fix fails";
                if (problem.empty() && s.status == 0) {
                    const json second = json::parse(s.out);
                    if (second["mode"] == "fix") {
                        const json& sum = second["summary"];
                        const bool empty = sum.value("comments_added", 0) == 0 &&
                                           (!sum.contains("applied") || sum["applied"].empty());
                        refix_empty = empty;
                        if (!empty)
                            problem = "a second fix changes the copy again: " + second["changes"].dump(),
                            kind = "a second fix writes";
                        // Where the second fix wrote, the third must not: a
                        // fix that writes every time never comes to rest.
                        const std::string third = seconds / (std::to_string(j) + "-3.docx");
                        const RunResult t = run_program({"fix", again, "--spec", job.spec, "--json", "--out", third},
                                                        streams.path(), stem + "t", kFixLimit);
                        std::string fault = judge(t);
                        if (fault.empty() && t.status == 0) {
                            const json thirds = json::parse(t.out);
                            // An empty third copy is the empty refix above again.
                            const json& sum3 = thirds.value("summary", json::object());
                            const bool wrote = thirds["mode"] == "fix" && (sum3.value("comments_added", 0) > 0 ||
                                                                           (sum3.contains("applied") && !sum3["applied"].empty()));
                            if (wrote)
                                fault = "a third fix writes too (the fix never comes to rest): " +
                                        thirds["changes"].dump() + " " + sum3.dump();
                        } else if (!fault.empty()) {
                            fault = "third fix: " + fault;
                        }
                        if (!fault.empty()) {
                            std::lock_guard lock(mu);
                            problems.push_back({name, "a third fix writes", fault});
                        }
                    }
                }
            }
            std::lock_guard lock(mu);
            if (!problem.empty()) problems.push_back({name, kind, problem});
            if (refix_empty) problems.push_back({name, "a second fix writes an empty copy", "nothing changes"});
            if (problem.empty() && r.status == 2) refusals.push_back(name + ": " + r.err);
            if (problem.empty() && r.status == 0 && doc["mode"] == "noop") ++noops;
            if (copy) {
                rechecks[copy->path] = std::move(recheck);
                copies.push_back(std::move(*copy));
            }
            if (r.took > slowest) {
                slowest = r.took;
                slowest_run = name;
            }
        }
    };
    // Three runs at a time: the shares themselves run side by side.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 3u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (auto& t : pool) t.join();
    std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) { return a.path < b.path; });

    // The papers, and nothing beside them; only the named copies.
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(read_bytes(paper_paths[i]), originals[i]) << files[i].filename() << " was changed";
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(papers.path())) ++entries;
    EXPECT_EQ(entries, files.size()) << "fix wrote a file beside the papers";
    std::set<std::string> written;
    for (const auto& e : fs::directory_iterator(outs.path())) written.insert(e.path().string());
    std::set<std::string> named;
    for (const Copy& c : copies) named.insert(c.path);
    EXPECT_EQ(written, named) << "the copies folder holds other files than the named copies";

    std::map<std::string, std::string> sample;  // producer -> copy
    for (const Copy& c : copies) {
        const std::string name = files[c.file].filename().string() + " --spec " + c.spec;
        SCOPED_TRACE(name);
        const std::map<std::string, std::string> before = members(paper_paths[c.file]);
        const std::map<std::string, std::string> after = members(c.path);
        sample.emplace(producer_of(before), c.path);

        // Untouched parts keep their bytes; a Strict paper is saved in its
        // Transitional form, so only its non-XML parts are compared.
        const bool strict = is_strict(before);
        for (const auto& [part, data] : before) {
            if (fix_may_touch(part) || (strict && (part.ends_with(".xml") || part.ends_with(".rels")))) continue;
            auto it = after.find(part);
            if (it == after.end())
                problems.push_back({name, "a part is lost", part});
            else if (it->second != data)
                problems.push_back({name, "a part is changed", part});
        }

        const auto [main_a, side_a] = texts_of(paper_paths[c.file]);
        const auto [main_b, side_b] = texts_of(c.path);
        if (std::string d = text_difference(main_a, main_b, c.summary); !d.empty())
            problems.push_back({name, "the text changed", d});
        const bool margins_written = c.summary.contains("applied") && (c.summary["applied"].contains("running_head") ||
                                                                        c.summary["applied"].contains("page_number"));
        if (!margins_written && side_a != side_b)
            problems.push_back({name, "the header or footer text changed", "without a page number or running head written"});

        // Every dimension the fix claimed passes the re-check.
        const json& recheck = rechecks[c.path];
        const std::set<std::string> claimed = claimed_dimensions(c.summary);
        for (const json& f : recheck["findings"]) {
            const std::string dim = f["dimension"];
            const std::string sev = f["severity"];
            if (!claimed.count(dim) || sev == "pass") continue;
            problems.push_back({name, dim + " re-checks " + sev, f.value("actual", "")});
        }
    }

    // One copy per producer opens in LibreOffice.
    if (const std::string soffice = ::mq::testing::program_on_path("soffice"); soffice.empty()) {
        std::cout << "[ skipped  ] LibreOffice (soffice) is not on PATH; no copy converted\n";
    } else {
        TempDir lo;
        std::string cmd = ::mq::testing::with_test_fonts() + "\"" + soffice +
                          "\" -env:UserInstallation=file://" + (lo / "profile") +
                          " --headless --convert-to pdf --outdir \"" + (lo / "pdf") + "\"";
        for (const auto& [producer, path] : sample) cmd += " \"" + path + "\"";
        cmd += " >/dev/null 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        for (const auto& [producer, path] : sample) {
            const fs::path pdf = fs::path(lo / "pdf") / (fs::path(path).stem().string() + ".pdf");
            std::error_code ec;
            EXPECT_TRUE(fs::exists(pdf) && fs::file_size(pdf, ec) > 0)
                << "LibreOffice made no PDF of the copy of a paper from " << producer;
        }
    }

    // No corpus document is refused: each is a real Word file.
    for (const std::string& r : refusals) ADD_FAILURE() << "refused: " << r;
    hold_against_known(problems, documents, GetParam() == 0, corpus_names);
    std::cout << "[ corpus   ] share " << GetParam() << ": " << files.size() << " documents x " << spec_keys().size() << " styles: "
              << copies.size() << " copies, " << noops << " without changes, " << refusals.size() << " refused; "
              << sample.size() << " producers opened in LibreOffice; slowest fix " << slowest.count() << " ms ("
              << slowest_run << ")\n";
}

INSTANTIATE_TEST_SUITE_P(CorpusFix, CorpusFixShare, ::testing::Range<std::size_t>(0, CORPUS_SHARES));

}  // namespace
}  // namespace mq::cli

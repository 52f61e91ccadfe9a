// Every real paper fixed under its own guide, APA-Student, MLA and
// IEEE-Conference, and once with a questionnaire that asks for its captions,
// table cells, equations and contents heading, each copy's XML read back
// through the style chain beside the paper's (the body's paragraphs and
// those of its tables and content controls): a change the fix names must
// show in what Word draws (with at least as many paragraphs or sections as
// its line says), and whatever Word draws otherwise must be named by some
// change of the fix. A copy is written only when something drawn changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "corpus_runs.h"
#include "support/docx_builder.h"
#include "xml_drawn.h"

namespace mq::cli {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::TempDir;
using namespace testing::corpus;

// A change the summary can name: "applied.<key>" (with "applied.abstract.<part>"
// for the parts of the abstract format) or a count of the summary itself.
bool named(const json& summary, const std::string& path) {
    const json* at = &summary;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t dot = std::min(path.find('.', start), path.size());
        const std::string key = path.substr(start, dot - start);
        if (!at->is_object() || !at->contains(key)) return false;
        at = &(*at)[key];
        start = dot + 1;
    }
    if (at->is_boolean()) return at->get<bool>();
    if (at->is_number()) return at->get<double>() != 0 || path.starts_with("applied.");
    return !at->is_null() || path.starts_with("applied.");
}

// What may change each drawn property: the body's own change first, then
// every part of the paper a fix formats on its own.
const std::map<std::string, std::vector<std::string>> MAY_CHANGE{
    {"font",
     {"applied.font_family", "headings_formatted", "title_page_formatted", "reference_entries_reformatted",
      "reference_heading_formatted", "applied.equation_size_pt"}},
    {"size",
     {"applied.font_size_pt", "applied.abstract.size_pt", "applied.caption_font_size_pt", "applied.captions_set_in_text_formatted", "applied.equation_size_pt",
      "headings_formatted", "title_page_formatted", "reference_entries_reformatted", "reference_heading_formatted"}},
    {"bold",
     {"applied.mla_title_format", "applied.caption_typography", "applied.abstract.bold", "applied.captions_set_in_text_formatted", "applied.abstract_heading",
      "headings_formatted", "title_page_formatted", "reference_heading_formatted"}},
    {"italic",
     {"applied.mla_title_format", "applied.caption_typography", "applied.abstract_heading", "applied.keywords", "applied.captions_set_in_text_formatted",
      "headings_formatted", "title_page_formatted", "reference_heading_formatted"}},
    {"line",
     {"applied.line_spacing", "applied.caption_line_spacing", "applied.captions_set_in_text_formatted", "applied.equation_line_spacing",
      "reference_entries_reformatted", "headings_formatted", "title_page_formatted", "applied.font_size_pt",
      "applied.title_page_layout", "applied.heading_block_spaced", "applied.picture_lines_single",
      "applied.figures_set_in_line"}},
    {"align",
     {"applied.body_alignment", "applied.abstract.alignment", "applied.abstract_heading", "applied.equation_alignment",
      "headings_formatted", "title_page_formatted", "reference_heading_formatted"}},
    {"first_line",
     {"applied.first_line_indent_in", "applied.list_items_hung", "applied.abstract_first_line_indent_in", "applied.keywords",
      "applied.block_quote_indent_in", "reference_hanging_applied", "reference_list_numbering_removed",
      "headings_formatted", "title_page_formatted"}},
    // The body's first-line write moves a block indent onto the first line
    // (the check's "Indented as a block"), so it sets the left indent too.
    {"left",
     {"applied.first_line_indent_in", "applied.list_items_hung", "applied.block_quote_indent_in", "reference_hanging_applied",
      "reference_list_numbering_removed", "headings_formatted", "title_page_formatted"}},
    // Space written in lines (w:beforeLines, w:afterLines) is measured from
    // the text size, so the body's size change draws it otherwise too.
    {"before",
     {"applied.space_before_pt", "applied.font_size_pt", "applied.abstract_space_before_pt", "applied.caption_space_before_pt", "applied.captions_set_in_text_formatted",
      "applied.table_space_before_pt", "applied.equation_space_before_pt", "applied.toc_heading_space_before_pt", "applied.table_gap_pt",
      "applied.title_page_layout", "reference_entries_spaced", "headings_formatted", "title_page_formatted",
      "reference_heading_formatted"}},
    {"after",
     {"applied.space_after_pt", "applied.font_size_pt", "applied.abstract.space_after_pt", "applied.abstract_space_after_pt",
      "applied.caption_space_after_pt", "applied.captions_set_in_text_formatted", "applied.table_space_after_pt", "applied.equation_space_after_pt", "applied.toc_heading_space_after_pt",
      "applied.table_gap_pt", "applied.title_page_layout", "applied.picture_caption_gaps_folded",
      "reference_entries_spaced", "headings_formatted", "title_page_formatted", "reference_heading_formatted"}},
    {"page_break",
     {"applied.title_page_new_page", "applied.title_page_flow_break", "applied.text_new_page",
      "applied.abstract_new_page", "reference_new_page_applied", "headings_formatted", "applied.padded_pages_broken",
      "applied.page_breaks_moved"}},
    // The first-line write gives a paragraph indented by a typed tab a stop
    // where the indent ends.
    {"tabs", {"applied.tab_stops_moved", "applied.equation_number_position", "applied.columns", "applied.paper_size",
              "applied.margins", "applied.first_line_indent_in"}},
    {"label",
     {"reference_list_numbering_removed", "reference_list_labels_bracketed", "headings_formatted"}},
    {"header_footer", {"applied.running_head", "applied.page_number", "applied.page_counts_resumed"}},
    // A caption taken out of its text box leaves the paragraph that
    // anchored the box without the box's words.
    {"text",
     {"reference_numbering_added", "reference_numbering_normalized", "reference_numbering_stripped",
      "reference_entries_rewritten", "headings_formatted", "applied.pictures_set_apart",
      "applied.picture_captions_set_in_text"}},
    // A continuous section break after the title block makes a section of
    // the body's own page: every property of it is new.
    {"margins", {"applied.margins", "applied.columns_title_section"}},
    {"paper", {"applied.paper_size", "applied.columns_title_section"}},
    {"columns", {"applied.columns"}},
    // A picture set in the text takes the empty lines left as its room.
    {"empty_removed", {"applied.empty_paragraphs_removed", "applied.title_page_held", "applied.section_ends_moved",
                       "applied.picture_caption_gaps_folded", "applied.pictures_set_apart",
                       "applied.figures_set_in_line"}},
    {"break_moved", {"applied.page_breaks_moved"}},
    {"split", {"applied.paragraphs_split"}},
    {"picture_apart",
     {"applied.pictures_set_apart", "applied.boxed_floats_set_in_text", "applied.picture_captions_set_in_text"}},
    {"header", {"applied.header_distance_in", "applied.header_room_in", "applied.margins",
                "applied.columns_title_section"}},
};

// The body's and the page's own changes, by the drawn property they claim.
const std::map<std::string, std::string> CLAIMS{
    {"font_family", "font"},          {"font_size_pt", "size"},          {"line_spacing", "line"},
    {"body_alignment", "align"},      {"first_line_indent_in", "first_line"},
    {"space_before_pt", "before"},    {"space_after_pt", "after"},       {"margins", "margins"},
    {"paper_size", "paper"},          {"columns", "columns"},            {"header_distance_in", "header"},
    {"abstract_first_line_indent_in", "first_line"}, {"abstract_space_before_pt", "before"},
    {"abstract_space_after_pt", "after"}, {"title_page_new_page", "page_break"}, {"title_page_flow_break", "page_break"}, {"text_new_page", "page_break"},
    {"tab_stops_moved", "tabs"}, {"running_head", "header_footer"}, {"page_number", "header_footer"},
    {"caption_font_size_pt", "size"}, {"caption_line_spacing", "line"},
    {"caption_space_before_pt", "before"}, {"caption_space_after_pt", "after"},
    {"table_space_before_pt", "before"}, {"table_space_after_pt", "after"},
    {"toc_heading_space_before_pt", "before"}, {"toc_heading_space_after_pt", "after"},
    {"equation_space_before_pt", "before"}, {"equation_space_after_pt", "after"},
    {"equation_line_spacing", "line"}, {"empty_paragraphs_removed", "empty_removed"},
    {"padded_pages_broken", "page_break"}, {"page_breaks_moved", "break_moved"},
    {"section_ends_moved", "empty_removed"},
    {"paragraphs_split", "split"},       {"heading_block_spaced", "line"},
    {"pictures_set_apart", "picture_apart"}, {"picture_lines_single", "line"},
    {"picture_captions_set_in_text", "picture_apart"},
};
const std::map<std::string, std::string> ABSTRACT_CLAIMS{
    {"size_pt", "size"}, {"bold", "bold"}, {"alignment", "align"}, {"space_after_pt", "after"}};

// What one fix names that the drawn copy does not show, and the reverse.
std::vector<std::string> disagreements(const json& summary, const std::map<std::string, int>& drawn) {
    std::vector<std::string> out;
    auto changed = [&](const std::string& prop) {
        auto it = drawn.find(prop);
        return it == drawn.end() ? 0 : it->second;
    };
    const json applied = summary.value("applied", json::object());
    const json scope = summary.value("changed_on", json::object());
    for (const auto& [key, prop] : CLAIMS) {
        if (!applied.contains(key)) continue;
        const int n = changed(prop);
        const int claimed = scope.contains(key) ? scope[key].value("count", 1) : 1;
        if (n < claimed)
            out.push_back("names " + key + " (" + std::to_string(claimed) + ") where Word draws " + prop +
                          " otherwise on " + std::to_string(n));
    }
    if (applied.contains("abstract"))
        for (const auto& [part, prop] : ABSTRACT_CLAIMS)
            if (applied["abstract"].contains(part) && changed(prop) == 0)
                out.push_back("names the abstract's " + part + " where no " + prop + " is drawn otherwise");
    for (const auto& [prop, n] : drawn) {
        auto it = MAY_CHANGE.find(prop);
        if (it == MAY_CHANGE.end() || n == 0) continue;
        bool said = false;
        for (const std::string& path : it->second) said = said || named(summary, path);
        if (!said) out.push_back(prop + " drawn otherwise on " + std::to_string(n) + " without a line naming it");
    }
    return out;
}

// The paper is read split at its soft breaks, as the fix splits it, so that
// its paragraphs stand beside the copy's: the paragraphs the copy holds
// beyond the paper as its author left it (those taken out, or moved onto
// the next, counted back, and the pictures set apart in paragraphs of their
// own) are the split's own drawn change.
int paragraphs_split_apart(const std::string& paper, const testing::DrawnProps& copy,
                           const std::map<std::string, int>& drawn) {
    std::size_t held = copy.paragraphs.size();
    for (const char* taken : {"empty_removed", "break_moved"})
        if (const auto it = drawn.find(taken); it != drawn.end()) held += static_cast<std::size_t>(it->second);
    std::size_t authored = testing::drawn_props(paper, false).paragraphs.size();
    // A picture set apart from its paragraph of text holds one of its own.
    if (const auto it = drawn.find("picture_apart"); it != drawn.end()) authored += static_cast<std::size_t>(it->second);
    return held > authored ? static_cast<int>(held - authored) : 0;
}

// A questionnaire that asks for the parts the guides leave alone: caption
// size, line spacing and spacing, table-cell spacing, equation spacing and
// line spacing, the contents heading's spacing.
constexpr const char* PARTS_QUESTIONNAIRE =
    R"({"caption_font_size_pt": 10, "caption_line_spacing": 1.0, "caption_space_before_pt": 6,
        "caption_space_after_pt": 6, "table_space_before_pt": 0, "table_space_after_pt": 0,
        "equation_space_before_pt": 6, "equation_space_after_pt": 6, "equation_line_spacing": 1.0,
        "toc_heading_space_before_pt": 0, "toc_heading_space_after_pt": 12})";
constexpr const char* QUESTIONNAIRE_JOB = "questionnaire";

// The guide a paper was written for: paper__<guide>__<name>.docx.
std::string own_guide(const std::string& file) {
    const std::size_t from = std::string("paper__").size();
    return file.substr(from, file.find("__", from) - from);
}

// The comparison lines the copy up past the padding it took out, also where
// a blank paragraph stands under the padding (an empty paragraph ending a
// section) and more padding follows it: that paragraph is not read as the
// padding kept, and a padding paragraph the copy keeps is no removal.
TEST(FixDrawnLines, PaddingTakenOutAboveABlankParagraphIsOnlyARemoval) {
    using Props = std::map<std::string, std::string>;
    const Props logo{{"text", ""}, {"align", "center"}};
    const Props padding{{"text", ""}, {"align", "both"}};
    const Props section_end{{"text", ""}, {"align", "center"}};
    const Props heading{{"text", "ABSTRACT"}, {"align", "center"}, {"page_break", "0"}};
    const Props lone_break{{"text", ""}, {"align", "both"}, {"page_break", "0"}};
    const Props heading_on_new_page{{"text", "ABSTRACT"}, {"align", "center"}, {"page_break", "1"}};
    enum Kind { text, pad, blank, brk };
    struct Para {
        Props props;
        Kind kind;
    };
    auto drawn = [](const std::vector<Para>& paras) {
        testing::DrawnProps d;
        for (const Para& p : paras) {
            d.paragraphs.push_back(p.props);
            d.padding.push_back(p.kind == pad);
            d.lone_break.push_back(p.kind == brk);
            d.blank.push_back(p.kind == pad || p.kind == blank);
        }
        return d;
    };
    struct Case {
        const char* name;
        std::vector<Para> paper, copy;
        int removed, moved;
    };
    const Case cases[] = {
        {"one padding line over a section's end",
         {{heading, text}, {padding, pad}, {section_end, blank}, {heading, text}},
         {{heading, text}, {section_end, blank}, {heading, text}},
         1, 0},
        {"a cover's padding over its section's end, the next page's padding kept",
         {{logo, text}, {padding, pad}, {padding, pad}, {padding, pad}, {section_end, blank}, {padding, pad},
          {padding, pad}, {heading, text}},
         {{logo, text}, {section_end, blank}, {padding, pad}, {padding, pad}, {heading, text}},
         3, 0},
        {"padding and a lone page break over a heading the break moved onto",
         {{logo, text}, {padding, pad}, {padding, pad}, {lone_break, brk}, {heading, text}},
         {{logo, text}, {padding, pad}, {heading_on_new_page, text}},
         1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, int> want{{"empty_removed", c.removed}};
        if (c.moved > 0) want["break_moved"] = c.moved;
        EXPECT_EQ(testing::drawn_differences(drawn(c.paper), drawn(c.copy)), want);
        EXPECT_TRUE(testing::drawn_differences(drawn(c.paper), drawn(c.paper)).empty());
    }
}

// A contents block in a content control is drawn like the body: the stop
// its page numbers sit at, moved inside a narrower text width, is a drawn
// change of that paragraph.
TEST(FixDrawnLines, ParagraphsOfAContentControlAreDrawn) {
    auto paper = [](const std::string& stop) {
        const std::string path = mq::testing::temp_path("contents.docx");
        mq::testing::DocxBuilder()
            .body("<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/></w:docPartObj>"
                  "</w:sdtPr><w:sdtContent><w:p><w:pPr><w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"" +
                  stop + "\"/></w:tabs></w:pPr><w:r><w:t>Introduction</w:t></w:r><w:r><w:tab/></w:r>"
                         "<w:r><w:t>2</w:t></w:r></w:p></w:sdtContent></w:sdt>"
                         "<w:p><w:r><w:t>Introduction</w:t></w:r></w:p><w:sectPr/>")
            .write(path);
        return testing::drawn_props(path, false);
    };
    EXPECT_EQ(testing::drawn_differences(paper("505.50pt"), paper("9360")), (std::map<std::string, int>{{"tabs", 1}}));
    EXPECT_TRUE(testing::drawn_differences(paper("9360"), paper("9360")).empty());
}

// Space written in lines follows the text size: a paper whose name line
// keeps half a line after it draws less space there once the body's size
// goes from 12 to 10 pt, and the size change names that.
TEST(FixDrawnLines, SpaceInLinesIsNamedByTheSizeChange) {
    auto paper = [](int half_points) {
        const std::string path = mq::testing::temp_path("lines.docx");
        mq::testing::DocxBuilder()
            .body("<w:p><w:pPr><w:spacing w:afterLines=\"50\"/></w:pPr><w:r><w:rPr><w:sz w:val=\"" +
                  std::to_string(half_points) + "\"/></w:rPr><w:t>Hong Zhang</w:t></w:r></w:p><w:sectPr/>")
            .write(path);
        return testing::drawn_props(path, false);
    };
    const std::map<std::string, int> drawn = testing::drawn_differences(paper(24), paper(20));
    EXPECT_EQ(drawn, (std::map<std::string, int>{{"after", 1}, {"size", 1}}));
    EXPECT_TRUE(disagreements(json{{"applied", {{"font_size_pt", 10.0}}}}, drawn).empty());
    EXPECT_EQ(disagreements(json{{"applied", {{"space_after_pt", 0.0}}}}, drawn),
              (std::vector<std::string>{"size drawn otherwise on 1 without a line naming it"}));
}

// What the author typed is drawn too: a first line indented by a typed tab
// begins at the stop the tab reaches, so a stop the fix set there moves the
// first line; a paragraph split at its soft break is a paragraph more in the
// copy than in the paper as its author left it.
TEST(FixDrawnLines, ATypedTabIndentAndASplitAreDrawnChanges) {
    auto write = [](const std::string& body) {
        const std::string path = mq::testing::temp_path("typed.docx");
        mq::testing::DocxBuilder().body(body + "<w:sectPr/>").write(path);
        return path;
    };
    auto tabbed = [&](const std::string& ppr) {
        return testing::drawn_props(
            write("<w:p><w:pPr>" + ppr + "</w:pPr><w:r><w:tab/><w:t>Horror tropes of the 1980s.</w:t></w:r></w:p>"),
            false);
    };
    const std::string stop = "<w:tabs><w:tab w:val=\"left\" w:pos=\"288\"/></w:tabs>";
    EXPECT_EQ(testing::drawn_differences(tabbed(""), tabbed(stop)),
              (std::map<std::string, int>{{"first_line", 1}, {"tabs", 1}}));

    const std::string glued = write("<w:p><w:r><w:t>Lena Hart</w:t><w:br/><w:t>Coastal Communities</w:t></w:r></w:p>");
    const testing::DrawnProps split =
        testing::drawn_props(write("<w:p><w:r><w:t>Lena Hart</w:t></w:r></w:p><w:p><w:r><w:t>Coastal "
                                   "Communities</w:t></w:r></w:p>"),
                             false);
    const std::map<std::string, int> drawn = testing::drawn_differences(testing::drawn_props(glued, true), split);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(paragraphs_split_apart(glued, split, drawn), 1);
    EXPECT_EQ(paragraphs_split_apart(glued, testing::drawn_props(glued, false), {}), 0);
}

// The papers are taken in shares of about equal size, each its own test, so
// that the shares run side by side: every paper falls in exactly one.
constexpr std::size_t PAPER_SHARES = 12;

class FixDrawnLinesShare : public ::testing::TestWithParam<std::size_t> {};

TEST_P(FixDrawnLinesShare, EveryLineOfARealPaperShowsInTheCopyAndEveryDrawnChangeHasALine) {
    const fs::path dir = corpus_dir();
    MQ_NEED_CORPUS(dir);
    std::vector<fs::path> corpus;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().starts_with("paper__") && e.path().extension() == ".docx")
            corpus.push_back(e.path());
    std::sort(corpus.begin(), corpus.end());
    ASSERT_FALSE(corpus.empty());
    const std::vector<fs::path> files = mq::testing::corpus_share(corpus, GetParam(), PAPER_SHARES);
    if (files.empty()) GTEST_SKIP() << "a corpus this small leaves share " << GetParam() << " empty";

    TempDir papers, outs, streams;
    const PaperCopies copies = copy_papers(files, papers.path());
    const std::string questionnaire = (fs::path(outs.path()) / "parts.json").string();
    {
        std::ofstream q(questionnaire);
        q << PARTS_QUESTIONNAIRE;
    }
    std::vector<Job> jobs;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::set<std::string> guides{own_guide(files[i].filename().string()), "APA-Student", "MLA", "IEEE-Conference"};
        for (const std::string& g : guides) jobs.push_back({i, g});
        jobs.push_back({i, QUESTIONNAIRE_JOB});
    }

    std::atomic<std::size_t> next{0};
    std::mutex mu;
    std::vector<std::string> problems;
    std::size_t fixed = 0, lines = 0;
    auto worker = [&] {
        for (std::size_t j = next++; j < jobs.size(); j = next++) {
            const Job& job = jobs[j];
            const bool asked = job.spec == QUESTIONNAIRE_JOB;
            const std::string name =
                files[job.file].filename().string() + (asked ? " --questionnaire parts" : " --spec " + job.spec);
            const std::string out = outs / (std::to_string(j) + ".docx");
            const RunResult r = run_program({"fix", copies.paths[job.file], asked ? "--questionnaire" : "--spec",
                                             asked ? questionnaire : job.spec, "--json", "--out", out},
                                            streams.path(), "run" + std::to_string(j), kFixLimit);
            std::vector<std::string> found;
            if (std::string fault = judge(r); !fault.empty()) found.push_back(fault);
            json doc;
            if (found.empty() && r.status == 0) doc = json::parse(r.out);
            if (found.empty() && doc.value("mode", "") == "fix") {
                const std::string& paper = copies.paths[job.file];
                const testing::DrawnProps copy = testing::drawn_props(out, false);
                std::map<std::string, int> drawn = testing::drawn_differences(testing::drawn_props(paper, true), copy);
                if (const int made = paragraphs_split_apart(paper, copy, drawn); made > 0) drawn["split"] = made;
                found = disagreements(doc["summary"], drawn);
                if (drawn.empty()) found.push_back("a copy whose pages draw as the paper's");
            }
            std::lock_guard<std::mutex> lock(mu);
            if (doc.value("mode", "") == "fix") {
                ++fixed;
                lines += doc["changes"].size();
            }
            for (const std::string& f : found) problems.push_back(name + ": " + f);
        }
    };
    std::vector<std::thread> threads;
    // Two runs at a time: the shares themselves run side by side.
    const unsigned n = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
    for (unsigned i = 0; i < n; ++i) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();

    std::sort(problems.begin(), problems.end());
    for (const std::string& p : problems) ADD_FAILURE() << p;
    // The corpus is real work for a fix: the comparison is not vacuous.
    EXPECT_GT(fixed, jobs.size() / 2);
    EXPECT_GT(lines, fixed);
}

INSTANTIATE_TEST_SUITE_P(FixDrawnLines, FixDrawnLinesShare, ::testing::Range<std::size_t>(0, PAPER_SHARES));

}  // namespace
}  // namespace mq::cli

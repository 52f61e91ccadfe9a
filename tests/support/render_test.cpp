// The render comparison itself: a small paper and copies of it that each
// carry one fault are drawn by LibreOffice in one run, and each fault is
// reported under its kind and nothing else; an identical copy, a reflowed
// copy and a change the fix reports come back clean. The word-level rules
// (hyphen-broken words, CJK, page numbers) are shown on drawings made by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "support/docx_builder.h"
#include "support/render.h"

namespace mq::testing::render {
namespace {

namespace fs = std::filesystem;

// The text goes into the XML unescaped, so callers pass nothing that holds "&" or "<". The
// preserve attribute keeps spaces at the ends of the run, which would otherwise be dropped.
std::string run(const std::string& text) { return "<w:r><w:t xml:space=\"preserve\">" + text + "</w:t></w:r>"; }
// `ppr` is the raw inside of w:pPr, so fragments such as CENTRE and numbered() can be joined by
// concatenation. Left empty, the paragraph gets no w:pPr at all.
std::string para(const std::string& text, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + run(text) + "</w:p>";
}
const std::string CENTRE = "<w:jc w:val=\"center\"/>";
// Puts the paragraph on level 0 of a list. The id must be one that numbering() defines: 1 for the
// "1." list, 2 for the "[1]" list.
std::string numbered(int num_id) { return "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"" + std::to_string(num_id) + "\"/></w:numPr>"; }
// A paragraph holding nothing but the break. Two in a row leave an empty page between them, which
// is how the blank-page case is made.
std::string page_break() { return "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>"; }

// What each copy changes in the paper.
struct Paper {
    std::string title_ppr = CENTRE;
    // Must keep the word "consistent" followed by a space: the word-removed case erases those 11
    // characters from where find() meets them, and erase() throws if they are not there.
    std::string second_body = "The difference was small but consistent across the majors of the college, and it held "
                              "for students who worked beside their studies as well.";
    // The first number of the "1." list only; the reference list starts at 1 in every copy.
    int list_start = 1;
    // Empty, the reference shows just its typed "[1]". Set to numbered(2), the list draws its own
    // "[1]" in front of the typed one.
    std::string reference_ppr;
    // Raw body XML, whole paragraphs only, placed between the first and second body paragraphs.
    std::string after_first_body;
    // Left and right margins alike, in twentieths of a point. On the page 12240 wide, 1440 leaves
    // 9360 (6.5 inches) for text and 2160 leaves 7920 (5.5 inches), enough to break the lines
    // elsewhere.
    int margin_twips = 1440;
    std::string title_comment_by;  // a comment on the title saying it was centred, by this author
    std::string name_ppr = CENTRE;
    std::string title_page_end = page_break();  // what ends the title page
    // Whole w:style elements, appended after the document defaults in the styles part.
    std::string more_styles;
};

// A Decimal list "1." and a reference list "[1]".
std::string numbering(int start) {
    // In `text`, Word replaces "%1" with the paragraph's number, so "[%1]" draws "[1]". The label
    // hangs 360 twips left of the text, which stands at 720.
    const auto abstract = [](int id, const char* text, int s) {
        return "<w:abstractNum w:abstractNumId=\"" + std::to_string(id) + "\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"" +
               std::to_string(s) + "\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"" + text +
               "\"/><w:lvlJc w:val=\"left\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl>"
               "</w:abstractNum>";
    };
    // The format wants every w:abstractNum before the first w:num. The w:num ids are one above the
    // abstract ids they point to: list 1 uses abstract 0, list 2 uses abstract 1.
    return abstract(0, "%1.", start) + abstract(1, "[%1]", 1) +
           "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num><w:num w:numId=\"2\"><w:abstractNumId "
           "w:val=\"1\"/></w:num>";
}

// Builds the whole paper in memory and returns the bytes of the docx. With a default Paper this is
// the original; a copy differs from it only in the fields its case changed.
std::string paper_docx(const Paper& p) {
    const std::string m = std::to_string(p.margin_twips);
    // With a comment wanted, the title is wrapped in a range and reference with id 0. That id must
    // match the w:comment added to the builder below, or the comment has no place in the text.
    const std::string title =
        p.title_comment_by.empty()
            ? para("A Study of Reading Habits", p.title_ppr)
            : "<w:p><w:pPr>" + p.title_ppr + "</w:pPr><w:commentRangeStart w:id=\"0\"/>" + run("A Study of Reading Habits") +
                  "<w:commentRangeEnd w:id=\"0\"/><w:r><w:commentReference w:id=\"0\"/></w:r></w:p>";
    // Title, name and college make up the title page, and title_page_end separates them from the
    // running text. The w:sectPr comes last because the final section's properties must close the
    // body.
    const std::string body =
        title + para("Jordan Lee", p.name_ppr) + para("Northfield College", CENTRE) + p.title_page_end +
        para("Students who read for pleasure at least one hour a week rated their confidence higher than those who "
             "read less, and the gap showed in every year group that took part in the survey.") +
        p.after_first_body + para(p.second_body) + para("Reading at night before sleep", numbered(1)) +
        para("Reading on the way to classes", numbered(1)) + para("Reading in the library", numbered(1)) +
        para("References", CENTRE) +
        para("[1] A. Smith, \u201cReading for pleasure,\u201d J. Read., vol. 2, pp. 1\u20139, 2020.", p.reference_ppr) +
        "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"" + m +
        "\" w:bottom=\"1440\" w:left=\"" + m + "\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
    DocxBuilder b;
    // The comments part is written only when the title carries the anchors for it, so the other
    // copies hold no comments.
    if (!p.title_comment_by.empty())
        b.comments("<w:comment w:id=\"0\" w:author=\"" + p.title_comment_by + "\"><w:p><w:r><w:t>Title set flush left, "
                   "not centered.</w:t></w:r></w:p></w:comment>");
    return b.body(body)
        .numbering(numbering(p.list_start))
        .styles("<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>"
                "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>" + p.more_styles)
        .bytes();
}

// One copy of the paper: the change made to it, the summary the fix would have given, and the
// exact set of kind names the comparison must report. An empty set means the copy must come back
// clean.
struct Case {
    std::string name;
    std::function<void(Paper&)> change;
    nlohmann::json summary;
    std::set<std::string_view> reported;
    bool read_comments = false;  // the copy's own comments say what the fix changed
};

TEST(RenderComparison, ReportsEachFaultOfACopyUnderItsKindAndNothingElse) {
    if (!available()) GTEST_SKIP() << unavailable_reason();
    const std::vector<Case> cases{
        {"identical", [](Paper&) {}, {}, {}},
        {"reflowed by wider margins", [](Paper& p) { p.margin_twips = 2160; }, {}, {}},
        {"a word removed",
         [](Paper& p) { p.second_body.erase(p.second_body.find("consistent "), 11); },
         {},
         {"words_lost"}},
        {"list numbered from 2", [](Paper& p) { p.list_start = 2; }, {}, {"labels_changed"}},
        {"reference numbered over its typed marker", [](Paper& p) { p.reference_ppr = numbered(2); }, {},
         {"doubled_markers"}},
        // The first body paragraph left alone on the page before the blank one.
        {"a blank page", [](Paper& p) { p.after_first_body = page_break() + page_break(); }, {},
         {"blank_pages", "near_empty_pages"}},
        {"the title page ended by a new-page section break",
         [](Paper& p) {
             // The break names no type, so it starts a new page by default. Its page size and
             // margins repeat those of the last section, so the title page is set as before and
             // nothing may be reported.
             p.title_page_end = "<w:p><w:pPr><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" "
                                "w:right=\"1440\" w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" "
                                "w:gutter=\"0\"/></w:sectPr></w:pPr></w:p>";
         },
         {},
         {}},
        {"the title page's break lost", [](Paper& p) { p.title_page_end.clear(); }, {}, {"paragraphs_moved"}},
        {"a page break before the byline",
         [](Paper& p) { p.name_ppr = CENTRE + "<w:pageBreakBefore/>"; },
         {},
         {"paragraphs_moved", "near_empty_pages", "title_block_moved"}},
        {"a page break before the byline through its style's base",
         [](Paper& p) {
             // The page break reaches the byline only by inheritance: Byline sets nothing itself
             // and is based on Break, which holds pageBreakBefore. The drawn result, and so the
             // reported kinds, match the case with the break set directly.
             p.name_ppr = "<w:pStyle w:val=\"Byline\"/>" + CENTRE;
             p.more_styles = "<w:style w:type=\"paragraph\" w:styleId=\"Break\"><w:name w:val=\"Break\"/><w:pPr>"
                             "<w:pageBreakBefore/></w:pPr></w:style><w:style w:type=\"paragraph\" w:styleId=\"Byline\">"
                             "<w:name w:val=\"Byline\"/><w:basedOn w:val=\"Break\"/></w:style>";
         },
         {},
         {"paragraphs_moved", "near_empty_pages", "title_block_moved"}},
        {"title set flush left", [](Paper& p) { p.title_ppr = "<w:jc w:val=\"left\"/>"; }, {},
         {"no_longer_centred"}},
        {"title set flush left by a reported title-page format",
         [](Paper& p) { p.title_ppr = "<w:jc w:val=\"left\"/>"; },
         {{"title_page_formatted", 1}},
         {}},
        {"title set flush left, as the fix's comment on it says",
         [](Paper& p) { p.title_ppr = "<w:jc w:val=\"left\"/>", p.title_comment_by = "Margent Quire"; },
         {{"title_page_formatted", 1}},
         {},
         true},
        {"title set flush left, as only someone else's comment says",
         [](Paper& p) { p.title_ppr = "<w:jc w:val=\"left\"/>", p.title_comment_by = "A. Reader"; },
         {{"title_page_formatted", 1}},
         {"no_longer_centred"},
         true},
    };
    // The name "x" is used only to learn the directory; every document goes there under a fixed
    // name.
    const std::string dir = fs::path(temp_path("x")).parent_path().string();
    std::vector<std::string> docs{dir + "/original.docx"};
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the batch is drawn. A docx is a zip archive, hence binary mode.
    std::ofstream(docs[0], std::ios::binary) << paper_docx(Paper{});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Each case starts from a fresh Paper, so the changes of one never carry over to the next.
        Paper p;
        cases[i].change(p);
        docs.push_back(dir + "/copy" + std::to_string(i) + ".docx");
        std::ofstream(docs.back(), std::ios::binary) << paper_docx(p);
    }
    // Results stand in the order of `docs`: index 0 is the original and i + 1 the copy of case i.
    // An empty path marks a document without a PDF.
    const std::vector<std::string> pdfs = render_batch(docs, dir);
    ASSERT_FALSE(pdfs[0].empty()) << "no PDF of the original";
    Drawing original = read_drawing(pdfs[0]);
    // The drawing comes from the PDF and its paragraphs from the docx, so both calls must be given
    // the same document.
    read_paragraphs(original, docs[0]);
    // The title page must really end in the original; on a single page the cases about breaks
    // would show nothing.
    ASSERT_GE(original.pages.size(), 2u);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // A failed ASSERT leaves the whole test, so the cases after it go unchecked, while the
        // EXPECT at the end of the loop lets them run.
        ASSERT_FALSE(pdfs[i + 1].empty()) << "no PDF of the copy";
        Allowances allowed = Allowances::from_summary(cases[i].summary);
        // Read only where the case asks for it. The same flush-left title is allowed with the
        // fix's own comment and reported with another author's, although both summaries count one
        // formatted title page.
        if (cases[i].read_comments) allowed.add_comments(docs[i + 1]);
        Drawing copy = read_drawing(pdfs[i + 1]);
        read_paragraphs(copy, docs[i + 1]);
        const Differences d = compare(original, copy, allowed);
        std::set<std::string_view> seen;
        // Every kind is looked at, not just the expected ones, so an extra kind fails the case as
        // surely as a missing one.
        for (std::size_t k = 0; k < KIND_COUNT; ++k)
            if (!d.items[k].empty()) seen.insert(kind_name(static_cast<Kind>(k)));
        EXPECT_EQ(seen, cases[i].reported) << d.describe();
    }
}

// A drawing of one page of body lines, each a list of words set left to
// right from x = 72 at 12 pt per character.
Drawing drawn(const std::vector<std::vector<std::string>>& lines, std::vector<std::string> header = {}) {
    Drawing d;
    Page& p = d.pages.emplace_back();
    p.width = 612, p.height = 792;
    double y = 100;
    const auto add = [&](const std::vector<std::string>& words, double at) {
        Line l;
        double x = 72;
        for (const std::string& w : words) {
            // Widths are 6 pt per byte of UTF-8 with gaps of 4 pt. "an example here" gives 72 to
            // 84, 88 to 130 and 134 to 158; a CJK character of three bytes is 18 pt wide.
            l.words.push_back({w, {x, at, x + 6.0 * w.size(), at + 12}, "LiberationSerif"});
            x += 6.0 * w.size() + 4;
        }
        // Takes back the gap added after the last word: x ends at 162 in that example and the box
        // at 158. A line needs at least one word, or its box would end left of its start.
        l.box = {72, at, x - 4, at + 12};
        p.lines.push_back(l);
    };
    for (const auto& words : lines) add(words, y), y += 24;
    if (!header.empty()) {
        // Drawn at 36, above the body that starts at 100, but added after the body lines, so it is
        // the last line of the page.
        add(header, 36);
        // A running head shows on every page.
        Page second;
        second.width = p.width, second.height = p.height;
        // `p` refers into d.pages, so the header is copied before the push_back below, which may
        // move the pages and leave `p` dangling.
        second.lines.push_back(p.lines.back());
        d.pages.push_back(std::move(second));
    }
    // Run once both pages are in place, since a running head is known by showing on them all.
    mark_furniture(d);
    return d;
}

TEST(RenderComparison, CountsWordsAsDrawnWhateverTheLineBreaks) {
    struct Pair {
        const char* name;
        Drawing a, b;
    };
    // Each pair holds the same words set differently: "exam-" and "ple" join into "example", while
    // "First-" and "Year" must equal a "First-Year" drawn whole. In the last pair only the page
    // number differs, 3 against 4.
    const std::vector<Pair> same{
        {"broken at a line-end hyphen", drawn({{"an", "example", "here"}}), drawn({{"an", "exam-"}, {"ple", "here"}})},
        {"a compound broken at its own hyphen", drawn({{"First-Year", "students"}}),
         drawn({{"First-"}, {"Year", "students"}})},
        {"CJK text reflowed", drawn({{"\u5b66\u751f\u9605\u8bfb"}, {"\u4e60\u60ef"}}),
         drawn({{"\u5b66\u751f"}, {"\u9605\u8bfb\u4e60\u60ef"}})},
        {"another page number in the header", drawn({{"Body", "text"}}, {"READING", "HABITS", "3"}),
         drawn({{"Body", "text"}}, {"READING", "HABITS", "4"})},
    };
    for (const Pair& p : same) EXPECT_TRUE(compare(p.a, p.b).empty()) << p.name << "\n" << compare(p.a, p.b).describe();

    // Each CJK character counts as a word, so dropping the second of four loses that one
    // character, not the whole run.
    const Differences cjk = compare(drawn({{"\u5b66\u751f\u9605\u8bfb"}}), drawn({{"\u5b66\u9605\u8bfb"}}));
    EXPECT_EQ(cjk[Kind::words_lost], std::vector<std::string>{"\u751f"});
    // Header words are compared too. The "1" stands in both heads and is reported neither as lost
    // nor as added.
    const Differences header = compare(drawn({{"Body"}}, {"Running", "head", "1"}), drawn({{"Body"}}, {"Other", "1"}));
    EXPECT_EQ(header[Kind::words_lost], (std::vector<std::string>{"Running", "head"}));
    EXPECT_EQ(header[Kind::words_added], std::vector<std::string>{"Other"});
}

TEST(RenderComparison, AllowsWhatTheFixReports) {
    // The copy differs in four ways: an end mark on "Method", the label "1." turned into "[1]", a
    // new running head, and a body line "RUNNING HEAD" that nothing in the summary explains.
    const Drawing a = drawn({{"Method"}, {"1.", "Smith,", "J.", "(2020)."}});
    const Drawing b = drawn({{"Method."}, {"[1]", "Smith,", "J.", "(2020)."}, {"RUNNING", "HEAD"}}, {"READING", "HABITS"});
    // Without allowances "Method" and "Method." are different words, and the reference's new label
    // counts as changed.
    const Differences strict = compare(a, b);
    EXPECT_EQ(strict[Kind::words_lost], std::vector<std::string>{"Method"});
    EXPECT_EQ(strict[Kind::labels_changed].size(), 1u);
    // One entry for each reported change: the numbering covers the label, the formatted heading
    // covers the end mark, and the running head's text covers its words.
    const Allowances allowed = Allowances::from_summary(
        nlohmann::json{{"reference_numbering_added", 1},
                       {"headings_formatted", 1},
                       {"applied", {{"running_head", {{"running_head", "READING HABITS"}}}}}});
    const Differences d = compare(a, b, allowed);
    EXPECT_TRUE(d[Kind::labels_changed].empty());
    EXPECT_TRUE(d[Kind::words_lost].empty()) << d.describe();
    // The running head's words are allowed in the header, not in the body.
    EXPECT_EQ(d[Kind::words_added], (std::vector<std::string>{"HEAD", "RUNNING"}));
}

}  // namespace
}  // namespace mq::testing::render

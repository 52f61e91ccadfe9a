// How paragraphs stand on the pages, shown on pages drawn by hand with the
// paragraphs they hold: labels and captions kept with what they head, block
// indents, near-empty pages and the citations of a list whose numbers were
// removed. Each fault is reported under its kind; the same pages, or the
// text merely reflowed, report nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "support/docx_builder.h"
#include "support/render.h"
#include "support/render_drawn.h"

namespace mq::testing::render {
namespace {

using drawn::Drawn;
using drawn::line_of;

struct Sheet {
    std::vector<Drawn> lines;
    std::vector<Box> pictures = {};
};

Drawing drawing(const std::vector<Sheet>& pages, std::vector<Paragraph> paragraphs = {}) {
    Drawing out;
    for (const Sheet& s : pages) {
        Page& p = out.pages.emplace_back();
        p.width = 612, p.height = 792;
        for (const Drawn& d : s.lines) p.lines.push_back(line_of(d));
        p.pictures = s.pictures;
    }
    out.paragraphs = std::move(paragraphs);
    mark_furniture(out);
    return out;
}

const std::string BODY = "the survey asked every student of the college about reading at home";

// `n` lines of body text from y on, each its own paragraph.
std::vector<Drawn> body(double y, int n) {
    std::vector<Drawn> out;
    for (int i = 0; i < n; ++i, y += 24) out.push_back({BODY, 72, y, 540});
    return out;
}
std::vector<Paragraph> body_paragraphs(int n) { return std::vector<Paragraph>(static_cast<std::size_t>(n), Paragraph{BODY}); }

std::vector<Drawn> operator+(std::vector<Drawn> a, const std::vector<Drawn>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
std::vector<Paragraph> operator+(std::vector<Paragraph> a, const std::vector<Paragraph>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::set<std::string_view> kinds(const Differences& d) {
    std::set<std::string_view> out;
    for (std::size_t k = 0; k < KIND_COUNT; ++k)
        if (!d.items[k].empty()) out.insert(kind_name(static_cast<Kind>(k)));
    return out;
}

struct Case {
    const char* name;
    Drawing copy;
    std::set<std::string_view> reported;
};

void expect_cases(const Drawing& original, const std::vector<Case>& cases, const Allowances& allowed = {}) {
    for (const Case& c : cases) {
        const Differences d = compare(original, c.copy, allowed);
        EXPECT_EQ(kinds(d), c.reported) << c.name << "\n" << d.describe();
    }
}

// A heading and a figure label with its title, kept together above what
// they head in the original.
TEST(RenderPages, AHeadingOrLabelLastOnItsPageIsPartedFromWhatItHeads) {
    const std::vector<Paragraph> paras = body_paragraphs(10) + std::vector<Paragraph>{{"Method", false, true}} +
                                         body_paragraphs(2) + std::vector<Paragraph>{{"Figure 3"}, {"Reading hours by year"}} +
                                         body_paragraphs(3);
    const Drawing original = drawing({{body(100, 10) + std::vector<Drawn>{{"Method", 280, 340, 330}} + body(364, 2) +
                                       std::vector<Drawn>{{"Figure 3", 72, 420, 120}, {"Reading hours by year", 72, 444, 220}} +
                                       body(468, 3)}},
                                     paras);
    auto paras_copy = original.paragraphs;
    expect_cases(original,
                 {
                     {"the same pages", original, {}},
                     {"reflowed: the label moves to the next page with its title",
                      drawing({{body(100, 10) + std::vector<Drawn>{{"Method", 280, 340, 330}} + body(364, 2)},
                               {std::vector<Drawn>{{"Figure 3", 72, 72, 120}, {"Reading hours by year", 72, 96, 220}} +
                                body(120, 3)}},
                              paras_copy),
                      {}},
                     {"the figure label last on its page",
                      drawing({{body(100, 10) + std::vector<Drawn>{{"Method", 280, 340, 330}} + body(364, 2) +
                                std::vector<Drawn>{{"Figure 3", 72, 700, 120}}},
                               {std::vector<Drawn>{{"Reading hours by year", 72, 72, 220}} + body(96, 3)}},
                              paras_copy),
                      {"labels_parted"}},
                     {"the heading last on its page",
                      drawing({{body(100, 10) + std::vector<Drawn>{{"Method", 280, 700, 330}}},
                               {body(72, 2) + std::vector<Drawn>{{"Figure 3", 72, 130, 120},
                                                                 {"Reading hours by year", 72, 154, 220}} +
                                body(178, 3)}},
                              paras_copy),
                      {"labels_parted"}},
                 });
}

// What the heading heads may stand close under it, or be a picture; a
// page that holds a figure alone is no blank page.
TEST(RenderPages, AHeadingOverItsFigureOrCloseOverItsTextIsNotParted) {
    const std::vector<Paragraph> paras = body_paragraphs(10) + std::vector<Paragraph>{{"Method", false, true}} +
                                         body_paragraphs(2);
    const Drawing original =
        drawing({{body(100, 10) + std::vector<Drawn>{{"Method", 280, 340, 330}} + body(364, 2)}}, paras);
    Drawing tall = drawing({{body(100, 10) + std::vector<Drawn>{{"Method", 280, 660, 330}} + body(690, 1)},
                            {body(72, 1)}},
                           paras);
    tall.pages[0].lines[10].box.y1 += 9;  // a large heading's box reaches past the top of the line under it
    expect_cases(original,
                 {
                     {"its text set close under it", tall, {}},
                     {"its figure under it, its text on the next page",
                      drawing({{body(100, 10) + std::vector<Drawn>{{"Method", 280, 340, 330}}, {Box{72, 360, 400, 700}}},
                               {body(72, 2)}},
                              paras),
                      {}},
                     {"a figure on a page of its own",
                      drawing({{body(100, 10) + std::vector<Drawn>{{"Method", 280, 340, 330}} + body(364, 2)},
                               {{}, {Box{72, 72, 400, 500}}}},
                              paras),
                      {}},
                     {"a page left blank",
                      drawing({{body(100, 10) + std::vector<Drawn>{{"Method", 280, 340, 330}} + body(364, 1)},
                               {},
                               {body(72, 1)}},
                              paras),
                      {"blank_pages"}},
                 });
}

// A heading right over one the copy opens a new page with heads nothing
// on the page it ends.
TEST(RenderPages, AHeadingOverOneThatOpensANewPageHeadsNothingThere) {
    const std::vector<Paragraph> paras = body_paragraphs(10) +
                                         std::vector<Paragraph>{{"Method", false, true}, {"References", true, true}} +
                                         body_paragraphs(2);
    const Drawing original = drawing(
        {{body(100, 10) + std::vector<Drawn>{{"Method", 280, 340, 330}, {"References", 280, 364, 350}} + body(388, 2)}},
        paras);
    auto ends_page = paras;
    ends_page[11].starts_page = false;
    expect_cases(original,
                 {
                     {"the next heading opens the next page",
                      drawing({{body(100, 10) + std::vector<Drawn>{{"Method", 280, 700, 330}}},
                               {std::vector<Drawn>{{"References", 280, 72, 350}} + body(96, 2)}},
                              paras),
                      {}},
                     {"the next heading runs over",
                      drawing({{body(100, 10) + std::vector<Drawn>{{"Method", 280, 700, 330}}},
                               {std::vector<Drawn>{{"References", 280, 72, 350}} + body(96, 2)}},
                              ends_page),
                      {"labels_parted"}},
                 });
}

// A heading set in small capitals is read as its capital and the rest
// ("I." "I" "NTRODUCTION"): it is found where it is drawn, not at a line
// of text that begins with its word.
TEST(RenderPages, AHeadingInSmallCapitalsIsFoundWhereItIsDrawn) {
    const std::string opening = "introduction of the survey asked every student about reading at home";
    const std::vector<Paragraph> paras = body_paragraphs(3) + std::vector<Paragraph>{{"Introduction", false, true}} +
                                         body_paragraphs(3) + std::vector<Paragraph>{{opening}} + body_paragraphs(2);
    const auto small_caps = [](double y) {
        Line l = line_of({"I.", 250, y, 262});
        l.words.push_back({"I", {266, y, 270, y + 12}, "LiberationSerif"});
        l.words.push_back({"NTRODUCTION", {270, y + 2, 330, y + 11}, "LiberationSerif"});
        l.box.x1 = 330;
        return l;
    };
    Drawing original =
        drawing({{body(100, 3) + body(200, 3) + std::vector<Drawn>{{opening, 72, 300, 540}} + body(324, 2)}}, paras);
    original.pages[0].lines.insert(original.pages[0].lines.begin() + 3, small_caps(172));
    Drawing copy = drawing({{body(100, 3) + body(200, 3) + std::vector<Drawn>{{opening, 72, 700, 540}}}, {body(72, 2)}},
                           paras);
    copy.pages[0].lines.insert(copy.pages[0].lines.begin() + 3, small_caps(172));
    expect_cases(original, {{"the opening word at a page's foot", copy, {}}});
}

// The numbers read off the footers: roman then arabic, a count of pages
// beside the number or a year in the footer are no fault; a number shown
// twice or out of sequence is.
TEST(RenderPages, PageNumbersAreReadOffTheFootersInSequence) {
    const auto numbered = [](const std::vector<std::string>& footers) {
        std::vector<Sheet> pages;
        for (const std::string& f : footers)
            pages.push_back({body(100, 20) + std::vector<Drawn>{{f, 280, 740, 340}}});
        return drawing(pages);
    };
    struct Case {
        const char* name;
        std::vector<std::string> original, copy;
        bool reported;
    };
    const std::vector<Case> cases{
        {"front matter in roman numerals, reflowed onto another page",
         {"i", "ii", "1", "2"},
         {"i", "ii", "iii", "1", "2", "3"},
         false},
        {"the count of pages beside the number",
         {"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"},
         {"Page 1 of 4", "Page 2 of 4", "Page 3 of 4", "Page 4 of 4"},
         false},
        {"a year in the footer",
         {"Spring 2024 1", "Spring 2024 2", "Spring 2024 3"},
         {"Spring 2024 1", "Spring 2024 2", "Spring 2024 3"},
         false},
        {"a number twice", {"1", "2", "3"}, {"1", "1", "2", "3"}, true},
        {"a number out of sequence", {"1", "2", "3"}, {"1", "3", "4"}, true},
        {"the title page shows 0", {"1", "2", "3"}, {"0", "1", "2"}, true},
    };
    for (const Case& c : cases) {
        const Differences d = compare(numbered(c.original), numbered(c.copy));
        EXPECT_EQ(d.count(Kind::page_numbers) > 0, c.reported) << c.name << "\n" << d.describe();
    }
}

// A page the original leaves unnumbered while it counts the others (a
// cover) shows no number in the copy either; a paper that draws no page
// numbers at all, only a number of its text at a page's edge (a contents
// entry's, a table cell's), leaves none of its pages unnumbered against the
// others, and the copy may number every page.
TEST(RenderPages, ACoverIsUnnumberedOnlyAgainstPagesThatAreCounted) {
    const auto paper = [](const std::vector<std::string>& numbers) {
        std::vector<Sheet> pages;
        std::vector<Paragraph> paras;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const std::string opening = "Chapter " + std::to_string(i + 1) + " opens " + BODY;
            Sheet s{std::vector<Drawn>{{opening, 72, 100, 540}} + body(124, 20)};
            // "@n" stands for a number of the text at the page's top.
            if (numbers[i].starts_with("@")) s.lines.push_back({numbers[i].substr(1), 300, 60, 312});
            else if (!numbers[i].empty()) s.lines.push_back({numbers[i], 300, 740, 312});
            pages.push_back(std::move(s));
            paras.push_back({opening, i > 0});
            for (int k = 0; k < 20; ++k) paras.push_back({BODY});
        }
        return drawing(pages, paras);
    };
    struct Case {
        const char* name;
        std::vector<std::string> original, copy;
        bool reported;
    };
    const std::vector<Case> cases{
        {"the cover numbered, the others counted in the original", {"", "2", "3", "4", "5", "6"},
         {"1", "2", "3", "4", "5", "6"}, true},
        {"the cover left unnumbered, as in the original", {"", "2", "3", "4", "5", "6"},
         {"", "2", "3", "4", "5", "6"}, false},
        {"no page numbers in the original, a contents entry's and a cell's number at the edge",
         {"", "@1", "", "", "9", ""}, {"1", "2", "3", "4", "5", "6"}, false},
    };
    for (const Case& c : cases) {
        const Differences d = compare(paper(c.original), paper(c.copy));
        EXPECT_EQ(d.count(Kind::page_numbers) > 0, c.reported) << c.name << "\n" << d.describe();
    }
}

// A picture the author laid over a line (a logo over the heading) is no
// fault; one the copy lays over more words is, and so are lines drawn over
// each other, not lines merely set close.
TEST(RenderPages, APictureOrTextOverTextCountsWhereTheCopyCoversMore) {
    const Box logo{240, 96, 380, 118};
    const Drawing original = drawing({{body(100, 10), {logo}}});
    Drawing close = drawing({{body(100, 10), {logo}}});
    for (Line& l : close.pages[0].lines)
        if (l.box.y0 > 110) l.box.y0 -= 3, l.box.y1 -= 3;  // 9 pt apart: ascenders and descenders touch
    for (Line& l : close.pages[0].lines)
        for (Word& w : l.words) w.box.y0 = l.box.y0, w.box.y1 = l.box.y1;
    Drawing overlaid = drawing({{body(100, 10)}});
    Line over = line_of({"Prepared for the board", 100, 150, 300});
    overlaid.pages[0].lines.push_back(over);
    expect_cases(
        original,
        {
            {"the same picture over the same line", original, {}},
            {"lines set closer", close, {}},
            {"the picture over two more lines",
             drawing({{body(100, 10), {Box{240, 96, 380, 178}}}}),
             {"pictures_over_text"}},
            {"a line drawn over the text, the logo gone", overlaid, {"pictures_over_text", "words_added"}},
        });
}

TEST(RenderPages, ACaptionStaysOnItsPicturesPageAndColumn) {
    const std::vector<Paragraph> paras =
        body_paragraphs(4) + std::vector<Paragraph>{{"Fig. 3. Reward over time"}} + body_paragraphs(6);
    const Box picture{72, 200, 400, 400};
    const Drawing original =
        drawing({{body(100, 4) + std::vector<Drawn>{{"Fig. 3. Reward over time", 72, 410, 260}} + body(440, 6), {picture}}},
                paras);
    expect_cases(original,
                 {
                     {"the same pages", original, {}},
                     {"the figure and its caption moved to the next page together",
                      drawing({{body(100, 4)},
                               {std::vector<Drawn>{{"Fig. 3. Reward over time", 72, 290, 260}} + body(320, 6),
                                {Box{72, 72, 400, 280}}}},
                              paras),
                      {}},
                     {"the caption on the page before its picture",
                      drawing({{body(100, 4) + std::vector<Drawn>{{"Fig. 3. Reward over time", 72, 200, 260}} + body(230, 5)},
                               {body(100, 1), {Box{72, 300, 400, 500}}}},
                              paras),
                      {"captions_parted"}},
                 });
    // In two columns: under its picture in the left column; then atop the
    // right column, the picture at the foot of the left.
    const auto column = [](double x0, double y, int n) {
        std::vector<Drawn> out;
        for (int i = 0; i < n; ++i, y += 24) out.push_back({BODY, x0, y, x0 + 230});
        return out;
    };
    const Drawn caption{"Fig. 3. Reward over time", 72, 270, 260};
    const std::vector<Paragraph> two = std::vector<Paragraph>{{caption.text}} + body_paragraphs(18);
    const Drawing in_columns =
        drawing({{std::vector<Drawn>{caption} + column(72, 300, 10) + column(310, 100, 8), {Box{72, 100, 290, 260}}}}, two);
    expect_cases(in_columns,
                 {
                     {"the same columns", in_columns, {}},
                     {"the caption atop the right column",
                      drawing({{column(72, 100, 10) + std::vector<Drawn>{{caption.text, 310, 100, 500}} + column(310, 130, 8),
                                {Box{72, 560, 290, 720}}}},
                              body_paragraphs(10) + std::vector<Paragraph>{{caption.text}} + body_paragraphs(8)),
                      {"captions_parted"}},
                 });
}

TEST(RenderPages, ABlockIndentStaysABlock) {
    const std::string quote = "reading is to the mind what exercise is to the body and more";
    const std::vector<Paragraph> paras =
        body_paragraphs(2) + std::vector<Paragraph>{{quote + " " + quote + " " + quote}} + body_paragraphs(6);
    const auto quoted_at = [&](double x0, double y, double first_x0) {
        return std::vector<Drawn>{{quote, first_x0, y, 540}, {quote, x0, y + 24, 540}, {quote, x0, y + 48, 540}};
    };
    const Drawing original = drawing({{body(100, 2) + quoted_at(108, 148, 108) + body(220, 6)}}, paras);
    expect_cases(original,
                 {
                     {"the same pages", original, {}},
                     {"the block reflowed, still indented",
                      drawing({{body(100, 2) +
                                std::vector<Drawn>{{quote + " " + quote, 108, 148, 560}, {quote, 108, 172, 400}} +
                                body(196, 6)}},
                              paras),
                      {}},
                     {"the block set flush", drawing({{body(100, 2) + quoted_at(72, 148, 72) + body(220, 6)}}, paras),
                      {"block_indents_lost"}},
                     {"the block given a first-line indent only",
                      drawing({{body(100, 2) + quoted_at(72, 148, 108) + body(220, 6)}}, paras), {"block_indents_lost"}},
                 });
}

// A page of a line or two counts where the original's pages are filled,
// before the paper's end: its last lines end where they end.
TEST(RenderPages, ANearEmptyPageTheOriginalHasNowhereIsReported) {
    const std::vector<Paragraph> paras =
        body_paragraphs(12) + std::vector<Paragraph>{{"Word count: 2500"}} + body_paragraphs(10);
    const std::vector<Drawn> count{{"Word count: 2500", 72, 400, 200}};
    const Drawing original = drawing({{body(100, 12) + count}, {body(100, 10)}}, paras);
    expect_cases(original,
                 {
                     {"the same pages", original, {}},
                     {"a line alone on a page of its own",
                      drawing({{body(100, 12)}, {{{"Word count: 2500", 72, 100, 200}}}, {body(100, 10)}}, paras),
                      {"near_empty_pages"}},
                     {"a line beside a picture on its page",
                      drawing({{body(100, 12)}, {{{"Word count: 2500", 72, 100, 200}}, {Box{72, 130, 400, 400}}},
                               {body(100, 10)}},
                              paras),
                      {}},
                     {"the paper's last line alone on its last page",
                      drawing({{body(100, 12) + count}, {body(100, 9)}, {body(100, 1)}}, paras), {}},
                 });
}

// A numbered reference list whose numbers the fix reports removing: fine
// where the text cites by author and year, orphaned where it cites by number.
TEST(RenderPages, NumbersTakenFromAReferenceListLeaveItsNumericCitationsOrphaned) {
    // The first page holds the title and its authors, the second the text
    // and the list.
    const auto paper = [](const std::vector<Drawn>& text, bool numbered, const std::vector<Drawn>& first_page = {}) {
        std::vector<Drawn> lines = body(100, 8) + text;
        const std::vector<std::string> entries{"Smith, J. Reading at home.", "Lee, K. The college library.",
                                               "Park, M. Night reading."};
        double y = 400;
        for (std::size_t i = 0; i < entries.size(); ++i, y += 24)
            lines.push_back({numbered ? std::to_string(i + 1) + ". " + entries[i] : entries[i], 72, y, 300});
        return drawing({{first_page + body(300, 8)}, {lines}});
    };
    const Allowances removed = Allowances::from_summary(nlohmann::json{{"reference_list_numbering_removed", 3}});
    const std::vector<Drawn> by_number{{"as before [2] and in (1\u20133) the survey asked", 72, 300, 540}};
    const std::vector<Drawn> by_author{{"as before (Smith, 2020) the survey asked", 72, 300, 540}};
    const std::vector<Drawn> raised{{"as before 2 the survey asked", 72, 300, 300, 2}};
    for (const auto& [name, text, orphaned] : std::vector<std::tuple<const char*, std::vector<Drawn>, std::size_t>>{
             {"cited by author", by_author, 0}, {"cited by number", by_number, 2}, {"a raised number", raised, 1}}) {
        const Differences d = compare(paper(text, true), paper(text, false), removed);
        EXPECT_EQ(d.count(Kind::citations_orphaned), orphaned) << name << "\n" << d.describe();
        EXPECT_EQ(d.count(Kind::labels_vanished), 0u) << name << "\n" << d.describe();
    }
    // An author's raised affiliation mark on the first page cites nothing.
    const std::vector<Drawn> author{{"Jordan Lee 2 and Kim Park", 200, 100, 400, 2}};
    EXPECT_EQ(compare(paper(by_author, true, author), paper(by_author, false, author), removed).count(Kind::citations_orphaned),
              0u);
    // Numbers kept: nothing is orphaned.
    EXPECT_TRUE(compare(paper(by_number, true), paper(by_number, true), removed).empty());
}

// Which paragraphs start a page, read from the document: the breaks a
// page that ends in one is known by.
TEST(RenderPages, ABreakIsReadFromTheParagraphItsStyleChainARunOrASection) {
    const auto p = [](const std::string& text, const std::string& ppr = {}, const std::string& runs_after = {}) {
        return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + "<w:r><w:t>" + text + "</w:t></w:r>" +
               runs_after + "</w:p>";
    };
    const std::string br = "<w:r><w:br w:type=\"page\"/></w:r>";
    const std::string body =
        p("Title") + p("Own break", "<w:pageBreakBefore/>") + p("Style break", "<w:pStyle w:val=\"Chapter\"/>") +
        p("Style break undone", "<w:pStyle w:val=\"Chapter\"/><w:pageBreakBefore w:val=\"0\"/>") +
        "<w:p>" + br + "<w:r><w:t>Run before its text</w:t></w:r></w:p>" + p("Text then a break", {}, br) +
        p("After the break") + "<w:p>" + br + "</w:p><w:p/>" + p("After an empty page-break paragraph") +
        p("Ends a section", "<w:sectPr><w:type w:val=\"continuous\"/></w:sectPr>") + p("Continuous") +
        p("Ends a new-page section", "<w:sectPr/>") + p("New page") +
        "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>In a table</w:t></w:r></w:p></w:tc></w:tr></w:tbl>" +
        "<w:p><w:r><w:t>Anchor</w:t></w:r><w:r><w:drawing><w:txbxContent><w:p><w:r><w:t>In a text box</w:t></w:r></w:p>"
        "</w:txbxContent></w:drawing></w:r></w:p>" +
        p("Heading", "<w:pStyle w:val=\"Heading1\"/>");
    const std::string styles =
        "<w:style w:type=\"paragraph\" w:styleId=\"Breaking\"><w:name w:val=\"Breaking\"/><w:pPr><w:pageBreakBefore/>"
        "</w:pPr></w:style><w:style w:type=\"paragraph\" w:styleId=\"Chapter\"><w:name w:val=\"Chapter\"/>"
        "<w:basedOn w:val=\"Breaking\"/></w:style><w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name "
        "w:val=\"heading 1\"/><w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr></w:style>";
    const std::string path = temp_path("breaks.docx");
    DocxBuilder().body(body).styles(styles).write(path);
    Drawing d;
    read_paragraphs(d, path);
    std::vector<std::string> starting, headings, all;
    for (const Paragraph& para : d.paragraphs) {
        all.push_back(para.text);
        if (para.starts_page) starting.push_back(para.text);
        if (para.heading) headings.push_back(para.text);
    }
    EXPECT_EQ(starting, (std::vector<std::string>{"Own break", "Style break", "Run before its text", "After the break",
                                                  "After an empty page-break paragraph", "New page"}));
    EXPECT_EQ(headings, std::vector<std::string>{"Heading"});
    EXPECT_EQ(std::count(all.begin(), all.end(), "In a text box"), 0) << "a text box is drawn out of the flow";
    EXPECT_EQ(std::count(all.begin(), all.end(), "In a table"), 1);
}

}  // namespace
}  // namespace mq::testing::render

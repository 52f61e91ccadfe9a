// How the comparison reads a drawing, shown on pages drawn by hand: lines
// that only look centred or uncentred because the text reflowed, the
// columns changed or pdftotext cut a line apart; words split or joined at
// a dash or a label; labels a reflow moved; fonts read off punctuation.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/docx_builder.h"
#include "support/render.h"
#include "support/render_drawn.h"

namespace mq::testing::render {
namespace {

using drawn::Drawn;
using drawn::line_of;

// Letter pages, or as wide as `widths` says page by page (a landscape page).
Drawing drawing(const std::vector<std::vector<Drawn>>& pages, const std::vector<double>& widths = {}) {
    Drawing out;
    for (const auto& lines : pages) {
        Page& p = out.pages.emplace_back();
        p.width = out.pages.size() <= widths.size() ? widths[out.pages.size() - 1] : 612, p.height = 792;
        for (const Drawn& d : lines) p.lines.push_back(line_of(d));
    }
    mark_furniture(out);
    return out;
}

// Full lines of running text from y on, in one column or, side by side,
// in two; one column starts at `left` (a binding gutter beside the margin).
std::vector<Drawn> body(double y, int lines, int columns = 1, double left = 72) {
    std::vector<Drawn> out;
    for (int i = 0; i < lines; ++i, y += 24) {
        if (columns == 1) out.push_back({"the survey asked every student of the college about reading at home", left, y, 540});
        else {
            out.push_back({"the survey asked every student about", 72, y, 297});
            out.push_back({"reading at home and in the library", 315, y, 540});
        }
    }
    return out;
}

std::vector<Drawn> with(std::vector<Drawn> lines, const std::vector<Drawn>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

TEST(RenderReading, CentringIsMeasuredOnTheLinesOfTheirOwnParagraphAndColumn) {
    struct Case {
        const char* name;
        std::vector<std::vector<Drawn>> original, copy;
        std::set<std::string_view> reported;
        bool indent_cleared = false;
        std::vector<double> copy_widths = {};
    };
    const std::vector<Case> cases{
        {"an indented first line wrapped before a word too long for the room left",
         {with(body(100, 4), {{"Current Address: Department of Public Health Sciences,", 72, 220, 460},
                              {"Karolinska Institutet, Stockholm", 72, 244, 260}})},
         {with(body(100, 4), {{"Current Address: Department of Public Health Sciences,", 108, 220, 505},
                              {"Karolinska Institutet, Stockholm", 72, 244, 260}})},
         {}},
        {"the second line of a hanging indent",
         {with(body(100, 4), {{"Ambady, N., and Rosenthal, R. Half a minute: predicting", 72, 220, 520},
                              {"slices of nonverbal behavior and physical attractiveness", 108, 244, 470}})},
         {with(body(100, 4), {{"Ambady, N., and Rosenthal, R. Half a minute: predicting", 72, 220, 525},
                              {"slices of nonverbal behavior and physical attractiveness", 108, 244, 504}})},
         {}},
        {"a caption alone under a figure in the first of two columns",
         {with(body(100, 4, 2), {{"Fig. 2. Map of the routes", 120, 300, 249}}), body(100, 4, 2)},
         {with(body(100, 4), {{"Fig. 2. Map of the routes", 240, 300, 372}})},
         {}},
        {"a fragment of a heading that pdftotext set apart at a tab",
         {with(body(100, 4), {{"VI. OBSERVATION ON MANY PLAYERS", 72, 300, 290}, {"(EXPERIMENT B.)", 260, 324, 350}})},
         {with(body(100, 4), {{"VI. OBSERVATION ON MANY PLAYERS", 100, 300, 330}, {"(EXPERIMENT B.)", 420, 300, 510}})},
         {}},
        {"a line too wide to show its alignment",
         {with(body(100, 4), {{"Fig. 22. Command inputs in the game per hour", 90, 300, 528}})},
         {with(body(100, 4), {{"Fig. 22. Command inputs in the game per hour", 110, 300, 502}})},
         {}},
        {"a centred line pushed off the middle by its first-line indent, the indent cleared",
         {with(body(100, 4), {{"Grand Canyon University", 262, 300, 386}})},
         {with(body(100, 4), {{"Grand Canyon University", 244, 300, 368}})},
         {},
         true},
        {"the same line, no indent written",
         {with(body(100, 4), {{"Grand Canyon University", 262, 300, 386}})},
         {with(body(100, 4), {{"Grand Canyon University", 244, 300, 368}})},
         {"newly_centred"}},
        {"the first column of a table on one page, set out left of the text",
         {body(100, 4, 1, 86), with(body(100, 4, 1, 86), {{"ABSTRACT", 277, 300, 349}})},
         {with(body(100, 4, 1, 86), {{"Name", 60, 300, 100}, {"Year", 60, 324, 100}, {"Group", 60, 348, 100}}),
          with(body(100, 4, 1, 86), {{"ABSTRACT", 277, 300, 349}})},
         {}},
        {"a line left where it was while the text's column moved under new margins",
         {with(body(100, 4), {{"June 2022", 284, 300, 328}})},
         {with(body(100, 4, 1, 144), {{"June 2022", 284, 300, 328}})},
         {}},
        {"the same line moved with the column, off its middle",
         {with(body(100, 4), {{"June 2022", 284, 300, 328}})},
         {with(body(100, 4, 1, 144), {{"June 2022", 285, 300, 329}})},
         {"no_longer_centred"}},
        {"a centred line on a page beside a landscape page of wider lines",
         {with(body(100, 4), {{"Reading Habits", 270, 300, 342}})},
         {{{"the survey asked every student of the college about reading at home and in the library", 72, 100, 770},
           {"the survey asked every student of the college about reading at home and in the library", 72, 124, 770},
           {"the survey asked every student of the college about reading at home and in the library", 72, 148, 770}},
          with(body(100, 4), {{"Reading Habits", 268, 300, 340}})},
         {},
         false,
         {842, 612}},
        {"a centred heading among Chinese lines that hang their end punctuation past the margin",
         {with(body(100, 4), {{"第一章 引言", 276, 300, 336}})},
         {with(body(100, 4), {{"来生成详细的四步规划，不仅需要对于周围环境的认识，", 72, 200, 552},
                              {"家政机器人能够自主的进行决策和规划，以实现更加复杂的任务。", 72, 224, 552},
                              {"第一章 引言", 275, 300, 335}}),
          with(body(100, 4), {{"这些规划依赖于大量的常识知识，而已有的预训练语言模型被证明，", 72, 200, 552}})},
         {}},
        {"a short centred title set flush left",
         {with(body(100, 4), {{"Reading Habits", 270, 300, 342}})},
         {with(body(100, 4), {{"Reading Habits", 72, 300, 144}})},
         {"no_longer_centred"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Allowances allowed;
        allowed.centred_indent_cleared = c.indent_cleared;
        const Differences d = compare(drawing(c.original), drawing(c.copy, c.copy_widths), allowed);
        std::set<std::string_view> seen;
        for (Kind k : {Kind::no_longer_centred, Kind::newly_centred})
            if (d.count(k)) seen.insert(kind_name(k));
        EXPECT_EQ(seen, c.reported) << d.describe();
    }
}

TEST(RenderReading, WordsAndLabelsMovedByReflowAreTheSame) {
    struct Case {
        const char* name;
        std::vector<std::vector<Drawn>> original, copy;
    };
    const std::vector<Case> same{
        {"a line broken before a dash", {{{"for purposes\u2014much of it", 72, 100, 300}}},
         {{{"for purposes", 72, 100, 300}, {"\u2014much of it", 72, 124, 300}}}},
        {"a dash drawn apart from its numbers", {{{"pp. 1267 \u2013 1274, 2013.", 72, 100, 300}}},
         {{{"pp. 1267\u20131274, 2013.", 72, 100, 300}}}},
        {"a label drawn close up to its heading", {{{"C.Two-dimensional model", 72, 100, 300}}},
         {{{"C. Two-dimensional model", 72, 100, 300}}}},
        {"a running head wrapped onto a second line",
         {{{"REPLACE THIS LINE WITH YOUR PAPER NUMBER", 47, 21, 531}, {"Body text", 72, 300, 200}},
          {{"REPLACE THIS LINE WITH YOUR PAPER NUMBER", 47, 21, 531}}},
         {{{"REPLACE THIS LINE WITH YOUR", 72, 21, 520}, {"PAPER NUMBER", 72, 40, 200}, {"Body text", 72, 300, 200}},
          {{"REPLACE THIS LINE WITH YOUR", 72, 21, 520}, {"PAPER NUMBER", 72, 40, 200}}}},
        {"a number that began a line now inside one", {{{"the rate rose", 72, 100, 300}, {"23.87 times more than before", 72, 124, 300}}},
         {{{"the rate rose 23.87", 72, 100, 300}, {"times more than before", 72, 124, 300}}}},
        {"a note mark that begins a line at the top of a page",
         {{{"Jane Doe 1", 250, 300, 350}, {"1", 90, 330, 93}, {"Northfield College, Boston", 96, 328, 300}}},
         {{{"Jane Doe 1", 250, 300, 350}}, {{"1", 108, 72, 111}, {"Northfield College, Boston", 114, 70, 320}}}},
        {"a heading number set apart at the top of a page",
         {{{"II.", 120, 54, 129}, {"LITERATURE REVIEW", 142, 54, 228}, {"Body text", 72, 300, 200}}},
         {{{"Body text", 72, 100, 200}, {"II.", 252, 450, 261}, {"LITERATURE REVIEW", 275, 450, 366}}}},
        {"a reference label at its hanging indent at the foot and the top of a page",
         {with(body(100, 2), {{"[1]", 72, 720, 86}, {"Lee. Reading habits of students.", 108, 720, 400}}),
          {{"[2]", 72, 60, 86}, {"Smith. Reading at night.", 108, 60, 400}}},
         {with(body(100, 2), {{"[1]", 72, 300, 86}, {"Lee. Reading habits of students.", 108, 300, 400},
                              {"[2]", 72, 324, 86}, {"Smith. Reading at night.", 108, 324, 400}})}},
    };
    for (const Case& c : same) {
        const Differences d = compare(drawing(c.original), drawing(c.copy));
        EXPECT_TRUE(d.empty()) << c.name << "\n" << d.describe();
    }
    // A contents entry's page number changes with the pagination and may be
    // drawn close up to its dots or apart from them; that it is drawn is
    // what counts. An ellipsis in the text is no leader.
    struct Lost {
        const char* name;
        std::string original, copy;
        std::vector<std::string> words;
    };
    const std::vector<Lost> contents{
        {"a page number renumbered and drawn close up", "Introduction.......... 12", "Introduction..........14", {}},
        {"a page number apart from its dots, now gone", "Method.......... 23", "Method...............",
         {"(page number)"}},
        {"a page number close up, now gone", "Method..........23", "Method...............", {"(page number)"}},
        {"a number after an ellipsis", "and so on... 12", "and so on...", {"12"}},
    };
    for (const Lost& c : contents) {
        const Differences d =
            compare(drawing({{{c.original, 72, 100, 540}}}), drawing({{{c.copy, 72, 100, 540}}}));
        EXPECT_EQ(d[Kind::words_lost], c.words) << c.name << "\n" << d.describe();
        EXPECT_FALSE(d.count(Kind::words_added)) << c.name << "\n" << d.describe();
    }
    const Differences renumbered =
        compare(drawing({{{"II.", 120, 54, 129}, {"LITERATURE REVIEW", 142, 54, 228}, {"Body text", 72, 300, 200}}}),
                drawing({{{"Body text", 72, 100, 200}, {"III.", 252, 450, 261}, {"LITERATURE REVIEW", 275, 450, 366}}}));
    EXPECT_EQ(renumbered.count(Kind::labels_changed), 1u) << renumbered.describe();
    // A label gone from one line is not found again in another line that
    // keeps the same label before the same words.
    const Differences unnumbered =
        compare(drawing({{{"2) Execution Time", 90, 100, 300}, {"B. Execution Time", 72, 124, 300}}}),
                drawing({{{"Execution Time", 90, 100, 300}, {"B. Execution Time", 72, 124, 300}}}));
    EXPECT_EQ(unnumbered.count(Kind::labels_changed), 1u) << unnumbered.describe();
    EXPECT_EQ(unnumbered.count(Kind::labels_vanished), 1u) << unnumbered.describe();
    const Differences lost = compare(drawing({{{"for purposes\u2014much of it", 72, 100, 300}}}),
                                     drawing({{{"for purposes", 72, 100, 300}, {"of it", 72, 124, 300}}}));
    EXPECT_EQ(lost[Kind::words_lost], std::vector<std::string>{"purposes\u2014much"});
}

// A run-in heading standing on its own line gains its end mark; the fix's
// comment on it says so. That heading's last word and the label before it
// are the original's; a heading whose end mark no comment names still
// counts, and so does every mark when no heading was formatted.
TEST(RenderReading, AnEndMarkIsAllowedOnlyOnTheHeadingsWhoseCommentReportsIt) {
    const auto comment = [](int id, const std::string& text) {
        return "<w:comment w:id=\"" + std::to_string(id) + "\" w:author=\"Margent Quire\"><w:p><w:r><w:t>" + text +
               "</w:t></w:r></w:p></w:comment>";
    };
    const auto heading = [](int id, const std::string& text) {
        return "<w:p><w:commentRangeStart w:id=\"" + std::to_string(id) + "\"/><w:r><w:t>" + text +
               "</w:t></w:r><w:commentRangeEnd w:id=\"" + std::to_string(id) + "\"/><w:r><w:commentReference w:id=\"" +
               std::to_string(id) + "\"/></w:r></w:p>";
    };
    const std::string copy = temp_path("end-marks-copy.docx");
    DocxBuilder()
        .body(heading(1, "Level 1:") + heading(2, "Server Lag:") + heading(3, "Level 2:"))
        .comments(comment(1, "Level 3 heading: bold. Added the end mark \":\".") +
                  comment(2, "Level 3 heading: bold. Added the end mark \":\".") + comment(3, "Level 3 heading: bold."))
        .write(copy);
    Allowances allowed = Allowances::from_summary(nlohmann::json{{"headings_formatted", 3}});
    allowed.add_comments(copy);
    std::filesystem::remove(copy);

    const Drawing original = drawing({{{"1) Level 1", 72, 100, 200},
                                       {"1) Server Lag", 72, 124, 200},
                                       {"A. Server Lag", 72, 148, 200},
                                       {"2) Level 2", 72, 172, 200}}});
    const Drawing fixed = drawing({{{"1) Level 1:", 72, 100, 200},
                                    {"1) Server Lag:", 72, 124, 200},
                                    {"A. Server Lag", 72, 148, 200},
                                    {"2) Level 2:", 72, 172, 200}}});
    const Differences d = compare(original, fixed, allowed);
    // "Level 2" gained a mark no comment names.
    EXPECT_EQ(d[Kind::words_lost], std::vector<std::string>{"2"}) << d.describe();
    EXPECT_EQ(d[Kind::words_added], std::vector<std::string>{"2:"}) << d.describe();
    EXPECT_EQ(d.count(Kind::labels_changed) + d.count(Kind::labels_vanished) + d.count(Kind::labels_appeared), 0u)
        << d.describe();

    // Comments unread, the summary's formatted headings stand for them all;
    // with none formatted, no mark is allowed.
    EXPECT_TRUE(compare(original, fixed, Allowances::from_summary(nlohmann::json{{"headings_formatted", 3}})).empty());
    const Differences strict = compare(original, fixed, Allowances::from_summary(nlohmann::json{{"headings_formatted", 0}}));
    EXPECT_EQ(strict.count(Kind::words_lost), 3u) << strict.describe();
    EXPECT_EQ(strict.count(Kind::labels_vanished), 1u) << strict.describe();  // "1)" before "Server Lag"
}

// A table's heading row of lone numbers drawn near the page's top edge is
// body text, not a page number; a page number alone there still is.
TEST(RenderReading, ARowOfNumbersAtThePageEdgeIsNoPageNumber) {
    const std::vector<Drawn> table{{"1", 150, 70, 156}, {"2", 250, 70, 256}, {"4", 350, 70, 356}};
    const Differences moved = compare(drawing({with(body(100, 2), {{"1", 150, 400, 156}, {"2", 250, 400, 256}, {"4", 350, 400, 356}})}),
                                      drawing({with(table, body(100, 2))}));
    EXPECT_TRUE(moved.empty()) << moved.describe();
    const Differences renumbered =
        compare(drawing({with(body(100, 2), {{"3", 300, 60, 306}})}), drawing({with(body(100, 2), {{"4", 300, 60, 306}})}));
    EXPECT_TRUE(renumbered.empty()) << renumbered.describe();
    const Differences gone = compare(drawing({with(table, body(100, 2))}),
                                     drawing({with({{"1", 150, 70, 156}, {"4", 350, 70, 356}}, body(100, 2))}));
    EXPECT_EQ(gone[Kind::words_lost], std::vector<std::string>{"2"}) << gone.describe();
}

// A bullet set apart from its item's text at the top of three pages is the
// item's label, not a running head the pages repeat; the head above it is.
TEST(RenderReading, BulletsAtTheTopsOfPagesAreLabels) {
    const std::string bullet = "\uf0b7";
    const auto item = [&](double y, const std::string& text) {
        return std::vector<Drawn>{{bullet, 90, y, 94}, {text, 108, y, 500}};
    };
    const std::vector<std::string> items{"Prediction of the risk of disease", "Diagnosis with imaging and tests",
                                         "Ethics of the data the models use"};
    std::vector<std::vector<Drawn>> original(1, body(100, 2)), copy;
    for (std::size_t i = 0; i < items.size(); ++i) {
        original[0] = with(original[0], item(200 + 24.0 * static_cast<double>(i), items[i]));
        copy.push_back(with(with({{"Savi " + std::to_string(i + 1), 500, 40, 540}}, item(74, items[i])), body(100, 2)));
    }
    const Drawing drawn = drawing(copy);
    const Differences d = compare(drawing(original), drawn);
    EXPECT_EQ(d.count(Kind::labels_vanished), 0u) << d.describe();
    for (const Page& p : drawn.pages) {
        EXPECT_TRUE(p.lines[0].furniture);
        EXPECT_FALSE(p.lines[1].furniture);
    }
}

// Two columns whose lines stand at other heights in each (space after the
// paragraphs of one column only) are still two columns, and a short caption
// that two stacked lines of the other column both reach is in one of two;
// a page whose text really goes from two columns to one is reported.
TEST(RenderReading, ColumnsAreCountedByTheColumnsALineStandsBesideNotItsNeighbours) {
    // Left lines every 24 pt from y; right ones level with them for the
    // first three, then half a line lower.
    const auto staggered = [](double y, int lines) {
        std::vector<Drawn> out;
        for (int i = 0; i < lines; ++i) {
            out.push_back({"the survey asked every student about", 72, y + 24.0 * i, 297});
            out.push_back({"reading at home and in the library", 315, y + 24.0 * i + (i < 3 ? 0 : 12), 540});
        }
        return out;
    };
    const Differences heights = compare(drawing({body(100, 12, 2)}), drawing({staggered(100, 12)}));
    EXPECT_EQ(heights.count(Kind::columns_changed), 0u) << heights.describe();

    // The caption (8 pt high) reaches the line above it and the one below it
    // in the right column, 9 pt apart, by half its height or more.
    const auto captioned = [](double right_pitch) {
        std::vector<Drawn> lines = body(100, 10, 2);
        lines.push_back({"Fig. 1. Reading at home", 130, 400, 240});
        lines.push_back({"reading at home and in the library", 315, 395, 540});
        lines.push_back({"reading at home and in the library", 315, 395 + right_pitch, 540});
        return lines;
    };
    Drawing stacked = drawing({captioned(9)}), single = drawing({captioned(30)});
    for (Drawing* d : {&stacked, &single})
        for (Line& l : d->pages[0].lines)
            if (l.text().starts_with("Fig.")) l.box.y1 = l.box.y0 + 8;
    const Differences caption = compare(single, stacked);
    EXPECT_EQ(caption.count(Kind::columns_changed), 0u) << caption.describe();

    const Differences merged = compare(drawing({body(100, 12, 2)}), drawing({body(100, 12, 1)}));
    EXPECT_EQ(merged.count(Kind::columns_changed), 1u) << merged.describe();
}

// A word the copy draws without the bold or italic of the original is a
// changed font, unless the fix reports setting heading, title or caption
// styles.
TEST(RenderReading, BoldAndItalicAreTheWordsFont) {
    const auto page = [](bool bold, bool italic) {
        Drawing d = drawing({{{"Method of the survey", 72, 100, 300}}});
        d.pages[0].lines[0].words[0].bold = bold;
        d.pages[0].lines[0].words[0].italic = italic;
        return d;
    };
    EXPECT_EQ(compare(page(true, false), page(false, false))[Kind::fonts_changed],
              std::vector<std::string>{"Method: LiberationSerif+b \u2192 LiberationSerif"});
    EXPECT_EQ(compare(page(false, false), page(false, true))[Kind::fonts_changed],
              std::vector<std::string>{"Method: LiberationSerif \u2192 LiberationSerif+i"});
    EXPECT_TRUE(compare(page(true, true), page(true, true)).empty());
    Allowances styles;
    styles.font_styles = true;
    EXPECT_TRUE(compare(page(true, false), page(false, false), styles).empty());
}

TEST(RenderReading, FontsAreReadOffWordsNotPunctuation) {
    const auto page = [](const std::string& comma_font, const std::string& word_font, const std::string& mixed_font) {
        Drawing d = drawing({{{"x , word \u5b9e\u9a8c\u4e00\uff1aXFlex", 72, 100, 300}}});
        auto& w = d.pages[0].lines[0].words;
        w[1].font = comma_font, w[2].font = word_font, w[3].font = mixed_font;
        return d;
    };
    EXPECT_TRUE(compare(page("DejaVuMath", "LiberationSerif", "NotoSansCJKjp"),
                        page("LiberationSerif", "LiberationSerif", "LiberationSerif"))
                    .empty());
    const Differences d = compare(page("LiberationSerif", "LiberationSerif", "NotoSansCJKjp"),
                                  page("LiberationSerif", "Carlito", "NotoSansCJKjp"));
    EXPECT_EQ(d[Kind::fonts_changed], std::vector<std::string>{"word: LiberationSerif \u2192 Carlito"});
}

}  // namespace
}  // namespace mq::testing::render

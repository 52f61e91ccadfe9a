#include "engine/locators/captions.h"

#include <gtest/gtest.h>

#include "fixtures.h"

namespace mq::engine::locators {
namespace {

using namespace fixtures;
using testing::DocxBuilder;

TEST(CaptionParagraphs, ByStyleOrByLabel) {
    struct Case {
        const char* style;  // style id, "" for Normal
        std::string text;
        bool expected;
    };
    const Case cases[] = {
        {"Cap", "Results of the survey", true},
        {"Cap", "", true},
        {"TabHead", "anything", true},
        {"TabText", "Participants", false},
        {"TabText", "Table 2 Participants", true},
        {"CnFig", "实验装置", true},
        {"", "Figure 2. Results", true},
        {"", "Figure 2 shows the results", false},
        {"", "Table 1. Participant characteristics", true},
        {"", "Table 1 shows the participant characteristics", false},
        {"", "  TABLE 2  Summary", true},
        {"", "Table3", true},
        {"", "Table A1 Results", true},
        {"", "Table S2: Extra", true},
        {"", "Table IV Results", false},
        {"", "Fig. 4 Network layout", true},
        {"", "Fig 4 Network layout", true},
        {"", "Tab. 2 Scores", true},
        {"", "Tab 2 Scores", false},
        {"", "Figure 1.2 Flow", true},
        {"", "Tables 1 and 2 summarize the data", false},
        {"", "Table of contents", false},
        {"", "Table 1 below lists", false},
        {"", "Table 12 summarizes the data", false},
        {"", "figure 10 Illustrates the flow", false},
        {"", "Table 1 showcase of methods", true},
        {"", "Table A1 lists the items", true},  // the mention needs digits only
        {"", "表1 实验结果", true},
        {"", "表1中的数据如下", false},
        {"", "表\uFF11 实验结果", false},
        {"", "图2-1 系统结构", true},
        {"", "The Table 1 data", false},
        // A sentence about a table, however its words run on.
        {"", "Table 1, seen below, lists the team's own observations.", false},
        {"", "Table 6 has multiple problems. At first glance the sums do not agree.", false},
        {"", "Figure 3.1: This is a running kitten. The caption goes on.", true},
        {"", "TABLE I. summaries the time taken by the players.", false},
        {"", "Table 1a. N (no. of valid videos), mean, and deviation.", true},
        // IEEE's Roman numerals, before the caption's stop only.
        {"", "TABLE I. ACCOMPLISHMENTS BY GOALS", true},
        {"", "TABLE IV", true},
        {"", "Table I think is wrong", false},
        // A label without a number: after the abbreviation, a title.
        {"", "Fig. Pulse Sensor", true},
        {"", "Fig. shows the sensor", false},
        {"", "图。 1.基本的ICN内容分发模型。", true},
        // Set off by a mark, a caption only next to a picture or table.
        {"", "Figure: Layout of the ward", false},
        {"", "表：实验结果", false},
        // A line of a list of figures: its page after a tab.
        {"", "Figure 1- Frequency of key actions\t7", false},
        {"TabText", "Table 2 Participants\tiv", false},
        {"", "", false},
    };
    std::string styles = normal_style() + pstyle("Cap", "Caption") + pstyle("TabHead", "Table Heading") +
                         pstyle("TabText", "Table Text") + pstyle("CnFig", "图注");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.style) + "|" + c.text);
        auto doc = open(DocxBuilder().styles(styles).body(*c.style ? styled(c.style, c.text) : para(c.text)));
        EXPECT_EQ(is_caption_paragraph(doc.paragraphs().at(0)), c.expected);
    }
}

// A label set off by a mark and no number names the picture or table it
// stands by, past empty paragraphs; text between them makes it a line of
// text.
TEST(CaptionParagraphs, AnUnnumberedLabelStandsByAPictureOrTable) {
    const std::string picture = para_xml("<w:r><w:drawing/></w:r>");
    const std::string table = "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>";
    const std::string caption = para("Figure: Layout of the ward");
    struct Case {
        std::string body;
        bool expected;
    };
    const Case cases[] = {
        {picture + para("") + caption, true},
        {caption + table, true},
        {para_xml("<w:r><w:drawing/></w:r>" + run("Figure: Layout of the ward")), true},
        {picture + para("The ward was drawn by the nurses.") + caption, false},
        {caption + para("The ward was drawn by the nurses."), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto doc = open(DocxBuilder().styles(normal_style()).body(c.body));
        bool found = false;
        for (const docx::Paragraph& p : doc.paragraphs())
            if (p.text().find("Layout") != std::string::npos) found = is_caption_paragraph(p);
        EXPECT_EQ(found, c.expected);
    }
}

// A note under a table or figure stands in the caption block, but is no
// caption line; a two-line caption's title line is one, under its label.
TEST(CaptionLines, NotesAreLeftOutAndTitleLinesTaken) {
    const std::string table = "<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl>";
    const std::string styles = normal_style() + pstyle("Cap", "Caption") + pstyle("FigNote", "FigureNote") +
                               pstyle("H1", "heading 1");
    struct Case {
        std::string body;
        std::string lines;  // the caption lines' first words, '|' after each
        std::string notes;
    };
    const Case cases[] = {
        // APA: the label, its title, the table, the note (text, as no
        // caption style makes it part of the caption).
        {para("Table 1") + para("Scores by Week") + table + para("Note. Scores are means."), "Table 1|Scores by Week|",
         ""},
        // A note in a note style or in a caption style, whatever its words.
        {styled("Cap", "Figure 2. Layout") + styled("FigNote", "Figure note") + styled("Cap", "Source: Census Bureau"),
         "Figure 2. Layout|", "Figure note|Source: Census Bureau|"},
        // A label with its title on the same line has no title line under it.
        {para("Figure 3. Layout") + para("Sleep by week"), "Figure 3. Layout|", ""},
        // Under a label alone, a sentence of text, a heading or a list item
        // is no title; nor is what stands past a table.
        {para("Figure 4") + para("The ward was drawn by the nurses. They drew it twice."), "Figure 4|", ""},
        {para("Figure 5") + styled("H1", "Method"), "Figure 5|", ""},
        {para("Table 6") + table + para("Scores by Week"), "Table 6|", ""},
        {para("Figure 7") + "<w:bookmarkStart w:id=\"0\" w:name=\"f7\"/>" + para("Sleep by Week"),
         "Figure 7|Sleep by Week|", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        auto doc = open(DocxBuilder().styles(styles).body(c.body));
        std::string lines, notes;
        for (const docx::Paragraph& p : caption_lines(doc.paragraphs())) lines += p.text() + "|";
        for (const docx::Paragraph& p : doc.paragraphs())
            if (is_caption_note(p)) notes += p.text() + "|";
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(notes, c.notes);
    }
}

TEST(CaptionParagraphs, StyleWithoutNameFallsBackToText) {
    auto doc = open(DocxBuilder()
                        .styles(normal_style() + "<w:style w:type=\"paragraph\" w:styleId=\"Caption\"/>")
                        .body(styled("Caption", "Results") + styled("Caption", "Figure 1 Results")));
    auto ps = doc.paragraphs();
    EXPECT_FALSE(is_caption_paragraph(ps[0]));  // the style id alone does not count
    EXPECT_TRUE(is_caption_paragraph(ps[1]));
}

// The answer is remembered per paragraph; edits of the text or of the style
// sheet after an earlier answer must show.
TEST(CaptionParagraphs, AnswersFollowEditsOfTextAndStyles) {
    auto doc = open(DocxBuilder()
                        .styles(normal_style() + pstyle("Plain", "Plain Text"))
                        .body(styled("Plain", "Results")));
    docx::Paragraph p = doc.paragraphs().at(0);
    EXPECT_FALSE(is_caption_paragraph(p));
    p.runs().at(0).set_text("Figure 1. Results");
    EXPECT_TRUE(is_caption_paragraph(p));
    p.runs().at(0).set_text("Results");
    EXPECT_FALSE(is_caption_paragraph(p));
    doc.styles().by_id("Plain")->element().child(docx::w("name")).set_attr(docx::w("val"), "Caption");
    EXPECT_TRUE(is_caption_paragraph(p));
}

TEST(CaptionLineSpacing, RoundedBeforeCounting) {
    EXPECT_EQ(most_common_caption_line_spacing({1.004, 2.0, 0.998}), 1.0);
    EXPECT_EQ(most_common_caption_line_spacing({1.5, std::nullopt, 2.0}), 1.5);  // a tie: the first met
    EXPECT_EQ(most_common_caption_line_spacing({std::nullopt}), std::nullopt);
    EXPECT_EQ(most_common_caption_line_spacing({}), std::nullopt);
}

}  // namespace
}  // namespace mq::engine::locators

/*
 * Pins how a paragraph gets its heading level: first from the name of its style, then from its own
 * outline level, then from the outline level written on the style. Further tests cover what
 * overrides that answer: text that is a mere label, headings drawn alike that must share a level,
 * and run-in headings whose paragraph goes on as text. Levels are remembered between calls, so one
 * test edits the XML under a living paragraph and asks again. Most cases are tables of small
 * documents, built from the fixture's paragraph, run and style strings.
 */
#include "engine/formatting/heading_levels.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using std::nullopt;
using namespace test;

TEST(HeadingLevels, FromStyleNames) {
    struct Case {
        const char* name;
        std::optional<int> level;
    };
    // The number must be 1 to 9 as a whole: "Heading 10" has no level instead of reading as 1,
    // while "Heading 1.2" stops at the point and gives 1. Leading zeros are dropped however many
    // there are, and a number too long for an integer gives no level instead of wrapping round.
    // Title names give 1 whatever follows, so "Title 2" is 1 and not 2. Blanks inside the word,
    // no-break spaces and digits of other scripts are accepted.
    const Case cases[] = {
        {"Heading 1", 1},       {"heading 9", 9},       {"Heading1", 1},      {"H e a d i n g 2", 2},
        {"Heading\u00a02", 2},  {"Heading 1 Char", 1},  {"Überschrift 3", 3}, {"Titre 4", 4},
        {"Kop 2", 2},           {"标题 5", 5},          {"Заголовок 6", 6},   {"Heading 10", nullopt},
        {"Heading 0", nullopt}, {"Heading 12", nullopt}, {"Heading 1.2", 1},  {"Heading 01", 1},
        {"Heading A2", 2},      {"Heading \uff11", 1},  {"Heading ٣", 3},     {"Heading", nullopt},
        {"Heading 00000000000000000000000000003", 3},
        {"Heading 99999999999999999999999", nullopt},
        {"Title", 1},           {"Subtitle", 1},        {"Titel", 1},         {"标题", 1},
        {"Title 2", 1},         {"TOC Heading", nullopt}, {"Normal", nullopt}, {"", nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(heading_level_from_name(c.name), c.level);
    }
    EXPECT_EQ(heading_level_from_name(std::optional<std::string>()), nullopt);
}

TEST(HeadingLevels, DocumentTitleStyleNames) {
    struct Case {
        std::optional<std::string> name;
        bool expected;
    };
    // Level 1 does not make a style the document's title: "Subtitle" and "Heading 1" both give
    // level 1 by name in the test above, yet neither is a title here. A match inside the name is
    // not enough either, as "Book Title" shows.
    const Case cases[] = {
        {"Title", true},      {"title", true},       {"Title Char", true}, {"Titel", true},
        {"标题 1", true},     {"Subtitle", false},   {"Book Title", false}, {"Heading 1", false},
        {std::nullopt, false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.value_or("<none>"));
        EXPECT_EQ(is_doc_title_style_name(c.name), c.expected);
    }
}

TEST(HeadingLevels, StyleNameThenOwnOutlineLevelThenStyleOutlineLevel) {
    // w:outlineLvl counts from zero, so a written "1" is level 2 and "8" is level 9. The value "9"
    // stands for body text and gives no level.
    auto outline = [](const char* v) { return std::string("<w:outlineLvl w:val=\"") + v + "\"/>"; };
    // "Chapter Title Custom" gives no level by its name, which leaves its outline level to decide.
    // Derived writes no outline level itself, so it shows whether the one on its base style is
    // taken over.
    const std::string styles =
        normal() + style("H2", "<w:name w:val=\"heading 2\"/>") +
        style("Chapter", "<w:name w:val=\"Chapter Title Custom\"/><w:pPr>" + outline("0") + "</w:pPr>") +
        style("Derived", "<w:name w:val=\"Derived\"/><w:basedOn w:val=\"Chapter\"/>");
    struct Case {
        const char* label;
        std::string ppr;
        std::optional<int> level;
    };
    // A paragraph's own value that is a number, even one out of range, settles the matter and
    // keeps the style from being asked: "9" or a huge number over Chapter gives nullopt, not 1. A
    // missing w:val or a value such as "x" counts as not written, and Chapter's "0" then gives 1.
    const Case cases[] = {
        {"Heading 2 by style name", pstyle("H2"), 2},
        {"the name decides before the outline level", pstyle("H2") + outline("9"), 2},
        {"Heading 2 by outline level", outline("1"), 2},
        {"outline level on the style", pstyle("Chapter"), 1},
        {"outline level only on the base style", pstyle("Derived"), nullopt},
        {"own outline level over the style's", pstyle("Chapter") + outline("2"), 3},
        {"own body-text level hides the style's", pstyle("Chapter") + outline("9"), nullopt},
        {"no w:val: the style decides", pstyle("Chapter") + "<w:outlineLvl/>", 1},
        {"not a number: the style decides", pstyle("Chapter") + outline("x"), 1},
        {"8 is level 9", outline("8"), 9},
        {"-1", outline("-1"), nullopt},
        {"10", outline("10"), nullopt},
        {"padded", outline(" 3 "), 4},
        {"too large for any integer: no level, no style", pstyle("Chapter") + outline("99999999999999999999999"),
         nullopt},
        {"plain body text", "", nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(run("Text"), c.ppr), styles);
        EXPECT_EQ(heading_level(d.para()), c.level);
    }
    // The paragraph's own "4" would make level 5, but this function looks at the style alone:
    // Chapter's "0" plus one is 1.
    Doc d(para(run("Text"), pstyle("Chapter") + outline("4")), styles);
    EXPECT_EQ(style_outline_level(d.para()), 1);
}

// A code-chunk label or an equation number in a heading style is no
// heading: only its text tells it apart.
TEST(HeadingLevels, ALabelAloneInAHeadingStyleIsNoHeading) {
    const std::string styles = normal() + style("H6", "<w:name w:val=\"heading 6\"/>");
    // What decides is whether words follow the label: "(1)" alone loses level 6, "(1) Method"
    // keeps it. Blanks around a label do not save it, and a bare "12" or "2.1" is treated like a
    // bracketed one.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"(1)", nullopt}, {"(21)", nullopt}, {"[3]", nullopt}, {" (fig-plot) ", nullopt}, {"12", nullopt},
        {"2.1", nullopt}, {"(1) Method", 6}, {"Results", 6},  {"1 Introduction", 6},
    };
    for (const auto& [text, level] : cases) {
        SCOPED_TRACE(text);
        Doc d(para(run(text), pstyle("H6")), styles);
        EXPECT_EQ(heading_level(d.para()), level);
    }
}

// Headings drawn alike get one level: the style's level when the style
// gives one, else the level most of them have (the lowest-numbered among
// equally many); a line without a level joins only in a heading's shape and
// a look set apart from text. Each case is a short paper: its lines between
// sentences of text, and the levels the lines come out with.
TEST(HeadingLevels, HeadingsDrawnAlikeGetOneLevel) {
    // An outline of -1 means that none is written, which differs from 0, the first level. The
    // defaults draw a centred bold line, the look the cases share unless they pass another.
    const auto line = [&](const std::string& text, int outline = -1, std::string ppr = "<w:jc w:val=\"center\"/>",
                          std::string rpr = "<w:b/>") {
        if (outline >= 0) ppr += "<w:outlineLvl w:val=\"" + std::to_string(outline) + "\"/>";
        return para(run(text, rpr), ppr);
    };
    const std::string styles =
        normal() + style("Sec", "<w:name w:val=\"Section Head\"/><w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>");
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::optional<int>> want;
    };
    // In the first case two lines carry outline level 2, which is level 3, and the two without a
    // level join them at 3. In the tie, the outline levels 1 and 2 give levels 2 and 3 once each,
    // and the lower number, 2, goes to both. Where a line has another alignment or another depth
    // of label, it forms a group of its own: "1.1 Sample" stays at 2 while "2. Results" follows
    // "1. Method" to 1.
    const Case cases[] = {
        {"two of four part headings carry outline level 3",
         {line("Part 1: Reflection"), line("Part 2: Racism", 2), line("Part 3: Competence"), line("Part 4: Care", 2)},
         {3, 3, 3, 3}},
        {"the style's outline level wins over a direct one",
         {line("Method", -1, pstyle("Sec")), line("Results", 1, pstyle("Sec")), line("Discussion", 1, pstyle("Sec"))},
         {1, 1, 1}},
        {"the level most have", {line("Method", 0), line("Results", 0), line("Discussion", 1)}, {1, 1, 1}},
        {"equally many: the lowest-numbered", {line("Method", 1), line("Results", 2)}, {2, 2}},
        {"another look keeps its level",
         {line("Method", 0), line("Sample", 1, "<w:jc w:val=\"left\"/>"), line("Results")}, {1, 2, 1}},
        {"another label keeps its level", {line("1. Method", 0), line("1.1 Sample", 1), line("2. Results")}, {1, 2, 1}},
        {"no sentence, label, matter title or body-text outline level joins",
         {line("Method", 0), line("This line of text ends in a full stop."), line("(12)"), line("Abstract"),
          line("Results", 9)},
         {1, nullopt, nullopt, nullopt, nullopt}},
        {"a plain look draws no heading", {line("Method", 0, "", ""), line("Results", -1, "", "")}, {1, nullopt}},
    };
    const std::string text = para(run("A sentence of the paper's text sits between the headings."));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string body;
        // One sentence of text follows each line, so in the result the even indexes belong to the
        // lines and the odd ones to the text. Both loops below rely on this; a second paragraph
        // between the lines would need another step.
        for (const std::string& l : c.lines) body += l + text;
        Doc d(body, styles);
        const std::vector<std::optional<int>> levels = drawn_heading_levels(d.paras());
        std::vector<std::optional<int>> got;
        for (std::size_t i = 0; i < levels.size(); i += 2) got.push_back(levels[i]);
        EXPECT_EQ(got, c.want);
        // The sentences must stay without a level too, since grouping by look could otherwise give
        // them one.
        for (std::size_t i = 1; i < levels.size(); i += 2) EXPECT_EQ(levels[i], nullopt) << "text " << i;
    }
}

// Levels are remembered between calls; an edit of the paragraph or of the
// style sheet made after an earlier call must show in the next answer.
TEST(HeadingLevels, AnswersFollowEditsOfTheParagraphAndTheStyleSheet) {
    Doc d(para(run("Text"), pstyle("Body")), normal() + style("Body", "<w:name w:val=\"Body Text\"/>") +
                                                 style("H3", "<w:name w:val=\"heading 3\"/>"));
    // The same Paragraph is kept through the whole test, so each later question is put to an
    // object that has already been answered for.
    docx::Paragraph p = d.para();
    EXPECT_EQ(heading_level(p), nullopt);

    // The edit goes to the attribute in the XML, not through a setter of the paragraph, so a
    // remembered level has to be checked against the content itself.
    p.ppr().child(docx::w("pStyle")).set_attr(docx::w("val"), "H3");
    EXPECT_EQ(heading_level(p), 3);
    EXPECT_EQ(p.style()->style_id(), "H3");

    docx::Styles styles = d.doc().styles();
    // Here the paragraph is left untouched and the style's name changes under it. An answer
    // remembered by paragraph or by style id alone would still say 3.
    styles.by_id("H3")->element().child(docx::w("name")).set_attr(docx::w("val"), "heading 5");
    EXPECT_EQ(heading_level(p), 5);
    // The id still exists but no longer names a paragraph style, so the lookup falls back to the
    // default style, Normal, and the level goes with it.
    styles.by_id("H3")->element().set_attr(docx::w("type"), "character");  // no paragraph style now
    EXPECT_EQ(p.style()->style_id(), "Normal");
    EXPECT_EQ(heading_level(p), nullopt);
    EXPECT_EQ(heading_level(docx::Paragraph(p.element(), nullptr)), nullopt);  // no style sheet at all
}

TEST(HeadingLevels, IsHeadingJoinsDeclaredAndPseudoHeadings) {
    // Sizes are in half-points: the second paragraph is bold at 14 pt and passes as a heading
    // without a heading style, while the third, equally bold with the same word at 12 pt, does
    // not.
    Doc d(para(run("Method"), pstyle("H1")) + para(run("Results", "<w:b/><w:sz w:val=\"28\"/>")) +
              para(run("Results", "<w:b/><w:sz w:val=\"24\"/>")) + para(run("Body text.")),
          normal() + style("H1", "<w:name w:val=\"Heading 1\"/>"));
    EXPECT_TRUE(is_heading(d.para(0)));
    EXPECT_TRUE(is_heading(d.para(1)));
    EXPECT_FALSE(is_heading(d.para(2)));
    EXPECT_FALSE(is_heading(d.para(3)));
}

TEST(HeadingLevels, MatterTitleNormalisation) {
    struct Case {
        const char* text;
        const char* norm;
    };
    // Spaces are removed everywhere, but a tab inside the words stays. Colons are stripped from
    // the end in any number and in both the ASCII and the full-width form, so "Abstract:：:"
    // becomes "abstract"; a colon at the front is kept.
    const Case cases[] = {
        {"  Abstract:  ", "abstract"},  {"Abstract :", "abstract"},    {"Works Cited", "workscited"},
        {"Table of Contents", "tableofcontents"}, {"参考文献：", "参考文献"}, {":Notes", ":notes"},
        {"ABSTRACT", "abstract"},       {"Acknowledgements：", "acknowledgements"}, {"Key words", "keywords"},
        {"Abstract::", "abstract"},     {"Abstract:：:", "abstract"},  {"Key\twords", "key\twords"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(norm_matter_title(c.text), c.norm);
    }
}


// A long paragraph in a heading style is a run-in heading only when it opens
// with bold or italic runs and goes on in plain text; the count is of the
// opening runs the heading takes.
TEST(HeadingLevels, RunInHeadingOpensALongHeadingStyledParagraph) {
    const std::string styles = normal() + style("H3", "<w:name w:val=\"heading 3\"/>");
    // Long enough to make its paragraph a long one. The last case leaves it out, and the same bold
    // opening then counts as no run-in heading.
    const std::string text(230, 'x');
    struct Case {
        const char* name;
        std::string runs;
        std::size_t opening;
    };
    // The count includes a blank run between two emphasised runs but not one after the last: bold,
    // blank, italic gives 3, while bold, blank, plain text gives 1. A result of 0 means no run-in
    // heading, as when bold never ends, comes late, or is written with the value 0.
    const Case cases[] = {
        {"bold heading, plain text", run("Sleep.", "<w:b/>") + run(" ") + run(text), 1},
        {"bold and italic runs, blank between", run("Sleep", "<w:b/>") + run(" ") + run("and recall.", "<w:i/>") + run(text), 3},
        {"all bold", run("Sleep.", "<w:b/>") + run(text, "<w:b/>"), 0},
        {"plain first", run(text) + run("Sleep.", "<w:b/>"), 0},
        {"bold switched off", run("Sleep.", "<w:b w:val=\"0\"/>") + run(text), 0},
        {"opening itself too long", run(text, "<w:b/>") + run(text), 0},
        {"short paragraph", run("Sleep.", "<w:b/>") + run(" Memory"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run_in_heading_runs(Doc(para(c.runs, pstyle("H3")), styles).para()), c.opening);
    }
    // Outside a heading style no paragraph is one.
    EXPECT_EQ(run_in_heading_runs(Doc(para(run("Sleep.", "<w:b/>") + run(text)), styles).para()), 0u);
}

// Of any paragraph in a heading style, the first text run that switches off
// the bold or italic its style gives starts the text, when the words before
// it close with a heading's mark; the paragraph is then text opened by a
// run-in heading.
TEST(HeadingLevels, RunInHeadingEndsWhereTheTextSwitchesTheStylesLookOff) {
    // I3 gives italic, B2 gives bold and P3 gives neither. All three are heading styles by name,
    // so the look of the style is what separates their cases.
    const std::string styles = normal() + style("I3", "<w:name w:val=\"heading 3\"/><w:rPr><w:i/></w:rPr>") +
                               style("B2", "<w:name w:val=\"heading 2\"/><w:rPr><w:b/></w:rPr>") +
                               style("P3", "<w:name w:val=\"heading 3\"/>");
    const std::string upright = "<w:i w:val=\"0\"/>";
    struct Case {
        const char* name;
        const char* style;
        std::string runs;
        std::size_t opening;
    };
    // The count takes in the runs before the switch, the blank one included: "Methods:", a blank
    // and upright text give 2. Three things must meet: the style gives the look, a later run
    // switches off that same look, and the words before it end in a colon, full stop or dash.
    // Length plays no part here, unlike in the test above.
    const Case cases[] = {
        {"colon, then upright text", "I3", run("Methods: ") + run("We did this.", upright), 1},
        {"blank run between", "I3", run("Methods:") + run(" ") + run("We did this.", upright), 2},
        {"full stop over two runs", "I3", run("Sleep ") + run("and recall.") + run(" We slept.", upright), 2},
        {"dash", "I3", run("Methods \u2014 ") + run("we did this.", "<w:i w:val=\"false\"/>"), 1},
        {"bold switched off", "B2", run("Scope. ") + run("What we did.", "<w:b w:val=\"off\"/>"), 1},
        {"no closing mark", "I3", run("Methods ") + run("we did this.", upright), 0},
        {"the first run switched off", "I3", run("We did this.", upright) + run(" More."), 0},
        {"the style gives no italic", "P3", run("Methods: ") + run("We did this.", upright), 0},
        {"only bold switched off under italic", "I3", run("Methods: ") + run("We did this.", "<w:b w:val=\"0\"/>"), 0},
        {"nothing switched off", "I3", run("Methods: ") + run("We did this."), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d(para(c.runs, pstyle(c.style)), styles);
        EXPECT_EQ(run_in_heading_runs(d.para()), c.opening);
        // The two functions must agree: a paragraph is text in a heading style exactly when at
        // least one opening run was counted.
        EXPECT_EQ(is_text_in_heading_style(d.para()), c.opening > 0);
    }
    // Outside a heading style no paragraph is one.
    EXPECT_EQ(run_in_heading_runs(Doc(para(run("Methods: ", "<w:i/>") + run("We did.", upright)), styles).para()), 0u);
}

}  // namespace
}  // namespace mq::engine::formatting

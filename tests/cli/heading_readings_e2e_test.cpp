// Which lines of a paper are headings, and at which level, through `check`
// and `fix` as a user runs them, on small papers built the way real ones
// are: a list item, a name line, a step of a procedure or a caption is no
// heading however it looks; a number Word draws is a heading's number where
// the headings use it; a typed number deeper than the one above, and a
// heading set by hand inside a styled section, stand below it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "docx/document.h"
#include "docx/opc.h"
#include "docx/qname.h"
#include "engine/fixer/driver/paper_readings.h"
#include "engine/questionnaire/build_target.h"
#include "support/docx_builder.h"

namespace mq::cli {
namespace {

using nlohmann::ordered_json;
using testing::ProgramResult;

std::string run(const std::string& text, const std::string& rpr = {}) {
    return "<w:r>" + (rpr.empty() ? std::string() : "<w:rPr>" + rpr + "</w:rPr>") +
           "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
std::string para(const std::string& text, const std::string& ppr = {}, const std::string& rpr = {}) {
    return "<w:p>" + (ppr.empty() ? std::string() : "<w:pPr>" + ppr + "</w:pPr>") + run(text, rpr) + "</w:p>";
}
std::string bold(const std::string& text, const std::string& ppr = {}) { return para(text, ppr, "<w:b/>"); }
std::string pstyle(const std::string& id) { return "<w:pStyle w:val=\"" + id + "\"/>"; }
std::string numbered(int num_id, int ilvl = 0) {
    return "<w:numPr><w:ilvl w:val=\"" + std::to_string(ilvl) + "\"/><w:numId w:val=\"" + std::to_string(num_id) +
           "\"/></w:numPr>";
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
    "The longer sleepers scored higher in nine weeks out of ten, by about one sixth of a grade, which "
    "is a difference that a teacher would notice in the marks at the end of the term.",
};
std::string text(int n = 2) {
    std::string out;
    for (int i = 0; i < n; ++i) out += para(kText[i % 3], "<w:ind w:firstLine=\"720\"/>");
    return out;
}

const std::string kStyles =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>"
    "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"480\" "
    "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>" +
    style("Normal", "Normal", "") + style("ListParagraph", "List Paragraph", "<w:pPr><w:ind w:left=\"720\"/></w:pPr>") +
    style("Heading1", "heading 1",
          "<w:pPr><w:keepNext/><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr>") +
    style("Heading2", "heading 2", "<w:pPr><w:keepNext/><w:outlineLvl w:val=\"1\"/></w:pPr><w:rPr><w:i/></w:rPr>") +
    style("Heading3", "heading 3", "<w:pPr><w:keepNext/><w:outlineLvl w:val=\"2\"/></w:pPr>") +
    // A template's section heading: no heading name, numbered by its style.
    style("SectionHead", "Section Head",
          "<w:pPr><w:numPr><w:numId w:val=\"3\"/></w:numPr></w:pPr><w:rPr><w:smallCaps/></w:rPr>");

// numId 1: bullets; 2: decimal "1."; 3: upper roman "I." (the section heads');
// 4 and 5: a bare "1" and "2" set as the fixed text of a level, as converters
// from PDF number headings; 6: a multilevel "1", "1.1", "1.1.1" chain.
const std::string kNumbering =
    "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlText "
    "w:val=\"\u2022\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
    "<w:lvlText w:val=\"%1.\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"2\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"upperRoman\"/>"
    "<w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"3\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlText "
    "w:val=\"1\"/></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"4\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlText "
    "w:val=\"2\"/></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"5\"><w:multiLevelType w:val=\"multilevel\"/>"
    "<w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1\"/></w:lvl>"
    "<w:lvl w:ilvl=\"1\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.%2\"/></w:lvl>"
    "<w:lvl w:ilvl=\"2\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.%2.%3\"/>"
    "</w:lvl></w:abstractNum>"
    "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
    "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
    "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"2\"/></w:num>"
    "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"3\"/></w:num>"
    "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"4\"/></w:num>"
    "<w:num w:numId=\"6\"><w:abstractNumId w:val=\"5\"/></w:num>";

const std::string kSection =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

class HeadingReadings : public ::testing::Test {
protected:
    void write(const std::string& body, const std::string& more_styles = {}) {
        mq::testing::DocxBuilder()
            .body(body + kSection)
            .styles(kStyles + more_styles)
            .numbering(kNumbering)
            .write(dir_ / "paper.docx");
    }
    ordered_json check(const std::string& spec) {
        const ProgramResult r = testing::run_program("check paper.docx --json --spec " + spec, dir_.path());
        EXPECT_EQ(r.status, 0) << r.err;
        return ordered_json::parse(r.out);
    }
    // Fixes the paper and gives, for each paragraph of the copy, the level
    // its heading comment names ("APA 7 (Student) Level 2 heading: ..."),
    // 0 where the fix formatted no heading, by the paragraph's first words.
    std::vector<std::pair<std::string, int>> fix(const std::string& spec) {
        const ProgramResult r =
            testing::run_program("fix paper.docx --spec " + spec + " --out fixed.docx", dir_.path());
        EXPECT_EQ(r.status, 0) << r.err;
        const docx::Document copy = docx::Document::open(dir_ / "fixed.docx");
        std::map<std::string, int> level_of_comment;
        if (docx::RelatedPart part = copy.package().find_related(copy.main_part(), docx::reltype::comments))
            for (const docx::Element& c : part.part->root().children(docx::w("comment"))) {
                std::string words;
                for (const docx::Element& t : c.descendants(docx::w("t"))) words += t.text().value_or("");
                const std::size_t at = words.find(" Level ");
                if (at != std::string::npos && words.find(" heading:", at) != std::string::npos)
                    level_of_comment[c.attr(docx::w("id")).value_or("")] = std::atoi(words.c_str() + at + 7);
            }
        std::vector<std::pair<std::string, int>> out;
        for (const docx::Paragraph& p : copy.paragraphs()) {
            int level = 0;
            for (const docx::Element& ref : p.element().descendants(docx::w("commentReference")))
                if (auto it = level_of_comment.find(ref.attr(docx::w("id")).value_or("")); it != level_of_comment.end())
                    level = it->second;
            out.push_back({p.text(), level});
        }
        return out;
    }
    // The level the fix reads the paragraph that opens with `words` at
    // (formatted or not: a level the check finds right is left as it is),
    // 0 for none.
    int level_read(const std::string& words) {
        engine::TargetSources sources;
        sources.spec_key = "APA-Student";
        const engine::fixer::PaperReadings r =
            engine::fixer::read_paper_readings(dir_ / "paper.docx", engine::build_target(sources));
        for (const auto& h : r.headings)
            if (r.texts[static_cast<std::size_t>(h.index)].rfind(words, 0) == 0) return h.level;
        return 0;
    }
    // The level the fix gave the paragraph that opens with `words`.
    static int level_given(const std::vector<std::pair<std::string, int>>& copy, const std::string& words) {
        for (const auto& [text, level] : copy)
            if (text.rfind(words, 0) == 0) return level;
        ADD_FAILURE() << "no paragraph opens with " << words;
        return -1;
    }
    mq::cli::testing::TempDir dir_;
};

// The check's "Heading levels" finding: what it read of the levels.
std::string levels_read(const ordered_json& report) {
    for (const auto& f : report["findings"])
        if (f["message"] == "Heading levels") return f["actual"].get<std::string>();
    return {};
}

// Two sections in Heading 1, set as the guides do not set a level 1: the
// fix formats the paper's headings.
std::string styled(const std::string& heading) { return para(heading, pstyle("Heading1")); }

// Bullets, a list style's items and numbered items that follow one another
// are list items: no level for the check, no heading for the fix, whatever
// their look, their outline level or their words ("References" in a list).
TEST_F(HeadingReadings, AListItemIsNoHeading) {
    const std::string item_look = "<w:b/>";
    const std::string body =
        styled("Method") + text() + para("The template names these parts:") +
        para("References", pstyle("ListParagraph") + numbered(1), item_look) +
        para("Sleep diaries", pstyle("ListParagraph") + numbered(1), item_look) +
        para("Reading tests", pstyle("ListParagraph") + numbered(1) + "<w:outlineLvl w:val=\"1\"/>", item_look) +
        para("Then follow the steps:") + para("Decide the key", numbered(2), item_look) +
        para("Write the text in columns", numbered(2), item_look) + text(1) + styled("Results") + text();
    write(body);
    EXPECT_EQ(levels_read(check("APA-Student")), "Detected 1 levels (styles: Heading 1)");
    const auto copy = fix("APA-Student");
    for (const char* item : {"References", "Sleep diaries", "Reading tests", "Decide the key", "Write the text"})
        EXPECT_EQ(level_given(copy, item), 0) << item;
    EXPECT_EQ(level_given(copy, "Method"), 1);
    EXPECT_EQ(level_given(copy, "Results"), 1);
}

// Items numbered by hand, "1." "2." or "1、" "2、" counting on, drawn as
// the text is drawn, are a list: no heading for the check or the fix, also
// under lines numbered "1.1" and "1.1.1" by hand.
TEST_F(HeadingReadings, ItemsNumberedByHandAndDrawnAsTextAreNoHeadings) {
    write(styled("Method") + text() + para("1.1 Design") + text(1) + para("1.1.1 Module") + text(1) +
          para("1. Overview") + text(1) + para("2. Functions") + text(1) + para("1、 用户进入后台管理系统。") +
          para("2、 点击不同选项，查看不同的信息。") + styled("Results") + text());
    EXPECT_EQ(levels_read(check("IEEE-Conference")), "Detected 1 levels (styles: Heading 1)");
    const auto copy = fix("IEEE-Conference");
    for (const char* item : {"1. Overview", "2. Functions", "1、", "2、"}) EXPECT_EQ(level_given(copy, item), 0) << item;
    EXPECT_EQ(level_given(copy, "Method"), 1);
    EXPECT_EQ(level_given(copy, "Results"), 1);
}

// Lines in a heading style announced by the sentence above them, with no
// text under any and a heading of a level above after them, are the items
// the sentence announces: no headings.
TEST_F(HeadingReadings, ItemsAnnouncedInAHeadingStyleAreNoHeadings) {
    const std::string h2 = pstyle("Heading2"), h3 = pstyle("Heading3");
    write(styled("Method") + text() + para("The robot has three parts:") + para("Its body", h3) +
          para("Its processor", h3) + para("Its server", h3) + para("The body", h2) + text() +
          para("The processor", h2) + text() + para("Wheels", h3) + text() + styled("Results") + text());
    const auto copy = fix("APA-Student");
    for (const char* item : {"Its body", "Its processor", "Its server"}) EXPECT_EQ(level_given(copy, item), 0) << item;
    EXPECT_EQ(level_given(copy, "The body"), 2);
    EXPECT_EQ(level_given(copy, "Wheels"), 3);
}

// Section heads of a template, numbered "I.", "II." by their style's list
// numbering with text under each, are headings at the chain's level, and
// their drawn numbers are their numbering: nothing to add by hand.
TEST_F(HeadingReadings, HeadingsNumberedByTheirChainAreHeadingsWithTheirNumbers) {
    const std::string head = pstyle("SectionHead");
    write(para("Introduction", head) + text() + para("Method", head) + text() + para("Results", head) + text());
    const ordered_json report = check("IEEE-Conference");
    EXPECT_EQ(levels_read(report).rfind("Detected 1 levels", 0), 0u) << levels_read(report);
    for (const auto& f : report["findings"])
        EXPECT_EQ(f["message"].get<std::string>().find("numbering/case"), std::string::npos) << f.dump();
    const auto copy = fix("IEEE-Conference");
    for (const char* heading : {"Introduction", "Method", "Results"}) EXPECT_EQ(level_given(copy, heading), 1) << heading;
}

// Chinese headings numbered by hand with no space after the number
// ("3内容安全", "2.1以信息为中心的网络"), and those whose "1" or "2" a
// numbering draws as fixed text before them alone, are headings at the depth
// of their numbers, however plainly they are set; a date is no number.
TEST_F(HeadingReadings, NumbersSetBeforeChineseHeadingsAreTheirNumbers) {
    const std::string zh =
        para("这种以信息为中心的网络是一种新的网络体系结构，它命名的是内容而不是主机，并在网络中缓存内容。") +
        para("这种体系结构带来了新的安全问题，本文按照内容、路由器和缓存三个方面对这些问题进行了分类。");
    write(zh + para("导言", numbered(4)) + zh + para("2023年6月") + zh + para("以信息为中心的网络", numbered(5)) + zh +
          para("\t2.1以信息为中心的网络范式") + zh + para("\t2.2安全问题") + zh + para("\t3内容安全") + zh +
          para("3.1内容完整性和真实性") + zh + para("4总结发言") + zh);
    EXPECT_NE(levels_read(check("APA-Student")).find("2 level"), std::string::npos) << levels_read(check("APA-Student"));
    const auto copy = fix("APA-Student");
    for (const char* heading : {"导言", "以信息为中心的网络", "\t3内容安全", "4总结发言"})
        EXPECT_EQ(level_given(copy, heading), 1) << heading;
    for (const char* heading : {"\t2.1以信息", "\t2.2安全问题", "3.1内容"}) EXPECT_EQ(level_given(copy, heading), 2) << heading;
    EXPECT_EQ(level_given(copy, "2023年6月"), 0);
}

// Lines the headings' own multilevel numbering numbers ("1.1.1" under a
// Heading 2 numbered "1.1"), set in List Paragraph, are headings a level
// below the one its level above is, whatever the spacing of the chain's
// other members; a line of that chain that ends its sentence is none.
TEST_F(HeadingReadings, LinesTheHeadingsNumberingNumbersAreHeadings) {
    const std::string h1 = pstyle("Heading1") + numbered(6, 0), h2 = pstyle("Heading2") + numbered(6, 1),
                      deeper = pstyle("ListParagraph") + numbered(6, 2);
    write(para("Method", h1) + text() + para("Design", h2) + para("Sample", h2) + text() + para("Density", deeper) +
          text() + para("Efficiency", deeper) + text() +
          para("The efficiency was measured on each of the networks.", deeper) + para("Results", h1) + text());
    const auto copy = fix("APA-Student");
    EXPECT_EQ(level_given(copy, "Method"), 1);
    EXPECT_EQ(level_given(copy, "Sample"), 2);
    for (const char* heading : {"Density", "Efficiency"}) EXPECT_EQ(level_given(copy, heading), 3) << heading;
    EXPECT_EQ(level_given(copy, "The efficiency was"), 0);
}

// The byline over the text, the title over it and the steps of a
// procedure, bold or styled or not, are no headings of the fix.
TEST_F(HeadingReadings, NamesOverTheTextAndStepsOfAProcedureAreNoHeadings) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    const std::string body =
        para("Beyond performance: do urban students perceive science differently?", "", "<w:i/>") +
        bold("Julian E. Gerez", centred) + para("American Institutes for Research") + styled("Introduction") +
        text() + para("The steps of the method are these:") + bold("1. Find a point in each region") +
        bold("2. Draw the diagram of the points") + text(1) + styled("Method") + text();
    write(body);
    const auto copy = fix("APA-Student");
    EXPECT_EQ(level_given(copy, "Julian E. Gerez"), 0);
    EXPECT_EQ(level_given(copy, "American Institutes"), 0);
    EXPECT_EQ(level_given(copy, "1. Find a point"), 0);
    EXPECT_EQ(level_given(copy, "2. Draw the diagram"), 0);
    EXPECT_EQ(level_given(copy, "Introduction"), 1);
    EXPECT_EQ(level_given(copy, "Method"), 1);

    // Set in a heading style, the title and the affiliation over the text
    // are front matter all the same.
    write(styled("Health Monitoring with Small Sensors") + para("Jane Q. Doe", centred) +
          styled("Department of Computing, Example University") + styled("Introduction") + text() +
          styled("Method") + text());
    const auto styled_copy = fix("APA-Student");
    EXPECT_EQ(level_given(styled_copy, "Health Monitoring"), 0);
    EXPECT_EQ(level_given(styled_copy, "Department of Computing"), 0);
    EXPECT_EQ(level_given(styled_copy, "Introduction"), 1);
}

// Levels count down the paper's own hierarchy: a heading set by hand inside
// a styled section stands below the section's heading, and "2.1" under
// "2." in the same bold look a level below that.
TEST_F(HeadingReadings, LevelsCountDownThePapersOwnHierarchy) {
    // Styled levels 2 and 3 set as the guide does not set them, so that the
    // fix formats those levels too.
    write(styled("Method") + text() + bold("1. Participants") + text() + bold("2. Materials") + text() +
          bold("2.1 Tests") + text() + styled("Results") + text() + para("Scores", pstyle("Heading2")) + text() +
          para("By week", pstyle("Heading3")) + text());
    const auto copy = fix("APA-Student");
    EXPECT_EQ(level_given(copy, "Method"), 1);
    EXPECT_EQ(level_given(copy, "1. Participants"), 2);
    EXPECT_EQ(level_given(copy, "2. Materials"), 2);
    EXPECT_EQ(level_given(copy, "2.1 Tests"), 3);
    EXPECT_EQ(level_given(copy, "Scores"), 2);
    EXPECT_EQ(level_given(copy, "By week"), 3);
}

// The headings set by hand inside an appendix stand below its heading, up
// to the end or the next back-matter title: none is formatted as a
// section's heading.
TEST_F(HeadingReadings, AnAppendixsHeadingsStandBelowIt) {
    // Set bold and italic, as no level of the guide is, so that each is formatted.
    auto head = [](const std::string& words) { return para(words, "", "<w:b/><w:i/>"); };
    write(text(1) + head("Introduction") + text() + head("Method") + text() + head("Appendix") +
          head("Survey Questions") + text() + head("Consent Form") + text());
    const auto copy = fix("APA-Student");
    for (const char* heading : {"Introduction", "Method"}) EXPECT_EQ(level_given(copy, heading), 1) << heading;
    // Read at level 2: never formatted as the sections' level 1.
    for (const char* heading : {"Survey Questions", "Consent Form"}) EXPECT_NE(level_given(copy, heading), 1) << heading;
}

// Under the appendices' own heading, appendices set in a style of their
// own stand one level below it, and so does that style's every heading
// (a template's sample of it in the text); appendices set in the part
// heading's own style keep its level, as the page draws them alike.
TEST_F(HeadingReadings, TheAppendicesHeadingHoldsItsAppendicesBelowIt) {
    const std::string appendix_style =
        style("AppendixHeading", "Appendix Heading",
              "<w:pPr><w:keepNext/><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"28\"/></w:rPr>");
    const std::string appendix = pstyle("AppendixHeading");
    write(styled("Introduction") + text() + para("Appendix Heading", appendix) + text(1) + styled("Method") + text() +
              styled("Appendices") + para("Appendix A: Survey", appendix) + text() +
              para("Appendix B: Consent", appendix) + text() + para("Appendix C", appendix) + text(),
          appendix_style);
    EXPECT_EQ(levels_read(check("APA-Student")), "Detected 2 levels (styles: Heading 1, Appendix Heading)");
    for (const char* heading : {"Introduction", "Method", "Appendices"}) EXPECT_EQ(level_read(heading), 1) << heading;
    for (const char* heading : {"Appendix Heading", "Appendix A", "Appendix B", "Appendix C"})
        EXPECT_EQ(level_read(heading), 2) << heading;
    const auto copy = fix("APA-Student");
    EXPECT_NE(level_given(copy, "Appendix A"), 1);
    // Below the part's heading, an appendix without a title of its own is
    // formatted at its level as its titled siblings are, not by the rule a
    // guide keeps for an appendix at the top.
    const auto ieee = fix("IEEE-Conference");
    for (const char* heading : {"Appendix Heading", "Appendix A", "Appendix B", "Appendix C"})
        EXPECT_EQ(level_given(ieee, heading), 2) << heading;
    EXPECT_EQ(level_given(ieee, "Method"), 1);

    write(styled("Introduction") + text() + styled("Appendices") + styled("Appendix A: Survey") + text() +
          styled("Appendix B: Consent") + text());
    for (const char* heading : {"Appendices", "Appendix A", "Appendix B"}) EXPECT_EQ(level_read(heading), 1) << heading;
}

// A heading set by hand further in than the one of its level above it
// stands below it: never formatted as that level.
TEST_F(HeadingReadings, AHeadingSetInUnderAFlushOneStandsBelowIt) {
    auto head = [](const std::string& words, const std::string& ppr = {}) {
        return para(words, ppr, "<w:b/><w:i/>");
    };
    const std::string set_in = "<w:ind w:firstLine=\"720\"/>";
    write(text(1) + head("Listening") + head("Matriarch", set_in) + text(1) + head("First Reactor", set_in) + text(1) +
          head("Head movement") + head("Matriarch again", set_in) + text(1));
    const auto copy = fix("APA-Student");
    for (const char* heading : {"Listening", "Head movement"}) EXPECT_EQ(level_given(copy, heading), 1) << heading;
    for (const char* heading : {"Matriarch", "First Reactor", "Matriarch again"})
        EXPECT_NE(level_given(copy, heading), 1) << heading;
}

// A heading style the headings' numbering puts at another level is that
// level's style in the paper: "1. INTRODUCTION" in Heading 3, numbered as
// the top-level "2. METHOD" is, stands at level 1, and so does "CONCLUSION",
// the same style's unnumbered heading drawn as it is. No third level.
TEST_F(HeadingReadings, AStyleTheHeadingsNumberingPutsAtAnotherLevelIsThatLevel) {
    const std::string top = pstyle("ListParagraph") + numbered(2);
    write(para("INTRODUCTION", pstyle("Heading3") + numbered(2), "<w:b/>") + text() + bold("METHOD", top) + text() +
          para("Sample", pstyle("Heading2")) + text() + bold("RESULTS", top) + text() +
          para("CONCLUSION", pstyle("Heading3"), "<w:b/>") + text());
    const ordered_json report = check("IEEE-Conference");
    for (const auto& f : report["findings"])
        EXPECT_NE(f["message"], "Level 3 heading format") << f.dump();
    const auto copy = fix("IEEE-Conference");
    for (const char* heading : {"INTRODUCTION", "METHOD", "RESULTS", "CONCLUSION"})
        EXPECT_EQ(level_given(copy, heading), 1) << heading;
    EXPECT_EQ(level_given(copy, "Sample"), 2);
}

// Sections numbered in words in one count ("Section 1" ... "Section 4") are
// one level however their styles vary, and the style most of them take
// goes with them; the levels under them close up. A style sheet's own
// sample lines ("Heading 1", "Heading 2", ...), one style to a number,
// keep their levels.
TEST_F(HeadingReadings, SectionsNumberedInWordsShareOneLevelAcrossStyles) {
    const std::string h1 = pstyle("Heading1"), h2 = pstyle("Heading2"), h3 = pstyle("Heading3");
    std::string body = para("Introduction", h1) + text();
    for (const char* section : {"Section 1", "Section 2", "Section 3"})
        body += para(section, h2) + para("Sources", h3) + text() + para("Results", h3) + text();
    body += para("Section 4", h1) + text() + para("Appendix", h2) + text();
    write(body);
    EXPECT_EQ(levels_read(check("APA-Student")).rfind("Detected 2 levels", 0), 0u) << levels_read(check("APA-Student"));
    const auto copy = fix("APA-Student");
    for (const char* heading : {"Section 1", "Section 3", "Section 4"}) EXPECT_EQ(level_given(copy, heading), 1) << heading;

    write(para("Heading 1", h1) + text() + para("Heading 2", h2) + text() + para("Heading 3", h3) + text());
    EXPECT_EQ(levels_read(check("APA-Student")).rfind("Detected 3 levels", 0), 0u) << levels_read(check("APA-Student"));
}

// A look of headings set by hand that never stands under the look above
// it is no level below that one: parts set in 14 pt under one section and
// in 12 pt under another are both the first level under their sections.
TEST_F(HeadingReadings, ALookThatNeverStandsUnderTheLookAboveItIsItsSibling) {
    auto head = [](const std::string& words, int half_points, const std::string& italic = {}) {
        return para(words, "", "<w:b/>" + italic + "<w:sz w:val=\"" + std::to_string(half_points) + "\"/>");
    };
    const std::string i = "<w:i/>";
    write(head("Introduction", 32) + text() + head("Literature Review", 32) + text() + head("Earlier Work", 28, i) +
          text() + head("Open Questions", 28, i) + text() + head("Method", 32) + text() + head("1. Setup", 24, i) +
          text() + head("2. Data", 24, i) + text() + head("Results", 32) + text());
    const ordered_json report = check("APA-Student");
    EXPECT_EQ(levels_read(report).rfind("No Heading styles; 2 levels recognised", 0), 0u) << levels_read(report);
    for (const auto& f : report["findings"])
        EXPECT_NE(f["message"], "Level 3 heading format") << f.dump();
    const auto copy = fix("APA-Student");
    for (const char* heading : {"Introduction", "Literature Review", "Method", "Results"})
        EXPECT_EQ(level_given(copy, heading), 1) << heading;
    // Below the sections: never formatted as their level 1.
    for (const char* heading : {"Earlier Work", "Open Questions", "1. Setup", "2. Data"})
        EXPECT_NE(level_given(copy, heading), 1) << heading;
}

// A caption that carries an outline level is a caption: no level for the
// check, no heading for the fix.
TEST_F(HeadingReadings, ACaptionWithAnOutlineLevelIsNoHeading) {
    write(text() + para("Table 1. Scores by hours of sleep", "<w:outlineLvl w:val=\"0\"/>", "<w:i/>") + text() +
          styled("Method") + text() + styled("Results") + text());
    EXPECT_EQ(levels_read(check("APA-Student")), "Detected 1 levels (styles: Heading 1)");
    const auto copy = fix("APA-Student");
    EXPECT_EQ(level_given(copy, "Table 1."), 0);
    EXPECT_EQ(level_given(copy, "Method"), 1);
}


// Bold lines set apart at the text's own size, the size left to the style
// and the document's defaults, are headings as lines sized by hand are; the
// title said again over the text (as APA sets it) is the title, no heading.
TEST_F(HeadingReadings, BoldLinesAtTheTextsSizeAreHeadingsAndTheTitleSaidAgainIsNone) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    const std::string title = "The Effects of Sleep on Memory";
    write(bold(title, centred) + para("Jane Q. Doe", centred) + para("Example University", centred) +
          "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" + bold(title, centred) + text() + bold("Method") + text() +
          bold("Results") + text() + bold("Discussion") + text());
    EXPECT_EQ(levels_read(check("APA-Student")).rfind("No Heading styles; 1 level recognised", 0), 0u)
        << levels_read(check("APA-Student"));
    const auto copy = fix("APA-Student");
    for (const char* heading : {"Method", "Results", "Discussion"}) EXPECT_EQ(level_given(copy, heading), 1) << heading;
    for (const auto& [words, level] : copy)
        if (words == title) {
            EXPECT_EQ(level, 0);
        }
}

// Wholly bold labels closed by a colon, each over a paragraph of text of its
// own, are headings where the paper sets two or more so; a label over a
// list introduces it, and a label the paper sets once is text.
TEST_F(HeadingReadings, LabelsClosedByAColonOverTheirTextAreHeadingsWhereTheyRecur) {
    write(text(1) + bold("Introduction:") + text() + bold("Method:") + text() + bold("The steps were these:") +
          para("Decide the key", numbered(2)) + para("Write the text in columns", numbered(2)) +
          bold("Results:") + text());
    const auto copy = fix("APA-Student");
    for (const char* heading : {"Introduction:", "Method:", "Results:"}) EXPECT_EQ(level_given(copy, heading), 1) << heading;
    EXPECT_EQ(level_given(copy, "The steps were these:"), 0);

    write(styled("Method") + text() + bold("Note:") + text() + styled("Results") + text());
    EXPECT_EQ(levels_read(check("APA-Student")), "Detected 1 levels (styles: Heading 1)");
    EXPECT_EQ(level_given(fix("APA-Student"), "Note:"), 0);
}


// Short lines drawn wholly larger than the text, not bold, in a paper typed
// in one plain style, are its headings where the paper gives that size two
// or more such lines, one closed by a full stop among them; a size the
// paper gives one line alone, and lines of one size that run into each
// other, are text.
TEST_F(HeadingReadings, LinesSetLargerAloneAreHeadingsWhereTheSizeRecurs) {
    auto large = [](const std::string& words, int half_points = 30) {
        return para(words, "", "<w:sz w:val=\"" + std::to_string(half_points) + "\"/>");
    };
    write(text(1) + large("PROBLEM DATA") + text() + large("SUBTASKS") + text() +
          large("Fitting the diagram to the unit square.") + text() + large("Note the numbers below", 36) +
          text(1) + large("Read this first", 28) + large("before the tests", 28) + text(1));
    const ordered_json report = check("APA-Student");
    EXPECT_EQ(levels_read(report).rfind("No Heading styles; 1 level recognised", 0), 0u) << levels_read(report);
    const auto copy = fix("APA-Student");
    for (const char* heading : {"PROBLEM DATA", "SUBTASKS", "Fitting the diagram"})
        EXPECT_EQ(level_given(copy, heading), 1) << heading;
    for (const char* line : {"Note the numbers", "Read this first", "before the tests"})
        EXPECT_EQ(level_given(copy, line), 0) << line;
}

// The "Author Note" label under the byline, set in the headings' style, is
// the note's: the check judges the text's headings by the text's own (set
// as the guide sets them), not by it, and the fix leaves it as the author
// set it.
TEST_F(HeadingReadings, AnAuthorNoteLabelUnderTheBylineIsNoHeading) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    write(bold("The Effects of Sleep on Memory", centred) + para("Jane Q. Doe", centred) +
          para("Department of Psychology, Example University", centred) + para("Author Note", pstyle("Heading1")) +
          para("Correspondence concerning this article should be addressed to Jane Q. Doe, Department of "
               "Psychology, Example University. Email: jane@example.edu") +
          "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" + para("Method", pstyle("Heading1") + centred) + text() +
          para("Results", pstyle("Heading1") + centred) + text());
    const ordered_json report = check("APA-Professional");
    for (const auto& f : report["findings"])
        if (f["message"] == "Level 1 heading format") {
            EXPECT_EQ(f["actual"].get<std::string>().find("Left"), std::string::npos) << f.dump();
        }
    const auto copy = fix("APA-Professional");
    EXPECT_EQ(level_given(copy, "Author Note"), 0);
    const docx::Document fixed = docx::Document::open(dir_ / "fixed.docx");
    for (const docx::Paragraph& p : fixed.paragraphs())
        if (p.text() == "Author Note") {
            EXPECT_TRUE(p.element().descendants(docx::w("commentReference")).empty());
        }
}

// The check's "Heading or text" and "Heading level" notes: the lines it
// could not tell.
std::vector<std::string> untold(const ordered_json& report) {
    std::vector<std::string> out;
    for (const auto& f : report["findings"])
        if (f["message"] == "Heading or text" || f["message"] == "Heading level")
            out.push_back(f["actual"].get<std::string>());
    return out;
}

// A line drawn as the paper's bold hand-set headings are, bold at their
// size, short and closed by a colon, but over a list rather than a
// paragraph of text of its own ("Reviewer notes:" after the references):
// it may head a section or introduce the list, and its look cannot tell
// which. The check says it could not tell; the fix gives it neither a
// heading's format nor the text's (nothing written on it, no comment), and
// the text around it is still formatted as text.
TEST_F(HeadingReadings, ALabelSetAsTheHeadingsOverAListIsLeftAsItStands) {
    write(text(1) + bold("Introduction") + text() + bold("Conclusion") + text() + bold("Reviewer notes:") +
          para("What led to the cut-off of one hundred thousand people?", numbered(1)) +
          para("Is the same population correlate expected across countries?", numbered(1)));
    // The guide sets its text in 10 pt, where the paper's is 12 pt.
    const std::vector<std::string> notes = untold(check("IEEE-Conference"));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("Reviewer notes:"), std::string::npos) << notes[0];
    EXPECT_EQ(level_read("Reviewer notes:"), 0);
    EXPECT_EQ(level_given(fix("IEEE-Conference"), "Reviewer notes:"), 0);
    const docx::Document fixed = docx::Document::open(dir_ / "fixed.docx");
    std::map<std::string, std::string> size_of;  // the size each paragraph's first run writes
    for (const docx::Paragraph& p : fixed.paragraphs())
        for (const docx::Run& r : p.runs()) {
            const docx::Element sz = r.element().child(docx::w("rPr")) ? r.element().child(docx::w("rPr")).child(docx::w("sz"))
                                                                      : docx::Element();
            size_of.emplace(p.text(), sz ? sz.attr(docx::w("val")).value_or("") : "");
            break;
        }
    EXPECT_EQ(size_of["Reviewer notes:"], "") << "the label was set as text";
    EXPECT_EQ(size_of[kText[0]], "20") << "the text is still formatted as text";
    for (const docx::Paragraph& p : fixed.paragraphs())
        if (p.text() == "Reviewer notes:") {
            EXPECT_FALSE(p.ppr() && p.ppr().first_child()) << "the label was given a format";
            EXPECT_TRUE(p.element().descendants(docx::w("commentReference")).empty());
        }
}

// A heading in a heading style that its author drew by hand exactly as the
// paper's headings of another level are drawn, two or more of them, while
// its own style's other headings are drawn otherwise, is read at the level
// it is drawn at, and formatted so; where its style's headings are all drawn
// so, its style's level holds; where one heading of the other level alone is
// drawn so, its level cannot be told, and the check says so. A second fix
// of the copy finds nothing to do.
TEST_F(HeadingReadings, AStyledHeadingDrawnByHandAsAnotherLevelIsAtThatLevel) {
    // Heading 2 set bold, upright and at 16 pt, as Heading 1 draws.
    const auto as_level_one = [](const std::string& words) {
        return para(words, pstyle("Heading2"), "<w:b/><w:i w:val=\"0\"/><w:sz w:val=\"32\"/>");
    };
    const auto level_two = [](const std::string& words) { return para(words, pstyle("Heading2")); };
    struct Case {
        const char* name;
        std::string body;
        int level;  // 0: untold
    };
    const Case cases[] = {
        {"drawn as the level-1 headings",
         styled("Method") + text() + level_two("Participants") + text() + level_two("Materials") + text() +
             styled("Results") + text() + as_level_one("Limits of the Study") + text(),
         1},
        {"its style's headings all drawn so",
         styled("Method") + text() + as_level_one("Participants") + text() + as_level_one("Materials") + text() +
             styled("Results") + text() + as_level_one("Limits of the Study") + text(),
         2},
        {"one level-1 heading drawn so",
         styled("Method") + text() + level_two("Participants") + text() + level_two("Materials") + text() +
             as_level_one("Limits of the Study") + text(),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.body);
        EXPECT_EQ(level_read("Limits of the Study"), c.level);
        bool noted = false;
        for (const std::string& note : untold(check("APA-Student")))
            noted = noted || note.find("\"Limits of the Study\"") != std::string::npos;
        EXPECT_EQ(noted, c.level == 0);
        // Set as the guide's level 2 already, a level-2 line is left as it is.
        const auto copy = fix("APA-Student");
        if (c.level != 2) {
            EXPECT_EQ(level_given(copy, "Limits of the Study"), c.level);
        }
        const ProgramResult again =
            testing::run_program("fix fixed.docx --spec APA-Student --json --out again.docx", dir_.path());
        ASSERT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(ordered_json::parse(again.out)["changes"], ordered_json::array()) << again.out;
    }
}

// A heading in a heading style whose author took its style's look away by
// hand (Heading 1's bold undone, set in a colour), drawn as no other heading
// of the paper is: its style gives one level, its look another reading, so
// the check says it could not tell and the fix leaves it as its author set
// it (no heading's format, no comment), the other headings formatted; two
// lines drawn so alike are the paper's own look, and one opening with its
// fellows' label ("Chapter 2") is one of them: both keep their level.
TEST_F(HeadingReadings, AStyledHeadingWhoseLookItsAuthorTookAwayIsLeftAsItStands) {
    const auto undone = [](const std::string& words) {
        return para(words, pstyle("Heading1"), "<w:b w:val=\"0\"/><w:color w:val=\"1F3762\"/>");
    };
    write(styled("Method") + text() + undone("The Diary") + text() + styled("Results") + text());
    const std::vector<std::string> notes = untold(check("APA-Student"));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("\"The Diary\""), std::string::npos) << notes[0];
    EXPECT_EQ(level_read("The Diary"), 0);
    const auto copy = fix("APA-Student");
    EXPECT_EQ(level_given(copy, "The Diary"), 0);
    EXPECT_EQ(level_given(copy, "Method"), 1);
    const docx::Document fixed = docx::Document::open(dir_ / "fixed.docx");
    for (const docx::Paragraph& p : fixed.paragraphs())
        if (p.text() == "The Diary") {
            EXPECT_TRUE(p.element().descendants(docx::w("commentReference")).empty());
            EXPECT_EQ(p.ppr().children().size(), 1u) << "only its style";
            const docx::Element rpr = p.runs().at(0).element().child(docx::w("rPr"));
            EXPECT_EQ(rpr.children().size(), 2u) << "its bold undone and its colour, nothing more";
        }
    const ProgramResult again =
        testing::run_program("fix fixed.docx --spec APA-Student --json --out again.docx", dir_.path());
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ordered_json::parse(again.out)["changes"], ordered_json::array()) << again.out;

    // Two lines drawn so alike, or one opening with the label its fellows
    // open with, keep their style's level.
    const std::pair<std::string, const char*> kept[] = {
        {styled("Method") + text() + undone("The Diary") + text() + undone("The Tests") + text() + styled("Results") +
             text(),
         "The Diary"},
        {styled("Chapter 1 Method") + text() + undone("Chapter 2 The Diary") + text() + styled("Chapter 3 Results") +
             text(),
         "Chapter 2 The Diary"},
    };
    for (const auto& [body, words] : kept) {
        SCOPED_TRACE(words);
        write(body);
        EXPECT_TRUE(untold(check("APA-Student")).empty());
        EXPECT_EQ(level_read(words), 1);
    }
}

// A heading typed with its letter or number plain and only its words bold
// ("B." plain, "Reading Tests" bold) is drawn as its wholly bold fellows
// are, and read at their level; a plain word before bold ones is no
// number, and leaves the line text.
TEST_F(HeadingReadings, AHeadingsPlainTypedLetterBeforeItsBoldWordsLeavesItAHeading) {
    const auto plain_lead = [](const std::string& lead, const std::string& words) {
        return "<w:p>" + run(lead) + run(words, "<w:b/>") + "</w:p>";
    };
    write(text(1) + bold("A. Sleep Diaries") + text() + plain_lead("B.", " Reading Tests") + text() +
          bold("C. Scores by Week") + text() + plain_lead("Then", " the Teachers") + text());
    for (const std::string& note : untold(check("APA-Student"))) EXPECT_EQ(note.find("Reading Tests"), std::string::npos) << note;
    EXPECT_EQ(level_read("B. Reading"), level_read("A. Sleep"));
    const auto copy = fix("APA-Student");
    EXPECT_EQ(level_given(copy, "B. Reading Tests"), level_given(copy, "A. Sleep Diaries"));
    EXPECT_NE(level_given(copy, "B. Reading Tests"), 0);
    EXPECT_EQ(level_given(copy, "Then the Teachers"), 0);
    EXPECT_EQ(level_read("Then the"), 0);
}

// Short lines set apart by their type alone, wholly in italics or wholly
// underlined over plain text, are headings where the paper sets two or
// more so, below the section they stand in; a line set so once, a
// caption's title under its label and lines set so one under another
// (verse, a list of works) are text.
TEST_F(HeadingReadings, LinesSetApartByTheirTypeAloneAreHeadingsWhereTheyRecur) {
    const auto section = [](const std::string& words) { return para(words, "", "<w:b/><w:sz w:val=\"28\"/>"); };
    for (const char* look : {"<w:i/>", "<w:u w:val=\"single\"/>"}) {
        SCOPED_TRACE(look);
        write(section("Method") + text(1) + para("Cipher", "", look) + text(1) + para("Key", "", look) + text(1) +
              para("Table 1") + para("Scores by Hours of Sleep", "", look) + text(1) + para("The Raven", "", look) +
              para("The Bells", "", look) + text(1) + section("Results") + text(1));
        bool level_two_judged = false;
        const ordered_json report = check("APA-Student");
        for (const auto& f : report["findings"])
            if (f["message"] == "Level 2 heading format") level_two_judged = true;
        EXPECT_TRUE(level_two_judged);
        const auto copy = fix("APA-Student");
        for (const char* heading : {"Cipher", "Key"}) EXPECT_EQ(level_given(copy, heading), 2) << heading;
        for (const char* line : {"Scores by Hours", "The Raven", "The Bells"}) EXPECT_EQ(level_given(copy, line), 0) << line;
    }
    write(section("Method") + text(1) + para("Cipher", "", "<w:i/>") + text(1) + section("Results") + text(1));
    EXPECT_EQ(level_given(fix("APA-Student"), "Cipher"), 0);
}

// Short lines over their text drawn in a look the text never has, a colour,
// or a bold their style gives as it gives the abstract's heading, at any
// size, are headings where the paper draws two or more so, the first level
// beside the declared ones, and the fix formats them so; a line drawn so
// once, lines so one under another and terms bold over their meaning in a
// look no heading has are text.
TEST_F(HeadingReadings, LinesInALookTheTextNeverHasAreHeadingsWhereItRecurs) {
    const auto coloured = [](const std::string& words, const char* colour) {
        return para(words, "", std::string("<w:color w:val=\"") + colour + "\"/>");
    };
    write(text(1) + coloured("Poverty Facts", "0070C0") + text() + coloured("Education", "0070C0") + text() +
          coloured("A word on sources", "00B050") + text(1) + coloured("Read this first", "0070C0") +
          coloured("before the tests", "0070C0") + text(1));
    const std::string levels = levels_read(check("APA-Student"));
    EXPECT_EQ(levels.rfind("No Heading styles; 1 level recognised", 0), 0u) << levels;
    const auto copy = fix("APA-Student");
    for (const char* heading : {"Poverty Facts", "Education"}) EXPECT_EQ(level_given(copy, heading), 1) << heading;
    for (const char* line : {"A word on sources", "Read this first", "before the tests"})
        EXPECT_EQ(level_given(copy, line), 0) << line;

    // Bold and italic by a style of the paper's own, smaller than the text,
    // as its abstract's heading is drawn.
    const std::string label = style("SectionLabel", "Section Label",
                                    "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/><w:i/><w:sz w:val=\"18\"/></w:rPr>");
    const auto labelled = [](const std::string& words) { return para(words, pstyle("SectionLabel")); };
    const std::string opening =
        para("Sleep and Memory", "<w:jc w:val=\"center\"/>", "<w:sz w:val=\"48\"/>") + labelled("Abstract") + text(1);
    write(opening + labelled("Motivation") + text() + styled("Method") + text() + styled("Results") + text() +
              labelled("Conclusion") + text(),
          label);
    const auto report = fix("IEEE-Conference");
    for (const char* heading : {"Motivation", "Conclusion"}) EXPECT_EQ(level_given(report, heading), 1) << heading;
    write(opening + labelled("Motivation") + text() + styled("Method") + text(), label);
    EXPECT_EQ(level_given(fix("IEEE-Conference"), "Motivation"), 0);
    // Terms set bold by their style over what they mean, in a look no
    // heading of the paper has: a list of terms.
    write(styled("Formats") + text(1) + labelled("Docx") + text(1) + labelled("PowerPoint") + text(1), label);
    const auto terms = fix("IEEE-Conference");
    for (const char* term : {"Docx", "PowerPoint"}) EXPECT_EQ(level_given(terms, term), 0) << term;
}

// A heading whose reading rests on its look alone is sure where its words
// name an appendix, or
// where it is drawn as the paper's other headings are but for a work's name
// in italics inside it: the check notes neither, and the fix formats both.
TEST_F(HeadingReadings, AnAppendixsNameAndAWorksNameInsideAHeadingLeaveItSure) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    write(bold("The Effects of Sleep on Memory", centred) + para("Jane Q. Doe", centred) +
          para("Example University", centred) + "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" +
          bold("Introduction") + text() + bold("References", centred) +
          para("Doe, J. (2020). Sleep and memory. Journal of Sleep, 4(2), 1-10.", "<w:ind w:left=\"720\" w:hanging=\"720\"/>") +
          para("Appendix B: Testing Visualizations") + para("Appendix B shows the diagrams we tested.") + text(1));
    for (const std::string& note : untold(check("APA-Student"))) EXPECT_EQ(note.find("Appendix"), std::string::npos) << note;
    // Its words alone name an appendix: its heading, however plainly set.
    EXPECT_EQ(level_read("Appendix B: Testing"), 1);
    EXPECT_EQ(level_read("Appendix B shows"), 0);

    const std::string upright = "<w:b/>", slanted = "<w:b/><w:i/>";
    write(text(1) + bold("Rhetorical Appeals") + text() + bold("Critique of the Article") + text() + "<w:p>" +
          run("Comparison with ", upright) + run("The Atlantic", slanted) + run(" Article", upright) + "</w:p>" +
          text() + bold("Closing Thoughts") + text());
    const ordered_json report = check("APA-Student");
    for (const std::string& note : untold(report)) EXPECT_EQ(note.find("Comparison"), std::string::npos) << note;
    EXPECT_NE(level_given(fix("APA-Student"), "Comparison with"), 0);
}

// A bold heading that runs over two lines, drawn as the paper's other bold
// headings are, over its text, is a heading as they are; a bold line that
// long the paper draws in no heading's size, or set under another bold
// line, is text.
TEST_F(HeadingReadings, ABoldHeadingOverTwoLinesIsAHeadingAsItsFellowsAre) {
    const std::string two_lines =
        "Urban students generally agree more with statements about scientific epistemology than others";
    const std::string larger =
        "Rural students are less optimistic about environmental issues than their peers in the large cities";
    write(text(1) + bold("Introduction") + text() + bold(two_lines) + text() + bold("Results") + text() +
          para(larger, "", "<w:b/><w:sz w:val=\"30\"/>") + text(1));
    const auto copy = fix("APA-Student");
    EXPECT_EQ(level_given(copy, two_lines.substr(0, 20)), 1);
    EXPECT_EQ(level_given(copy, "Results"), 1);
    EXPECT_EQ(level_given(copy, larger.substr(0, 20)), 0);
}

// Headings set by hand count down from the section they stand in: the
// highest of them in a section is the first level under its heading,
// whatever size tier it takes in the paper as a whole.
TEST_F(HeadingReadings, HandSetHeadingsCountDownFromTheirOwnSection) {
    auto head = [](const std::string& words, int half_points) {
        return para(words, "<w:jc w:val=\"center\"/>", "<w:b/><w:i/><w:sz w:val=\"" + std::to_string(half_points) + "\"/>");
    };
    write(styled("Method") + text() + head("Sample", 24) + text() + styled("Results") + text() + head("Scores", 28) +
          text() + head("By week", 24) + text() + head("Totals", 28) + text());
    EXPECT_EQ(level_given(fix("APA-Student"), "Sample"), 2);
    EXPECT_EQ(level_read("Scores"), 2);
    EXPECT_EQ(level_read("By week"), 3);
}

// Where the paper numbers its sections "1." "2." "3.", a heading set by
// hand without a number inside one stands under it; one whose words name a
// part of the paper ("Conclusion") does not, and numbers that start again
// say nothing of sections.
TEST_F(HeadingReadings, AnUnnumberedHeadingInsideANumberedSectionStandsUnderIt) {
    write(text(1) + bold("1. INTRODUCTION") + text(1) + bold("KEY TERMS") + text(1) + bold("SCOPE") + text(1) +
          bold("2. METHOD") + text(1) +
          bold("3. RESULTS") + text(1) + bold("CONCLUSION") + text(1));
    for (const char* heading : {"KEY TERMS", "SCOPE"}) EXPECT_EQ(level_read(heading), 2) << heading;
    EXPECT_EQ(level_read("2. METHOD"), 1);
    EXPECT_EQ(level_read("CONCLUSION"), 1);

    write(text(1) + bold("OBJECTIVES") + text(1) + bold("1. SCOPE") + text(1) + bold("2. AIMS") + text(1) +
          bold("BACKGROUND") + text(1) + bold("1. EARLIER WORK") + text(1));
    EXPECT_EQ(level_read("BACKGROUND"), 1);
}

// A paragraph of text that opens with words set bold (or bold italic)
// closed by a period, a colon or a dash, all else in it plain, is a run-in
// heading: a level under the heading of its section, a bold italic one
// under a bold one, one numbered as the heading above it beside it. A
// label of the paper's own, an opening without a mark, a bold word inside
// the text, a list item, a label over a few words and terms one under
// another, each over a line of what it means, are text.
TEST_F(HeadingReadings, ABoldOpeningOfAParagraphOfTextIsARunInHeading) {
    const std::string indent = "<w:ind w:firstLine=\"720\"/>";
    const auto opens = [&](const std::string& opening, const std::string& look, const std::string& rest,
                           const std::string& ppr) {
        return "<w:p><w:pPr>" + ppr + "</w:pPr>" + run(opening, look) + run(rest) + "</w:p>";
    };
    const std::string b = "<w:b/>", bi = "<w:b/><w:i/>";
    const std::string rest = " Each student kept a diary of the hours slept every night, and we read the diaries each "
                             "week to see how long the students slept before the reading test that followed.";
    write(styled("Method") + text(1) + opens("Sleep diaries.", b, rest, indent) +
          opens("Paper diaries.", bi, rest, indent) + opens("Reading tests", b, ":" + rest, indent) +
          opens("Note.", b, rest, indent) + opens("Important", b, ", the sample was small and the results are early.", indent) +
          "<w:p><w:pPr>" + indent + "</w:pPr>" + run("Diaries.", b) + run(" We read them, and ") + run("then", b) +
          run(" we wrote the scores down.") + "</w:p>" +
          opens("Listed diaries.", b, rest, pstyle("ListParagraph") + numbered(1)) + opens("Due:", b, " March 3", indent) +
          styled("Results") + text(1) + bold("1. Supervised learning") + text(1) +
          opens("2. Semi-supervised learning", b, " --- the training data hold labelled and unlabelled cases.", indent) +
          text(1) + opens("Listening", b, " \u2013 ears held open and interest in the sound played.", "") + para("") +
          opens("Retreat", b, " \u2013 a distinct move away from the speaker after the sound.", "") + text(1));
    const struct {
        const char* words;
        int level;
    } cases[] = {{"Sleep diaries.", 2},  {"Paper diaries.", 3}, {"Reading tests", 2},   {"Note.", 0},
                 {"Important", 0},       {"Diaries.", 0},       {"Listed diaries.", 0}, {"Due:", 0},
                 {"2. Semi-supervised", 2}, {"Listening", 0},    {"Retreat", 0}};
    for (const auto& c : cases) EXPECT_EQ(level_read(c.words), c.level) << c.words;
}

// The fix formats a run-in heading's own runs at its level and nothing
// else: the paragraph stays one paragraph, its indent and the text after
// the heading as the author set them.
TEST_F(HeadingReadings, TheFixFormatsARunInHeadingsOpeningAlone) {
    const std::string indent = "<w:ind w:firstLine=\"720\"/>";
    const auto opens = [&](const std::string& opening, const std::string& rest) {
        return "<w:p><w:pPr>" + indent + "</w:pPr>" + run(opening, "<w:b/>") + run(rest) + "</w:p>";
    };
    // A plain Heading 3 has the check judge the third level (bold italic
    // by the guide); the bold openings under a Heading 2 stand at it too.
    write(styled("Method") + para("Participants", pstyle("Heading2")) + text(1) +
          opens("Sleep diaries.", std::string(" ") + kText[1]) + opens("Reading tests.", std::string(" ") + kText[2]) + styled("Results") + text(1) +
          para("Scores", pstyle("Heading2")) + para("By week", pstyle("Heading3")) + text(1));
    const auto copy = fix("APA-Student");
    EXPECT_EQ(level_given(copy, "Sleep diaries."), 3);
    EXPECT_EQ(level_given(copy, "Reading tests."), 3);
    const docx::Document fixed = docx::Document::open(dir_ / "fixed.docx");
    EXPECT_EQ(fixed.paragraphs().size(), docx::Document::open(dir_ / "paper.docx").paragraphs().size());
    for (const docx::Paragraph& p : fixed.paragraphs()) {
        if (p.text().rfind("Sleep diaries.", 0) != 0) continue;
        std::vector<docx::Run> runs;
        for (const docx::Run& r : p.runs())
            if (!r.text().empty()) runs.push_back(r);
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].font().bold(), true);
        EXPECT_EQ(runs[0].font().italic(), true);  // the guide's third level
        EXPECT_NE(runs[1].font().bold(), true);    // the text after it stays plain
        EXPECT_NE(runs[1].font().italic(), true);
        EXPECT_NE(p.ppr().child(docx::w("ind")).attr(docx::w("firstLine")), std::nullopt);
        EXPECT_FALSE(p.ppr().child(docx::w("jc")));
        EXPECT_FALSE(p.ppr().child(docx::w("outlineLvl")));
    }
}

// A lone bold opening at the head of a paper with no heading above it rests
// on its look alone: the fix leaves it, and the check says it could not
// tell.
TEST_F(HeadingReadings, ALoneRunInOpeningWithNoHeadingAboveIsUnsure) {
    write("<w:p>" + run("Sleep diaries.", "<w:b/>") + run(" Each student kept a diary of the hours slept.") + "</w:p>" +
          text());
    const std::vector<std::string> notes = untold(check("APA-Student"));
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("Sleep diaries."), std::string::npos) << notes[0];
    EXPECT_EQ(level_read("Sleep diaries."), 0);
    EXPECT_EQ(level_given(fix("APA-Student"), "Sleep diaries."), 0);
}

// The parts of a section lettered on are one level: "b" set in Heading 2
// after "a" in Heading 3 is a part as "a" is, and the level it leaves
// closes up.
TEST_F(HeadingReadings, APartLetteredOnStandsAtTheLevelOfThePartBeforeIt) {
    write(styled("Method") + text(1) + para("a", pstyle("Heading3")) + text(1) + para("b", pstyle("Heading2")) + text(1) +
          styled("Results") + text(1));
    EXPECT_EQ(levels_read(check("APA-Student")).rfind("Detected 2 levels", 0), 0u) << levels_read(check("APA-Student"));
    const auto copy = fix("APA-Student");
    EXPECT_EQ(level_given(copy, "a"), 2);
    EXPECT_EQ(level_given(copy, "b"), 2);

    // A letter after another heading starts nothing: its style's level holds.
    write(styled("Method") + text(1) + para("a", pstyle("Heading3")) + text(1) + para("Scores", pstyle("Heading2")) +
          text(1) + para("b", pstyle("Heading2")) + text(1));
    EXPECT_EQ(level_read("b"), 2);
}

// A section is not parted in one: a run-in heading alone in the section of
// a heading below the top level, among that heading's fellows, stands
// beside them; under a top-level heading, or with another run-in heading
// in its section, it stands a level under the heading above it.
TEST_F(HeadingReadings, ALoneRunInHeadingAmongSubsectionsStandsBesideThem) {
    const auto opens = [](const std::string& opening) {
        return "<w:p><w:pPr><w:ind w:firstLine=\"720\"/></w:pPr>" + run(opening, "<w:b/><w:i/>") +
               run(std::string(" ") + kText[1]) + "</w:p>";
    };
    const std::string h2 = pstyle("Heading2");
    write(styled("Method") + text(1) + para("Participants", h2) + text(1) + para("Materials", h2) + text(1) +
          opens("Procedure.") + styled("Results") + text(1) + opens("Scores.") + para("Sleep", h2) + text(1) +
          opens("Hours.") + text(1) + opens("Naps.") + para("Memory", h2) + text(1));
    const struct {
        const char* words;
        int level;
    } cases[] = {{"Procedure.", 2}, {"Scores.", 2}, {"Hours.", 3}, {"Naps.", 3}};
    for (const auto& c : cases) EXPECT_EQ(level_read(c.words), c.level) << c.words;
}

// A heading set by hand above the first declared heading, drawn as the
// hand-set headings inside the declared sections are, is at their level,
// and the styled headings of its section stand under it; one with no
// declared heading in its section keeps its level.
TEST_F(HeadingReadings, AHandSetHeadingOverStyledOnesIsAtTheLevelItIsDrawnAs) {
    const std::string h2 = pstyle("Heading2");
    // Set bold in their italic style, as the guide's third level is drawn.
    write(text(1) + bold("Literature Review") + text(1) + bold("Earlier Work", h2) + text(1) +
          bold("Open Questions", h2) + text(1) + styled("Method") + text(1) + bold("Participants") + text(1) +
          styled("Results") + text(1));
    const struct {
        const char* words;
        int level;
    } cases[] = {{"Literature Review", 2}, {"Earlier Work", 3}, {"Open Questions", 3}, {"Method", 1}, {"Participants", 2}};
    for (const auto& c : cases) EXPECT_EQ(level_read(c.words), c.level) << c.words;
    // Drawn as the guide's third level already: the fix leaves them, where
    // it set them upright as second-level headings before.
    const auto copy = fix("APA-Student");
    EXPECT_EQ(level_given(copy, "Earlier Work"), 0);
    EXPECT_EQ(level_given(copy, "Open Questions"), 0);

    write(text(1) + bold("Literature Review") + text(1) + styled("Method") + text(1) + bold("Participants") + text(1) +
          styled("Results") + text(1));
    EXPECT_EQ(level_read("Literature Review"), 1);

    // Drawn as a closing section set by hand at the paper's first level:
    // the first level's styled headings after it stay where their style
    // puts them, none under it.
    write(text(1) + bold("Motivation") + text(1) + styled("Introduction") + text(1) + styled("Method") + text(1) +
          bold("Conclusion") + text(1));
    EXPECT_EQ(level_read("Introduction"), 1);
    EXPECT_EQ(level_read("Method"), 1);
}

}  // namespace
}  // namespace mq::cli

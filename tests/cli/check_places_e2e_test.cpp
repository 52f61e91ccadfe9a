// `check --json` on small papers whose parts a careful reader of the drawn
// page finds where a reading of one paragraph's own markup would not: the
// MLA title under a heading block of justified lines, the fonts the body is
// drawn in beside a passage set in another, the lines of a heading block
// and of an author block (in the first page's header too), a reference
// list numbered on past a section's end, numbered headings set by hand,
// back-matter headings in a fifth heading style. Each finding is the one
// the drawn page bears out.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "support/docx_builder.h"

namespace mq::cli {
namespace {

using nlohmann::ordered_json;
using testing::ProgramResult;

std::string run(const std::string& text, const std::string& rpr = {}) {
    return "<w:r>" + (rpr.empty() ? std::string() : "<w:rPr>" + rpr + "</w:rPr>") +
           "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
std::string para(const std::string& runs, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? std::string() : "<w:pPr>" + ppr + "</w:pPr>") + runs + "</w:p>";
}
std::string jc(const std::string& value) { return "<w:jc w:val=\"" + value + "\"/>"; }
std::string fonts(const std::string& face) {
    return "<w:rFonts w:ascii=\"" + face + "\" w:hAnsi=\"" + face + "\"/>";
}

const std::string kStyles =
    "<w:docDefaults><w:rPrDefault><w:rPr>" + fonts("Times New Roman") +
    "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"480\" "
    "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>"
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Author\"><w:name w:val=\"Author\"/><w:pPr><w:jc w:val=\"center\"/>"
    "</w:pPr><w:rPr><w:sz w:val=\"22\"/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/><w:pPr>"
    "<w:outlineLvl w:val=\"0\"/></w:pPr></w:style>";

const std::string kSection =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

const char* const kBody[] = {
    "Students who sleep more than seven hours a night remember more of what they read, and the effect "
    "holds across every course that we observed during the two terms of the study.",
    "We asked one hundred and twenty students to keep a sleep diary and to take a short reading test "
    "each week, and we compared the scores of those who slept longer with the others.",
    "The longer sleepers scored higher in nine weeks out of ten, by about one sixth of a grade, which "
    "is a difference that a teacher would notice in the marks at the end of the term.",
};

std::string body_text(int n, const std::string& ppr, const std::string& rpr = {}) {
    std::string out;
    for (int i = 0; i < n; ++i) out += para(run(kBody[i % 3], rpr), ppr);
    return out;
}

std::vector<ordered_json> findings_of(const ordered_json& report, const std::string& dimension) {
    std::vector<ordered_json> out;
    for (const auto& f : report["findings"])
        if (f["dimension"] == dimension) out.push_back(f);
    return out;
}

class CheckPlaces : public ::testing::Test {
protected:
    ordered_json check(const std::string& body, const std::string& spec) {
        const std::string bytes = mq::testing::DocxBuilder().body(body + kSection).styles(kStyles).bytes();
        std::ofstream(dir_ / "paper.docx", std::ios::binary) << bytes;
        const ProgramResult r = testing::run_program("check paper.docx --json --spec " + spec, dir_.path());
        EXPECT_EQ(r.status, 0) << r.err;
        return ordered_json::parse(r.out);
    }
    testing::TempDir dir_;
};

// A paper justified throughout: the heading block's short lines are drawn
// flush left (Word stretches no line that does not wrap), so the centred
// line under them is the title, and nothing asks to centre the name line.
// A justified line long enough to wrap is no block line: with no centred
// line under short ones the first justified line stays the candidate.
TEST_F(CheckPlaces, TheMlaTitleStandsUnderAHeadingBlockOfJustifiedLines) {
    const std::string both = jc("both");
    std::string block;
    for (const char* line : {"Hong Zhang", "Professor Smith", "English 1101: Composition I", "27 September 2010"})
        block += para(run(line), both);
    const std::string title = para(run("A Job Fair Has Changed My Life", "<w:b/>"), jc("center"));
    const std::string text = body_text(6, both + "<w:ind w:firstLine=\"720\"/>");

    // The title found for certain: its bold is told as the title's.
    const ordered_json centred = check(block + title + text, "MLA");
    EXPECT_TRUE(findings_of(centred, "mla_title_alignment").empty());
    const auto bold = findings_of(centred, "mla_title_bold");
    ASSERT_EQ(bold.size(), 1u);
    EXPECT_EQ(bold[0]["severity"], "warn");

    const ordered_json uncentred = check(block + para(run("A Job Fair Has Changed My Life"), both) + text, "MLA");
    const auto asked = findings_of(uncentred, "mla_title_alignment");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]["actual"].get<std::string>().rfind("Paragraph 0 looks like the title", 0), 0u);
}

// The body's size is judged for the fonts the body is drawn in: two
// paragraphs set in Calibri in a Times New Roman paper are no Calibri body
// to be told Calibri's size; a paper set half in Calibri is.
TEST_F(CheckPlaces, TheSizeForAFontIsAskedOnlyOfTheFontsTheBodyIsDrawnIn) {
    const std::string indent = "<w:ind w:firstLine=\"720\"/>";
    const ordered_json passage = check(body_text(12, indent) + body_text(2, indent, fonts("Calibri")), "APA-Student");
    EXPECT_EQ(passage["profile"]["font_family"], "Times New Roman");
    EXPECT_TRUE(findings_of(passage, "font_size_by_font").empty());

    const ordered_json half = check(body_text(6, indent) + body_text(6, indent, fonts("Calibri")), "APA-Student");
    const auto sized = findings_of(half, "font_size_by_font");
    ASSERT_EQ(sized.size(), 1u);
    EXPECT_EQ(sized[0]["expected"], "Calibri 11 pt");
}

// Every line of an author block parted by line breaks is an author line,
// the template's own placeholder "dept. name of organization (of
// Affiliation)" too, however many of its words are in lower case; a
// paragraph of one such line under the title is a subtitle, no author line.
TEST_F(CheckPlaces, EveryLineOfAnAuthorBlockIsCountedAsDrawn) {
    const std::string br = "</w:t><w:br/><w:t xml:space=\"preserve\">";
    const std::string author = "<w:pStyle w:val=\"Author\"/>";
    const std::string title = para(run("Temporal Word Embeddings", "<w:sz w:val=\"48\"/>"), jc("center"));
    const std::string subtitle = para(run("a study of how the words of short messages change their meaning"), author);
    const std::string block =
        para(run("line 1: Given Name Surname" + br + "line 2: dept. name of organization (of Affiliation)" + br +
                 "line 3: name of organization (of Affiliation)" + br + "line 4: City, Country" + br +
                 "line 5: email address or ORCID" + br + br + "Zane Page" + br + "University of Georgia" + br +
                 "Athens, GA" + br + "zane.page@uga.edu"),
             author);
    const std::string heading = para(run("Introduction"), "<w:pStyle w:val=\"Heading1\"/>");
    const ordered_json report = check(title + subtitle + block + heading + body_text(4, {}), "IEEE-Conference");
    const auto counted = findings_of(report, "byline_structure");
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(counted[0]["actual"], "9 author line(s) found; check that every author has all four parts");
}

// A reference list numbered by Word's list goes on past a section's end and
// the empty paragraphs under it when the entries after them carry the same
// list: Word runs its numbers on, [4] and [5] under [1] to [3]. Entries of
// another list after the section's end are none of it.
TEST_F(CheckPlaces, AWordNumberedReferenceListGoesOnPastASectionsEnd) {
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
        "<w:lvlText w:val=\"[%1]\"/><w:pPr><w:ind w:left=\"360\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
        "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
        "<w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num><w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>";
    auto entry = [](int n, const std::string& id) {
        return para(run("A. Author" + std::to_string(n) + ", \u201cA study of sleep and memory,\u201d J. Sleep Res., vol. " +
                        std::to_string(n) + ", pp. 1\u20139, 2020."),
                    "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"" + id + "\"/></w:numPr>");
    };
    const std::string section_end =
        "<w:p><w:pPr><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
        "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr></w:pPr></w:p>"
        "<w:p/>";
    struct Case {
        const char* label;
        const char* list_after;
        int entries;
    };
    for (const Case& c : {Case{"the same list", "1", 5}, Case{"another list", "2", 3}}) {
        SCOPED_TRACE(c.label);
        const std::string body = body_text(4, {}) + para(run("References"), jc("center")) + entry(1, "1") +
                                 entry(2, "1") + entry(3, "1") + section_end + entry(4, c.list_after) +
                                 entry(5, c.list_after);
        const std::string bytes = mq::testing::DocxBuilder()
                                      .body(body + kSection)
                                      .styles(kStyles)
                                      .numbering(numbering)
                                      .bytes();
        std::ofstream(dir_ / "paper.docx", std::ios::binary) << bytes;
        const ProgramResult r = testing::run_program("check paper.docx --json --spec IEEE-Conference", dir_.path());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(ordered_json::parse(r.out)["profile"]["reference_entries"], c.entries);
    }
}

// Headings set by hand (bold lines the fix takes for headings) that open
// with a number are numbered headings as the styled ones are, whether the
// number is typed or drawn by Word's list numbering; the contents' entries
// repeat them and are none. Only APA and MLA keep headings unnumbered: an
// IEEE paper is told nothing.
TEST_F(CheckPlaces, NumberedHeadingsSetByHandAreTold) {
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
        "<w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
    const std::string listed = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>";
    const std::string bold = "<w:b/><w:sz w:val=\"28\"/>";
    const std::string indent = "<w:ind w:firstLine=\"720\"/>";
    const std::string body = para(run("Sleep and Memory in Students"), jc("center")) + body_text(2, indent) +
                             para(run("Introduction", bold), listed) + body_text(2, indent) +
                             para(run("Method", bold), listed) + body_text(2, indent) +
                             para(run("3. Results", bold)) + body_text(2, indent) +
                             para(run("Discussion", bold)) + body_text(2, indent);
    const std::string bytes =
        mq::testing::DocxBuilder().body(body + kSection).styles(kStyles).numbering(numbering).bytes();
    std::ofstream(dir_ / "paper.docx", std::ios::binary) << bytes;
    for (const char* guide : {"APA-Student", "IEEE-Conference"}) {
        SCOPED_TRACE(guide);
        const ProgramResult r =
            testing::run_program(std::string("check paper.docx --json --spec ") + guide, dir_.path());
        ASSERT_EQ(r.status, 0) << r.err;
        const auto told = findings_of(ordered_json::parse(r.out), "numbered_body_heads");
        if (std::string(guide) == "IEEE-Conference") {
            EXPECT_TRUE(told.empty());
            continue;
        }
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0]["actual"], "3 numbered heading(s): '1. Introduction', '2. Method', '3. Results'");
    }
}

// A heading block typed as one paragraph of lines parted by line breaks
// draws its four lines over the title as four paragraphs would; one line of
// a name alone is no block.
TEST_F(CheckPlaces, AHeadingBlockOfLinesPartedByBreaksIsTheBlock) {
    const std::string br = "</w:t><w:br/><w:t xml:space=\"preserve\">";
    const std::string title = para(run("The Importance of Early Childhood Education"), jc("center"));
    const std::string text = body_text(6, "<w:ind w:firstLine=\"720\"/>");
    struct Case {
        const char* label;
        std::string block;
        bool told;
    };
    const Case cases[] = {
        {"four lines in one paragraph", para(run("Jane Doe" + br + "Professor Smith" + br + "English 101" + br + "12 May 2024")),
         false},
        {"a name alone", para(run("Jane Doe")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ordered_json report = check(c.block + title + text, "MLA");
        EXPECT_EQ(findings_of(report, "first_page_heading").size(), c.told ? 1u : 0u);
    }
}

// The IEEE template's back-matter headings in Heading 5, with the
// template's note "(Heading 5)" left beside them or not, are unnumbered
// sections at the top level: no fifth level of the paper.
TEST_F(CheckPlaces, BackMatterHeadingsInHeadingFiveAreNoFifthLevel) {
    std::string styles;
    for (int n = 1; n <= 5; ++n)
        styles += "<w:style w:type=\"paragraph\" w:styleId=\"Heading" + std::to_string(n) + "\"><w:name w:val=\"heading " +
                  std::to_string(n) + "\"/><w:pPr><w:outlineLvl w:val=\"" + std::to_string(n - 1) +
                  "\"/></w:pPr></w:style>";
    auto heading = [](int n, const std::string& text) {
        return para(run(text), "<w:pStyle w:val=\"Heading" + std::to_string(n) + "\"/>");
    };
    const std::string body = heading(1, "Introduction") + body_text(2, {}) + heading(2, "Data") + body_text(2, {}) +
                             heading(3, "Sampling") + body_text(2, {}) + heading(4, "Weights") + body_text(2, {}) +
                             heading(5, "Acknowledgment (Heading 5)") + body_text(1, {}) + heading(5, "References") +
                             para(run("[1] A. Author, \u201cA study,\u201d J. Sleep Res., vol. 1, pp. 1\u20139, 2020."));
    const std::string bytes = mq::testing::DocxBuilder().body(body + kSection).styles(kStyles + styles).bytes();
    std::ofstream(dir_ / "paper.docx", std::ios::binary) << bytes;
    const ProgramResult r = testing::run_program("check paper.docx --json --spec IEEE-Conference", dir_.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const ordered_json report = ordered_json::parse(r.out);
    EXPECT_EQ(report["profile"]["heading_levels_used"], 4);
    for (const auto& f : findings_of(report, "heading"))
        EXPECT_EQ(f["message"].get<std::string>().find("Level 5"), std::string::npos) << f.dump();
}

// A paper whose first page opens with the abstract sets its title and
// byline in the header Word draws on that page: the lines under the title
// there are the author lines, read at the size they are drawn; an
// affiliation mark set as superscript is drawn smaller and decides no size.
// The title there is the paper's title.
TEST_F(CheckPlaces, TheBylineInTheFirstPagesHeaderIsRead) {
    mq::testing::DocxBuilder b;
    const std::string header =
        b.header(para(run("A Comparative Study of Sleep and Memory", "<w:sz w:val=\"40\"/>"), jc("center")) +
                 para(run("1", "<w:vertAlign w:val=\"superscript\"/>") + run("Jane Doe, Ann Roe", "<w:sz w:val=\"18\"/>"),
                      jc("center")) +
                 para(run("Department of Psychology, Tech University", "<w:sz w:val=\"18\"/>"), jc("center")));
    const std::string section =
        "<w:sectPr><w:headerReference w:type=\"first\" r:id=\"" + header +
        "\"/><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
        "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/><w:titlePg/></w:sectPr>";
    const std::string body = para(run("Abstract\u2014We study how sleep shapes what students remember.", "<w:b/>")) +
                             para(run("Introduction"), "<w:pStyle w:val=\"Heading1\"/>") + body_text(4, {});
    std::ofstream(dir_ / "paper.docx", std::ios::binary) << b.body(body + section).styles(kStyles).bytes();
    const ProgramResult r = testing::run_program("check paper.docx --json --spec IEEE-Conference", dir_.path());
    ASSERT_EQ(r.status, 0) << r.err;
    const ordered_json report = ordered_json::parse(r.out);
    const auto size = findings_of(report, "byline_size");
    ASSERT_EQ(size.size(), 1u);
    EXPECT_EQ(size[0]["actual"], "9 pt");
    const auto lines = findings_of(report, "byline_structure");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["actual"], "2 author line(s) found; check that every author has all four parts");
    // The title there is the paper's title: the page is not said to hold none.
    const auto title_page = findings_of(report, "title_page");
    ASSERT_EQ(title_page.size(), 1u);
    EXPECT_EQ(title_page[0]["actual"],
              "The title \"A Comparative Study of Sleep and Memory\" and its byline stand in the first page's "
              "header, not in the text: the title-page rule is not judged there");
}

}  // namespace
}  // namespace mq::cli

// `check --json` on small papers built the way real ones are: what the check
// reads of tables and their captions, the body's size beside code, page
// numbers on a different first page, line heights in points, equation
// numbers, the contents, the title page around its title and an abstract
// with nothing to measure. Each paper is one a student hands in; the
// finding is the one its drawn pages bear out.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "docx/document.h"
#include "docx/qname.h"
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
std::string pstyle(const std::string& id) { return "<w:pStyle w:val=\"" + id + "\"/>"; }
std::string spacing(int before, int after) {
    return "<w:spacing w:before=\"" + std::to_string(before) + "\" w:after=\"" + std::to_string(after) + "\"/>";
}
std::string style(const std::string& id, const std::string& name, const std::string& inner,
                  const std::string& attrs = {}, const std::string& type = "paragraph") {
    return "<w:style w:type=\"" + type + "\" w:styleId=\"" + id + "\"" + (attrs.empty() ? "" : " " + attrs) +
           "><w:name w:val=\"" + name + "\"/>" + inner + "</w:style>";
}
// A two-row table with a full grid.
std::string table(const std::string& first_row, const std::string& second_row = para(run("12"))) {
    const std::string line = "w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    return "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders><w:top " + line + "<w:left " + line +
           "<w:bottom " + line + "<w:right " + line + "<w:insideH " + line + "<w:insideV " + line +
           "</w:tblBorders></w:tblPr><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc>" + first_row +
           "</w:tc></w:tr><w:tr><w:tc>" + second_row + "</w:tc></w:tr></w:tbl>";
}

const std::string kDefaults =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>"
    "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" w:line=\"480\" "
    "w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>";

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

std::string body_text(int n = 3) {
    std::string out;
    for (int i = 0; i < n; ++i) out += para(run(kBody[i % 3]), "<w:ind w:firstLine=\"720\"/>");
    return out;
}

class PaperReadings : public ::testing::Test {
protected:
    ordered_json check(const std::string& bytes, const std::string& spec) {
        std::ofstream(dir_ / "paper.docx", std::ios::binary) << bytes;
        const ProgramResult r = testing::run_program("check paper.docx --json --spec " + spec, dir_.path());
        EXPECT_EQ(r.status, 0) << r.err;
        return ordered_json::parse(r.out);
    }
    testing::TempDir dir_;
};

ordered_json finding(const ordered_json& report, const std::string& dimension) {
    for (const auto& f : report["findings"])
        if (f["dimension"] == dimension) return f;
    return {};
}

std::string actual_of(const ordered_json& f) {
    return f.is_null() ? std::string("(no finding)") : f["actual"].get<std::string>();
}

std::string paper(const std::string& body, const std::string& styles) {
    return mq::testing::DocxBuilder()
        .body(body + kSection)
        .styles(kDefaults + style("Normal", "Normal", "", "w:default=\"1\"") + styles)
        .bytes();
}

// A table's title and note in caption styles (a localised "Caption", a
// template's "FigureNote") are part of the table: the gap is the room
// between them and the text, a double-spaced line on each side.
TEST_F(PaperReadings, ATableGapIsMeasuredOutsideItsTitleAndNoteInCaptionStyles) {
    const std::string styles = style("Beschriftung", "Beschriftung", "<w:basedOn w:val=\"Normal\"/>") +
                               style("FigureNote", "FigureNote", "<w:basedOn w:val=\"Normal\"/>");
    const std::string body = body_text(2) +
                             para(run("Reading scores by hours of sleep"), pstyle("Beschriftung") + spacing(480, 0)) +
                             table(para(run("Hours"))) +
                             para(run("Scores are the mean of ten weekly tests."), pstyle("FigureNote") + spacing(0, 480)) +
                             body_text(2);
    const ordered_json gap = finding(check(paper(body, styles), "APA-Student"), "table_gap");
    EXPECT_EQ(gap["severity"], "pass") << gap.dump();
}

// Figures set side by side in a table (a picture and its caption in each
// cell, as R Markdown and Quarto write them) are no table for the table
// checks.
TEST_F(PaperReadings, ATableThatOnlyLaysOutFiguresIsNoTable) {
    const std::string picture = para("<w:r><w:drawing/></w:r>");
    const std::string body = body_text(2) +
                             table(picture + para(run("Figure 1. Hours of sleep per night")),
                                   picture + para(run("Figure 2. Reading scores by week"))) +
                             body_text(2);
    const ordered_json report = check(paper(body, ""), "APA-Student");
    EXPECT_EQ(finding(report, "table_gap")["actual"], "No tables were found in the document");
    EXPECT_EQ(finding(report, "table_lines")["actual"], "No tables were found in the document");
}

// A table set in a text box (stored as a drawing and again as its legacy
// fallback) is one table for the rules check, which reads its grid.
TEST_F(PaperReadings, ATableInATextBoxIsATableForItsRules) {
    const std::string inner = table(para(run("Hours"))) + para(run("Reading scores by hours of sleep"));
    const std::string box =
        "<w:r><mc:AlternateContent><mc:Choice xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/"
        "wordprocessingShape\" Requires=\"wps\"><w:drawing><wp:anchor><wp:extent cx=\"3000000\" cy=\"1000000\"/>"
        "<a:graphic><a:graphicData uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\">"
        "<wps:wsp><wps:txbx><w:txbxContent>" + inner + "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData>"
        "</a:graphic></wp:anchor></w:drawing></mc:Choice><mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent>" +
        inner + "</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent></w:r>";
    const std::string body = body_text(2) + para(box) + body_text(2);
    const ordered_json lines = finding(check(paper(body, ""), "APA-Student"), "table_lines");
    EXPECT_NE(lines["severity"], "pass") << lines.dump();
    const std::string actual = lines["actual"].get<std::string>();
    EXPECT_NE(actual.find("vertical rules"), std::string::npos) << actual;
    EXPECT_EQ(actual.find("Table 2"), std::string::npos) << actual;

    // The fix rules it, in both stored copies of the box.
    const ProgramResult fixed =
        testing::run_program("fix paper.docx --json --spec APA-Student --out fixed.docx", dir_.path());
    ASSERT_EQ(fixed.status, 0) << fixed.err;
    const ProgramResult again = testing::run_program("check fixed.docx --json --spec APA-Student", dir_.path());
    const ordered_json after = finding(ordered_json::parse(again.out), "table_lines");
    EXPECT_EQ(after["severity"], "pass") << after.dump();
    const docx::Document copy = docx::Document::open(dir_ / "fixed.docx");
    std::size_t ruled = 0;
    for (const docx::Element& v : copy.body().descendants(docx::w("insideV")))
        if (v.attr(docx::w("val")) == "nil") ++ruled;
    EXPECT_EQ(ruled, 2u);
}

// A pandoc paper at 12 pt from the document defaults, with a code block
// (highlighted tokens in character styles based on an 11 pt code style)
// under each paragraph: the code does not set the body size.
TEST_F(PaperReadings, CodeDoesNotSetTheBodySize) {
    const std::string styles =
        style("BodyText", "Body Text", "<w:basedOn w:val=\"Normal\"/>") +
        style("SourceCode", "Source Code", "<w:basedOn w:val=\"Normal\"/><w:pPr><w:wordWrap w:val=\"off\"/></w:pPr>") +
        style("VerbatimChar", "Verbatim Char",
              "<w:rPr><w:rFonts w:ascii=\"Consolas\" w:hAnsi=\"Consolas\"/><w:sz w:val=\"22\"/></w:rPr>", "",
              "character") +
        style("NormalTok", "NormalTok", "<w:basedOn w:val=\"VerbatimChar\"/>", "", "character");
    std::string line;
    for (const char* token : {"model_of_reading_scores", " = ", "lm", "(", "scores ~ hours + group + week", ", ",
                              "data = sleep_diary_data_for_all_students", ")"})
        line += run(token, "<w:rStyle w:val=\"NormalTok\"/>");
    std::string body;
    for (const char* text : kBody) body += para(run(text), pstyle("BodyText")) + para(line, pstyle("SourceCode"));
    const ordered_json report = check(paper(body, styles), "MLA");
    EXPECT_EQ(report["profile"]["font_size_pt"], 12.0);
    EXPECT_EQ(finding(report, "font_size")["actual"], "12.0pt");
}

// A section with a different first page shows that page's own header: an
// empty one leaves page 1 without the number APA asks for.
TEST_F(PaperReadings, AnEmptyFirstPageHeaderIsAMissingNumberOnPageOne) {
    const std::string field = "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                              "<w:r><w:instrText xml:space=\"preserve\"> PAGE </w:instrText></w:r>"
                              "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r>"
                              "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
    auto build = [&](bool title_page, const std::string& first_header) {
        mq::testing::DocxBuilder b;
        const std::string main_id = b.header(field);
        std::string refs = "<w:headerReference w:type=\"default\" r:id=\"" + main_id + "\"/>";
        if (!first_header.empty())
            refs += "<w:headerReference w:type=\"first\" r:id=\"" + b.header(first_header) + "\"/>";
        std::string section = kSection;
        section.replace(section.find("<w:pgSz"), 0, refs + (title_page ? "<w:titlePg/>" : ""));
        b.body(body_text() + section).styles(kDefaults + style("Normal", "Normal", "", "w:default=\"1\""));
        return b.bytes();
    };
    struct Case {
        const char* label;
        bool title_page;
        std::string first_header;
        const char* severity;
    };
    const Case cases[] = {
        {"empty first-page header", true, "<w:p/>", "warn"},
        {"no first-page header at all", true, "", "warn"},
        {"a number on the first page too", true, field, "pass"},
        {"the first-page header not in use", false, "<w:p/>", "pass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ordered_json number = finding(check(build(c.title_page, c.first_header), "APA-Student"), "page_number");
        EXPECT_EQ(number["severity"], c.severity) << number.dump();
        if (std::string(c.severity) == "warn") {
            EXPECT_EQ(number["actual"], "No page number on page 1: the first page has a header of its own without one");
        }
    }
    // MLA leaves the question to the paper.
    EXPECT_EQ(finding(check(build(true, "<w:p/>"), "MLA"), "page_number")["severity"], "pass");
}

// "auto" line heights are 240ths of a line in any unit: 11.4 pt is 0.95
// of a line whatever the text size.
TEST_F(PaperReadings, AnAutoLineHeightInPointsIsReadAsTheMultipleWordDraws) {
    std::string body;
    for (const char* text : kBody)
        body += para(run(text, "<w:sz w:val=\"23\"/>"),
                     "<w:spacing w:line=\"11.4pt\" w:lineRule=\"auto\"/><w:ind w:firstLine=\"720\"/>");
    const ordered_json report = check(paper(body, ""), "APA-Student");
    EXPECT_EQ(report["profile"]["line_spacing"], 0.95);
    EXPECT_EQ(finding(report, "line_spacing")["actual"], "0.95x (deviation 1.05)");
}

std::string display_equation(const std::string& number) {
    return "<w:p><m:oMathPara><m:oMath><m:r><m:t>y=ax+b</m:t></m:r></m:oMath></m:oMathPara>"
           "<w:r><w:tab/><w:t>" +
           number + "</w:t></w:r></w:p>";
}

// The numbering style of equations is judged on two or more numbered
// display equations; a citation year is no equation number.
TEST_F(PaperReadings, EquationNumberStylesComeFromNumberedDisplayEquations) {
    const std::string citing = para(run("As Smith (2019) showed, the line fits."));
    const std::string one = body_text(2) + citing + display_equation("(2.1)") + body_text(1);
    EXPECT_TRUE(finding(check(paper(one, ""), "IEEE-Conference"), "equation_number_style").is_null());
    const std::string mixed = body_text(2) + display_equation("(1)") + body_text(1) + display_equation("(2.1)") +
                              display_equation("(2019)");
    const ordered_json style = finding(check(paper(mixed, ""), "IEEE-Conference"), "equation_number_style");
    EXPECT_EQ(style["actual"], "Mixed styles found: dotted, plain (IEEE asks for consistency, not one form)");
}

// Contents entries in the contents styles under a localised id, and every
// line inside the contents field, are entries.
TEST_F(PaperReadings, ContentsEntriesAreCountedInLocalisedStylesAndInsideTheField) {
    const std::string styles = style("Verzeichnis1", "toc 1", "<w:basedOn w:val=\"Normal\"/>") +
                               style("Verzeichnis2", "toc 2", "<w:basedOn w:val=\"Normal\"/>");
    const std::string begin = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText "
                              "xml:space=\"preserve\"> TOC \\o \"1-3\" </w:instrText></w:r>"
                              "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
    const std::string end = "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    const std::string body = para(run("Contents")) + para(begin + run("Introduction\t1"), pstyle("Verzeichnis1")) +
                             para(run("Method\t2"), pstyle("Verzeichnis1")) +
                             para(run("Participants\t2"), pstyle("Verzeichnis2")) + para(run("Results\t3")) +
                             para(end) + body_text();
    const ordered_json toc = finding(check(paper(body, styles), "APA-Student"), "toc_entry_spacing");
    ASSERT_FALSE(toc.is_null());
    EXPECT_EQ(toc["actual"].get<std::string>().rfind("4 entries:", 0), 0u) << toc.dump();
}

// The Index Terms paragraph right under an IEEE abstract closes it.
TEST_F(PaperReadings, IndexTermsRightUnderTheAbstractAreInTheirPlace) {
    const std::string body =
        para(run("Sleep and Reading", "<w:b/><w:sz w:val=\"48\"/>"), "<w:jc w:val=\"center\"/>") +
        para(run("Abstract", "<w:b/><w:i/>") + run("\u2014" + std::string(kBody[0]), "<w:b/>")) +
        para(run("Index Terms", "<w:b/><w:i/>") + run("\u2014sleep, memory, reading", "<w:b/>")) +
        para(run("I. Introduction"), pstyle("Heading1")) + body_text();
    const std::string styles =
        style("Heading1", "heading 1", "<w:basedOn w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>");
    const ordered_json terms = finding(check(paper(body, styles), "IEEE-Conference"), "ieee_index_terms");
    EXPECT_EQ(terms["actual"], "The Index Terms paragraph closes the abstract") << terms.dump();
}

// What thesis templates leave in place of the text: filler body text and
// crosses in Chinese templates, a title and name placeholder in English
// ones.
TEST_F(PaperReadings, ThesisTemplatePlaceholdersAreTemplateText) {
    const char* const leftovers[] = {"正文正文正文正文正文正文正文正文", "第一章标题", "导师 ×××", "Thesis Title",
                                     "Your Name", "[Reference list here]", "balabala balabala"};
    for (const char* line : leftovers) {
        SCOPED_TRACE(line);
        const std::string body = para(run(line)) + body_text();
        EXPECT_EQ(finding(check(paper(body, ""), "APA-Student"), "template_boilerplate")["severity"], "fail");
    }
    const std::string clean = para(run("A Thesis on Sleep, 2 \u00d7 2 Design")) + body_text();
    EXPECT_EQ(finding(check(paper(clean, ""), "APA-Student"), "template_boilerplate")["severity"], "pass");
}

// A template marks the words to replace with a highlight inside a longer
// line; the same words unmarked, in a sentence, are the author's own.
TEST_F(PaperReadings, AHighlightedPlaceholderInALineIsTemplateText) {
    const std::string mark = "<w:highlight w:val=\"yellow\"/>";
    const std::string left = para(run("Submitted by ") + run("Your ", mark) + run("Name", mark) +
                                  run(" in partial fulfilment of the degree"));
    EXPECT_EQ(finding(check(paper(left + body_text(), ""), "APA-Student"), "template_boilerplate")["severity"],
              "fail");
    const std::string plain = para(run("Submitted by ") + run("Your Name") + run(" in partial fulfilment"));
    const std::string other = para(run("We stress ") + run("the main result", mark) + run(" of the study."));
    for (const std::string& line : {plain, other}) {
        EXPECT_EQ(finding(check(paper(line + body_text(), ""), "APA-Student"), "template_boilerplate")["severity"],
                  "pass");
    }
}

// An entry's "and" is an author connector only between author names.
TEST_F(PaperReadings, AnAndInATitleOrPublisherIsNoAuthorConnector) {
    auto with_entries = [&](const std::vector<std::string>& entries) {
        std::string body = body_text() + para(run("References"), "<w:jc w:val=\"center\"/><w:pageBreakBefore/>");
        for (const std::string& e : entries) body += para(run(e), "<w:ind w:left=\"720\" w:hanging=\"720\"/>");
        return paper(body, "");
    };
    auto connector = [&](const ordered_json& report) {
        for (const auto& f : report["findings"])
            if (f["message"] == "Reference author connector") return f["actual"].get<std::string>();
        return std::string();
    };
    const ordered_json titles = check(
        with_entries({"Alcott, L. M. (1868). Little women. Roberts Brothers, and Company.",
                      "Grahame-Smith, S. Pride, Prejudice, and Zombies. Quirk Books, 2009.",
                      "Brown, K. (2021). Reading in the evening. Press of the College."}),
        "APA-Student");
    EXPECT_EQ(connector(titles), "");
    const ordered_json authors = check(
        with_entries({"Adams, J., and Brown, K. (2019). Sleep and memory. Journal of Study, 4(2), 10-20.",
                      "Brown, K. (2021). Reading in the evening. Press of the College."}),
        "APA-Student");
    EXPECT_EQ(connector(authors), "1 entry use 'and' between authors instead of '&'");
}

// Headings typed as plain paragraphs are headings for the heading count: a
// centred bold line after the paper's title, and a sentence-case line set
// apart from the text by the space around it.
TEST_F(PaperReadings, HeadingsTypedByHandCountAsHeadings) {
    const std::string styles =
        style("Title", "Title", "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr>") +
        style("CentredBold", "Centred Bold", "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/></w:rPr>");
    const std::string after_title = para(run("Sleep and Reading in the First Year"), pstyle("Title")) +
                                    para(run("Introduction"), pstyle("CentredBold")) + body_text();
    const std::string spaced = body_text(2) + para(run("Literature review"), spacing(240, 120)) + body_text(2);
    for (const std::string& body : {after_title, spaced}) {
        const ordered_json heading = finding(check(paper(body, styles), "APA-Student"), "heading");
        EXPECT_NE(heading["actual"], "No headings: the text runs without sections") << heading.dump();
    }
    // A short line of running text with the text's own spacing stays text.
    const std::string plain = body_text(2) + para(run("Then came the test")) + body_text(2);
    EXPECT_EQ(finding(check(paper(plain, styles), "APA-Student"), "heading")["actual"],
              "No headings: the text runs without sections");
}

// Bold that no level of the style chain sets is drawn plain: the heading
// formats read it as "not bold", not as unreadable.
TEST_F(PaperReadings, UnsetBoldOfAHeadingIsNotBold) {
    const std::string styles = style("Heading1", "heading 1",
                                     "<w:basedOn w:val=\"Normal\"/><w:pPr><w:jc w:val=\"center\"/>"
                                     "<w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:smallCaps/></w:rPr>");
    const std::string body = para(run("I. Introduction"), pstyle("Heading1")) + body_text(2) +
                             para(run("II. Method"), pstyle("Heading1")) + body_text(2);
    const ordered_json report = check(paper(body, styles), "IEEE-Conference");
    ASSERT_FALSE(finding(report, "heading").is_null());
    for (const auto& f : report["findings"])
        if (f["dimension"] == "heading") {
            EXPECT_EQ(f["actual"].get<std::string>().find("ould not read: bold"), std::string::npos) << f.dump();
        }
}

// A list whose heading stands mid-page (Word's trace of a past layout
// aside) does not begin on a new page.
TEST_F(PaperReadings, AReferenceListStartingMidPageIsNotOnANewPage) {
    const std::string entries =
        para(run("Adams, A. (2020). Sleep and memory. Press."), "<w:ind w:left=\"720\" w:hanging=\"720\"/>") +
        para(run("Baker, B. (2021). Reading tests. Press."), "<w:ind w:left=\"720\" w:hanging=\"720\"/>");
    const std::string body = body_text(2) +
                             para("<w:r><w:lastRenderedPageBreak/><w:t>References</w:t></w:r>",
                                  "<w:jc w:val=\"center\"/>") +
                             entries;
    const ordered_json page = finding(check(paper(body, ""), "APA-Student"), "reference_new_page");
    EXPECT_EQ(page["severity"], "fail") << page.dump();
}

// The reference heading as its page shows it: "4 References" set flush left,
// 36 pt and not bold by its own heading style does not pass APA's heading
// check for being in a heading style; its weight and alignment are read
// through the style, and a heading its style centres and bolds passes.
TEST_F(PaperReadings, TheReferenceHeadingIsJudgedAsDrawnThroughItsStyle) {
    const std::string entries =
        para(run("Adams, A. (2020). Sleep and memory. Press."), "<w:ind w:left=\"720\" w:hanging=\"720\"/>") +
        para(run("Baker, B. (2021). Reading tests. Press."), "<w:ind w:left=\"720\" w:hanging=\"720\"/>");
    const std::string body = body_text(2) + para(run("4 References"), pstyle("Heading1")) + entries;
    const auto styles = [](const std::string& look) {
        return style("Heading1", "heading 1",
                     "<w:basedOn w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"0\"/>" + look);
    };
    const ordered_json plain =
        finding(check(paper(body, styles("</w:pPr><w:rPr><w:sz w:val=\"72\"/></w:rPr>")), "APA-Student"),
                "reference_heading");
    EXPECT_EQ(plain["severity"], "fail") << plain.dump();
    EXPECT_EQ(plain["actual"], "The heading is not bold and not centered") << plain.dump();
    const ordered_json drawn = finding(
        check(paper(body, styles("<w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/></w:rPr>")), "APA-Student"),
        "reference_heading");
    EXPECT_EQ(drawn["severity"], "pass") << drawn.dump();
}

// What the title page reads around its title: a contents field its author
// began in the title and left empty is no contents, and an empty line
// between the title and the names is the blank line the guide asks for.
TEST_F(PaperReadings, TheTitlePageIsReadAroundItsTitleAsDrawn) {
    const std::string centre = "<w:jc w:val=\"center\"/>";
    const std::string begin = "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText "
                              "xml:space=\"preserve\"> TOC \\o \"1-3\" \\h \\z \\u </w:instrText></w:r>"
                              "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
    const std::string end = "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
    const std::string names = para(run("Jane Doe"), centre) + para(run("Department of Psychology"), centre) +
                              para(run("PSY 101: Introduction to Psychology"), centre) +
                              para(run("Dr. Alan Smith"), centre) + para(run("March 3, 2024"), centre);
    const std::string rest = para(run("Sleep and Memory"), "<w:pageBreakBefore/>" + centre) + body_text(4);
    const std::string title = para(run("Sleep and Memory in First-Year Students", "<w:b/>"), centre);
    {
        SCOPED_TRACE("a contents field begun in the title");
        const std::string fielded =
            "<w:p/><w:p/><w:p/>" +
            para(begin + run("Sleep and Memory in First-Year Students", "<w:b/>"), centre) + para(end) + names;
        const ordered_json report = check(paper(fielded + rest, ""), "APA-Student");
        EXPECT_TRUE(finding(report, "toc_entry_spacing").is_null()) << report["findings"].dump();
        EXPECT_FALSE(finding(report, "title_page_layout").is_null()) << report["findings"].dump();
    }
    {
        SCOPED_TRACE("an empty line between the title and the names");
        const ordered_json report = check(paper("<w:p/><w:p/><w:p/>" + title + "<w:p/>" + names + rest, ""),
                                          "APA-Student");
        const ordered_json layout = finding(report, "title_page_layout");
        ASSERT_FALSE(layout.is_null()) << report["findings"].dump();
        EXPECT_EQ(actual_of(layout).find("no blank line"), std::string::npos) << layout.dump();
        EXPECT_NE(actual_of(layout).find("blank line between the title and the author names"), std::string::npos)
            << layout.dump();
    }
    {
        SCOPED_TRACE("the title in a content control over the names");
        // The title in the control is placed by its own space: the names
        // under it are not the title's place, for the check to measure or
        // the fix to set lower.
        const std::string placed = para(run("Sleep and Memory in First-Year Students", "<w:b/>"),
                                        centre + "<w:spacing w:before=\"1440\"/>");
        const std::string controlled = "<w:p/><w:sdt><w:sdtPr/><w:sdtContent>" + placed + "</w:sdtContent></w:sdt>";
        const ordered_json report = check(paper(controlled + names + rest, ""), "APA-Student");
        const ordered_json layout = finding(report, "title_page_layout");
        ASSERT_FALSE(layout.is_null()) << report["findings"].dump();
        EXPECT_EQ(actual_of(layout).find("title sits"), std::string::npos) << layout.dump();
        EXPECT_NE(actual_of(layout).find("pt below the top margin"), std::string::npos) << layout.dump();
        const ProgramResult r =
            testing::run_program("fix paper.docx --spec APA-Student --out fixed.docx", dir_.path());
        ASSERT_EQ(r.status, 0) << r.err;
        const docx::Document copy = docx::Document::open(dir_ / "fixed.docx");
        for (const docx::Paragraph& p : copy.paragraphs())
            if (p.text() == "Jane Doe") {
                const docx::Element spacing = p.ppr().child(docx::w("spacing"));
                EXPECT_EQ(spacing ? spacing.attr(docx::w("before")).value_or("0") : "0", "0");
            }
    }
}

// An abstract found with nothing under its heading to measure is never
// passed: what the guide asks of it is said to be unmeasured.
TEST_F(PaperReadings, AnAbstractWithNothingToMeasureIsNotPassed) {
    const std::string styles =
        style("Heading1", "heading 1", "<w:basedOn w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>");
    const std::string body =
        para(run("Sleep and Reading", "<w:b/><w:sz w:val=\"48\"/>"), "<w:jc w:val=\"center\"/>") +
        para(run("Abstract", "<w:b/>"), "<w:jc w:val=\"center\"/>") + para(run("I. Introduction"), pstyle("Heading1")) +
        body_text();
    const ordered_json abstract = finding(check(paper(body, styles), "IEEE-Conference"), "abstract");
    ASSERT_FALSE(abstract.is_null());
    EXPECT_EQ(abstract["severity"], "info") << abstract.dump();
    EXPECT_NE(actual_of(abstract).find("could not be measured"), std::string::npos) << abstract.dump();
}

}  // namespace
}  // namespace mq::cli

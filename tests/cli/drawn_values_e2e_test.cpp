// `check --json` on small papers whose values Word draws otherwise than a
// reading of one element would say: theme fonts with an empty face, sizes
// and line heights from the styles and the document defaults, exact line
// heights, indents typed as tabs, page numbers after positional tabs,
// reference numbers drawn by list numbering, author lines parted by line
// breaks. Each finding is the one the drawn page bears out.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "docx/opc.h"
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
std::string style(const std::string& id, const std::string& name, const std::string& inner,
                  const std::string& attrs = {}, const std::string& type = "paragraph") {
    return "<w:style w:type=\"" + type + "\" w:styleId=\"" + id + "\"" + (attrs.empty() ? "" : " " + attrs) +
           "><w:name w:val=\"" + name + "\"/>" + inner + "</w:style>";
}
std::string defaults(const std::string& rpr, const std::string& ppr) {
    return "<w:docDefaults><w:rPrDefault><w:rPr>" + rpr + "</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>" + ppr +
           "</w:pPr></w:pPrDefault></w:docDefaults>";
}

const std::string kTimes = "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>";
const std::string kDefaults = defaults(kTimes + "<w:sz w:val=\"24\"/>", "<w:spacing w:after=\"0\" w:line=\"480\"/>");
const std::string kNormal = style("Normal", "Normal", "", "w:default=\"1\"");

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

std::string body_text(int n = 3, const std::string& rpr = {}, const std::string& ppr = "<w:ind w:firstLine=\"720\"/>") {
    std::string out;
    for (int i = 0; i < n; ++i) out += para(run(kBody[i % 3], rpr), ppr);
    return out;
}

ordered_json finding(const ordered_json& report, const std::string& dimension, const std::string& message = {}) {
    for (const auto& f : report["findings"])
        if (f["dimension"] == dimension && (message.empty() || f["message"] == message)) return f;
    return {};
}

// A multiple as the check writes it: "2.03", "1.45", "1.0".
std::string py(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string out = buf;
    while (out.size() > 3 && out.back() == '0') out.pop_back();
    return out;
}

std::string actual_of(const ordered_json& f) { return f.is_null() ? std::string("(no finding)") : f["actual"].get<std::string>(); }

class DrawnValues : public ::testing::Test {
protected:
    ordered_json check(const std::string& bytes, const std::string& spec) {
        std::ofstream(dir_ / "paper.docx", std::ios::binary) << bytes;
        const ProgramResult r = testing::run_program("check paper.docx --json --spec " + spec, dir_.path());
        EXPECT_EQ(r.status, 0) << r.err;
        return ordered_json::parse(r.out);
    }
    testing::TempDir dir_;
};

std::string paper(const std::string& body, const std::string& styles, const std::string& doc_defaults = kDefaults) {
    return mq::testing::DocxBuilder().body(body + kSection).styles(doc_defaults + kNormal + styles).bytes();
}

// A theme whose major and minor faces for complex scripts are empty, as in
// Word's own Office theme, with the faces of the scripts listed under it.
const std::string kTheme =
    "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Office\">"
    "<a:themeElements><a:fontScheme name=\"Office\">"
    "<a:majorFont><a:latin typeface=\"Calibri Light\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>"
    "<a:font script=\"Hans\" typeface=\"DengXian Light\"/><a:font script=\"Arab\" typeface=\"Times New Roman\"/>"
    "<a:font script=\"Hebr\" typeface=\"Times New Roman\"/></a:majorFont>"
    "<a:minorFont><a:latin typeface=\"Calibri\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/>"
    "<a:font script=\"Hans\" typeface=\"DengXian\"/><a:font script=\"Arab\" typeface=\"Arial\"/>"
    "<a:font script=\"Hebr\" typeface=\"Arial\"/></a:minorFont>"
    "</a:fontScheme></a:themeElements></a:theme>";

// Text set in the theme's complex-script font ("majorBidi") is drawn in the
// theme's face for the document's bidi language when the theme leaves that
// face empty: Times New Roman for Arabic, not the theme's Latin Calibri.
TEST_F(DrawnValues, ThemeFontsWithAnEmptyFaceAreReadInTheFaceOfTheirScript) {
    const std::string minor = defaults("<w:rFonts w:asciiTheme=\"minorHAnsi\" w:hAnsiTheme=\"minorHAnsi\"/><w:sz w:val=\"24\"/>",
                                       "<w:spacing w:after=\"0\" w:line=\"480\"/>");
    const std::string bidi = "<w:rFonts w:asciiTheme=\"majorBidi\" w:hAnsiTheme=\"majorBidi\" w:cstheme=\"majorBidi\"/>";
    struct Case {
        const char* label;
        std::string settings;
        const char* font;
    };
    const Case cases[] = {
        {"no language written", "", "Times New Roman"},
        {"Hebrew", "<w:themeFontLang w:val=\"en-US\" w:bidi=\"he-IL\"/>", "Times New Roman"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        mq::testing::DocxBuilder b;
        b.body(body_text(4, bidi) + kSection).styles(minor + kNormal);
        if (!c.settings.empty()) b.settings(c.settings);
        b.part("/word/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml", kTheme,
               std::string(docx::reltype::theme));
        const ordered_json report = check(b.bytes(), "MLA");
        EXPECT_EQ(report["profile"]["font_family"], c.font);
    }
}

std::string references(const std::string& ppr = {}, const std::string& rpr = {}) {
    return para(run("References"), "<w:pageBreakBefore/><w:jc w:val=\"center\"/>") +
           para(run("Doe, J. (2020). Sleep and memory. Journal of Sleep Research, 12(3), 45-67.", rpr),
                "<w:ind w:left=\"720\" w:hanging=\"720\"/>" + ppr) +
           para(run("Smith, A. (2019). Memory consolidation. Academic Press.", rpr),
                "<w:ind w:left=\"720\" w:hanging=\"720\"/>" + ppr);
}

// An exact line height is drawn at the points it sets, whatever the text:
// on the body's style, or on the reference entries themselves, it is those
// points over the single line of the text's size (13.8 pt at 12 pt), and an
// at-least height never draws less than single.
TEST_F(DrawnValues, ExactAndAtLeastLineHeightsAreThePointsTheySetOverASingleLine) {
    struct Case {
        const char* label;
        std::string normal_ppr;
        std::string entry_ppr;
        double body;
        double entries;
    };
    const Case cases[] = {
        {"exact 20 pt on the body's style", "<w:spacing w:line=\"400\" w:lineRule=\"exact\"/>", "", 1.45, 1.45},
        {"at least 10 pt on the body's style", "<w:spacing w:line=\"200\" w:lineRule=\"atLeast\"/>", "", 1.0, 1.0},
        {"exact 28 pt on the entries", "", "<w:spacing w:line=\"560\" w:lineRule=\"exact\"/>", 2.0, 2.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string normal = style("Normal", "Normal", "<w:pPr>" + c.normal_ppr + "</w:pPr>", "w:default=\"1\"");
        const std::string bytes = mq::testing::DocxBuilder()
                                      .body(body_text(4) + references(c.entry_ppr) + kSection)
                                      .styles(kDefaults + normal)
                                      .bytes();
        const ordered_json report = check(bytes, "APA-Student");
        EXPECT_EQ(report["profile"]["line_spacing"], c.body);
        const ordered_json spacing = finding(report, "reference_spacing");
        EXPECT_EQ(spacing["actual"].get<std::string>().rfind(py(c.entries), 0), 0u) << spacing.dump();
    }
}

// Text that writes no size draws the document defaults' size: the entries
// and captions of a paper whose 11 pt comes from w:docDefaults are 11 pt.
TEST_F(DrawnValues, SizesFromTheDocumentDefaultsAreRead) {
    const std::string elevens = defaults(kTimes + "<w:sz w:val=\"22\"/>", "<w:spacing w:after=\"0\"/>");
    const std::string caption = para(run("Table 1. Arrests by year"), "<w:jc w:val=\"center\"/>");
    const std::string table = "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/></w:tblPr><w:tblGrid>"
                              "<w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc>" + para(run("2019")) +
                              "</w:tc></w:tr></w:tbl>";
    const std::string refs = para(run("References"), "<w:jc w:val=\"center\"/>") +
                             para(run("[1] J. Doe, \"Sleep and memory,\" J. Sleep Res., vol. 12, pp. 45-67, 2020.")) +
                             para(run("[2] A. Smith, Memory Consolidation. New York: Academic Press, 2019."));
    const ordered_json report = check(paper(body_text(3) + caption + table + body_text(2) + refs, "", elevens),
                                      "IEEE-Conference");
    EXPECT_EQ(finding(report, "reference_size")["actual"], "11.0pt (deviation 3.00)");
    EXPECT_EQ(finding(report, "caption_size")["actual"], "11 pt");
}

// An IEEE byline is judged at the size its lines are drawn (the runs' 9 pt,
// not the Author style's 11 pt), and its lines are counted as drawn: one
// paragraph of five lines parted by line breaks is five author lines, and
// the subtitle set in the Author style above it is none.
TEST_F(DrawnValues, TheBylineIsReadAsItsLinesAreDrawn) {
    const std::string br = "</w:t><w:br/><w:t xml:space=\"preserve\">";
    const std::string styles = style("Title", "Title", "<w:rPr><w:sz w:val=\"48\"/></w:rPr>") +
                               style("Author", "Author", "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:sz w:val=\"22\"/></w:rPr>") +
                               style("Heading1", "heading 1", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>");
    const std::string body =
        para(run("Simulation of Mass Vaccination Programs"), pstyle("Title")) +
        para(run("A practical and experimental approach between centralized and mobile vaccination programs",
                 "<w:sz w:val=\"20\"/>"),
             pstyle("Author")) +
        para(run("Mohammed Guniem" + br + "Department of Electrical Engineering" + br + "University of Stavanger" + br +
                     "Stavanger, Norway" + br + "m.guniem@stud.uis.no",
                 "<w:sz w:val=\"18\"/>"),
             pstyle("Author")) +
        para(run("Introduction"), pstyle("Heading1")) + body_text(4);
    const ordered_json report = check(paper(body, styles), "IEEE-Conference");
    const ordered_json size = finding(report, "byline_size");
    EXPECT_EQ(size["severity"], "warn") << size.dump();
    EXPECT_EQ(size["actual"], "9 pt");
    EXPECT_EQ(finding(report, "byline_structure")["actual"],
              "5 author line(s) found; check that every author has all four parts");
}

// A byline drawn in more than one size is read at the size most of its
// characters are drawn in, and says which other sizes it holds: a short
// name in another size does not decide it, and a minority in a size off
// the guide's is no pass.
TEST_F(DrawnValues, ABylineOfMixedSizesIsReadByMostOfItsText) {
    const std::string styles = style("Title", "Title", "<w:rPr><w:sz w:val=\"48\"/></w:rPr>") +
                               style("Author", "Author", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>") +
                               style("Heading1", "heading 1", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>");
    struct Case {
        const char* label;
        const char* name_size;
        const char* rest_size;
        const char* severity;
        const char* actual;
    };
    const Case cases[] = {
        {"a larger name over smaller lines", "24", "20", "warn", "10 pt for the largest part of its text; some of it is 12 pt"},
        {"the guide's size with a smaller name", "18", "22", "warn", "11 pt for the largest part of its text; some of it is 9 pt"},
        {"one size throughout", "22", "22", "pass", "11 pt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        auto sz = [](const char* half_points) { return "<w:sz w:val=\"" + std::string(half_points) + "\"/>"; };
        const std::string body =
            para(run("Simulation of Mass Vaccination Programs"), pstyle("Title")) +
            para(run("Ann Lee", sz(c.name_size)), pstyle("Author")) +
            para(run("Department of Electrical Engineering, University of Stavanger", sz(c.rest_size)), pstyle("Author")) +
            para(run("Stavanger, Norway, ann.lee@stud.uis.no", sz(c.rest_size)), pstyle("Author")) +
            para(run("Introduction"), pstyle("Heading1")) + body_text(4);
        const ordered_json size = finding(check(paper(body, styles), "IEEE-Conference"), "byline_size");
        EXPECT_EQ(size["severity"], c.severity) << size.dump();
        EXPECT_EQ(size["actual"], c.actual);
    }
}

// A first line begins where the white space typed before its first word
// ends, by one rule for every paper: a tab after a written half-inch indent
// goes on to the next stop, and eight spaces at 12 pt draw a third of an
// inch, not none.
TEST_F(DrawnValues, TypedTabsAndSpacesAreReadAsTheIndentTheyDraw) {
    const std::string tab = "<w:r><w:tab/></w:r>";
    struct Case {
        const char* label;
        std::string lead;
        std::string ppr;
        const char* indent;
    };
    const Case cases[] = {
        {"a tab alone", tab, "", "0.5\u2033"},
        {"a tab after a written half inch", tab, "<w:ind w:firstLine=\"720\"/>", "1.0\u2033 (deviation 0.50)"},
        {"eight spaces", run("        "), "", "0.333\u2033 (deviation 0.17)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string body;
        for (const char* text : kBody) body += para(c.lead + run(text), c.ppr);
        body += body;
        const ordered_json indent = finding(check(paper(body, ""), "MLA"), "first_line_indent");
        EXPECT_EQ(actual_of(indent), c.indent);
    }
}

std::string page_field() {
    return "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText xml:space=\"preserve\"> PAGE "
           "</w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>1</w:t></w:r>"
           "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>";
}

// The page number is where its line draws it: after a positional tab set
// to the right margin it stands at the right; after fourteen tabs at the
// default stops it runs past the line's end and Word starts it at the left
// of the next line.
TEST_F(DrawnValues, APageNumberStandsWhereItsTabsPutIt) {
    std::string tabs;
    for (int i = 0; i < 14; ++i) tabs += "<w:r><w:tab/></w:r>";
    struct Case {
        const char* label;
        std::string header;
        const char* severity;
    };
    const Case cases[] = {
        {"a positional tab to the right margin",
         para(run("SLEEP AND MEMORY ") + "<w:r><w:ptab w:relativeTo=\"margin\" w:alignment=\"right\" "
              "w:leader=\"none\"/></w:r>" + page_field()),
         "pass"},
        {"fourteen tabs on a second line", para(run("SLEEP AND MEMORY")) + para(tabs + page_field()), "warn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        mq::testing::DocxBuilder b;
        const std::string id = b.header(c.header);
        std::string section = kSection;
        section.replace(section.find("<w:pgSz"), 0, "<w:headerReference w:type=\"default\" r:id=\"" + id + "\"/>");
        b.body(body_text(4) + section).styles(kDefaults + kNormal);
        const ordered_json number = finding(check(b.bytes(), "APA-Student"), "page_number");
        EXPECT_EQ(number["severity"], c.severity) << number.dump();
    }
}

// A reference number drawn by Word's list numbering ("[%1]") is the
// entry's number as the page shows it: "[1] Z. Yao ..." is IEEE's form.
TEST_F(DrawnValues, AReferenceNumberDrawnByListNumberingIsANumberedEntry) {
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt w:val=\"decimal\"/>"
        "<w:lvlText w:val=\"[%1]\"/><w:pPr><w:ind w:left=\"360\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
    const std::string body =
        body_text(4) + para(run("References"), "<w:jc w:val=\"center\"/>") +
        para(run("Z. Yao, Y. Sun, and W. Ding, \u201cDynamic word embeddings for evolving semantic discovery,\u201d "
                 "arXiv:1703.00607, Feb. 2018."),
             "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>");
    const std::string bytes = mq::testing::DocxBuilder()
                                  .body(body + kSection)
                                  .styles(kDefaults + kNormal)
                                  .numbering(numbering)
                                  .bytes();
    const ordered_json form = finding(check(bytes, "IEEE-Conference"), "reference");
    EXPECT_EQ(form["severity"], "pass") << form.dump();
    EXPECT_EQ(form["message"], "[IEEE] Numbered form matches (1/1 entries start with [n])");
}

std::string works_cited(const std::vector<std::string>& entries, const std::string& heading = "Works Cited") {
    std::string out = para(run(heading), "<w:pageBreakBefore/><w:jc w:val=\"center\"/>");
    for (const std::string& e : entries) out += para(run(e), "<w:ind w:left=\"720\" w:hanging=\"720\"/>");
    return out;
}

// What the reference checks count is what the entries hold as a reader reads
// them: "and" between authors however the names are set, entries filed past
// their opening quotation marks or under the name a "---." repeats, and a
// stray letter under the list is no entry out of order.
TEST_F(DrawnValues, ReferenceEntriesAreCountedAndSortedAsAReaderReadsThem) {
    const ordered_json apa = check(
        paper(body_text(4) + works_cited({"Cristianini, N. and J. Shawe-Taylor. (2000). Support vector machines. Cambridge.",
                                          "Harrell, Frank E., Kerry L. Lee, and Daniel B. Mark. (1996). Prognostic models. Wiley.",
                                          "Song, Xiyang, Xiong Jiao, and Ying Wang. (2019). Robot navigation. Springer."},
                                         "References"),
              ""),
        "APA-Student");
    EXPECT_EQ(finding(apa, "reference", "Reference author connector")["actual"],
              "3 entries use 'and' between authors instead of '&'");

    struct Case {
        const char* label;
        std::vector<std::string> entries;
    };
    const Case sorted[] = {
        {"titles in quotation marks and a stray letter under the list",
         {"Fisher, Gordon M. \u201cFrom Hunter to Orshansky.\u201d Social Security Bulletin, 1992.",
          "\u201cGreat Depression History.\u201d History, A&amp;E Television Networks, 2009.",
          "\u201cPoverty Facts.\u201d Poverty Solutions, University of Michigan, 2021.",
          "Schansberg, D. E. \u201cReview Essay.\u201d Journal of Markets and Morality, 2013.", "s"}},
        {"a repeated author", {"Morrison, Toni. Sula. Knopf, 1973.", "---. Beloved. Knopf, 1987.",
                               "Walker, Alice. The Color Purple. Harcourt, 1982."}},
    };
    for (const Case& c : sorted) {
        SCOPED_TRACE(c.label);
        const ordered_json order = finding(check(paper(body_text(4) + works_cited(c.entries), ""), "MLA"), "reference_sort");
        EXPECT_EQ(order["severity"], "pass") << order.dump();
    }
}

// A reference list that empty lines carry to a new page, with no page
// break before it, is said to be so, as a warning that asks for a page
// break; where the lines end too near the page's foot for the estimate to
// tell, it says so; one that runs on under the text does not begin a new
// page.
TEST_F(DrawnValues, AReferenceListPushedDownByEmptyLinesIsToldToBreak) {
    const std::string entries =
        para(run("Doe, J. (2020). Sleep and memory. Journal of Sleep Research, 12(3), 45-67."),
             "<w:ind w:left=\"720\" w:hanging=\"720\"/>") +
        para(run("Smith, A. (2019). Memory consolidation. Academic Press."), "<w:ind w:left=\"720\" w:hanging=\"720\"/>");
    const std::string heading = para(run("References", "<w:b/>"), "<w:jc w:val=\"center\"/>");
    std::string empties;
    for (int i = 0; i < 12; ++i) empties += "<w:p/>";
    struct Case {
        const char* label;
        std::string above;
        const char* severity;
        const char* actual;
    };
    const Case cases[] = {
        {"twelve empty lines above", empties, "warn",
         "No page break before it: only the text and empty lines above carry it to the top of a new page, "
         "and an "
         "edit above moves it; start it with a page break"},
        {"ten empty lines that fill the page to about its foot", empties.substr(0, 10 * 6), "info",
         "No page break before it: cannot tell from the text whether the lines above carry it to a new page; "
         "start "
         "it with a page break"},
        {"straight under the text", "", "fail", "Does not begin on a new page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ordered_json report = check(paper(body_text(6) + c.above + heading + entries, ""), "APA-Student");
        const ordered_json page = finding(report, "reference_new_page");
        EXPECT_EQ(page["severity"], c.severity) << page.dump();
        EXPECT_EQ(page["actual"], c.actual);
    }
}

// A student title page's content is read from its lines as written: a day
// with its ordinal set as a superscript ("January 12th, 2022") is a date,
// and a month before a year ("30th May 2018") is no course number.
TEST_F(DrawnValues, TitlePageDatesWithOrdinalsAreDatesAndMonthsAreNoCourses) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    auto title_page = [&](const std::vector<std::string>& lines) {
        std::string out = "<w:p/><w:p/><w:p/>" + para(run("Sleep and Memory in First-Year Students", "<w:b/>"), centred) + "<w:p/>";
        for (const std::string& line : lines) out += para(line, centred);
        return out + para("<w:r><w:br w:type=\"page\"/></w:r>");
    };
    struct Case {
        const char* label;
        std::vector<std::string> lines;
        const char* severity;
        const char* actual;
    };
    const Case cases[] = {
        {"a superscript ordinal",
         {run("Jane Doe"), run("Department of Psychology, Example University"), run("PSY 101: Introduction to Psychology"),
          run("Dr. Ann Smith"), run("January 12") + run("th", "<w:vertAlign w:val=\"superscript\"/>") + run(", 2022")},
         "pass", "Matches"},
        {"a month and year but no course",
         {run("Candidate 148978"), run("School of Psychology, University of Sussex"), run("Prof. Karen McComb"),
          run("30th May 2018")},
         "info",
         "Not found on the title page: course number and name. This tool never adds text, so please add these yourself"},
        {"the instructor under a Chinese label",
         {run("Li Hua"), run("School of Foreign Languages, Example University"), run("ENG 231: Academic Writing"),
          run("\u6307\u5bfc\u6559\u5e08\uff1a\u738b\u660e"), run("June 5, 2023")},
         "pass", "Matches"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ordered_json report = check(paper(title_page(c.lines) + body_text(6), ""), "APA-Student");
        const ordered_json content = finding(report, "title_page_content");
        ASSERT_FALSE(content.is_null()) << finding(report, "title_page").dump();
        EXPECT_EQ(content["severity"], c.severity) << content.dump();
        EXPECT_EQ(content["actual"], c.actual);
    }
}

std::string grid_table() {
    const std::string line = "w:val=\"single\" w:sz=\"4\" w:space=\"0\" w:color=\"000000\"/>";
    return "<w:tbl><w:tblPr><w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblBorders><w:top " + line + "<w:bottom " + line +
           "</w:tblBorders></w:tblPr><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc>" + para(run("Hours")) +
           "</w:tc></w:tr><w:tr><w:tc>" + para(run("12")) + "</w:tc></w:tr></w:tbl>";
}

// A table's caption set right under it belongs to the table: the gap below
// is between the caption and the text, not between the table and its
// caption.
TEST_F(DrawnValues, ACaptionUnderItsTableIsPartOfTheTableForTheGapBelow) {
    const std::string spaced = "<w:spacing w:before=\"480\" w:after=\"480\"/>";
    const std::string body = body_text(2, "", "<w:ind w:firstLine=\"720\"/>" + spaced) + grid_table() +
                             para(run("Table 1. Reading scores by hours of sleep"), "<w:spacing w:before=\"0\" w:after=\"480\"/>") +
                             body_text(2);
    const ordered_json gap = finding(check(paper(body, ""), "APA-Student"), "table_gap");
    EXPECT_EQ(gap["severity"], "pass") << gap.dump();
}

// A "Keywords—" paragraph under a run-in abstract, with the first section
// heading (in a heading style of the template's own name) under it, closes
// the abstract; the guide's label for it is "Index Terms—".
TEST_F(DrawnValues, AKeywordsLineThatClosesTheAbstractIsPlacedAndToldTheGuidesLabel) {
    const std::string styles = style("IEEEHeading1", "IEEE Heading 1", "<w:pPr><w:jc w:val=\"center\"/></w:pPr>") +
                               style("IEEEAbtract", "IEEE Abtract", "<w:rPr><w:b/><w:sz w:val=\"18\"/></w:rPr>");
    const std::string body =
        para(run("Forest Cover-Type Prediction", "<w:sz w:val=\"48\"/>"), "<w:jc w:val=\"center\"/>") +
        para(run("Jane Doe, Dublin City University"), "<w:jc w:val=\"center\"/>") +
        para(run("Abstract\u2014Predicting the forest cover type of a region helps to conserve and manage it."),
             pstyle("IEEEAbtract")) +
        "<w:p/>" + para(run("Keywords\u2014cover type, data mining, forest types")) +
        para(run("INTRODUCTION"), pstyle("IEEEHeading1")) + body_text(4);
    const ordered_json report = check(paper(body, styles), "IEEE-Conference");
    const ordered_json placement = finding(report, "ieee_index_terms", "Index Terms placement");
    EXPECT_EQ(placement["severity"], "pass") << placement.dump();
    EXPECT_EQ(finding(report, "ieee_index_terms", "Index Terms label")["actual"],
              "The paragraph opens with \"Keywords\": the guide labels it \"Index Terms\u2014\"");
}

// Guidance a template or an author left in the text is found: a red line
// that points to the guidelines, a red instruction in parentheses after a
// title, a "TODO:" note. A title set in red is the author's colour.
TEST_F(DrawnValues, GuidanceInRedAndNotesLeftToFillInAreTemplateText) {
    const std::string red = "<w:color w:val=\"FF3333\"/>";
    const std::string link = "<w:hyperlink r:id=\"rIdNone\"><w:r><w:t>https://www.fi.upm.es/?pagina=2031</w:t></w:r></w:hyperlink>";
    struct Case {
        const char* label;
        std::string line;
        const char* severity;
    };
    const Case cases[] = {
        {"a red line with a link", para(run("Recomendaciones de formato y contenido de la memoria ", red) + link), "fail"},
        {"a red instruction in parentheses", para(run("基于语言模型的日常任务规划研究") + run("（黑体小2号加粗居中）", red)), "fail"},
        {"a note left to fill in", para(run("TODO: EXPLAIN THE LINE CLIPPING ALGORITHM")), "fail"},
        {"a title set in red", para(run("Life Without Hope", red), "<w:jc w:val=\"center\"/>"), "pass"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ordered_json text = finding(check(paper(c.line + body_text(4), ""), "Other"), "template_boilerplate");
        EXPECT_EQ(text["severity"], c.severity) << text.dump();
    }
}

// A reference list headed otherwise than the guide heads it is told the
// guide's label ("Bibliography" under APA: "References"); the text is left.
TEST_F(DrawnValues, AListHeadedOtherwiseIsToldTheGuidesLabel) {
    const std::vector<std::string> entries = {"Doe, J. (2020). Sleep and memory. Journal of Sleep Research, 12(3), 45-67.",
                                              "Smith, A. (2019). Memory consolidation. Academic Press."};
    const ordered_json bibliography =
        finding(check(paper(body_text(4) + works_cited(entries, "Bibliography"), ""), "APA-Student"),
                "reference_heading_label", "Reference heading label");
    EXPECT_EQ(bibliography["severity"], "info") << bibliography.dump();
    EXPECT_EQ(bibliography["actual"], "The list is headed \"Bibliography\"; the guide's label is \"References\" (the tool "
                                      "never rewrites text: change the heading yourself)");
    EXPECT_TRUE(finding(check(paper(body_text(4) + works_cited(entries, "References:"), ""), "APA-Student"),
                        "reference_heading_label", "Reference heading label")
                    .is_null());
}

// A caption label set off by a comma is told the guide's form; a number
// drawn by a field counts as written.
TEST_F(DrawnValues, ACaptionLabelSetOffByACommaIsToldTheGuidesForm) {
    const std::string seq = "<w:fldSimple w:instr=\" SEQ Figure \\* ARABIC \"><w:r><w:t>1</w:t></w:r></w:fldSimple>";
    const std::string body = body_text(2) + para("<w:r><w:drawing/></w:r>") +
                             para(run("Figure ") + seq + run(", Hours of sleep per night"), pstyle("Caption")) +
                             body_text(1) +
                             para(run("Table 1. Reading scores")) + grid_table() + body_text(2);
    const ordered_json label =
        finding(check(paper(body, style("Caption", "caption", "<w:rPr><w:i/></w:rPr>")), "IEEE-Conference"), "caption_label");
    EXPECT_EQ(label["actual"], "1 caption(s) set the label off with a comma: 'Figure 1, Hours of sleep per night'")
        << label.dump();
    EXPECT_EQ(label["expected"], "The label ends with a period: 'Fig. 1.', 'TABLE I.'");
}

// Verse quoted as lines set in under the sentence that introduces it is a
// block quotation: MLA spaces it like the text, and single spacing is
// reported.
TEST_F(DrawnValues, AVerseQuotationSetSingleSpacedIsReported) {
    const std::string tab = "<w:r><w:tab/></w:r>";
    const std::string single = "<w:spacing w:line=\"240\" w:lineRule=\"auto\"/>";
    std::string verse;
    for (const char* line : {"Cry, cry misfortune! I cannot bear to look.", "Many things I wish to ask",
                             "I wish to learn, I wish to see,", "But you are blinding me with horror (1303-1306)."})
        verse += para(tab + run(line), single);
    const std::string body = body_text(2, "", "<w:ind w:firstLine=\"720\"/>") +
                             para(run("Vision is brought up again and again, just as when the chorus learns about Oedipus,"),
                                  "<w:ind w:firstLine=\"720\"/>") +
                             verse + body_text(3);
    const ordered_json spacing = finding(check(paper(body, ""), "MLA"), "block_quote_spacing");
    EXPECT_EQ(spacing["actual"], "4 block quotation line(s) at 1.0x (deviation 1.00)") << spacing.dump();
}

// Where the guide sets the entries like the text, a list drawn in 9 pt
// beside a 12 pt text is told so.
TEST_F(DrawnValues, ReferenceEntriesMuchSmallerThanTheTextAreReported) {
    std::string list = para(run("Works Cited"), "<w:pageBreakBefore/><w:jc w:val=\"center\"/>");
    for (const char* e : {"Morrison, Toni. Sula. Knopf, 1973.", "Walker, Alice. The Color Purple. Harcourt, 1982."})
        list += para(run(e, "<w:sz w:val=\"18\"/>"), "<w:ind w:left=\"720\" w:hanging=\"720\"/>");
    const ordered_json size = finding(check(paper(body_text(4) + list, ""), "MLA"), "reference_size");
    EXPECT_EQ(size["actual"], "The entries are 9 pt, the text 12 pt") << size.dump();
}

// Hand-made headings (bold lines set apart) beside styled ones are the
// fix's headings too: their level is held against the guide's rules as a
// styled level is.
TEST_F(DrawnValues, HandMadeHeadingsBesideStyledOnesAreJudged) {
    const std::string styles = style("Heading2", "heading 2", "<w:pPr><w:outlineLvl w:val=\"1\"/></w:pPr><w:rPr><w:b/></w:rPr>");
    std::string body;
    for (const char* section : {"Method", "Results", "Discussion"}) {
        body += para(run(section, "<w:b/><w:sz w:val=\"28\"/>"));
        body += body_text(2);
        body += para(run(std::string(section) + " in detail"), pstyle("Heading2"));
        body += body_text(2);
    }
    const ordered_json report = check(paper(body, styles), "APA-Student");
    const ordered_json level1 = finding(report, "heading", "Level 1 heading format");
    ASSERT_FALSE(level1.is_null()) << report["findings"].dump();
    EXPECT_NE(level1["severity"], "pass") << level1.dump();
    EXPECT_NE(level1["actual"].get<std::string>().find("Left"), std::string::npos) << level1.dump();
}

// What no run and no style of a heading sets is Word's default: a heading
// set upright is read as not italic, one set flush left as at no indent,
// never as a value that could not be read.
TEST_F(DrawnValues, WhatNoLevelOfAHeadingSetsIsReadAsWordsDefault) {
    const std::string styles =
        style("Heading1", "heading 1", "<w:pPr><w:jc w:val=\"center\"/><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr>") +
        style("Heading3", "heading 3", "<w:pPr><w:outlineLvl w:val=\"2\"/></w:pPr><w:rPr><w:b/></w:rPr>") +
        style("Heading4", "heading 4", "<w:pPr><w:outlineLvl w:val=\"3\"/></w:pPr><w:rPr><w:b/><w:i/></w:rPr>");
    std::string body;
    for (const char* section : {"Method", "Results"}) {
        body += para(run(section), pstyle("Heading1")) + body_text(2);
        body += para(run(std::string(section) + " in Detail"), pstyle("Heading3")) + body_text(2);
        body += para(run(std::string(section) + " in Depth."), pstyle("Heading4")) + body_text(2);
    }
    const ordered_json report = check(paper(body, styles), "APA-Student");
    for (const char* level : {"Level 3 heading format", "Level 4 heading format"}) {
        SCOPED_TRACE(level);
        const ordered_json f = finding(report, "heading", level);
        ASSERT_FALSE(f.is_null()) << report["findings"].dump();
        EXPECT_EQ(actual_of(f).find("could not read"), std::string::npos) << f.dump();
        EXPECT_NE(f["severity"], "pass") << f.dump();
    }
}

// Lines a field draws in its own look (contents entries, an empty list of
// figures' "No table of figures entries found.") are no running text: the
// body writers leave them, and the body is read from the paragraphs the
// writers set, however many field lines there are.
TEST_F(DrawnValues, FieldResultsAreNotReadAsTheBody) {
    const std::string own = "<w:spacing w:after=\"100\" w:line=\"240\"/>";
    const std::string small = "<w:sz w:val=\"20\"/>";
    auto fld = [](const char* type) { return "<w:r><w:fldChar w:fldCharType=\"" + std::string(type) + "\"/></w:r>"; };
    auto instr = [](const char* code) { return "<w:r><w:instrText xml:space=\"preserve\">" + std::string(code) + "</w:instrText></w:r>"; };
    auto entry = [&](const char* title, const char* anchor) {
        return "<w:hyperlink w:anchor=\"" + std::string(anchor) + "\" w:history=\"1\">" + run(title, small) +
               "</w:hyperlink>";
    };
    std::string fields = para(fld("begin") + instr(" TOC \\o \"1-3\" \\h \\z \\u ") + fld("separate") +
                                  entry("Introduction", "_Toc1"), own);
    for (const char* title : {"Method", "Participants", "Materials", "Results", "Discussion"})
        fields += para(entry(title, "_Toc2"), own);
    fields += para(entry("References", "_Toc3") + fld("end"), own);
    for (int i = 0; i < 2; ++i)
        fields += para(fld("begin") + instr(" TOC \\h \\z \\c \"Figure\" ") + fld("separate") +
                           run("No table of figures entries found.", "<w:b/>" + small) + fld("end"), own);
    const ordered_json report = check(paper(fields + body_text(3), ""), "APA-Student");
    EXPECT_EQ(report["profile"]["line_spacing"], 2.0);
    EXPECT_EQ(report["profile"]["font_size_pt"], 12.0);
    EXPECT_EQ(report["profile"]["space_after_pt"], 0.0);
    EXPECT_EQ(report["profile"]["first_line_indent_in"], 0.5);
}

// A title below a contents control and the empty lines it is carried over
// by is read on the page it stands on: only the empty lines the flow
// carries past the contents' page stand above it there.
TEST_F(DrawnValues, ATitleBelowAContentsControlIsPlacedOnItsOwnPage) {
    std::string contents = "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/>"
                           "</w:docPartObj></w:sdtPr><w:sdtContent>" + para(run("Contents"));
    for (const char* entry : {"Introduction\t2", "Method\t3", "Results\t4", "Discussion\t5", "References\t6"})
        contents += para(run(entry));
    contents += "</w:sdtContent></w:sdt>";
    std::string empties;
    for (int i = 0; i < 20; ++i) empties += "<w:p/>";
    const std::string title = para(run("Sleep and Memory in Students", "<w:b/>"), "<w:jc w:val=\"center\"/>") +
                              "<w:p/>" + para(run("Jane Doe"), "<w:jc w:val=\"center\"/>") +
                              para(run("Department of Psychology, State University"), "<w:jc w:val=\"center\"/>");
    const ordered_json report =
        check(paper(contents + empties + title + para(run("Sleep"), "<w:pageBreakBefore/>") + body_text(4), ""),
              "APA-Student");
    const ordered_json layout = finding(report, "title_page_layout");
    ASSERT_FALSE(layout.is_null()) << report["findings"].dump();
    EXPECT_NE(actual_of(layout).find("title 82.8 pt below the top margin"), std::string::npos) << layout.dump();
}

// A reference list is found under each heading papers give it, "Sources"
// and the Chinese "参考文献" among them, over numbered entries.
TEST_F(DrawnValues, AReferenceListIsFoundUnderEachOfItsHeadings) {
    for (const char* heading : {"References", "Sources", "\u53c2\u8003\u6587\u732e", "\u53c2 \u8003 \u6587 \u732e"}) {
        SCOPED_TRACE(heading);
        const std::string refs =
            para(run(heading, "<w:b/>"), "<w:pageBreakBefore/><w:jc w:val=\"center\"/>") +
            para(run("[1] J. Doe, \"Sleep and memory,\" J. Sleep Res., vol. 12, pp. 45-67, 2020.")) +
            para(run("[2] A. Smith, Memory Consolidation. New York: Academic Press, 2019.")) +
            para(run("[3] B. Lee, \"Reading tests,\" Educ. Rev., vol. 3, pp. 1-9, 2018."));
        const ordered_json report = check(paper(body_text(4) + refs, ""), "IEEE-Conference");
        EXPECT_EQ(report["profile"]["reference_entries"], 3);
    }
}

// An APA entry dated to the day, its year first ("(2010, July 31).") as
// the guide writes a dated web page or article, holds the "(year)" form.
TEST_F(DrawnValues, AnEntryDatedToTheDayHoldsItsYear) {
    const std::string entries =
        para(run("Doe, J. (2010, July 31). Sleep and memory. The Daily News. https://example.org/sleep"),
             "<w:ind w:left=\"720\" w:hanging=\"720\"/>") +
        para(run("Smith, A. (2019, Spring). Memory consolidation. Campus Review, 4, 12-19."),
             "<w:ind w:left=\"720\" w:hanging=\"720\"/>");
    const std::string refs = para(run("References", "<w:b/>"), "<w:pageBreakBefore/><w:jc w:val=\"center\"/>") + entries;
    const ordered_json report = check(paper(body_text(4) + refs, ""), "APA-Student");
    EXPECT_EQ(report["profile"]["reference_entries"], 2);
    const ordered_json form = finding(report, "reference", "[APA] Detected author-year form with '(year)' (2 entries)");
    EXPECT_EQ(form["severity"], "pass") << report["findings"].dump();
}

// A caption under a picture that stands under a table is the picture's:
// only the caption above the table tells where the paper sets its table
// captions.
TEST_F(DrawnValues, ACaptionUnderAPictureBelowATableIsNoTableCaption) {
    const std::string picture = "<w:p><w:r><w:drawing><wp:inline xmlns:wp=\"http://schemas.openxmlformats.org/"
                                "drawingml/2006/wordprocessingDrawing\"><wp:extent cx=\"2000000\" cy=\"1000000\"/>"
                                "</wp:inline></w:drawing></w:r></w:p>";
    const std::string body = body_text(2) + grid_table() + picture + para(run("Figure 1. Hours of sleep by week")) +
                             body_text(2) + para(run("Table 1. Scores by group")) + grid_table() + body_text(2);
    const ordered_json position = finding(check(paper(body, ""), "APA-Student"), "caption_position_table");
    EXPECT_EQ(position["severity"], "pass") << position.dump();
}

// An MLA title that sets only a work's name in italics, as the guide asks,
// is no italic title; one set in italics throughout is.
TEST_F(DrawnValues, ATitleWithAWorksNameInItalicsIsNoItalicTitle) {
    const std::string block = para(run("Jane Doe")) + para(run("Professor Smith")) +
                              para(run("English 101")) + para(run("3 March 2024"));
    struct Case {
        const char* label;
        std::string title;
        bool italic;
    };
    const Case cases[] = {
        {"a song's name in italics", run("Literary Analysis of ") + run("The Chain", "<w:i/>"), false},
        {"italic throughout", run("Literary Analysis of ", "<w:i/>") + run("The Chain", "<w:i/>"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const ordered_json report =
            check(paper(block + para(c.title, "<w:jc w:val=\"center\"/>") + body_text(4), ""), "MLA");
        EXPECT_EQ(!finding(report, "mla_title_italic").is_null(), c.italic)
            << finding(report, "mla_title_italic").dump();
    }
}

// The separators Word keeps in the notes part are no footnotes: a paper
// with them alone has no first footnote to judge.
TEST_F(DrawnValues, NoteSeparatorsAreNoFootnotes) {
    const std::string separators =
        "<w:footnote w:type=\"separator\" w:id=\"0\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>"
        "<w:footnote w:type=\"continuationSeparator\" "
        "w:id=\"1\"><w:p><w:r><w:continuationSeparator/></w:r></w:p>"
        "</w:footnote>";
    const std::string bytes = mq::testing::DocxBuilder()
                                  .body(body_text(4) + kSection)
                                  .styles(kDefaults + kNormal)
                                  .footnotes(separators)
                                  .bytes();
    EXPECT_TRUE(finding(check(bytes, "IEEE-Conference"), "ieee_first_footnote").is_null());
}

// Entries set in a bullet list are told of their bullets, not of numbers;
// entries set in a numbered list, of their numbers.
TEST_F(DrawnValues, ABulletIsNoListNumber) {
    struct Case {
        const char* label;
        const char* format;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"bullets", "bullet", "\u2022", "Reference entries carry list bullets"},
        {"numbers", "decimal", "%1.", "Reference entries carry list numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string numbering =
            std::string(
                "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt "
                "w:val=\"") +
            c.format + "\"/><w:lvlText w:val=\"" + c.text +
            "\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
            "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
        const std::string listed = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>";
        const std::string body =
            body_text(4) + para(run("Works Cited"), "<w:pageBreakBefore/><w:jc w:val=\"center\"/>") +
            para(run("Doe, Jane. Sleep and Memory. Academic Press, 2019."), listed) +
            para(run("Smith, Alan. \u201cDreams.\u201d Sleep Review, vol. 3, 2020, pp. 1-9."), listed);
        const std::string bytes = mq::testing::DocxBuilder()
                                      .body(body + kSection)
                                      .styles(kDefaults + kNormal)
                                      .numbering(numbering)
                                      .bytes();
        const ordered_json report = check(bytes, "MLA");
        EXPECT_EQ(finding(report, "reference", c.message)["severity"], "fail") << report.dump();
    }
}

// A reference list headed in the paper's own language is found.
TEST_F(DrawnValues, AReferenceListHeadedInAnotherLanguageIsFound) {
    for (const char* heading : {"Bibliograf\u00eda", "Referencias", "R\u00e9f\u00e9rences"}) {
        SCOPED_TRACE(heading);
        const std::string body =
            body_text(4) + para(run(heading), "<w:pageBreakBefore/>") +
            para(run("Doe, J. (2020). Sleep and memory. Journal of Sleep Research, 12(3), 45-67.")) +
            para(run("Smith, A. (2019). Memory consolidation. Academic Press."));
        const ordered_json report = check(paper(body, ""), "APA-Student");
        EXPECT_NE(finding(report, "reference_new_page")["actual"], "No reference section detected")
            << finding(report, "reference_new_page").dump();
    }
}

// A "Keywords" label standing alone over its terms closes the abstract with
// them, as the Index Terms line does.
TEST_F(DrawnValues, AKeywordsLabelOverItsTermsClosesTheAbstract) {
    const std::string styles = style("Heading1", "heading 1", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>");
    const std::string body =
        para(run("Forest Cover-Type Prediction", "<w:sz w:val=\"48\"/>"), "<w:jc w:val=\"center\"/>") +
        para(run("Jane Doe, Dublin City University"), "<w:jc w:val=\"center\"/>") +
        para(run("Abstract", "<w:b/>")) +
        para(run("Predicting the forest cover type of a region helps to conserve and manage it.")) +
        para(run("Keywords", "<w:b/>")) + para(run("cover type, data mining, forest types")) +
        para(run("Introduction"), pstyle("Heading1")) + body_text(4);
    const ordered_json report = check(paper(body, styles), "IEEE-Conference");
    const ordered_json placement = finding(report, "ieee_index_terms", "Index Terms placement");
    EXPECT_EQ(placement["severity"], "pass") << report.dump();
}

// The keywords line under an abstract is found under each label papers
// give it: "Keywords:", "Key words:" and the Chinese "关键词：".
TEST_F(DrawnValues, AKeywordsLineIsFoundUnderEachOfItsLabels) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    const std::string page_break = para("<w:r><w:br w:type=\"page\"/></w:r>");
    const std::string title_page = para(run("Sleep and Memory in First-Year Students", "<w:b/>"), centred) +
                                   para(run("Jane Doe"), centred) + para(run("State University"), centred) + page_break;
    for (const char* label : {"Keywords:", "Key words:", "\u5173\u952e\u8bcd\uff1a"}) {
        SCOPED_TRACE(label);
        const std::string abstract =
            para(run("Abstract", "<w:b/>"), centred) +
            para(run("We asked one hundred and twenty students to keep a sleep diary, and the longer sleepers "
                     "scored higher.")) +
            para(run(std::string(label) + " sleep, memory, students"), "<w:ind w:firstLine=\"720\"/>") + page_break;
        const ordered_json keywords = finding(check(paper(title_page + abstract + body_text(4), ""), "APA-Student"), "keywords");
        ASSERT_FALSE(keywords.is_null());
        EXPECT_EQ(actual_of(keywords).find("no 'Keywords:' line"), std::string::npos) << keywords.dump();
    }
}

// The paper's title said again over the text, in the heading style, is the
// title: the first-level format is read from the first heading under it.
TEST_F(DrawnValues, ATitleRepeatedOverTheTextIsNoHeadingSample) {
    const std::string styles =
        style("Heading1", "heading 1", "<w:pPr><w:jc w:val=\"center\"/><w:outlineLvl w:val=\"0\"/></w:pPr>");
    const std::string title = "Sleep and Memory in First-Year Students";
    const std::string page_break = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
    const std::string body = para(run(title, "<w:b/>"), "<w:jc w:val=\"center\"/>") +
                             para(run("Jane Doe"), "<w:jc w:val=\"center\"/>") +
                             para(run("PSY 101: Introduction to Psychology"), "<w:jc w:val=\"center\"/>") +
                             page_break + para(run("Abstract", "<w:b/>"), "<w:jc w:val=\"center\"/>") +
                             body_text(1, "", "") + page_break + para(run(title), pstyle("Heading1")) +
                             body_text(3) + para(run("Method", "<w:b/>"), pstyle("Heading1")) + body_text(3);
    const ordered_json report = check(paper(body, styles), "APA-Student");
    const ordered_json level = finding(report, "heading", "Level 1 heading format");
    EXPECT_EQ(level["severity"], "pass") << report.dump();
}

// A sentence of the text that opens with a table's or a figure's name runs
// on past it in lower case: it is no caption.
TEST_F(DrawnValues, ASentenceThatNamesATableIsNoCaption) {
    for (const char* sentence :
         {"Table 1, seen below, lists the scores of each group over the two terms.",
          "Figure 1 below shows the hours of sleep of each group over the two terms."}) {
        SCOPED_TRACE(sentence);
        const ordered_json report =
            check(paper(body_text(3) + para(run(sentence)) + body_text(2), ""), "IEEE-Conference");
        EXPECT_EQ(actual_of(finding(report, "ieee_caption_label")).find("below"), std::string::npos)
            << report.dump();
        EXPECT_EQ(actual_of(finding(report, "ieee_caption_period")).find("below"), std::string::npos);
    }
}

}  // namespace
}  // namespace mq::cli

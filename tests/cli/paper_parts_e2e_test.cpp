// What each part of a small built paper is read as, through `check` and
// `fix` as a user runs them: the title and the lines that name its
// authors, the cover, the reference list wherever Word keeps it, and the
// captions. Each paper shows one misreading that once made a check report
// the wrong thing and a fix format the wrong lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "docx/document.h"
#include "docx/opc.h"
#include "docx/xml.h"
#include "engine/fixer/driver/paper_readings.h"
#include "engine/questionnaire/build_target.h"
#include "support/docx_builder.h"
#include "support/programs.h"

namespace mq::cli {
namespace {

using nlohmann::ordered_json;
using testing::ProgramResult;

std::string run_xml(const std::string& text, const std::string& rpr = "") {
    return "<w:r>" + (rpr.empty() ? std::string() : "<w:rPr>" + rpr + "</w:rPr>") +
           "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
std::string para(const std::string& text, const std::string& ppr = "", const std::string& rpr = "") {
    return "<w:p>" + (ppr.empty() ? std::string() : "<w:pPr>" + ppr + "</w:pPr>") + run_xml(text, rpr) + "</w:p>";
}
std::string style(const std::string& id, const std::string& name, const std::string& inner = "") {
    return "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"><w:name w:val=\"" + name + "\"/>" + inner +
           "</w:style>";
}
const std::string kPageBreak = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
const std::string kPicture =
    "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"914400\"/><wp:docPr id=\"1\" "
    "name=\"Picture 1\"/></wp:inline></w:drawing></w:r></w:p>";
const std::string kSection =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" w:bottom=\"1440\" "
    "w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";
const std::string kStyles =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>"
    "<w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>" +
    style("Normal", "Normal") +
    style("Title", "Title", "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr>") +
    style("Heading1", "heading 1", "<w:pPr><w:keepNext/><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr>");

class PaperParts : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& body, const std::string& styles = kStyles) {
        mq::testing::DocxBuilder().body(body + kSection).styles(styles).write(dir_ / name);
    }
    ProgramResult run(const std::string& args) { return testing::run_program(args, dir_.path()); }

    // The findings of `check` under `guide` whose dimension begins with
    // `prefix`, as "severity actual".
    std::vector<std::string> findings(const std::string& paper, const std::string& guide, const std::string& prefix) {
        const ProgramResult check = run("check " + paper + " --spec " + guide + " --json");
        EXPECT_EQ(check.status, 0) << check.err;
        std::vector<std::string> out;
        const ordered_json report = ordered_json::parse(check.out);
        for (const auto& f : report["findings"])
            if (f["dimension"].get<std::string>().rfind(prefix, 0) == 0)
                out.push_back(f["severity"].get<std::string>() + " " + f["actual"].get<std::string>());
        return out;
    }
    // The body paragraphs of the copy `fix` writes under `guide` (and the
    // options after it).
    std::vector<docx::Paragraph> fixed(const std::string& paper, const std::string& guide) {
        const ProgramResult fix = run("fix " + paper + " --spec " + guide + " --out copy.docx");
        EXPECT_EQ(fix.status, 0) << fix.err;
        copy_ = std::make_unique<docx::Document>(docx::Document::open(dir_ / "copy.docx"));
        return copy_->paragraphs();
    }
    static std::string size_of(const docx::Paragraph& p) {
        const docx::Element sz = p.runs().at(0).element().child(docx::w("rPr")).child(docx::w("sz"));
        return sz.attr(docx::w("val")).value_or("");
    }

    testing::TempDir dir_;
    std::unique_ptr<docx::Document> copy_;
};

// A caption is a paragraph of its own that opens with its label, numbered
// or not; a sentence that opens with "Table 1" and talks about it is text.
TEST_F(PaperParts, CaptionsWithoutNumbersAreCaptionsAndASentenceAboutATableIsText) {
    const std::string small = "<w:sz w:val=\"20\"/>";
    const std::string text =
        "Table 1, seen below, lists the observations of the team over the two terms of the study in the ward.";
    write("paper.docx", para("Patient Monitoring with Cheap Sensors", "<w:jc w:val=\"center\"/>") + kPicture +
                            para("Fig. Pulse Sensor", "<w:jc w:val=\"center\"/>", small) +
                            para(text, "", small) + kPicture + para("Fig. Temperature Sensor", "", small));
    EXPECT_EQ(findings("paper.docx", "IEEE-Conference", "caption_size"), std::vector<std::string>{"warn 10 pt"});

    std::ofstream(dir_ / "captions.json") << "{\"caption_font_size_pt\": 9}";
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "IEEE-Conference --questionnaire captions.json");
    ASSERT_EQ(copy.size(), 6u);
    EXPECT_EQ(size_of(copy[2]), "18");
    EXPECT_EQ(size_of(copy[5]), "18");
    EXPECT_EQ(size_of(copy[3]), "20");  // the sentence keeps its size
}

// A two-line caption, its label over its title, is measured and formatted
// whole; a note under the table, in a note style or opening with "Source:"
// in the caption style, is no caption: the check does not measure it, and
// the fix sets it as the text, not as a caption.
TEST_F(PaperParts, ACaptionsTitleLineIsCaptionAndATableNoteIsNot) {
    const std::string small = "<w:sz w:val=\"20\"/>", note = "<w:sz w:val=\"22\"/>";
    const std::string table =
        "<w:tbl><w:tblGrid><w:gridCol w:w=\"4000\"/></w:tblGrid><w:tr><w:tc>" + para("Week 1") + "</w:tc></w:tr></w:tbl>";
    const std::string styles = kStyles + style("Caption", "Caption") + style("TableNote", "Table Note");
    write("paper.docx",
          para("Patient Monitoring with Cheap Sensors", "<w:jc w:val=\"center\"/>") + para("Table 1", "", small) +
              para("Scores by Week", "", small) + table +
              para("Note. Scores are the means of the ward.", "<w:pStyle w:val=\"TableNote\"/>", note) +
              para("Source: Census Bureau of the State.", "<w:pStyle w:val=\"Caption\"/>", note) +
              para("The scores rose in the second week of the study and stayed high to its end."),
          styles);
    EXPECT_EQ(findings("paper.docx", "IEEE-Conference", "caption_size"), std::vector<std::string>{"warn 10 pt"});

    std::ofstream(dir_ / "captions.json") << "{\"caption_font_size_pt\": 9}";
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "IEEE-Conference --questionnaire captions.json");
    ASSERT_EQ(copy.size(), 6u);
    EXPECT_EQ(size_of(copy[1]), "18");
    EXPECT_EQ(size_of(copy[2]), "18");  // the title line
    EXPECT_EQ(size_of(copy[3]), "20");  // the guide's text size
    EXPECT_EQ(size_of(copy[4]), "20");
}

// A reference list in a bibliography content control, as Word's citation
// manager writes it, is the paper's list: the check reads its entries and
// the fix formats its heading and entries in place, the control whole.
TEST_F(PaperParts, AReferenceListInABibliographyControlIsReadAndFixedInPlace) {
    const std::string text =
        "Students who sleep more than seven hours a night remember more of what they read, and the effect "
        "holds across every course that we observed during the two terms of the study.";
    const std::string control =
        "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Bibliographies\"/><w:docPartUnique/>"
        "</w:docPartObj></w:sdtPr><w:sdtContent>" +
        para("References", "<w:pStyle w:val=\"Heading1\"/><w:pageBreakBefore/>") +
        "<w:sdt><w:sdtPr><w:bibliography/></w:sdtPr><w:sdtContent>" +
        para("Adams, A. (2020). Sleep and memory. Journal of Sleep, 4(2), 10-20.") +
        para("Baker, B. (2021). Reading tests. Press of the College.") + "</w:sdtContent></w:sdt>" +
        "</w:sdtContent></w:sdt>";
    write("paper.docx", para(text) + para(text) + control);
    const std::vector<std::string> found = findings("paper.docx", "APA-Student", "reference");
    EXPECT_NE(std::find(found.begin(), found.end(), "fail 0.0″ (deviation 0.50″)"), found.end())
        << found.size();  // the hanging indent, read on the entries
    for (const std::string& f : found) EXPECT_EQ(f.find("No reference"), std::string::npos) << f;

    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "APA-Student");
    ASSERT_EQ(copy.size(), 5u);
    EXPECT_EQ(copy_->body_children().size(), 4u);  // two paragraphs, the control, the section
    EXPECT_TRUE(docx::is_bibliography_control(copy_->body_children()[2]));
    for (std::size_t i = 2; i < 5; ++i) EXPECT_FALSE(copy[i].element().parent().is(docx::w("body")));
    EXPECT_EQ(copy[2].format().alignment(), docx::Align::Center);
    for (std::size_t i = 3; i < 5; ++i)
        EXPECT_EQ(copy[i].element().child(docx::w("pPr")).child(docx::w("ind")).attr(docx::w("hanging")), "720");
}

// A short paper whose first page runs straight from its title and byline
// into its text has no title page: the check says so, and the fix centres
// none of the text under the title.
TEST_F(PaperParts, AShortPaperThatRunsIntoItsTextHasNoTitlePageToCentre) {
    const std::vector<std::string> text = {
        "Students who sleep more than seven hours a night remember more of what they read in every course.",
        "We asked one hundred and twenty students to keep a sleep diary and to take a short reading test.",
        "The diaries were collected every Friday and checked by two readers, who agreed on nearly all.",
    };
    write("paper.docx", para("Sleep and Reading in the First Year", "<w:pStyle w:val=\"Title\"/>") +
                            para("Jane Doe") + para(text[0]) + para(text[1]) + para(text[2]) +
                            para("Method", "<w:pStyle w:val=\"Heading1\"/>") + para(text[1]) + para(text[0]) +
                            kPageBreak + para("References") +
                            para("Adams, A. (2020). Sleep and memory. Journal of Sleep, 4(2), 10-20.") +
                            para("Baker, B. (2021). Reading tests. Press of the College, 12-19."));
    EXPECT_EQ(findings("paper.docx", "APA-Student", "title_page"),
              std::vector<std::string>{"info No title page detected (the first page looks like body text)"});

    // The paragraph holding only the page break becomes a break before
    // "References".
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "APA-Student");
    ASSERT_EQ(copy.size(), 11u);
    EXPECT_TRUE(copy[8].format().page_break_before().value_or(false)) << copy[8].text();
    for (std::size_t i : {1, 2, 3, 4, 6, 7})  // "Method" (5) is a heading, centred as the guide sets them
        EXPECT_NE(copy[i].format().alignment(), docx::Align::Center) << copy[i].text();
}

// The title said again over the text, in the heading style its template
// gives it, is the title, no heading of the text: the fix formats the
// headings under it and leaves it as its author set it.
TEST_F(PaperParts, TheTitleSaidAgainOverTheTextIsNoHeading) {
    const std::string text =
        "Students who sleep more than seven hours a night remember more of what they read in every course.";
    const std::string h1 = "<w:pStyle w:val=\"Heading1\"/>";
    write("paper.docx", para("Sleep and Reading in the First Year", "<w:pStyle w:val=\"Title\"/>") +
                            para("Jane Doe", "<w:jc w:val=\"center\"/>") +
                            para("Example University", "<w:jc w:val=\"center\"/>") + kPageBreak +
                            para("Abstract", "<w:jc w:val=\"center\"/>", "<w:b/>") + para(text) + kPageBreak +
                            para("Sleep and Reading in the First Year", h1) + para(text) + para("Method", h1) +
                            para(text) + para("Results", h1) + para(text));
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "IEEE-Conference");
    ASSERT_EQ(copy.size(), 12u);
    auto small_caps = [](const docx::Paragraph& p) { return p.runs().at(0).font().small_caps().value_or(false); };
    // The second page break is written as a break before the title.
    EXPECT_FALSE(small_caps(copy[6])) << copy[6].text();
    EXPECT_FALSE(copy[6].format().alignment()) << "the title keeps the alignment its author gave it";
    EXPECT_TRUE(small_caps(copy[8])) << copy[8].text();
    EXPECT_TRUE(small_caps(copy[10])) << copy[10].text();
}

// A name over its affiliation and the date is the byline, and the line
// under it that reads as a title is the title: the check reads its weight,
// and the fix sets it bold as the guide's title and leaves the name alone.
TEST_F(PaperParts, TheTitleUnderANameAndItsAffiliationIsTheTitle) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    const std::string text =
        "Students who sleep more than seven hours a night remember more of what they read in every course.";
    write("paper.docx", para("Morgan Smith", centred) + para("Example University of the State", centred) +
                            para("December 2022", centred) +
                            para("Effects of the Change of Teaching Mode on Student Knowledge", centred) + kPageBreak +
                            para("Abstract", centred, "<w:b/>") + para(text) + kPageBreak + para(text) + para(text));
    const std::vector<std::string> found = findings("paper.docx", "APA-Student", "title_page");
    EXPECT_NE(std::find(found.begin(), found.end(), "info Title page: not bold"), found.end()) << found.size();
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "APA-Student");
    ASSERT_GE(copy.size(), 4u);
    EXPECT_TRUE(copy[3].runs().at(0).font().bold().value_or(false)) << copy[3].text();
    EXPECT_FALSE(copy[0].runs().at(0).font().bold().value_or(false)) << copy[0].text();
}

// A name set bold under an italic title is the byline's look: the title is
// the line over the byline, and the fix sets it as the title, not the name.
TEST_F(PaperParts, ABoldNameUnderAnItalicTitleIsNoTitle) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    const std::string text =
        "Students who sleep more than seven hours a night remember more of what they read in every course.";
    write("paper.docx", para("Beyond Performance: Do Urban Students Perceive Science Differently", "", "<w:i/>") +
                            para("Julian E. Gerez", "", "<w:b/>") + para("American Institutes for Research") +
                            para("Abstract", centred, "<w:b/>") + para(text) + kPageBreak + para(text) + para(text));
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "APA-Student");
    ASSERT_GE(copy.size(), 3u);
    EXPECT_TRUE(copy[0].runs().at(0).font().bold().value_or(false)) << copy[0].text();
    EXPECT_EQ(copy[0].format().alignment(), docx::Align::Center);
    EXPECT_EQ(copy[1].text(), "Julian E. Gerez");
}

// A first page of a picture alone (a notice set as a picture) is a cover
// that names no title: the title page after it is read and set as one,
// and the picture's page is left as it is.
TEST_F(PaperParts, APageOfAPictureAloneIsACoverOverTheTitlePage) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    const std::string text =
        "Students who sleep more than seven hours a night remember more of what they read in every course.";
    // The notice fills its page, under which the author pressed Enter.
    const std::string notice =
        "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"5486400\" cy=\"7315200\"/><wp:docPr id=\"1\" "
        "name=\"Notice\"/></wp:inline></w:drawing></w:r></w:p>";
    std::string empties;
    for (int i = 0; i < 10; ++i) empties += para("");
    write("paper.docx", notice + empties + kPageBreak + para("Effects of Sleep on the Memory of Students", centred) +
                            para("Morgan Smith", centred) + para("Example University", centred) +
                            para("PSY 101: Introduction to Psychology", centred) + para("Dr. Ann Smith", centred) +
                            para("October 14, 2024", centred) + empties + kPageBreak +
                            para("Abstract", centred, "<w:b/>") + para(text) + kPageBreak + para(text) + para(text));
    const std::vector<std::string> found = findings("paper.docx", "APA-Student", "title_page");
    EXPECT_EQ(std::count_if(found.begin(), found.end(),
                            [](const std::string& f) { return f.find("No title page detected") != std::string::npos ||
                                                              f.find("Not applicable") != std::string::npos; }),
              0)
        << (found.empty() ? "" : found.front());
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "APA-Student");
    ASSERT_GE(copy.size(), 13u);
    EXPECT_TRUE(copy[12].runs().at(0).font().bold().value_or(false)) << copy[12].text();
    EXPECT_FALSE(copy[0].element().child(docx::w("pPr")));  // the picture's page: nothing written
}

// An MLA title over its heading block is the paper's title in whatever
// style sets it: a guide's heading rules leave it, and format the headings.
TEST_F(PaperParts, AnMlaTitleInATitleStyleIsNoHeading) {
    const std::string text =
        "Students who sleep more than seven hours a night remember more of what they read in every course.";
    const std::string h1 = "<w:pStyle w:val=\"Heading1\"/>";
    write("paper.docx", para("Jane Doe") + para("Professor Smith") + para("English 101") + para("5 May 2021") +
                            para("Sleep and Reading in the First Year", "<w:pStyle w:val=\"Title\"/>") + para(text) +
                            para("Method", h1) + para(text) + para("Results", h1) + para(text));
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "IEEE-Conference");
    ASSERT_EQ(copy.size(), 10u);
    auto small_caps = [](const docx::Paragraph& p) { return p.runs().at(0).font().small_caps().value_or(false); };
    EXPECT_FALSE(small_caps(copy[4])) << copy[4].text();
    EXPECT_TRUE(small_caps(copy[6])) << copy[6].text();
    EXPECT_TRUE(small_caps(copy[8])) << copy[8].text();
}

// A thesis's acknowledgements page, its section name over running text,
// is no title page: its text is not centred.
TEST_F(PaperParts, AnAcknowledgementsPageIsNoTitlePage) {
    const std::string text = "感谢我的导师在论文写作中给予的指导和帮助，感谢我的家人一直以来的支持与鼓励。";
    write("paper.docx", para("致 谢", "<w:jc w:val=\"center\"/>") + para(text) + para(text) + kPageBreak +
                            para("摘要", "<w:jc w:val=\"center\"/>") + para(text) + para(text) + para(text));
    EXPECT_EQ(findings("paper.docx", "APA-Student", "title_page"),
              std::vector<std::string>{"info No title page detected (the first page looks like body text)"});
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "APA-Student");
    ASSERT_GE(copy.size(), 3u);
    EXPECT_NE(copy[1].format().alignment(), docx::Align::Center);
    EXPECT_NE(copy[2].format().alignment(), docx::Align::Center);
}

// A designed cover, its title over a full-page shape and the rest of its
// lines in text boxes ("Prepared by: ..."), is read as a cover: the check
// does not judge it as a title page, and the fix leaves it as it is.
TEST_F(PaperParts, ADesignedCoverWithItsLinesInTextBoxesIsACover) {
    auto box = [](const std::string& text) {
        return "<w:r><w:drawing><wp:anchor><wp:docPr id=\"1\" name=\"Box\"/><a:graphic><a:graphicData>"
               "<wps:wsp xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:txbx>"
               "<w:txbxContent>" + para(text) + "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic>"
               "</wp:anchor></w:drawing></w:r>";
    };
    const std::string cover = "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr>" + box("Prepared for: Matt Spolar") +
                              box("Prepared by: Chang Zhang") + box("June 6, 2021") +
                              run_xml("Introducing Eboost to Germany", "<w:sz w:val=\"96\"/>") + "</w:p>" + kPageBreak;
    const std::string text =
        "Germany offers a promising market for the drink, as more of its consumers look for healthy products.";
    write("paper.docx", cover + para("Executive Summary", "<w:pStyle w:val=\"Heading1\"/>") + para(text) + para(text));
    EXPECT_EQ(findings("paper.docx", "APA-Student", "title_page"),
              std::vector<std::string>{"info Not applicable: the paper opens with a cover in label/value lines, not a "
                                       "paper's title page, so the title-page rule does not apply and a fix leaves it "
                                       "as it is"});
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "APA-Student");
    ASSERT_GE(copy.size(), 3u);
    docx::Element title;
    for (const docx::Run& r : copy[0].runs())
        if (r.text() == "Introducing Eboost to Germany") title = r.element();
    ASSERT_TRUE(title);
    EXPECT_EQ(title.child(docx::w("rPr")).child(docx::w("sz")).attr(docx::w("val")), "96");
    EXPECT_FALSE(title.child(docx::w("rPr")).child(docx::w("b")));
    const docx::Element ppr = copy[0].element().child(docx::w("pPr"));
    EXPECT_FALSE(ppr.child(docx::w("spacing")));  // no title-page or body spacing written on it
}

// A cover's page whose text a conversion could not decode (U+FFFD in place
// of its characters) stays with the cover: the fix leaves its lines as the
// author's form set them.
TEST_F(PaperParts, AnUndecodedPageUnderACoverIsLeftWithTheCover) {
    const std::string lost = "\xEF\xBF\xBD";
    const std::string centred = "<w:jc w:val=\"center\"/>";
    const std::string text = "随着信息化时代的到来，传统的信息管理方式已经不能满足学校对学生报名信息的管理需要。";
    write("paper.docx", para("本科生毕业论文", centred) + para("姓    名：刘长江") + para("学    号：U2015171") +
                            kPageBreak + para("*A" + lost + "-" + lost + ": M" + lost + lost + " *X, " + lost + "*A") +
                            para(lost + "tt" + lost + "-o" + lost + "*X" + lost + "-ilim" + lost + "M") + kPageBreak +
                            para("摘要", centred) + para(text) + para(text) + para(text));
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "APA-Student");
    ASSERT_GE(copy.size(), 7u);
    for (std::size_t i : {4u, 5u}) {
        EXPECT_FALSE(copy[i].element().child(docx::w("pPr"))) << i;  // no spacing or indent written
        EXPECT_FALSE(copy[i].runs().at(0).element().child(docx::w("rPr"))) << i;  // no font or size
    }
}

// The document title is said as Word draws it: a size its style gives, its
// alignment and its weight. A line over it that names only the kind of
// work ("Master's Thesis") is no title.
TEST_F(PaperParts, TheDocumentTitleIsSaidAsDrawn) {
    const std::string text =
        "Students who sleep more than seven hours a night remember more of what they read in every course.";
    const std::string title = "<w:pStyle w:val=\"Title\"/>";
    struct Case {
        const char* name;
        std::string lines;
        const char* look;
    };
    const Case cases[] = {
        {"sized by its style", para("Sleep and Reading in the First Year", title), "16pt, centered, bold"},
        {"under the kind of work",
         para("Master's Thesis", title) +
             para("Sleep and Reading in the First Year", title + "<w:jc w:val=\"left\"/>", "<w:sz w:val=\"40\"/>"),
         "20pt, left-aligned, bold"},
    };
    for (const Case& c : cases) {
        write("paper.docx", c.lines + para(text) + para(text) + para(text));
        EXPECT_EQ(findings("paper.docx", "APA-Student", "doc_title"),
                  std::vector<std::string>{"info Found on page 1 (" + std::string(c.look) +
                                           ") \u2014 it is the paper title, so it was not counted as a heading level"})
            << c.name;
    }
}

// A centred title over a heading of the text, with no heading block: the
// title is the centred line, and no author lines are judged, let alone
// passed as flush left.
TEST_F(PaperParts, ATitleOverAHeadingOfTheTextHasNoAuthorLinesToJudge) {
    const std::string text =
        "Every country has its dark and hidden corners, and the people who live in them are seldom seen by the rest.";
    write("paper.docx", para("Life Without Hope", "<w:jc w:val=\"center\"/>") + para("") +
                            para("Poverty: A General Overview") + para(text) + para(text) +
                            para("Source: Statistical Abstract of the United States, 2010."));
    const std::vector<std::string> found = findings("paper.docx", "MLA", "title_page");
    ASSERT_EQ(found.size(), 1u) << ::testing::PrintToString(found);
    EXPECT_NE(found[0].find("Center"), std::string::npos) << found[0];
    EXPECT_NE(found[0].find("no heading block (name, instructor, course, date) to judge"), std::string::npos)
        << found[0];
    EXPECT_EQ(found[0].rfind("info ", 0), 0u) << found[0];
}

// A part read by one guess is left as the author set it: a lone line
// whose look no other heading shares, and a first line that nothing sets
// apart from the name lines under it. The check says what it could not
// tell; the fix formats the headings and the title page it is sure of and
// leaves these lines alone.
TEST_F(PaperParts, APartReadByOneGuessIsLeftAsItIsAndTheCheckSaysSo) {
    const std::string text =
        "Students who sleep more than seven hours a night remember more of what they read, and the effect "
        "holds across every course that we observed during the two terms of the study.";
    const std::string center = "<w:jc w:val=\"center\"/>";
    // "Method" and "Results" share their look; "Participants" alone is set so.
    write("headings.docx", para(text) + para("Method", "", "<w:b/><w:sz w:val=\"28\"/>") +
                               para("Participants", center, "<w:b/><w:sz w:val=\"24\"/>") + para(text) +
                               para("Results", "", "<w:b/><w:sz w:val=\"28\"/>") + para(text));
    const std::vector<std::string> found = findings("headings.docx", "APA-Student", "heading");
    EXPECT_NE(std::find(found.begin(), found.end(),
                        "info Could not tell whether \"Participants\" is a heading: only its look sets it apart, "
                        "and no other heading of the paper is set so. The fix leaves it as it is"),
              found.end())
        << ::testing::PrintToString(found);
    const std::vector<docx::Paragraph> headings = fixed("headings.docx", "APA-Student");
    ASSERT_EQ(headings.size(), 6u);
    EXPECT_EQ(headings[1].format().alignment(), docx::Align::Center);  // "Method" centred as a level 1
    EXPECT_EQ(headings[2].format().alignment(), docx::Align::Center);  // not moved flush left as a level 2
    EXPECT_EQ(headings[2].element().child(docx::w("pPr")).child(docx::w("ind")), docx::Element());

    // The title page's first line is flush left and plain, as its name lines are.
    write("title.docx", para("Sleep and reading in the first year") + para("Jane Doe") +
                            para("Department of Psychology, University of Somewhere") + para("PSY 101: Methods") +
                            para("Abstract", center) + para(text) + para(text));
    EXPECT_EQ(findings("title.docx", "APA-Student", "doc_title"),
              std::vector<std::string>{
                  "info Could not tell whether \"Sleep and reading in the first year\" is the paper's title: it is "
                  "the first line, and nothing sets it apart from the lines under it (no title style, not bold or "
                  "larger, not centred). The fix leaves it as it is"});
    const std::vector<docx::Paragraph> title = fixed("title.docx", "APA-Student");
    ASSERT_EQ(title.size(), 7u);
    EXPECT_NE(title[0].format().alignment(), docx::Align::Center);
    EXPECT_TRUE(title[0].runs().at(0).element().child(docx::w("rPr")).child(docx::w("b")) == docx::Element());
    EXPECT_EQ(title[1].format().alignment(), docx::Align::Center);  // the name lines take their rule
}

// An abstract run in after its label in a plain paragraph ("Abstract—",
// as many IEEE papers type it, no abstract style) is the paper's abstract:
// the check measures it, the fix formats it, and a second fix finds
// nothing more to do.
TEST_F(PaperParts, AnAbstractRunInAfterItsLabelInAPlainParagraphIsTheAbstract) {
    const std::string text =
        "Students who sleep more than seven hours a night remember more of what they read, and the effect "
        "holds across every course that we observed during the two terms of the study.";
    const std::string ten = "<w:sz w:val=\"20\"/>";
    write("paper.docx",
          para("Sleep and Reading in the First Year", "<w:jc w:val=\"center\"/>", "<w:sz w:val=\"48\"/>") +
              para("Jane Doe, Example University", "<w:jc w:val=\"center\"/>", "<w:sz w:val=\"22\"/>") +
              "<w:p><w:r><w:rPr><w:i/>" + ten + "</w:rPr><w:t>Abstract\u2014</w:t></w:r>" +
              run_xml("We asked one hundred and twenty students to keep a sleep diary for a term.", ten) + "</w:p>" +
              para("Index Terms\u2014sleep, reading, memory", "", ten) +
              para("I. Introduction", "<w:pStyle w:val=\"Heading1\"/>") + para(text, "", ten) + para(text, "", ten));
    const std::vector<std::string> found = findings("paper.docx", "IEEE-Conference", "abstract");
    EXPECT_NE(std::find(found.begin(), found.end(), "warn size 10 pt, not bold, left-aligned, space after 0 pt"), found.end())
        << ::testing::PrintToString(found);

    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "IEEE-Conference");
    ASSERT_GE(copy.size(), 4u);
    EXPECT_EQ(size_of(copy[2]), "18");
    EXPECT_EQ(size_of(copy[5]), "20");  // the text under the abstract keeps its size
    const ProgramResult again = run("fix copy.docx --spec IEEE-Conference --json --out again.docx");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ordered_json::parse(again.out)["changes"], ordered_json::array()) << again.out;
}

// A "Keywords" label set in a heading style over the abstract's terms is
// the abstract's keywords line: the fix formats no heading of it, while
// the headings of the text take their level.
TEST_F(PaperParts, AKeywordsLabelInAHeadingStyleIsNoHeading) {
    const std::string text =
        "Students who sleep more than seven hours a night remember more of what they read, and the effect "
        "holds across every course that we observed during the two terms of the study.";
    const std::string h1 = "<w:pStyle w:val=\"Heading1\"/>";
    write("paper.docx", para("Sleep and Reading", "<w:pStyle w:val=\"Title\"/>") + para("Jane Doe") + kPageBreak +
                            para("Abstract", h1) + para(text) + para("Keywords", h1) +
                            para("sleep, reading, memory") + kPageBreak + para("Method", h1) + para(text) +
                            para("Results", h1) + para(text));
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "APA-Professional");
    auto at = [&](const std::string& words) {
        for (const docx::Paragraph& p : copy)
            if (p.text() == words) return p;
        ADD_FAILURE() << "no paragraph " << words;
        return copy.front();
    };
    EXPECT_EQ(at("Method").format().alignment(), docx::Align::Center);
    EXPECT_NE(at("Keywords").format().alignment(), docx::Align::Center);
}

// A thesis's two abstracts, one in each of its languages: the check and
// the fix read the first; the fix leaves the other as its author set it
// (its text keeps its own indent and alignment) and formats neither's
// keywords label as a heading, while the text under them is the body's.
TEST_F(PaperParts, TheAbstractInThePapersOtherLanguageIsLeftAsItsAuthorSetIt) {
    const std::string english =
        "Students who sleep more than seven hours a night remember more of what they read, and the effect "
        "holds across every course that we observed during the two terms of the study.";
    const std::string spanish =
        "Los estudiantes que duermen más de siete horas por noche recuerdan más de lo que leen, y el efecto se "
        "mantiene en todos los cursos que observamos durante los dos trimestres del estudio.";
    const std::string body =
        "We asked one hundred and twenty students to keep a sleep diary and to take a short reading test each "
        "week, and we compared the scores of those who slept longer with the others.";
    const std::string h1 = "<w:pStyle w:val=\"Heading1\"/>", centred = "<w:jc w:val=\"center\"/>", bold = "<w:b/>";
    const std::string justified = "<w:jc w:val=\"both\"/>";
    auto first_line = [](const docx::Paragraph& p) {
        return p.element().child(docx::w("pPr")).child(docx::w("ind")).attr(docx::w("firstLine")).value_or("");
    };
    struct Case {
        const char* name;
        const char* guide;
        std::string body;
        const char* other_text;  // the other abstract's first words
        const char* other_keywords;
    };
    const Case cases[] = {
        {"摘要, then the English title over a plain ABSTRACT on the next page", "APA-Student",
         para("睡眠与阅读", "<w:pStyle w:val=\"Title\"/>") + para("张三", centred) + kPageBreak + para("摘要", h1) +
             para("每晚睡眠超过七小时的学生记住的阅读内容更多，这一效果在我们两个学期观察的所有课程中都成立。") +
             para("关键词：睡眠，阅读") + kPageBreak + para("Sleep and Reading in the First Year", centred, bold) +
             para("ABSTRACT", centred, bold) + para(english, justified) + para("Key words: sleep, reading") +
             kPageBreak + para("Introduction", h1) + para(body) + para("Method", h1) + para(body),
         "Students who", "Key words"},
        {"Abstract and Keywords in Heading 1, then Resumen (Español) and Palabras clave", "APA-Professional",
         para("Sleep and Reading", "<w:pStyle w:val=\"Title\"/>") + para("Jane Doe") + kPageBreak +
             para("Abstract", h1) + para(english) + para("Keywords", h1) + para("sleep, reading") + kPageBreak +
             para("Resumen (Español)", h1) + para(spanish, justified) + para("Palabras clave", h1) +
             para("sueño, lectura") + kPageBreak + para("Introduction", h1) + para(body) + para("Method", h1) +
             para(body),
         "Los estudiantes", "Palabras clave"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("paper.docx", c.body);
        const std::vector<docx::Paragraph> copy = fixed("paper.docx", c.guide);
        auto at = [&](const std::string& words) {
            for (const docx::Paragraph& p : copy)
                if (p.text().rfind(words, 0) == 0) return p;
            ADD_FAILURE() << "no paragraph " << words;
            return copy.front();
        };
        EXPECT_EQ(first_line(at(c.other_text)), "");
        EXPECT_EQ(at(c.other_text).format().alignment(), docx::Align::Both);
        EXPECT_NE(at(c.other_keywords).format().alignment(), docx::Align::Center);
        EXPECT_EQ(at("Method").format().alignment(), docx::Align::Center);
        EXPECT_EQ(first_line(at("We asked")), "720");
    }
}

// A Spanish thesis: "RESUMEN" over its text, then "SUMMARY" over the
// English one, plain bold centred lines that no single title rule knows.
// The pair shows both are abstracts: the check finds the abstract it
// reported missing, and the fix leaves the English one's text unindented.
TEST_F(PaperParts, TwoTitledAbstractsInARowAreBothAbstracts) {
    const std::string centred = "<w:jc w:val=\"center\"/>", bold = "<w:b/>", h1 = "<w:pStyle w:val=\"Heading1\"/>";
    write("paper.docx",
          para("El sueño y la lectura", centred, bold) + para("Juan Pérez", centred) + para("RESUMEN", centred, bold) +
              para("Los estudiantes que duermen más de siete horas por noche recuerdan más de lo que leen, y el "
                   "efecto se mantiene en todos los cursos.") +
              para("SUMMARY", centred, bold) +
              para("Students who sleep more than seven hours a night remember more of what they read, and the "
                   "effect holds across every course.") +
              kPageBreak + para("Introducción", h1) + para("Preguntamos a ciento veinte estudiantes.") +
              para("Método", h1) + para("Cada estudiante llevó un diario de sueño."));
    for (const std::string& f : findings("paper.docx", "APA-Professional", "abstract"))
        EXPECT_EQ(f.find("No Abstract section detected"), std::string::npos) << f;
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "APA-Professional");
    for (const docx::Paragraph& p : copy) {
        if (p.text().rfind("Students who", 0) == 0) {
            EXPECT_FALSE(p.element().child(docx::w("pPr")).child(docx::w("ind")).attr(docx::w("firstLine")));
        }
    }
}

// A thesis after its cover names its title again over each abstract, in
// the abstract's language, set in the template's Heading 1 as the
// abstract's own heading is. Each such title is the title of its page: the
// check and the fix read it as no heading (the chapters alone are), and
// the fix leaves it as its author set it, neither numbered nor formatted.
TEST_F(PaperParts, TheTitlesOverAThesissAbstractsAfterItsCoverAreNoHeadings) {
    const std::string styles = kStyles + style("1", "heading 1",
                                               "<w:pPr><w:keepNext/><w:jc w:val=\"center\"/><w:outlineLvl "
                                               "w:val=\"0\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"36\"/></w:rPr>");
    const std::string h1 = "<w:pStyle w:val=\"1\"/>";
    const std::string zh = "随着信息化时代的到来，传统的信息管理方式已经不能满足学校对学生报名信息的管理需要。";
    const std::string en =
        "With the advent of the information age, the traditional ways of managing information no longer meet the "
        "needs of a school that registers its students online.";
    const std::string cover = para("本科生毕业论文", "<w:jc w:val=\"center\"/>") + para("姓    名：刘长江") +
                              para("学    号：U2015171") + para("指导教师：方少红") + kPageBreak;
    write("paper.docx",
          cover + para("基于SSM框架的报名系统的设计与实现", h1) + para("摘要", h1) + para(zh) + para(zh) +
              para("关键词：报名，管理") + kPageBreak + para("Design and Implementation of a Registration System", h1) +
              para("Abstract", h1) + para(en) + para(en) + para("Keywords: registration, management") + kPageBreak +
              para("第1章 绪论", h1) + para(zh) + para(zh) + para("第2章 需求分析", h1) + para(zh) + para(zh),
          styles);
    // The readings the check and the fix share: the two titles, and the
    // chapters alone among the headings.
    engine::TargetSources sources;
    sources.spec_key = "IEEE-Conference";
    const engine::fixer::PaperReadings r =
        engine::fixer::read_paper_readings(dir_ / "paper.docx", engine::build_target(sources));
    std::vector<std::string> titles, headings;
    for (int i : r.title) titles.push_back(r.texts[static_cast<std::size_t>(i)]);
    for (const auto& h : r.headings) headings.push_back(r.texts[static_cast<std::size_t>(h.index)]);
    EXPECT_EQ(titles, (std::vector<std::string>{"基于SSM框架的报名系统的设计与实现",
                                                "Design and Implementation of a Registration System"}));
    EXPECT_EQ(r.title_page, "shared");
    for (const std::string& t : titles) EXPECT_EQ(std::find(headings.begin(), headings.end(), t), headings.end()) << t;
    EXPECT_NE(std::find(headings.begin(), headings.end(), "第1章 绪论"), headings.end());

    const ProgramResult fix = run("fix paper.docx --spec IEEE-Conference --out copy.docx");
    ASSERT_EQ(fix.status, 0) << fix.err;
    const docx::Document before = docx::Document::open(dir_ / "paper.docx");
    const docx::Document after = docx::Document::open(dir_ / "copy.docx");
    // What the fix wrote on the paragraph of `words`: the look of its
    // paragraph and runs (a page break set on it in place of the empty
    // paragraph that held it draws the same page).
    auto look_of = [](const docx::Document& doc, const std::string& words) {
        for (const docx::Paragraph& p : doc.paragraphs()) {
            if (p.text() != words) continue;
            std::string look;
            for (const docx::Element& e : p.element().child(docx::w("pPr")).children())
                if (e.local_name() != "pageBreakBefore") look += docx::serialize_element(e);
            for (const docx::Run& r : p.runs())
                if (const docx::Element rpr = r.element().child(docx::w("rPr"))) look += docx::serialize_element(rpr);
            return look;
        }
        ADD_FAILURE() << "no paragraph " << words;
        return std::string();
    };
    for (const char* title : {"基于SSM框架的报名系统的设计与实现", "Design and Implementation of a Registration System"})
        EXPECT_EQ(look_of(after, title), look_of(before, title)) << title;
    // The chapters are the paper's headings, and the fix formats them.
    EXPECT_NE(look_of(after, "第1章 绪论"), look_of(before, "第1章 绪论"));
}

// A cover's centred bold line ("本科生毕业论文", the kind of work) is the
// cover's, no MLA title: the check does not judge its weight, and the fix
// leaves it bold as the cover sets it.
TEST_F(PaperParts, NoMlaTitleIsReadOnACover) {
    const std::string text = "随着信息化时代的到来，传统的信息管理方式已经不能满足学校对学生报名信息的管理需要。";
    write("paper.docx", para("本科生毕业论文", "<w:jc w:val=\"center\"/>", "<w:b/><w:sz w:val=\"72\"/>") +
                            para("姓    名：刘长江") + para("学    号：U2015171") + para("指导教师：方少红") +
                            kPageBreak + para("摘要", "<w:jc w:val=\"center\"/>") + para(text) + para(text) +
                            para(text));
    EXPECT_EQ(findings("paper.docx", "MLA", "mla_title"), std::vector<std::string>{});
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "MLA");
    ASSERT_FALSE(copy.empty());
    const docx::Element b = copy[0].runs().at(0).element().child(docx::w("rPr")).child(docx::w("b"));
    ASSERT_TRUE(b);
    EXPECT_FALSE(b.attr(docx::w("val")));
}

// What stands under the last entry of a reference list and carries none
// of it on (a template's notice, a stray full stop) is no part of the
// list: the fix formats the entries and counts no lines kept under them.
TEST_F(PaperParts, LinesUnderTheLastReferenceThatCarryNoEntryOnAreNoPartOfTheList) {
    const std::string text =
        "Students who sleep more than seven hours a night remember more of what they read, and the effect "
        "holds across every course that we observed during the two terms of the study.";
    const std::string notice =
        "IEEE conference templates contain guidance text for composing and formatting conference papers. Please "
        "ensure that all template text is removed from your conference paper prior to submission.";
    write("paper.docx", para(text) + para(text) + para("References", "<w:jc w:val=\"center\"/>", "<w:b/>") +
                            para("Adams, A. (2020). Sleep and memory. Journal of Sleep, 4(2), 10-20.") +
                            para("Baker, B. (2021). Reading tests. Press of the College.") + para(".") +
                            para(notice, "", "<w:color w:val=\"FF0000\"/>"));
    const std::vector<docx::Paragraph> copy = fixed("paper.docx", "APA-Student");
    ASSERT_EQ(copy.size(), 7u);
    for (std::size_t i = 3; i < 5; ++i)
        EXPECT_EQ(copy[i].element().child(docx::w("pPr")).child(docx::w("ind")).attr(docx::w("hanging")), "720") << i;
    // The fix's account in its comment names no paragraphs kept under the entries.
    std::string comments;
    if (docx::RelatedPart part = copy_->package().find_related(copy_->main_part(), docx::reltype::comments))
        for (const docx::Element& t : part.part->root().descendants(docx::w("t"))) comments += t.text().value_or("");
    EXPECT_NE(comments.find("References formatted"), std::string::npos) << comments;
    EXPECT_EQ(comments.find("under the entries"), std::string::npos) << comments;
}

}  // namespace
}  // namespace mq::cli

// Every real paper of the shared corpus that has labels
// (tests/cli/paper_labels/<guide>__<name>.txt, written from its drawn
// pages) reads, under its own guide, as its labels say: the title page and
// the cover, the title and the front matter, the headings the fix formats
// and their levels, the abstract, the reference list, captions and list
// items. Each disagreement is printed with the paragraph's words; the known
// ones are listed below with their reason, and a listed one no longer seen
// fails too, so the list stays true. A label file for a paper the corpus
// does not hold fails; a paper without labels is named, not failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli_test_support.h"
#include "engine/questionnaire/build_target.h"
#include "paper_labels.h"
#include "support/corpus.h"
#include "support/docx_builder.h"

namespace mq::cli::labels {
namespace {

namespace fs = std::filesystem;

// MQ_SOURCE_DIR is set when the tests are compiled, so the labels are found in the source tree
// whatever directory the test is run from. A file's stem ties it to its paper:
// “APA-Student__x.txt” here belongs to “paper__APA-Student__x.docx” in the corpus.
const fs::path LABELS = fs::path(MQ_SOURCE_DIR) / "tests" / "cli" / "paper_labels";

// The disagreements known, and why: document, reading, the paragraph's
// index (or "N rows" of that reading), reason.
const std::vector<Known> KNOWN = {
    {"APA-Professional__rmarkdown-journal-manuscript", "title page", "-",
     "the abstract's heading stands at the foot of page 1, under the title, the byline, thirteen affiliations and the corresponding author; by the estimated heights of those lines the block fills its page, so the abstract is read as opening the next: the title page is read as its own, the fix writes no break of its own under the block and leaves the abstract where its author set it, which moves nothing on a guess of where a page ends"},
    {"APA-Professional__rmarkdown-manuscript-localised-styles", "front matter", "20",
     "the word count “Word count: 4683 words” (20) stands in the text's style under the keywords line, on the abstract's page, after the title page's block has ended at the author note: it is read as text, as the keywords line above it is, and the fix spaces it as it spaces that line, which is how the page sets it"},
    {"APA-Professional__rmarkdown-manuscript-localised-styles", "references", "2 rows",
     "the supplement's own list, “Supplementary References” (171) in Heading 2 over its one entry (172) in the text's first-paragraph style, after the paper's numbered list and the appendix's tables: one reference list is read, the paper's, so the supplement's heading is formatted as the Heading 2 its style makes it and its entry keeps the indent its author gave it; no second list is read on one heading's words alone"},
    {"APA-Professional__sample-paper", "caption", "129",
     "the appendix's one table is titled by the line under its “Appendix” heading, “Sample ICALT Items Rephrased for HET”, with no label and in the text's style; a line that neither opens with a caption label, nor stands in a caption style, nor sits under a label line is read as text"},
    {"APA-Professional__sample-paper", "front matter", "9",
     "a stray line of a web page's title (“APA Format Literature Review: Template and Examples - GuruAssignments”) left on the title page under the author note's e-mail, above the abstract's page: nothing but its words parts it from the note's lines, so the title page's block holds it and the fix leaves it as its author left it, neither formatted as text nor as a heading"},
    {"APA-Professional__sample-paper", "heading", "56",
     "“The HET” stands in Heading 1, as “Materials and Methods” above it does, but its author took that style's look away by hand: flush left, not bold, a size larger and in blue, drawn as no other heading of the paper is; its style makes it a section of its own, while the page draws it as a part of “Materials and Methods”, after that section's text, as “Scoring” is: two readings that disagree, so the program reads it as a heading whose level it cannot tell; the fix leaves it as its author set it (neither a level's heading format nor the text's) and the check says it could not tell which level it is"},
    {"APA-Student__conference-paper-data-study", "heading", "34",
     "“Reviewer notes:”, bold at the size of the paper's hand-set headings and closed by a colon, stands after the references over a bulleted list of the reviewers' questions, with no paragraph of text of its own: a label over a list may introduce it as much as head a section, and its look cannot tell which, so the program reads it as a heading it is unsure of; the fix leaves it as its author set it (neither a heading's format nor the text's) and the check says it could not tell"},
    {"APA-Student__libreoffice-course-paper", "front matter", "c0",
     "the title stands in a body-level content control (a contents control whose field holds only the title) above the byline: the title page is read from the body's own paragraphs, so no title is read and the byline is the block's first line; the fix formats no line as the title and says it could not tell, sets no space above the byline for the title's place, and leaves the control's title as its author set it"},
    {"APA-Student__libreoffice-course-paper", "title", "c0",
     "the title stands in a body-level content control above the byline, outside the body's own paragraphs the title is read from: no title is read, the fix says it could not tell which line is the title and leaves the control's title as its author set it"},
    {"APA-Student__manuscript-tracked-changes", "references", "62",
     "the whole bibliography is run together in one paragraph under “Acknowledgments”, with no reference heading over it and no bibliography style or field: nothing but its words says it is a list, so it is read as the section's text and the fix formats no entry of it"},
    {"APA-Student__nursing-assignment-tables", "heading", "10",
     "“Introduction”, bold and centred by hand in the text's style, is the paper's one heading: no style, outline level or numbering says it is one, and no other heading of the paper shares its look, so the reading rests on its look alone; the program reads it as a heading it is unsure of, the fix leaves it as its author set it and the check says it could not tell, which is what a careful editor does with one such line"},
    {"APA-Student__word-template-literature-review", "heading", "4",
     "“Importance and Relevance of IPV Counseling”, bold and centred, stands in List Paragraph as every paragraph of the paper's text does, with no heading style, outline level or numbering, and no other heading of the text shares its look (the references' heading is in the template's “Section Title”): only its look sets it apart, so the program reads it with the text it stands among, and the fix leaves it as its author set it, neither formatted as a heading nor as text"},
    {"IEEE-Conference__a4-template-paper", "heading", "8 rows",
     "the drawn pages show “heading 2” where the program reads “unsure heading 1” (paragraph 34, “Purpose and Objectives:”, a bold label closed by a colon, set as the paper's bold headings are, over an underlined line that introduces a bulleted list, with no paragraph of text of its own: a label over a list may introduce it as much as head a section, so the fix leaves it as its author set it, neither a heading's format nor the text's, and the check says it could not tell); the drawn pages show “heading 2” where the program reads “unsure heading 3” (paragraph 65, “Data Collection Methods and Sources”, bold, unlettered, in a list style among the list-numbered “i.” sub-sections: only its look sets it apart, so the fix leaves it and the check says it could not tell); the drawn pages show “heading 4” where the program reads “list 2” (paragraph 83) and “list 1” (5 paragraphs, 92, 95, 108, 112, 117): lettered “B.” and “a.” … “e.” by list numbering in the list styles “bullet list” and “Normal (Web)”, at a level of a chain no heading style numbers; a list item is never a heading, so they are read as the list items their numbering draws and the fix leaves them as they are"},
    {"IEEE-Conference__a4-template-paper", "heading level", "78",
     "“Categorical Features Analysis” stands in Heading 2, and a heading style's level comes before its numbering, so it is read at level 2 and formatted as the guide's level 2, which its style already draws (italic); the page draws it lettered “A.” under the list-numbered “ii. Data Visualization”, a level the paper declares with no heading style: a level a list chain draws in list styles is not one the fix may set a styled heading to"},
    {"IEEE-Conference__a4-template-paper", "heading level", "141",
     "the template's own line “Acknowledgment (Heading 5)” names its style in words after the title: only a closing title's words alone (“Acknowledgment”, “References”) are read at the paper's top level whatever their style, so this one keeps its Heading 5's level"},
    {"IEEE-Conference__a4-template-paper", "list", "138",
     "the template's sample table footnote, “Sample of a Table footnote.”, in its “table footnote” style, which numbers it “a.”: read as the list item its style's numbering draws, which the fix leaves as it is, as it would leave the note"},
    {"IEEE-Conference__course-project", "heading level", "2 rows",
     "“Server Lag” (215) and “Execution Time” (217) stand in Heading 2 and are drawn as the lettered level-2 headings are, their letters starting again at “A.” under “Conclusion 3, Effect of Server Lag”: the style's level holds (the labels are unsure whether the author meant a third level), and the fix, finding them set as its level 2, leaves them as they are"},
    {"IEEE-Conference__hand-formatted-two-column", "heading", "63",
     "“A. NAIVE BAYES CLASSIFIER” is drawn as its fellows “B. SUPPORT VECTOR MACHINE SVM” and “C. DECISION TREE” are, but its letter is drawn by a numbering chain of its own that numbers no other paragraph, in List Paragraph, where theirs are typed: a paragraph Word numbers outside a heading's numbering is read as a list item, and the fix leaves it as its author set it (neither formatted as a heading nor as text), which harms nothing on the page"},
    {"IEEE-Conference__older-template-images", "heading", "3 rows",
     "“A. Temperature Sensor:”, “B. Pulse Sensor:” and “C. Wi-Fi Module:” (33, 34, 49) stand in List Paragraph, lettered by the chain that letters “D. AURDINO UNO:” in Heading 2 and numbers the reference entries at its second level; the first two follow one another with no text between, as a list's items do, and only the one in Heading 2 is declared a heading: they are read as list items, and the fix leaves them as their author set them (neither formatted as headings nor as text), where reading the chain's level as the headings' would set them above the numbered sections"},
    {"Other__chinese-thesis-cover-form", "caption", "5 rows",
     "five pictures, the software's function diagram (page 24) and four of the app's screens (pages 103–104), are each named by a short centred line under them with no label and no number (“软件功能图”, “登录界面”, “信息详情页面”, “查看图片”, “查看相关信息”), where the thesis's captions open with theirs (“图1. …”): a caption is read by its label, and without one a line under a picture is as likely a note or a line of the text, so these are read as text; the fix keeps each centred under its picture, where its author drew it (drawn pages of the APA-Student and IEEE-Conference copies looked at)"},
    {"Other__chinese-thesis-cover-form", "cover", "-",
     "the cover form's page (the university's name, the kind of thesis, the title and its label/value lines at triple line spacing) runs its last lines (学号, 指导教师 and the date) onto a second drawn page by flow alone; by the estimated heights its lines fill the page to within the estimate's own error, so the reading cannot tell that they overflow, and counts the pages the cover's breaks part; the count moves no line: the fix leaves every line of the cover pages as its author set it either way"},
    {"Other__chinese-thesis-mixed-paper-sizes", "cover", "-",
     "the declaration is a floating table frame anchored under the cover form's last lines with no break written between them, and it and the review form (a table of its own after a section break) each draw over two pages: where a floating frame is drawn, and how far a form's rows run, no estimate of the flow can tell, so the reading counts the pages the written breaks part (the cover form with the declaration, then the review form); the count moves no line: the fix leaves the cover's lines and its tables as their author set them either way"},
    {"Other__chinese-thesis-template", "cover", "-",
     "the supervisor's review form is one table whose rows grow with their text and run onto a second drawn page by flow alone; by the estimated heights the table fills its page to within the estimate's own error, so the reading cannot tell that it overflows, and counts the pages the cover's breaks part, with the blank pages they leave; the count moves no line: the fix leaves the cover's lines and its tables as their author set them either way"},
    {"Other__chinese-thesis-template", "references", "229",
     "the template's 参考文献 heading stands over an empty page: with no entry under it there is no list to read, and the heading stays the numbered chapter heading its Heading 1 style makes it"},
    {"Other__chinese-thesis-wps", "abstract", "71",
     "the English abstract closes with a line of terms and no label (“AHP-EWM hybrid weight; Olympic event evaluation; …”), where the Chinese one has its 关键词： label: a line is read as keywords only after a keywords label, so this one is read as the abstract's last paragraph, which the fix leaves as it is with the rest of the other abstract"},
    {"Other__spanish-thesis-draft", "front matter", "3 rows",
     "the title (2), “TUTOR: …” (6) and “ALUMNO: …” (7) stand flush left in the draft's one monospaced style, at the text's size, under a red line of the school's guidance; with nothing but capitals and the labels' words to set them apart, and no Abstract or Keywords line (the abstracts are headed “RESUMEN” and “SUMMARY”), no title page is read, so they are read as text; under its guide the fix writes nothing of them"},
    {"Other__spanish-thesis-draft", "heading", "8 rows",
     "the five subtask headings (44, 48, 52, 63, 80) are drawn larger as the draft's section headings are, but each opens with the dash its list above types (“- Calculating a set of …”): a line that opens with a typed bullet is read as no heading, since a heading's format takes the dash for its number and drops it; the three sub-headings (24 “First version”, 82 “First approximation: Gradient Method”, 85 “Simulated annealing”) are drawn plain at the text's own size, in its one style, as the draft's other short plain lines are (“TODO: EXPLAIN MY FIRST METHOD”, 56, 60): only their place sets them apart, a guess the fix must not act on, so they are read as text and left as they are"},
    {"Other__spanish-thesis-draft", "title", "2",
     "the title “AJUSTE DE PARTICIONES PLANAS …” is set flush left in capitals, at the text's size and in its one style, under the school's red guidance line: no title page is read (see its front matter), so no title is read and the fix sets none"},
    {"Other__spanish-thesis-draft", "title page", "-",
     "the title, the tutor's and the student's lines and the two abstracts share page 1, all flush left in one style, with no Abstract or Keywords line: nothing a title page is read by (a centred block, a title style, a written break, an abstract's label) stands there, so none is read and the fix sets none"},
    {"Other__style-reference-document", "front matter", "4",
     "a converter's page of style samples, not a paper: the one-word sample “Abstract” in the Abstract style stands on page 1 above the page's break, so the title page's lines hold it, and by its word and its style it is read as the abstract's heading and its text at once; under its guide the fix writes nothing on it"},
    {"Other__uk-thesis-template-sample", "front matter", "3 rows",
     "the dedication placeholder (16, 17, “Dedication goes here”, “optional”), centred and italic at the foot of the title page, in its Dedication style, with no break between: read into the title page's block, whose lines the fix keeps as centred as they stand; the name “Your Name” (c0) stands in a content control, outside the body's own paragraphs the block is read from, and is left as its author set it"},
};

// Both kinds of test read papers through this one function, so the built papers and the real ones
// go through the same engine call. The guide is the only source the target is built from: no other
// field of the sources is set, and what is read depends on the document and the guide's key alone.
engine::fixer::PaperReadings read(const std::string& path, const std::string& guide) {
    engine::TargetSources sources;
    sources.spec_key = guide;
    return engine::fixer::read_paper_readings(path, engine::build_target(sources));
}

// Binary mode keeps the bytes as they stand, with no change of line ends. A file that cannot be
// opened gives an empty string and no error, so the caller checks that the file exists before it
// calls this.
std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- the comparison, on small built papers

std::string run(const std::string& text, const std::string& rpr = {}) {
    // The text and the properties go into the XML as they are, with no escaping, so a caller must
    // not pass a bare “&” or “<” in them. An empty rpr leaves the whole w:rPr element out. The
    // preserve attribute keeps spaces at the ends of the text, which a reader of the XML may
    // otherwise drop.
    return "<w:r>" + (rpr.empty() ? std::string() : "<w:rPr>" + rpr + "</w:rPr>") +
           "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
// One call makes exactly one w:p, and that is what lets the tests count paragraphs: the labels'
// indexes, from 0, are the places of these calls in the body.
std::string para(const std::string& text, const std::string& ppr = {}, const std::string& rpr = {}) {
    // The paragraph's properties must come before its run, as WordprocessingML orders the children
    // of w:p.
    return "<w:p>" + (ppr.empty() ? std::string() : "<w:pPr>" + ppr + "</w:pPr>") + run(text, rpr) + "</w:p>";
}
// The second argument is the style's id, not its name: “Heading1” is right here, while “heading 1”
// would point to no style.
std::string styled(const std::string& text, const std::string& style) {
    return para(text, "<w:pStyle w:val=\"" + style + "\"/>");
}
// The inner text is the rest of the style's XML, placed after its name, with w:pPr before w:rPr
// where both are given. The id is what paragraphs point to; the name is what Word knows a built-in
// style by, so the two are given apart, as in “List2” and “List 2”.
std::string style(const std::string& id, const std::string& name, const std::string& inner) {
    return "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"><w:name w:val=\"" + name + "\"/>" + inner +
           "</w:style>";
}

// Two paragraphs of running text, long enough not to look like headings or list lines. They open
// with different words (“Students who”, “We asked”), so a label's words can tell one from the
// other; where the same one is used twice in a paper, only the index in the label parts the two.
const char* const kText[] = {
    "Students who sleep more than seven hours a night remember more of what they read, and the effect "
    "holds across every course that we observed during the two terms of the study.",
    "We asked one hundred and twenty students to keep a sleep diary and to take a short reading test "
    "each week, and we compared the scores of those who slept longer with the others.",
};

// Sizes are in half-points, so 24 is 12-point text and the title's 32 is 16 points. Outline levels
// count from 0: Heading1 carries 0, Heading2 carries 1 and Heading3 carries 2. Each heading style
// is thus declared by its name and by its outline level as well as by its look.
const std::string kStyles =
    "<w:docDefaults><w:rPrDefault><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:rPrDefault></w:docDefaults>" +
    style("Normal", "Normal", "") +
    style("Title", "Title", "<w:pPr><w:jc w:val=\"center\"/></w:pPr><w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr>") +
    style("Heading1", "heading 1", "<w:pPr><w:jc w:val=\"center\"/><w:outlineLvl w:val=\"0\"/></w:pPr><w:rPr><w:b/></w:rPr>") +
    style("Heading2", "heading 2", "<w:pPr><w:outlineLvl w:val=\"1\"/></w:pPr><w:rPr><w:b/></w:rPr>") +
    style("Heading3", "heading 3", "<w:pPr><w:outlineLvl w:val=\"2\"/></w:pPr><w:rPr><w:b/><w:i/></w:rPr>");

// A paragraph reaches its bullet in two steps: its numId 1 names the w:num here, which in turn
// names the abstractNum 0 that holds the level's format. Other numbering added beside it needs ids
// of its own, as the note's mark below takes 1 and 2.
const std::string kBullets =
    "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlText "
    "w:val=\"\u2022\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
    "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";

// A short paper: title page, abstract, two headed sections with a bullet,
// references.
std::string short_paper(const std::string& sub_style = "Heading2") {
    // The numbering sits in the paragraph itself and not in a style. Level 0 of this list is what
    // the labels call “list 1”, since the labels count list levels from 1.
    const std::string bullet = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>";
    // A left indent of 720 twips with the same amount hanging puts the first line at the margin
    // and the following lines half an inch in, the usual shape of a reference entry.
    const std::string hanging = "<w:ind w:left=\"720\" w:hanging=\"720\"/>";
    // The numbers at the line ends are the paragraph indexes the labels use. A paragraph put in or
    // taken out shifts every index after it, so these numbers and the labels below have to change
    // with it. The breaks before 3 and 13 put the abstract and the references on new pages, which
    // leaves the title block a page of its own.
    const std::string body =
        styled("Sleep and Reading in the First Year", "Title") +                     // 0
        para("Jane Doe", "<w:jc w:val=\"center\"/>") +                               // 1
        para("Department of Psychology, Example University", "<w:jc w:val=\"center\"/>") +  // 2
        para("Abstract", "<w:pageBreakBefore/><w:jc w:val=\"center\"/>", "<w:b/>") +  // 3
        para(kText[0]) +                                                              // 4
        para("Keywords: sleep, reading, memory") +                                     // 5
        styled("Method", "Heading1") +                                                // 6
        para(kText[1]) +                                                              // 7
        styled("Participants", sub_style) +                                           // 8
        para(kText[0]) +                                                              // 9
        para("Each student kept a diary", bullet) +                                   // 10
        styled("Results", "Heading1") +                                               // 11
        para(kText[1]) +                                                              // 12
        para("References", "<w:pageBreakBefore/><w:jc w:val=\"center\"/>", "<w:b/>") +  // 13
        para("Adams, A. (2020). Sleep and memory. Journal of Sleep, 4(2), 10-20.", hanging) +  // 14
        para("Baker, B. (2021). Reading tests. Press of the College.", hanging);       // 15
    // The section's properties must be the last child of the body, so they follow the paragraphs.
    // The page is 12240 by 15840 twips, or 8.5 by 11 inches, with margins of one inch, which
    // leaves 6.5 by 9 inches for the text.
    return mq::testing::DocxBuilder()
        .body(body + "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
                     "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>")
        .styles(kStyles)
        .numbering(kBullets)
        .bytes();
}

// The labels a reader of the short paper's pages writes.
const char* const kShortLabels = R"(# the short paper
@title-page own
@cover 0
0 title | Sleep and Reading in the First Year
1 front name | Jane Doe
2 front affiliation | Department of Psychology
3 abstract-heading | Abstract
4 abstract | Students who sleep more
5 keywords | Keywords: sleep, reading
6 heading 1 | Method
8 heading 2 | Participants  # a note
10 list 1 | Each student kept a diary
11 heading 1 | Results
13 reference-heading | References
14 reference | Adams, A. (2020).
15 reference | Baker, B. (2021).
)";

// The fixture turns a document held in memory into a file on disk, since the readers take a path,
// and gives back the disagreements with a set of labels. googletest makes a new fixture object for
// each test, so tests do not share a directory object.
class PaperLabelsOnBuiltPapers : public ::testing::Test {
protected:
    // The same file name is used at each call, so a second call in a test writes over the first
    // paper. The results are returned by value and can be kept after that.
    std::vector<Disagreement> compare_with(const std::string& labels, const std::string& bytes = short_paper()) {
        const std::string path = dir_ / "paper.docx";
        // The stream is a temporary that ends with this statement, so the file is flushed and
        // closed before it is read below. Held in a named variable, the stream could still have
        // bytes in its buffer when the reader opens the file.
        std::ofstream(path, std::ios::binary) << bytes;
        const LabelFile file = parse_labels(labels);
        // The message is built only when the check fails, so front() is not called on an empty
        // list. The check does not stop the helper: the comparison still runs with the labels that
        // could be parsed.
        EXPECT_TRUE(file.errors.empty()) << file.errors.front();
        // Every built paper is read under the APA-Student guide, whatever its own shape is. The
        // texts of the content controls are fetched apart from the readings and handed over beside
        // them, as labels such as “c0” name those and not body paragraphs.
        return compare(file, read(path, "APA-Student"), content_control_texts(path));
    }
    // Joining the disagreements into one text lets a test compare the whole result at once: an
    // empty string means full agreement, and on a failure googletest prints every line found
    // instead of a bare count.
    static std::string all(const std::vector<Disagreement>& found) {
        std::string out;
        for (const Disagreement& d : found) out += describe(d) + "\n";
        return out;
    }
    // The directory has to last as long as the fixture, because the paper is opened twice after it
    // is written: once for the readings and once for the content controls.
    mq::cli::testing::TempDir dir_;
};

// The ten input lines mix six that are accepted or skipped with four that are bad, so the test
// shows that a bad line is recorded and the lines after it are still read.
TEST(PaperLabels, LabelLinesAreReadAndBadOnesNamed) {
    const LabelFile file = parse_labels(
        "# comment\n@title-page shared  # heads page 1\n@cover 2\n@title-elsewhere header\n"
        "12 heading 2 | Results and  # run-in\nc3 reference | Adams, A.\n"
        "@title-page sometimes\nx1 body | words\n7 | no role\n12 body | again\n");
    EXPECT_EQ(file.title_page, "shared");
    EXPECT_EQ(file.cover, 2);
    EXPECT_EQ(file.title_elsewhere, "header");
    ASSERT_EQ(file.labels.size(), 2u);
    EXPECT_EQ(file.labels[0].index, "12");
    EXPECT_EQ(file.labels[0].role, "heading 2");
    // The words end before the “#”, and the space in front of it is gone too. Were either kept,
    // the words would not match the opening of a paragraph.
    EXPECT_EQ(file.labels[0].words, "Results and");
    EXPECT_EQ(file.labels[1].index, "c3");
    ASSERT_EQ(file.errors.size(), 4u);
    EXPECT_NE(file.errors[0].find("line 7"), std::string::npos) << file.errors[0];
    EXPECT_NE(file.errors[3].find("second label"), std::string::npos) << file.errors[3];
}

// Labels that say what the program reads give nothing; each reading that
// differs gives one line naming the paragraph, both sides and its words.
TEST_F(PaperLabelsOnBuiltPapers, EachReadingThatDiffersIsOneDisagreement) {
    // The unchanged labels are checked first. Only when they agree in full can each disagreement
    // further down be put down to one of the edits made there.
    EXPECT_EQ(all(compare_with(kShortLabels)), "");

    std::string changed = kShortLabels;
    // Only the first match is replaced. If the text is not found, find gives npos and replace
    // throws std::out_of_range, so a change to kShortLabels that no longer fits an edit here fails
    // the test instead of leaving that edit out.
    auto replace = [&](const std::string& from, const std::string& to) {
        changed.replace(changed.find(from), from.size(), to);
    };
    replace("@title-page own", "@title-page shared");
    replace("6 heading 1 | Method", "6 list 1 | Method");  // the program formats a "list item"
    replace("10 list 1 | Each", "10 heading 2 | Each");    // a "heading" the program takes for a list item
    replace("15 reference | Baker", "15 reference-more | Baker");
    // The short labels say nothing of paragraph 7, as it is plain text. This added label is
    // therefore the only one on that index and does not clash as a second label would.
    changed += "7 caption | We asked one hundred\n";
    const std::vector<Disagreement> found = compare_with(changed);
    // Five edits give five rows, each with the labels' side before the program's. A wrong role for
    // a heading is filed under “heading” both ways: paragraph 6 is labelled a list item and read
    // as a heading, and paragraph 10 is the reverse.
    const std::vector<Disagreement> want = {
        {"title page", "-", "shared", "own", ""},
        {"heading", "6", "list 1", "heading 1", "Method"},
        {"heading", "10", "heading 2", "list 1", "Each student kept a diary"},
        {"references", "15", "reference-more", "reference", "Baker, B. (2021). Reading tests. Press of the College."},
        {"caption", "7", "caption", "body", engine::fixer::first_words(kText[1], 60)},
    };
    // As both sides are joined into one text, the order counts as well as the content: the caption
    // at paragraph 7 has to come after the reference at paragraph 15.
    EXPECT_EQ(all(found), all(want));
}

// An MLA heading block (name, instructor, course, date flush left over the
// centred title) is the paper's front matter, as the fix spaces it.
TEST_F(PaperLabelsOnBuiltPapers, AnMlaHeadingBlockIsFrontMatter) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    // No page break stands in this paper, so the heading block, the title and the text flow on
    // from one another. That is why the labels say “shared” and not “own”.
    const std::string bytes =
        mq::testing::DocxBuilder()
            .styles(kStyles)
            .body(para("Jane Doe") + para("Professor Smith") + para("English 101") + para("5 May 2021") +
                  para("Sleep and Reading in the First Year", centred) + para(kText[0]) + para(kText[1]) +
                  para(kText[0]) + para(kText[1]))
            .bytes();
    // Paragraphs 5 to 8 are text and have no label; reading them as text adds no disagreement. The
    // first four lines carry no style and no alignment, so in the markup only the title at 4 is
    // set apart from the text.
    EXPECT_EQ(all(compare_with("@title-page shared\n@cover 0\n0 front name | Jane Doe\n1 front instructor | Professor\n"
                               "2 front course | English 101\n3 front date | 5 May 2021\n4 title | Sleep and Reading\n",
                               bytes)),
              "");
}

// A cover's lines are the cover's: its large bold title line is no title
// of the paper, and no title block stands over the text.
TEST_F(PaperLabelsOnBuiltPapers, ACoversTitleLineIsTheCovers) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    // The first line has what a paper's title might have: it is centred, bold and at 44
    // half-points, or 22 points. The paragraph that holds only the page break is index 5, so the
    // text starts at 6.
    const std::string bytes =
        mq::testing::DocxBuilder()
            .styles(kStyles)
            .body(para("本科生毕业论文", centred, "<w:b/><w:sz w:val=\"44\"/>") + para("题 目：睡眠与阅读", centred) +
                  para("姓 名：张三", centred) + para("学 号：20220101", centred) + para("指导教师：李四", centred) +
                  "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>" + para(kText[0]) + para(kText[1]) + para(kText[0]))
            .bytes();
    // One cover page is expected and no title page. The labels give only the opening words of each
    // line, up to the colon, which is enough to place them.
    EXPECT_EQ(all(compare_with("@title-page none\n@cover 1\n0 cover | 本科生毕业论文\n1 cover | 题 目\n2 cover | 姓 名\n"
                               "3 cover | 学 号\n4 cover | 指导教师\n",
                               bytes)),
              "");
}

// A bold title's second line, set as its first is, is the title's too.
TEST_F(PaperLabelsOnBuiltPapers, ATitlesSecondLineIsTheTitles) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    // The two title lines and the two lines under them are all centred in the same default style
    // and size. In the markup, bold is the one thing that parts 0 and 1 from 2 and 3.
    const std::string bytes =
        mq::testing::DocxBuilder()
            .styles(kStyles)
            .body(para("Sleep and Reading:", centred, "<w:b/>") + para("A Study of First-Year Students", centred, "<w:b/>") +
                  para("Jane Doe", centred) + para("Example University", centred) +
                  para("Abstract", "<w:pageBreakBefore/><w:jc w:val=\"center\"/>", "<w:b/>") + para(kText[0]) +
                  styled("Method", "Heading1") + para(kText[1]) + styled("Results", "Heading1") + para(kText[0]))
            .bytes();
    // Both lines carry the role “title”, so the title may span several paragraphs. The texts at 7
    // and 9 are left without labels, and the break before paragraph 4 makes the title page its
    // own.
    EXPECT_EQ(all(compare_with("@title-page own\n@cover 0\n0 title | Sleep and Reading\n1 title | A Study of\n"
                               "2 front name | Jane Doe\n3 front affiliation | Example University\n"
                               "4 abstract-heading | Abstract\n5 abstract | Students\n6 heading 1 | Method\n"
                               "8 heading 1 | Results\n",
                               bytes)),
              "");
}

// A label is placed by its words: where its index moved, the nearest
// paragraph they open is the one; words found nowhere are a disagreement.
TEST_F(PaperLabelsOnBuiltPapers, ALabelIsFoundByItsWords) {
    std::string moved = kShortLabels;
    // The 22 is the length of “11 heading 1 | Results”. The label now claims index 12, whose
    // paragraph opens “We asked”; the words “Results” open paragraph 11, one step away, so the
    // label is placed there and agrees.
    moved.replace(moved.find("11 heading 1 | Results"), 22, "12 heading 1 | Results");
    EXPECT_EQ(all(compare_with(moved)), "");
    // No paragraph opens with these words, so there is none to compare a role with. The result is
    // filed under “words” with the index the label itself gave, which tells the maintainer which
    // label to look at.
    const std::vector<Disagreement> found = compare_with(std::string(kShortLabels) + "9 quote | Nothing like it\n");
    ASSERT_EQ(found.size(), 1u) << all(found);
    EXPECT_EQ(found[0].reading, "words");
    EXPECT_EQ(found[0].index, "9");
}

// A paragraph without text is listed as "(empty)": the label opens a
// blank paragraph, and no paragraph with words.
TEST_F(PaperLabelsOnBuiltPapers, BlankParagraphsAndNoBreakSpacesReadAsTheyAreDrawn) {
    const std::string bytes =
        mq::testing::DocxBuilder().body(para(kText[0]) + "<w:p/>" + para(kText[1])).bytes();
    // Only the disagreements of the kind “words” are kept, each index followed by a space. These
    // tiny bodies are not whole papers, and the test asks only whether a label found its
    // paragraph, not how the rest was read.
    auto words = [](const std::vector<Disagreement>& found) {
        std::string out;
        for (const Disagreement& d : found)
            if (d.reading == "words") out += d.index + " ";
        return out;
    };
    EXPECT_EQ(words(compare_with("@title-page shared\n@cover 0\n1 picture | (empty)\n", bytes)), "");
    // Without the blank paragraph, index 1 is the second text. “(empty)” must not match it, so the
    // label finds no place and the result is “1 ”, with the space the lambda adds.
    const std::string no_blank = mq::testing::DocxBuilder().body(para(kText[0]) + para(kText[1])).bytes();
    EXPECT_EQ(words(compare_with("@title-page shared\n@cover 0\n1 picture | (empty)\n", no_blank)), "1 ");
    // A no-break space reads as the space a reader sees.
    const std::string nbsp = mq::testing::DocxBuilder().body(para("Sophocles.\xC2\xA0Theban Plays.")).bytes();
    // The document holds the two UTF-8 bytes of U+00A0 where the label has a plain space, and the
    // two must still match. In the literal above, the escape ends at the “T” of “Theban”; a word
    // starting with a letter from A to F there would be read as part of the escape.
    EXPECT_EQ(words(compare_with("@title-page shared\n@cover 0\n0 reference | Sophocles. Theban\n", nbsp)), "");
}

// Short lines a list style sets one under the other without a label are a
// list, at the levels their styles name; a sentence alone in "List
// Paragraph" is text, and so is a note whose one mark ("2") its numbering
// draws before it alone: that mark numbers no list.
TEST_F(PaperLabelsOnBuiltPapers, ListStyleLinesAreAListAndALoneMarkIsNone) {
    // The three list styles hold indents but no numbering, so nothing draws a mark before their
    // lines. The two list levels differ in the style's name (“List”, “List 2”) and in the left
    // indent, 283 against 566 twips.
    const std::string styles = kStyles + style("List", "List", "<w:pPr><w:ind w:left=\"283\" w:hanging=\"283\"/></w:pPr>") +
                               style("List2", "List 2", "<w:pPr><w:ind w:left=\"566\" w:hanging=\"283\"/></w:pPr>") +
                               style("ListParagraph", "List Paragraph", "<w:pPr><w:ind w:left=\"720\"/></w:pPr>");
    // The mark is declared as a bullet whose text is the digit “2”, so the numbering draws “2” and
    // counts nothing. Its ids, 1 and 2, keep clear of those in kBullets, with which it is joined
    // into one numbering part.
    const std::string note_mark =
        "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/><w:lvlText "
        "w:val=\"2\"/></w:lvl></w:abstractNum><w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>";
    const std::string bytes =
        mq::testing::DocxBuilder()
            .styles(styles)
            .numbering(kBullets + note_mark)
            .body(para(kText[0]) + styled("Sleep diaries", "List") + styled("Reading tests", "List2") +
                  styled("Weekly scores", "List") + para(kText[1]) +
                  styled("The scores were kept in a table of their own for each week", "ListParagraph") +
                  para(kText[0]) +
                  para("The diaries were read by two of us, who agreed on nine entries in ten.",
                       "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"2\"/></w:numPr>"))
            .bytes();
    // Only paragraphs 1 to 3 are labelled as list items. The sentence in List Paragraph at 5 and
    // the note at 7 have no label, as plain text has none, and the empty result says the three
    // list lines are read at levels 1, 2 and 1.
    EXPECT_EQ(all(compare_with("@title-page none\n@cover 0\n1 list 1 | Sleep diaries\n2 list 2 | Reading tests\n"
                               "3 list 1 | Weekly scores\n",
                               bytes)),
              "");
}

// Levels compare as the paper's own hierarchy: Heading 1 over Heading 3
// is the labels' 1 over 2; a sub-heading read above its section is not.
TEST_F(PaperLabelsOnBuiltPapers, LevelsCompareAsThePapersOwnHierarchy) {
    // The paper's headings are now at levels 1, 3 and 1, while the labels say 1, 2 and 1. They
    // agree because what counts is that “Participants” stands one step below “Method”, not the
    // number in its style.
    EXPECT_EQ(all(compare_with(kShortLabels, short_paper("Heading3"))), "");
    std::string flat = kShortLabels;
    // The labels become 1, 1 and 2 for paragraphs 6, 8 and 11, against the paper's 1, 2 and 1. The
    // order of the levels is turned round between 8 and 11, which no renumbering of the levels can
    // make equal.
    flat.replace(flat.find("8 heading 2"), 11, "8 heading 1");
    flat.replace(flat.find("11 heading 1"), 12, "11 heading 2");
    const std::vector<Disagreement> found = compare_with(flat);
    // Paragraph 6 still agrees, so two disagreements are left. The size is asserted because both
    // entries are indexed below.
    ASSERT_EQ(found.size(), 2u) << all(found);
    EXPECT_EQ(found[0].index, "8");
    EXPECT_EQ(found[1].index, "11");
    // Both sides take these paragraphs for headings, so the kind is “heading level”; “heading” is
    // kept for a paragraph that only one side reads as a heading.
    for (const Disagreement& d : found) EXPECT_EQ(d.reading, "heading level") << describe(d);
}

// The known rows: one by index, one by count; a row no longer seen is
// stale, a disagreement no row names is unlisted.
TEST(PaperLabels, KnownRowsMatchByIndexOrCount) {
    // The references stand twice under different indexes so that a row counting “2 rows” can cover
    // them both; the caption is the one that no row of this paper names.
    const std::vector<Disagreement> found = {
        {"heading", "4", "body", "heading 1", "Jane Doe"},
        {"references", "c0", "reference", "body", "Adams"},
        {"references", "c1", "reference", "body", "Baker"},
        {"caption", "9", "caption", "body", "Fig. Pulse sensor"},
    };
    // The last row belongs to another paper. It must neither excuse the caption found in this one,
    // though reading and index are the same, nor be called stale because this paper does not show
    // it.
    const std::vector<Known> known = {
        {"APA__a", "heading", "4", "a name read as a heading"},
        {"APA__a", "references", "2 rows", "a list in a content control"},
        {"APA__a", "title", "0", "no longer seen"},
        {"APA__b", "caption", "9", "another paper's row"},
    };
    // The stale entries are pointers to Known rows, so the list passed in has to outlive the
    // result. It is a named variable here for that reason, and KNOWN lasts for the whole program.
    const KnownMatch m = match_known("APA__a", found, known);
    ASSERT_EQ(m.unlisted.size(), 1u);
    EXPECT_EQ(m.unlisted[0].reading, "caption");
    ASSERT_EQ(m.stale.size(), 1u);
    // The row's reading is a C string, so it is compared by its characters; a plain equality check
    // would compare two addresses.
    EXPECT_STREQ(m.stale[0]->reading, "title");
    // A count that no longer holds is stale too.
    const KnownMatch fewer = match_known("APA__a", {found[0], found[1]}, known);
    // With a single reference disagreement left, “2 rows” no longer holds, so that row is stale
    // beside the title's. It then excuses nothing, and the one reference left counts as unlisted.
    // The heading at 4 is still matched by its index.
    EXPECT_EQ(fewer.stale.size(), 2u);
    EXPECT_EQ(fewer.unlisted.size(), 1u);
}

// ---- the real papers

std::string row(const std::string& document, const Disagreement& d, const std::string& reason) {
    // Quotes and backslashes get a backslash before them, so the result is a valid C++ string
    // literal. Going byte by byte does no harm to the Chinese text in the reasons, since no byte
    // of a multi-byte UTF-8 character equals either of the two.
    auto quoted = [](const std::string& s) {
        std::string out = "\"";
        for (char c : s) out += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
        return out + "\"";
    };
    // The line has the shape of an entry of KNOWN, with the disagreement described in a trailing
    // comment, so it can be pasted into that list. Each disagreement gives its own line with its
    // own index, even where the list covers several with one count.
    return "    {" + quoted(document) + ", " + quoted(d.reading) + ", " + quoted(d.index) + ", " + quoted(reason) +
           "},  // " + describe(d) + "\n";
}

// The papers are taken in shares of about equal weight, each its own test,
// so that the shares run side by side: every paper falls in exactly one,
// and each share holds the known rows of its own papers (a row of a paper
// without labels, and labels of a paper not in the corpus, are the first
// share's to find). Each share prints the disagreements of its papers.
constexpr std::size_t PAPER_SHARES = 6;

// The parameter is the number of the share, counted from 0. It carries no state, so the shares can
// run in any order or in separate processes.
class PaperLabelsShare : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PaperLabelsShare, EveryLabelledPaperReadsAsItsLabelsSay) {
    const fs::path dir = mq::testing::corpus_dir();
    // Where the corpus is not on the machine the test is skipped and not failed. A corpus
    // directory that is there but holds no papers is another matter and fails below.
    if (!fs::is_directory(dir)) GTEST_SKIP() << "no corpus at " << dir << " (set MQ_CORPUS_DIR)";
    std::vector<fs::path> corpus;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // rfind with start 0 can match only at the beginning, so this tests for the prefix without
        // searching the rest of the name. Other files of the shared corpus are passed over.
        if (name.rfind("paper__", 0) == 0 && e.path().extension() == ".docx") corpus.push_back(e.path());
    }
    // The directory gives its entries in no set order. Each share works out its part from this
    // list on its own, so the order has to be the same in each of them; otherwise a paper could
    // fall in two shares or in none.
    std::sort(corpus.begin(), corpus.end());
    ASSERT_FALSE(corpus.empty()) << "no paper__ documents in " << dir;
    const std::vector<fs::path> papers = mq::testing::corpus_share(corpus, GetParam(), PAPER_SHARES);

    // These two checks concern the label files and the known rows as a whole and not the papers of
    // one share. Run in one share, each problem is reported once and not six times.
    if (GetParam() == 0) {
        // A directory_iterator throws on a directory that does not exist, so its presence is
        // checked first.
        if (fs::is_directory(LABELS))
            for (const auto& e : fs::directory_iterator(LABELS)) {
                const fs::path paper = dir / ("paper__" + e.path().stem().string() + ".docx");
                EXPECT_TRUE(fs::exists(paper)) << e.path().filename() << " labels a paper not in the corpus";
            }
        // A paper without labels is passed over in the loop below before its known rows are
        // matched, so a row left for such a paper would never be found stale there. This check
        // finds it.
        for (const Known& k : KNOWN)
            EXPECT_TRUE(fs::exists(LABELS / (std::string(k.document) + ".txt")))
                << "a known row of " << k.document << ", which has no labels";
    }

    std::string table, unlabelled;
    // This decides only the words in the heading of the printed table. Whether the test passes
    // rests on the failures added along the way, and a stale row turns it false just as an
    // unlisted disagreement does.
    bool agrees = true;
    for (const fs::path& paper : papers) {
        // Cutting off “paper__” leaves the name that the label file and the known rows share:
        // “paper__APA-Student__conference-paper-data-study.docx” gives
        // “APA-Student__conference-paper-data-study”.
        const std::string stem = paper.stem().string().substr(std::string("paper__").size());
        // The guide is what stands before the first double underscore, here “APA-Student”. Single
        // hyphens belong to it, so a paper's file name must keep the double underscore after the
        // guide, or the whole stem would be taken for the key.
        const std::string guide = stem.substr(0, stem.find("__"));
        const fs::path list = LABELS / (stem + ".txt");
        if (!fs::exists(list)) {
            unlabelled += "  " + stem + "\n";
            continue;
        }
        // Until the end of this turn of the loop, each failure also prints the paper and its
        // guide, which matters because one test goes through many papers.
        SCOPED_TRACE(paper.filename().string() + " --spec " + guide);
        const LabelFile file = parse_labels(slurp(list));
        // A bad label line fails the test but does not stop it: the paper is still compared by the
        // labels that were read, so one run shows both kinds of problem.
        for (const std::string& e : file.errors) ADD_FAILURE() << list.filename().string() << ": " << e;
        std::vector<Disagreement> found;
        // An exception from one paper would otherwise end the test and leave the rest of the share
        // unread. The paper is reported and skipped, which also skips its known rows: with no
        // readings, each of them would wrongly seem no longer seen.
        try {
            found = compare(file, read(paper.string(), guide), content_control_texts(paper.string()));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "cannot read " << paper.filename().string() << ": " << e.what();
            continue;
        }
        const KnownMatch m = match_known(stem, found, KNOWN);
        // All disagreements go into the table, the known ones too, so the printed list shows the
        // present state in full and can replace the paper's rows in KNOWN.
        for (const Disagreement& d : found) {
            // This stands in the printed row when no known row fits, and marks where a reason has
            // to be written before the row is added to the list.
            std::string reason = "TODO: why";
            // This search only finds a text to print. It takes a “rows” entry for any disagreement
            // of the same reading without checking the count, so a reason may be printed beside a
            // disagreement that match_known still reports as unlisted. If several rows fit, the
            // last one's reason is kept.
            for (const Known& k : KNOWN)
                if (stem == k.document && d.reading == k.reading &&
                    (d.index == k.index_or_count || std::string(k.index_or_count).ends_with(" rows")))
                    reason = k.reason;
            table += row(stem, d, reason);
        }
        // Each unlisted disagreement is a failure of its own, and the loop goes on, so one run
        // names them all.
        for (const Disagreement& d : m.unlisted) {
            agrees = false;
            ADD_FAILURE() << stem << ": " << describe(d);
        }
        // The reason is printed with the stale row, so that a maintainer can see which behaviour
        // has changed before taking the row out or correcting its count.
        for (const Known* k : m.stale) {
            agrees = false;
            ADD_FAILURE() << stem << ": the known row " << k->reading << " " << k->index_or_count
                          << " is no longer seen (" << k->reason << ")";
        }
    }
    // A paper without labels only appears in the output and does not fail the test, so papers can
    // be added to the corpus before someone has labelled them.
    if (!unlabelled.empty()) std::cout << "papers without labels yet:\n" << unlabelled;
    if (!table.empty()) std::cout << "the disagreements as they stand (" << (agrees ? "all known" : "some unlisted") << "):\n" << table;
}

// The end of Range is not included, so the shares run from 0 to 5. The same constant gives the
// number of shares to corpus_share; if the two differed, some papers would be read by no test, or
// a share would be asked for that does not exist.
INSTANTIATE_TEST_SUITE_P(PaperLabels, PaperLabelsShare, ::testing::Range<std::size_t>(0, PAPER_SHARES));

}  // namespace
}  // namespace mq::cli::labels

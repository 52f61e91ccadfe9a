// `check --json` on papers whose formatting lives where Word keeps it: fonts
// in the document defaults and the theme, indents in base styles and
// numbering levels, and a reference heading that an earlier heading only
// names. The findings are the ones the paper gets when the same formatting is
// written on every paragraph and run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>
#include <nlohmann/json.hpp>
#include <string>

#include "cli_test_support.h"
#include "docx/document.h"
#include "docx/opc.h"
#include "support/docx_builder.h"

namespace mq::cli {
namespace {

using nlohmann::ordered_json;
using testing::ProgramResult;

// The major and minor typefaces differ, so a reader that follows the wrong one reports "Calibri
// Light" and misses the "Calibri" the tests expect. The papers refer to the minor font through
// `minorHAnsi`.
const char* const kTheme =
    "<a:theme xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" name=\"Office\">"
    "<a:themeElements><a:fontScheme name=\"Office\">"
    "<a:majorFont><a:latin typeface=\"Calibri Light\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:majorFont>"
    "<a:minorFont><a:latin typeface=\"Calibri\"/><a:ea typeface=\"\"/><a:cs typeface=\"\"/></a:minorFont>"
    "</a:fontScheme></a:themeElements></a:theme>";

// Both arguments are pasted in unescaped: `text` must hold no raw `<` or `&`, and `rpr` is the
// inner XML of w:rPr, not the element itself. With no `rpr` the element is left out, so the run
// depends wholly on its style, the document defaults and the theme.
std::string run(const std::string& text, const std::string& rpr = {}) {
    return "<w:r>" + (rpr.empty() ? std::string() : "<w:rPr>" + rpr + "</w:rPr>") +
           "<w:t xml:space=\"preserve\">" + text + "</w:t></w:r>";
}
// `runs` is finished XML from run(), and `ppr` is the inner XML of w:pPr, which has to come before
// the runs. A paragraph given no `ppr` has no direct formatting, which is what the inheritance
// tests rely on.
std::string para(const std::string& runs, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? std::string() : "<w:pPr>" + ppr + "</w:pPr>") + runs + "</w:p>";
}
// Belongs first in the `ppr` passed to para(), because w:pStyle is the first child the schema
// allows in w:pPr.
std::string pstyle(const std::string& id) { return "<w:pStyle w:val=\"" + id + "\"/>"; }
// `inner` lands right after w:name, so it has to follow the schema order from there: w:basedOn,
// then w:pPr, then w:rPr. `attrs` is raw attribute text, such as the `w:default="1"` that makes
// Normal the style of paragraphs naming none.
std::string style(const std::string& id, const std::string& name, const std::string& inner,
                  const std::string& attrs = {}) {
    return "<w:style w:type=\"paragraph\" w:styleId=\"" + id + "\"" + (attrs.empty() ? "" : " " + attrs) +
           "><w:name w:val=\"" + name + "\"/>" + inner + "</w:style>";
}

// US Letter with one-inch margins, in twentieths of a point: 12240 / 1440 = 8.5 in by 15840 / 1440
// = 11 in. The section properties must be the last child of the body, so each paper appends this
// after its paragraphs.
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

class RenderedReading : public ::testing::Test {
protected:
    ordered_json check(const std::string& bytes, const std::string& spec) {
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before the program opens it.
        std::ofstream(dir_ / "paper.docx", std::ios::binary) << bytes;
        const ProgramResult r = testing::run_program("check paper.docx --json --spec " + spec, dir_.path());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return ordered_json::parse(r.out);
    }
    // `fix --json` of `bytes` for `spec` into fixed.docx; the JSON it prints.
    ordered_json fix(const std::string& bytes, const std::string& spec) {
        std::ofstream(dir_ / "paper.docx", std::ios::binary) << bytes;
        return fix_file("paper.docx", spec, "fixed.docx");
    }
    // Takes the name of a file already in `dir_` instead of bytes, so a fixed copy can be fixed a
    // second time under another output name. Status and stderr are checked without stopping;
    // output that is not JSON makes the parse throw, which also fails the test.
    ordered_json fix_file(const std::string& in, const std::string& spec, const std::string& out) {
        const ProgramResult r =
            testing::run_program("fix " + in + " --json --spec " + spec + " --out " + out, dir_.path());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return ordered_json::parse(r.out);
    }
    std::string copy(const std::string& name) const { return testing::read_bytes(dir_ / name); }
    testing::TempDir dir_;
};

// Returns a copy of the first finding with this dimension, so the result outlives a temporary
// report.
ordered_json finding(const ordered_json& report, const std::string& dimension) {
    for (const auto& f : report["findings"])
        if (f["dimension"] == dimension) return f;
    // This failure does not stop the test. The caller gets a null JSON value, and comparing one of
    // its keys with an expected string cannot pass either.
    ADD_FAILURE() << "no finding for " << dimension;
    return {};
}

// An APA paper in Calibri 11: either only the theme names the font (through
// the document defaults, as Word's own blank document does) or every run
// names it.
// With `theme_on_runs`, every run names the theme font itself, as Word
// writes a run whose font was picked from the theme fonts.
std::string calibri_paper(bool only_in_theme, bool theme_on_runs = false) {
    // This one string feeds both the document defaults and, with `theme_on_runs`, the runs. It is
    // empty unless `only_in_theme` is set, so `theme_on_runs` has meaning only together with that
    // flag; without it no font would be named anywhere.
    const std::string fonts = only_in_theme
                                  ? "<w:rFonts w:asciiTheme=\"minorHAnsi\" w:hAnsiTheme=\"minorHAnsi\" "
                                    "w:eastAsiaTheme=\"minorEastAsia\" w:cstheme=\"minorBidi\"/>"
                                  : "";
    // Three papers come out of this choice: (true, true) puts the theme reference on each run,
    // (true, false) leaves the runs bare so the defaults decide, and (false, false) writes Calibri
    // on each run while the defaults name no font.
    const std::string own = theme_on_runs   ? fonts
                            : only_in_theme ? ""
                                            : "<w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/>";
    // Sizes are in half-points, so 22 is 11 pt. With the `auto` rule a line value counts in 240ths
    // of a line, so 480 / 240 gives double spacing. Both sit in the defaults for each variant,
    // which leaves the font as the only difference.
    const std::string styles =
        "<w:docDefaults><w:rPrDefault><w:rPr>" + fonts +
        "<w:sz w:val=\"22\"/></w:rPr></w:rPrDefault><w:pPrDefault><w:pPr><w:spacing w:after=\"0\" "
        "w:line=\"480\" w:lineRule=\"auto\"/></w:pPr></w:pPrDefault></w:docDefaults>" +
        style("Normal", "Normal", "", "w:default=\"1\"") +
        style("Heading1", "heading 1",
              "<w:basedOn w:val=\"Normal\"/><w:pPr><w:jc w:val=\"center\"/><w:outlineLvl w:val=\"0\"/></w:pPr>"
              "<w:rPr><w:b/></w:rPr>");
    std::string body = para(run("Introduction", own), pstyle("Heading1"));
    for (const char* text : kBody) body += para(run(text, own), "<w:ind w:firstLine=\"720\"/>");
    // The break is a paragraph property, so the reference list starts on a new page without an
    // extra empty paragraph.
    body += para(run("References", own), pstyle("Heading1") + "<w:pageBreakBefore/>");
    // A left indent of 720 with an equal hanging value puts the first line back at the margin and
    // the later lines at 0.5 in.
    body += para(run("Adams, J. (2019). Sleep and memory. Journal of Study, 4(2), 10-20.", own),
                 "<w:ind w:left=\"720\" w:hanging=\"720\"/>");
    body += para(run("Brown, K. (2021). Reading in the evening. Press of the College.", own),
                 "<w:ind w:left=\"720\" w:hanging=\"720\"/>");
    mq::testing::DocxBuilder b;
    b.body(body + kSection).styles(styles);
    // Theme names such as `minorHAnsi` resolve only through this part and its relationship. The
    // paper that names Calibri on its runs has no theme to fall back on.
    if (only_in_theme)
        b.part("/word/theme/theme1.xml", "application/vnd.openxmlformats-officedocument.theme+xml", kTheme,
               std::string(docx::reltype::theme));
    return b.bytes();
}

// Both papers look the same in Word, so their whole findings arrays must match, messages and order
// included. Equality alone would also hold if both were misread in the same way, so the checks
// after the loop pin the actual values.
TEST_F(RenderedReading, AFontOnlyInTheThemeIsMeasuredAsTheFontWordShows) {
    const std::string themed = calibri_paper(true);
    const std::string named = calibri_paper(false);
    for (const char* spec : {"APA-Student", "MLA"}) {
        SCOPED_TRACE(spec);
        const ordered_json a = check(themed, spec);
        const ordered_json b = check(named, spec);
        EXPECT_EQ(a["profile"]["font_family"], "Calibri");
        EXPECT_EQ(a["findings"], b["findings"]);
    }
    const ordered_json apa = check(themed, "APA-Student");
    EXPECT_EQ(finding(apa, "font")["actual"], "Calibri");
    EXPECT_EQ(finding(apa, "font_allowlist")["severity"], "pass");
    const ordered_json mla = check(themed, "MLA");
    EXPECT_EQ(finding(mla, "font")["actual"], "Calibri");
}

// As a Markdown-to-Word converter writes it: "First Paragraph" and "Body
// Text" carry no indent of their own; "Body Text" takes it from its base.
// `flush` more paragraphs set their own indent to 0, so that with four the
// paper's indent reads 0.0 and the fix has to write one.
std::string converter_paper(int flush = 0) {
    // The chain is FirstParagraph, BodyText, Indented, Normal, and only Indented sets the 720
    // first-line indent. A reader that stops at the paragraph's style, or one base above
    // FirstParagraph, finds none.
    const std::string styles =
        style("Normal", "Normal", "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>"
                                  "<w:sz w:val=\"24\"/></w:rPr>",
              "w:default=\"1\"") +
        style("Indented", "Indented", "<w:basedOn w:val=\"Normal\"/><w:pPr><w:spacing w:after=\"0\" "
                                      "w:line=\"480\" w:lineRule=\"auto\"/><w:ind w:firstLine=\"720\"/></w:pPr>") +
        style("BodyText", "Body Text", "<w:basedOn w:val=\"Indented\"/>") +
        style("FirstParagraph", "First Paragraph", "<w:basedOn w:val=\"BodyText\"/>");
    std::string body = para(run(kBody[0]), pstyle("FirstParagraph"));
    body += para(run(kBody[1]), pstyle("BodyText")) + para(run(kBody[2]), pstyle("BodyText"));
    // The direct zero overrides the inherited 720. With `flush` at 4 these paragraphs outnumber
    // the three indented ones, and the modulo reuses the texts, so the fourth repeats the first.
    for (int i = 0; i < flush; ++i) body += para(run(kBody[i % 3]), pstyle("BodyText") + "<w:ind w:firstLine=\"0\"/>");
    return mq::testing::DocxBuilder().body(body + kSection).styles(styles).bytes();
}

TEST_F(RenderedReading, AnIndentInABaseStyleTwoLevelsUpIsTheBodyIndent) {
    const ordered_json report = check(converter_paper(), "APA-Student");
    // 720 / 1440 is 0.5, which a double holds exactly, so plain equality is enough here.
    EXPECT_EQ(report["profile"]["first_line_indent_in"], 0.5);
    const ordered_json indent = finding(report, "first_line_indent");
    EXPECT_EQ(indent["severity"], "pass");
    EXPECT_EQ(indent["actual"], "0.5\u2033");
}

// A conference paper whose reference style numbers its entries through a
// list; the numbering level gives the hanging indent.
std::string numbered_references_paper() {
    // The reference style carries only a numId. Its hanging indent is found by going from the
    // style to num 1, then abstractNum 0, then level 0, the level used when the style names none.
    const std::string styles =
        style("Normal", "Normal", "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/>"
                                  "<w:sz w:val=\"20\"/></w:rPr>",
              "w:default=\"1\"") +
        style("Heading1", "heading 1", "<w:basedOn w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>") +
        style("Reference", "references",
              "<w:basedOn w:val=\"Normal\"/><w:pPr><w:numPr><w:numId w:val=\"1\"/></w:numPr></w:pPr>"
              "<w:rPr><w:sz w:val=\"16\"/></w:rPr>");
    // The schema wants each w:abstractNum before any w:num. The bracketed numbers come from
    // w:lvlText, so the entry texts below contain none.
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:start w:val=\"1\"/><w:numFmt "
        "w:val=\"decimal\"/><w:lvlText w:val=\"[%1]\"/><w:pPr><w:ind w:left=\"360\" w:hanging=\"360\"/></w:pPr>"
        "</w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
    std::string body = para(run("I. Introduction"), pstyle("Heading1"));
    for (const char* text : kBody) body += para(run(text));
    body += para(run("References"), pstyle("Heading1"));
    body += para(run("A. Adams, \u201cSleep and memory,\u201d J. Study, vol. 4, pp. 10\u201320, 2019."),
                 pstyle("Reference"));
    body += para(run("K. Brown, Reading in the Evening. New York, NY, USA: College Press, 2021."),
                 pstyle("Reference"));
    return mq::testing::DocxBuilder().body(body + kSection).styles(styles).numbering(numbering).bytes();
}

// Neither the entries nor their style has a w:ind, so the expected 360 / 1440 = 0.25 in can come
// only from the numbering level.
TEST_F(RenderedReading, ReferencesNumberedByAListHangAsTheirNumberingLevelSays) {
    const ordered_json report = check(numbered_references_paper(), "IEEE-Conference");
    EXPECT_EQ(report["profile"]["reference_hanging_indent_in"], 0.25);
    const ordered_json hang = finding(report, "reference_hanging_indent");
    EXPECT_EQ(hang["severity"], "pass");
    EXPECT_EQ(hang["actual"], "0.25\u2033");
}

// Four ordinary paragraphs follow the first heading and two entries follow the second. Starting
// the list at the first heading would count body text as entries and miss the expected 2.
TEST_F(RenderedReading, AnEarlierHeadingThatOnlyNamesReferencesIsNotTheReferenceList) {
    const std::string styles =
        style("Normal", "Normal", "", "w:default=\"1\"") +
        style("Heading1", "heading 1", "<w:basedOn w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>");
    std::string body = para(run("How to Cite References"), pstyle("Heading1"));
    body += para(run("Cite a book as Adams (2019) does, with the year in parentheses after the name."));
    for (const char* text : kBody) body += para(run(text));
    body += para(run("References"), pstyle("Heading1"));
    body += para(run("Adams, J. (2019). Sleep and memory. Journal of Study, 4(2), 10-20."));
    body += para(run("Brown, K. (2021). Reading in the evening. Press of the College."));
    const ordered_json report =
        check(mq::testing::DocxBuilder().body(body + kSection).styles(styles).bytes(), "APA-Student");
    EXPECT_EQ(report["profile"]["reference_entries"], 2);
    const std::string message = finding(report, "reference")["message"];
    EXPECT_NE(message.find("(2 entries)"), std::string::npos) << message;
}

// The body paragraphs in one of `styles` whose own w:pPr carries a w:ind.
int indented_in(const std::string& bytes, const std::vector<std::string>& styles) {
    // Looks at the paragraph's own properties and resolves no styles, so an inherited indent is
    // not counted, while a direct w:ind is counted whatever its value, even zero.
    docx::Document doc = docx::Document::open_bytes(bytes);
    int count = 0;
    for (const docx::Paragraph& p : doc.paragraphs()) {
        const auto id = p.ppr().child(docx::w("pStyle")).attr(docx::w("val")).value_or("");
        if (std::find(styles.begin(), styles.end(), id) != styles.end() && p.ppr().child(docx::w("ind"))) ++count;
    }
    return count;
}

// A fixed copy re-checks clean for the body font and alignment, and fixing it
// again changes neither: the writers compare with the fonts and alignment
// the checker reads, theme fonts and document defaults included.
TEST_F(RenderedReading, AFixedCopyRechecksCleanForFontAndAlignment) {
    const std::string sample = testing::read_bytes(MQ_SOURCE_DIR "/examples/sample-paper.docx");
    const struct {
        const char* label;
        std::string bytes;
    } papers[] = {{"sample paper", sample},
                  {"Calibri in the theme", calibri_paper(true)},
                  {"theme font on every run", calibri_paper(true, true)}};
    for (const auto& paper : papers) {
        for (const char* spec : {"APA-Student", "MLA"}) {
            SCOPED_TRACE(std::string(paper.label) + ", " + spec);
            const ordered_json first = fix(paper.bytes, spec);
            // Must be fatal: all passes share one directory, so a fixed.docx from an earlier pass
            // could otherwise be rechecked in place of this one.
            ASSERT_EQ(first["mode"], "fix");
            // check() writes the copy out as paper.docx, which leaves fixed.docx untouched as
            // input for the second fix.
            const ordered_json recheck = check(copy("fixed.docx"), spec);
            for (const char* dimension : {"font", "alignment"})
                EXPECT_EQ(finding(recheck, dimension)["severity"], "pass") << dimension << ": " << finding(recheck, dimension);
            const ordered_json second = fix_file("fixed.docx", spec, "twice.docx");
            // A second run may report another mode. If it still fixes something, that may concern
            // other properties, but the font and the alignment must not be among those applied.
            if (second["mode"] == "fix") {
                EXPECT_FALSE(second["summary"]["applied"].contains("font_family")) << second["summary"];
                EXPECT_FALSE(second["summary"]["applied"].contains("body_alignment")) << second["summary"];
            }
        }
    }
}

// Where Word already shows the wanted indent, from a base style or a
// numbering level, the fixed copy carries no w:ind of its own.
TEST_F(RenderedReading, NoIndentIsWrittenWhereWordShowsTheWantedOne) {
    const struct {
        std::string bytes;
        const char* spec;
        std::vector<std::string> styles;  // of the paragraphs that show the wanted indent
    } papers[] = {{converter_paper(), "APA-Student", {"FirstParagraph", "BodyText"}},
                  {numbered_references_paper(), "IEEE-Conference", {"Reference"}}};
    for (const auto& paper : papers) {
        SCOPED_TRACE(paper.spec);
        const ordered_json fixed = fix(paper.bytes, paper.spec);
        // fixed.docx is read only when this pass reports a fix; otherwise the input itself is
        // counted, not a copy left by the previous paper. Neither input has a direct w:ind in
        // these styles, so a count above zero means the fix added one.
        const std::string written = fixed["mode"] == "fix" ? copy("fixed.docx") : paper.bytes;
        EXPECT_EQ(indented_in(written, paper.styles), 0);
    }

    // When the fix does write the indent, the paragraphs that already show it
    // keep their w:pPr; the four flush ones get 0.5 in.
    const ordered_json fixed = fix(converter_paper(4), "APA-Student");
    ASSERT_EQ(fixed["mode"], "fix");
    EXPECT_EQ(fixed["summary"]["applied"]["first_line_indent_in"], 0.5) << fixed["summary"];
    docx::Document doc = docx::Document::open_bytes(copy("fixed.docx"));
    // Counts the direct indents in the whole document. The input has exactly four, all zero, so
    // four with the value 720 means those were changed and the three inheriting paragraphs gained
    // none.
    int written = 0;
    for (const docx::Paragraph& p : doc.paragraphs()) {
        const docx::Element ind = p.ppr().child(docx::w("ind"));
        if (!ind) continue;
        ++written;
        EXPECT_EQ(ind.attr(docx::w("firstLine")), "720");
    }
    EXPECT_EQ(written, 4);
    EXPECT_EQ(finding(check(copy("fixed.docx"), "APA-Student"), "first_line_indent")["severity"], "pass");
}

// The last argument picks the program to run in place of the default. A tool that took its first
// argument as the output path would leave a file called `--help` in the directory, hence the check
// on the disk as well as on the output.
TEST(SamplePaperTool, HelpPrintsTheUsageAndWritesNothing) {
    testing::TempDir dir;
    const ProgramResult r = testing::run_program("--help", dir.path(), "make_sample_paper");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "usage: make_sample_paper OUT.docx\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "--help"));
    // A lone option is no valid output name either: it must end with status 2, unlike the 0 for
    // help, and again create no file of that name.
    const ProgramResult bad = testing::run_program("--out", dir.path(), "make_sample_paper");
    EXPECT_EQ(bad.status, 2);
    EXPECT_FALSE(std::filesystem::exists(dir / "--out"));
}

}  // namespace
}  // namespace mq::cli

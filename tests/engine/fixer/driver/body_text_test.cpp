// What a fix treats as body text, through fix_docx on small papers: lines the
// author centred, list items, code, tracked insertions, text in a heading
// style by mistake, inherited character-unit indents and tab-led lines. Each
// paper is one a fix used to make look worse than its author left it.
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "docx/document.h"
#include "driver_fixtures.h"
#include "fixed_paper.h"
#include "engine/checker/run_check.h"
#include "engine/fixer/driver/fix_docx.h"
#include "engine/formatting/effective.h"
#include "engine/questionnaire/build_target.h"
#include <nlohmann/json.hpp>

#include "core/json.h"
#include "core/text.h"
#include "support/docx_builder.h"
#include "support/render.h"

namespace mq::engine::fixer {
namespace {

using docx::w;
using mq::testing::DocxBuilder;
using testing::expect_drawn_like_the_original;
using testing::finding_for;
using testing::fix;
using testing::Fixed;
using testing::ind;
using testing::run;
using testing::sentence;
namespace render = mq::testing::render;

std::string para(const std::string& content, const std::string& ppr = {}) { return testing::para_of(content, ppr); }

// Normal: justified, first line 0.5 in, Times New Roman 12 pt.
const std::string NORMAL =
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
    "<w:pPr><w:ind w:firstLine=\"720\"/><w:jc w:val=\"both\"/></w:pPr>"
    "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"24\"/></w:rPr></w:style>";

std::optional<std::string> jc(const docx::Paragraph& p) { return p.ppr().child(w("jc")).attr(w("val")); }

TargetProfile body_target() {
    TargetProfile t;
    t.spec_key = "APA-Student";
    t.page = mq::Map{{"font_family", "Times New Roman"}, {"font_size_pt", 12},         {"line_spacing", 2.0},
                     {"body_alignment", "left"},         {"first_line_indent_in", 0.5}};
    return t;
}

const std::vector<std::string> BODY_DIMENSIONS = {"font", "font_size", "line_spacing", "alignment",
                                                  "first_line_indent"};

// An APA student title page has no abstract: its centred lines, before a
// page break, stay centred and lose the inherited 0.5 in indent, which
// would push them off-centre; the justified body below is set flush left.
// A line its style sets between a left and a right indent loses both: with
// the left one alone cleared it would be drawn left of the middle.
TEST(BodyText, CentredTitlePageLinesKeepTheirCentringAndTakeNoIndent) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    const std::string block_style =
        "<w:style w:type=\"paragraph\" w:styleId=\"Block\"><w:name w:val=\"Title Block\"/><w:basedOn w:val=\"Normal\"/>"
        "<w:pPr><w:ind w:left=\"1440\" w:right=\"1440\"/><w:jc w:val=\"center\"/></w:pPr></w:style>";
    std::string body = para(run("The Effects of Sleep on Memory in Students", "<w:b/>"), centred);
    body += para(run("A Study of Two Hundred Students Over Four Weeks"), "<w:pStyle w:val=\"Block\"/>");
    for (const char* line : {"Ana Müller", "Department of Psychology, State University", "PSY 101: Introduction",
                             "Dr. Lee", "March 3, 2024"})
        body += para(run(line), centred);
    body += para("<w:r><w:br w:type=\"page\"/></w:r>");
    body += para(run(sentence(1))) + para(run(sentence(2))) + para(run(sentence(3)));
    // A centred figure caption longer than a title stays centred too.
    body += para(run("Figure 1. Recall scores of the three groups over the four weeks of the study, with the "
                     "standard error of each mean shown as a bar."),
                 centred);
    const Fixed f = fix(DocxBuilder().styles(NORMAL + block_style).body(body), body_target(), BODY_DIMENSIONS);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(formatting::effective_alignment(f.paras[i]), docx::Align::Center) << i;
        EXPECT_EQ(ind(f.paras[i], "firstLine"), "0") << i;
    }
    EXPECT_EQ(ind(f.paras[1], "left"), "0");
    EXPECT_EQ(ind(f.paras[1], "right"), "0");
    for (int i = 8; i < 11; ++i) {
        EXPECT_EQ(jc(f.paras[i]), "left") << i;
        EXPECT_FALSE(f.paras[i].ppr().child(w("ind"))) << i;  // Normal's 0.5 in is the target
    }
    EXPECT_EQ(jc(f.paras[11]), "center");
    EXPECT_TRUE(f.applied.contains("body_alignment"));
    expect_drawn_like_the_original(f);
}

// When most of the body is centred, the body was centred by mistake: every
// line of it is set, short ones too.
TEST(BodyText, ABodyCentredByMistakeIsSetWhole) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    std::string body = para(run("A short line."), centred);
    for (int i = 1; i <= 4; ++i) body += para(run(sentence(i)), centred);
    const Fixed f = fix(DocxBuilder().styles(NORMAL).body(body), body_target(), BODY_DIMENSIONS);
    for (const docx::Paragraph& p : f.paras) EXPECT_EQ(jc(p), "left") << p.text();
}

// A short line set against the right margin (a date, a signature, a
// quotation's source) keeps its place there and takes no body indent; a
// long paragraph set right is running text and is set flush left.
TEST(BodyText, AShortLineSetRightKeepsItsPlace) {
    const std::string right = "<w:jc w:val=\"right\"/>";
    std::string body;
    for (int i = 1; i <= 3; ++i) body += para(run(sentence(i)));
    body += para(run("London, 12 March 2024"), right) + para(run(sentence(4) + " " + sentence(5)), right);
    const Fixed f = fix(DocxBuilder().styles(NORMAL).body(body), body_target(), BODY_DIMENSIONS);
    ASSERT_EQ(f.paras.size(), 5u);
    EXPECT_EQ(jc(f.paras[3]), "right");
    EXPECT_FALSE(f.paras[3].ppr().child(w("ind")).attr(w("firstLine")).value_or("0") == "720");
    EXPECT_EQ(jc(f.paras[4]), "left");
    EXPECT_EQ(jc(f.paras[0]), "left");
}

const std::string NUMBERING =
    "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
    "<w:lvlText w:val=\"%1.\"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"none\"/>"
    "<w:lvlText w:val=\"\"/></w:lvl></w:abstractNum>"
    "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
    "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>";

// A list item's hanging indent is how Word draws its label: no w:ind is
// written on it, numbered or bulleted, while its line spacing and font
// still change. A numbering that draws no label (numId 0, or a level with
// nothing to show) is body text. The check reads the body indent without
// the list items, so the copy passes where the fix set the body.
TEST(BodyText, ListItemsKeepTheirIndentsAndTakeTheRest) {
    const std::string numbering =
        NUMBERING +
        "<w:abstractNum w:abstractNumId=\"2\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
        "<w:lvlText w:val=\"\u2022\"/><w:pPr><w:ind w:left=\"1080\" w:hanging=\"360\"/></w:pPr></w:lvl>"
        "</w:abstractNum><w:num w:numId=\"3\"><w:abstractNumId w:val=\"2\"/></w:num>";
    auto item = [](const std::string& num_id, int n) {
        return para(run(sentence(n), "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/>"),
                    "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"" + num_id + "\"/></w:numPr>");
    };
    // The body is flush left with no indent: the fix gives it 0.5 in.
    const std::string normal =
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
        "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"24\"/></w:rPr>"
        "</w:style>";
    std::string body = para(run(sentence(0))) + para(run(sentence(10)));
    for (int n = 1; n <= 3; ++n) body += item("1", n);
    body += para(run(sentence(11)));
    for (int n = 4; n <= 6; ++n) body += item("3", n);
    body += item("0", 7) + item("2", 8) + para(run(sentence(12)));
    const DocxBuilder paper = DocxBuilder().styles(normal).numbering(numbering).body(body);
    const Fixed f = fix(paper, body_target(), BODY_DIMENSIONS);
    for (int i : {2, 3, 4, 6, 7, 8}) {
        EXPECT_FALSE(f.paras[i].ppr().child(w("ind"))) << i;
        EXPECT_EQ(f.paras[i].ppr().child(w("spacing")).attr(w("line")), "480") << i;
        EXPECT_EQ(f.paras[i].runs()[0].font().name(), "Times New Roman") << i;
    }
    for (int i : {0, 1, 5, 9, 10, 11}) EXPECT_EQ(ind(f.paras[i], "firstLine"), "720") << i;

    // The check of the copy finds the body indent right.
    bool judged = false;
    for (const Finding& finding : run_check(f.out, body_target()).findings) {
        if (finding.dimension == "first_line_indent" || finding.dimension == "first_line_indent_in") {
            judged = true;
            EXPECT_EQ(finding.severity, Severity::pass) << finding.message << ": " << finding.actual;
        }
    }
    EXPECT_TRUE(judged);
    expect_drawn_like_the_original(f);
}

// A further paragraph of a list item stands under the item's text, or as a
// block between its label and its text, its numbering switched off, absent
// or drawing nothing: like the item it keeps its indents and takes the line
// spacing and font. An indented paragraph past the list's text, or one at
// the margin, is body text and takes the body indent. The re-check passes
// the indent either way.
TEST(BodyText, AListItemsFurtherParagraphStaysInItsList) {
    const std::string numbering =
        NUMBERING +
        "<w:abstractNum w:abstractNumId=\"2\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
        "<w:lvlText w:val=\"\u2022\"/><w:pPr><w:ind w:left=\"1080\" w:hanging=\"360\"/></w:pPr></w:lvl>"
        "</w:abstractNum><w:num w:numId=\"3\"><w:abstractNumId w:val=\"2\"/></w:num>"
        "<w:abstractNum w:abstractNumId=\"3\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
        "<w:lvlText w:val=\" \"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl>"
        "</w:abstractNum><w:num w:numId=\"4\"><w:abstractNumId w:val=\"3\"/></w:num>";
    const std::string normal =
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
        "<w:rPr><w:rFonts w:ascii=\"Papyrus\" w:hAnsi=\"Papyrus\"/><w:sz w:val=\"24\"/></w:rPr></w:style>";
    auto numbered = [](const char* id) {
        return std::string("<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"") + id + "\"/></w:numPr>";
    };
    auto left = [](const char* twips) { return std::string("<w:ind w:left=\"") + twips + "\" w:hanging=\"0\"/>"; };
    struct Case {
        const char* label;
        const char* list;  // the items' numId
        std::string ppr;   // of the paragraph after them
        const char* keeps_left;  // a continuation: the left indent it keeps ("": none of its own)
        const char* keeps_hanging = "0";  // null: none
    };
    const Case cases[] = {
        {"numbering switched off", "1", numbered("0") + left("720"), "720"},
        {"a level that draws nothing, indented by it", "1", numbered("4"), ""},
        {"no numbering", "1", left("720"), "720"},
        {"after a bulleted item", "3", left("1080"), "1080"},
        // Its lines at 0.4 in, between the label at 0.25 in and the text at
        // 0.5 in, in the points a strict document writes.
        {"a block under the item, hanging", "1", numbered("0") + "<w:ind w:start=\"28.80pt\" w:hanging=\"14.40pt\"/>",
         "28.80pt", "14.40pt"},
        // Set in past the list's text as a block, it is no running text.
        {"a quote indented past the list's text", "1", "<w:ind w:left=\"1440\" w:right=\"1440\"/>", "1440",
         nullptr},
        {"a body paragraph", "1", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string body = para(run(sentence(0))) + para(run(sentence(1)));
        for (int n = 2; n <= 3; ++n) body += para(run(sentence(n)), numbered(c.list));
        body += para(run(sentence(4)), c.ppr) + para(run(sentence(5)));
        const Fixed f = fix(DocxBuilder().styles(normal).numbering(numbering).body(body), body_target());
        const docx::Paragraph& after = f.paras[4];
        if (c.keeps_left && !*c.keeps_left) {
            EXPECT_FALSE(after.ppr().child(w("ind")));
        } else if (c.keeps_left) {
            EXPECT_EQ(ind(after, "left").value_or(ind(after, "start").value_or("")), c.keeps_left);
            if (c.keeps_hanging)
                EXPECT_EQ(ind(after, "hanging"), c.keeps_hanging);
            else
                EXPECT_FALSE(ind(after, "hanging"));
            EXPECT_FALSE(ind(after, "firstLine"));
        } else {
            EXPECT_EQ(ind(after, "firstLine"), "720");
            EXPECT_EQ(ind(after, "left").value_or("0"), "0");
        }
        EXPECT_EQ(after.ppr().child(w("spacing")).attr(w("line")), "480");
        EXPECT_EQ(after.runs()[0].font().name(), "Times New Roman");
        for (int i : {0, 1, 5}) EXPECT_EQ(ind(f.paras[i], "firstLine"), "720") << i;
        for (const Finding& finding : run_check(f.out, body_target()).findings) {
            if (finding.dimension == "first_line_indent") {
                EXPECT_EQ(finding.severity, Severity::pass) << finding.message << ": " << finding.actual;
            }
        }
        if (&c == &cases[0]) expect_drawn_like_the_original(f);
    }
}

// The check reads the body indent without a list's further paragraphs: a
// paper indented right whose lists hold more of them than it has body
// paragraphs passes, and its fix writes no indent. So with the further
// paragraphs under the item's text, or as a block between its label and its
// text.
TEST(BodyText, AListsFurtherParagraphsDoNotOutvoteTheBodyIndent) {
    for (const std::string further : {"<w:ind w:left=\"720\" w:hanging=\"0\"/>", "<w:ind w:left=\"576\" w:hanging=\"288\"/>"}) {
        SCOPED_TRACE(further);
        std::string body = para(run(sentence(0))) + para(run(sentence(1)));
        for (int n = 2; n <= 4; ++n)
            body += para(run(sentence(n)), "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>") +
                    para(run(sentence(n + 10)), "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"0\"/></w:numPr>" + further);
        const DocxBuilder paper = DocxBuilder().styles(NORMAL).numbering(NUMBERING).body(body);
        const std::string in = mq::testing::temp_path("lists.docx");
        paper.write(in);
        bool judged = false;
        for (const Finding& finding : run_check(in, body_target()).findings)
            if (finding.dimension == "first_line_indent") {
                judged = true;
                EXPECT_EQ(finding.severity, Severity::pass) << finding.message << ": " << finding.actual;
            }
        EXPECT_TRUE(judged);
        const Fixed f = fix(paper, body_target());
        EXPECT_FALSE(f.applied.contains("first_line_indent_in"));
        const std::string left = further.substr(further.find("left=\"") + 6, 3);
        for (std::size_t i = 3; i < f.paras.size(); i += 2) EXPECT_EQ(ind(f.paras[i], "left"), left) << i;
    }
}

// Chinese styles indent in characters, and those win over w:firstLine: the
// written length comes with the character form set to 0. A line that opens
// with a tab is drawn indented already and gets no indent on top.
TEST(BodyText, InheritedCharacterIndentsAreSettledAndTabLedLinesLeftAlone) {
    const std::string styles =
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
        "<w:pPr><w:ind w:firstLineChars=\"200\" w:firstLine=\"480\"/></w:pPr></w:style>";
    const std::string body = para(run(sentence(1))) + para("<w:r><w:tab/><w:t>" + sentence(2) + "</w:t></w:r>");
    const Fixed f = fix(DocxBuilder().styles(styles).body(body), body_target(), {"first_line_indent"});
    EXPECT_EQ(ind(f.paras[0], "firstLine"), "720");
    EXPECT_EQ(ind(f.paras[0], "firstLineChars"), "0");
    EXPECT_FALSE(f.paras[1].ppr().child(w("ind")));
}

// Code keeps its font and layout: a code paragraph style keeps indent,
// spacing and line spacing; monospaced runs and code character styles keep
// their font beside body text that takes the body font.
TEST(BodyText, CodeKeepsItsFontAndLayout) {
    const std::string styles =
        NORMAL +
        "<w:style w:type=\"paragraph\" w:styleId=\"SourceCode\"><w:name w:val=\"Source Code\"/>"
        "<w:pPr><w:spacing w:line=\"240\" w:lineRule=\"auto\"/><w:ind w:left=\"360\" w:firstLine=\"0\"/></w:pPr>"
        "<w:rPr><w:rFonts w:ascii=\"Consolas\" w:hAnsi=\"Consolas\"/></w:rPr></w:style>"
        "<w:style w:type=\"character\" w:styleId=\"VerbatimChar\"><w:name w:val=\"Verbatim Char\"/></w:style>";
    const std::string body =
        para(run("Call ", "<w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/>") +
             run("print(x)", "<w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Courier New\"/>") + run(" or ") +
             run("ls -l", "<w:rStyle w:val=\"VerbatimChar\"/>") + run(" " + sentence(1))) +
        para(run("for i in range(10):"), "<w:pStyle w:val=\"SourceCode\"/>");
    TargetProfile t = body_target();
    t.page["font_family"] = "Arial";
    const Fixed f = fix(DocxBuilder().styles(styles).body(body), t, BODY_DIMENSIONS);
    const std::vector<docx::Run> runs = f.paras[0].runs();
    EXPECT_EQ(runs[0].font().name(), "Arial");
    EXPECT_EQ(runs[1].font().name(), "Courier New");
    EXPECT_FALSE(runs[3].rpr().child(w("rFonts")));
    const docx::Paragraph& code = f.paras[1];
    EXPECT_FALSE(code.ppr().child(w("spacing")));
    EXPECT_FALSE(code.ppr().child(w("ind")));
    EXPECT_FALSE(code.ppr().child(w("jc")));
    EXPECT_FALSE(code.runs()[0].rpr().child(w("rFonts")));
    expect_drawn_like_the_original(f);
}

// Sample text in a style for it keeps its font, by the style's name or by
// the monospaced font the style sets.
TEST(BodyText, SampleTextInAStyleForCodeKeepsItsFont) {
    struct Case {
        const char* name;
        const char* font;  // the style's, or none
    };
    for (const Case& c : {Case{"Plain Text", nullptr}, Case{"macro", nullptr}, Case{"Sample", "Courier"}}) {
        SCOPED_TRACE(c.name);
        const std::string rpr =
            c.font ? std::string("<w:rPr><w:rFonts w:ascii=\"") + c.font + "\" w:hAnsi=\"" + c.font + "\"/></w:rPr>"
                   : std::string();
        const std::string styles = NORMAL + "<w:style w:type=\"paragraph\" w:styleId=\"S\"><w:name w:val=\"" +
                                   c.name + "\"/><w:basedOn w:val=\"Normal\"/>" + rpr + "</w:style>";
        const std::string body = para(run(sentence(1))) + para(run("Text"), "<w:pStyle w:val=\"S\"/>") +
                                 para(run(sentence(2)));
        TargetProfile t = body_target();
        t.page["font_family"] = "Arial";
        const Fixed f = fix(DocxBuilder().styles(styles).body(body), t, BODY_DIMENSIONS);
        EXPECT_EQ(f.paras[0].runs()[0].font().name(), "Arial");
        EXPECT_FALSE(f.paras[1].runs()[0].rpr().child(w("rFonts")));
    }
}

// A paper set throughout in a monospaced font is no code: the check judges
// its font and the fix sets the body font, while a code character style
// still marks code and keeps its font. A short line set larger than the
// text keeps its size: at the body's it would no longer stand out.
TEST(BodyText, AMonospacedBodyIsNoCode) {
    const std::string styles =
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
        "<w:rPr><w:rFonts w:ascii=\"Liberation Mono\" w:hAnsi=\"Liberation Mono\"/><w:sz w:val=\"24\"/></w:rPr>"
        "</w:style>"
        "<w:style w:type=\"character\" w:styleId=\"VerbatimChar\"><w:name w:val=\"Verbatim Char\"/>"
        "<w:rPr><w:rFonts w:ascii=\"Courier New\" w:hAnsi=\"Courier New\"/></w:rPr></w:style>";
    const std::string body = para(run(sentence(1))) + para(run(sentence(2)) + run(" ls -l", "<w:rStyle w:val=\"VerbatimChar\"/>")) +
                             para(run(sentence(3))) + para(run("PROBLEM DATA", "<w:sz w:val=\"30\"/>")) +
                             para(run(sentence(4)));
    const DocxBuilder paper = DocxBuilder().styles(styles).body(body);
    const std::string in = mq::testing::temp_path("monospaced.docx");
    paper.write(in);
    bool judged = false;
    for (const Finding& finding : run_check(in, body_target()).findings)
        if (finding.dimension == "font") {
            judged = true;
            EXPECT_NE(finding.severity, Severity::pass) << finding.message << ": " << finding.actual;
        }
    EXPECT_TRUE(judged);
    const Fixed f = fix(paper, body_target(), BODY_DIMENSIONS);
    const formatting::DocumentFonts fonts = formatting::DocumentFonts::of(f.paras[0]);
    for (int i : {0, 1, 2})
        EXPECT_EQ(formatting::effective_font_name(f.paras[i], f.paras[i].runs()[0], fonts), "Times New Roman") << i;
    EXPECT_EQ(formatting::effective_font_name(f.paras[1], f.paras[1].runs()[1], fonts), "Courier New");
    // The line set larger than the text, a heading no reading took, takes
    // the body font and keeps its size.
    EXPECT_EQ(formatting::effective_font_name(f.paras[3], f.paras[3].runs()[0], fonts), "Times New Roman");
    EXPECT_EQ(f.paras[3].runs()[0].rpr().child(w("sz")).attr(w("val")), "30");
}

// Text typed with Track Changes on is text: its runs take the body font and
// size, and a paragraph wholly inserted is no blank line. Deleted text stays.
TEST(BodyText, TrackedInsertionsAreFormattedDeletionsAreNot) {
    const std::string arial = "<w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/><w:sz w:val=\"20\"/>";
    const std::string ins = "<w:ins w:id=\"1\" w:author=\"A\" w:date=\"2024-01-01T00:00:00Z\">";
    const std::string body =
        para(run(sentence(1), arial) + ins + run(" added words", arial) + "</w:ins>" +
             "<w:del w:id=\"2\" w:author=\"A\" w:date=\"2024-01-01T00:00:00Z\"><w:r><w:rPr>" + arial +
             "</w:rPr><w:delText xml:space=\"preserve\"> gone</w:delText></w:r></w:del>") +
        para(ins + run(sentence(2), arial) + "</w:ins>");
    const Fixed f = fix(DocxBuilder().styles(NORMAL).body(body), body_target(), BODY_DIMENSIONS);
    const docx::Element inserted = f.paras[0].element().child(w("ins")).child(w("r"));
    EXPECT_EQ(docx::Run(inserted, nullptr).font().name(), "Times New Roman");
    EXPECT_EQ(inserted.child(w("rPr")).child(w("sz")).attr(w("val")), "24");
    const docx::Element deleted = f.paras[0].element().child(w("del")).child(w("r"));
    EXPECT_EQ(docx::Run(deleted, nullptr).font().name(), "Arial");
    EXPECT_EQ(f.paras[1].ppr().child(w("spacing")).attr(w("line")), "480");
    EXPECT_EQ(docx::Run(f.paras[1].element().child(w("ins")).child(w("r")), nullptr).font().name(),
              "Times New Roman");
    expect_drawn_like_the_original(f);
}

// A long paragraph in a Heading 2 style is text in the wrong style: the
// heading format (italic for level 2) and the body format both pass it by.
// One that opens with a bold heading set apart from its text is a run-in
// heading: the opening runs alone take the heading's format.
TEST(BodyText, ALongParagraphInAHeadingStyleKeepsItsOwnFormatting) {
    const std::string styles =
        NORMAL +
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading2\"><w:name w:val=\"heading 2\"/>"
        "<w:pPr><w:outlineLvl w:val=\"1\"/></w:pPr></w:style>";
    std::string long_text;
    for (int i = 0; i < 3; ++i) long_text += sentence(i) + " ";
    const std::string h2 = "<w:pStyle w:val=\"Heading2\"/>";
    const std::string run_in = para(run("Sleep and recall.", "<w:b/>") + run(" ") + run(long_text), h2);
    const std::string body = para(run(sentence(9))) + para(run("Method"), h2) + para(run(long_text), h2) + run_in +
                             para(run(sentence(8)));
    TargetProfile t = body_target();
    t.heading_levels = 2;
    t.heading_formats[2] = mq::Map{{"italic", true}, {"bold", true}, {"alignment", "center"}};
    const Fixed f = fix(DocxBuilder().styles(styles).body(body), t, {"heading", "alignment", "first_line_indent"});
    EXPECT_EQ(jc(f.paras[1]), "center");
    EXPECT_EQ(f.paras[1].runs()[0].font().italic(), true);
    for (int i : {2, 3}) {
        EXPECT_FALSE(f.paras[i].ppr().child(w("jc"))) << i;
        EXPECT_FALSE(f.paras[i].ppr().child(w("ind"))) << i;
    }
    EXPECT_FALSE(f.paras[2].runs()[0].rpr().child(w("i")));
    const std::vector<docx::Run> runs = f.paras[3].runs();
    EXPECT_EQ(runs[0].font().italic(), true);
    EXPECT_EQ(runs[0].font().bold(), true);
    EXPECT_FALSE(runs[2].rpr().child(w("i")));
    EXPECT_FALSE(runs[2].rpr().child(w("b")));
    EXPECT_EQ(jc(f.paras[4]), "left");
    expect_drawn_like_the_original(f);
}

// A run-in heading whose look comes from its style (italic Heading 3) and
// whose text switches that look off (an explicit w:i off): under IEEE only
// the heading's runs take the level's look; the text stays upright and the
// paragraph keeps its own alignment, indents and keep-with-next. A heading
// of the same level without such text is formatted whole.
TEST(BodyText, ARunInHeadingTakesTheLevelsLookAndItsTextStaysAsTheAuthorSetIt) {
    const std::string styles =
        NORMAL +
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading3\"><w:name w:val=\"heading 3\"/>"
        "<w:basedOn w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"2\"/></w:pPr><w:rPr><w:i/></w:rPr></w:style>";
    const std::string h3 = "<w:pStyle w:val=\"Heading3\"/>";
    const std::string upright = "<w:i w:val=\"0\"/>";
    const std::string body = para(run(sentence(1))) + para(run("Methods: ") + run("We did this.", upright), h3) +
                             para(run(sentence(2))) + para(run("Results"), h3) + para(run(sentence(3)));
    const Fixed f = fix(DocxBuilder().styles(styles).body(body),
                        build_target(TargetSources{.spec_key = "IEEE-Conference"}));
    const docx::Paragraph& run_in = f.paras[1];
    EXPECT_EQ(run_in.text(), "Methods: We did this.");
    std::vector<docx::Run> runs;
    for (const docx::Run& r : run_in.runs())
        if (!r.text().empty()) runs.push_back(r);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].font().italic(), false) << "the text keeps its explicit upright";
    EXPECT_NE(runs[0].font().italic(), false);
    for (const char* own : {"jc", "ind", "keepNext"}) EXPECT_FALSE(run_in.ppr().child(w(own))) << own;

    const docx::Paragraph& whole = f.paras[3];
    EXPECT_EQ(jc(whole), "left");
    EXPECT_TRUE(whole.ppr().child(w("ind")));
    EXPECT_EQ(text::strip(whole.text()), "Results") << "a heading on its own line gains no end mark";
}

// Soft breaks split a paragraph into the lines the reader sees, and no
// more: a list item stays one item, a page break stays before the first
// line only, and author lines set 14 pt apart as a block stay a block.
TEST(BodyText, SoftBreakSplittingKeepsWhatTheReaderSees) {
    const std::string item_ppr = "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>";
    auto glued = [](const std::vector<std::string>& lines) {
        std::string runs = "<w:r>";
        for (std::size_t i = 0; i < lines.size(); ++i) runs += (i ? "<w:br/>" : "") + std::string("<w:t>") + lines[i] + "</w:t>";
        return runs + "</w:r>";
    };
    const std::string body =
        para(run(sentence(0)), item_ppr) + para(glued({sentence(1), sentence(2)}), item_ppr) +
        para(run(sentence(3)), item_ppr) +
        para(glued({"Results", sentence(4)}), "<w:pageBreakBefore/><w:spacing w:before=\"280\" w:after=\"280\"/>") +
        para(run(sentence(5)));
    const Fixed f = fix(DocxBuilder().styles(NORMAL).numbering(NUMBERING).body(body), body_target(),
                        {"line_spacing"});
    ASSERT_EQ(f.paras.size(), 6u);
    EXPECT_EQ(f.paras[1].text(), sentence(1) + "\n" + sentence(2));
    EXPECT_TRUE(f.paras[3].ppr().child(w("pageBreakBefore")));
    EXPECT_EQ(f.paras[3].ppr().child(w("spacing")).attr(w("after")), "0");
    EXPECT_FALSE(f.paras[4].ppr().child(w("pageBreakBefore")));
    EXPECT_EQ(f.paras[4].ppr().child(w("spacing")).attr(w("before")), "0");
    EXPECT_EQ(f.paras[4].ppr().child(w("spacing")).attr(w("after")), "280");
    expect_drawn_like_the_original(f);
}

}  // namespace
}  // namespace mq::engine::fixer

namespace mq::engine::fixer {
namespace {

// Double spacing moves every line: a heading and a figure's label then keep
// with what they head, told in one comment, and a second fix writes nothing.
TEST(BodyText, LabelsKeepWithWhatTheyHeadWhenTheSpacingChanges) {
    const std::string styles =
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
        "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"24\"/></w:rPr>"
        "</w:style><w:style w:type=\"paragraph\" w:styleId=\"H1\"><w:name w:val=\"heading 1\"/></w:style>";
    const std::string body = para(run(sentence(0))) + para(run("Method"), "<w:pStyle w:val=\"H1\"/>") +
                             para(run(sentence(1))) + para(run("Figure 1")) + para("<w:r><w:drawing/></w:r>") +
                             para(run(sentence(2)));
    const Fixed f = fix(DocxBuilder().styles(styles).body(body), body_target(), BODY_DIMENSIONS);
    EXPECT_TRUE(f.paras[1].ppr().child(w("keepNext")));
    EXPECT_TRUE(f.paras[3].ppr().child(w("keepNext")));
    EXPECT_FALSE(f.paras[2].ppr().child(w("keepNext")));
    const std::string comments = docx::serialize_element(f.doc.comments_part()->root());
    EXPECT_NE(comments.find("Kept with the next paragraph"), std::string::npos);
}

}  // namespace
}  // namespace mq::engine::fixer

namespace mq::engine::fixer {
namespace {

// The abstract heading in a Heading 3 style: the abstract's rule (centred,
// bold) is the one it keeps, not its style's level rule (flush left, bold
// italic), so the two writers never undo each other and a second fix
// writes nothing.
TEST(BodyText, TheAbstractHeadingKeepsTheAbstractsRuleNotItsLevels) {
    const std::string styles =
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"H1\"><w:name w:val=\"heading 1\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"H3\"><w:name w:val=\"heading 3\"/></w:style>";
    const std::string body = para(run("ABSTRACT"), "<w:pStyle w:val=\"H3\"/>") + para(run(sentence(0))) +
                             para(run("Keywords: sleep, memory")) + para(run("Method"), "<w:pStyle w:val=\"H1\"/>") +
                             para(run(sentence(1)));
    TargetProfile target = body_target();
    target.heading_levels = 5;
    const Fixed f = fix(DocxBuilder().styles(styles).body(body), target, {"heading", "abstract_heading"});
    EXPECT_EQ(jc(f.paras[0]), "center");
}

}  // namespace
}  // namespace mq::engine::fixer

namespace mq::engine::fixer {
namespace {

// Normal without a first-line indent: the body indent is written on each
// paragraph that takes it.
const std::string FLAT_NORMAL =
    "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
    "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\"/><w:sz w:val=\"24\"/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"List2\"><w:name w:val=\"List 2\"/><w:basedOn w:val=\"Normal\"/>"
    "<w:pPr><w:ind w:left=\"720\"/></w:pPr></w:style>";

// Only running text takes the body's first-line indent: every other
// paragraph keeps the indents its author gave it. One paper holds each kind
// beside running text; the copy is drawn beside the original.
TEST(BodyText, OnlyRunningTextTakesTheBodyIndent) {
    struct Probe {
        const char* name;
        std::string paragraph;
        bool indented;  // takes the body's 0.5 in
        std::size_t count = 1;  // paragraphs it holds
    };
    const std::string long_words = " the words of the paragraph run on well past a line of the page, as any quotation "
                                   "or annotation long enough to be set apart as a block does here.";
    const std::vector<Probe> probes = {
        {"block quotation", para(run("Quoted at length:" + long_words), "<w:ind w:left=\"720\"/>"), false},
        {"nested block quotation", para(run("Quoted within it:" + long_words), "<w:ind w:left=\"1440\"/>"), false},
        {"list level by its style", para(run("Second level item:" + long_words), "<w:pStyle w:val=\"List2\"/>"),
         false},
        {"centred line", para(run("A Centred Line Long Enough To Pass For Text In Any Reading Of The Paper At All, "
                                  "Set In The Middle By Its Author"),
                              "<w:jc w:val=\"center\"/>"),
         false},
        {"right-aligned line", para(run("Signed at the foot of the letter by its writer"), "<w:jc w:val=\"right\"/>"),
         false},
        {"a sentence going on", para(run("where each letter stands for a measure of the night," + long_words)), false},
        {"notes list", para(run("[1] The first note of the list of notes at the end of the chapter.")) +
                           para(run("[2] The second note of the list of notes at the end of the chapter.")),
         false, 2},
        {"an abstract no keywords line closes",
         para(run("Abstract"), "<w:jc w:val=\"center\"/>") + para(run("This study asks" + long_words)), false, 2},
        // One alone: Chinese writing types these only before a note or an entry.
        {"note labelled 1、", para(run("1、" + std::string("本文所引数据均来自二〇二〇年的全国调查，样本覆盖三十个省份。"))), false},
        {"note labelled （1）", para(run("（1）" + std::string("问卷共发放五百份，回收有效问卷四百六十二份。"))), false},
        {"note labelled ①", para(run("①" + std::string("此处的收入指家庭人均可支配收入。"))), false},
        {"note labelled ［1］", para(run("［1］" + std::string("转引自作者二〇一九年的访谈记录。"))), false},
        {"a drawing's anchor with a stray mark",
         para("<w:r><w:pict><v:rect style=\"width:120pt;height:40pt\" fillcolor=\"#4472c4\"/></w:pict></w:r>" +
              run("8")),
         false},
        {"a quoted title opening running text",
         para(run("\"A Raisin in the Sun\" by Lorraine Hansberry shows a family's struggle," + long_words)), true},
    };
    // An MLA heading block in the order Word's template leaves it, then a
    // centred title, then the text.
    std::string body;
    for (const char* line : {"Hong Zhang", "Monday, 9/27/10", "English 1101: Composition I", "Instructor: N. Ode"})
        body += para(run(line));
    body += para(run("A Job Fair Changed My Life"), "<w:jc w:val=\"center\"/>");
    const std::size_t first_probe = 6;
    body += para(run(sentence(1)));
    for (const Probe& p : probes) body += p.paragraph + para(run(sentence(2)));
    const Fixed f = fix(DocxBuilder().styles(FLAT_NORMAL).body(body), body_target(), {"first_line_indent"});
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(f.paras[i].ppr().child(w("ind"))) << "heading block line " << i;
    EXPECT_EQ(ind(f.paras[5], "firstLine"), "720");
    std::size_t at = first_probe;
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        for (std::size_t n = 0; n < probe.count; ++n, ++at)
            EXPECT_EQ(ind(f.paras[at], "firstLine") == std::optional<std::string>("720"), probe.indented);
        EXPECT_EQ(ind(f.paras[at++], "firstLine"), "720") << "the running text after it";
    }
    EXPECT_EQ(ind(f.paras[first_probe], "left"), "720");
    EXPECT_EQ(ind(f.paras[first_probe + 2], "left"), "1440");
    expect_drawn_like_the_original(f);
}

// A drop cap is drawn in a frame by its own size and exact line height,
// and fills the first lines of the paragraph it opens: neither takes the
// body's indent, and the frame keeps its size and line height when the
// body's are written.
TEST(BodyText, ADropCapAndTheParagraphItOpensKeepTheirOwnLook) {
    const std::string frame =
        para(run("I", "<w:position w:val=\"-12\"/><w:sz w:val=\"112\"/>"),
             "<w:keepNext/><w:framePr w:dropCap=\"drop\" w:lines=\"3\" w:wrap=\"around\" w:vAnchor=\"text\" "
             "w:hAnchor=\"text\"/><w:spacing w:line=\"844\" w:lineRule=\"exact\"/>");
    const std::string body = frame + para(run("N THE YEAR the survey began, " + sentence(1))) + para(run(sentence(2)));
    const Fixed f = fix(DocxBuilder().styles(FLAT_NORMAL).body(body), body_target(), BODY_DIMENSIONS);
    EXPECT_FALSE(f.paras[0].ppr().child(w("ind")));
    EXPECT_EQ(f.paras[0].ppr().child(w("spacing")).attr(w("line")), "844");
    EXPECT_EQ(f.paras[0].runs().at(0).font().size(), docx::Emu(56 * docx::EMU_PER_PT));
    EXPECT_FALSE(ind(f.paras[1], "firstLine")) << "the cap fills its first line";
    EXPECT_EQ(ind(f.paras[2], "firstLine"), "720");
    expect_drawn_like_the_original(f);
}

// A paper opening straight with its text, justified: the first paragraph is
// running text like the rest (no title stands centred above it), on the
// paper and on its copy, so the first fix indents it and a second finds
// nothing to write.
TEST(BodyText, AJustifiedOpeningParagraphIsRunningText) {
    const std::string justified = "<w:jc w:val=\"both\"/>";
    const std::string body = para(run(sentence(1)), justified) + para(run(sentence(2)), justified) +
                             para(run("Index:"), "<w:ind w:left=\"210\" w:hanging=\"210\"/>");
    const Fixed f = fix(DocxBuilder().styles(FLAT_NORMAL).body(body), body_target(), {"first_line_indent"});
    EXPECT_EQ(ind(f.paras[0], "firstLine"), "720");
    EXPECT_EQ(ind(f.paras[1], "firstLine"), "720");
}

// What its author typed before a paragraph's text counts as its indent: a
// leading tab is given a stop where the guide's indent ends, and after
// typed spaces the indent written is what they leave of it. On the drawn
// copy every paragraph's text then starts at one place, and the check reads
// the indent the pages show.
TEST(BodyText, TypedIndentsCountAsTheIndent) {
    TargetProfile target = body_target();
    target.page["first_line_indent_in"] = 0.2;
    const std::string sz = "<w:sz w:val=\"24\"/>";
    const std::string tab = "<w:r><w:tab/></w:r>";
    std::string body;
    for (int i = 1; i <= 3; ++i) body += para(tab + run(sentence(i)));
    body += para(run("    Four typed spaces open this paragraph, which runs on well past a line of the page, long "
                     "enough to be read as running text by any reader of the paper.",
                     sz)) +
            para(run(sentence(5)));
    const DocxBuilder paper = DocxBuilder().styles(FLAT_NORMAL).body(body);
    const std::string in = mq::testing::temp_path("typed.docx");
    paper.write(in);
    const Finding* before = nullptr;
    const std::vector<Finding> found = run_check(in, target).findings;
    for (const Finding& finding : found)
        if (finding.dimension == "first_line_indent") before = &finding;
    ASSERT_TRUE(before);
    EXPECT_NE(before->severity, Severity::pass) << "the tabs draw 0.5 in: " << before->actual;

    const Fixed f = fix(paper, target, {"first_line_indent"});
    for (std::size_t i = 0; i < 3; ++i) {
        const docx::Element stop = f.paras[i].ppr().child(w("tabs")).child(w("tab"));
        EXPECT_EQ(stop.attr(w("pos")), "288") << i;
        EXPECT_FALSE(ind(f.paras[i], "firstLine")) << "the tab is the indent";
    }
    EXPECT_EQ(ind(f.paras[3], "firstLine"), "48") << "0.2 in less four spaces of 12 pt";
    EXPECT_EQ(ind(f.paras[4], "firstLine"), "288");
    for (const Finding& finding : run_check(f.out, target).findings) {
        if (finding.dimension == "first_line_indent") {
            EXPECT_EQ(finding.severity, Severity::pass) << finding.actual;
        }
    }

    if (!render::available()) GTEST_SKIP() << render::unavailable_reason();
    const std::vector<std::string> pdfs = render::render_batch({f.in, f.out}, mq::testing::temp_path("render"));
    const render::Drawing drawn = render::read_drawing(pdfs.at(1));
    std::vector<double> starts;
    for (const render::Line& line : drawn.pages.at(0).lines)
        for (const char* opening : {"This", "Four"})
            if (!line.words.empty() && line.words.front().text == opening) starts.push_back(line.words.front().box.x0);
    ASSERT_EQ(starts.size(), 5u);
    for (double x : starts) EXPECT_NEAR(x, starts.back(), 1.5) << "every first line starts where the last one does";
}

// A run-in heading typed into a heading style is read by its end mark,
// wherever the style's bold or italic stands: Word's Heading 4 is italic and
// not bold, and the sentence after "Sleep duration." keeps its look, in a
// run of its own or in the heading's run (cut at the mark). A heading on its
// own line keeps its words and keeps with the next.
TEST(BodyText, ARunInHeadingIsReadByItsEndMarkInAnyHeadingStyle) {
    const std::string styles =
        NORMAL +
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/><w:basedOn "
        "w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading4\"><w:name w:val=\"heading 4\"/><w:basedOn "
        "w:val=\"Normal\"/><w:pPr><w:outlineLvl w:val=\"3\"/></w:pPr><w:rPr><w:i/></w:rPr></w:style>";
    const std::string h1 = "<w:pStyle w:val=\"Heading1\"/>", h4 = "<w:pStyle w:val=\"Heading4\"/>";
    const std::string text = " Participants slept for seven hours on most nights of the study.";
    const std::string body = para(run("Method"), h1) + para(run(sentence(1))) +
                             para(run("Sleep duration.") + run(text), h4) +
                             para(run("Sleep quality." + text), h4) + para(run(sentence(2)));
    const Fixed f = fix(DocxBuilder().styles(styles).body(body), build_target(TargetSources{.spec_key = "APA-Student"}),
                        {"heading"});
    EXPECT_EQ(text::strip(f.paras[0].text()), "Method");
    EXPECT_TRUE(f.paras[0].ppr().child(w("keepNext"))) << "a heading it formats keeps with what it heads";
    for (std::size_t i : {2u, 3u}) {
        SCOPED_TRACE(i);
        const docx::Paragraph& p = f.paras[i];
        EXPECT_EQ(p.text(), (i == 2 ? "Sleep duration." : "Sleep quality.") + text);
        std::vector<docx::Run> runs;
        for (const docx::Run& r : p.runs())
            if (!r.text().empty()) runs.push_back(r);
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[0].font().bold(), true) << "the heading's words take the level's bold";
        EXPECT_NE(runs[1].font().bold(), true) << "the sentence keeps its look";
        EXPECT_FALSE(p.ppr().child(w("keepNext"))) << "a paragraph of text keeps its own flow";
    }
    expect_drawn_like_the_original(f);
}

// A paper whose only fault is a paragraph glued with Shift+Enter gets a copy
// that splits it; a fix that moves no line (a page number alone) leaves the
// empty paragraphs before a page break where they are.
TEST(BodyText, EachRuleInItsOwnCase) {
    const std::string glued = para("<w:r><w:t>" + sentence(1) + "</w:t><w:br/><w:t>" + sentence(2) + "</w:t></w:r>");
    TargetProfile none;
    none.spec_key = "APA-Student";
    const std::string in = mq::testing::temp_path("glued.docx");
    DocxBuilder().styles(NORMAL).body(glued + para(run(sentence(3)))).write(in);
    const std::vector<Finding> nothing;
    const mq::Map summary = fix_docx(in, in + ".fixed.docx", none, &nothing);
    EXPECT_EQ(summary.find("applied")->as_map()->find("paragraphs_split")->as_int(), 1);
    EXPECT_TRUE(summary_reports_a_change(summary)) << "the split is a change of its own";
    EXPECT_EQ(docx::Document::open(in + ".fixed.docx").paragraphs().size(), 3u);

    TargetProfile numbered = body_target();
    numbered.page_number_position = "top-right";
    const std::string empty = para("");
    const Fixed f = fix(DocxBuilder().styles(NORMAL).body(para(run(sentence(1))) + empty + empty +
                                                          para("<w:r><w:br w:type=\"page\"/></w:r>") +
                                                          para(run(sentence(2))) + "<w:sectPr/>"),
                        numbered, {"page_number"});
    EXPECT_TRUE(f.applied.contains("page_number"));
    EXPECT_FALSE(f.applied.contains("empty_paragraphs_removed")) << "no line moved";
    EXPECT_EQ(f.paras.size(), 5u);
}

// A title page set apart in a section of its own whose header shows no
// number is an unnumbered page: the check says so where the guide numbers
// every page, and the fix numbers it.
TEST(BodyText, ATitlePageInASectionOfItsOwnIsNumberedWhereTheGuideAsks) {
    DocxBuilder paper;
    const std::string page_field =
        "<w:p><w:pPr><w:jc w:val=\"right\"/></w:pPr><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
        "<w:r><w:instrText xml:space=\"preserve\"> PAGE </w:instrText></w:r><w:r><w:fldChar "
        "w:fldCharType=\"separate\"/></w:r><w:r><w:t>2</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>";
    const std::string numbered = paper.header(page_field);
    const std::string body =
        para(run("The Effects of Sleep on Memory"), "<w:jc w:val=\"center\"/>") +
        para(run("Jane Doe"), "<w:jc w:val=\"center\"/><w:sectPr><w:type w:val=\"nextPage\"/></w:sectPr>") +
        para(run(sentence(1))) + para(run(sentence(2))) +
        "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"" + numbered + "\"/></w:sectPr>";
    paper.styles(NORMAL).body(body);
    TargetProfile target = body_target();
    target.page_number_position = "top-right";
    const std::string in = mq::testing::temp_path("sections.docx");
    paper.write(in);
    bool flagged = false;
    for (const Finding& finding : run_check(in, target).findings)
        if (finding.dimension == "page_number" && finding.severity != Severity::pass) flagged = true;
    EXPECT_TRUE(flagged) << "page 1 shows no number";

    const Fixed f = fix(paper, target, {"page_number"});
    EXPECT_TRUE(f.applied.contains("page_number"));
    const std::vector<docx::Section> sections = f.doc.sections();
    ASSERT_EQ(sections.size(), 2u);
    const std::vector<docx::HeaderFooter> shown =
        docx::shown_header_footers(sections, docx::HeaderFooterKind::Header, docx::HeaderFooterType::Default);
    ASSERT_TRUE(shown.at(0));
    std::string instructions;
    for (const docx::Paragraph& p : shown[0].paragraphs())
        for (const docx::Element& e : p.element().descendants(w("instrText"))) instructions += e.text().value_or("");
    EXPECT_NE(instructions.find("PAGE"), std::string::npos) << "the title page's own header now shows the number";
    for (const Finding& finding : run_check(f.out, target).findings) {
        if (finding.dimension == "page_number") {
            EXPECT_EQ(finding.severity, Severity::pass) << finding.actual;
        }
    }
}

}  // namespace
}  // namespace mq::engine::fixer

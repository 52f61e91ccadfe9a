/*
 * Pins what format_heading_one writes into a heading paragraph's own properties and into its runs.
 * A test builds a small document from XML strings, hands a paragraph and a rule to the formatter,
 * then compares the serialized properties with the expected XML. The returned flag says whether
 * anything was written, so it is checked along with the XML, and the table of cases also requires
 * false from a second call on the same paragraph. Page breaks and centring depend on what
 * surrounds the heading, so their tests build several paragraphs.
 */
#include "engine/fixer/parts/heading_one.h"

#include <functional>

#include <gtest/gtest.h>

#include "../writers/fixture.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::run;
using test::xml;
using Rule = specs::HeadingLevelFormat;

// Starts from a default rule and lets the callback set just the fields a case is about. A default
// rule still asks for something: the rows that pass a bare Rule{} expect first-line and hanging
// indents to be taken away, so a case that wants one kept has to set indent or indent_in.
Rule rule(const std::function<void(Rule&)>& set) {
    Rule f;
    set(f);
    return f;
}

// A Heading style that is left-aligned, bold and starts a new page, and a
// body style that indents the first line half an inch.
const std::string STYLES =
    "<w:style w:type=\"paragraph\" w:styleId=\"H1\"><w:name w:val=\"heading 1\"/><w:pPr><w:pageBreakBefore/>"
    "<w:jc w:val=\"left\"/></w:pPr><w:rPr><w:b/></w:rPr></w:style>"
    "<w:style w:type=\"paragraph\" w:styleId=\"Body\"><w:name w:val=\"Body\"/><w:pPr>"
    "<w:ind w:firstLine=\"720\"/></w:pPr></w:style>";

// Inherited values count in two ways. Alignment and the page break are compared with what the
// heading shows, so a value its style already gives is not written again. Bold is compared with
// the run's own property, so a run under a bold style still gets an explicit w:b. When bold is
// unset, a run's own bold stays, even one that says off.
TEST(FormatHeadingOne, WritesEachRuledAttributeWhereTheOwnValueDiffersAndThenNothing) {
    struct Case {
        const char* name;
        Rule f;
        std::string ppr;      // the heading's own w:pPr children
        std::string runs;     // its content
        bool changed;
        // An empty string means no w:pPr at all, so a case that changes nothing also proves that
        // no empty element was created on the way.
        const char* ppr_after;  // its w:pPr afterwards
        // An empty string demands that the run has no w:rPr, which is stricter than skipping the
        // check. The row without runs has to use nullptr, because it has no first run to look up.
        const char* rpr_after;  // its first run's w:rPr afterwards (nullptr: not checked)
    };
    const std::string H1 = "<w:pStyle w:val=\"H1\"/>";
    // The stored units explain the numbers. Indents and spacing are twentieths of a point: 0.5 in
    // is 720, and 12.04 pt is 240.8, stored as 241. Line spacing is in 240ths of a line: 1.33
    // gives 319.2, stored as 319. Sizes are half-points and are cut down, not rounded: 12.3 pt
    // gives 24.6, stored as 24. A repeated call must therefore compare stored units; comparing 12
    // pt with the requested 12.3 would report a change each time.
    const Case cases[] = {
        {"left from the style: nothing written", rule([](Rule& f) { f.alignment = "left"; }), H1, run("Method"),
         false, "<w:pPr><w:pStyle w:val=\"H1\"/></w:pPr>", ""},
        {"center written over a left style", rule([](Rule& f) { f.alignment = "center"; }), H1, run("Method"), true,
         "<w:pPr><w:pStyle w:val=\"H1\"/><w:jc w:val=\"center\"/></w:pPr>", ""},
        {"justify writes both", rule([](Rule& f) { f.alignment = "justify"; }), "", run("Method"), true,
         "<w:pPr><w:jc w:val=\"both\"/></w:pPr>", nullptr},
        {"bold unset leaves every run", rule([](Rule& f) { f.italic = false; }), H1, run("Method", "<w:b w:val=\"0\"/>"),
         true, "<w:pPr><w:pStyle w:val=\"H1\"/></w:pPr>", "<w:rPr><w:b w:val=\"0\"/><w:i w:val=\"0\"/></w:rPr>"},
        {"bold from the style made explicit", rule([](Rule& f) { f.bold = true; }), H1, run("Method"), true,
         "<w:pPr><w:pStyle w:val=\"H1\"/></w:pPr>", "<w:rPr><w:b/></w:rPr>"},
        {"no indent removes a hanging one", Rule{}, "<w:ind w:left=\"720\" w:hanging=\"360\"/>", run("Method"), true,
         "<w:pPr><w:ind w:left=\"720\"/></w:pPr>", ""},
        {"no indent where the style indents: an own 0 holds it flush left", Rule{},
         "<w:pStyle w:val=\"Body\"/><w:ind w:firstLine=\"360\"/>", run("Method"), true,
         "<w:pPr><w:pStyle w:val=\"Body\"/><w:ind w:firstLine=\"0\"/></w:pPr>", ""},
        {"no indent, own 0 under an indenting style: nothing", Rule{},
         "<w:pStyle w:val=\"Body\"/><w:ind w:firstLine=\"0\"/>", run("Method"), false,
         "<w:pPr><w:pStyle w:val=\"Body\"/><w:ind w:firstLine=\"0\"/></w:pPr>", ""},
        {"indent asked, own 0.3 in kept", rule([](Rule& f) { f.indent = true; }), "<w:ind w:firstLine=\"432\"/>",
         run("Method"), false, "<w:pPr><w:ind w:firstLine=\"432\"/></w:pPr>", ""},
        {"indent asked, none there", rule([](Rule& f) { f.indent = true; }), "", run("Method"), true,
         "<w:pPr><w:ind w:firstLine=\"720\"/></w:pPr>", ""},
        {"indent_in 0.5 in place", rule([](Rule& f) { f.indent_in = 0.5; }), "<w:ind w:firstLine=\"720\"/>",
         run("Method"), false, "<w:pPr><w:ind w:firstLine=\"720\"/></w:pPr>", ""},
        {"indent_in 0 is a value", rule([](Rule& f) { f.indent_in = 0.0; }), "<w:ind w:firstLine=\"360\"/>",
         run("Method"), true, "<w:pPr><w:ind w:firstLine=\"0\"/></w:pPr>", ""},
        {"indent_in 0 where none shows: nothing", rule([](Rule& f) { f.indent_in = 0.0; }), "", run("Method"), false,
         "", ""},
        {"font in the Latin slots that differ, the East Asian font kept",
         rule([](Rule& f) { f.font_family = "Times New Roman"; }), "",
         run("Method", "<w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:eastAsia=\"SimSun\"/>"),
         true, "", "<w:rPr><w:rFonts w:ascii=\"Times New Roman\" w:hAnsi=\"Times New Roman\" w:eastAsia=\"SimSun\" w:cs=\"Times New Roman\"/></w:rPr>"},
        {"size in place", rule([](Rule& f) { f.size_pt = 12.0; }), "", run("Method", "<w:sz w:val=\"24\"/>"), false,
         "", "<w:rPr><w:sz w:val=\"24\"/></w:rPr>"},
        {"10.5 pt is 21 half-points", rule([](Rule& f) { f.size_pt = 10.5; }), "", run("Method"), true, "",
         "<w:rPr><w:sz w:val=\"21\"/></w:rPr>"},
        {"12.3 pt stored as 24 once", rule([](Rule& f) { f.size_pt = 12.3; }), "", run("Method"), true, "",
         "<w:rPr><w:sz w:val=\"24\"/></w:rPr>"},
        {"size 0 is no size", rule([](Rule& f) { f.size_pt = 0.0; }), "", run("Method"), false, "", ""},
        {"run-in level on its own line: no end mark", rule([](Rule& f) {
             // A separator is set along with run_in, yet the heading fills its own paragraph, so
             // the expected result is no change and no properties.
             f.run_in = true;
             f.run_in_sep = ":";
         }),
         "", run("Prior work"), false, "", ""},
        {"italic on Latin words", rule([](Rule& f) { f.italic = true; }), "", run("Method"), true, "",
         "<w:rPr><w:i/></w:rPr>"},
        {"no italic on CJK words", rule([](Rule& f) { f.italic = true; }), "", run("\xE7\xA0\x94\xE7\xA9\xB6\xE6\x96\xB9\xE6\xB3\x95"),
         false, "", ""},
        {"page break off over the style's: the own property says off",
         rule([](Rule& f) { f.page_break_before = false; }), H1, run("Method"), true,
         "<w:pPr><w:pStyle w:val=\"H1\"/><w:pageBreakBefore w:val=\"0\"/></w:pPr>", ""},
        {"page break on from the style: nothing", rule([](Rule& f) { f.page_break_before = true; }), H1,
         run("Method"), false, "<w:pPr><w:pStyle w:val=\"H1\"/></w:pPr>", ""},
        {"page break on", rule([](Rule& f) { f.page_break_before = true; }), "<w:pageBreakBefore w:val=\"0\"/>",
         run("Method"), true, "<w:pPr><w:pageBreakBefore/></w:pPr>", ""},
        {"line units dropped, points in place", rule([](Rule& f) { f.space_before_pt = 12.0; }),
         "<w:spacing w:beforeLines=\"100\" w:before=\"240\"/>", run("Method"), true,
         "<w:pPr><w:spacing w:before=\"240\"/></w:pPr>", ""},
        {"12.04 pt before is stored 241 once", rule([](Rule& f) { f.space_before_pt = 12.04; }),
         "<w:spacing w:before=\"240\"/>", run("Method"), true, "<w:pPr><w:spacing w:before=\"241\"/></w:pPr>", ""},
        {"double spacing in place", rule([](Rule& f) { f.line_spacing = 2.0; }),
         "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>", run("Method"), false,
         "<w:pPr><w:spacing w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>", ""},
        {"exact rule rewritten as auto", rule([](Rule& f) { f.line_spacing = 2.0; }),
         "<w:spacing w:line=\"480\" w:lineRule=\"exact\"/>", run("Method"), true,
         "<w:pPr><w:spacing w:line=\"480\" w:lineRule=\"auto\"/></w:pPr>", ""},
        {"1.33 stored as 319 once", rule([](Rule& f) { f.line_spacing = 1.33; }), "", run("Method"), true,
         "<w:pPr><w:spacing w:line=\"319\" w:lineRule=\"auto\"/></w:pPr>", ""},
        {"no runs: paragraph steps still apply", rule([](Rule& f) {
             // Three wishes at once, of which only the alignment has a place to go. The result
             // must still be true, so a missing run may not end the work before the paragraph is
             // handled.
             f.alignment = "center";
             f.bold = true;
             f.run_in = true;
         }),
         "", "", true, "<w:pPr><w:jc w:val=\"center\"/></w:pPr>", nullptr},
    };
    for (const Case& c : cases) {
        // A new document for each case, since the formatter writes into it in place and an earlier
        // case would otherwise leak into the next.
        Doc d(para(c.runs, c.ppr), STYLES);
        const docx::Paragraph p = d.para();
        EXPECT_EQ(format_heading_one(p, c.f), c.changed) << c.name;
        EXPECT_EQ(xml(p.ppr()), c.ppr_after) << c.name;
        if (c.rpr_after) {
            EXPECT_EQ(xml(p.runs().at(0).rpr()), c.rpr_after) << c.name;
        }
        // Must come after the XML checks: it works on the paragraph the first call left behind,
        // and so proves that the written values are read back as satisfying the rule.
        EXPECT_FALSE(format_heading_one(p, c.f)) << c.name << ": a second call writes nothing";
    }
}

// A page-break paragraph (here after a table) already puts the heading on a
// new page: a page break written on the heading too would leave that
// paragraph alone on a blank page.
TEST(FormatHeadingOne, NoPageBreakWhereAPageBreakParagraphStandsAbove) {
    const std::string table = "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
    // Paragraph indexes count the body's own paragraphs: 0 is the opening text, 1 holds the page
    // break and 2 is the heading. The paragraph inside the table cell is not counted.
    Doc d(para(run("Text.")) + table + para("<w:r><w:br w:type=\"page\"/></w:r>") + para(run("Method")), STYLES);
    const Rule f = rule([](Rule& r) { r.page_break_before = true; });
    EXPECT_FALSE(format_heading_one(d.para(2), f));
    EXPECT_EQ(xml(d.para(2).ppr()), "");
    // The same rule does write on the first paragraph, so the false result above comes from the
    // page-break paragraph and not from a rule that has no effect.
    EXPECT_TRUE(format_heading_one(d.para(0), f));  // nothing starts that page
}

// Sets many run properties at once on a heading with mixed content. Its ordinary runs must all
// take them, while the comment mark and the field keep theirs.
TEST(FormatHeadingOne, CommentRunsKeepTheirPropertiesAndTheTextStaysAsItWas) {
    Rule f;
    f.bold = true;
    f.italic = false;
    f.font_family = "Arial";
    f.size_pt = 14.0;
    f.run_in = true;
    // The bookmark cuts the word in two, and the first half is italic while the second is not, so
    // the formatter has to reach both runs to make them alike.
    Doc d(para(run("Intro", "<w:i/>") + "<w:bookmarkStart w:id=\"0\" w:name=\"_Toc1\"/>" + run("duction") +
               "<w:fldSimple w:instr=\"SEQ x\"><w:r><w:t>1</w:t></w:r></w:fldSimple>" +
               "<w:r><w:rPr><w:rStyle w:val=\"CommentReference\"/></w:rPr><w:commentReference w:id=\"3\"/></w:r>"));
    const docx::Paragraph p = d.para();
    EXPECT_TRUE(format_heading_one(p, f));
    // Neither a separator from run_in nor the field's result 1 shows up in the text.
    EXPECT_EQ(p.text(), "Introduction");
    const auto runs = p.runs();
    EXPECT_EQ(xml(runs.back().element()),
              "<w:r><w:rPr><w:rStyle w:val=\"CommentReference\"/></w:rPr><w:commentReference w:id=\"3\"/></w:r>");
    // Stops before the last run, the comment mark checked just above. The run inside the field is
    // not in this list either; its XML is compared separately below.
    for (std::size_t i = 0; i + 1 < runs.size(); ++i) {
        EXPECT_EQ(runs[i].font().bold(), true);
        EXPECT_EQ(runs[i].font().italic(), false);
    }
    EXPECT_EQ(xml(p.element().child(docx::w("fldSimple"))), "<w:fldSimple w:instr=\"SEQ x\"><w:r><w:t>1</w:t></w:r></w:fldSimple>");
    EXPECT_FALSE(format_heading_one(p, f));
}


// A flush-left heading its left indent draws about the middle of its
// column is centred already: centring it on top of that indent would push
// its text off the middle. One set in only a little is centred.
TEST(FormatHeadingOne, AHeadingItsIndentDrawsMidColumnKeepsItsAlignment) {
    // Page width 11910 less the margins 520 and 680 leaves 10710; less the gap of 720 and halved,
    // a column is 4995 wide, with its middle near 2497. Text that starts at 2000 can run across
    // that middle, while a short word that starts at 360 ends well to its left.
    const std::string two_columns =
        "<w:sectPr><w:pgSz w:w=\"11910\" w:h=\"16840\"/><w:pgMar w:top=\"1360\" w:right=\"680\" w:bottom=\"920\" "
        "w:left=\"520\"/><w:cols w:num=\"2\" w:space=\"720\"/></w:sectPr>";
    Doc d(para(run("1. INTRODUCTION", "<w:b/><w:sz w:val=\"20\"/>"), "<w:ind w:left=\"2000\"/><w:jc w:val=\"left\"/>") +
          para(run("Method", "<w:b/><w:sz w:val=\"20\"/>"), "<w:ind w:left=\"360\"/>") + two_columns);
    const Rule f = rule([](Rule& r) { r.alignment = "center"; });
    EXPECT_FALSE(format_heading_one(d.para(0), f));
    EXPECT_EQ(xml(d.para(0).ppr()), "<w:pPr><w:ind w:left=\"2000\"/><w:jc w:val=\"left\"/></w:pPr>");
    EXPECT_TRUE(format_heading_one(d.para(1), f));
    // The small left indent stays when the heading is centred; only the alignment is added.
    EXPECT_EQ(xml(d.para(1).ppr()), "<w:pPr><w:ind w:left=\"360\"/><w:jc w:val=\"center\"/></w:pPr>");
}

}  // namespace
}  // namespace mq::engine::fixer

// Table gaps, caption typography, equation size and the equation-number tab.
#include <gtest/gtest.h>

#include "engine/fixer/writers/caption_typography.h"
#include "engine/fixer/writers/equation_number.h"
#include "engine/fixer/writers/table_gap.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::run;
using test::xml;

// The paragraph in the cell does not count in the tests' paragraph indexes: with one paragraph on
// each side of this table, para(1) is the one below it.
const std::string TABLE = "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";

// Ends each paragraph with a line break, so a before-and-after comparison also shows a paragraph
// that was added, removed or split.
std::string texts(const docx::Document& doc) {
    std::string out;
    for (const docx::Paragraph& p : doc.paragraphs()) out += p.text() + "\n";
    return out;
}

// Reads the paragraph's own properties, not its style's. The whole element is compared, so a
// leftover attribute fails a test too.
std::string spacing(const docx::Paragraph& p) { return xml(p.ppr().child(docx::w("spacing"))); }

// The wanted gap is 24 pt and the floor 12 pt. w:spacing counts twentieths of a point, so these
// are 480 and 240 in the XML: a side under 240 is raised to 480, and a side at 240 or more stays.
TEST(TableGapWriter, WritesTheWantedGapOnlyBelowTheFloorAndNeverAcrossANewPage) {
    struct Case {
        const char* name;
        std::string above_ppr, below_ppr;
        const char* above_after, *below_after;  // w:spacing of the two neighbours afterwards
        std::int64_t written;
    };
    // In the first row nothing above and 200 below are both under 240, so two paragraphs are
    // written. In the line-unit row afterLines="50", half a line, falls short and is replaced, not
    // joined, by w:after, since Word lets the line-based attribute win over the plain one; a full
    // line passes.
    const Case cases[] = {
        {"none and below floor", "", "<w:spacing w:before=\"200\"/>", "<w:spacing w:after=\"480\"/>",
         "<w:spacing w:before=\"480\"/>", 2},
        {"at and above floor stay", "<w:spacing w:after=\"240\"/>", "<w:spacing w:before=\"280\"/>",
         "<w:spacing w:after=\"240\"/>", "<w:spacing w:before=\"280\"/>", 0},
        {"line units below floor", "<w:spacing w:afterLines=\"50\"/>", "<w:spacing w:beforeLines=\"100\"/>",
         "<w:spacing w:after=\"480\"/>", "<w:spacing w:beforeLines=\"100\"/>", 1},
        {"neighbours on a new page", "<w:pageBreakBefore/>", "<w:pageBreakBefore/>", "", "", 0},
    };
    for (const Case& c : cases) {
        Doc d(para(run("Text above"), c.above_ppr) + TABLE + para(run("Text below"), c.below_ppr));
        const std::string before = texts(d.doc());
        Map r = apply_table_gap(d.doc(), Value(24.0), Value(12.0));
        EXPECT_EQ(r.find("paragraphs")->as_number(), static_cast<double>(c.written)) << c.name;
        EXPECT_EQ(r.find("tables")->as_number(), 1.0) << c.name;
        EXPECT_EQ(spacing(d.para(0)), c.above_after) << c.name;
        EXPECT_EQ(spacing(d.para(1)), c.below_after) << c.name;
        EXPECT_FALSE(apply_table_gap(d.doc(), Value(24.0), Value(12.0)).find("changed")->truthy()) << c.name;
        EXPECT_EQ(texts(d.doc()), before) << c.name;
    }
}

// A cover's table lays out its lines and keeps its spacing, however the
// gaps written to the body's tables change the paragraphs after it.
TEST(TableGapWriter, ACoversTableKeepsItsSpacing) {
    const std::string centred = "<w:jc w:val=\"center\"/>";
    auto cell = [](const char* text) { return "<w:tc>" + para(run(text)) + "</w:tc>"; };
    // Title, a table of labels with empty cells, date, and a page break that ends the cover. These
    // give paragraphs 0, 1 and 2, so the body starts at 3.
    const std::string cover = para(run("Bachelor Thesis"), centred) + "<w:tbl><w:tr>" + cell("Name:") + cell("") +
                              "</w:tr><w:tr>" + cell("Supervisor:") + cell("") + "</w:tr></w:tbl>" +
                              para(run("June 2022"), centred) + "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
    const std::string body =
        para(run("Students who read for pleasure at least one hour a week rated their confidence higher.")) + TABLE +
        para(run("The survey ran over two terms at three schools of the district."));
    Doc d(cover + body + TABLE + para(run("Text below the second table.")));
    Map r = apply_table_gap(d.doc(), Value(24.0), Value(12.0));
    EXPECT_EQ(r.find("tables")->as_number(), 2.0);
    EXPECT_EQ(spacing(d.para(0)), "");  // above the cover's table
    EXPECT_EQ(spacing(d.para(1)), "");  // below it
    EXPECT_EQ(spacing(d.para(3)), "<w:spacing w:after=\"480\"/>");
    // This paragraph stands between the two body tables, so it takes the gap below one and above
    // the other.
    EXPECT_EQ(spacing(d.para(4)), "<w:spacing w:before=\"480\" w:after=\"480\"/>");
    EXPECT_EQ(spacing(d.para(5)), "<w:spacing w:before=\"480\"/>");
}

TEST(TableGapWriter, TheGapAboveGoesBeforeTheCaptionBlockAndBlankOrMissingNeighboursAreLeftAlone) {
    // The empty paragraph 3 is the first table's lower neighbour and the second table's upper one,
    // and nothing follows the second table. That leaves one place to write: the number, "Table 1".
    Doc d(para(run("Intro")) + para(run("Table 1")) + para(run("Results")) + TABLE + para("") + TABLE);
    // A wanted gap given as text is read as a number, and an unreadable floor does not stop the
    // writer: the number still gets 24 pt.
    Map r = apply_table_gap(d.doc(), Value("24"), Value("abc"));
    EXPECT_EQ(spacing(d.para(0)), "");
    EXPECT_EQ(spacing(d.para(1)), "<w:spacing w:before=\"480\"/>");
    EXPECT_EQ(spacing(d.para(2)), "");
    EXPECT_EQ(spacing(d.para(3)), "");
    EXPECT_EQ(r.find("tables")->as_number(), 2.0);

    Map bad = apply_table_gap(d.doc(), Value("abc"), Value());
    EXPECT_EQ(bad.size(), 3u);
    EXPECT_FALSE(bad.find("changed")->truthy());
}

// The number and title above a table belong to it: the text's own space
// after counts towards the gap above them, only what the gap lacks is
// written before the number, and nothing ever comes between a title and
// its table (an appendix's label standing for the number).
TEST(TableGapWriter, TheNumberAndTitleStayWithTheirTable) {
    struct Case {
        const char* name;
        std::string above;            // the text above the number, the number and the title
        const char* number_spacing;   // the number's (or label's) w:spacing afterwards
    };
    // The space after the text and the space before the number add up: 480 needs nothing more, 160
    // leaves 480 - 160 = 320, and none leaves the full 480. The last title's 135 is below the
    // floor of 240 and still stays, because it is not part of the gap above the label.
    const Case cases[] = {
        {"the text already leaves the gap",
         para(run("Text above"), "<w:spacing w:after=\"480\"/>") + para(run("Table 1")) + para(run("Results")), ""},
        {"the number takes what the gap lacks",
         para(run("Text above"), "<w:spacing w:after=\"160\"/>") + para(run("Table 1")) + para(run("Results")),
         "<w:spacing w:before=\"320\"/>"},
        {"an appendix label above its title",
         para(run("Text above")) + para(run("Appendix")) + para(run("Sample Items"), "<w:spacing w:after=\"135\"/>"),
         "<w:spacing w:before=\"480\"/>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d(c.above + TABLE + para(run("Text below"), "<w:spacing w:before=\"480\"/>"));
        const std::string title = spacing(d.para(2));
        apply_table_gap(d.doc(), Value(24.0), Value(12.0));
        EXPECT_EQ(spacing(d.para(1)), c.number_spacing);
        EXPECT_EQ(spacing(d.para(2)), title);
        EXPECT_FALSE(apply_table_gap(d.doc(), Value(24.0), Value(12.0)).find("changed")->truthy());
    }
}

// A note under a table stays against it: the gap goes after the note, and
// nowhere when a blank line, a new page or nothing follows the note.
TEST(TableGapWriter, TheGapBelowGoesAfterTheTablesNote) {
    struct Case {
        const char* name;
        std::string after_note;
        const char* note_spacing;
    };
    const Case cases[] = {
        {"text follows", para(run("Body text again.")), "<w:spacing w:after=\"480\"/>"},
        {"blank line follows", para(""), ""},
        {"new page follows", para(run("Next"), "<w:pageBreakBefore/>"), ""},
        {"nothing follows", "", ""},
    };
    for (const char* note : {"Note. Values are means.", "Source: Survey data, 2023."})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(note) + " / " + c.name);
            Doc d(para(run("Text above"), "<w:spacing w:after=\"480\"/>") + TABLE + para(run(note)) + c.after_note);
            apply_table_gap(d.doc(), Value(24.0), Value(12.0));
            EXPECT_EQ(spacing(d.para(1)), c.note_spacing);
            if (!c.after_note.empty()) {
                // The gap is written once, as the note's space after; a space before on the next
                // paragraph would add to it.
                EXPECT_EQ(spacing(d.para(2)).find("before"), std::string::npos);
            }
            EXPECT_FALSE(apply_table_gap(d.doc(), Value(24.0), Value(12.0)).find("changed")->truthy());
        }
}

TEST(CaptionTypographyWriter, LabelBoldTitleItalicAndNoTitleAcrossATable) {
    // The first label is split over two runs. "Figure 2" has a table between it and the next text,
    // and "Figure 3" has an empty paragraph there, so neither has a title.
    Doc d(para(run("Table ") + run("1")) + para(run("Results by Group")) + TABLE +  //
          para(run("Figure 2")) + TABLE + para(run("Body text after the table.")) +  //
          para(run("Figure 3", "<w:b w:val=\"0\"/>")) + para("") + para(run("More body text.")));
    const std::string before = texts(d.doc());
    Map r = apply_caption_typography(d.doc(), true, true);
    // Runs are counted, not paragraphs: two for "Table 1" and one each for the two figures.
    EXPECT_EQ(r.find("labels")->as_number(), 4.0);
    EXPECT_EQ(r.find("titles")->as_number(), 1.0);
    EXPECT_EQ(xml(d.para(1).runs()[0].rpr()), "<w:rPr><w:i/></w:rPr>");
    EXPECT_EQ(xml(d.para(3).runs()[0].rpr()), "");  // body text after the table keeps its look
    // The run had bold switched off directly, so the writer has to turn that element on.
    EXPECT_EQ(xml(d.para(4).runs()[0].rpr()), "<w:rPr><w:b/></w:rPr>");
    EXPECT_EQ(xml(d.para(6).runs()[0].rpr()), "");
    EXPECT_EQ(texts(d.doc()), before);
    EXPECT_FALSE(apply_caption_typography(d.doc(), true, true).find("changed")->truthy());
}

// A display equation, with tail placed after the maths in the same paragraph for its number. w:pPr
// is left out when ppr is empty, so a test can see that the writer added none.
std::string eq_para(const std::string& math_runs, const std::string& tail = {}, const std::string& ppr = {}) {
    return "<w:p>" + (ppr.empty() ? "" : "<w:pPr>" + ppr + "</w:pPr>") + "<m:oMathPara><m:oMath>" + math_runs +
           "</m:oMath></m:oMathPara>" + tail + "</w:p>";
}

// The text width is 12240 - 1440 - 1440 = 9360, where the equation-number test expects its tab
// stop.
const std::string SECT = "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
                         "w:bottom=\"1440\" w:left=\"1440\"/></w:sectPr>";

TEST(EquationSize, MathRunsGetTheSizeAtTheirPlaceAndASecondCallWritesNothing) {
    // The three runs cover the places a size can go: into an existing w:rPr, after an m:rPr, and
    // into a run with no properties. They count as one equation in the result.
    Doc d(eq_para("<m:r><w:rPr><w:rFonts w:ascii=\"Cambria Math\"/><w:lang w:val=\"en\"/></w:rPr><m:t>x</m:t></m:r>"
                  "<m:r><m:rPr><m:sty m:val=\"p\"/></m:rPr><m:t>y</m:t></m:r><m:r><m:t>z</m:t></m:r>") +
          "<w:p><m:oMath><m:r><m:t>inline</m:t></m:r></m:oMath></w:p>" + SECT);
    EXPECT_EQ(apply_equation_size(d.doc(), Value(11.0)), 1);
    auto runs = d.para(0).element().descendants(docx::m("r"));
    // Sizes are in half-points, so 11 pt is 22. The schema fixes the order of w:rPr's children:
    // the sizes belong after w:rFonts and before w:lang.
    EXPECT_EQ(xml(runs[0].child(docx::w("rPr"))),
              "<w:rPr><w:rFonts w:ascii=\"Cambria Math\"/><w:sz w:val=\"22\"/><w:szCs w:val=\"22\"/>"
              "<w:lang w:val=\"en\"/></w:rPr>");
    EXPECT_TRUE(runs[1].children()[1].is(docx::w("rPr")));
    EXPECT_TRUE(runs[2].children()[0].is(docx::w("rPr")));
    EXPECT_EQ(xml(d.para(1).element().descendants(docx::m("r"))[0]), "<m:r><m:t>inline</m:t></m:r>");
    EXPECT_EQ(apply_equation_size(d.doc(), Value("11")), 0);
    // Text that is no number is refused, and so is 0.25 pt, which is only half of one half-point.
    for (const char* bad : {"abc", "0.25"}) EXPECT_EQ(apply_equation_size(d.doc(), Value(bad)), 0) << bad;
    EXPECT_EQ(apply_equation_size(d.doc(), Value(10.25)), 1);
    // 10.25 pt is 20.5 half-points, and the value written is the whole number 20.
    EXPECT_EQ(*runs[2].child(docx::w("rPr")).child(docx::w("sz")).attr(docx::w("val")), "20");
}

TEST(EquationNumber, RightTabStopAtTheTextWidthOnlyWhereATabIsAndNoneIsNearTheEdge) {
    const std::string number = "<w:r><w:tab/><w:t>(1)</w:t></w:r>";
    const std::string x = "<m:r><m:t>x</m:t></m:r>";
    // Paragraph 0 has a tab and no stops, 1 a right stop 860 short of the text width, 2 an "end"
    // stop at the width, and 3 a number without a tab. Paragraphs 0 and 2 are written: 8500 is
    // near enough to 9360 to serve, while the "end" stop does not count as a right one.
    Doc d(eq_para(x, number) + eq_para(x, number, "<w:tabs><w:tab w:val=\"right\" w:pos=\"8500\"/></w:tabs>") +
          eq_para(x, number, "<w:tabs><w:tab w:val=\"end\" w:pos=\"9360\"/></w:tabs>") + eq_para(x, run("(4)")) +
          SECT);
    const std::string before = texts(d.doc());
    EXPECT_EQ(apply_equation_number_right(d.doc()), 2);
    EXPECT_EQ(xml(d.para(0).ppr()), "<w:pPr><w:tabs><w:tab w:val=\"right\" w:pos=\"9360\"/></w:tabs></w:pPr>");
    EXPECT_EQ(xml(d.para(2).ppr()),
              "<w:pPr><w:tabs><w:tab w:val=\"end\" w:pos=\"9360\"/><w:tab w:val=\"right\" w:pos=\"9360\"/>"
              "</w:tabs></w:pPr>");
    EXPECT_EQ(xml(d.para(3).ppr()), "");
    EXPECT_EQ(texts(d.doc()), before);
    EXPECT_EQ(apply_equation_number_right(d.doc()), 0);
}

}  // namespace
}  // namespace mq::engine::fixer

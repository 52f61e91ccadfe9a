#include "engine/fixer/writers/table_fit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "docx/qname.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;
using docx::w;

// Letter with 1-inch margins: lines 9360 twips wide, two columns of 4320.
const std::string SECT = "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
                         "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

std::string cell(const std::string& width, const std::string& inner = para(run("x"))) {
    return "<w:tc><w:tcPr><w:tcW " + width + "/></w:tcPr>" + inner + "</w:tc>";
}
std::string dxa(int twips) { return "w:w=\"" + std::to_string(twips) + "\" w:type=\"dxa\""; }
std::string table(const std::string& pr, const std::string& grid, const std::string& rows) {
    return "<w:tbl><w:tblPr>" + pr + "</w:tblPr><w:tblGrid>" + grid + "</w:tblGrid>" + rows + "</w:tbl>";
}
std::string col(int twips) { return "<w:gridCol w:w=\"" + std::to_string(twips) + "\"/>"; }

// The section set in two columns, as the fix sets a conference paper.
void two_columns(docx::Document& doc) {
    docx::Element cols = doc.body().child(w("sectPr")).append_new(w("cols"));
    cols.set_attr(w("num"), "2");
    cols.set_attr(w("space"), "720");
}

TEST(FitTablesToColumns, TablesPastANarrowedColumnAreFittedToIt) {
    const std::string grid3 = col(3115) + col(3120) + col(3115);
    const std::string row3 = "<w:tr>" + cell(dxa(3115)) + cell(dxa(3120)) + cell(dxa(3115)) + "</w:tr>";
    struct Case {
        const char* label;
        std::string table;
        std::string after;  // the table afterwards; empty: as it was
        std::int64_t was = 0;
        bool before_floating() const { return table.find("tblpPr") != std::string::npos; }
    };
    const Case cases[] = {
        {"wider: width, grid and cells scaled, the indent brought in",
         table("<w:tblW " + dxa(9350) + "/><w:tblInd " + dxa(5) + "/>", grid3, row3),
         table("<w:tblW " + dxa(4320) + "/><w:tblInd " + dxa(0) + "/>", col(1439) + col(1442) + col(1439),
               "<w:tr>" + cell(dxa(1439)) + cell(dxa(1442)) + cell(dxa(1439)) + "</w:tr>"),
         9350},
        {"an auto width is the grid's; shares, auto cells and a negative indent stay",
         table("<w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblInd " + dxa(-108) + "/>", col(6000) + col(2640),
               "<w:tr><w:trPr><w:wAfter " + dxa(2640) + "/></w:trPr>" + cell("w:w=\"0\" w:type=\"auto\"") +
                   "</w:tr><w:tr>" + cell("w:w=\"2500\" w:type=\"pct\"") + cell(dxa(2640)) + "</w:tr>"),
         table("<w:tblW w:w=\"0\" w:type=\"auto\"/><w:tblInd " + dxa(-108) + "/>", col(3000) + col(1320),
               "<w:tr><w:trPr><w:wAfter " + dxa(1320) + "/></w:trPr>" + cell("w:w=\"0\" w:type=\"auto\"") +
                   "</w:tr><w:tr>" + cell("w:w=\"2500\" w:type=\"pct\"") + cell(dxa(1320)) + "</w:tr>"),
         8640},
        {"a nested table scales with its cell",
         table("<w:tblW " + dxa(8640) + "/>", col(8640),
               "<w:tr>" +
                   cell(dxa(8640), table("<w:tblW " + dxa(8000) + "/><w:tblInd " + dxa(200) + "/>", col(8000),
                                         "<w:tr>" + cell(dxa(8000)) + "</w:tr>") +
                                       "<w:p/>") +
                   "</w:tr>"),
         table("<w:tblW " + dxa(4320) + "/>", col(4320),
               "<w:tr>" +
                   cell(dxa(4320), table("<w:tblW " + dxa(4000) + "/><w:tblInd " + dxa(100) + "/>", col(4000),
                                         "<w:tr>" + cell(dxa(4000)) + "</w:tr>") +
                                       "<w:p/>") +
                   "</w:tr>"),
         8640},
        {"within the column but indented past its edge: only the indent moves",
         table("<w:tblW " + dxa(4000) + "/><w:tblInd " + dxa(720) + "/>", col(4000),
               "<w:tr>" + cell(dxa(4000)) + "</w:tr>"),
         table("<w:tblW " + dxa(4000) + "/><w:tblInd " + dxa(320) + "/>", col(4000),
               "<w:tr>" + cell(dxa(4000)) + "</w:tr>"),
         4000},
        {"within the column", table("<w:tblW " + dxa(4320) + "/>", col(4320), "<w:tr>" + cell(dxa(4320)) + "</w:tr>"),
         "", 0},
        {"a share of the text width follows the column",
         table("<w:tblW w:w=\"5000\" w:type=\"pct\"/>", grid3, row3), "", 0},
        {"a floating table wider than the column is set in the text and fitted",
         table("<w:tblpPr w:tblpX=\"100\" w:tblpY=\"100\"/><w:tblOverlap w:val=\"never\"/><w:tblW " + dxa(9350) +
                   "/>",
               grid3, row3),
         table("<w:tblW " + dxa(4320) + "/>", col(1439) + col(1442) + col(1439),
               "<w:tr>" + cell(dxa(1439)) + cell(dxa(1442)) + cell(dxa(1439)) + "</w:tr>"),
         9350},
        {"a floating table within the column, now in two, is set in the text",
         table("<w:tblpPr w:horzAnchor=\"page\" w:tblpX=\"7000\" w:tblpY=\"100\"/><w:tblW " + dxa(4000) + "/>",
               col(4000), "<w:tr>" + cell(dxa(4000)) + "</w:tr>"),
         table("<w:tblW " + dxa(4000) + "/>", col(4000), "<w:tr>" + cell(dxa(4000)) + "</w:tr>"), 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(run("Before")) + c.table + para(run("After")) + SECT);
        const std::string before_xml = xml(d.doc().tables().front().element());
        const LineWidths before = line_widths(d.doc());
        two_columns(d.doc());
        const std::vector<FittedTable> fitted = fit_tables_to_columns(d.doc(), before);
        EXPECT_EQ(xml(d.doc().tables().front().element()), c.after.empty() ? before_xml : c.after);
        ASSERT_EQ(fitted.size(), c.was ? 1u : 0u);
        if (c.was) {
            EXPECT_EQ(fitted[0].was_twips, c.was);
            EXPECT_EQ(fitted[0].column_twips, 4320);
            EXPECT_EQ(fitted[0].unfloated, c.before_floating());
        }
        // A second fix finds the column as the first left it.
        EXPECT_TRUE(fit_tables_to_columns(d.doc(), line_widths(d.doc())).empty());
    }
}

// A column narrower than its longest word takes room from the others. A
// table whose longest words need more than the column together cannot be
// fitted: in columns it is narrowed all the same (left wider, it would lie
// over the next column), on a page of one column it keeps its widths.
TEST(FitTablesToColumns, ColumnsKeepTheirLongestWordsWholeOrTheTableIsNotFitted) {
    const auto cells = [](const std::string& a, const std::string& b, const std::string& c,
                          const std::string& b_rpr = {}) {
        return table("<w:tblW " + dxa(9350) + "/>", col(7000) + col(1350) + col(1000),
                     "<w:tr>" + cell(dxa(7000), para(run(a))) + cell(dxa(1350), para(run(b, b_rpr))) +
                         cell(dxa(1000), para(run(c))) + "</w:tr>");
    };
    const std::string long_words = cells("Internationalization", "Internationalization", "x");
    // Wider margins: a line of 4240 twips, short of the 4529 the words need.
    const auto narrow_margins = [](docx::Document& doc) {
        docx::Element mar = doc.body().child(w("sectPr")).child(w("pgMar"));
        mar.set_attr(w("left"), "4000");
        mar.set_attr(w("right"), "4000");
    };
    struct Case {
        const char* label;
        std::string table;
        void (*narrow)(docx::Document&);
        bool whole, left;
        std::optional<std::vector<std::int64_t>> grid;  // none: as it was
    };
    const Case cases[] = {
        // "Downloaded" at 11 pt needs 1464 twips with its cell's margins.
        {"a word wider than its share", cells("x", "Downloaded", "x"), two_columns, true, false,
         std::vector<std::int64_t>{2431, 1464, 425}},
        // A no-break space joins "Down" and "loaded" into one word.
        {"words a no-break space joins", cells("x", "Down\u00A0loaded", "x"), two_columns, true, false,
         std::vector<std::int64_t>{2371, 1526, 423}},
        // No line breaks after a hyphen before a figure: "ABCDEF-2019" is
        // one word of 1700 twips, not "ABCDEF-" and "2019".
        {"a hyphen before a figure joins the word", cells("x", "ABCDEF-2019", "x"), two_columns, true, false,
         std::vector<std::int64_t>{2205, 1700, 415}},
        // Measured in Calibri's own widths, narrower than the sans-serif
        // face's: 1376 twips.
        {"a word in a face whose widths are known", cells("x", "Downloaded", "x", "<w:rFonts w:ascii=\"Calibri\" w:hAnsi=\"Calibri\"/>"), two_columns, true, false,
         std::vector<std::int64_t>{2515, 1376, 429}},
        // Bold letters are allowed a tenth more: 1588 twips.
        {"a bold word", cells("x", "Downloaded", "x", "<w:b/>"), two_columns, true, false,
         std::vector<std::int64_t>{2312, 1588, 420}},
        // 2100, 2100 and 329 needed: the first of the widest gives way.
        {"words too long for the column, in columns", long_words, two_columns, false, false,
         std::vector<std::int64_t>{1891, 2100, 329}},
        {"words too long for the column, on a page of one column", long_words,
         +narrow_margins, false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(c.table + SECT);
        const std::string before_xml = xml(d.doc().tables().front().element());
        const std::optional<std::vector<std::int64_t>> grid_before = d.doc().tables().front().grid_twips();
        const LineWidths before = line_widths(d.doc());
        c.narrow(d.doc());
        const std::vector<FittedTable> fitted = fit_tables_to_columns(d.doc(), before);
        ASSERT_EQ(fitted.size(), 1u);
        EXPECT_EQ(fitted[0].words_whole, c.whole);
        EXPECT_EQ(fitted[0].left, c.left);
        EXPECT_EQ(d.doc().tables().front().grid_twips(), c.grid ? c.grid : grid_before);
        if (c.left) {
            EXPECT_EQ(xml(d.doc().tables().front().element()), before_xml);
        }
    }
}

// Floating tables side by side stand one under the other once set in the
// text, an empty paragraph between them so that they are not drawn as one.
TEST(FitTablesToColumns, FloatingTablesSideBySideAreKeptApart) {
    auto floating = [](int x) {
        return table("<w:tblpPr w:horzAnchor=\"page\" w:tblpX=\"" + std::to_string(x) + "\" w:tblpY=\"1\"/><w:tblW " +
                         dxa(4000) + "/>",
                     col(4000), "<w:tr>" + cell(dxa(4000)) + "</w:tr>");
    };
    Doc d(para(run("Before")) + floating(1440) + floating(6500) + para(run("After")) + SECT);
    const LineWidths before = line_widths(d.doc());
    two_columns(d.doc());
    EXPECT_EQ(fit_tables_to_columns(d.doc(), before).size(), 2u);
    std::string order;
    for (docx::Element e = d.doc().body().first_child(); e; e = e.next_sibling())
        order += std::string(e.local_name()) + (e.descendants(w("tblpPr")).empty() ? " " : "(floating) ");
    EXPECT_EQ(order, "p tbl p tbl p sectPr ");
    EXPECT_TRUE(fit_tables_to_columns(d.doc(), line_widths(d.doc())).empty());
}

TEST(FitTablesToColumns, OnlyTheSectionsWhoseColumnNarrowed) {
    // The first section is set in columns; the second (the body's own) is
    // not, and its table, as wide as the first, stands past its edge as
    // its author left it.
    const std::string wide = table("<w:tblW " + dxa(9500) + "/>", col(9500), "<w:tr>" + cell(dxa(9500)) + "</w:tr>");
    Doc d(wide + para(run("end of the first section"), SECT) + wide + para(run("end")) + SECT);
    const LineWidths before = line_widths(d.doc());
    docx::Element cols = d.doc().body().child(w("p")).child(w("pPr")).child(w("sectPr")).append_new(w("cols"));
    cols.set_attr(w("num"), "2");
    cols.set_attr(w("space"), "720");
    const std::vector<FittedTable> fitted = fit_tables_to_columns(d.doc(), before);
    ASSERT_EQ(fitted.size(), 1u);
    EXPECT_EQ(fitted[0].table, d.doc().tables()[0]);
    EXPECT_EQ(d.doc().tables()[0].width_twips(), 4320);
    EXPECT_EQ(d.doc().tables()[1].width_twips(), 9500);
}

}  // namespace
}  // namespace mq::engine::fixer

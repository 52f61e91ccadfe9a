/*
 * Tests the rewriting of tables to the three-line form, from the bottom up: ordered_child finds or
 * creates a borders element at its place in the schema, write_border sets one edge in it, and
 * apply_three_line_tables rewrites the tables of a document that tbl_is_three_line rejects. The
 * rewritten tables are read back through both tbl_is_three_line and the sampler, so writer and
 * readers have to agree on what a three-line table is.
 */
#include "engine/fixer/writers/three_line_tables.h"

#include <gtest/gtest.h>

#include "docx/qname.h"
#include "engine/fixer/writers/table_borders.h"
#include "engine/samplers/table_lines.h"
#include "fixtures.h"

namespace mq::engine::fixer {
namespace {

using namespace fixtures;
using docx::w;

// The local names of the element's children, joined by " ".
std::string children_of(const docx::Element& e) {
    std::string out;
    for (const docx::Element& c : e.children()) out += (out.empty() ? "" : " ") + std::string(c.local_name());
    return out;
}

// The caller keeps the parsed document in owner, because the returned element belongs to it. The
// wrapper element declares the w prefix, without which the fragment would not parse as
// WordprocessingML.
docx::Element parsed_root(docx::XmlDocument& owner, const std::string& inner) {
    owner = docx::XmlDocument::parse("<w:x xmlns:w=\"" + std::string(docx::ns::w) + "\">" + inner + "</w:x>");
    return owner.root();
}

// The position comes from the list of tags that must follow the borders: the new element goes
// before the first of them present, such as tblLook or vAlign, and at the end when there is none.
// Word expects these children in schema order.
TEST(OrderedChild, CreatesAtTheSchemaPlaceAndReusesAnExistingOne) {
    struct Case {
        std::string inner;
        bool cell;
        std::string after;
    };
    const Case cases[] = {
        {"<w:tblStyle/><w:tblW/><w:tblLook/>", false, "tblStyle tblW tblBorders tblLook"},
        {"<w:tcW/><w:vAlign/>", true, "tcW tcBorders vAlign"},
        {"<w:tcW/>", true, "tcW tcBorders"},
        {"", true, "tcBorders"},
        {"<w:tcW/><w:tcPrChange/>", true, "tcW tcBorders tcPrChange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inner);
        docx::XmlDocument owner;
        docx::Element parent = parsed_root(owner, c.inner);
        const docx::QName tag = c.cell ? w("tcBorders") : w("tblBorders");
        const docx::Element made = ordered_child(parent, tag, c.cell ? tcpr_after_borders() : tblpr_after_borders());
        EXPECT_EQ(children_of(parent), c.after);
        // The table's list is passed even for a cell: an element that already exists is returned
        // as it is, so the list no longer matters.
        EXPECT_EQ(ordered_child(parent, tag, tblpr_after_borders()), made);
        EXPECT_EQ(children_of(parent), c.after);
    }
}

TEST(WriteBorder, ReplacesTheWholeEdgeInEdgeOrder) {
    docx::XmlDocument owner;
    docx::Element box = parsed_root(owner, "<w:top/><w:left w:val=\"double\" w:sz=\"8\" w:color=\"FF0000\" "
                                           "w:themeColor=\"accent1\"/><w:bottom/><w:insideV/>");
    // The old double line, its size and both colour attributes must all go. A leftover themeColor
    // would otherwise outlive the change, and "nil" needs no size, so only w:val is written.
    write_border(box, "left", "nil", 0);
    write_border(box, "top", "single", 12);
    // insideH does not exist yet and has to be created between bottom and insideV, not appended
    // after them.
    write_border(box, "insideH", "none", 4);
    EXPECT_EQ(docx::serialize_element(box.child(w("left"))), "<w:left w:val=\"nil\"/>");
    EXPECT_EQ(docx::serialize_element(box.child(w("top"))),
              "<w:top w:val=\"single\" w:sz=\"12\" w:space=\"0\" w:color=\"auto\"/>");
    EXPECT_EQ(children_of(box), "top left bottom insideH insideV");
    docx::XmlDocument empty_owner;
    docx::Element empty = parsed_root(empty_owner, "");
    write_border(empty, "right", "single", 6);
    EXPECT_EQ(children_of(empty), "right");
}

// Without tc_pr the cell has no w:tcPr at all, so the header rule can only be written if the fixer
// creates one.
std::string cell(const std::string& text, const std::string& tc_pr = {}) {
    return "<w:tc>" + (tc_pr.empty() ? "" : "<w:tcPr>" + tc_pr + "</w:tcPr>") + para(text) + "</w:tc>";
}
std::string row(const std::string& cells) { return "<w:tr>" + cells + "</w:tr>"; }
std::string table(const std::string& tbl_pr, const std::string& rows) {
    return "<w:tbl><w:tblPr>" + tbl_pr + "</w:tblPr><w:tblGrid><w:gridCol/><w:gridCol/></w:tblGrid>" + rows +
           "</w:tbl>";
}
const std::string BODY_ROWS = row(cell("A") + cell("B")) + row(cell("1") + cell("2")) + row(cell("3") + cell("4"));
std::string edges(const std::string& spec) { return "<w:tblBorders>" + spec + "</w:tblBorders>"; }
// Starts with a space so that it can follow an element name directly. Border sizes are in eighths
// of a point, so 4 is half a point.
const std::string SINGLE = " w:val=\"single\" w:sz=\"4\"";
// Puts a full grid in the style alone, for tables that have no borders of their own and only show
// lines through w:tblStyle.
const std::string GRID_STYLE =
    "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:name w:val=\"Table Grid\"/><w:tblPr><w:tblBorders>"
    "<w:top" + SINGLE + "/><w:left" + SINGLE + "/><w:bottom" + SINGLE + "/><w:right" + SINGLE + "/><w:insideH" +
    SINGLE + "/><w:insideV" + SINGLE + "/></w:tblBorders></w:tblPr></w:style>";

TEST(ThreeLineTables, RewritesExactlyTheTablesThatAreNotThreeLine) {
    struct Case {
        const char* name;
        std::string table;
        // Serves twice: as the answer expected from tbl_is_three_line and, reversed, as whether
        // the table gets rewritten.
        bool three_line;
    };
    const std::string all = edges("<w:top" + SINGLE + "/><w:left" + SINGLE + "/><w:bottom" + SINGLE + "/><w:right" +
                                  SINGLE + "/><w:insideH" + SINGLE + "/><w:insideV" + SINGLE + "/>");
    // The top edge is double and both rules have size 2, unlike the single lines of size 12 and 6
    // the fixer writes. Such a table is still accepted, so an existing three-line table keeps its
    // own line style and weight. The explicit "nil" edges are needed to switch off the grid
    // inherited from the style.
    const std::string thin_rules = edges("<w:top w:val=\"double\" w:sz=\"2\"/><w:left w:val=\"nil\"/><w:bottom w:val=\"single\" "
                                         "w:sz=\"2\"/><w:right w:val=\"nil\"/><w:insideH w:val=\"nil\"/><w:insideV w:val=\"nil\"/>");
    const std::string header_rule = "<w:tcBorders><w:bottom w:val=\"single\" w:sz=\"2\"/></w:tcBorders>";
    const Case cases[] = {
        {"all borders", table(all, BODY_ROWS), false},
        {"grid from the style only", table("<w:tblStyle w:val=\"Grid\"/><w:tblW w:w=\"0\"/><w:tblLook/>", BODY_ROWS),
         false},
        {"style grid overridden by direct three-line edges",
         table("<w:tblStyle w:val=\"Grid\"/>" + thin_rules,
               row(cell("A", header_rule) + cell("B", header_rule)) + row(cell("1") + cell("2"))),
         true},
        {"table bottom serves as header rule", table(thin_rules, row(cell("A") + cell("B")) + row(cell("1") + cell("2"))),
         true},
        {"only bottom and insideV", table(edges("<w:bottom" + SINGLE + "/><w:insideV" + SINGLE + "/>"), BODY_ROWS), false},
        {"spanning header cell", table(all, row(cell("Wide", "<w:gridSpan w:val=\"2\"/>")) + row(cell("1") + cell("2"))),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The Grid style is in each document, but it affects only the tables that name it.
        auto doc = open(testing::DocxBuilder().styles(GRID_STYLE).body(c.table + para("") + sect_pr()));
        const std::string before = docx::serialize_element(doc.body());
        // Taken before the rewrite and used again after it, so t has to show the changed table and
        // not a snapshot.
        const docx::Table t = doc.tables().at(0);
        EXPECT_EQ(tbl_is_three_line(doc, t), c.three_line);
        // The return value is the number of tables rewritten.
        EXPECT_EQ(apply_three_line_tables(doc), c.three_line ? 0 : 1);
        if (c.three_line) {
            // The whole body is compared, so an accepted table may not be touched even in ways
            // that would not show.
            EXPECT_EQ(docx::serialize_element(doc.body()), before);
            continue;
        }
        // The rewritten table: six direct edges in order, the header rule on
        // each first-row w:tc once, no other cell borders; the reader agrees.
        const docx::Element box = t.tbl_pr().child(w("tblBorders"));
        EXPECT_EQ(children_of(box), "top left bottom right insideH insideV");
        // 12 eighths make a top rule of 1.5 pt, twice the 0.75 pt of the header rule with size 6.
        EXPECT_EQ(box.child(w("top")).attr(w("sz")), "12");
        EXPECT_EQ(box.child(w("insideV")).attr(w("val")), "nil");
        const auto rows = t.rows();
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (const docx::Element& tc : rows[r].element().children(w("tc"))) {
                const docx::Element cb = tc.child(w("tcPr")).child(w("tcBorders"));
                if (r == 0) {
                    EXPECT_EQ(docx::serialize_element(cb),
                              "<w:tcBorders><w:bottom w:val=\"single\" w:sz=\"6\" w:space=\"0\" w:color=\"auto\"/></w:tcBorders>");
                } else {
                    EXPECT_FALSE(cb);
                }
            }
        EXPECT_TRUE(tbl_is_three_line(doc, t));
        EXPECT_TRUE(samplers::sample_table_lines(doc).at(0).three_line);
        // A second run must find nothing to do, or repeated fixes would keep reporting changes.
        EXPECT_EQ(apply_three_line_tables(doc), 0);
        // The style definition is untouched.
        EXPECT_NE(docx::serialize_element(doc.styles_root()).find("<w:insideV w:val=\"single\""), std::string::npos);
    }
}

TEST(ThreeLineTables, SkipsSingleRowsNestedTablesAndMergeContinuations) {
    // insideH is left out on purpose: the fixer writes all six edges, so an insideH found
    // afterwards shows that a table was rewritten.
    const std::string all = edges("<w:top" + SINGLE + "/><w:left" + SINGLE + "/><w:bottom" + SINGLE + "/><w:insideV" +
                                  SINGLE + "/>");
    const std::string nested = table(all, BODY_ROWS);
    // A w:vMerge without a value continues the merged cell above it.
    const std::string continuing = "<w:tcBorders><w:left w:val=\"single\"/></w:tcBorders><w:vMerge/>";
    const std::string body =
        table(all, row(cell("only row"))) +
        table(all, row("<w:tc>" + para("outer") + nested + "</w:tc>" + cell("B", "<w:vMerge w:val=\"restart\"/>")) +
                       row(cell("1") + cell("", continuing))) +
        para("") + sect_pr();
    auto doc = open(testing::DocxBuilder().body(body));
    // Only the outer two-row table counts; the single-row table and the nested one do not.
    EXPECT_EQ(apply_three_line_tables(doc), 1);
    const auto tables = doc.tables();
    EXPECT_FALSE(tables[0].tbl_pr().child(w("tblBorders")).child(w("insideH")));  // single row untouched
    // The search leaves out the outer table itself, so the first match is the nested one.
    const docx::Element inner = tables[1].element().descendants(w("tbl")).at(0);
    EXPECT_FALSE(inner.child(w("tblPr")).child(w("tblBorders")).child(w("insideH")));  // nested untouched
    // The continuing w:tc is never visited: it keeps its own borders.
    const docx::Element second_row = tables[1].rows().at(1).element();
    // Picked by its position among the w:tc elements of the row, where the continuing cell is the
    // second.
    EXPECT_TRUE(second_row.children(w("tc")).at(1).child(w("tcPr")).child(w("tcBorders")));

    auto none = open(testing::DocxBuilder().body(para("No tables") + sect_pr()));
    EXPECT_EQ(apply_three_line_tables(none), 0);
}

}  // namespace
}  // namespace mq::engine::fixer

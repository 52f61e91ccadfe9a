/*
 * Tests how the space above and below a table is measured from the paragraphs next to it. Bodies
 * are strings of spaced paragraphs and tables; table_gap_samples returns the samples of the
 * counted tables plus the set of paragraphs that carry a measured gap. A gap comes out as points,
 * as a blank paragraph, or as nothing to judge, and a separate flag tells whether it lies on the
 * same page. Captions above and notes below count as part of the table, so the gap is taken beyond
 * them.
 */
#include "engine/samplers/table_gaps.h"

#include <gtest/gtest.h>

#include "engine/samplers/fixtures.h"

namespace mq::engine::samplers {
namespace {

using namespace fixtures;

// A paragraph with space before / after in points.
std::string sp(const std::string& text, int before_pt, int after_pt, const std::string& extra_ppr = {}) {
    // w:spacing counts in twentieths of a point, so 24 points are written as 480. The integer
    // parameters keep to_string from writing decimals.
    return p(text, extra_ppr + "<w:spacing w:before=\"" + std::to_string(before_pt * 20) + "\" w:after=\"" +
                       std::to_string(after_pt * 20) + "\"/>");
}

const std::string kTable = tbl({tr({tc("a"), tc("b")}), tr({tc("c"), tc("d")})});
const std::string kCaptionStyle = para_style("Caption", "caption");

// The page flags come last, after both gap pairs; the cases fill the fields by position, so the
// order must stay. An empty optional with blank false means that nothing was judged on that side.
struct Expect {
    std::optional<double> before_pt;
    bool before_blank;
    std::optional<double> after_pt;
    bool after_blank;
    bool before_same_page;
    bool after_same_page;
};

// Runs under the caller's SCOPED_TRACE, which is what names the failing case; EXPECT rather than
// ASSERT lets the other fields be reported too.
void expect_sample(const TableGapSample& s, const Expect& e) {
    EXPECT_EQ(s.before_pt, e.before_pt);
    EXPECT_EQ(s.before_blank, e.before_blank);
    EXPECT_EQ(s.after_pt, e.after_pt);
    EXPECT_EQ(s.after_blank, e.after_blank);
    EXPECT_EQ(s.before_same_page, e.before_same_page);
    EXPECT_EQ(s.after_same_page, e.after_same_page);
}

// The texts of the paragraphs in `adjacent`, in body order.
std::vector<std::string> holders(const docx::Document& doc, const TableGaps& gaps) {
    std::vector<std::string> out;
    for (const auto& el : body_sequence(doc))
        if (gaps.adjacent.count(el)) out.push_back(docx::paragraph_text(el));
    return out;
}

using Texts = std::vector<std::string>;

TEST(TableGaps, OneTableBetweenText) {
    const std::string long_title(121, 'x');
    // 6 characters of label and 195 more make 201, which is already too long for a note.
    const std::string long_note = "Note. " + std::string(195, 'n');
    struct Case {
        const char* name;
        std::string body;
        Expect expect;
        // Texts expected in the adjacent set. A side without a measured number adds nothing here,
        // for example when a blank paragraph makes the gap.
        Texts adjacent;
    };
    // Where the table's caption or note meets the text, the facing spaces add up: 6 after the text
    // plus 12 before the appendix label gives 18, and 12 after the note plus 12 before the text
    // gives 24. Inner spacing, such as the 7 under Sample Items, does not count. The paragraph
    // held is the outermost one of the table's own block. A break before a spaced paragraph right
    // below the table keeps the number and clears the flag, but a break under a note leaves no
    // number.
    const Case cases[] = {
        {"gap above set by spacing",
         sp("Text above", 0, 24) + kTable + sp("Text below", 12, 0),
         {24.0, false, 12.0, false, true, true},
         {"Text above", "Text below"}},
        {"gap above set by an empty paragraph",
         sp("Text above", 0, 0) + p("") + kTable + sp("Text below", 12, 0),
         {std::nullopt, true, 12.0, false, true, true},
         {"Text below"}},
        {"a picture-only paragraph is blank",
         sp("Text above", 0, 0) + "<w:p><w:r><w:drawing/></w:r></w:p>" + kTable,
         {std::nullopt, true, std::nullopt, false, true, false},
         {}},
        {"first and last element",
         kTable + "<w:sectPr/>",
         {std::nullopt, false, std::nullopt, false, false, false},
         {}},
        {"caption label and title above",
         sp("Text", 0, 0) + sp("Table 1", 18, 0) + sp("Results", 6, 3) + kTable,
         {18.0, false, std::nullopt, false, true, false},
         {"Table 1"}},
        {"empty line above the caption block",
         sp("Text", 0, 0) + p("") + sp("Table 1", 18, 0) + sp("Results", 6, 3) + kTable,
         {std::nullopt, true, std::nullopt, false, true, false},
         {}},
        {"a 121-character title is no continuation",
         sp("Table 1", 18, 0) + sp(long_title, 6, 3) + kTable,
         {3.0, false, std::nullopt, false, true, false},
         {long_title}},
        {"caption first in the body",
         sp("Table 1. Results", 9, 4) + kTable,
         {9.0, false, std::nullopt, false, true, false},
         {"Table 1. Results"}},
        // The number and title above and the note below belong to the
        // table: the gap lies between them and the text.
        {"the text's space after counts above the number",
         sp("Text", 0, 24) + sp("Table 1", 0, 0) + sp("Results", 0, 0) + kTable,
         {24.0, false, std::nullopt, false, true, false},
         {"Table 1"}},
        {"an appendix label stands for the number",
         sp("Text", 0, 6) + sp("Appendix B", 12, 0) + sp("Sample Items", 0, 7) + kTable,
         {18.0, false, std::nullopt, false, true, false},
         {"Appendix B"}},
        {"the gap below lies under the note",
         kTable + sp("Note. Data from the survey.", 6, 12) + sp("Text below", 12, 0),
         {std::nullopt, false, 24.0, false, false, true},
         {"Note. Data from the survey."}},
        {"upper-case note, an empty line under it",
         kTable + sp("NOTE. Values are means.", 6, 0) + p(""),
         {std::nullopt, false, std::nullopt, true, false, true},
         {}},
        {"a note closing the body leaves nothing to judge",
         kTable + sp("Note. Data from the survey.", 6, 0),
         {std::nullopt, false, std::nullopt, false, false, true},
         {}},
        {"a new page under the note",
         kTable + sp("Note. Data from the survey.", 6, 0) + sp("Below", 12, 0, "<w:pageBreakBefore/>"),
         {std::nullopt, false, std::nullopt, false, false, false},
         {}},
        {"a sentence about a note is text",
         kTable + sp("Note that the values differ.", 6, 0),
         {std::nullopt, false, 6.0, false, false, true},
         {"Note that the values differ."}},
        {"a note of 201 characters is text",
         kTable + sp(long_note, 6, 0),
         {std::nullopt, false, 6.0, false, false, true},
         {long_note}},
        {"a note above a table is text",
         sp("Note. Above.", 0, 5) + kTable,
         {5.0, false, std::nullopt, false, true, false},
         {"Note. Above."}},
        {"page break before below",
         kTable + sp("Below", 12, 0, "<w:pageBreakBefore/>"),
         {std::nullopt, false, 12.0, false, false, false},
         {"Below"}},
        {"page break before switched off",
         kTable + sp("Below", 12, 0, "<w:pageBreakBefore w:val=\"0\"/>"),
         {std::nullopt, false, 12.0, false, false, true},
         {"Below"}},
        {"page-break run closing the paragraph above",
         "<w:p><w:pPr><w:spacing w:after=\"40\"/></w:pPr><w:r><w:t>Above</w:t></w:r>"
         "<w:r><w:br w:type=\"page\"/></w:r></w:p>" +
             kTable,
         {2.0, false, std::nullopt, false, false, false},
         {"Above"}},
        // A table that begins a page shows no gap above it.
        {"a section that ends above the table starts the next on a new page",
         "<w:p><w:pPr><w:spacing w:after=\"40\"/><w:sectPr/></w:pPr><w:r><w:t>Above</w:t></w:r></w:p>" + kTable +
             "<w:sectPr/>",
         {2.0, false, std::nullopt, false, false, false},
         {"Above"}},
        {"the table's first paragraph breaks the page before it",
         sp("Above", 0, 2) + tbl({tr({tc(p("a", "<w:pageBreakBefore/>")), tc("b")})}),
         {2.0, false, std::nullopt, false, false, false},
         {"Above"}},
        {"page-break-only paragraph without pPr below: a new page, as with one",
         kTable + "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>",
         {std::nullopt, false, std::nullopt, true, false, false},
         {}},
        {"spacing written nowhere",
         p("Above") + kTable + p("Below"),
         {0.0, false, 0.0, false, true, true},
         {"Above", "Below"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(c.body, kCaptionStyle);
        TableGaps gaps = table_gap_samples(doc);
        // One sample is expected even when neither side can be judged, as with a table alone in
        // the body.
        ASSERT_EQ(gaps.samples.size(), 1u);
        EXPECT_EQ(gaps.samples[0].index, 1);
        expect_sample(gaps.samples[0], c.expect);
        EXPECT_EQ(holders(doc, gaps), c.adjacent);
    }
}

TEST(TableGaps, SeveralTables) {
    // Two tables in a row face each other unjudged, on the same page.
    auto doc = open(kTable + kTable, kCaptionStyle);
    auto gaps = table_gap_samples(doc);
    ASSERT_EQ(gaps.samples.size(), 2u);
    EXPECT_EQ(gaps.samples[1].index, 2);
    EXPECT_EQ(gaps.samples[0].after_pt, std::nullopt);
    EXPECT_FALSE(gaps.samples[0].after_blank);
    // Neighbouring tables leave nothing to measure, yet the flag is true because there is a
    // neighbour; a table that ends the body gets false.
    EXPECT_TRUE(gaps.samples[0].after_same_page);
    EXPECT_TRUE(gaps.samples[1].before_same_page);

    // One paragraph between two tables carries both gaps and is held once.
    auto between = open(kTable + sp("Between", 10, 4) + kTable, kCaptionStyle);
    gaps = table_gap_samples(between);
    // The 10 before Between is the first table's gap below, and the 4 after it the second table's
    // gap above.
    EXPECT_EQ(gaps.samples[0].after_pt, 10.0);
    EXPECT_EQ(gaps.samples[1].before_pt, 4.0);
    EXPECT_EQ(gaps.adjacent.size(), 1u);
    // A caption there carries both with its space before.
    auto caption = open(kTable + sp("Table 2", 10, 4) + kTable, kCaptionStyle);
    gaps = table_gap_samples(caption);
    // Table 2 is a caption, so its 4 points after lie inside the second table's block, and the 10
    // before it is the gap for both tables.
    EXPECT_EQ(gaps.samples[0].after_pt, 10.0);
    EXPECT_EQ(gaps.samples[1].before_pt, 10.0);

    // A table in a content control is neither sampled nor counted.
    auto sdt =
        open("<w:sdt><w:sdtContent>" + kTable + "</w:sdtContent></w:sdt>" + p("x") + kTable, kCaptionStyle);
    gaps = table_gap_samples(sdt);
    ASSERT_EQ(gaps.samples.size(), 1u);
    // Index 1 goes to the second table in reading order, because the one in the control does not
    // use up a number.
    EXPECT_EQ(gaps.samples[0].index, 1);
    EXPECT_FALSE(gaps.samples[0].after_same_page);

    EXPECT_TRUE(table_gap_samples(open(p("no tables"))).samples.empty());
}

TEST(TableGaps, CaptionBlockTopAndSmallPredicates) {
    auto doc = open(p("Text") + p("Figure 1") + styled("Layout", "Caption") + p("Plot title") + kTable,
                    kCaptionStyle);
    // Positions in seq: 0 Text, 1 Figure 1, 2 Layout, 3 Plot title, 4 the table. Layout is a
    // caption by its style, Figure 1 by its wording.
    auto seq = body_sequence(doc);
    ASSERT_EQ(seq.size(), 5u);
    EXPECT_EQ(caption_block_top(seq, 2, doc), 1);  // a caption: top of its block
    EXPECT_EQ(caption_block_top(seq, 3, doc), 1);  // a short line under a caption
    EXPECT_EQ(caption_block_top(seq, 0, doc), 0);
    EXPECT_EQ(caption_block_top(seq, 4, doc), 4);  // the table is no continuation line
    // An index outside the sequence comes back unchanged, whether below or above the range.
    EXPECT_EQ(caption_block_top(seq, -3, doc), -3);
    EXPECT_EQ(caption_block_top(seq, 99, doc), 99);

    EXPECT_FALSE(starts_new_page(docx::Element(), doc));
    EXPECT_FALSE(starts_new_page(seq[4], doc));
    // yes is not one of the on values for this switch, so the presence of the element alone does
    // not force a page break.
    auto bad = open(p("x", "<w:pageBreakBefore w:val=\"yes\"/>"));
    EXPECT_FALSE(starts_new_page(bad.paragraphs()[0].element(), bad));

    // The table stands last, so paragraph numbers and positions in seq agree up to 3.
    auto paras = doc.paragraphs();
    EXPECT_TRUE(same_p(seq[1], paras[1]));
    EXPECT_FALSE(same_p(seq[1], paras[2]));
    EXPECT_FALSE(same_p(seq[1], docx::Paragraph()));
    EXPECT_FALSE(is_table_note(docx::Paragraph()));
}

}  // namespace
}  // namespace mq::engine::samplers

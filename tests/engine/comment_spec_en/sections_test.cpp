/*
 * Exercises the section parsers one at a time, without the splitting into parts. A parser takes a
 * text, writes the keys it finds into a map handed in by the caller and answers whether it wrote
 * something. The cases fix which wording is accepted, which of two competing phrases wins and
 * which texts write nothing. Table rules differ from the rest: they write into two maps and read
 * the page map, because blank lines are measured by the body text.
 */
#include "engine/comment_spec_en/sections.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "engine/comment_spec_en/helpers.h"

namespace mq::engine::comment_spec::detail {
namespace {

using testing::show;

struct Case {
    const char* text;
    const char* want;  // the map written, in its printed form
};

// Runs parse on each text with a fresh map and checks the map and that the
// answer is true exactly when something was written.
template <class Parse>
void check_cases(std::initializer_list<Case> cases, Parse parse) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new map for each text keeps keys of one case from showing up in the next, and makes an
        // empty map proof that this text wrote nothing.
        Map out;
        const bool wrote = parse(c.text, out);
        EXPECT_EQ(show(out), c.want);
        EXPECT_EQ(wrote, !out.empty());
    }
}

// Lengths are stored in inches with three decimals, so 2.5 cm / 2.54 = 0.98425 becomes 0.984. When
// a side is named twice the later value stays, whatever the letter case. The number has to follow
// the word, so "1-inch margins" writes nothing, and points are not accepted as a unit.
TEST(CommentSections, Margins) {
    const char* all_one =
        "{'margin_top_in': 1.0, 'margin_bottom_in': 1.0, 'margin_left_in': 1.0, 'margin_right_in': 1.0}";
    check_cases(
        {
            {"Margins: 1 inch", all_one},
            {"Margin of 2.54cm on all sides", all_one},
            {"Margins: 1\" all around", all_one},
            {"All margins are 25.4 mm", all_one},
            {"Margins: top 1 in, bottom 1 in, left 1.5 in, right 1 in",
             "{'margin_top_in': 1.0, 'margin_bottom_in': 1.0, 'margin_left_in': 1.5, 'margin_right_in': 1.0}"},
            // A side value keeps the all-sides value from being read.
            {"Top margin: 2.5 cm; other margins 1 in", "{'margin_top_in': 0.984}"},
            {"Left and right margins: 1.25 in",
             "{'margin_top_in': 1.25, 'margin_bottom_in': 1.25, 'margin_left_in': 1.25, 'margin_right_in': 1.25}"},
            {"left margin 1.5 in; LEFT margin 1 in", "{'margin_left_in': 1.0}"},
            {"1-inch margins", "{}"},
            {"Margins: 1 pt", "{}"},
        },
        [](const char* t, Map& page) { return parse_margins(t, page); });
}

TEST(CommentSections, UnconvertibleLengthNumeralsAreValueErrors) {
    // One map can serve for the five calls, even as both outputs of the table rules, because only
    // the exception matters and the content is never looked at.
    Map m;
    EXPECT_THROW(parse_margins("Margins: 1.2.3 in", m), ValueError);
    EXPECT_THROW(parse_margins("top margin . cm", m), ValueError);
    EXPECT_THROW(parse_paper("Paper size: 8.5.1 x 11 in", m), ValueError);
    EXPECT_THROW(parse_table_rules("1.2.3 pt after each table", m, m, Map{}), ValueError);
    EXPECT_THROW(parse_reference("hanging indent 1..2 cm", m), ValueError);
}

// Two columns are looked for before one, wherever they stand in the text, so "one column, not
// two-column" gives 2. The number must come before the word: "Columns: 2" writes nothing.
TEST(CommentSections, Columns) {
    check_cases(
        {
            {"Layout: one column, not two-column", "{'columns': 2}"},
            {"Layout: 2 columns", "{'columns': 2}"},
            {"double-column layout", "{'columns': 2}"},
            {"Layout: single column", "{'columns': 1}"},
            {"Columns: 2", "{}"},
        },
        [](const char* t, Map& s) { return parse_columns(t, s); });
}

// Measures are matched to a known size with some tolerance: 8.45 x 11.05 in is off by 0.05 on both
// sides and still counts as Letter. 6 x 9 in fits no known size and writes nothing, and neither
// does a side of zero.
TEST(CommentSections, PaperSize) {
    check_cases(
        {
            {"Paper size: A4 (210 x 297 mm)", "{'paper_size': 'A4'}"},
            {"Page size: US LETTER", "{'paper_size': 'Letter'}"},
            {"Page size: 210 \u00d7 297 mm", "{'paper_size': 'A4'}"},
            {"Paper size: 11 x 8.5 in", "{'paper_size': 'Letter'}"},  // orientation does not matter
            {"Paper size: 8.45 x 11.05 in", "{'paper_size': 'Letter'}"},
            {"Paper size: 148 x 210 mm", "{'paper_size': 'A5'}"},
            {"Paper size: 8.5 by 14 inches", "{'paper_size': 'Legal'}"},
            {"Paper size: 8.5in x 11in", "{}"},  // a unit between the numbers
            {"Paper size: 6 x 9 in", "{}"},
            {"Paper size: 0 x 11 in", "{}"},
        },
        [](const char* t, Map& s) { return parse_paper(t, s); });
}

TEST(CommentSections, TableRules) {
    check_cases(
        {
            {"Tables: three-line tables, 12 pt space after each table", "{'table_lines': 'three_line'}"},
            {"Tables: no vertical lines", "{'table_lines': 'three_line'}"},
        },
        [](const char* t, Map& structural) {
            // The table map is dropped here and only the structural one is checked. The answer of
            // the parser covers both maps, so a text in this group has to write a structural key;
            // one that gave just a gap would answer true with an empty map and fail the check.
            Map table;
            return parse_table_rules(t, table, structural, Map{});
        });

    // Adds the page map as input, since the gap of a blank line depends on it: lines * font size *
    // line spacing.
    struct GapCase {
        const char* text;
        Map page;
        const char* want;
    };
    // An empty page counts as 12 pt at spacing 2.0, so one line is 24.0; 11 pt at 1.5 gives 16.5.
    // A font size of 0.0 is treated as not set, so two lines make 2 * 12 * 2.0 = 48.0. Line counts
    // of 0, "four" and 99999999999 write nothing. "No extra spacing" alone writes nothing either;
    // the two texts that speak of the cells are the ones that set both spaces to zero.
    const GapCase gaps[] = {
        {"Tables: three-line tables, 12 pt space after each table", {}, "{'table_gap_pt': 12.0}"},
        {"500 pt after each table", {}, "{'table_gap_pt': 500.0}"},  // no range
        // Blank lines count at the body size and line spacing written so far.
        {"Tables: one blank line after each table", {}, "{'table_gap_pt': 24.0}"},
        {"Tables: one blank line after each table", {{"font_size_pt", 12.0}, {"line_spacing", 1.0}},
         "{'table_gap_pt': 12.0}"},
        {"Tables: one blank line after each table", {{"font_size_pt", 11.0}, {"line_spacing", 1.5}},
         "{'table_gap_pt': 16.5}"},
        {"two empty lines of spacing before the table", {{"font_size_pt", 0.0}}, "{'table_gap_pt': 48.0}"},
        // The blank-line phrase is not read once the point phrase matched.
        {"12 pt after each table and 2 blank lines before the table", {}, "{'table_gap_pt': 12.0}"},
        {"6 points before tables", {}, "{}"},
        {"four blank lines after each table", {}, "{}"},
        {"0 blank lines after each table", {}, "{}"},
        {"99999999999 blank lines after each table", {}, "{}"},
        {"Tables: text inside cells single-spaced, no extra spacing",
         {},
         "{'table_space_before_pt': 0.0, 'table_space_after_pt': 0.0}"},
        {"Tables: within table cells, no indent", {}, "{'table_space_before_pt': 0.0, 'table_space_after_pt': 0.0}"},
        {"Tables: no extra spacing", {}, "{}"},
    };
    for (const auto& c : gaps) {
        SCOPED_TRACE(c.text);
        Map table, structural;
        const bool wrote = parse_table_rules(c.text, table, structural, c.page);
        EXPECT_EQ(show(table), c.want);
        // Either map may have been written: the first case puts the gap into one and the line
        // style into the other.
        EXPECT_EQ(wrote, !table.empty() || !structural.empty());
    }
}

// The place of the number and the alignment of the equation are separate keys, so "right-aligned"
// belongs to the number when the text speaks of numbers, and alone it writes nothing. An
// unnumbered equation is stored as 'none', which is not the same as a missing key. In "6 pt before
// and after" the value belongs to "before" alone, as "after" has no number of its own.
TEST(CommentSections, Equations) {
    check_cases(
        {
            {"Equations: centered, numbered on the right",
             "{'equation_number_position': 'right', 'equation_alignment': 'center'}"},
            {"Equations: numbers right-aligned, equations centered",
             "{'equation_number_position': 'right', 'equation_alignment': 'center'}"},
            {"Equations: right-aligned", "{}"},
            {"Equations: unnumbered, left-aligned",
             "{'equation_number_position': 'none', 'equation_alignment': 'left'}"},
            {"Equations: do not number", "{'equation_number_position': 'none'}"},
            // A spacing value found suppresses the zero fallback.
            {"Equations: 6 pt before and after, no extra space", "{'equation_space_before_pt': 6.0}"},
            {"Equations: no extra space", "{'equation_space_before_pt': 0.0, 'equation_space_after_pt': 0.0}"},
            // The size is read after the spacing phrases are removed.
            {"Equations: 11 pt, space before 6 pt, 12 pt after",
             "{'equation_size_pt': 11.0, 'equation_space_before_pt': 6.0, 'equation_space_after_pt': 12.0}"},
            {"Equations: Cambria Math, single-spaced",
             "{'equation_font_family': 'Cambria Math', 'equation_line_spacing': 1.0}"},
        },
        [](const char* t, Map& eq) { return parse_equation_rules(t, eq); });
}

// The style is chosen by the order of the tests, not of the text: "MLA or APA" gives apa. "Not
// numbered" writes False, so a refusal can be told from silence. A colon between "hanging indent"
// and its number breaks the phrase, and nothing is written. 1.27 cm / 2.54 = 0.5 in.
TEST(CommentSections, References) {
    check_cases(
        {
            {"References: MLA or APA", "{'reference_style': 'apa'}"},
            {"References: IEEE style, numbered [1], [2]",
             "{'reference_style': 'ieee', 'reference_numbered': True}"},
            {"References: hanging indent of 1.27 cm, not numbered",
             "{'reference_hanging_indent_in': 0.5, 'reference_numbered': False}"},
            {"References: hanging indent: 0.5 in", "{}"},
            {"References: numbered list on a separate page",
             "{'reference_numbered': True, 'reference_new_page': True}"},
            {"References: Times New Roman 10 pt, single-spaced, start on a new page",
             "{'reference_font_family': 'Times New Roman', 'reference_size_pt': 10.0, "
             "'reference_line_spacing': 1.0, 'reference_new_page': True}"},
            {"References: see the library guide", "{}"},
        },
        [](const char* t, Map& ref) { return parse_reference(t, ref); });
}

// The CaptionOf argument picks the key for the position, ending in table or figure. The size and
// spacing keys written for a figure carry no such ending. Bold is not among the things read from a
// caption.
TEST(CommentSections, Captions) {
    check_cases(
        {
            {"Table captions: above the table", "{'caption_position_table': 'top'}"},
            {"Table captions: bold", "{}"},
        },
        [](const char* t, Map& cap) { return parse_caption(t, cap, CaptionOf::table); });
    check_cases(
        {
            // "above" is tested first.
            {"Figure captions: placed under the figure, above the note", "{'caption_position_figure': 'top'}"},
            {"Figure captions: 10 pt, single-spaced, 6 pt after, below the figure",
             "{'caption_font_size_pt': 10.0, 'caption_line_spacing': 1.0, 'caption_space_after_pt': 6.0, "
             "'caption_position_figure': 'bottom'}"},
        },
        [](const char* t, Map& cap) { return parse_caption(t, cap, CaptionOf::figure); });
}

// The text must speak of a "page number"; "Number the pages" is not enough. A header without an
// alignment word gives top-right, while a footer without one writes nothing. Without header or
// footer in the text nothing is written, even when an alignment is given.
TEST(CommentSections, PageNumbers) {
    check_cases(
        {
            {"Page numbers in the header", "{'page_number_position': 'top-right'}"},
            {"Page numbers: header, right-aligned", "{'page_number_position': 'top-right'}"},
            {"Page numbers: footer, flush right", "{'page_number_position': 'bottom-right'}"},
            {"Page numbers: footer, centered", "{'page_number_position': 'bottom-center'}"},
            {"Page numbers: footer, left-aligned", "{'page_number_position': 'bottom-center'}"},
            {"Page numbers: footer, right", "{}"},  // "right" alone is no alignment
            {"Page numbers: top right of each page", "{}"},
            {"Page number in the header, left-aligned", "{}"},
            {"Page numbers in the header or footer, left-aligned", "{'page_number_position': 'bottom-center'}"},
            {"Page numbers in the footer", "{}"},
            {"Page numbers: right-aligned", "{}"},
            {"Number the pages in the header", "{}"},
            // There is no centred header position: a header takes a right
            // number only, and a footer named as well gets the centred one.
            {"Page numbers centered in the header", "{}"},
            {"Page numbers centered in the header or footer", "{'page_number_position': 'bottom-center'}"},
            {"Page numbers: Headers, right-aligned", "{'page_number_position': 'top-right'}"},
        },
        [](const char* t, Map& page) { return parse_page_number(t, page); });
}

}  // namespace
}  // namespace mq::engine::comment_spec::detail

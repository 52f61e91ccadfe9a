/*
 * Follows template comments through the whole parser. A comment's text is first split at its
 * markers into pairs of category and segment, or placed as a whole by its words when it has no
 * marker; the pairs then fill the section maps of one shared result. Because comments are handled
 * in order and write into the same maps, later ones can replace or build on earlier values. A
 * comment from which nothing was read is listed as unparsed, and a length that cannot be converted
 * ends the parse with ValueError.
 */
#include "engine/comment_spec_en/comment_spec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "engine/comment_spec_en/helpers.h"
#include "engine/comment_spec_en/parser.h"

namespace mq::engine::comment_spec {
namespace {

using testing::show;

// Ids count from 0 in list order and blank texts use one up too, so an id in an expected result is
// the position of the text in the list.
std::vector<TemplateComment> comments(std::initializer_list<const char*> texts) {
    std::vector<TemplateComment> out;
    std::int64_t id = 0;
    for (const char* t : texts) out.push_back({id++, "Teacher", t, std::nullopt});
    return out;
}

// Prints the pairs in order without a separator, so one comparison covers the number of parts,
// their order, the categories and the exact segment text.
std::string show_parts(const std::vector<detail::Part>& parts) {
    std::string out;
    for (const auto& [cat, seg] : parts) out += "(" + std::string(category_word(cat)) + ", " + seg + ")";
    return out;
}

// Segments keep their closing "." or ";" but lose the space between them. Text in front of the
// first marker is joined on with a space, even when the marker begins inside a word: "Subtitle:
// bold" is cut into "Sub" and "title: bold" and comes back as "Sub title: bold". Three spaces and
// the colon make four characters, so that heading is still a marker; a fourth space makes it plain
// text of the body segment.
TEST(CommentSplit, Parts) {
    struct Case {
        const char* text;
        const char* want;
    };
    const Case cases[] = {
        {"Heading 1: Times New Roman 18 pt, bold, centered",
         "(heading, Heading 1: Times New Roman 18 pt, bold, centered)"},
        {"Abstract heading: centered, bold. Abstract body: no indent",
         "(abstract_heading, Abstract heading: centered, bold.)(abstract_body, Abstract body: no indent)"},
        // "title" starts inside the accepted table-caption marker.
        {"Table title: above the table", "(caption_table, Table title: above the table)"},
        // Text before the first marker joins the first segment.
        {"Please note. Body text: 12 pt", "(body, Please note. Body text: 12 pt)"},
        {"Subtitle: bold", "(title, Sub title: bold)"},
        {"Timetables: three-line", "(tables, Time tables: three-line)"},
        // The word right before the colon decides.
        {"Heading 1 font: Arial", "(font, Heading 1 font: Arial)"},
        // The colon must come within four characters.
        {"Body text: 12 pt. Heading 1   : Arial", "(body, Body text: 12 pt.)(heading, Heading 1   : Arial)"},
        {"Body text: 12 pt. Heading 1    : Arial", "(body, Body text: 12 pt. Heading 1    : Arial)"},
        {"Body text\uff1a12 pt", "(body, Body text\uff1a12 pt)"},  // a full-width colon is no marker colon
        {"Column layout: two columns", "(columns, Column layout: two columns)"},
        // "Reference list:" is no marker; without any marker the words place it.
        {"Reference list: APA", "(references, Reference list: APA)"},
        {"Body text: 12 pt. Reference list: APA", "(body, Body text: 12 pt. Reference list: APA)"},
        {"Margins: 1 in; Paper size: A4; Page numbers: footer, centered",
         "(margins, Margins: 1 in;)(paper_size, Paper size: A4;)(page_number, Page numbers: footer, centered)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(show_parts(detail::split_parts(c.text)), c.want);
    }
}

// The categories are tried in a fixed order and the first that fits wins, so adding or moving one
// can change the answer for texts that fit several.
TEST(CommentSplit, CategoryOfACommentWithoutMarkers) {
    struct Case {
        const char* text;
        Category want;
    };
    const Case cases[] = {
        {"Abstract: centered", Category::unknown},  // a bare abstract is no category
        {"Use three-line tables", Category::tables},
        {"Leave 12 pt after each table", Category::tables},
        {"Two blank lines before the table", Category::tables},
        {"Follow APA 7th edition", Category::references},
        {"Font size: 12 pt", Category::font},
        {"Bold title, body not bold", Category::title},  // table order, not text position
        {"Please check with your advisor.", Category::unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing the words rather than the enum values makes a failure print readable category
        // names.
        EXPECT_EQ(category_word(detail::category_of(c.text)), category_word(c.want));
    }
}

// The sections are printed even when empty, and in a fixed order. Blank comments are neither
// counted nor listed, so two of them give the same result as no comments.
TEST(CommentSpecParser, NoCommentsGiveTheEmptySkeleton) {
    const char* skeleton =
        "{'page': {}, 'title_page': {}, 'abstract': {}, 'caption': {}, 'table': {}, 'equation': {}, 'toc': {}, "
        "'structural': {}, 'heading_formats': {}, 'title_format': {}, 'reference': {}, 'count': 0, "
        "'unparsed': [], 'notes': []}";
    EXPECT_EQ(parse_comments({}).to_value().repr(), skeleton);
    EXPECT_EQ(parse_comments(comments({"", "  \n\t "})).to_value().repr(), skeleton);
}

// Seven texts go in and the one of spaces is not counted, which leaves 6. The unparsed entries
// keep their original ids, so 1 is skipped, and show their text without the outer spaces.
// 999999999999 does not fit a 32-bit integer, and the last text makes no heading format.
TEST(CommentSpecParser, CountsNonBlankCommentsAndListsTheUnparsed) {
    const auto result = parse_comments(comments({
        "Body text: 12 pt",
        "   ",
        "Please check with your advisor.",
        "\u6b63\u6587\uff1a\u5b8b\u4f53\u5c0f\u56db",  // Chinese, full-width colon
        "Title: see the guide",                        // a category, but nothing found
        "Abstract: centered",
        "  Heading 999999999999: bold  ",
    }));
    EXPECT_EQ(result.count, 6);
    EXPECT_EQ(result.to_value().get("unparsed")->repr(),
              "[{'id': 2, 'text': 'Please check with your advisor.'}, "
              "{'id': 3, 'text': '\u6b63\u6587\uff1a\u5b8b\u4f53\u5c0f\u56db'}, "
              "{'id': 4, 'text': 'Title: see the guide'}, {'id': 5, 'text': 'Abstract: centered'}, "
              "{'id': 6, 'text': 'Heading 999999999999: bold'}]");
    EXPECT_TRUE(result.heading_formats.empty());
    EXPECT_TRUE(result.notes.empty());
}

// Being unparsed is decided for the comment, not for its parts. The title part alone would yield
// nothing, but the body part of the same comment gives a font size, so the comment counts as
// understood and the title part leaves no trace.
TEST(CommentSpecParser, APairThatYieldsNothingIsDroppedWhenAnotherPairYields) {
    const auto result = parse_comments(comments({"Title: see the guide. Body text: 12 pt"}));
    EXPECT_TRUE(result.unparsed.empty());
    EXPECT_TRUE(result.title_format.empty());
    EXPECT_EQ(show(result.page), "{'font_size_pt': 12.0}");
}

// Runs the sections together on one set of comments. The printed maps show keys in the order they
// were written, so the first-line indent of the fourth comment comes after the page number
// position of the third.
TEST(CommentSpecParser, ASchoolTemplate) {
    const auto result = parse_comments(comments({
        "Body text: Times New Roman 12 pt, double spaced, justified. Margins: 2.54 cm",
        "Heading 1: Arial 16 pt, bold, centered. Heading 2: Arial 14 pt, bold, left-aligned",
        "Page numbers: footer, centered",
        "Paragraphs: first-line indent 1.27 cm",
        "Please cite sources carefully.",
        " ",
        "Tables: three-line, one blank line after each table",
        "Paper size: 8.5 x 11 in; Layout: single column",
        "Abstract heading: bold, centered. Abstract body: no indent. Keywords: label italic",
        "References: APA, hanging indent 0.5\", on a new page",
        "Figure captions: 10 pt, below the figure. Equations: centered, numbered on the right",
    }));
    // Eleven texts, less the blank one. "Please cite sources carefully." has id 4 and is still
    // counted, although nothing is read from it.
    EXPECT_EQ(result.count, 10);
    EXPECT_EQ(show(result.page),
              "{'font_family': 'Times New Roman', 'font_size_pt': 12.0, 'line_spacing': 2.0, "
              "'body_alignment': 'justify', 'margin_top_in': 1.0, 'margin_bottom_in': 1.0, "
              "'margin_left_in': 1.0, 'margin_right_in': 1.0, 'page_number_position': 'bottom-center', "
              "'first_line_indent_in': 0.5}");
    // A heading format prints its whole set of keys, with None for what the comment left open,
    // while the other maps hold just the keys that were found.
    EXPECT_EQ(show(result.heading_formats),
              "{1: {'alignment': 'center', 'bold': True, 'italic': None, 'indent': None, 'indent_in': None, "
              "'font_family': 'Arial', 'size_pt': 16.0, 'number_prefix': None, 'uppercase': None, "
              "'page_break_before': None, 'space_before_pt': None, 'space_after_pt': None, "
              "'line_spacing': None}, "
              "2: {'alignment': 'left', 'bold': True, 'italic': None, 'indent': None, 'indent_in': None, "
              "'font_family': 'Arial', 'size_pt': 14.0, 'number_prefix': None, 'uppercase': None, "
              "'page_break_before': None, 'space_before_pt': None, 'space_after_pt': None, "
              "'line_spacing': None}}");
    // The blank-line gap is counted at the body size and spacing written before.
    EXPECT_EQ(show(result.table), "{'table_gap_pt': 24.0}");
    // Three sources meet in this map: the table comment gives the line style, and the paper size
    // and layout segments of a later comment give the other two. 8.5 x 11 in is recognised as
    // Letter by its measures.
    EXPECT_EQ(show(result.structural), "{'table_lines': 'three_line', 'paper_size': 'Letter', 'columns': 1}");
    // 'abstract_bold' is False although the text never speaks of the weight of the abstract body;
    // bold is asked for the heading alone.
    EXPECT_EQ(show(result.abstract),
              "{'abstract_heading_alignment': 'center', 'abstract_heading_bold': True, "
              "'abstract_first_line_indent_in': 0.0, 'abstract_bold': False, 'keywords_label_italic': True}");
    EXPECT_EQ(show(result.reference),
              "{'reference_style': 'apa', 'reference_hanging_indent_in': 0.5, 'reference_new_page': True}");
    EXPECT_EQ(show(result.caption), "{'caption_font_size_pt': 10.0, 'caption_position_figure': 'bottom'}");
    EXPECT_EQ(show(result.equation), "{'equation_number_position': 'right', 'equation_alignment': 'center'}");
    EXPECT_EQ(result.to_value().get("unparsed")->repr(), "[{'id': 4, 'text': 'Please cite sources carefully.'}]");
}

// Merging goes key by key: the body comment replaces the 11 pt of the first comment with 12 pt,
// but says nothing of the font, so Arial stays.
TEST(CommentSpecParser, ALaterCommentOverwritesAKey) {
    const auto result = parse_comments(comments({"Font: Arial 11 pt", "Body text: 12 pt", "Line spacing: 1.5 lines"}));
    EXPECT_EQ(show(result.page), "{'font_family': 'Arial', 'font_size_pt': 12.0, 'line_spacing': 1.5}");
}

// The exception leaves parse_comments itself, so the margins of the sound first comment are lost
// with it. Callers get either a complete result or none.
TEST(CommentSpecParser, AnUnconvertibleNumeralEndsTheParse) {
    EXPECT_THROW(parse_comments(comments({"Margins: 1 in", "Body text: 12 pt, indented 1.2.3 in"})), ValueError);
    EXPECT_THROW(parse_comments(comments({"Paper size: 1.2.3 x 11 in"})), ValueError);
}

}  // namespace
}  // namespace mq::engine::comment_spec

/*
 * Feeds single comment segments to apply_part under a chosen Category and checks which section of
 * the CommentSpecResult they write. The category is passed in, not worked out from the text, so
 * the same words can have an effect under one category and none under another. The return value
 * tells whether the segment yielded anything. Results pile up in the object passed in, so tests
 * with several calls also show how later segments act on earlier ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/comment_spec_en/helpers.h"
#include "engine/comment_spec_en/parser.h"

namespace mq::engine::comment_spec::detail {
namespace {

using testing::show;

const TemplateComment META{};

bool apply(CommentSpecResult& out, Category cat, const char* seg) { return apply_part(out, cat, seg, META); }

// The stored rule carries the full set of heading keys. Those the text does not mention are None,
// which keeps an unstated attribute apart from one that is denied.
TEST(CommentApply, HeadingRuleIsTheFullSampleWithTheAttributes) {
    CommentSpecResult out;
    EXPECT_TRUE(apply(out, Category::heading, "Heading 1: Times New Roman 18 pt, bold, centered"));
    EXPECT_EQ(show(out.heading_formats),
              "{1: {'alignment': 'center', 'bold': True, 'italic': None, 'indent': None, 'indent_in': None, "
              "'font_family': 'Times New Roman', 'size_pt': 18.0, 'number_prefix': None, 'uppercase': None, "
              "'page_break_before': None, 'space_before_pt': None, 'space_after_pt': None, "
              "'line_spacing': None}}");
}

TEST(CommentApply, HeadingLevelForms) {
    struct Case {
        const char* seg;
        std::optional<int> level;
    };
    const Case cases[] = {
        {"Heading #2: bold", 2},
        {"Level two: bold", 2},
        {"H2: bold", 2},
        {"Second-level heading: bold", 2},
        {"2nd level heading: bold", 2},
        {"heading level 2: bold", 2},
        {"Level three: bold", 3},
        {"Level 2, Heading 3: bold", 2},  // the first pattern's leftmost match
        {"Heading 12: bold", 12},
        {"Heading \u0662: bold", 2},
        {"H7: bold", std::nullopt},
        {"Heading seven: bold", std::nullopt},
        {"Heading 0: bold", std::nullopt},
        // A level beyond a 32-bit integer is no level.
        {"Heading 2147483647: bold", 2147483647},
        {"Heading 2147483648: bold", std::nullopt},
        {"Heading 999999999999: bold", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seg);
        CommentSpecResult out;
        EXPECT_EQ(apply(out, Category::heading, c.seg), c.level.has_value());
        if (c.level) {
            // Stops the test before begin() is dereferenced on an empty map.
            ASSERT_EQ(out.heading_formats.size(), 1u);
            EXPECT_EQ(out.heading_formats.begin()->first, Value(*c.level));
            EXPECT_TRUE(out.heading_formats.begin()->first.is_int());
        } else {
            EXPECT_TRUE(out.heading_formats.empty());
        }
    }
}

// A heading segment without any attribute is refused and leaves no entry. A second rule for the
// same level replaces the first whole instead of merging with it: after "bold" and then
// "centered", level 1 is centered and its bold is None again.
TEST(CommentApply, HeadingNeedsAnAttributeAndALaterRuleReplacesTheLevel) {
    CommentSpecResult out;
    EXPECT_FALSE(apply(out, Category::heading, "Heading 2: see the handbook"));
    EXPECT_TRUE(out.heading_formats.empty());

    EXPECT_TRUE(apply(out, Category::heading, "Heading 1: bold"));
    EXPECT_TRUE(apply(out, Category::heading, "Heading 1: centered"));
    const Value* rule = out.heading_formats.find(Value(1));
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(*rule->get("alignment"), Value("center"));
    EXPECT_TRUE(rule->get("bold")->is_none());

    // The first-line indent is not one of the standard heading keys, so it is appended after them,
    // while indent and indent_in stay None. Code that reads a heading's indent must look for the
    // extra key.
    EXPECT_TRUE(apply(out, Category::heading, "Heading 3: bold, first-line indent 0.5 in"));
    const Value* three = out.heading_formats.find(Value(3));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->as_map()->entries().back().first, Value("first_line_indent_in"));
    EXPECT_EQ(*three->get("first_line_indent_in"), Value(0.5));
    EXPECT_TRUE(three->get("indent")->is_none());
    EXPECT_TRUE(three->get("indent_in")->is_none());
}

// Alignment and size go to the title_page keys, with left-aligned stored as centered False. Italic
// has no such key and shows up in title_format, which is why title_page stays empty for "Title:
// italic". A segment without attributes returns false and leaves the earlier format in place.
TEST(CommentApply, Title) {
    CommentSpecResult out;
    EXPECT_TRUE(apply(out, Category::title, "Title: left-aligned, 16 pt"));
    EXPECT_EQ(show(out.title_page), "{'title_page_title_centered': False, 'title_page_title_size_pt': 16.0}");

    CommentSpecResult italic;
    EXPECT_TRUE(apply(italic, Category::title, "Title: italic"));
    EXPECT_EQ(show(italic.title_format.to_map()), "{'italic': True}");
    EXPECT_TRUE(italic.title_page.empty());

    CommentSpecResult full;
    EXPECT_TRUE(apply(full, Category::title, "Paper title: Arial 14 pt, bold, centered, 24 pt before, 12 pt after"));
    EXPECT_EQ(show(full.title_page),
              "{'title_page_title_centered': True, 'title_page_title_bold': True, "
              "'title_page_space_before_pt': 24.0, 'title_page_space_after_pt': 12.0, "
              "'title_page_title_size_pt': 14.0, 'title_page_title_font': 'Arial'}");
    // The title format is replaced whole by a later title segment.
    EXPECT_TRUE(apply(full, Category::title, "Title: italic"));
    EXPECT_EQ(show(full.title_format.to_map()), "{'italic': True}");
    EXPECT_FALSE(apply(full, Category::title, "Title: see the guide"));
    EXPECT_EQ(show(full.title_format.to_map()), "{'italic': True}");
}

// A size alone is no rule for the abstract heading. Once the heading is bold, a body segment that
// says nothing about bold writes abstract_bold False, so the heading's bold does not carry over to
// the text. This makes the result depend on the heading segment being applied first.
TEST(CommentApply, AbstractAndKeywords) {
    CommentSpecResult out;
    EXPECT_FALSE(apply(out, Category::abstract_heading, "Abstract heading: 12 pt"));
    EXPECT_TRUE(out.abstract.empty());

    EXPECT_TRUE(apply(out, Category::abstract_heading, "Abstract heading: bold"));
    EXPECT_TRUE(apply(out, Category::abstract_body, "Abstract body: justified"));
    EXPECT_EQ(show(out.abstract),
              "{'abstract_heading_bold': True, 'abstract_alignment': 'justify', 'abstract_bold': False}");

    // Line spacing of the abstract text is ignored, but the bold rule writes.
    CommentSpecResult spaced;
    apply(spaced, Category::abstract_heading, "Abstract heading: bold");
    EXPECT_TRUE(apply(spaced, Category::abstract_body, "Abstract body: double-spaced"));
    CommentSpecResult plain;
    EXPECT_FALSE(apply(plain, Category::abstract_body, "Abstract body: double-spaced"));

    CommentSpecResult body;
    EXPECT_TRUE(apply(body, Category::abstract_body,
                      "Abstract body: 11 pt, no indent, 6 pt before, 0 pt after, centered, not bold"));
    EXPECT_EQ(show(body.abstract),
              "{'abstract_first_line_indent_in': 0.0, 'abstract_space_before_pt': 6.0, "
              "'abstract_space_after_pt': 0.0, 'abstract_font_size_pt': 11.0, 'abstract_alignment': 'center', "
              "'abstract_bold': False}");

    // Italic counts for keywords when it is tied to the label. Plain "italic" and a negated label
    // both write nothing, so no False is stored here.
    CommentSpecResult kw;
    EXPECT_TRUE(apply(kw, Category::keywords, "Keywords: label in italics, indented 0.5 in"));
    EXPECT_EQ(show(kw.abstract), "{'keywords_label_italic': True, 'keywords_indent_in': 0.5}");
    CommentSpecResult kw_plain;
    EXPECT_FALSE(apply(kw_plain, Category::keywords, "Keywords: italic"));
    EXPECT_FALSE(apply(kw_plain, Category::keywords, "Keywords: label not italic"));
    EXPECT_TRUE(kw_plain.abstract.empty());
}

// Body text may set several page keys at once, while the generic categories take just what belongs
// to them: a line spacing segment ignores "centered", and a font segment ignores both bold and
// alignment. Centimetres are stored as inches, 1.27 / 2.54 = 0.5.
TEST(CommentApply, BodyAndGenericPageKeys) {
    CommentSpecResult out;
    EXPECT_TRUE(apply(out, Category::body,
                      "Body text: Times New Roman 12 pt, double-spaced, justified, first-line indent 0.5 in"));
    EXPECT_EQ(show(out.page),
              "{'font_family': 'Times New Roman', 'font_size_pt': 12.0, 'line_spacing': 2.0, "
              "'body_alignment': 'justify', 'first_line_indent_in': 0.5}");

    CommentSpecResult generic;
    EXPECT_FALSE(apply(generic, Category::line_spacing, "Line spacing: centered"));
    EXPECT_FALSE(apply(generic, Category::font, "Font: bold, centered"));
    EXPECT_TRUE(generic.page.empty());
    EXPECT_TRUE(apply(generic, Category::indent, "First-line indent 1.27 cm"));
    EXPECT_EQ(show(generic.page), "{'first_line_indent_in': 0.5}");
}

TEST(CommentApply, IndentInCharactersUsesTheBodySizeWrittenBefore) {
    CommentSpecResult out;
    EXPECT_TRUE(apply(out, Category::body, "Body text: indent 2 characters"));
    EXPECT_EQ(*out.page.find("first_line_indent_in"), Value(0.167));
    EXPECT_TRUE(apply(out, Category::font, "Font: 11 pt"));
    EXPECT_TRUE(apply(out, Category::body, "Body text: indent 2 characters"));
    EXPECT_EQ(*out.page.find("first_line_indent_in"), Value(0.153));
}

TEST(CommentApply, TocAndUnknown) {
    CommentSpecResult out;
    EXPECT_TRUE(apply(out, Category::toc, "Table of contents: 12 pt before, 6 pt after, bold"));
    EXPECT_EQ(show(out.toc), "{'toc_heading_space_before_pt': 12.0, 'toc_heading_space_after_pt': 6.0}");

    // The text would be a valid body rule, but the unknown category must write nothing. Comparing
    // with a fresh result covers the sections together.
    CommentSpecResult unknown;
    EXPECT_FALSE(apply(unknown, Category::unknown, "Body text: 12 pt"));
    EXPECT_EQ(unknown.to_value().repr(), CommentSpecResult{}.to_value().repr());
}

// One result collects these segments, and each must land in its own section without disturbing the
// others. The second paper size segment names no size, so it returns false and A4 stays. "Footer,
// centered" is stored as one combined position, "bottom-center".
TEST(CommentApply, DelegatedCategoriesWriteTheirSections) {
    CommentSpecResult out;
    EXPECT_TRUE(apply(out, Category::margins, "Margins: 2.54 cm"));
    EXPECT_TRUE(apply(out, Category::paper_size, "Paper size: A4"));
    EXPECT_TRUE(apply(out, Category::columns, "Layout: two columns"));
    EXPECT_TRUE(apply(out, Category::tables, "Tables: three-line"));
    EXPECT_TRUE(apply(out, Category::equations, "Equations: centered"));
    EXPECT_TRUE(apply(out, Category::references, "References: APA"));
    EXPECT_TRUE(apply(out, Category::caption_table, "Table captions: above"));
    EXPECT_TRUE(apply(out, Category::caption_figure, "Figure captions: below"));
    EXPECT_TRUE(apply(out, Category::page_number, "Page numbers: footer, centered"));
    EXPECT_FALSE(apply(out, Category::paper_size, "Paper size: as the school says"));
    EXPECT_EQ(show(out.structural), "{'paper_size': 'A4', 'columns': 2, 'table_lines': 'three_line'}");
    EXPECT_EQ(show(out.caption), "{'caption_position_table': 'top', 'caption_position_figure': 'bottom'}");
    EXPECT_EQ(show(out.reference), "{'reference_style': 'apa'}");
    EXPECT_EQ(show(out.equation), "{'equation_alignment': 'center'}");
    EXPECT_EQ(*out.page.find("page_number_position"), Value("bottom-center"));
    EXPECT_EQ(*out.page.find("margin_right_in"), Value(1.0));
}

}  // namespace
}  // namespace mq::engine::comment_spec::detail

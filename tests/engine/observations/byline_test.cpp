/*
 * Checks the font size and the number of lines sampled for a paper's author block. Paragraphs in
 * an author-like style are used first, with sizes resolved from the run up through the style
 * chain. Without such paragraphs the sampler falls back to the lines between the title and a
 * signal word such as "Abstract". An expected sample lists the size in points, the count of
 * paragraphs and any other sizes met.
 */
#include "engine/observations/byline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/observations/fixtures.h"

namespace mq::engine::observations {
namespace {

using namespace fixtures;

// For use inside a style, which needs the w:rPr wrapper. The unit is half a point, so "22" means
// 11 pt.
std::string sized(std::string_view half_points) {
    return "<w:rPr><w:sz w:val=\"" + std::string(half_points) + "\"/></w:rPr>";
}

// The bare element for the `rpr` argument of run(), which adds w:rPr itself.
std::string sz(std::string_view half_points) { return "<w:sz w:val=\"" + std::string(half_points) + "\"/>"; }

// The size is the one the author lines are drawn at: a run's own, else
// what its style chain gives it.
TEST(Byline, SizeIsTheOneTheRunsDraw) {
    // "AuthorName" has no size of its own and gets 10 pt only through "Base10".
    const std::string styles = paragraph_style("Author", "Author", sized("22")) +
                               paragraph_style("Base10", "Base 10", sized("20")) +
                               paragraph_style("AuthorName", "Author Name", "<w:basedOn w:val=\"Base10\"/>");
    struct Case {
        const char* name;
        std::vector<std::string> body;
        BylineSample expected;
    };
    // In the first case the runs' 18 half-points beat the style's 22, giving 9 pt, and the title
    // is not among the three lines. In the last, the 15 pt run holds only blanks and is ignored,
    // so the size is the inherited 10 pt and both paragraphs count.
    const Case cases[] = {
        {"style sets 11 pt, runs 9 pt",
         {para("Title"), styled("Author", "Jane Doe", sz("18")), styled("Author", "Dept. of EE", sz("18")),
          styled("Author", "Tech University", sz("18"))},
         {9.0, 3}},
        {"runs set nothing: the style's 11 pt",
         {styled("Author", "Jane Doe"), styled("Author", "Dept. of EE"), styled("Author", "Tech University")},
         {11.0, 3}},
        {"inherited through the base style",
         {styled("AuthorName", "Jane Doe"), styled("AuthorName", "Dept."), styled("AuthorName", "Univ.")},
         {10.0, 3}},
        {"blank author paragraph is not counted",
         {styled("Author", "Jane Doe"), styled("Author", "  "), para("Body", "", sz("24"))},
         {11.0, 1}},
        {"blank runs give no size",
         {styled("AuthorName", "Jane"), para_runs(run("  ", sz("30")) + run("Doe"), style_ref("AuthorName"))},
         {10.0, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = document(c.body, styles);
        EXPECT_EQ(sample_byline(doc), c.expected);
    }
}

// Equal shares of text: the size met first decides, the other is named.
TEST(Byline, MostCommonStyleSizeFirstMetWinsATie) {
    const std::string styles = paragraph_style("Author1", "Author 1", sized("22")) +
                               paragraph_style("Author2", "Author 2", sized("20"));
    auto doc = document(
        {styled("Author1", "a"), styled("Author2", "b"), styled("Author2", "c"), styled("Author1", "d")},
        styles);
    // Each size covers two characters: "a" and "d" at 11 pt, "b" and "c" at 10 pt. "a" comes
    // first, so 11 pt wins and 10 pt goes into the list of others.
    EXPECT_EQ(sample_byline(doc), (BylineSample{11.0, 4, {10.0}}));
}

TEST(Byline, StyleNameTest) {
    for (const char* name : {"Author", "Authors", "Author Name", "Affiliation", "Byline", "  AUTHOR  "})
        EXPECT_TRUE(is_byline_style_name(name)) << name;
    // A word or prefix ahead of "Author" is enough to fail, as is an empty name.
    for (const char* name : {"IEEE Author", "Normal", "Co-author", ""})
        EXPECT_FALSE(is_byline_style_name(name)) << name;
}

TEST(Byline, AuthorParagraphsInATableAreNotSeen) {
    const std::string styles = paragraph_style("Author", "Author", sized("22"));
    auto doc = document(
        {para("Title"), "<w:tbl><w:tr><w:tc>" + styled("Author", "Jane Doe") + "</w:tc></w:tr></w:tbl>"},
        styles);
    // The fallback finds nothing here either, because no signal word follows the title.
    EXPECT_EQ(sample_byline(doc), (BylineSample{std::nullopt, 0}));
}

TEST(Byline, FallsBackToTheTitlePageAuthorLines) {
    const std::string normal_12 =
        paragraph_style("Normal", "Normal", sized("24"), true) + paragraph_style("PaperTitle", "Paper Title");
    // The blank paragraphs, the title and everything from "Abstract" on are left out, which leaves
    // two author lines. They set no size and take 12 pt from the default style.
    const std::vector<std::string> body = {para(""),         para(""),
                                           para(""),         styled("PaperTitle", "A Paper Title"),
                                           para("Jane Doe"), para("Tech University"),
                                           para("Abstract"), para("We study things.")};
    // Built by hand because document() puts base_styles() first, and that already defines "Normal"
    // without a size.
    testing::DocxBuilder builder;
    std::string inner;
    for (const auto& b : body) inner += b;
    builder.body(inner).styles(normal_12);
    auto doc = open(builder);
    EXPECT_EQ(sample_byline(doc), (BylineSample{12.0, 2}));

    // Without a signal word there is no title page, hence no byline.
    auto plain = document({para("A Paper Title"), para("Jane Doe")});
    EXPECT_EQ(sample_byline(plain), (BylineSample{std::nullopt, 0}));
}

}  // namespace
}  // namespace mq::engine::observations

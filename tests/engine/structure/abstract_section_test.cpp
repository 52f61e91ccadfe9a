/*
 * Checks how the abstract is located in a list of paragraphs, and where the body text starts after
 * it. Documents are built from short paragraph texts or raw WordprocessingML, opened with a shared
 * set of styles, and the answers are given as positions in the paragraph list.
 * find_abstract_section reports the title or label and the text under it; find_other_abstract
 * looks for a second one in another language, and body_start_after_abstract skips past both.
 * Several tests ask twice about the same list, since an answer must follow edits made in between.
 */
#include "engine/structure/abstract_section.h"

#include <gtest/gtest.h>

#include "docx/schema_order.h"

#include "engine/structure/paragraph_list.h"

namespace mq::engine::structure {
namespace {

using namespace fixtures;

TEST(AbstractSection, FourRulesInOrder) {
    // Fifteen fillers put the title at position 15, the text at 16 and the keywords at 17, which
    // is still early enough to be found.
    std::vector<std::string> late_plain(15, "x");
    late_plain.push_back("Abstract");
    late_plain.push_back("text");
    late_plain.push_back("Keywords: a");
    // Sixty fillers put the same title at position 60, too far down to be taken.
    std::vector<std::string> too_late(60, "x");
    too_late.push_back("Abstract");
    too_late.push_back("text");
    too_late.push_back("Keywords: a");
    // Thirteen paragraphs of text put the keywords line at position 14, too far from the title to
    // close the abstract, so the plain title is not taken.
    std::vector<std::string> far_keywords = {"Abstract"};
    for (int k = 0; k < 13; ++k) far_keywords.push_back("text");
    far_keywords.push_back("Keywords: a");
    struct Case {
        const char* name;
        std::vector<std::string> paras;
        std::optional<int> heading;
        // Positions in the whole list. Empty paragraphs are left out of the body but still
        // counted, so a blank at 3 gives {1, 2, 4}.
        std::vector<int> body;
    };
    // A styled title may run to the end of the list, but a plain one needs something to close it
    // and some text before that. When the label shares its paragraph with the text, that paragraph
    // is both the heading and the first body entry, as in 0 with {0, 1, 3}. A run-in label with
    // nothing to end it claims just its own paragraph. Keywords and index terms belong to the body
    // they close.
    const Case cases[] = {
        {"empty list", {}, std::nullopt, {}},
        {"styled heading with a keywords line",
         {"#Abstract", "First.", "Second.", "", "Keywords: a, b", "#Introduction", "Body"},
         0,
         {1, 2, 4}},
        {"styled heading followed by a heading", {"Title", "#ABSTRACT", "#Introduction"}, 1, {}},
        {"styled heading up to the end", {"#Abstract", "a", "", "b", ""}, 0, {1, 3}},
        {"styled heading with a colon is no title", {"#Abstract:", "text"}, std::nullopt, {}},
        {"styled heading wins over an earlier inline one",
         {"~Abstract\u2014Early.", "More.", "#Abstract", "Late."},
         2,
         {3}},
        {"inline abstract closed by index terms",
         {"~Abstract\u2014This paper studies flows.", "~It ends here.", "", "Index Terms\u2014graphs, flows",
          "#I. Introduction"},
         0,
         {0, 1, 3}},
        {"inline abstract up to a heading", {"~ABSTRACT. We study.", "More.", "#Method"}, 0, {0, 1}},
        {"run-in label in a style without abstract, nothing to end it",
         {"Abstract\u2014This paper studies flows.", "More."},
         0,
         {0}},
        {"run-in label in any style closed by index terms",
         {"Title", "Abstract\u2014This paper studies flows.", "", "It ends here.", "Index Terms\u2014graphs, flows",
          "#I. Introduction"},
         1,
         {1, 3, 4}},
        {"run-in label set off by a hyphen, up to a heading",
         {"Abstract-Chronic disease is endured for years.", "More.", "#Introduction"},
         0,
         {0, 1}},
        {"run-in label with a colon, closed by keywords",
         {"Abstract: We asked students how they sleep.", "Keywords: sleep", "Body"},
         0,
         {0, 1}},
        {"a label over a line of its own is no run-in abstract", {"Abstract:", "Text."}, std::nullopt, {}},
        {"a sentence opening with the word is no label",
         {"Abstracts of the talks are in the appendix.", "Keywords: a"},
         std::nullopt,
         {}},
        {"a plain title wins over a later run-in label",
         {"Abstract", "Text.", "Keywords: a", "Abstract: the talk was long and slow."},
         0,
         {1, 2}},
        {"abstract style without the label", {"~This paper studies flows.", "Keywords: a"}, std::nullopt, {}},
        {"plain title closed by keywords",
         {"T", "Name", "", "Abstract", "Text.", "Keywords: x, y", "Body"},
         3,
         {4, 5}},
        {"plain title, full-width colon", {"Abstract", "Text.", "Key words\uFF1Aa"}, 0, {1, 2}},
        {"plain title spellings", {"ABSTRACT PAGE", "Text.", "Keywords: a"}, 0, {1, 2}},
        {"ordinary space inside the Chinese title", {"摘 要", "正文。", "关键词：甲"}, 0, {1, 2}},
        {"ideographic space inside the Chinese title",
         {"摘\u3000要", "正文。", "关键词：甲"},
         std::nullopt,
         {}},
        {"keywords right after the title ends the search",
         {"Abstract", "", "Keywords: x", "Abstract", "text", "Keywords: y"},
         std::nullopt,
         {}},
        {"keywords without a colon do not close", {"Abstract", "Text.", "Keywords a, b"}, std::nullopt, {}},
        {"index terms do not close a plain title",
         {"Abstract", "Text.", "Index Terms\u2014a, b"},
         std::nullopt,
         {}},
        {"plain title after a long author note, the 16th paragraph", late_plain, 15, {16, 17}},
        {"plain title at the 61st paragraph", too_late, std::nullopt, {}},
        {"keywords after 13 paragraphs of text", far_keywords, std::nullopt, {}},
        {"plain title up to the next heading", {"Abstract", "Text.", "#Method", "Keywords: a"}, 0, {1}},
        {"plain title closed by a keywords heading over its line",
         {"\u00b6 Abstract", "Text.", "More.", "#Keywords", "a, b", "#Introduction"},
         0,
         {1, 2, 3, 4}},
        {"plain title followed at once by a heading",
         {"Abstract", "", "#Introduction", "Body."},
         std::nullopt,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(paragraph_list(c.paras), kLocatorStyles);
        AbstractSection found = find_abstract_section(doc.paragraphs());
        EXPECT_EQ(found.heading, c.heading);
        EXPECT_EQ(found.body, c.body);
    }
}

// Asked again of the same list, the answer follows an edit of a paragraph's
// properties made in between (no text changed), and a shorter list of the
// same paragraphs gets its own.
TEST(AbstractSection, AskedAgainAfterAnEditSeesIt) {
    auto doc = open(paragraph_list({"#Abstract", "Text.", "#Method", "Body."}), kLocatorStyles);
    // The list is kept so that later calls ask about the same paragraphs. An edit through one of
    // its entries changes the document behind it, even though the vector is const.
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    EXPECT_EQ(find_abstract_section(paras).body, std::vector<int>({1}));
    // The shorter list ends after the text and still gives {1}; the one without its first
    // paragraph has no title left, so a result kept from the full list would be wrong for it.
    EXPECT_EQ(find_abstract_section({paras.begin(), paras.begin() + 2}).body, std::vector<int>({1}));
    EXPECT_EQ(find_abstract_section({paras.begin() + 1, paras.end()}).heading, std::nullopt);
    // Removing the properties takes the heading style off "Method". No heading is left to end the
    // abstract, so it grows from {1} to {1, 2, 3}.
    paras[2].element().child(docx::w("pPr")).remove();
    EXPECT_EQ(find_abstract_section(paras).body, std::vector<int>({1, 2, 3}));
}

// A writer's edit of a paragraph's outline level or style makes it a
// heading that ends the abstract, asked again of the same list; the body
// writers' spacing, indents and fonts leave the answer as it was.
TEST(AbstractSection, FollowsAWritersEditOfALevelOrStyle) {
    using Edit = void (*)(const docx::Paragraph&);
    struct Case {
        const char* name;
        Edit edit;
        // The body expected after the edit. Before it, each case starts from {1, 2, 3}, because
        // "Method" is still an ordinary paragraph.
        std::vector<int> body;
    };
    const Case cases[] = {
        {"body formatting",
         [](const docx::Paragraph& p) {
             // Direct formatting that body writers apply: a half-inch first-line indent, no space
             // after, and a font name and size. None of it turns the paragraph into a heading.
             p.format().set_first_line_indent(docx::EMU_PER_INCH / 2);
             p.format().set_space_after(docx::Emu{0});
             p.runs().front().font().set_name("Arial");
             p.runs().front().font().set_size_text("24");
         },
         {1, 2, 3}},
        {"outline level",
         [](const docx::Paragraph& p) {
             // The paragraph properties have to be the first child of the paragraph, and their own
             // children have a fixed order in the schema, hence the order passed along. Outline
             // levels count from 0, so "1" is the second level.
             p.element().get_or_add_first(docx::w("pPr")).get_or_add(docx::w("outlineLvl"), docx::order::ppr()).set_attr(
                 docx::w("val"), "1");
         },
         {1}},
        {"heading style",
         [](const docx::Paragraph& p) {
             p.element().get_or_add_first(docx::w("pPr")).get_or_add(docx::w("pStyle"), docx::order::ppr()).set_attr(
                 docx::w("val"), "Heading1");
         },
         {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(paragraph_list({"#Abstract", "Text.", "Method", "Body."}), kLocatorStyles);
        const std::vector<docx::Paragraph> paras = doc.paragraphs();
        // Asking before the edit proves the starting answer and makes the next call a repeated
        // one, which would expose a result kept from before the edit.
        ASSERT_EQ(find_abstract_section(paras).body, std::vector<int>({1, 2, 3}));
        c.edit(paras[2]);
        EXPECT_EQ(find_abstract_section(paras).body, c.body);
    }
}

// A plain title's abstract ends where its page does, or under a bold line
// set as the next heading; with nothing to end it, it is not taken.
TEST(AbstractSection, APlainTitlesAbstractEndsAtABreakOrABoldHeading) {
    // A paragraph without text whose run holds just the page break, so the abstract must be ended
    // by the markup and not by words.
    const std::string page_break = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
    // Section properties inside a paragraph's properties make it the last paragraph of its
    // section. The bare sectPr at the end of a case's body describes the final section instead.
    const std::string section_end = "<w:p><w:pPr><w:sectPr/></w:pPr></w:p>";
    // Bold at 12 pt, since sz counts half-points, and without a heading style: its look is all
    // that marks it as a heading.
    const std::string bold_line =
        "<w:p><w:r><w:rPr><w:b/><w:sz w:val=\"24\"/></w:rPr><w:t>INTRODUCTION</w:t></w:r></w:p>";
    struct Case {
        const char* name;
        std::string body;
        AbstractSection want;
    };
    // The break or bold line is not part of the body, and neither are blanks before it: with text
    // at 1, blanks at 2 and 3 and the bold line at 4, the body is {1}. Without an end the result
    // equals a default AbstractSection.
    const Case cases[] = {
        {"a page break", p("Abstract") + p("One.") + p("Two.") + page_break + p("Introduction"), {0, {1, 2}}},
        {"a section break",
         p("Abstract") + p("One.") + p("") + section_end + p("Acknowledgements") + "<w:sectPr/>",
         {0, {1}}},
        {"a bold line after empty ones",
         p("Abstract") + p("One.") + p("") + p("") + bold_line + p("Text."),
         {0, {1}}},
        {"nothing after the text", p("Abstract") + p("One.") + p("Two."), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(c.body, kLocatorStyles);
        EXPECT_EQ(find_abstract_section(doc.paragraphs()), c.want);
    }
}

// A thesis's abstract in its other language, after the first (its title
// alone, or under its title in that language on a new page) or before it;
// two titled abstracts in a row where no single title is known. The body
// starts after both.
TEST(AbstractSection, TheAbstractInThePapersOtherLanguageIsReadBesideTheFirst) {
    // Starts the paragraph on a new page through its own property, with no separate break
    // paragraph, so positions shift by one only. The text goes into the XML unescaped and must not
    // contain characters such as & or <.
    auto paged = [](const std::string& text) {
        return "<w:p><w:pPr><w:pageBreakBefore/></w:pPr><w:r><w:t>" + text + "</w:t></w:r></w:p>";
    };
    struct Case {
        const char* name;
        std::string body;
        AbstractSection first, other;
        std::size_t body_start;
    };
    // In the first case the paper's title at 3 belongs to neither abstract, yet the body starts at
    // 7, after the second one's keywords. When the other language comes first, the block titled
    // "Abstract" at 2 is still the first answer and the one at 0 the other. A summary below the
    // "Method" heading is part of the text, so there the body starts at 2, right after the
    // abstract.
    const Case cases[] = {
        {"after the first, under its title on a new page",
         styled("摘要", "Heading1") + p("正文。") + p("关键词：甲") + paged("Sleep and Reading") + p("ABSTRACT") +
             p("Text.") + p("Key words: a") + styled("Introduction", "Heading1"),
         {0, {1, 2}}, {4, {5, 6}}, 7},
        {"after the first, its title in a heading style with a language note",
         styled("Abstract", "Heading1") + p("Text.") + styled("Keywords", "Heading1") + p("a, b") +
             paged("Resumen (Español)") + p("Texto.") + styled("Palabras clave", "Heading1") + p("a, b") +
             styled("Introduction", "Heading1"),
         {0, {1, 2, 3}}, {4, {5, 6, 7}}, 8},
        {"before the first", styled("中文内容摘要", "Heading1") + p("正文。") + styled("Abstract", "Heading1") + p("Text.") +
                                  styled("Introduction", "Heading1"),
         {2, {3}}, {0, {1}}, 4},
        {"two titled abstracts in a row", p("Title") + p("RESUMEN") + p("Texto.") + p("SUMMARY") + p("Text.") +
                                              paged("Introducción") + p("Cuerpo."),
         {1, {2}}, {3, {4}}, 5},
        {"a summary after the text's headings is none",
         styled("Abstract", "Heading1") + p("Text.") + styled("Method", "Heading1") + p("Body.") + p("Summary") +
             p("More."),
         {0, {1}}, {}, 2},
        {"a lone titled block in another language is none", p("RESUMEN") + p("Texto.") + paged("Introducción"),
         {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(c.body, kLocatorStyles);
        EXPECT_EQ(find_abstract_section(doc.paragraphs()), c.first);
        EXPECT_EQ(find_other_abstract(doc.paragraphs()), c.other);
        // The start of the body is compared just for the cases where an abstract was found.
        if (c.first.heading) {
            EXPECT_EQ(body_start_after_abstract(doc.paragraphs()), c.body_start);
        }
    }
}

// The same colon under an ordinary heading style gives no abstract in the table above. Taken as a
// label here, paragraph 0 is both heading and body, hence {0, 1} rather than {1}.
TEST(AbstractSection, LabelWithColonInAnAbstractHeadingStyle) {
    // Rule 1 needs an exact title; the style name lets rule 2 take it.
    auto doc = open(styled("Abstract:", "AbstractHeading") + p("Text.") + styled("Method", "Heading1"),
                    kLocatorStyles);
    EXPECT_EQ(find_abstract_section(doc.paragraphs()), (AbstractSection{0, {0, 1}}));
}

}  // namespace
}  // namespace mq::engine::structure

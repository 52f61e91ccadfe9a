#include "engine/fixer/writers/body_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/structure/title_page.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;
using Texts = std::vector<std::string>;

std::string bookmark(const char* name) {
    return std::string("<w:bookmarkStart w:id=\"1\" w:name=\"") + name + "\"/><w:bookmarkEnd w:id=\"1\"/>";
}
std::string hyperlink(const char* text, const char* anchor = "x") {
    return "<w:hyperlink w:anchor=\"" + std::string(anchor) + "\">" + run(text) + "</w:hyperlink>";
}
std::string fld(const char* type) { return "<w:r><w:fldChar w:fldCharType=\"" + std::string(type) + "\"/></w:r>"; }
std::string instr(const std::string& text) { return "<w:r><w:instrText>" + text + "</w:instrText></w:r>"; }
std::string complex_field(const char* code, const char* result = "") {
    return fld("begin") + instr(code) + fld("separate") + run(result) + fld("end");
}

const std::string STYLES = normal() + named_style("H1", "heading 1") + named_style("Author", "Author Name") +
                           named_style("CoAuthor", "Co-Author");

// One paragraph of each kind the selection tells apart; 11 and 12 are the
// reference list, 14 a byline paragraph inside it.
const std::string BODY = para(run("Heading"), pstyle("H1")) +                         // 0
                         para(run("Jane Doe"), pstyle("Author")) +                    // 1
                         para(run("Co author"), pstyle("CoAuthor")) +                 // 2
                         para("", pstyle("Author")) +                                 // 3 blank byline style
                         para(run("Plain")) +                                         // 4
                         para(bookmark("Intro") + run("Bookmarked")) +                // 5
                         para(bookmark("_GoBack") + run("GoBack")) +                  // 6
                         para(bookmark("_Toc123") + run("Toc target")) +              // 7
                         para("<w:fldSimple w:instr=\"PAGE\">" + run("1") + "</w:fldSimple>" + run("Simple")) +  // 8
                         para(run("Noted") + "<w:r><w:footnoteReference w:id=\"1\"/></w:r>") +  // 9
                         para(run("Paged") + complex_field("PAGE")) +                 // 10
                         para(run("Ref link ") + hyperlink("doi")) +                  // 11
                         para(run("Ref plain")) +                                     // 12
                         para(run("Link ") + hyperlink("here")) +                     // 13
                         para(run("Ref author"), pstyle("Author")) +                  // 14
                         para(run("   ")) +                                           // 15 blank
                         para("<w:r><w:drawing/></w:r>") +                            // 16 a picture only
                         para(hyperlink("Contents entry", "_Toc1"));                  // 17

TEST(SelectParagraphs, KeepsBodyTextAndLeavesOutHeadingsBylineFieldsAndBlankLines) {
    Doc d(BODY, STYLES);
    const IndexSet refs{11, 12, 14};
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), refs, true)),
              (Texts{"Co author", "Plain", "Bookmarked", "GoBack", "Toc target", "Simple", "Noted", "Ref link doi",
                     "Ref plain", "Link here"}));
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), refs, false)),
              (Texts{"Co author", "Plain", "Bookmarked", "GoBack", "Toc target", "Simple", "Noted", "Link here"}));
}

TEST(SelectParagraphs, FieldParagraphOutsideTheReferenceListIsDroppedEitherWay) {
    Doc d(para(run("Ref link ") + hyperlink("1", "_Toc5")) + para(run("Figure ") + complex_field("SEQ Figure", "1")));
    for (bool include : {true, false}) EXPECT_TRUE(select_paragraphs(d.doc(), {}, include).empty()) << include;
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), {0, 1}, true)), (Texts{"Ref link 1", "Figure 1"}));
}

// Which field paragraphs keep their own look, and which are sentences that
// hold a citation, a cross-reference or a link.
TEST(KeepsFieldLook, ContentsCaptionsAndPageFieldsKeepTheirLookInlineReferencesDoNot) {
    struct Case {
        const char* label;
        std::string content;
        bool keeps;
    };
    const Case cases[] = {
        {"plain", run("x"), false},
        {"named bookmark", bookmark("Intro") + run("x"), false},
        {"citation", run("As shown ") + complex_field("ADDIN ZOTERO_ITEM CSL_CITATION {}", "(Doe, 2020)"), false},
        {"citation code over two runs", fld("begin") + instr(" ADD") + instr("IN CSL_CITATION {}") + fld("end"), false},
        {"bibliography of a reference manager", complex_field("ADDIN ZOTERO_BIBL {}", "Doe, J."), true},
        {"Mendeley bibliography", complex_field("ADDIN Mendeley Bibliography CSL_BIBLIOGRAPHY", "Doe"), true},
        {"cross-reference", run("See ") + complex_field("REF _Ref1 \\h", "Table 1"), false},
        {"note cross-reference", complex_field("NOTEREF _Ref2 \\h", "3"), false},
        {"index marker", run("French") + fld("begin") + instr(" XE \"French\" ") + fld("end"), false},
        {"the index itself", complex_field("INDEX \\* MERGEFORMAT", "French, 1"), true},
        {"link field", complex_field("HYPERLINK \"https://example.org\"", "site"), false},
        {"link field to a contents bookmark", complex_field("HYPERLINK \\l \"_Toc1\"", "Intro"), true},
        {"link", run("See ") + hyperlink("here"), false},
        {"contents link", hyperlink("Intro", "_Toc12"), true},
        {"page reference", run("Intro") + complex_field("PAGEREF _Toc12 \\h", "3"), true},
        {"caption number", run("Table ") + complex_field("SEQ Table \\* ARABIC", "1"), true},
        {"page field", complex_field("PAGE", "1"), true},
        {"citation beside a caption number", complex_field("ADDIN CSL_CITATION {}") + complex_field("SEQ Table"), true},
        {"cross-reference nested in a citation",
         fld("begin") + instr("ADDIN CSL_CITATION") + complex_field("REF _Ref1") + fld("end"), false},
        {"field begun here, ended further on", fld("begin") + instr("TOC \\o") + fld("separate") + run("x"), true},
        {"field ended here, begun earlier", run("x") + fld("end"), true},
        {"note mark straight in the paragraph", run("See ") + hyperlink("here") + "<w:footnoteReference w:id=\"1\"/>",
         true},
        {"link in a run", "<w:r><w:hyperlink/></w:r>", true},
    };
    for (const Case& c : cases) {
        Doc d(para(c.content));
        EXPECT_EQ(keeps_field_look(d.para()), c.keeps) << c.label;
    }
    EXPECT_FALSE(keeps_field_look(docx::Paragraph()));
}

TEST(SelectParagraphs, HeadingSetReplacesTheHeadingTest) {
    Doc d(para(run("Heading"), pstyle("H1")) + para(run("Body")), STYLES);
    const ElementSet none;
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), {}, true, &none)), (Texts{"Heading", "Body"}));
    const ElementSet body_only{d.para(1).element()};
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), {}, true, &body_only)), (Texts{"Heading"}));
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), {}, true)), (Texts{"Body"}));
}

// Selecting twice in a row is served from the first selection; an edit of
// the body or of the style sheet in between is seen by the second.
TEST(SelectParagraphs, ASecondSelectionSeesEditsMadeSinceTheFirst) {
    Doc d(para(run("One")) + para(run("Two")) + para(run("Three")), STYLES);
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), {2}, false)), (Texts{"One", "Two"}));
    d.para(1).element().child(docx::w("r")).child(docx::w("t")).set_text("   ");
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), {2}, true)), (Texts{"One", "Three"}));
    // The first paragraph names a style the sheet lacks; then only the sheet
    // changes, giving that name to the heading style.
    d.para(0).element().get_or_add_first(docx::w("pPr")).get_or_add_first(docx::w("pStyle")).set_attr(docx::w("val"), "Code");
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), {2}, true)), (Texts{"One", "Three"}));
    for (docx::Element st : d.doc().styles_root().children(docx::w("style")))
        if (st.attr(docx::w("styleId")) == std::optional<std::string>("H1")) st.set_attr(docx::w("styleId"), "Code");
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), {2}, true)), (Texts{"Three"}));
}

TEST(SelectParagraphs, EmptyDocumentGivesNothing) {
    Doc d("");
    EXPECT_TRUE(select_paragraphs(d.doc(), {}).empty());
}

TEST(ParaHasField, LooksAtDirectChildrenOnly) {
    struct Case {
        const char* label;
        std::string content;
        bool expected;
    };
    const Case cases[] = {
        {"plain", run("x"), false},
        {"hyperlink", hyperlink("x"), true},
        {"named bookmark", bookmark("Intro"), false},
        {"hidden _Toc and _Ref", bookmark("_Toc1") + bookmark("_Ref2"), false},
        {"bookmark end only", "<w:bookmarkEnd w:id=\"1\"/>", false},
        {"complex field in a run", complex_field("PAGE"), true},
        {"instrText alone in a run", "<w:r><w:instrText>REF x</w:instrText></w:r>", true},
        {"simple field", "<w:fldSimple w:instr=\"PAGE\">" + run("1") + "</w:fldSimple>", false},
        {"footnote mark in a run", "<w:r><w:footnoteReference w:id=\"1\"/></w:r>", false},
        {"footnote mark directly in the paragraph", "<w:footnoteReference w:id=\"1\"/>", true},
        {"field nested in a tracked insertion", "<w:ins w:id=\"1\">" + complex_field("PAGE") + "</w:ins>", false},
        {"bookmark nested in a smart tag", "<w:smartTag>" + bookmark("Intro") + "</w:smartTag>", false},
    };
    for (const Case& c : cases) {
        Doc d(para(c.content));
        EXPECT_EQ(para_has_field(d.para()), c.expected) << c.label;
    }
    EXPECT_FALSE(para_has_field(docx::Paragraph()));
}

TEST(BylineParagraphElements, StylesFirstThenTheTitlePageAuthors) {
    const std::string title_page = para(run("A Study of Things"), pstyle("Title") + "<w:jc w:val=\"center\"/>") +
                                   para(run("Jane Doe")) + para(run("University of X")) + para(run("Abstract")) +
                                   para(run("We study things."));
    const std::string styles = normal() + named_style("Title", "Title") + named_style("Author", "Author");
    {
        Doc d(title_page, styles);
        const auto location = structure::detect_title_page(d.doc());
        ASSERT_TRUE(location);
        ASSERT_FALSE(location->authors.empty());
        ElementSet expected;
        for (int i : location->authors) expected.insert(d.para(i).element());
        EXPECT_EQ(byline_paragraph_elements(d.doc()), expected);
    }
    {
        // One byline style anywhere: the title page is not consulted.
        Doc d(title_page + para(run("J. Doe"), pstyle("Author")), styles);
        EXPECT_EQ(byline_paragraph_elements(d.doc()), (ElementSet{d.para(5).element()}));
    }
}

}  // namespace
}  // namespace mq::engine::fixer

/*
 * Checks which paragraphs the selection hands to the body writers, and which ones count as the
 * byline. A shared sample body holds one paragraph per kind, and the tests compare the texts that
 * come back, with the reference list given as a set of paragraph indexes. A flag decides whether
 * reference entries are included, and an optional element set takes the place of the heading test.
 * One test edits the document between calls, because a repeated selection may be answered from an
 * earlier one and must not be stale.
 */
#include "engine/fixer/writers/body_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/structure/title_page.h"
#include "fixture.h"
#include "support/field_xml.h"

namespace mq::engine::fixer {
namespace {

using namespace test;
using Texts = std::vector<std::string>;

std::string bookmark(const char* name) { return testing::bookmark_xml(name); }
std::string hyperlink(const char* text, const char* anchor = "x") {
    return testing::hyperlink_xml(run(text), anchor);
}
// The code and the result are passed separately; with no result given, the field still holds a run
// with empty text.
std::string complex_field(const char* code, const char* result = "") {
    return testing::complex_field_xml(code, run(result));
}

// "Author Name" is treated as a byline style, while "Co-Author" is not, so a match on any name
// containing "author" would drop too much.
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
    // Paragraph 14 is missing although it is in the reference set and references are included: the
    // byline rule comes first. A plain hyperlink is body text, but one that points at a _Toc
    // bookmark is not, which removes 17. A complex field drops its paragraph, as in 10, while the
    // simple field in 8 does not.
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), refs, true)),
              (Texts{"Co author", "Plain", "Bookmarked", "GoBack", "Toc target", "Simple", "Noted", "Ref link doi",
                     "Ref plain", "Link here"}));
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), refs, false)),
              (Texts{"Co author", "Plain", "Bookmarked", "GoBack", "Toc target", "Simple", "Noted", "Link here"}));
}

// With an empty reference set, both the _Toc link and the complex field exclude their paragraphs,
// whichever way the flag is set.
TEST(SelectParagraphs, FieldParagraphOutsideTheReferenceListIsDroppedEitherWay) {
    Doc d(para(run("Ref link ") + hyperlink("1", "_Toc5")) + para(run("Figure ") + complex_field("SEQ Figure", "1")));
    for (bool include : {true, false}) EXPECT_TRUE(select_paragraphs(d.doc(), {}, include).empty()) << include;
    // Once both indexes are in the reference set and references are included, the field test no
    // longer applies to them, so reference entries built from fields are still formatted.
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), {0, 1}, true)), (Texts{"Ref link 1", "Figure 1"}));
}

// A set passed by pointer decides alone what a heading is. An empty set therefore means no
// headings, and the paragraph styled H1 is kept; leaving the argument out brings back the test by
// style.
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
    // The blanked second paragraph is gone, and the third appears because the flag is now true. An
    // answer kept from the first call would still list "Two".
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), {2}, true)), (Texts{"One", "Three"}));
    // The first paragraph names a style the sheet lacks; then only the sheet
    // changes, giving that name to the heading style.
    d.para(0).element().get_or_add_first(docx::w("pPr")).get_or_add_first(docx::w("pStyle")).set_attr(docx::w("val"), "Code");
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), {2}, true)), (Texts{"One", "Three"}));
    // Renaming the style's id turns the first paragraph into a heading without touching the body,
    // so noticing body edits alone would not be enough to keep a stored selection right.
    for (docx::Element st : d.doc().styles_root().children(docx::w("style")))
        if (st.attr(docx::w("styleId")) == std::optional<std::string>("H1")) st.set_attr(docx::w("styleId"), "Code");
    EXPECT_EQ(Doc::texts(select_paragraphs(d.doc(), {2}, true)), (Texts{"Three"}));
}

TEST(SelectParagraphs, EmptyDocumentGivesNothing) {
    Doc d("");
    EXPECT_TRUE(select_paragraphs(d.doc(), {}).empty());
}

// Byline styles are looked for first, and the authors found on the title page serve only when no
// paragraph uses such a style.
TEST(BylineParagraphElements, StylesFirstThenTheTitlePageAuthors) {
    const std::string title_page = para(run("A Study of Things"), pstyle("Title") + "<w:jc w:val=\"center\"/>") +
                                   para(run("Jane Doe")) + para(run("University of X")) + para(run("Abstract")) +
                                   para(run("We study things."));
    const std::string styles = normal() + named_style("Title", "Title") + named_style("Author", "Author");
    {
        Doc d(title_page, styles);
        const auto location = structure::detect_title_page(d.doc());
        ASSERT_TRUE(location);
        // Without this check an empty author list would make the expected set empty, and the
        // comparison could pass with nothing found.
        ASSERT_FALSE(location->authors.empty());
        ElementSet expected;
        for (int i : location->authors) expected.insert(d.para(i).element());
        EXPECT_EQ(byline_paragraph_elements(d.doc()), expected);
    }
    {
        // One byline style anywhere: the title page is not consulted.
        Doc d(title_page + para(run("J. Doe"), pstyle("Author")), styles);
        // The title page fills indexes 0 to 4, so the styled paragraph is 5. "Jane Doe" at index 1
        // must not be in the set.
        EXPECT_EQ(byline_paragraph_elements(d.doc()), (ElementSet{d.para(5).element()}));
    }
}

}  // namespace
}  // namespace mq::engine::fixer

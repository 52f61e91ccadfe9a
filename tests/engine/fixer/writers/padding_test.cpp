/*
 * Runs the two padding writers on small bodies and compares what is left with a line of marks, one
 * per child of the body. One writer takes out empty paragraphs that stand before a page break or
 * the end of the text; the other moves a section end from an otherwise empty paragraph onto the
 * text above it. Each case is glued together from the string constants below, opened through Doc
 * with the shared styles, and put through its writer. The two case tables then call the writer
 * again on the same document and expect no more work, so both have to settle in one pass.
 */
#include "engine/fixer/writers/padding.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::pstyle;
using test::run;

// Chapter2 has no page break of its own and gets one from Chapter through w:basedOn, so a writer
// that reads only the paragraph's own style would miss it.
const std::string STYLES = test::normal() + test::named_style("Heading1", "heading 1") +
                           test::named_style("Chapter", "chapter", "<w:pPr><w:pageBreakBefore/></w:pPr>") +
                           test::named_style("Chapter2", "chapter two", "<w:basedOn w:val=\"Chapter\"/>");
// In this file para takes the markup inside the paragraph, not its text, which is why words are
// wrapped in run.
const std::string EMPTY = para("");
const std::string BREAK = para("<w:r><w:br w:type=\"page\"/></w:r>");
const std::string TABLE = "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
// A section's type says how that section itself begins, and this paragraph closes the section
// before it. The section that follows begins as its own w:sectPr says.
const std::string NEW_PAGE_END = "<w:p><w:pPr><w:sectPr><w:type w:val=\"nextPage\"/></w:sectPr></w:pPr></w:p>";
// With no w:type a section begins on a new page, which is the default, so text after a section end
// opens a page in cases that close with this.
const std::string BODY_SECT = "<w:sectPr/>";

// The body as a line of marks: a paragraph's text, "_" for an empty one,
// "|" for a break, "T" for a table, "S" for a section end, "C" for a
// content control.
std::string marks(const docx::Document& doc) {
    // The order of the checks decides the mark. A paragraph with a break shows as "|" even when it
    // has text, and one that ends a section shows as "S" with its text hidden. Tables and content
    // controls are caught first, so what they hold is not looked at. The body's own w:sectPr is a
    // child too and gives the final "S".
    std::string out;
    for (const docx::Element& e : doc.body_children()) {
        if (!out.empty()) out += " ";
        if (e.is(docx::w("tbl"))) out += "T";
        else if (e.is(docx::w("sdt"))) out += "C";
        else if (e.is(docx::w("sectPr"))) out += "S";
        else if (!e.descendants(docx::w("br")).empty()) out += "|";
        else if (e.child(docx::w("pPr")).child(docx::w("sectPr"))) out += "S";
        else {
            const std::string t = docx::Paragraph(e, &doc.main_part()).text();
            out += t.empty() ? "_" : t;
        }
    }
    return out;
}

// Covers both directions: runs of empty paragraphs that have to go, and those that look alike but
// carry something or separate text and have to stay. An unchanged body goes with an empty list of
// counts.
TEST(Padding, EmptyParagraphsBeforeABreakOrTheEndGoAndNoneElse) {
    struct Case {
        const char* name;
        std::string body;
        std::string left;
        // One number for each run of paragraphs removed, in document order: {1, 1} means two
        // places with one paragraph each, {2} one place with two.
        std::vector<int> counts;
    };
    // In the first case three empty paragraphs stand between A and the break, so "A | B S" is left
    // with the count 3. Under a table at the end three become one, with the count 2, because Word
    // needs a paragraph after a table that closes the body. In the bookmark, numbering and border
    // case three paragraphs in a row each hold something, so none goes; the cases after it test
    // the guards one by one.
    const Case cases[] = {
        {"before a typed page break", para(run("A")) + EMPTY + EMPTY + EMPTY + BREAK + para(run("B")) + BODY_SECT,
         "A | B S", {3}},
        {"before page-break-before through a style's base",
         para(run("A")) + EMPTY + EMPTY + para(run("B"), pstyle("Chapter2")) + BODY_SECT, "A B S", {2}},
        {"before a break opening the next text, in its run or one of its own",
         para(run("A")) + EMPTY + para("<w:r><w:br w:type=\"page\"/><w:t>B</w:t></w:r>") + para(run("C")) + EMPTY +
             para("<w:r><w:br w:type=\"page\"/></w:r>" + run("D")) + BODY_SECT,
         "A | C | S", {1, 1}},
        {"under a chapter heading that opens its page, over its first section, they stay",
         para(run("A")) + para(run("Chapter 2"), pstyle("Chapter")) + EMPTY + para(run("2.1 Data"), pstyle("Heading1")) +
             BODY_SECT,
         "A Chapter 2 _ 2.1 Data S", {}},
        {"an empty paragraph with page-break-before opens the next page and stays",
         para(run("A")) + EMPTY + para("", "<w:pageBreakBefore/>") + para(run("B")) + BODY_SECT, "A _ B S", {1}},
        {"at the end of the text", para(run("A")) + para(run("B")) + EMPTY + EMPTY + BODY_SECT, "A B S", {2}},
        {"before an empty paragraph ending a section on a new page",
         para(run("A")) + EMPTY + EMPTY + NEW_PAGE_END + para(run("B")) + BODY_SECT, "A S B S", {2}},
        {"under a table at the end one stays", TABLE + EMPTY + EMPTY + EMPTY + BODY_SECT, "T _ S", {2}},
        {"under a table before a break", para(run("A")) + TABLE + EMPTY + BREAK + para(run("B")) + BODY_SECT,
         "A T | B S", {1}},
        {"between paragraphs of text they stay", para(run("A")) + EMPTY + EMPTY + para(run("B")) + BODY_SECT,
         "A _ _ B S", {}},
        {"at the top of a page, under a break, they stay",
         para(run("A")) + BREAK + EMPTY + EMPTY + para(run("B"), pstyle("Chapter")) + BODY_SECT, "A | _ _ B S", {}},
        {"under a text ending in a page break they stay",
         para(run("A") + "<w:r><w:br w:type=\"page\"/></w:r>") + EMPTY + para(run("B"), pstyle("Chapter")) + BODY_SECT,
         "| _ B S", {}},
        {"before a column break in one column, a page break there",
         para(run("A")) + EMPTY + para("<w:r><w:br w:type=\"column\"/></w:r>") + para(run("B")) + BODY_SECT,
         "A | B S", {1}},
        {"a bookmark, numbering, a border or a picture holds the run",
         para(run("A")) + para("<w:bookmarkStart w:id=\"1\" w:name=\"target\"/><w:bookmarkEnd w:id=\"1\"/>") +
             para("", "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>") +
             para("", "<w:pBdr><w:bottom w:val=\"single\" w:sz=\"4\"/></w:pBdr>") + BODY_SECT,
         "A _ _ _ S", {}},
        // Each guard on its own, where nothing else would hold the paragraph.
        {"a bookmark other than Word's own is kept",
         para(run("A")) + para("<w:bookmarkStart w:id=\"1\" w:name=\"target\"/><w:bookmarkEnd w:id=\"1\"/>") +
             BODY_SECT,
         "A _ S", {}},
        {"an empty numbered paragraph is kept",
         para(run("A")) + para("", "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>") + BODY_SECT,
         "A _ S", {}},
        {"an empty paragraph with its numbering switched off is padding",
         para(run("A")) + para("", "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"0\"/></w:numPr>") + BODY_SECT,
         "A S", {1}},
        {"Word's own last-edit bookmark and blank runs are padding",
         para(run("A")) + para("<w:bookmarkStart w:id=\"0\" w:name=\"_GoBack\"/><w:bookmarkEnd w:id=\"0\"/>") +
             para(run("  ") + "<w:r><w:tab/></w:r>") + BODY_SECT,
         "A S", {2}},
        {"only empty paragraphs: nothing to stand under", EMPTY + EMPTY + BODY_SECT, "_ _ S", {}},
        {"before a bibliography control whose heading opens the page",
         para(run("A")) + EMPTY + EMPTY +
             "<w:sdt><w:sdtPr/><w:sdtContent>" + para(run("Works Cited"), "<w:pageBreakBefore/>") +
             para(run("Entry")) + "</w:sdtContent></w:sdt>" + BODY_SECT,
         "A C S", {2}},
        {"before a content control on the same page they stay",
         para(run("A")) + EMPTY + "<w:sdt><w:sdtPr/><w:sdtContent>" + para(run("Entry")) +
             "</w:sdtContent></w:sdt>" + BODY_SECT,
         "A _ C S", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d(c.body, STYLES);
        std::vector<int> counts;
        for (const PaddingRemoved& r : remove_padding_before_breaks(d.doc(), {})) {
            counts.push_back(r.count);
            EXPECT_TRUE(r.anchor) << "each removal has a paragraph for its comment";
        }
        // Compared before the second pass below, which works on the same document and could hide a
        // wrong first result.
        EXPECT_EQ(marks(d.doc()), c.left);
        EXPECT_EQ(counts, c.counts);
        EXPECT_TRUE(remove_padding_before_breaks(d.doc(), {}).empty()) << "a second pass takes out nothing";
    }
}

// Only the first of the two empty paragraphs under Cover is named as one to keep, yet both stay: a
// kept paragraph holds the whole run it stands in. The run at the end of the text has none and
// still goes.
TEST(Padding, ParagraphsToKeepHoldTheirRun) {
    Doc d(para(run("Cover")) + EMPTY + EMPTY + BREAK + para(run("Text")) + EMPTY + "<w:sectPr/>", STYLES);
    // Child 0 is Cover, so child 1 is the first empty paragraph. It is picked before the call
    // because the writer takes elements, not positions.
    const docx::Element cover_padding = d.doc().body_children()[1];
    const std::vector<PaddingRemoved> removed = remove_padding_before_breaks(d.doc(), {cover_padding});
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_TRUE(removed[0].at_end);
    EXPECT_EQ(marks(d.doc()), "Cover _ _ | Text S");
}

// An empty paragraph that only ends a section gives its section to the
// text above it where the next section begins a new page.
TEST(Padding, ALoneSectionEndGoesOntoTheTextAboveItBeforeANewPage) {
    // The page size marks this section end, so the test can tell that these properties reached the
    // text and not those of another section. The numbers are twentieths of a point: 12240 by 15840
    // is 8.5 by 11 inches.
    const std::string END = "<w:p><w:pPr><w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/></w:sectPr></w:pPr></w:p>";
    // Bare section properties, used both as the body's last child and inside a paragraph's w:pPr.
    const std::string CONTINUOUS = "<w:sectPr><w:type w:val=\"continuous\"/></w:sectPr>";
    struct Case {
        const char* name;
        std::string body;
        std::string left;
        // How many paragraphs took over a section end; 0 goes with a body that keeps its marks.
        std::size_t moved;
    };
    // A successful move turns "A S" into a single "S", since the text that now ends the section is
    // marked by its section end. In the converter case A is followed by two section ends, and both
    // empty paragraphs go: three sections become two, and the one A receives is the one with the
    // page size.
    const Case cases[] = {
        {"under text, the next section on a new page", para(run("A")) + END + para(run("B")) + BODY_SECT, "S B S", 1},
        {"the next section continuous: it stays", para(run("A")) + END + para(run("B")) + CONTINUOUS, "A S B S", 0},
        // As a PDF converter ends a page: its section's end, then a
        // one-line continuous section of an empty paragraph.
        {"a one-line empty continuous section under it, before a new page",
         para(run("A")) + END + "<w:p><w:pPr>" + CONTINUOUS + "</w:pPr></w:p>" + para(run("B")) + BODY_SECT,
         "S B S", 1},
        {"the one-line section has a header of its own: both stay",
         para(run("A")) + END +
             "<w:p><w:pPr><w:sectPr><w:headerReference w:type=\"default\" r:id=\"rId99\"/><w:type "
             "w:val=\"continuous\"/></w:sectPr></w:pPr></w:p>" +
             para(run("B")) + BODY_SECT,
         "A S S B S", 0},
        {"under a table: it stays", TABLE + END + para(run("B")) + BODY_SECT, "T S B S", 0},
        {"an empty heading ending a section: it stays",
         para(run("A")) + "<w:p><w:pPr>" + pstyle("Heading1") + "<w:sectPr/></w:pPr></w:p>" + para(run("B")) +
             BODY_SECT,
         "A S B S", 0},
        {"holding a bookmark: it stays",
         para(run("A")) + "<w:p><w:pPr><w:sectPr/></w:pPr><w:bookmarkStart w:id=\"1\" w:name=\"page4\"/>"
                          "<w:bookmarkEnd w:id=\"1\"/></w:p>" + para(run("B")) + BODY_SECT,
         "A S B S", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d(c.body, STYLES);
        const std::vector<docx::Paragraph> moved = move_lone_section_ends(d.doc(), {});
        EXPECT_EQ(moved.size(), c.moved);
        EXPECT_EQ(marks(d.doc()), c.left);
        if (c.moved > 0) {
            // The marks show only "S" for this paragraph, so its text is checked here to prove
            // that the words survived the move.
            EXPECT_EQ(moved[0].text(), "A");
            EXPECT_EQ(d.doc().sections().size(), 2u) << "the sections stay as they were";
            // Only END carries a page size, so finding one shows that its properties were moved
            // whole and not replaced by a bare section end.
            EXPECT_TRUE(moved[0].ppr().child(docx::w("sectPr")).child(docx::w("pgSz")));
        }
        EXPECT_TRUE(move_lone_section_ends(d.doc(), {}).empty()) << "a second pass moves nothing";
    }
}

}  // namespace
}  // namespace mq::engine::fixer

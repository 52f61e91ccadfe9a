/*
 * Checks how paragraphs and runs of a Word document are read, edited and written back. Apart from
 * the test that starts from a blank document, each test wraps a piece of body XML in an in-memory
 * package with doc_with, opens it, and compares the text, the serialized elements or the error
 * raised with what is expected. Paragraph, run and format objects work on the document's own
 * element tree, so an edit through one of them shows in later reads through another. Texts and
 * styles are remembered between reads, so the tests about that read once, edit, and read again;
 * without the first read a stale value could not show up.
 */
#include "docx/paragraph.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/text.h"
#include "docx/errors.h"
#include "docx/opc.h"
#include "docx/schema_order.h"
#include "docx/document.h"
#include "support/docx_builder.h"

namespace mq::docx {
namespace {

using testing::DocxBuilder;

// Builds the package in memory and opens it through the same path as real file bytes. The styles
// markup is handed to the builder only when the caller gives some, so the tests that don't care
// about styles leave that part to the builder.
Document doc_with(const std::string& body, const std::string& styles = {}) {
    DocxBuilder b;
    b.body(body);
    if (!styles.empty()) b.styles(styles);
    return Document::open_bytes(b.bytes());
}

// Both kinds of tab give a tab character, and w:cr, a plain w:br and a textWrapping break each
// give a newline, which makes two tabs and three newlines. Page and column breaks, the soft
// hyphen, deleted text, field instructions and the empty w:t add nothing, while the no-break
// hyphen reads as a plain "-".
TEST(RunText, EachChildKindHasItsText) {
    auto doc = doc_with(
        "<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>a</w:t><w:tab/><w:ptab/><w:cr/><w:br/>"
        "<w:br w:type=\"textWrapping\"/><w:br w:type=\"page\"/><w:br w:type=\"column\"/><w:noBreakHyphen/>"
        "<w:softHyphen/><w:delText>x</w:delText><w:instrText>PAGE</w:instrText><w:t/><w:t xml:space=\"preserve\"> z </w:t>"
        "</w:r></w:p>");
    EXPECT_EQ(doc.paragraphs()[0].runs()[0].text(), "a\t\t\n\n\n- z ");
}

TEST(RunText, VisibleTextMeansSomethingStripWouldKeep) {
    struct Case {
        const char* run;
        bool visible;
    };
    // The third case has its only visible character in the last piece, after an empty and a blank
    // one, so a check that gave up at the first piece would fail. Whitespace is judged by Unicode,
    // not by ASCII alone, as the cases with escaped characters show.
    const Case cases[] = {
        {"<w:r><w:t>a</w:t></w:r>", true},
        {"<w:r><w:t xml:space=\"preserve\">  </w:t><w:tab/><w:br/><w:cr/></w:r>", false},
        {"<w:r><w:t/><w:t xml:space=\"preserve\"> </w:t><w:t>x</w:t></w:r>", true},
        {"<w:r><w:noBreakHyphen/></w:r>", true},
        {"<w:r><w:t>\u00A0\u3000</w:t></w:r>", false},  // no-break and ideographic spaces
        {"<w:r><w:t>\u200B</w:t></w:r>", true},          // a zero-width space is not white space
        {"<w:r><w:delText>x</w:delText><w:instrText>PAGE</w:instrText><w:softHyphen/></w:r>", false},
        {"<w:r><w:rPr><w:b/></w:rPr></w:r>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        auto doc = doc_with(std::string("<w:p>") + c.run + "</w:p>");
        const docx::Run run = doc.paragraphs()[0].runs()[0];
        EXPECT_EQ(run.has_visible_text(), c.visible);
        // Ties the check to the text itself: has_visible_text must agree with stripping the run's
        // full text, so a change to either rule without the other fails here even if the table is
        // not updated.
        EXPECT_EQ(run.has_visible_text(), !text::strip(run.text()).empty());
    }
}

// Text typed with Track Changes on, text in an inline content control and
// words Word marked with smart tags are shown; field results in simple
// fields are not read.
TEST(ParagraphText, DirectLinkInsertedAndContentControlRuns) {
    auto doc = doc_with(
        "<w:p><w:r><w:t>A</w:t></w:r><w:hyperlink r:id=\"x\"><w:r><w:t>B</w:t></w:r></w:hyperlink>"
        "<w:ins><w:r><w:t>ins</w:t></w:r></w:ins><w:fldSimple><w:r><w:t>fld</w:t></w:r></w:fldSimple>"
        "<w:sdt><w:sdtContent><w:r><w:t>sdt</w:t></w:r></w:sdtContent></w:sdt>"
        "<w:smartTag><w:r><w:t>tag</w:t></w:r></w:smartTag><w:r><w:t>C</w:t></w:r></w:p><w:p/>");
    auto paras = doc.paragraphs();
    EXPECT_EQ(paras[0].text(), "ABinssdttagC");
    // Only the direct runs "A" and "C" are listed, although text() also reaches into the wrappers.
    // Joining the texts of runs() would give "AC", so code that needs the shown text has to ask
    // the paragraph.
    EXPECT_EQ(paras[0].runs().size(), 2u);
    EXPECT_EQ(paras[0].hyperlinks()[0].text(), "B");
    EXPECT_EQ(paras[1].text(), "");
}

TEST(ParagraphText, FollowsEditsMadeAfterAnEarlierRead) {
    auto doc = doc_with("<w:p><w:r><w:t>first</w:t></w:r></w:p><w:p><w:r><w:t>other</w:t></w:r></w:p>");
    // The same object is kept through all the edits below, so its text has to follow changes made
    // through separately fetched runs as well as through its own add_run.
    Paragraph p = doc.paragraphs()[0];
    // This read has to come before the edit, since it is what gets "first" remembered.
    ASSERT_EQ(p.text(), "first");
    p.runs()[0].set_text("second");
    EXPECT_EQ(p.text(), "second");
    p.add_run(" run");
    EXPECT_EQ(p.text(), "second run");
    EXPECT_EQ(doc.paragraphs()[1].text(), "other");
    // A second document read in between keeps its own texts.
    auto other = doc_with("<w:p><w:r><w:t>elsewhere</w:t></w:r></w:p>");
    EXPECT_EQ(other.paragraphs()[0].text(), "elsewhere");
    EXPECT_EQ(p.text(), "second run");
}

// Every paragraph's text, the one inside a property block included, and the
// hyperlink's, read in document order.
std::vector<std::string> all_texts(const Document& doc) {
    std::vector<std::string> out;
    // Descendants are used instead of doc.paragraphs() because that list would miss a paragraph
    // nested in a property block.
    for (const Element& e : doc.body().descendants(w("p"))) out.push_back(paragraph_text(e));
    // Hyperlinks follow after all the paragraphs, in a second pass. A link's text therefore counts
    // twice: in the starting body of the test below, "link" is part of "linktail" and also an
    // entry of its own.
    for (const Element& e : doc.body().descendants(w("hyperlink"))) out.push_back(paragraph_text(e));
    return out;
}

// Counts only the body's direct paragraphs and looks them up afresh on each call. The index
// therefore shifts once an edit moves or removes a paragraph, and the paragraph nested in p[2]'s
// properties has no index here.
Element para(const Document& doc, int i) { return doc.body().children(w("p"))[i]; }

TEST(ParagraphText, RememberedTextsMatchTheSavedCopyAfterEachKindOfEdit) {
    // p[0]: formatted runs and breaks; p[1]: a hyperlink and a run without
    // pieces; p[2]: a paragraph inside a paragraph's properties, and a run
    // inside run properties (neither where Word writes them).
    const std::string body =
        "<w:p><w:pPr><w:jc w:val=\"left\"/></w:pPr><w:r><w:rPr><w:b/></w:rPr><w:t>one</w:t></w:r>"
        "<w:r><w:t>two</w:t><w:br/><w:t>three</w:t></w:r></w:p>"
        "<w:p><w:hyperlink r:id=\"x\"><w:r><w:t>link</w:t></w:r></w:hyperlink><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
        "<w:r><w:br w:type=\"page\"/><w:t>tail</w:t></w:r></w:p>"
        "<w:p><w:pPr><w:p><w:r><w:t>hidden</w:t></w:r></w:p></w:pPr>"
        "<w:r><w:rPr><w:r><w:t>inner</w:t></w:r></w:rPr><w:t>outer</w:t></w:r></w:p>";
    using Edit = void (*)(Document&);
    // One edit for each row, run on a fresh document so that no row sees the effects of another.
    // Edit is a plain function pointer, so the lambdas can't capture anything and reach the tree
    // only through their argument.
    struct Case {
        const char* name;
        Edit edit;
        // True where the edit must leave the body's text version as it was. This is not the same
        // as "no text changes": editing the text inside a property block keeps the version, yet
        // all_texts must still return the new text, so the version alone can't vouch for a
        // remembered text there.
        bool keeps_text_version;
    };
    // Formatting, paragraph attributes and runs without text pieces keep the version. The type of
    // a break does not, because it decides whether the break reads as a newline or as nothing; the
    // four break rows change it in both directions and through the single and the plural attribute
    // setters.
    const Case cases[] = {
        {"font attribute in rPr", [](Document& d) { para(d, 0).child(w("r")).child(w("rPr")).child(w("b")).set_attr(w("val"), "0"); }, true},
        {"new rPr and rFonts",
         [](Document& d) {
             Element r = para(d, 0).children(w("r"))[1];
             // The run starts without properties, so w:rPr has to be created in front of the
             // existing text, and w:rFonts is then placed by the schema order for run properties.
             r.get_or_add_first(w("rPr")).get_or_add(w("rFonts"), order::rpr()).set_attrs(ns::w, {"ascii", "hAnsi"}, "Arial");
         },
         true},
        {"rPr removed", [](Document& d) { para(d, 0).child(w("r")).child(w("rPr")).remove(); }, true},
        {"pPr child and attribute", [](Document& d) { para(d, 0).child(w("pPr")).append_new(w("spacing")).set_attr(w("line"), "480"); }, true},
        {"paragraph attribute", [](Document& d) { para(d, 0).set_attr(w("rsidR"), "00AA"); }, true},
        {"comment marks and an empty run",
         [](Document& d) {
             Element second = para(d, 1);
             // Puts a mark in front of everything in the paragraph, so the positions of the
             // children shift while the text stays the same.
             second.insert(0, second.make(w("commentRangeStart")));
             Element run = second.append_new(w("r"));
             run.append_new(w("commentReference")).set_attr(w("id"), "0");
         },
         true},
        {"run without pieces removed", [](Document& d) { para(d, 1).children(w("r"))[0].remove(); }, true},
        {"break made a page break", [](Document& d) { para(d, 0).children(w("r"))[1].child(w("br")).set_attr(w("type"), "page"); }, false},
        {"break made a column break",
         [](Document& d) { para(d, 0).children(w("r"))[1].child(w("br")).set_attrs(ns::w, {"type"}, "column"); }, false},
        {"page break made soft", [](Document& d) { para(d, 1).children(w("r")).back().child(w("br")).remove_attrs(ns::w, {"type"}); },
         false},
        {"page break made soft by name", [](Document& d) { para(d, 1).children(w("r")).back().child(w("br")).remove_attr(w("type")); },
         false},
        {"run with text added", [](Document& d) { para(d, 0).append_new(w("r")).append_new(w("t")).set_text("four"); }, false},
        {"text piece added to a run", [](Document& d) { para(d, 1).children(w("r")).back().insert(0, para(d, 1).make(w("tab"))); }, false},
        {"text replaced", [](Document& d) { para(d, 0).child(w("r")).child(w("t")).set_text("uno"); }, false},
        {"run emptied", [](Document& d) { para(d, 0).children(w("r"))[1].clear_children(); }, false},
        {"run with text removed", [](Document& d) { para(d, 1).children(w("r")).back().remove(); }, false},
        {"hyperlink removed", [](Document& d) { para(d, 1).child(w("hyperlink")).remove(); }, false},
        {"hyperlink run moved out", [](Document& d) { para(d, 1).child(w("hyperlink")).child(w("r")).insert_after(para(d, 1).child(w("r"))); }, false},
        {"run moved to another paragraph", [](Document& d) { para(d, 1).append(para(d, 0).child(w("r"))); }, false},
        {"run moved into run properties", [](Document& d) { para(d, 0).child(w("r")).child(w("rPr")).append(para(d, 1).children(w("r")).back()); }, false},
        {"run moved out of run properties",
         [](Document& d) { para(d, 0).insert_before(para(d, 2).child(w("r")).child(w("rPr")).child(w("r"))); },
         false},
        {"text inside a property block edited", [](Document& d) { para(d, 2).child(w("pPr")).child(w("p")).child(w("r")).child(w("t")).set_text("seen"); }, true},
        {"paragraph moved into properties and edited",
         [](Document& d) {
             // The element is held in a variable because the move takes it out of the body's
             // direct children; after that, para(d, 1) would name the paragraph that used to be
             // p[2].
             Element moved = para(d, 1);
             para(d, 0).child(w("pPr")).append(moved);
             // Takes out the run that holds only the field character, which leaves the run with
             // "tail" as the last one. The edits made after the move check that a text remembered
             // at the old place is not served at the new one.
             moved.child(w("r")).remove();
             moved.children(w("r")).back().child(w("t")).set_text("changed");
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = doc_with(body);
        (void)all_texts(doc);  // remembered before the edit
        // Taken after the first read and before the edit, so that the edit is the only thing that
        // can account for a difference.
        const TreeVersion before = doc.body().text_version();
        c.edit(doc);
        const std::vector<std::string> after = all_texts(doc);
        // The saved and reopened copy is parsed anew and has nothing remembered from before the
        // edit, which makes it the reference. The edited document's texts were already collected
        // above, before saving.
        EXPECT_EQ(after, all_texts(Document::open_bytes(doc.save_bytes())));
        // Checked in one direction only: for the other rows nothing is asserted about the version,
        // just that the texts are right.
        if (c.keeps_text_version) {
            EXPECT_EQ(doc.body().text_version(), before);
        }
    }
}

TEST(BodyParagraphs, DirectChildrenOnlyAndFreshPerCall) {
    auto doc = doc_with(
        "<w:p/><w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:sdt><w:sdtContent><w:p/></w:sdtContent></w:sdt>"
        "<w:p/><w:sectPr/>");
    // The paragraphs in the table cell and in the plain content control are left out, which leaves
    // the two direct ones. body_children counts the paragraphs, the table, the control and the
    // w:sectPr, five in all.
    EXPECT_EQ(doc.paragraphs().size(), 2u);
    EXPECT_EQ(doc.body_children().size(), 5u);
    doc.paragraphs()[0].insert_paragraph_after();
    EXPECT_EQ(doc.paragraphs().size(), 3u);
    EXPECT_TRUE(doc.paragraphs()[0].in_main_part());
    // Each edit and a replaced main part show in the next list.
    doc.paragraphs()[1].element().remove();
    EXPECT_EQ(doc.paragraphs().size(), 2u);
    auto other = doc_with("<w:p><w:r><w:t>only</w:t></w:r></w:p>");
    // Swaps the whole content of the main part under an open document. The next list has to come
    // from the new bytes, so elements of the old tree must not be served from an earlier call.
    doc.main_part().set_bytes(other.main_part().bytes());
    // An assert rather than an expect, because the next line indexes into the list.
    ASSERT_EQ(doc.paragraphs().size(), 1u);
    EXPECT_EQ(doc.paragraphs()[0].text(), "only");
}

// The reference list Word's citation manager keeps in a bibliography
// content control stands in the body list where the control stands, the
// paragraphs of a control nested in it too; other controls' do not. A
// paragraph added after one of its entries stays inside the control.
TEST(BodyParagraphs, ABibliographyControlsParagraphsStandWhereItStands) {
    auto text = [](const char* t) { return std::string("<w:p><w:r><w:t>") + t + "</w:t></w:r></w:p>"; };
    // The outer control is marked by its gallery name and the inner one by w:bibliography, with
    // "References" directly in the outer and the two entries in the inner, so both levels have to
    // be walked.
    const std::string gallery =
        "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Bibliographies\"/></w:docPartObj></w:sdtPr>"
        "<w:sdtContent>" + text("References") +
        "<w:sdt><w:sdtPr><w:bibliography/></w:sdtPr><w:sdtContent>" + text("Adams") + text("Baker") +
        "</w:sdtContent></w:sdt></w:sdtContent></w:sdt>";
    // Built the same way but with another gallery name. It stands first in the body, so if its
    // paragraph were listed, every index used below would be off by one.
    const std::string contents =
        "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/></w:docPartObj></w:sdtPr>"
        "<w:sdtContent>" + text("Contents") + "</w:sdtContent></w:sdt>";
    auto doc = doc_with(contents + text("Text") + gallery + text("After") + "<w:sectPr/>");
    std::vector<std::string> texts;
    for (const Paragraph& p : doc.paragraphs()) texts.push_back(p.text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Text", "References", "Adams", "Baker", "After"}));
    // Index 3 is "Baker", the last entry of the nested control. The new paragraph becomes index 4,
    // ahead of "After", and its parent is still a w:sdtContent; the body keeps its five children
    // because nothing was added at the top level.
    doc.paragraphs()[3].insert_paragraph_after();
    EXPECT_EQ(doc.paragraphs().size(), 6u);
    EXPECT_TRUE(doc.paragraphs()[4].element().parent().is(w("sdtContent")));
    EXPECT_EQ(doc.body_children().size(), 5u);
}

TEST(RunTextWrites, ReplaceAppendPrefixAndTransform) {
    auto doc = doc_with("<w:p><w:r><w:rPr><w:i/></w:rPr><w:t>old</w:t><w:br/></w:r></w:p>");
    docx::Run run = doc.paragraphs()[0].runs()[0];
    // Replaces all the content but keeps w:rPr. The string is split at its control characters: a
    // tab becomes w:tab, and "\n" and "\r" each become w:br. The lone space at the end needs
    // xml:space="preserve", or a reader could drop it.
    run.set_text("a\tb\nc\r ");
    EXPECT_EQ(serialize_element(run.element()),
              "<w:r><w:rPr><w:i/></w:rPr><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:br/>"
              "<w:t xml:space=\"preserve\"> </w:t></w:r>");
    run.set_text("x");
    // The literal is split in two because a hex escape takes in every hex digit that follows;
    // joined, the "1" would become part of the escape. The prefix has to land after w:rPr and
    // before the first text, in a w:t of its own.
    run.prefix_text("\xC2\xA0" "1 ");
    run.append_text("!");
    EXPECT_EQ(serialize_element(run.element()),
              "<w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">\xC2\xA0" "1 </w:t><w:t>x</w:t><w:t>!</w:t></w:r>");
    run.transform_text([](std::string_view s) {
        std::string out(s);
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values, and the bytes of the no-break space are negative where char is signed.
        for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return out;
    });
    EXPECT_EQ(run.text(), "\xC2\xA0" "1 X!");
    // The vertical tab is not allowed in XML 1.0. It comes after valid letters, so the check on
    // the next line would catch a write that began before the whole string had been checked.
    EXPECT_THROW(run.set_text(std::string("bad\x0B")), ValueError);
    EXPECT_EQ(run.text(), "\xC2\xA0" "1 X!");  // unchanged
}

TEST(ParagraphStyle, OwnParagraphStyleElseDefault) {
    // Two paragraph styles claim to be the default, and the later one, "Normal", is the one
    // expected. The other entries cover a style of the wrong type, one with no type at all and an
    // ordinary paragraph style.
    const std::string styles =
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"First\"><w:name w:val=\"First\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
        "<w:style w:type=\"character\" w:styleId=\"Emph\"/>"
        "<w:style w:styleId=\"NoType\"/>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Quote\"/>";
    auto doc = doc_with(
        "<w:p><w:pPr><w:pStyle w:val=\"Quote\"/></w:pPr></w:p><w:p><w:pPr><w:pStyle w:val=\"Emph\"/></w:pPr></w:p>"
        "<w:p><w:pPr><w:pStyle w:val=\"Missing\"/></w:pPr></w:p><w:p/>"
        "<w:p><w:pPr><w:pStyle w:val=\"NoType\"/></w:pPr></w:p>",
        styles);
    std::vector<std::string> ids;
    for (const auto& p : doc.paragraphs()) ids.push_back(p.style()->style_id().value_or("?"));
    // "Quote" is found directly. The character style, the missing id and the paragraph without
    // w:pStyle all fall back to "Normal", while the style without w:type counts as a paragraph
    // style and is taken as it is.
    EXPECT_EQ(ids, (std::vector<std::string>{"Quote", "Normal", "Normal", "Normal", "NoType"}));
}

// The style is remembered between questions; an edit of the paragraph's
// w:pStyle or of the sheet must show, a formatting edit must not lose it.
TEST(ParagraphStyle, FollowsEditsOfTheParagraphAndTheSheet) {
    const std::string styles =
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Quote\"><w:name w:val=\"Quote\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Title\"><w:name w:val=\"Title\"/></w:style>";
    auto doc = doc_with("<w:p><w:pPr><w:pStyle w:val=\"Quote\"/></w:pPr></w:p>", styles);
    Paragraph p = doc.paragraphs().at(0);
    // Asks the paragraph again on each call instead of holding on to a style, so each check below
    // goes through the lookup.
    auto id = [&] { return p.style()->style_id().value_or("?"); };
    EXPECT_EQ(id(), "Quote");
    // Writes into the same w:pPr that holds w:pStyle, so the neighbouring edit must neither lose
    // nor change the style.
    p.format().set_space_after(Emu{12700});
    EXPECT_EQ(id(), "Quote");
    // Goes straight to the element, past the Paragraph's own methods, so the lookup has to notice
    // changes in the tree and not only calls made on p.
    p.ppr().child(w("pStyle")).set_attr(w("val"), "Title");
    EXPECT_EQ(id(), "Title");
    p.get_or_add_ppr().child(w("pStyle")).remove();
    EXPECT_EQ(id(), "Normal");
    // The sheet's default moves to another style.
    Element sheet = doc.styles_root();
    // The paragraph itself is not touched here and by now has no w:pStyle, so the new answer can
    // only come from noticing the change in the sheet.
    for (Element style : sheet.children(w("style"))) {
        if (style.attr(w("styleId")) == "Normal") style.remove_attr(w("default"));
        if (style.attr(w("styleId")) == "Title") style.set_attr(w("default"), "1");
    }
    EXPECT_EQ(id(), "Title");
}

TEST(AddParagraph, BlankDocumentHeadingsAndStyles) {
    Document doc = Document::blank();
    // Level 0 gives the "Title" style and level 1 gives "Heading1"; level 10 is refused further
    // down.
    doc.add_heading("Title text", 0);
    doc.add_heading("Intro", 1);
    doc.add_paragraph("Body", std::string_view("Normal"));
    doc.add_paragraph("Item", std::string_view("List Bullet"));
    Paragraph empty = doc.add_paragraph();
    docx::Run run = empty.add_run("bold");
    run.set_bold(true);
    // Both refused calls must leave nothing behind: the count below allows for the five paragraphs
    // added above plus the w:sectPr, which has to stay last.
    EXPECT_THROW(doc.add_paragraph("x", std::string_view("No Such Style")), ValueError);
    EXPECT_THROW(doc.add_heading("x", 10), ValueError);
    auto children = doc.body_children();
    ASSERT_EQ(children.size(), 6u);
    EXPECT_TRUE(children.back().is(w("sectPr")));
    auto paras = doc.paragraphs();
    EXPECT_EQ(paras[0].style_id(), "Title");
    EXPECT_EQ(paras[1].style_id(), "Heading1");
    // Asking for "Normal" leaves no style id on the paragraph, while the list style, asked for by
    // its display name, is found again under that name.
    EXPECT_EQ(paras[2].style_id(), std::nullopt);
    EXPECT_EQ(paras[3].style()->name(), "List Bullet");
    // The list style takes a bullet list that the package defines.
    EXPECT_EQ(paras[3].style()->element().child(w("pPr")).child(w("numPr")).child(w("numId")).attr(w("val")), "1");
    // A numbering id in the style is of no use without its definition, so the numbering part is
    // looked up through the main part's relationships and must hold a w:num.
    const RelatedPart numbering = doc.package().find_related(doc.main_part(), reltype::numbering);
    ASSERT_NE(numbering.part, nullptr);
    EXPECT_TRUE(numbering.part->root().child(w("num")));
    EXPECT_EQ(paras[4].runs()[0].font().bold(), true);
    EXPECT_EQ(doc.settings_root().child(w("evenAndOddHeaders")), Element());
    Document again = Document::open_bytes(doc.save_bytes());
    EXPECT_EQ(again.paragraphs()[1].text(), "Intro");
}

TEST(Formats, ParagraphFormatReadsAndWrites) {
    auto doc = doc_with(
        "<w:p><w:pPr><w:spacing w:before=\"240\" w:after=\"6,5\" w:line=\"360\"/><w:ind w:left=\"-720\" "
        "w:hanging=\"360\" w:firstLine=\"100\"/><w:jc w:val=\"end\"/></w:pPr></w:p>"
        "<w:p><w:pPr><w:spacing w:line=\"240.5\" w:lineRule=\"exact\"/><w:jc w:val=\"numTab\"/>"
        "<w:pageBreakBefore w:val=\"false\"/></w:pPr></w:p>"
        "<w:p><w:pPr><w:spacing w:line=\"240\" w:lineRule=\"Auto\"/><w:pageBreakBefore w:val=\"no\"/>"
        "<w:ind w:start=\"360\" w:end=\"180\"/></w:pPr></w:p>");
    auto paras = doc.paragraphs();
    ParagraphFormat a = paras[0].format(), b = paras[1].format(), c = paras[2].format();
    // Spacing and indents are stored in twips and returned in EMU. The decimal comma in w:after
    // raises an error only when that value is read, so the other values of the same paragraph stay
    // readable.
    EXPECT_EQ(a.space_before(), 240 * EMU_PER_TWIP);
    EXPECT_THROW(a.space_after(), ReadError);
    // Without w:lineRule the value counts in 240ths of a line, so 360 gives the multiple 1.5 as a
    // double. With "exact" the same field holds a length instead, and 240.5 is cut to 240 twips.
    EXPECT_EQ(std::get<double>(a.line_spacing()->value), 1.5);
    EXPECT_EQ(a.left_indent(), -720 * EMU_PER_TWIP);
    // w:hanging wins over w:firstLine when both are present, and it comes back as a negative
    // first-line indent.
    EXPECT_EQ(a.first_line_indent(), -360 * EMU_PER_TWIP);
    EXPECT_EQ(a.alignment(), Align::Right);
    // A known alignment with no counterpart here reads as unset, whereas a misspelt line rule
    // ("Auto" with a capital) or switch value ("no") raises an error.
    EXPECT_EQ(b.alignment(), std::nullopt);
    EXPECT_EQ(std::get<Emu>(b.line_spacing()->value), 240 * EMU_PER_TWIP);
    EXPECT_EQ(b.page_break_before(), false);
    EXPECT_THROW(c.line_spacing(), ReadError);
    EXPECT_THROW(c.page_break_before(), ReadError);
    EXPECT_EQ(c.left_indent(), 360 * EMU_PER_TWIP);  // w:start and w:end are w:left and w:right
    EXPECT_EQ(c.right_indent(), 180 * EMU_PER_TWIP);

    Paragraph fresh = doc.add_paragraph("x");
    ParagraphFormat f = fresh.format();
    f.set_alignment(Align::Center);
    f.set_space_after(6 * EMU_PER_PT);
    // Half an inch to the left is 720 twips, written as a positive w:hanging instead of a negative
    // w:firstLine.
    f.set_first_line_indent(-EMU_PER_INCH / 2);
    f.set_page_break_before(true);
    f.set_line_spacing({2.0, LineRule::Auto});
    // The refused value must leave no trace, and the markup compared below indeed has no w:before.
    EXPECT_THROW(f.set_space_before(-1), ValueError);
    // The stops are added with the farther one first, yet are stored by position, 1440 before
    // 2880. The setters are likewise called out of schema order, while the markup must come out in
    // it.
    f.add_tab_stop(EMU_PER_INCH * 2, "right");
    f.add_tab_stop(EMU_PER_INCH, "left", std::string("dot"));
    EXPECT_EQ(serialize_element(f.ppr()),
              "<w:pPr><w:pageBreakBefore/><w:tabs><w:tab w:val=\"left\" w:leader=\"dot\" w:pos=\"1440\"/>"
              "<w:tab w:val=\"right\" w:pos=\"2880\"/></w:tabs><w:spacing w:after=\"120\" w:line=\"480\" "
              "w:lineRule=\"auto\"/><w:ind w:hanging=\"720\"/><w:jc w:val=\"center\"/></w:pPr>");
    EXPECT_EQ(f.tab_stops()[1].position, 2880 * EMU_PER_TWIP);
}

TEST(Formats, FontViewBoldNameAndSize) {
    auto doc = doc_with(
        "<w:p><w:r><w:rPr><w:rStyle w:val=\"Emph\"/><w:b w:val=\"1\"/><w:sz w:val=\"24\"/><w:u w:val=\"single\"/>"
        "</w:rPr></w:r><w:r><w:rPr><w:sz w:val=\"1,5\"/></w:rPr></w:r><w:r><w:t>x</w:t></w:r></w:p>");
    auto runs = doc.paragraphs()[0].runs();
    FontView f = runs[0].font();
    EXPECT_EQ(f.bold(), true);
    // No w:i at all reads as "not set", which differs from false: an explicit false is written out
    // as w:val="0", as set_bold(false) shows below.
    EXPECT_EQ(f.italic(), std::nullopt);
    // w:sz counts half-points, so 24 is 12 points. set_size_text takes the stored form, so "22" is
    // written unchanged.
    EXPECT_EQ(f.size(), 12 * EMU_PER_PT);
    EXPECT_EQ(f.underline(), "single");
    EXPECT_EQ(f.style_id(), "Emph");
    EXPECT_THROW(runs[1].font().size(), ReadError);
    FontView g = runs[2].font();
    g.set_bold(false);
    g.set_name("Arial");
    g.set_size_text("22");
    f.set_bold(true);
    EXPECT_EQ(serialize_element(runs[2].element()),
              "<w:r><w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/><w:b w:val=\"0\"/><w:sz w:val=\"22\"/>"
              "</w:rPr><w:t>x</w:t></w:r>");
    // The run started with w:val="1"; setting bold to true leaves the bare element, without the
    // attribute.
    EXPECT_EQ(serialize_element(f.rpr().child(w("b"))), "<w:b/>");
    EXPECT_EQ(g.name(), "Arial");
}

TEST(Formats, MathRunPropertiesGoAfterMathProperties) {
    auto doc = doc_with(
        "<w:p><m:oMath><m:r><m:rPr><m:sty m:val=\"p\"/></m:rPr><m:t>x</m:t></m:r><m:r><m:t>y</m:t></m:r>"
        "</m:oMath></w:p>");
    // Math runs are m:r elements, so they are fetched from the tree by name and each is wrapped in
    // a FontView directly.
    auto runs = doc.paragraphs()[0].element().child(m("oMath")).children(m("r"));
    FontView(runs[0]).set_size_text("24");
    FontView(runs[1]).set_size_text("24");
    // With math properties present, w:rPr goes second, right behind m:rPr; without them it has to
    // be the first child, ahead of the text. The size is then read back through a new view, which
    // has to find w:rPr even when it isn't first.
    EXPECT_EQ(runs[0].children()[1].qualified_name(), "w:rPr");
    EXPECT_EQ(runs[1].first_child().qualified_name(), "w:rPr");
    EXPECT_EQ(FontView(runs[0]).size(), 12 * EMU_PER_PT);
}

}  // namespace
}  // namespace mq::docx

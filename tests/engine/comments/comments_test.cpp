/*
 * Checks adding, stripping and removing the tool's own comments in a Word document. A comment
 * lives in two places, an entry in the comments part and the range marks and reference run in the
 * body, tied together by the id; the tests look at both sides. Documents are built in memory,
 * edited, and often saved and reopened, so that what is checked is what would be written out. The
 * tool knows its comments by the author name, and comments by others must come through unchanged
 * unless they share an id with one of the tool's.
 */
#include "engine/comments/comments.h"

#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "core/regex.h"
#include "docx/opc.h"
#include "support/docx_builder.h"

namespace mq::engine::comments {
namespace {

using docx::Document;
using docx::Element;
using docx::w;
using testing::DocxBuilder;

Document open(const DocxBuilder& b) { return Document::open_bytes(b.bytes()); }
// Saving and parsing again shows the document as the next program would read it, including parts
// and relationships that were created in memory.
Document reopen(const Document& d) { return Document::open_bytes(d.save_bytes()); }

// The children of a paragraph, compactly: "pPr start:4 r end:4 ref:4", where
// a run holding only a comment reference shows as "ref:<id>".
std::string shape(const Element& p) {
    // A run counts as a reference run only if the reference is its sole child. With run properties
    // or text beside it, it shows as a plain "r", so "ref:" in an expectation also says that the
    // run holds nothing else.
    std::string out;
    for (const Element& c : p.children()) {
        if (!out.empty()) out += ' ';
        std::string id = c.attr(w("id")).value_or("");
        if (c.is(w("commentRangeStart")))
            out += "start:" + id;
        else if (c.is(w("commentRangeEnd")))
            out += "end:" + id;
        else if (c.is(w("r")) && c.child(w("commentReference")) && c.children().size() == 1)
            out += "ref:" + c.child(w("commentReference")).attr(w("id")).value_or("");
        else
            out += std::string(c.local_name());
    }
    return out;
}

// Follows the relationship from the main part instead of a fixed part name, so it also finds a
// comments part stored under another name. Tests that expect no such part ask find_related
// instead.
docx::Part& comments_of(const Document& d) {
    return d.package().related_part(d.main_part(), docx::reltype::comments);
}

// Ids come in the order of the entries in the part, and an entry without an id shows as "-".
std::vector<std::string> ids_of(const Document& d) {
    std::vector<std::string> ids;
    for (const Element& c : comments_of(d).root().children(w("comment"))) ids.push_back(c.attr(w("id")).value_or("-"));
    return ids;
}

// The arguments go into the XML as they are, without escaping, so they must not hold quotes or
// markup. Given the tool's author name, the entry counts as one of the tool's own.
std::string foreign(const std::string& id, const std::string& author = "Reviewer") {
    return "<w:comment w:id=\"" + id + "\" w:author=\"" + author + "\"><w:p><w:r><w:t>note</w:t></w:r></w:p></w:comment>";
}

// One paragraph has properties and the other has none, which covers both places where the start
// mark can go: after w:pPr or at the very front.
const char* const TWO_PARAS =
    "<w:p><w:pPr><w:jc w:val=\"center\"/></w:pPr><w:r><w:t>Title</w:t></w:r></w:p>"
    "<w:p><w:r><w:t>Body</w:t></w:r></w:p>";

TEST(AddComment, CreatesTheCommentsPartAndWritesTheToolComment) {
    Document doc = open(DocxBuilder().body(TWO_PARAS));
    // Stops the test if the builder already made a comments part, because then the creation would
    // not be tested.
    ASSERT_FALSE(doc.package().find_related(doc.main_part(), docx::reltype::comments));
    EXPECT_EQ(add_comment(doc, doc.paragraphs()[0], "Line one\nLine two"), 0);

    Document copy = reopen(doc);
    docx::Part& part = comments_of(copy);
    EXPECT_EQ(part.name(), "/word/comments.xml");
    EXPECT_EQ(part.content_type(), COMMENT_CT);
    EXPECT_TRUE(part.is_xml_part());
    Element c = part.root().child(w("comment"));
    // Collects the names in document order, so the comparison checks the order of the attributes
    // and that there are no others.
    std::vector<std::string> attrs;
    for (const auto& [name, value] : c.attributes()) attrs.push_back(name);
    EXPECT_EQ(attrs, (std::vector<std::string>{"id", "author", "date", "initials"}));
    EXPECT_EQ(c.attr(w("author")), "Margent Quire");
    EXPECT_EQ(c.attr(w("initials")), "QRM");
    EXPECT_TRUE(Regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ)").fullmatch(*c.attr(w("date"))));
    // One paragraph, one run, one text holding the line feed.
    ASSERT_EQ(c.children().size(), 1u);
    Element t = c.child(w("p")).child(w("r")).child(w("t"));
    EXPECT_EQ(c.child(w("p")).children().size(), 1u);
    EXPECT_EQ(t.text(), "Line one\nLine two");
    // Without this mark a reader may drop white space at the ends of the text.
    EXPECT_EQ(t.attr(docx::xml("space")), "preserve");
    EXPECT_EQ(shape(copy.paragraphs()[0].element()), "pPr start:0 r end:0 ref:0");
}

TEST(AddComment, AnchorsTheRangeAroundTheWholeParagraph) {
    Document doc = open(DocxBuilder().body(
        "<w:p><w:r><w:t>No properties</w:t></w:r></w:p>"
        "<w:p><w:pPr><w:spacing w:after=\"0\"/></w:pPr></w:p>"
        "<w:p><w:pPr/><w:r><w:t>Twice</w:t></w:r></w:p>"));
    // The handles are taken once and stay usable: the shapes below show marks that were added
    // after this call.
    auto paras = doc.paragraphs();
    add_comment(doc, paras[0], "a");
    add_comment(doc, paras[1], "b");
    add_comment(doc, paras[2], "c");
    add_comment(doc, paras[2], "d");
    EXPECT_EQ(shape(paras[0].element()), "start:0 r end:0 ref:0");
    EXPECT_EQ(shape(paras[1].element()), "pPr start:1 end:1 ref:1");
    // The newer start mark goes in right after the properties and the newer end mark at the very
    // end, so the range of comment 3 encloses that of comment 2. The properties have to stay the
    // first child of the paragraph.
    EXPECT_EQ(shape(paras[2].element()), "pPr start:3 start:2 r end:2 ref:2 end:3 ref:3");
    // The reference run has no character style of its own.
    EXPECT_FALSE(paras[0].element().last_child().child(w("rPr")));
}

// A paragraph of the control holding Word's bibliography field keeps no
// comment of its own (LibreOffice then leaves it undrawn): its comment goes
// on the body paragraph above the control, else the one below it.
TEST(AddComment, AParagraphOfABibliographyFieldsControlIsCommentedOutsideIt) {
    const std::string control =
        "<w:sdt><w:sdtPr><w:bibliography/></w:sdtPr><w:sdtContent><w:p><w:r><w:t>References</w:t></w:r></w:p>"
        "<w:p><w:r><w:t>Adams</w:t></w:r></w:p></w:sdtContent></w:sdt>";
    Document doc = open(DocxBuilder().body("<w:p><w:r><w:t>Text</w:t></w:r></w:p>" + control +
                                           "<w:p><w:r><w:t>After</w:t></w:r></w:p>"));
    // Paragraphs inside the control are listed along with the others: 0 is "Text", 1 and 2 are in
    // the control and 3 is "After".
    auto paras = doc.paragraphs();
    ASSERT_EQ(paras.size(), 4u);
    add_comment(doc, paras[1], "a");
    EXPECT_EQ(shape(paras[0].element()), "start:0 r end:0 ref:0");
    EXPECT_EQ(shape(paras[1].element()), "r");
    // With the control at the start of the body there is no paragraph above it, so the comment on
    // the first one lands on index 2, the paragraph below.
    Document first = open(DocxBuilder().body(control + "<w:p><w:r><w:t>After</w:t></w:r></w:p>"));
    auto those = first.paragraphs();
    add_comment(first, those[0], "a");
    EXPECT_EQ(shape(those[2].element()), "start:0 r end:0 ref:0");
}

// The new id is the largest existing one plus 1, compared as numbers. Among "9" and "10" a textual
// maximum would be 9, and the new id 10 would clash with an existing comment. Ids that are no
// whole numbers do not count, and without a usable id the numbering starts at 0.
TEST(AddComment, NewIdsFollowTheLargestWholeNumberId) {
    struct Case {
        const char* name;
        std::string comments;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"five foreign comments", foreign("0") + foreign("1") + foreign("2") + foreign("3") + foreign("4"), 5},
        {"numeric, not textual, maximum", foreign("9") + foreign("10"), 11},
        {"negative ids", foreign("-3"), -2},
        {"white space and sign", foreign(" +7 "), 8},
        {"an id that is no whole number is passed over", foreign("2") + foreign("x9") + foreign("2.5"), 3},
        {"a comment without id is passed over", "<w:comment w:author=\"A\"/>" + foreign("4"), 5},
        {"an empty part", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Document doc = open(DocxBuilder().body(TWO_PARAS).comments(c.comments));
        EXPECT_EQ(add_comment(doc, doc.paragraphs()[1], "x"), c.expected);
    }
}

// Comments added one after another take the ids that follow; a comment put
// into the part in between by other means, or a second document, is seen.
TEST(AddComment, SuccessiveCommentsFollowEveryEditOfThePart) {
    Document doc = open(DocxBuilder().body(TWO_PARAS).comments(foreign("3")));
    const auto paras = doc.paragraphs();
    EXPECT_EQ(add_comment(doc, paras[0], "a"), 4);
    EXPECT_EQ(add_comment(doc, paras[1], "b"), 5);
    // Copies the newest entry, gives it id 20 and appends it without add_comment. If the next id
    // were carried over from the last call, the following comment would get 6 instead of 21.
    Element root = comments_of(doc).root();
    Element extra = root.last_child().deep_copy();
    extra.set_attr(w("id"), "20");
    root.append(extra);
    EXPECT_EQ(add_comment(doc, paras[1], "c"), 21);
    EXPECT_EQ(add_comment(doc, paras[0], "d"), 22);
    // Work on a second document in between must not disturb the numbering of the first, which goes
    // on with 23.
    Document other = open(DocxBuilder().body(TWO_PARAS).comments(foreign("1")));
    EXPECT_EQ(add_comment(other, other.paragraphs()[0], "e"), 2);
    EXPECT_EQ(add_comment(doc, paras[0], "f"), 23);
    const std::vector<std::string> expected{"3", "4", "5", "20", "21", "22", "23"};
    EXPECT_EQ(ids_of(doc), expected);
}

TEST(AddComment, RefusesTextXmlCannotHoldAndChangesNothing) {
    Document doc = open(DocxBuilder().body(TWO_PARAS));
    const std::string before = docx::serialize_element(doc.root());
    // The length is given so that the control character counts as the fourth character of the
    // text. XML 1.0 has no way to hold U+0001, so the text has to be refused before the body is
    // marked or the part is created; the next two checks show that neither happened.
    EXPECT_THROW(add_comment(doc, doc.paragraphs()[0], std::string("bad\x01", 4)), ValueError);
    EXPECT_EQ(docx::serialize_element(doc.root()), before);
    EXPECT_FALSE(doc.package().find_related(doc.main_part(), docx::reltype::comments));
    // An empty text is fine and keeps the preserve mark.
    add_comment(doc, doc.paragraphs()[0], "");
    Element t = comments_of(doc).root().child(w("comment")).descendants(w("t"))[0];
    // An empty text leaves the element without text content, not with an empty string.
    EXPECT_FALSE(t.text());
    EXPECT_EQ(t.attr(docx::xml("space")), "preserve");
}

TEST(AddComment, NeverMakesASecondPartOfOneName) {
    // A comments part that the main part does not relate: the new part gets
    // another name and later comments find it through the relationship.
    DocxBuilder orphan;
    orphan.body(TWO_PARAS).part("/word/comments.xml", std::string(docx::ctype::comments),
                               std::string("<?xml version=\"1.0\"?><w:comments ") + testing::WORD_NAMESPACES + "/>");
    Document doc = open(orphan);
    add_comment(doc, doc.paragraphs()[0], "a");
    // Id 1 proves that the second call found the part made by the first. Had it missed that part,
    // the numbering would have begun at 0 again.
    EXPECT_EQ(add_comment(doc, doc.paragraphs()[1], "b"), 1);
    EXPECT_EQ(comments_of(doc).name(), "/word/comments1.xml");
    EXPECT_EQ(ids_of(reopen(doc)), (std::vector<std::string>{"0", "1"}));

    // Two comments relationships: refused before anything changes.
    DocxBuilder several;
    const std::string skeleton = comments_part_skeleton();
    several.body(TWO_PARAS)
        .part("/word/c1.xml", std::string(docx::ctype::comments), skeleton, std::string(docx::reltype::comments))
        ;
    // The last argument relates the part to the main part; the orphan above was added without it.
    // With two related parts there is no telling which one should take the comment.
    several.part("/word/c2.xml", std::string(docx::ctype::comments), skeleton, std::string(docx::reltype::comments));
    Document two = open(several);
    EXPECT_THROW(add_comment(two, two.paragraphs()[0], "a"), ValueError);
    EXPECT_EQ(shape(two.paragraphs()[0].element()), "pPr r");
    // Stripping does not throw on the doubled relationship as adding does; it reports that nothing
    // was removed.
    EXPECT_EQ(strip_our_comments(two), 0);
}

TEST(StripOurComments, RemovesCommentsMarksAndReferencesOfEarlierFixes) {
    Document doc = open(DocxBuilder().body(TWO_PARAS).comments(foreign("0") + foreign("1")));
    // Taken before the first comment is added, so the comparison after stripping proves that the
    // body comes back exactly, with no empty run or stray mark left.
    const std::string original = docx::serialize_element(doc.body());
    add_comment(doc, doc.paragraphs()[0], "summary");
    add_comment(doc, doc.paragraphs()[1], "summary");

    // After saving, the created part comes back as an XML part and is
    // stripped in place.
    Document copy = reopen(doc);
    EXPECT_EQ(strip_our_comments(copy), 2);
    EXPECT_EQ(docx::serialize_element(copy.body()), original);
    EXPECT_EQ(ids_of(copy), (std::vector<std::string>{"0", "1"}));
    // A second pass finds nothing, so stripping can be repeated without effect.
    EXPECT_EQ(strip_our_comments(copy), 0);
    // The freed ids are used again.
    EXPECT_EQ(add_comment(copy, copy.paragraphs()[0], "again"), 2);
}

// Of the three runs in the paragraph, the one with just properties and the reference goes
// completely, while the one that also holds text loses only the reference. Marks inside a table
// cell are found too, so the search goes through the whole body and not just its top paragraphs.
TEST(StripOurComments, KeepsTheTextOfRunsThatHeldAReference) {
    const std::string ours = "<w:comment w:id=\"7\" w:author=\"Margent Quire\"/>";
    Document doc = open(
        DocxBuilder()
            .body("<w:p><w:commentRangeStart w:id=\"7\"/><w:r><w:t>Kept</w:t></w:r><w:commentRangeEnd w:id=\"7\"/>"
                  "<w:r><w:rPr><w:rStyle w:val=\"CommentReference\"/></w:rPr><w:commentReference w:id=\"7\"/></w:r>"
                  "<w:r><w:commentReference w:id=\"7\"/><w:t>also kept</w:t></w:r></w:p>"
                  "<w:tbl><w:tr><w:tc><w:p><w:commentRangeStart w:id=\"7\"/><w:r><w:t>cell</w:t></w:r>"
                  "<w:commentRangeEnd w:id=\"7\"/></w:p></w:tc></w:tr></w:tbl>")
            .comments(ours));
    EXPECT_EQ(strip_our_comments(doc), 1);
    Element p = doc.paragraphs()[0].element();
    EXPECT_EQ(shape(p), "r r");
    EXPECT_EQ(doc.paragraphs()[0].text(), "Keptalso kept");
    EXPECT_TRUE(doc.body().descendants(w("commentRangeStart")).empty());
    EXPECT_TRUE(doc.body().descendants(w("commentRangeEnd")).empty());
    EXPECT_TRUE(doc.body().descendants(w("commentReference")).empty());
}

// A difference in case or a trailing space makes it another author, so ids 1 and 2 stay. Three
// entries share id 3, two of them by the tool. Marks in the body carry only the id and cannot tell
// the entries apart, so the whole id goes, with the reviewer's entry. The answer is 1 because ids
// are counted, not entries.
TEST(StripOurComments, MatchesTheAuthorExactlyAndSharedIdsGoToo) {
    Document doc = open(DocxBuilder()
                            .body("<w:p><w:commentRangeStart w:id=\"1\"/><w:r><w:t>x</w:t></w:r></w:p>")
                            .comments(foreign("1", "margent quire") + foreign("2", "Margent Quire ") +
                                      foreign("3", "Margent Quire") + foreign("3", "Reviewer") +
                                      foreign("3", "Margent Quire") + foreign("4")));
    EXPECT_EQ(strip_our_comments(doc), 1);
    EXPECT_EQ(ids_of(doc), (std::vector<std::string>{"1", "2", "4"}));
    // The range mark of comment 1 stays, as that comment belongs to someone else.
    EXPECT_EQ(doc.body().descendants(w("commentRangeStart")).size(), 1u);
}

TEST(StripOurComments, LeavesHeadersAndDocumentsWithoutCommentsAlone) {
    Document none = open(DocxBuilder().body(TWO_PARAS));
    // Stripping must not create a comments part as a side effect; the next check makes sure of it.
    EXPECT_EQ(strip_our_comments(none), 0);
    EXPECT_FALSE(none.package().find_related(none.main_part(), docx::reltype::comments));

    DocxBuilder b;
    b.body(TWO_PARAS).comments("<w:comment w:id=\"0\" w:author=\"Margent Quire\"/>");
    b.header("<w:p><w:commentRangeStart w:id=\"0\"/><w:r><w:commentReference w:id=\"0\"/></w:r></w:p>");
    Document doc = open(b);
    EXPECT_EQ(strip_our_comments(doc), 1);
    Document copy = reopen(doc);
    // Starts as false, so the test also fails if the header part does not survive saving.
    // Stripping works on the body and leaves the reference in the header, even though its id has
    // been removed.
    bool header_marks_kept = false;
    for (docx::Part* p : copy.package().parts())
        if (p->content_type() == docx::ctype::header)
            header_marks_kept = p->root().descendants(w("commentReference")).size() == 1;
    EXPECT_TRUE(header_marks_kept);
    // The emptied part stays, related and typed.
    EXPECT_TRUE(comments_of(copy).root().children().empty());
}

// One comment of the tool's taken out of a paragraph that holds two and a
// comment of someone else's: only its entry and its marks go, the text and
// the other comments stay, and a fresh comment takes a free id.
TEST(RemoveOurComment, TakesOutOneCommentAndLeavesTheRest) {
    Document doc = open(DocxBuilder().body(TWO_PARAS).comments(foreign("0")));
    // Puts a start mark for the foreign comment 0 at the front by hand, since the builder wrote
    // only its entry. The mark shows later whether removing a neighbour disturbs it.
    doc.paragraphs()[1].element().insert(0, [&] {
        Element start = doc.body().make(w("commentRangeStart"));
        start.set_attr(w("id"), "0");
        return start;
    }());
    const std::int64_t first = add_comment(doc, doc.paragraphs()[1], "first");
    const std::int64_t second = add_comment(doc, doc.paragraphs()[1], "second");
    // The newest start mark comes first and the newest end mark last, so removing comment 1 has to
    // take marks out of the middle of the others.
    EXPECT_EQ(shape(doc.paragraphs()[1].element()), "start:2 start:1 start:0 r end:1 ref:1 end:2 ref:2");

    EXPECT_TRUE(remove_our_comment(doc, first, doc.paragraphs()[1]));
    EXPECT_EQ(shape(doc.paragraphs()[1].element()), "start:2 start:0 r end:2 ref:2");
    EXPECT_EQ(doc.paragraphs()[1].text(), "Body");
    EXPECT_EQ(ids_of(doc), (std::vector<std::string>{"0", "2"}));
    // Gone already, someone else's, or never there: nothing changes.
    EXPECT_FALSE(remove_our_comment(doc, first, doc.paragraphs()[1]));
    // Id 0 exists but has another author, so it is refused although the id matches.
    EXPECT_FALSE(remove_our_comment(doc, 0, doc.paragraphs()[1]));
    EXPECT_FALSE(remove_our_comment(doc, 9, doc.paragraphs()[0]));
    EXPECT_EQ(ids_of(doc), (std::vector<std::string>{"0", "2"}));
    EXPECT_EQ(count_our_comments(doc), 1);
    // Marks written elsewhere than on the paragraph named are found too.
    EXPECT_TRUE(remove_our_comment(doc, second, doc.paragraphs()[0]));
    EXPECT_EQ(shape(doc.paragraphs()[1].element()), "start:0 r");
    // Only the foreign id 0 is left by now, so the next id is 0 + 1 = 1, the one freed by the
    // first removal.
    EXPECT_EQ(add_comment(doc, doc.paragraphs()[0], "again"), 1);
    Document copy = reopen(doc);
    EXPECT_EQ(ids_of(copy), (std::vector<std::string>{"0", "1"}));

    Document none = open(DocxBuilder().body(TWO_PARAS));
    // As with stripping, a document without a comments part gives false and gets no such part.
    EXPECT_FALSE(remove_our_comment(none, 0, none.paragraphs()[0]));
    EXPECT_FALSE(none.package().find_related(none.main_part(), docx::reltype::comments));
}

}  // namespace
}  // namespace mq::engine::comments

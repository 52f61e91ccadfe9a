/*
 * Checks how a template's comments are read into records of id, author, text and anchor. The tests
 * assemble a small package in memory from XML snippets, open it from bytes, pass it with the
 * body's paragraphs to the reader and compare the whole result. An anchor is an index into the
 * paragraph list that was passed in, so it holds only as long as that list matches the body.
 */
#include "engine/docx_reader/template_comments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/opc.h"
#include "docx/package.h"
#include "docx/qname.h"
#include "engine/docx_boot/soft_breaks.h"
#include "support/docx_builder.h"

namespace mq::engine {
namespace {

using docx::w;
using testing::DocxBuilder;

// Takes direct children of the body only. A paragraph in a table cell or a text box therefore has
// no index of its own, and a table does not advance the count.
std::vector<docx::Element> body_paragraphs(docx::Package& pkg) {
    return pkg.main_part().root().child(w("body")).children(w("p"));
}

// Collects the paragraphs anew on each call, so a read after a split sees the new list.
std::vector<TemplateComment> read(docx::Package& pkg) {
    return read_template_comments(pkg, body_paragraphs(pkg));
}

// These helpers paste their arguments in unescaped. That lets markup be nested, but text holding
// an ampersand or an angle bracket would break the XML.
std::string para(const std::string& inner) { return "<w:p>" + inner + "</w:p>"; }
std::string run(const std::string& text) { return "<w:r><w:t>" + text + "</w:t></w:r>"; }
std::string start(int id) { return "<w:commentRangeStart w:id=\"" + std::to_string(id) + "\"/>"; }

TEST(TemplateComments, RecordsInPartOrderWithTextAuthorAndAnchor) {
    const std::string body =
        para(run("Title")) +             // 0
        para(start(2) + run("Intro")) +  // 1
        "<w:tbl><w:tr><w:tc>" + para(start(5) + run("cell")) + "</w:tc></w:tr></w:tbl>" +
        para("<w:hyperlink>" + start(1) + run("link") + "</w:hyperlink>") +  // 2
        para("<w:r><w:drawing><wp:inline><a:graphic><a:graphicData><w:txbxContent>" +
             para(start(6) + run("box")) +
             "</w:txbxContent></a:graphicData></a:graphic></wp:inline></w:drawing></w:r>") +  // 3
        para(start(1) + run("again"));                                                        // 4
    // Id x is not a number and comment 7 holds only white space, so neither reaches the expected
    // list. The spaces around id 5 and around Dept are trimmed. The two paragraphs of comment 2
    // are joined by one space, and its tab and the space after it come out as a single space.
    const std::string comments =
        R"(<w:comment w:id="2" w:author=" Dept "><w:p><w:r><w:t>Heading 1:</w:t></w:r></w:p>)"
        R"(<w:p><w:r><w:t>Arial,</w:t></w:r><w:r><w:tab/><w:t xml:space="preserve"> 14 pt</w:t></w:r></w:p></w:comment>)"
        R"(<w:comment w:id="1"><w:p><w:r><w:t>Body</w:t><w:br/><w:t>text</w:t></w:r></w:p></w:comment>)"
        R"(<w:comment w:id="x"><w:p><w:r><w:t>not a number</w:t></w:r></w:p></w:comment>)"
        R"(<w:comment w:id="7"><w:p><w:r><w:t xml:space="preserve">   </w:t></w:r></w:p><w:p/></w:comment>)"
        R"(<w:comment w:id=" 5 " w:author="A"><w:p><w:del><w:r><w:delText>old </w:delText></w:r></w:del>)"
        R"(<w:ins><w:r><w:t>new</w:t></w:r></w:ins></w:p></w:comment>)"
        R"(<w:comment w:id="6"><w:p><w:r><w:t>Boxed</w:t></w:r></w:p></w:comment>)"
        R"(<w:comment w:id="9"><w:p><w:r><w:t>Unanchored</w:t></w:r></w:p></w:comment>)";
    auto pkg = docx::Package::open_bytes(DocxBuilder().body(body).comments(comments).bytes());

    // The order is that of the comments part: in the body, range 5 starts before range 1.
    const std::vector<TemplateComment> expected = {
        {2, "Dept", "Heading 1: Arial, 14 pt", 1},
        {1, "", "Bodytext", 2},         // a break contributes nothing; the first range start wins
        {5, "A", "new", std::nullopt},  // deleted text is not read; the range starts in a table cell
        {6, "", "Boxed", 3},            // a text box anchored in a body paragraph
        {9, "", "Unanchored", std::nullopt},
    };
    EXPECT_EQ(read(pkg), expected);
}

TEST(TemplateComments, NoCommentsPartGivesEmptyList) {
    auto pkg = docx::Package::open_bytes(DocxBuilder().body(para(run("x"))).bytes());
    EXPECT_TRUE(read(pkg).empty());
}

TEST(TemplateComments, PartFoundByNameInAnyCaseWithoutRelationship) {
    DocxBuilder b;
    b.body(para(start(4) + run("x")));
    // No relationship type is passed here, so the part can be reached only through its name.
    b.part("/word/Comments.XML", std::string(docx::ctype::comments),
           std::string("<w:comments ") + testing::WORD_NAMESPACES +
               R"(><w:comment w:id="4"><w:p><w:r><w:t>Found</w:t></w:r></w:p></w:comment></w:comments>)");
    auto pkg = docx::Package::open_bytes(b.bytes());
    // Anchor 0 is a real position, the first paragraph, and differs from having no anchor.
    const std::vector<TemplateComment> expected = {{4, "", "Found", 0}};
    EXPECT_EQ(read(pkg), expected);
}

TEST(TemplateComments, UnparsableCommentsPartGivesEmptyList) {
    DocxBuilder b;
    b.body(para(run("x")));
    // The root tag is never closed, so parsing fails although the relationship leads to the part.
    // The reader has to answer with an empty list, not an exception.
    b.part("/word/comments.xml", std::string(docx::ctype::comments), "<w:comments",
           std::string(docx::reltype::comments));
    auto pkg = docx::Package::open_bytes(b.bytes());
    EXPECT_TRUE(read(pkg).empty());
}

TEST(TemplateComments, AnchorsIndexTheSplitParagraphList) {
    // The comment's range starts after the soft break of paragraph 1.
    const std::string body =
        para(run("Zero")) + para("<w:r><w:t>One</w:t><w:br/></w:r>" + start(3) + run("Two"));
    auto pkg = docx::Package::open_bytes(
        DocxBuilder()
            .body(body)
            .comments(R"(<w:comment w:id="3"><w:p><w:r><w:t>c</w:t></w:r></w:p></w:comment>)")
            .bytes());
    EXPECT_EQ(read(pkg).at(0).anchor, 1);
    // The list is a separate vector, so the loop walks the old paragraphs while splitting adds new
    // ones to the body. Zero, One+Two becomes Zero, One, Two, and the anchor moves from 1 to 2.
    for (const auto& p : body_paragraphs(pkg)) split_paragraph_on_soft_breaks(p);
    EXPECT_EQ(read(pkg).at(0).anchor, 2);
}

}  // namespace
}  // namespace mq::engine

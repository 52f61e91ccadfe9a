/*
 * Checks the splitting of a paragraph at its soft line breaks into neighbouring paragraphs, done
 * in place, with the number of added paragraphs as the result. A table of cases gives a paragraph
 * and the exact XML expected after the split; the body's children are serialized and compared as
 * strings. Two further tests cover a second split of the same text and a paragraph with no parent
 * element to take the new pieces.
 */
#include "engine/docx_reader/soft_breaks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "docx/qname.h"
#include "docx/xml.h"

namespace mq::engine {
namespace {

using docx::w;

// A body holding the given paragraphs, parsed on its own.
docx::XmlDocument body_of(const std::string& inner) {
    // The w prefix is declared on w:body and not on the paragraphs, so the serialized children can
    // equal the plain fragments in the table.
    return docx::XmlDocument::parse(std::string("<w:body xmlns:w=\"") + std::string(docx::ns::w) + "\">" + inner +
                                    "</w:body>");
}

// Serializes all children in order, so a lost, added or moved paragraph shows up as well as a
// change inside one.
std::vector<std::string> body_children(const docx::XmlDocument& doc) {
    std::vector<std::string> out;
    for (const auto& c : doc.root().children()) out.push_back(docx::serialize_element(c));
    return out;
}

struct SplitCase {
    const char* name;
    const char* paragraph;
    // One less than the number of lines, because the paragraph itself stays as the first of them.
    int added;
    std::vector<std::string> result;  // empty: unchanged
};

// GoogleTest finds this by the argument's namespace, so it has to stay in the same one as
// SplitCase. A failure then shows the case's name instead of the raw bytes of the struct.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

class SoftBreakSplit : public ::testing::TestWithParam<SplitCase> {};

// A w:br without a type or with exactly "textWrapping" is a boundary, and so is w:cr, whether in a
// run of the paragraph or, for w:br, directly under the paragraph. Page and column breaks, a type
// in other letter case and breaks inside a hyperlink are not.
TEST_P(SoftBreakSplit, SplitsAtTopLevelSoftBreaksOnly) {
    const SplitCase& c = GetParam();
    auto doc = body_of(c.paragraph);
    // Taken before the split so that the last check can show that the handle still names the first
    // paragraph.
    const docx::Element p = doc.root().child(w("p"));
    EXPECT_EQ(split_paragraph_on_soft_breaks(p), c.added);
    // Without a listed result the paragraph has to come back character for character, which goes
    // with an added count of 0.
    const auto expected = c.result.empty() ? std::vector<std::string>{c.paragraph} : c.result;
    EXPECT_EQ(body_children(doc), expected);
    // The paragraph handle still refers to the first line.
    EXPECT_EQ(doc.root().child(w("p")), p);
}

// Three breaks in A, break, break, B, break make four lines: A, an empty paragraph, B and another
// empty one, so 3 are added. Each piece gets the paragraph's properties, except w:sectPr, which
// stays with the last: a section ends at the paragraph that holds it, and a copy in an earlier
// piece would end one there too. A run that is cut keeps its w:rPr but loses its attributes, while
// an uncut run keeps both. A run left with no content is dropped.
const SplitCase SPLIT_CASES[] = {
    {"HeadingAndSentence",
     R"(<w:p><w:pPr><w:pStyle w:val="Normal"/></w:pPr><w:r><w:t>Method</w:t><w:br/><w:t>We asked.</w:t></w:r></w:p>)",
     1,
     {R"(<w:p><w:pPr><w:pStyle w:val="Normal"/></w:pPr><w:r><w:t>Method</w:t></w:r></w:p>)",
      R"(<w:p><w:pPr><w:pStyle w:val="Normal"/></w:pPr><w:r><w:t>We asked.</w:t></w:r></w:p>)"}},
    {"LeadingBreakLeavesEmptyFirstParagraph", R"(<w:p><w:pPr/><w:r><w:br/><w:t>A</w:t></w:r></w:p>)", 1,
     {R"(<w:p><w:pPr/></w:p>)", R"(<w:p><w:pPr/><w:r><w:t>A</w:t></w:r></w:p>)"}},
    {"TrailingAndDoubleBreaksGiveEmptyParagraphs",
     R"(<w:p><w:r><w:t>A</w:t><w:br/><w:br/><w:t>B</w:t><w:br/></w:r></w:p>)", 3,
     {R"(<w:p><w:r><w:t>A</w:t></w:r></w:p>)", R"(<w:p/>)", R"(<w:p><w:r><w:t>B</w:t></w:r></w:p>)", R"(<w:p/>)"}},
    {"CutRunKeepsItsPropertiesButNotItsAttributes",
     R"(<w:p><w:r w:rsidR="00AB"><w:rPr><w:b/></w:rPr><w:t>One</w:t><w:br/><w:t>Two</w:t></w:r><w:r w:rsidR="00CD"><w:t>!</w:t></w:r></w:p>)",
     1,
     {R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>One</w:t></w:r></w:p>)",
      R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Two</w:t></w:r><w:r w:rsidR="00CD"><w:t>!</w:t></w:r></w:p>)"}},
    {"RunOfOnlyABreakLeavesNoRun", R"(<w:p><w:r><w:t>A</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:br/></w:r><w:r><w:t>B</w:t></w:r></w:p>)",
     1, {R"(<w:p><w:r><w:t>A</w:t></w:r></w:p>)", R"(<w:p><w:r><w:t>B</w:t></w:r></w:p>)"}},
    {"PageAndColumnBreaksAreNoBoundaries",
     R"(<w:p><w:r><w:t>A</w:t><w:br w:type="page"/><w:t>B</w:t><w:br w:type="column"/></w:r></w:p>)", 0, {}},
    {"TextWrappingWithClearSplits", R"(<w:p><w:r><w:t>A</w:t><w:br w:type="textWrapping" w:clear="all"/><w:t>B</w:t></w:r></w:p>)",
     1, {R"(<w:p><w:r><w:t>A</w:t></w:r></w:p>)", R"(<w:p><w:r><w:t>B</w:t></w:r></w:p>)"}},
    {"TypeIsCaseSensitive", R"(<w:p><w:r><w:t>A</w:t><w:br w:type="TextWrapping"/><w:t>B</w:t></w:r></w:p>)", 0, {}},
    {"CarriageReturnSplits", R"(<w:p><w:r><w:t>A</w:t><w:cr/><w:t>B</w:t></w:r></w:p>)", 1,
     {R"(<w:p><w:r><w:t>A</w:t></w:r></w:p>)", R"(<w:p><w:r><w:t>B</w:t></w:r></w:p>)"}},
    {"DirectBreakChildOfTheParagraphSplits", R"(<w:p><w:r><w:t>A</w:t></w:r><w:br/><w:r><w:t>B</w:t></w:r></w:p>)", 1,
     {R"(<w:p><w:r><w:t>A</w:t></w:r></w:p>)", R"(<w:p><w:r><w:t>B</w:t></w:r></w:p>)"}},
    {"BreakInsideHyperlinkDoesNotSplit",
     R"(<w:p><w:hyperlink><w:r><w:t>A</w:t><w:br/><w:t>B</w:t></w:r></w:hyperlink></w:p>)", 0, {}},
    {"HyperlinkMovesWholeIntoItsLine",
     R"(<w:p><w:r><w:t>A</w:t><w:br/></w:r><w:hyperlink><w:r><w:t>x</w:t><w:br/><w:t>y</w:t></w:r></w:hyperlink></w:p>)",
     1,
     {R"(<w:p><w:r><w:t>A</w:t></w:r></w:p>)",
      R"(<w:p><w:hyperlink><w:r><w:t>x</w:t><w:br/><w:t>y</w:t></w:r></w:hyperlink></w:p>)"}},
    {"MarkersMoveToTheLineInWhichTheyFall",
     R"(<w:p><w:bookmarkStart w:id="1" w:name="b"/><w:r><w:t>A</w:t><w:br/></w:r><w:commentRangeStart w:id="5"/><w:r><w:t>B</w:t></w:r><w:bookmarkEnd w:id="1"/></w:p>)",
     1,
     {R"(<w:p><w:bookmarkStart w:id="1" w:name="b"/><w:r><w:t>A</w:t></w:r></w:p>)",
      R"(<w:p><w:commentRangeStart w:id="5"/><w:r><w:t>B</w:t></w:r><w:bookmarkEnd w:id="1"/></w:p>)"}},
    {"NumberedParagraphKeepsNumberingInEveryPiece",
     R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="3"/></w:numPr></w:pPr><w:r><w:t>A</w:t><w:br/><w:t>B</w:t></w:r></w:p>)",
     1,
     {R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="3"/></w:numPr></w:pPr><w:r><w:t>A</w:t></w:r></w:p>)",
      R"(<w:p><w:pPr><w:numPr><w:ilvl w:val="0"/><w:numId w:val="3"/></w:numPr></w:pPr><w:r><w:t>B</w:t></w:r></w:p>)"}},
    {"SectionPropertiesStayWithTheLastPiece",
     R"(<w:p><w:pPr><w:jc w:val="center"/><w:sectPr><w:cols w:num="2"/></w:sectPr></w:pPr><w:r><w:t>A</w:t><w:br/><w:t>B</w:t></w:r></w:p>)",
     1,
     {R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:t>A</w:t></w:r></w:p>)",
      R"(<w:p><w:pPr><w:jc w:val="center"/><w:sectPr><w:cols w:num="2"/></w:sectPr></w:pPr><w:r><w:t>B</w:t></w:r></w:p>)"}},
    {"XmlCommentsAreCopiedLikeOtherChildren", R"(<w:p><w:r><w:t>A</w:t><w:br/><!--c--><w:t>B</w:t></w:r></w:p>)", 1,
     {R"(<w:p><w:r><w:t>A</w:t></w:r></w:p>)", R"(<w:p><w:r><!--c--><w:t>B</w:t></w:r></w:p>)"}},
};

// The case names become test names, so they have to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SoftBreakSplit, ::testing::ValuesIn(SPLIT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoftBreakSplit, SecondRunAddsNothing) {
    auto doc = body_of(R"(<w:p><w:r><w:t>A</w:t><w:br/><w:t>B</w:t></w:r></w:p>)");
    EXPECT_EQ(split_paragraph_on_soft_breaks(doc.root().child(w("p"))), 1);
    // The loop meets both pieces, because the first call put the new paragraph beside the old one.
    // Neither has a break left, so splitting again has to change nothing.
    for (const auto& p : doc.root().children(w("p"))) EXPECT_EQ(split_paragraph_on_soft_breaks(p), 0);
}

TEST(SoftBreakSplit, ParagraphWithoutParentIsLeftAlone) {
    // The paragraph is the root here. It does hold a soft break, so the 0 expected below comes
    // from its place in the tree and not from its content.
    auto doc = docx::XmlDocument::parse(std::string("<w:p xmlns:w=\"") + std::string(docx::ns::w) +
                                        "\"><w:r><w:t>A</w:t><w:br/><w:t>B</w:t></w:r></w:p>");
    // The root element's parent is the document node, not an element.
    EXPECT_EQ(split_paragraph_on_soft_breaks(doc.root()), 0);
    // An empty handle gives 0 as well, without an exception.
    EXPECT_EQ(split_paragraph_on_soft_breaks(docx::Element{}), 0);
}

}  // namespace
}  // namespace mq::engine

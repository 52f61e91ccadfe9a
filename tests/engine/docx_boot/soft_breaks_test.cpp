/*
 * Checks how a paragraph is cut at its soft line breaks into sibling paragraphs, first on single
 * parsed paragraphs and then on whole documents. The table cases compare the exact XML of the
 * pieces, which pins both their content and where paragraph properties end up. The document tests
 * cover split_body_soft_breaks, which decides for itself what stays whole, and
 * split_reference_soft_breaks, which takes paragraph indexes from a locator. The splits edit the
 * document in place and return the number of paragraphs added, so one paragraph cut in two counts
 * as 1.
 */
#include "engine/docx_boot/soft_breaks.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "docx/document.h"
#include "docx/qname.h"
#include "docx/xml.h"
#include "support/docx_builder.h"

namespace mq::engine {
namespace {

using docx::w;

// A body holding the given paragraphs, parsed on its own.
docx::XmlDocument body_of(const std::string& inner) {
    // The w prefix is declared on the wrapping body, so the fragments can use it without a
    // declaration and compare equal to the serialised children.
    return docx::XmlDocument::parse(std::string("<w:body xmlns:w=\"") + std::string(docx::ns::w) + "\">" +
                                    inner + "</w:body>");
}

std::vector<std::string> body_children(const docx::XmlDocument& doc) {
    std::vector<std::string> out;
    // Children of every kind are listed in document order, so a stray or misplaced node shows up
    // in the comparison as well.
    for (const auto& c : doc.root().children()) out.push_back(docx::serialize_element(c));
    return out;
}

// One input paragraph and its expected pieces. Where a split takes place, added is one less than
// the size of result: a double break gives added 2 and three pieces, the middle one empty.
struct SplitCase {
    const char* name;
    // Must be written exactly as the serialiser prints it, because this text is itself the
    // expected output when result is empty.
    const char* paragraph;
    int added;
    std::vector<std::string> result;  // empty: unchanged
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of SplitCase. Failures then show the case name instead of a dump of the struct's bytes.
void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.name; }

// The instantiated suite is called Cases/SoftBreakSplit, so the plain TEST blocks further down can
// use the same suite name without mixing two fixture classes in one suite.
class SoftBreakSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SoftBreakSplit, SplitsAtTopLevelSoftBreaksOnly) {
    const SplitCase& c = GetParam();
    auto doc = body_of(c.paragraph);
    // Taken before the split on purpose: the last check compares this handle with the first
    // paragraph found afterwards, so the split must shorten the original node and not replace it.
    const docx::Element p = doc.root().child(w("p"));
    EXPECT_EQ(split_paragraph_on_soft_breaks(p), c.added);
    const auto expected = c.result.empty() ? std::vector<std::string>{c.paragraph} : c.result;
    EXPECT_EQ(body_children(doc), expected);
    // The paragraph handle still refers to the first line.
    EXPECT_EQ(doc.root().child(w("p")), p);
}

// The comparison is textual, so the order of elements and attributes in the expected XML matters.
// In the spacing case the input has 280 before and 280 after; the first piece keeps before and
// gets after 0, the last gets before 0 and keeps after. The outer gaps thus stay at 280 and none
// opens between the pieces. The poem case returns 0 although it holds three plain breaks, so the
// function can refuse a paragraph that has boundaries. Cases with added 0 must leave the paragraph
// untouched.
const SplitCase SPLIT_CASES[] = {
    {"HeadingAndSentence",
     R"(<w:p><w:pPr><w:pStyle w:val="Normal"/></w:pPr><w:r><w:t>Method</w:t><w:br/><w:t>We asked.</w:t></w:r></w:p>)",
     1,
     {R"(<w:p><w:pPr><w:pStyle w:val="Normal"/></w:pPr><w:r><w:t>Method</w:t></w:r></w:p>)",
      R"(<w:p><w:pPr><w:pStyle w:val="Normal"/></w:pPr><w:r><w:t>We asked.</w:t></w:r></w:p>)"}},
    {"LeadingBreakLeavesEmptyFirstParagraph",
     R"(<w:p><w:pPr/><w:r><w:br/><w:t>A</w:t></w:r></w:p>)",
     1,
     {R"(<w:p><w:pPr/></w:p>)", R"(<w:p><w:pPr/><w:r><w:t>A</w:t></w:r></w:p>)"}},
    {"DoubleBreakGivesAnEmptyParagraph",
     R"(<w:p><w:r><w:t>A</w:t><w:br/><w:br/><w:t>B</w:t></w:r></w:p>)",
     2,
     {R"(<w:p><w:r><w:t>A</w:t></w:r></w:p>)", R"(<w:p/>)", R"(<w:p><w:r><w:t>B</w:t></w:r></w:p>)"}},
    {"TrailingBreakGivesAnEmptyLastParagraph",
     R"(<w:p><w:r><w:t>A</w:t><w:br/></w:r></w:p>)",
     1,
     {R"(<w:p><w:r><w:t>A</w:t></w:r></w:p>)", R"(<w:p/>)"}},
    // The pieces show what the one paragraph showed: one page break and one
    // space before at the top, one space after and keep-with-next at the end.
    {"PageBreakAndSpacingStayAtTheEdgesOfTheBlock",
     R"(<w:p><w:pPr><w:keepNext/><w:pageBreakBefore/><w:spacing w:before="280" w:after="280"/></w:pPr><w:r><w:t>A</w:t><w:br/><w:t>B</w:t></w:r></w:p>)",
     1,
     {R"(<w:p><w:pPr><w:pageBreakBefore/><w:spacing w:before="280" w:after="0"/></w:pPr><w:r><w:t>A</w:t></w:r></w:p>)",
      R"(<w:p><w:pPr><w:keepNext/><w:spacing w:after="280" w:before="0"/></w:pPr><w:r><w:t>B</w:t></w:r></w:p>)"}},
    {"LinesKeptTogetherKeepWithTheNextPiece",
     R"(<w:p><w:pPr><w:keepLines/></w:pPr><w:r><w:t>A</w:t><w:br/><w:t>B</w:t></w:r></w:p>)",
     1,
     {R"(<w:p><w:pPr><w:keepNext/><w:keepLines/></w:pPr><w:r><w:t>A</w:t></w:r></w:p>)",
      R"(<w:p><w:pPr><w:keepLines/></w:pPr><w:r><w:t>B</w:t></w:r></w:p>)"}},
    {"ARunOfShortLinesIsAPoemAndStaysWhole",
     R"(<w:p><w:r><w:t>Roses are red</w:t><w:br/><w:t>Violets are blue</w:t><w:br/><w:t>Sugar is sweet</w:t><w:br/><w:t>And so are you</w:t></w:r></w:p>)",
     0,
     {}},
    {"CutRunKeepsItsPropertiesButNotItsAttributes",
     R"(<w:p><w:r w:rsidR="00AB"><w:rPr><w:b/></w:rPr><w:t>One</w:t><w:br/><w:t>Two</w:t></w:r><w:r w:rsidR="00CD"><w:t>!</w:t></w:r></w:p>)",
     1,
     {R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>One</w:t></w:r></w:p>)",
      R"(<w:p><w:r><w:rPr><w:b/></w:rPr><w:t>Two</w:t></w:r><w:r w:rsidR="00CD"><w:t>!</w:t></w:r></w:p>)"}},
    {"RunOfOnlyABreakLeavesNoRun",
     R"(<w:p><w:r><w:t>A</w:t></w:r><w:r><w:rPr><w:i/></w:rPr><w:br/></w:r><w:r><w:t>B</w:t></w:r></w:p>)",
     1,
     {R"(<w:p><w:r><w:t>A</w:t></w:r></w:p>)", R"(<w:p><w:r><w:t>B</w:t></w:r></w:p>)"}},
    {"PageAndColumnBreaksAreNoBoundaries",
     R"(<w:p><w:r><w:t>A</w:t><w:br w:type="page"/><w:t>B</w:t><w:br w:type="column"/></w:r></w:p>)",
     0,
     {}},
    {"TextWrappingWithClearSplits",
     R"(<w:p><w:r><w:t>A</w:t><w:br w:type="textWrapping" w:clear="all"/><w:t>B</w:t></w:r></w:p>)",
     1,
     {R"(<w:p><w:r><w:t>A</w:t></w:r></w:p>)", R"(<w:p><w:r><w:t>B</w:t></w:r></w:p>)"}},
    {"TypeIsCaseSensitive",
     R"(<w:p><w:r><w:t>A</w:t><w:br w:type="TextWrapping"/><w:t>B</w:t></w:r></w:p>)",
     0,
     {}},
    {"CarriageReturnSplits",
     R"(<w:p><w:r><w:t>A</w:t><w:cr/><w:t>B</w:t></w:r></w:p>)",
     1,
     {R"(<w:p><w:r><w:t>A</w:t></w:r></w:p>)", R"(<w:p><w:r><w:t>B</w:t></w:r></w:p>)"}},
    {"DirectBreakChildOfTheParagraphSplits",
     R"(<w:p><w:r><w:t>A</w:t></w:r><w:br/><w:r><w:t>B</w:t></w:r></w:p>)",
     1,
     {R"(<w:p><w:r><w:t>A</w:t></w:r></w:p>)", R"(<w:p><w:r><w:t>B</w:t></w:r></w:p>)"}},
    {"BreakInsideHyperlinkDoesNotSplit",
     R"(<w:p><w:hyperlink><w:r><w:t>A</w:t><w:br/><w:t>B</w:t></w:r></w:hyperlink></w:p>)",
     0,
     {}},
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
    {"XmlCommentsAreCopiedLikeOtherChildren",
     R"(<w:p><w:r><w:t>A</w:t><w:br/><!--c--><w:t>B</w:t></w:r></w:p>)",
     1,
     {R"(<w:p><w:r><w:t>A</w:t></w:r></w:p>)", R"(<w:p><w:r><!--c--><w:t>B</w:t></w:r></w:p>)"}},
};

// The case name becomes part of the test name, so names in the table must be unique and limited to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SoftBreakSplit, ::testing::ValuesIn(SPLIT_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoftBreakSplit, SecondRunAddsNothing) {
    auto doc = body_of(R"(<w:p><w:r><w:t>A</w:t><w:br/><w:t>B</w:t></w:r></w:p>)");
    EXPECT_EQ(split_paragraph_on_soft_breaks(doc.root().child(w("p"))), 1);
    // Both pieces are tried again. Neither holds a break any more, so running the split twice is
    // harmless.
    for (const auto& p : doc.root().children(w("p"))) EXPECT_EQ(split_paragraph_on_soft_breaks(p), 0);
}

TEST(SoftBreakSplit, AKeptAnswerGivesWayToABreakAddedAfterIt) {
    // The read asks first, while the paragraph's nodes are at hand; an edit
    // after that must not hide the break it adds from the split.
    auto doc = body_of(R"(<w:p><w:r><w:t>Method</w:t><w:t>We asked.</w:t></w:r></w:p>)");
    const docx::Element p = doc.root().child(w("p"));
    // This first question matters: it gives the code a chance to remember "no break" for the
    // paragraph before the edit below makes that answer stale.
    EXPECT_FALSE(has_top_level_soft_break(p));
    const docx::Element r = p.child(w("r"));
    // child returns the first w:t, so the break lands between "Method" and "We asked." and the
    // split has text on both sides.
    r.child(w("t")).insert_after(r.make(w("br")));
    EXPECT_TRUE(has_top_level_soft_break(p));
    EXPECT_EQ(split_paragraph_on_soft_breaks(p), 1);
}

// New pieces are placed beside the paragraph, so a parent element is required. Without one the
// call returns 0 and does not throw, and an empty Element handle is accepted in the same way.
TEST(SoftBreakSplit, ParagraphWithoutParentIsLeftAlone) {
    auto doc = docx::XmlDocument::parse(std::string("<w:p xmlns:w=\"") + std::string(docx::ns::w) +
                                        "\"><w:r><w:t>A</w:t><w:br/><w:t>B</w:t></w:r></w:p>");
    // The root element's parent is the document node, not an element.
    EXPECT_EQ(split_paragraph_on_soft_breaks(doc.root()), 0);
    EXPECT_EQ(split_paragraph_on_soft_breaks(docx::Element{}), 0);
}

// Lists body-level paragraphs only; text in table cells and content controls does not appear. A
// soft break that was not cut reads as "\n", so "Intro\ntext" is one whole paragraph and "Intro",
// "text" are two.
std::vector<std::string> texts_of(const docx::Document& doc) {
    std::vector<std::string> out;
    for (const auto& p : doc.paragraphs()) out.push_back(p.text());
    return out;
}

// Five blocks, of which three are body-level paragraphs: Intro at index 0, References at 1 and the
// glued entries at 2. They hold three soft breaks between them; the table cell and the content
// control hold one more each, which the passes must not touch.
constexpr const char* GLUED_REFERENCES =
    "<w:p><w:r><w:t>Intro</w:t><w:br/><w:t>text</w:t></w:r></w:p>"
    "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t><w:br/><w:t>line</w:t></w:r></w:p></w:tc></w:tr></w:tbl>"
    "<w:sdt><w:sdtContent><w:p><w:r><w:t>sdt</w:t><w:br/><w:t>line</w:t></w:r></w:p></w:sdtContent></w:sdt>"
    "<w:p><w:r><w:t>References</w:t></w:r></w:p>"
    "<w:p><w:r><w:t>[1] A</w:t><w:br/><w:t>[2] B</w:t><w:br/><w:t>[3] C</w:t></w:r></w:p>";

TEST(SoftBreakPasses, BodyPassSplitsBodyParagraphsOnlyAndOnce) {
    auto doc = docx::Document::open_bytes(testing::DocxBuilder().body(GLUED_REFERENCES).bytes());
    // One cut in Intro and two in the entries. The entries can be cut because each following line
    // opens with its own marker.
    EXPECT_EQ(split_body_soft_breaks(doc), 3);
    EXPECT_EQ(texts_of(doc), (std::vector<std::string>{"Intro", "text", "References", "[1] A", "[2] B", "[3] C"}));
    // The table cell and the content control keep their breaks.
    const auto cell = doc.tables().at(0).element().descendants(w("p")).at(0);
    EXPECT_EQ(cell.descendants(w("br")).size(), 1u);
    EXPECT_EQ(split_body_soft_breaks(doc), 0);
    // A break put in after the split is found by the next one.
    docx::Element run = doc.paragraphs().at(0).element().descendants(w("r")).at(0);
    run.append_new(w("br"));
    run.append_new(w("t")).set_text("more");
    EXPECT_EQ(split_body_soft_breaks(doc), 1);
    EXPECT_EQ(texts_of(doc).at(1), "more");
    // Another package read from the same bytes is split on its own.
    auto again = docx::Document::open_bytes(testing::DocxBuilder().body(GLUED_REFERENCES).bytes());
    EXPECT_EQ(split_body_soft_breaks(again), 3);
}

// Inside a reference list a Shift+Enter line is an entry of its own only
// where it opens one (a marker, or a surname followed by initials); an
// entry's second line keeps the entry whole.
TEST(SoftBreakPasses, AReferenceEntrySplitsOnlyWhereTheNextLineOpensAnEntry) {
    // The field after lists the body texts expected below the heading: one string when the entry
    // stays whole, two when it is cut.
    struct Case {
        const char* name;
        std::string entry;
        std::vector<std::string> after;
    };
    const std::string br = "<w:br/>";
    // The last case shows that an entry is not cut in part: its second line opens an entry but its
    // third does not, so neither break is used and all three lines stay together. The O’Brien case
    // needs a surname with a typographic apostrophe to be recognised.
    const Case cases[] = {
        {"second line of a page range", "<w:t>Lee, K. (2020). Title. Journal, 3, 308\u2013</w:t>" + br + "<w:t>314.</w:t>",
         {"Lee, K. (2020). Title. Journal, 3, 308\u2013\n314."}},
        {"surname and initials", "<w:t>Lee, K. (2020). Title.</w:t>" + br + "<w:t>O\u2019Brien, M. (2019). Other.</w:t>",
         {"Lee, K. (2020). Title.", "O\u2019Brien, M. (2019). Other."}},
        {"a marker", "<w:t>[1] K. Lee, Title, 2020.</w:t>" + br + "<w:t>[2] M. Brown, Other, 2019.</w:t>",
         {"[1] K. Lee, Title, 2020.", "[2] M. Brown, Other, 2019."}},
        {"one line of two that opens no entry",
         "<w:t>Lee, K. (2020). Title.</w:t>" + br + "<w:t>Brown, M. (2019).</w:t>" + br + "<w:t>doi:10.1/x</w:t>",
         {"Lee, K. (2020). Title.\nBrown, M. (2019).\ndoi:10.1/x"}},
    };
    for (const Case& c : cases) {
        // The cases share one test body, so the trace is what tells a failure in one from a
        // failure in another.
        SCOPED_TRACE(c.name);
        auto doc = docx::Document::open_bytes(
            testing::DocxBuilder()
                .body("<w:p><w:r><w:t>References</w:t></w:r></w:p><w:p><w:r>" + c.entry + "</w:r></w:p>")
                .bytes());
        // The count is left unchecked here because the text comparison below already shows whether
        // a cut was made.
        split_body_soft_breaks(doc);
        std::vector<std::string> want{"References"};
        want.insert(want.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(texts_of(doc), want);
    }
}

// The list is read from the body as it stood before any cut: a paragraph cut
// above it shifts no entry, and the entry's second line stays with it.
TEST(SoftBreakPasses, AnEntryStaysWholeAfterAParagraphAboveItIsCut) {
    auto doc = docx::Document::open_bytes(
        testing::DocxBuilder()
            .body("<w:p><w:r><w:t>Intro</w:t><w:br/><w:t>text</w:t></w:r></w:p>"
                  "<w:p><w:r><w:t>References</w:t></w:r></w:p>"
                  "<w:p><w:r><w:t>Lee, K. (2020). Title. Journal, 3, 308–</w:t><w:br/><w:t>314.</w:t></w:r></w:p>"
                  "<w:p><w:r><w:t>Ng, A. (2021). Other.</w:t><w:br/><w:t>Park, J. (2019). Third.</w:t></w:r></w:p>")
            .bytes());
    // One cut in Intro and one between Ng and Park. Cutting Intro moves the Lee entry from index 2
    // to 3, so a decision stored by index has to be taken before the cut or it would be applied to
    // the wrong paragraph.
    EXPECT_EQ(split_body_soft_breaks(doc), 2);
    EXPECT_EQ(texts_of(doc),
              (std::vector<std::string>{"Intro", "text", "References", "Lee, K. (2020). Title. Journal, 3, 308–\n314.",
                                        "Ng, A. (2021). Other.", "Park, J. (2019). Third."}));
}

TEST(SoftBreakPasses, ReferencePassSplitsOnlyTheEntries) {
    auto doc = docx::Document::open_bytes(testing::DocxBuilder().body(GLUED_REFERENCES).bytes());
    // Heading at 1, entry at 2; an index past the end is skipped.
    const ReferenceEntryLocator locator = [](const std::vector<docx::Paragraph>& paras) {
        // The locator is given the same body-level paragraphs that its indexes refer to, without
        // those in the table or the content control. EXPECT is needed here because the ASSERT
        // macros return void and would not compile in a lambda that returns a vector.
        EXPECT_EQ(paras.size(), 3u);
        return std::vector<int>{2, 7};
    };
    // Both cuts come from the entry at index 2. Intro also has a soft break but keeps it, because
    // the locator did not name it.
    EXPECT_EQ(split_reference_soft_breaks(doc, locator), 2);
    EXPECT_EQ(texts_of(doc), (std::vector<std::string>{"Intro\ntext", "References", "[1] A", "[2] B", "[3] C"}));

    const ReferenceEntryLocator failing = [](const std::vector<docx::Paragraph>&) -> std::vector<int> {
        throw std::runtime_error("locator");
    };
    // An exception from the locator does not reach the caller; the pass reports 0 and leaves the
    // document as it was.
    EXPECT_EQ(split_reference_soft_breaks(doc, failing), 0);
    const ReferenceEntryLocator none = [](const std::vector<docx::Paragraph>&) { return std::vector<int>{}; };
    // Intro still holds its break at this point, so the 0 shows that an empty answer does not fall
    // back to splitting the whole body.
    EXPECT_EQ(split_reference_soft_breaks(doc, none), 0);
    EXPECT_EQ(texts_of(doc).size(), 5u);
}

// A list item (a piece each would renumber the list), a block quote and a
// code paragraph keep their lines in one paragraph; a numbering that draws
// no label does not hold a paragraph together.
TEST(SoftBreakPasses, ListItemsQuotesAndCodeAreNotSplit) {
    // List 1 has a decimal level whose "%1." draws a visible label. In WordprocessingML numId 0
    // means no numbering, so the last paragraph in the body below counts as ordinary text.
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
        "<w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
    const std::string styles =
        "<w:style w:type=\"paragraph\" w:styleId=\"Quote\"><w:name w:val=\"Quote\"/></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"SourceCode\"><w:name w:val=\"Source Code\"/></w:style>";
    // The text is the same in each paragraph, so any difference in the outcome comes from the
    // paragraph properties alone.
    auto glued = [](const std::string& ppr) {
        return "<w:p><w:pPr>" + ppr + "</w:pPr><w:r><w:t>First line</w:t><w:br/><w:t>second line</w:t></w:r></w:p>";
    };
    const std::string body = glued("<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>") +
                             glued("<w:pStyle w:val=\"Quote\"/>") + glued("<w:pStyle w:val=\"SourceCode\"/>") +
                             glued("<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"0\"/></w:numPr>");
    auto doc = docx::Document::open_bytes(
        testing::DocxBuilder().numbering(numbering).styles(styles).body(body).bytes());
    // The numId 0 paragraph is the one that splits. Keeping list items whole is a decision of the
    // body pass: split_paragraph_on_soft_breaks, called directly on a numbered paragraph, does cut
    // it, as the numbering case in the table shows. A caller that bypasses this pass therefore has
    // to make that choice itself.
    EXPECT_EQ(split_body_soft_breaks(doc), 1);
    EXPECT_EQ(texts_of(doc), (std::vector<std::string>{"First line\nsecond line", "First line\nsecond line",
                                                        "First line\nsecond line", "First line", "second line"}));
}

}  // namespace
}  // namespace mq::engine

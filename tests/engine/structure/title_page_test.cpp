/*
 * Checks detect_title_page, which returns the index of the title paragraph and the indexes of the
 * author lines, or nothing. The tests take two ways a title page can end: at a signal such as an
 * Abstract or Keywords line, and at a new page, whether a written break or the flow of the text
 * brings it. Bodies are assembled as strings, opened with kLocatorStyles and compared with a whole
 * TitlePageLocation, so a missed or an extra line fails the case. The list test also edits an open
 * document and asks again, which would expose an answer kept from before the edit.
 */
#include "engine/structure/title_page.h"

#include <gtest/gtest.h>

#include "docx/opc.h"
#include "engine/structure/paragraph_list.h"

namespace mq::engine::structure {
namespace {

using namespace fixtures;

// w:sz counts half points, so 32 is 16 pt. Together with bold it makes a plain paragraph look like
// a heading without giving it a heading style.
const std::string kBold16 = "<w:b/><w:sz w:val=\"32\"/>";
const std::string kCentered = "<w:jc w:val=\"center\"/>";

TEST(TitlePageDetection, TitleAndAuthorLines) {
    std::vector<std::string> nine_lines = {"=A Study"};
    for (int k = 1; k <= 9; ++k) nine_lines.push_back("Line " + std::to_string(k));
    nine_lines.push_back("Abstract");
    // Holds 62 entries in the end: the title at index 0, sixty lines of text, and Abstract at
    // index 61, too far down to count as a signal.
    std::vector<std::string> late_signal(61, "Text");
    late_signal[0] = "=A Study";
    late_signal.push_back("Abstract");
    struct Case {
        const char* name;
        std::string body;
        // Indexes count every body paragraph, empty ones included. In the first case the empty
        // string at index 3 is no author line but still takes a number, so the university line is
        // 4 and the block reads {1, 2, 4}.
        std::optional<TitlePageLocation> expected;
    };
    // Many cases come in pairs that differ in one property, so a change to a rule shows which side
    // moved. The hand-made heading is refused when left-aligned and accepted when centred or
    // labelled "Title:"; a line of 90 characters joins the author block and one of 91 ends it. A
    // case can find the title and still have no author lines, as {0, {}} shows, which is not the
    // same as std::nullopt.
    const Case cases[] = {
        {"APA title page",
         paragraph_list({"=A Study of Things", "Jane Doe", "John Roe", "", "University of Somewhere",
                         "#Abstract", "Text."}),
         TitlePageLocation{0, {1, 2, 4}}},
        {"empty document", "", std::nullopt},
        {"only blank paragraphs", paragraph_list({"", "  ", "\u00a0"}), std::nullopt},
        {"chapter heading first", paragraph_list({"#Introduction", "Jane Doe", "#Abstract"}), std::nullopt},
        {"leading empty paragraphs", paragraph_list({"", "", " ", "=Title", "Jane Doe", "Abstract"}),
         TitlePageLocation{3, {4}}},
        {"no signal", paragraph_list({"=A Study", "Jane Doe", "Text."}), std::nullopt},
        {"numbered hand-made heading", p("1. Introduction", "", kBold16) + p("Abstract"), std::nullopt},
        {"left-aligned hand-made heading",
         p("A Study of Things", "", kBold16) + p("Jane Doe") + p("Abstract"), std::nullopt},
        {"a left-aligned line labelled as the title",
         p("Title: A Study of Things", "", kBold16) + p("Jane Doe") + p("Abstract"), TitlePageLocation{0, {1}}},
        {"centred hand-made heading",
         p("A Study of Things", kCentered, kBold16) + p("Jane Doe") + p("Abstract"),
         TitlePageLocation{0, {1}}},
        {"paper title style, whatever its shape",
         styled("1. A Study", "PaperTitle") + p("Jane Doe") + p("Keywords: x"), TitlePageLocation{0, {1}}},
        {"localised title style, centred",
         styled("Eine Studie", "Titel", kCentered) + p("Jane Doe") + p("Abstract"),
         TitlePageLocation{0, {1}}},
        {"localised title style, left", styled("Eine Studie", "Titel") + p("Jane Doe") + p("Abstract"),
         std::nullopt},
        {"localised title style, numbered", styled("1. Studie", "Titel", kCentered) + p("Abstract"),
         std::nullopt},
        {"seven lines at most", paragraph_list(nine_lines), TitlePageLocation{0, {1, 2, 3, 4, 5, 6, 7}}},
        {"91 characters end the block", paragraph_list({"=A Study", std::string(91, 'a'), "Abstract"}),
         TitlePageLocation{0, {}}},
        {"90 characters are an author line", paragraph_list({"=A Study", std::string(90, 'a'), "Abstract"}),
         TitlePageLocation{0, {1}}},
        {"a keywords line ends the block",
         paragraph_list({"=A Study", "Jane Doe", "Keywords: x", "John Roe"}), TitlePageLocation{0, {1}}},
        {"a heading ends the block", paragraph_list({"=A Study", "Jane Doe", "#Abstract"}),
         TitlePageLocation{0, {1}}},
        {"signal in a table cell",
         paragraph_list({"=A Study", "Jane Doe"}) + tbl({tr({tc("x"), tc("Abstract")})}),
         TitlePageLocation{0, {1}}},
        {"signal only in the 61st paragraph", paragraph_list(late_signal), std::nullopt},
        {"the title itself holds the signal", paragraph_list({"=Abstract Algebra Notes", "Jane Doe"}),
         TitlePageLocation{0, {1}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(c.body, kLocatorStyles);
        // Compares optionals, so a case that expects no title page also fails when one is found.
        EXPECT_EQ(detect_title_page(doc), c.expected);
    }
}

// Lines centred in their own paragraph properties; an empty string is an
// empty paragraph, a leading "=" the Title style.
std::string centred(const std::vector<std::string>& lines, const std::string& ppr = {}) {
    std::string body;
    for (const std::string& line : lines)
        body += !line.empty() && line[0] == '=' ? styled(line.substr(1), "Title", kCentered + ppr)
                                                : p(line, kCentered + ppr);
    return body;
}

// A paragraph of its own that holds the break and no text, so it ends the page without adding an
// author line.
const std::string kPageBreak = "<w:p><w:r><w:br w:type=\"page\"/></w:r></w:p>";
const std::string kDouble = "<w:spacing w:line=\"480\" w:lineRule=\"auto\"/>";
// Free of the words that signal an abstract or keywords, so in the cases that use it without an
// Abstract line only the new page can end the title page.
const std::string kBodyText = "The text of the paper begins here and runs on as a paragraph would.";

// Without an abstract the new page has to carry the decision, so the lines above it are judged
// more strictly: there must be more than a lone title, and they must look like title page lines
// and not like the start of running text.
TEST(TitlePageDetection, EndedByANewPageWithoutAnAbstract) {
    // The empty second entry takes index 1, so the author lines of this page start at 2 and run to
    // 6.
    const std::vector<std::string> student = {"Effects of Sleep on Memory", "", "Jane Doe", "University of Somewhere",
                                              "PSY 101: Introduction", "Dr. Smith", "December 2022"};
    // The same nine lines as in the test above, but with no Abstract after them. When a page break
    // ends the block the limit of seven does not apply, and all nine are expected.
    std::vector<std::string> nine = {"A Study"};
    for (int k = 1; k <= 9; ++k) nine.push_back("Line " + std::to_string(k));
    std::vector<std::string> twenty_two(22, "Line");
    // Two lines of text and 25 empty paragraphs, set with double spacing in the case that uses
    // them. No break is written; the empty lines alone fill the first page and move the body text
    // to the second.
    std::vector<std::string> pushed = {"A Study", "Jane Doe"};
    for (int k = 0; k < 25; ++k) pushed.push_back("");
    // Properties at the end of the body describe the last section, and a section's type says how
    // that section itself begins. With no type it begins on a new page, so the break before the
    // body text counts; the continuous case writes the type here and expects none.
    const std::string section = "<w:sectPr/>";
    struct Case {
        const char* name;
        std::string body;
        std::optional<TitlePageLocation> expected;
    };
    // Read these against each other. A plain centred title needs its names centred too, but under
    // a title in the Title or Heading 1 style left-aligned names pass, as in the converter's case
    // with {1, 2}. A section name such as Contents, Introduction, Results or Acknowledgements is
    // refused whatever its style or alignment. The two converter cases with long sentences differ
    // in what stands above them: sentences straight after the name make a first page of running
    // text, while those under Author Note still belong to the title page.
    const Case cases[] = {
        {"manual page break", centred(student) + kPageBreak + p(kBodyText), TitlePageLocation{0, {2, 3, 4, 5, 6}}},
        {"page break before on the next paragraph", centred(student) + p(kBodyText, "<w:pageBreakBefore/>"),
         TitlePageLocation{0, {2, 3, 4, 5, 6}}},
        {"section break on a new page", centred({"A Study", "Jane Doe"}) + p("", "<w:sectPr/>") + p(kBodyText) + section,
         TitlePageLocation{0, {1}}},
        {"continuous section break",
         centred({"A Study", "Jane Doe"}) + p("", "<w:sectPr/>") + p(kBodyText) +
             "<w:sectPr><w:type w:val=\"continuous\"/></w:sectPr>",
         std::nullopt},
        {"w:lastRenderedPageBreak is no break",
         centred({"A Study", "Jane Doe"}) + "<w:p><w:r><w:lastRenderedPageBreak/><w:t>" + kBodyText + "</w:t></w:r></w:p>",
         std::nullopt},
        {"one line is not enough", centred({"A Study"}) + kPageBreak + p(kBodyText), std::nullopt},
        {"a left-aligned line before the break", centred({"A Study"}) + p("Jane Doe") + kPageBreak + p(kBodyText),
         std::nullopt},
        {"a long line before the break", centred({"A Study", std::string(151, 'a')}) + kPageBreak + p(kBodyText),
         std::nullopt},
        {"every line before the break, not seven", centred(nine) + kPageBreak + p(kBodyText),
         TitlePageLocation{0, {1, 2, 3, 4, 5, 6, 7, 8, 9}}},
        {"a break past the first twenty paragraphs", centred(twenty_two) + kPageBreak + p(kBodyText), std::nullopt},
        {"a break after empty lines that run past them",
         centred({"A Study", "Jane Doe"}) + [] {
             std::string empties;
             // Puts the paragraph with the break at index 24, past the first twenty, yet the title
             // page is still expected. Compare the case above with 22 lines of text, which gives
             // none: empty paragraphs do not use up the limit.
             for (int k = 0; k < 22; ++k) empties += "<w:p/>";
             return empties;
         }() + p(kBodyText, "<w:pageBreakBefore/>"),
         TitlePageLocation{0, {1}}},
        {"empty paragraphs push the text to the second page", centred(pushed, kDouble) + p(kBodyText, kDouble),
         TitlePageLocation{0, {1}}},
        {"a contents page is no title page",
         styled("Contents", "Title") + p("Introduction 1") + p("Method 4") + kPageBreak + p(kBodyText), std::nullopt},
        {"an Introduction heading with short lines", centred({"Introduction", "Some words", "More words"}) + kPageBreak +
                                                        p(kBodyText),
         std::nullopt},
        {"a centred Heading 1 title", styled("A Study", "Heading1", kCentered) + centred({"Jane Doe"}) + kPageBreak +
                                          p(kBodyText),
         TitlePageLocation{0, {1}}},
        {"a Heading 1 title over name lines and a page break",
         styled("A Study of Things", "Heading1") + p("Jane Doe1, John Roe2") + p("1 University of X") + kPageBreak +
             p(kBodyText),
         TitlePageLocation{0, {1, 2}}},
        // The page ends by flow here: the author note's long lines fill it.
        {"a Heading 1 title over a byline and an author note, with an abstract",
         styled("A Study of Things", "Heading1", kCentered) + p("Jane Doe1 and John Roe2", kCentered) +
             p("1 Department of Psychology, University of X", kCentered) + styled("Author Note", "Heading1") +
             p(std::string("Correspondence concerning this article should be addressed to Jane Doe, Department of "
                           "Psychology, University of X. Email: jane@x.edu")) +
             styled("Abstract", "Heading1") + p(kBodyText),
         TitlePageLocation{0, {1, 2}}},
        {"a Heading 1 title over a name line without an abstract is no title",
         styled("A Study of Things", "Heading1") + p("Jane Doe") + styled("Method", "Heading1") + p(kBodyText),
         std::nullopt},
        {"a Heading 1 section over text and a page break is no title",
         styled("Results", "Heading1") + p("The results show a clear effect.") + p("More words") + kPageBreak +
             p(kBodyText),
         std::nullopt},
        {"a converter's title: Title style, names not centred",
         styled("A Study", "Title") + p("Jane Doe") + p("May 2024") + kPageBreak + p(kBodyText),
         TitlePageLocation{0, {1, 2}}},

        // A short paper: its first page runs on into its text.
        {"a converter's title over running text and a heading",
         styled("A Study", "Title") + p("Jane Doe") +
             p("Students who sleep more than seven hours remember more of what they read in every course.") +
             p("We asked one hundred students to keep a sleep diary and to take a reading test each week.") +
             styled("Method", "Heading1") + p("The diaries were collected every Friday.") + kPageBreak + p(kBodyText),
         std::nullopt},
        {"a converter's title over an author note's sentences",
         styled("A Study", "Title") + p("Jane Doe") + p("Author Note") +
             p("We have no known conflict of interest to disclose, and the study had no funding at all.") +
             kPageBreak + p(kBodyText),
         TitlePageLocation{0, {1, 2, 3}}},
        // A section's name over its text heads no title page.
        {"an acknowledgements page", centred({"Acknowledgements", "My thanks go to my supervisor", "and my family"}) +
                                         kPageBreak + p("Abstract") + p(kBodyText),
         std::nullopt},
        {"致谢 spaced out", centred({"致 谢", "感谢我的导师", "感谢我的家人"}) + kPageBreak + p("Abstract") + p(kBodyText),
         std::nullopt},
        // The abstract with its label heads the paper: the title is elsewhere.
        {"the abstract first", p("Abstract-Chronic disease lasts for a long time and is managed, not cured.") +
                                   p("INTRODUCTION") + p(kBodyText),
         std::nullopt},
        // A Heading 1 title over a byline of initials and an affiliation
        // set in Heading 1 too.
        {"a Heading 1 title over a byline with initials, an abstract below",
         styled("IoT Health Monitoring", "Heading1", kCentered) + p("Prof. Dhotre V.A.", kCentered) +
             styled("CSE Department, Solapur University", "Heading1", kCentered) +
             p("Mr.Kadam S.B., Mr.Mane Y.L.", kCentered) + p("") + p("Abstract— Health is a prime incentive.") +
             p(kBodyText),
         TitlePageLocation{0, {1, 2, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = open(c.body, kLocatorStyles);
        EXPECT_EQ(detect_title_page(doc), c.expected);
    }
}

// A break the paper writes closes the title page only within its first
// twenty paragraphs: at paragraph 20 it does, at 21 the lines above it are
// more than a title page holds.
TEST(TitlePageDetection, AWrittenBreakCountsUpToParagraphTwenty) {
    // With 20 lines the paragraph that carries the break has index 20 and the page still counts;
    // with 21 lines it has index 21 and does not. The two values sit on either side of the limit,
    // so an off-by-one change fails one of them.
    for (const std::size_t at : {std::size_t{20}, std::size_t{21}}) {
        SCOPED_TRACE(at);
        auto doc = open(centred(std::vector<std::string>(at, "Line")) + p(kBodyText, "<w:pageBreakBefore/>"),
                        kLocatorStyles);
        const std::optional<TitlePageLocation> tp = detect_title_page(doc);
        EXPECT_EQ(tp.has_value(), at == 20);
    }
}

TEST(TitlePageDetection, ListItemsAreNoTitlePageLines) {
    // One decimal list: w:num 1 points to abstract definition 0, whose first level prints "1.",
    // "2." and so on. The paragraphs below refer to it by numId 1.
    const std::string numbering =
        "<w:abstractNum w:abstractNumId=\"0\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
        "<w:lvlText w:val=\"%1.\"/></w:lvl></w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>";
    // Centred like a proper author line, so that list membership is the one thing that can rule
    // the paragraph out.
    const std::string item = kCentered + "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"1\"/></w:numPr>";
    // Built directly with DocxBuilder because the document needs a numbering part beside its body
    // and styles.
    auto doc = docx::Document::open_bytes(testing::DocxBuilder()
                                              .body(centred({"A Study"}) + p("First point", item) +
                                                    p("Second point", item) + kPageBreak + p(kBodyText))
                                              .styles(kLocatorStyles)
                                              .numbering(numbering)
                                              .bytes());
    EXPECT_EQ(detect_title_page(doc), std::nullopt);

    // Asked again after an edit of the numbering or the body, the answer
    // follows the edit. Without its numbering definition a list item is a
    // plain author line:
    const docx::RelatedPart part = doc.package().find_related(doc.main_part(), docx::reltype::numbering);
    // Stops the test here if the numbering part was not found, before the next line goes through
    // its pointer.
    ASSERT_TRUE(part);
    part.part->root().child(docx::w("num")).remove();
    EXPECT_EQ(detect_title_page(doc), (TitlePageLocation{0, {1, 2}}));
    // and an emptied line is none.
    doc.paragraphs()[1].element().child(docx::w("r")).child(docx::w("t")).set_text("");
    // Paragraph 1 has lost its text but is still in the body, so the second point keeps index 2
    // and does not move up.
    EXPECT_EQ(detect_title_page(doc), (TitlePageLocation{0, {2}}));
}

TEST(TitlePageDetection, IntroductionNeverOpensATitlePage) {
    // Even with the word Abstract further down.
    auto doc = open(p("Introduction", kCentered, kBold16) + p("Jane Doe") + p("Abstract"), kLocatorStyles);
    // The line is centred, bold and 16 pt, the shape that is accepted for "A Study of Things" in
    // the first test, so the word itself is what refuses it.
    EXPECT_EQ(detect_title_page(doc), std::nullopt);
}

}  // namespace
}  // namespace mq::engine::structure

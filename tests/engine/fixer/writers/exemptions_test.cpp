/*
 * Covers the tests that set runs and paragraphs apart from ordinary text, and the writer that
 * gives block quotes their indent. Runs are judged by the reference marks they hold, paragraphs by
 * the name of their style. The indent writer takes a list of paragraphs the caller has already
 * chosen and returns whether it changed any; it does not check for a quote style itself, as its
 * cases here have none.
 */
#include "engine/fixer/writers/exemptions.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// The mark must be a direct child of the run, so one inside w:ruby does not count. A run with both
// text and a comment mark is a comment run as a whole, while a superscript digit is mere
// formatting and no note mark.
TEST(RunExemptions, CommentAndNoteMarks) {
    struct Case {
        const char* label;
        std::string run;
        bool comment, note;
    };
    const Case cases[] = {
        {"text", run("x"), false, false},
        {"text and a comment mark", "<w:r><w:t>x</w:t><w:commentReference w:id=\"0\"/></w:r>", true, false},
        {"footnote mark", "<w:r><w:footnoteReference w:id=\"1\"/></w:r>", false, true},
        {"endnote mark", "<w:r><w:endnoteReference w:id=\"1\"/></w:r>", false, true},
        {"superscript digit only", run("1", "<w:vertAlign w:val=\"superscript\"/>"), false, false},
        {"mark nested deeper", "<w:r><w:ruby><w:commentReference w:id=\"0\"/></w:ruby></w:r>", false, false},
    };
    for (const Case& c : cases) {
        Doc d(para(c.run));
        const docx::Run r = d.para().runs().at(0);
        EXPECT_EQ(is_comment_run(r), c.comment) << c.label;
        EXPECT_EQ(is_note_mark_run(r), c.note) << c.label;
    }
    // A default-built Run has no element behind it and must give false for both.
    EXPECT_FALSE(is_comment_run(docx::Run()));
    EXPECT_FALSE(is_note_mark_run(docx::Run()));
}

// The match is on the display name, not the id: "IQ" counts through "Intense Quote". "Block
// Quotation" fails because "Quotation" does not contain "Quote". A paragraph without w:pStyle
// takes the default paragraph style, which may itself be a quote.
TEST(IsBlockQuote, StyleNameContainsQuote) {
    const std::string styles = named_style("Quote", "Quote") + named_style("IQ", "Intense Quote") +
                               named_style("BQ", "Block Quotation") + named_style("Body", "Body");
    struct Case {
        const char* label;
        std::string ppr, styles;
        bool expected;
    };
    const Case cases[] = {
        {"Quote", pstyle("Quote"), styles, true},
        {"Intense Quote", pstyle("IQ"), styles, true},
        {"Block Quotation", pstyle("BQ"), styles, false},
        {"no pStyle, plain default style", "", normal() + styles, false},
        {"no pStyle, default style is a quote", "", named_style("Q", "Quote", "", "w:default=\"1\""), true},
        {"unknown id, no default", pstyle("Nope"), styles, false},
    };
    for (const Case& c : cases) {
        Doc d(para(run("x"), c.ppr), c.styles);
        EXPECT_EQ(is_block_quote(d.para()), c.expected) << c.label;
    }
}

// Half an inch is 720 twips and is compared exactly, so 719 is rewritten. In these cases
// w:firstLine="0" stands in the result where the paragraph had a first-line or hanging indent
// before; where it had neither, none is added.
TEST(ApplyBlockQuoteIndent, WritesHalfInchLeftAndNoFirstLine) {
    struct Case {
        const char* label;
        std::string ppr;  // before
        std::string expected;
        bool changed;
    };
    const Case cases[] = {
        {"already a block quote", "<w:ind w:left=\"720\" w:firstLine=\"0\"/>",
         "<w:pPr><w:ind w:left=\"720\" w:firstLine=\"0\"/></w:pPr>", false},
        {"no first-line attribute shows none", "<w:ind w:left=\"720\"/>", "<w:pPr><w:ind w:left=\"720\"/></w:pPr>",
         false},
        {"hanging and wider", "<w:ind w:left=\"1440\" w:hanging=\"360\"/>",
         "<w:pPr><w:ind w:left=\"720\" w:firstLine=\"0\"/></w:pPr>", true},
        {"one twip off", "<w:ind w:left=\"719\" w:firstLine=\"0\"/>",
         "<w:pPr><w:ind w:left=\"720\" w:firstLine=\"0\"/></w:pPr>", true},
        {"no pPr at all", "", "<w:pPr><w:ind w:left=\"720\"/></w:pPr>", true},
        {"ind in its schema place", "<w:spacing w:after=\"0\"/><w:jc w:val=\"both\"/>",
         "<w:pPr><w:spacing w:after=\"0\"/><w:ind w:left=\"720\"/><w:jc w:val=\"both\"/></w:pPr>", true},
        // Character units win over lengths in Word: they go, the right indent stays.
        {"character units removed", "<w:ind w:leftChars=\"200\" w:left=\"720\" w:firstLineChars=\"200\" w:firstLine=\"0\" w:right=\"10\"/>",
         "<w:pPr><w:ind w:left=\"720\" w:firstLine=\"0\" w:right=\"10\"/></w:pPr>", true},
        {"unreadable first line replaced", "<w:ind w:left=\"720\" w:firstLine=\"360.0\"/>",
         "<w:pPr><w:ind w:left=\"720\" w:firstLine=\"0\"/></w:pPr>", true},
    };
    for (const Case& c : cases) {
        Doc d(para(run("Quoted"), c.ppr));
        // The same paragraph handles serve both calls, so the second must see the w:pPr or w:ind
        // that the first one added.
        auto paras = d.paras();
        EXPECT_EQ(apply_block_quote_indent(paras), c.changed) << c.label;
        EXPECT_EQ(d.ppr(), c.expected) << c.label;
        EXPECT_FALSE(apply_block_quote_indent(paras)) << c.label << " (second call)";
    }
    // An empty selection is valid input and reports no change.
    std::vector<docx::Paragraph> none;
    EXPECT_FALSE(apply_block_quote_indent(none));
}

}  // namespace
}  // namespace mq::engine::fixer

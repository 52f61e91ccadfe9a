/*
 * Checks, on small paragraphs built from raw WordprocessingML, how a marker is put at the front of
 * a paragraph and how leading characters are taken off it. insert_prefix_run and
 * drop_leading_chars change the paragraph in place and report success as a bool, so the tests look
 * at both the return value and the XML left behind. The helper children() turns a paragraph's
 * direct children into one string, which makes order, run properties and xml:space part of the
 * comparison. A refused call must leave that string exactly as it was.
 */
#include "engine/fixer/parts/prefix_runs.h"

#include <gtest/gtest.h>

#include "../writers/fixture.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::run;
using test::xml;

// The paragraph's children, each as its serialised XML, joined by " | ".
std::string children(const docx::Paragraph& p) {
    std::string out;
    for (docx::Element c : p.element().children()) out += (out.empty() ? "" : " | ") + xml(c);
    return out;
}

// A case with a null expected string skips the comparison of children and is finished after the
// loop, where cases[2] and cases[3] are picked by index. Adding or moving rows above them would
// make those last checks read the wrong paragraph.
TEST(InsertPrefixRun, GoesBeforeEveryChildButThePropertiesAndCopiesTheFirstTextRunsFormat) {
    struct Case {
        const char* name;
        std::string body;
        const char* expected;
    };
    // The properties stand in an order other than the schema's, which puts rFonts before b and sz.
    // Equality with this string further down therefore shows that the source run's properties are
    // copied as they stand, not rebuilt.
    const std::string bold12 = "<w:b/><w:sz w:val=\"24\"/><w:rFonts w:ascii=\"Times New Roman\"/>";
    const Case cases[] = {
        {"after pPr, before a bookmark",
         para("<w:bookmarkStart w:id=\"0\" w:name=\"x\"/>" + run("Smith"), "<w:jc w:val=\"left\"/>"),
         "<w:pPr><w:jc w:val=\"left\"/></w:pPr> | <w:r><w:t xml:space=\"preserve\">[3] </w:t></w:r> | "
         "<w:bookmarkStart w:id=\"0\" w:name=\"x\"/> | <w:r><w:t xml:space=\"preserve\">Smith</w:t></w:r>"},
        {"no pPr: first child", para(run("Smith", "<w:i/>")),
         "<w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">[3] </w:t></w:r> | "
         "<w:r><w:rPr><w:i/></w:rPr><w:t xml:space=\"preserve\">Smith</w:t></w:r>"},
        {"comment run and blank run passed over; hyperlink runs never serve",
         para("<w:hyperlink><w:r><w:rPr><w:u/></w:rPr><w:t>a</w:t></w:r></w:hyperlink>"
              "<w:r><w:commentReference w:id=\"1\"/></w:r>" + run(" ", "<w:i/>") + run("Smith", bold12)),
         nullptr},
        {"empty source rPr gives an empty rPr", para(run("Smith", " ")), nullptr},
        {"no text run: no rPr", para("<w:hyperlink><w:r><w:rPr><w:u/></w:rPr><w:t>a</w:t></w:r></w:hyperlink>"),
         "<w:r><w:t xml:space=\"preserve\">[3] </w:t></w:r> | <w:hyperlink><w:r><w:rPr><w:u/></w:rPr><w:t>a</w:t>"
         "</w:r></w:hyperlink>"},
    };
    for (const Case& c : cases) {
        Doc d(c.body);
        docx::Paragraph p = d.para();
        // ASSERT ends the whole test at the first failed insertion, so later cases are not run
        // then.
        ASSERT_TRUE(insert_prefix_run(p, "[3] ")) << c.name;
        if (c.expected) {
            EXPECT_EQ(children(p), c.expected) << c.name;
        }
        EXPECT_EQ(p.text().substr(0, 4), "[3] ") << c.name;
    }
    // The two cases checked by the prefix run alone.
    Doc d(cases[2].body);
    docx::Paragraph p = d.para();
    insert_prefix_run(p, "[1] ");
    // Run 0 is the inserted one. An underline here would mean the hyperlink's run had served as
    // the source, and italics would mean the blank run had.
    EXPECT_EQ(xml(p.runs().at(0).rpr()), "<w:rPr>" + bold12 + "</w:rPr>");
    Doc e(cases[3].body);
    docx::Paragraph q = e.para();
    insert_prefix_run(q, "[1] ");
    // A source run whose rPr has no children passes on an empty rPr, while a paragraph with no
    // text run of its own gets a prefix run with no rPr at all.
    EXPECT_EQ(xml(q.runs().at(0).rpr()), "<w:rPr/>");
}

TEST(InsertPrefixRun, AnIllegalPrefixLeavesTheParagraphAsItWas) {
    Doc d(para(run("Smith")));
    docx::Paragraph p = d.para();
    const std::string before = children(p);
    // U+0001 is not a legal character in XML 1.0, so the text cannot be stored and the call
    // returns false.
    EXPECT_FALSE(insert_prefix_run(p, std::string("\x01", 1)));
    EXPECT_EQ(children(p), before);
}

// Taking 3 from "1", ". " and "Smith" uses one character of the first run and two of the second,
// and both stay as empty runs. A run that is cut gets a single w:t, which carries xml:space only
// if the remaining text has a space at its edge: "1. Smith" less 3 is "Smith" without it, less 2
// is " Smith" with it. The untouched "Smith" run keeps the attribute it had.
TEST(DropLeadingChars, TakesCharactersOnlyFromPlainTextRunsAllOrNothing) {
    struct Case {
        const char* name;
        std::string content;
        int n;
        bool ok;
        const char* after;  // the paragraph's children afterwards, when it changed
    };
    const Case cases[] = {
        {"across runs; emptied runs stay", run("1", "<w:b/>") + run(". ") + run("Smith"), 3, true,
         "<w:r><w:rPr><w:b/></w:rPr></w:r> | <w:r/> | <w:r><w:t xml:space=\"preserve\">Smith</w:t></w:r>"},
        {"one run, no edge space", run("1. Smith"), 3, true, "<w:r><w:t>Smith</w:t></w:r>"},
        {"one run, edge space kept", run("1. Smith"), 2, true,
         "<w:r><w:t xml:space=\"preserve\"> Smith</w:t></w:r>"},
        {"several w:t become one", "<w:r><w:t>1.</w:t><w:t xml:space=\"preserve\"> Sm</w:t><w:t>ith</w:t></w:r>", 3,
         true, "<w:r><w:t>Smith</w:t></w:r>"},
        {"code points, not bytes", run("①甲Smith"), 2, true, "<w:r><w:t>Smith</w:t></w:r>"},
        {"a tab run within the span", run("1.") + "<w:r><w:tab/></w:r>" + run("Smith"), 3, false, nullptr},
        {"a tab inside the run", "<w:r><w:t>1.</w:t><w:tab/><w:t>Smith</w:t></w:r>", 3, false, nullptr},
        {"rendered page break", "<w:r><w:lastRenderedPageBreak/><w:t>1. Smith</w:t></w:r>", 3, false, nullptr},
        {"hyperlink with text", run("1.") + "<w:hyperlink><w:r><w:t>Smith</w:t></w:r></w:hyperlink>", 3, false,
         nullptr},
        {"too few characters", run("1."), 3, false, nullptr},
        {"negative", run("1. Smith"), -1, false, nullptr},
    };
    for (const Case& c : cases) {
        Doc d(para(c.content));
        docx::Paragraph p = d.para();
        const std::string before = children(p);
        EXPECT_EQ(drop_leading_chars(p, c.n), c.ok) << c.name;
        // Without an expected string the paragraph must equal its state before the call, so a span
        // that fails part of the way, such as 3 characters from "1.", may not lose its first ones.
        EXPECT_EQ(children(p), c.after ? std::string(c.after) : before) << c.name;
    }
    Doc d(para(run("1. Smith")));
    docx::Paragraph p = d.para();
    const std::string before = children(p);
    // Zero succeeds without rewriting anything: even the xml:space attribute that a cut would have
    // dropped is still there.
    EXPECT_TRUE(drop_leading_chars(p, 0));
    EXPECT_EQ(children(p), before);
}

}  // namespace
}  // namespace mq::engine::fixer

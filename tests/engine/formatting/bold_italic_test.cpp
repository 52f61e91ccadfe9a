/*
 * Checks how run_bool_with_style reduces the runs of a paragraph to true, false or nothing for
 * bold or italic. The runs' own values are asked first, then their character styles, then the
 * paragraph style and its bases; the first of these with an answer wins. One test is a table over
 * a shared style sheet, another asks two open documents in turn and edits one between questions,
 * and the last covers missing runs, document defaults and italic.
 */
#include "engine/formatting/bold_italic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using std::nullopt;
using namespace test;

std::string rstyle(const char* id) { return std::string("<w:rStyle w:val=\"") + id + "\"/>"; }

TEST(TriStateBold, RunsThenCharacterStylesThenParagraphStyleChain) {
    struct Case {
        const char* label;
        std::string runs;
        std::string ppr;
        // nullopt says that nothing set the property, which is not the same as an explicit false.
        std::optional<bool> expected;
    };
    // Heading, Off and Odd all rest on Bold, so only their own w:b tells them apart: Heading has
    // none and inherits true, "false" ends the search, and "yes" cannot be read and lets the base
    // answer.
    const std::string styles =
        style("Bold", "<w:rPr><w:b/></w:rPr>") + style("NotBold", "<w:rPr><w:b w:val=\"0\"/></w:rPr>") +
        style("Plain", "") + style("Heading", "<w:basedOn w:val=\"Bold\"/>") +
        style("Off", "<w:basedOn w:val=\"Bold\"/><w:rPr><w:b w:val=\"false\"/></w:rPr>") +
        style("Odd", "<w:basedOn w:val=\"Bold\"/><w:rPr><w:b w:val=\"yes\"/></w:rPr>") +
        style("CB", "<w:rPr><w:b/></w:rPr>", "character") +
        style("COff", "<w:rPr><w:b w:val=\"Off\"/></w:rPr>", "character") +
        style("CNone", "<w:rPr><w:i/></w:rPr>", "character") +
        style("CZero", "<w:rPr><w:b w:val=\"0\"/></w:rPr>", "character");
    // One bold run is enough for true, but false needs every run to be off. One off and one unset
    // leave the runs undecided, so Bold's true stands. "Off" counts as false in a character style
    // but is ignored as a run's own value, so under the same paragraph style Bold the first gives
    // false and the second true.
    const Case cases[] = {
        {"one bold run, two unset", run("a", "<w:b/>") + run("b") + run("c"), pstyle("NotBold"), true},
        {"every run off", run("a", "<w:b w:val=\"0\"/>") + run("b", "<w:b w:val=\"false\"/>"), pstyle("Bold"), false},
        {"bold run in a style that sets bold off", run("a", "<w:b/>"), pstyle("NotBold"), true},
        {"off and unset: the style decides", run("a", "<w:b w:val=\"0\"/>") + run("b"), pstyle("Bold"), true},
        {"character style bold", run("a", rstyle("CB")), pstyle("Plain"), true},
        {"character style Off, lenient", run("a", rstyle("COff")), pstyle("Bold"), false},
        {"unreadable own value counts as unset", run("a", "<w:b w:val=\"Off\"/>"), pstyle("Bold"), true},
        {"second run's character style decides", run("a", rstyle("CNone")) + run("b", rstyle("CZero")),
         pstyle("Bold"), false},
        {"off run with a bold character style", run("a", "<w:b w:val=\"0\"/>" + rstyle("CB")) + run("b"),
         pstyle("NotBold"), true},
        {"unknown character style id", run("a", rstyle("Gone")), pstyle("Bold"), true},
        {"heading style inherits bold", run("a"), pstyle("Heading"), true},
        {"own false beats a bold base", run("a"), pstyle("Off"), false},
        {"unreadable style value goes on to the base", run("a"), pstyle("Odd"), true},
        {"nothing anywhere", run("a"), pstyle("Plain"), nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(c.runs, c.ppr), styles);
        EXPECT_EQ(run_bool_with_style(d.para().runs(), d.para(), OnOffProp::Bold), c.expected);
    }
}

// A character style is read from the run's own style sheet as it stands
// when asked: another document's style of the same id, or an edit of the
// sheet since the last question, must not answer.
TEST(TriStateBold, ACharacterStyleIsReadFromItsOwnSheetAsItStandsNow) {
    // Both documents stay open and both define a character style C, bold here and only italic in
    // the other, so an answer kept by id alone would leak across.
    Doc bold(para(run("a", rstyle("C")) + run("b", rstyle("D")), pstyle("Plain")),
             style("Plain", "") + style("C", "<w:rPr><w:b/></w:rPr>", "character"));
    Doc plain(para(run("a", rstyle("C")), pstyle("Plain")),
              style("Plain", "") + style("C", "<w:rPr><w:i/></w:rPr>", "character"));
    const auto ask = [](Doc& d) { return run_bool_with_style(d.para().runs(), d.para(), OnOffProp::Bold); };
    EXPECT_EQ(ask(bold), true);
    EXPECT_EQ(ask(plain), nullopt);
    EXPECT_EQ(ask(bold), true);

    // The second run names a style the sheet lacks until it is added.
    const auto ask_second = [](Doc& d) {
        // The first run is left out because its style C is bold and could answer in D's place.
        return run_bool_with_style({d.para().runs().at(1)}, d.para(), OnOffProp::Bold);
    };
    EXPECT_EQ(ask_second(bold), nullopt);
    docx::Element added = docx::styles_root(bold.doc().package()).append_new(docx::w("style"));
    added.set_attr(docx::w("type"), "character");
    added.set_attr(docx::w("styleId"), "D");
    // An explicit 0 gives false rather than nullopt, so the next check can only pass if the new
    // style is found.
    added.append_new(docx::w("rPr")).append_new(docx::w("b")).set_attr(docx::w("val"), "0");
    EXPECT_EQ(ask_second(bold), false);
}

TEST(TriStateBold, EmptyRunsDefaultsAndItalic) {
    Doc d(para(run("a"), pstyle("Bold")) + para(run("a")) + para(run("a", "<w:i w:val=\"0\"/>"), pstyle("Italic")),
          "<w:docDefaults><w:rPrDefault><w:rPr><w:b/></w:rPr></w:rPrDefault></w:docDefaults>" +
              style("Bold", "<w:rPr><w:b/><w:i/></w:rPr>") + style("Italic", "<w:rPr><w:i/></w:rPr>"));
    // With no runs the answer is nothing, even though the paragraph's style is bold.
    EXPECT_EQ(run_bool_with_style({}, d.para(0), OnOffProp::Bold), nullopt);
    EXPECT_EQ(run_bool_with_style(d.para(0).runs(), d.para(0), OnOffProp::Italic), true);
    // The document defaults are not consulted; the paragraph has no style.
    EXPECT_EQ(run_bool_with_style(d.para(1).runs(), d.para(1), OnOffProp::Bold), nullopt);
    EXPECT_EQ(run_bool_with_style(d.para(2).runs(), d.para(2), OnOffProp::Italic), false);
}

}  // namespace
}  // namespace mq::engine::formatting

/*
 * Checks that the last lines before a typed page break are tied together, so that the break does
 * not leave a stray line alone on a page. The writer works back from the break, adding keepNext
 * and widow control until the tail is long enough, and the tests compare the w:pPr of the
 * paragraphs involved. A second pass must return nothing.
 */
#include "engine/fixer/writers/break_tails.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::pstyle;
using test::run;

// Long enough to run over several lines, in contrast to the one-line "That is all."; the tail's
// length is judged by such differences.
const std::string LONG =
    "Students who read for pleasure at least one hour a week rated their confidence higher than those who read "
    "less, and the gap showed in every year group that took part in the survey of the college.";
const std::string BREAK = para("<w:r><w:br w:type=\"page\"/></w:r>");
// Widow control off in the defaults, as templates set it.
const std::string STYLES = "<w:docDefaults><w:pPrDefault><w:pPr><w:widowControl w:val=\"0\"/></w:pPr></w:pPrDefault>"
                           "</w:docDefaults>" +
                           test::normal() + test::named_style("Heading1", "heading 1");

// The paragraphs before a typed break keep together until they make three
// lines: what each of them keeps, by its properties.
TEST(BreakTails, TheLastLinesBeforeABreakKeepTogether) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> pprs;  // of the paragraphs before the break
    };
    const std::string after = BREAK + para(run("Method"), pstyle("Heading1")) + para(run(LONG));
    // The last paragraph never gets keepNext, which would tie it to the break itself. An empty
    // line that is passed over gets keepNext but no widow control, having no lines to split. Where
    // a heading or a run of three empty lines stops the walk too early, nothing at all is written,
    // not even widow control on the short last line.
    const Case cases[] = {
        {"a short last line keeps with the paragraph above, both with widow control",
         para(run(LONG)) + para(run("That is all.")) + after,
         {"<w:pPr><w:keepNext/><w:widowControl/></w:pPr>", "<w:pPr><w:widowControl/></w:pPr>"}},
        {"a long last paragraph needs only widow control", para(run(LONG)) + para(run(LONG + " " + LONG)) + after,
         {"", "<w:pPr><w:widowControl/></w:pPr>"}},
        {"a heading above is no part of the tail", para(run("Results"), pstyle("Heading1")) + para(run("That is all.")) + after,
         {"<w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>", ""}},
        {"an empty line above is passed: it and the text over it keep with the last line",
         para(run(LONG)) + para("") + para(run("That is all.")) + after,
         {"<w:pPr><w:keepNext/><w:widowControl/></w:pPr>", "<w:pPr><w:keepNext/></w:pPr>",
          "<w:pPr><w:widowControl/></w:pPr>"}},
        {"three empty lines above end the tail",
         para(run(LONG)) + para("") + para("") + para("") + para(run("That is all.")) + after,
         {"", "", "", "", ""}},
        {"text that merely runs on has no tail", para(run(LONG)) + para(run("That is all.")) +
                                                      para(run("Method"), pstyle("Heading1")),
         {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d(c.body, STYLES);
        keep_tails_before_breaks(d.doc(), {});
        // Only the listed paragraphs are compared, so an empty string states that the paragraph at
        // that index was left untouched.
        for (std::size_t i = 0; i < c.pprs.size(); ++i) EXPECT_EQ(d.ppr(i), c.pprs[i]) << "paragraph " << i;
        EXPECT_TRUE(keep_tails_before_breaks(d.doc(), {}).empty()) << "a second pass writes nothing";
    }
}

// Widow control on by default writes none; a paragraph the caller keeps
// (a title page's) is left.
TEST(BreakTails, WidowControlAlreadyOnAndKeptParagraphsAreLeft) {
    Doc on(para(run(LONG)) + para(run("That is all.")) + BREAK + para(run(LONG)), test::normal());
    // With no w:widowControl in the styles Word has it on, so keepNext is the one property still
    // needed.
    keep_tails_before_breaks(on.doc(), {});
    EXPECT_EQ(on.ppr(0), "<w:pPr><w:keepNext/></w:pPr>");
    EXPECT_EQ(on.ppr(1), "");

    Doc kept(para(run(LONG)) + para(run("That is all.")) + BREAK + para(run(LONG)), STYLES);
    // Protecting the short last paragraph stops the whole tail: the empty result means the long
    // paragraph above it is not changed either.
    formatting::ElementSet keep{kept.doc().paragraphs()[1].element()};
    EXPECT_TRUE(keep_tails_before_breaks(kept.doc(), keep).empty());
    EXPECT_EQ(kept.ppr(1), "");
}

}  // namespace
}  // namespace mq::engine::fixer

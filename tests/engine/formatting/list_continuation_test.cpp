/*
 * Tests which paragraphs carry on the list or the hanging reference entry before them, judged by
 * where their text stands and by what comes directly before. Each case joins items, plain lines,
 * entries and tables into a body, loads it with one shared numbering part, and compares one flag
 * per paragraph. Items themselves are never flagged; a continuation may follow another
 * continuation, while an unrelated paragraph breaks the chain for those after it.
 */
#include "engine/formatting/list_continuation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"

namespace mq::engine::formatting {
namespace {

using namespace test;

// Numbered: level 0 text at 720, level 1 at 1440. Bulleted: text at 1080.
// A level that draws only a blank, its text at 720. A numbering with no
// indents: label and text at the margin.
const std::string NUMBERING =
    "<w:abstractNum w:abstractNumId=\"0\">"
    "<w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/>"
    "<w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl>"
    "<w:lvl w:ilvl=\"1\"><w:numFmt w:val=\"lowerLetter\"/><w:lvlText w:val=\"%2.\"/>"
    "<w:pPr><w:ind w:left=\"1440\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"1\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
    "<w:lvlText w:val=\"\u2022\"/><w:pPr><w:ind w:left=\"1080\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"2\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"bullet\"/>"
    "<w:lvlText w:val=\" \"/><w:pPr><w:ind w:left=\"720\" w:hanging=\"360\"/></w:pPr></w:lvl></w:abstractNum>"
    "<w:abstractNum w:abstractNumId=\"3\"><w:lvl w:ilvl=\"0\"><w:numFmt w:val=\"decimal\"/>"
    "<w:lvlText w:val=\"%1)\"/></w:lvl></w:abstractNum>"
    "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
    "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
    "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"2\"/></w:num>"
    "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"3\"/></w:num>";

// Ids 1 to 4 pick the definitions above in order, so num(4) is the list without indents. Id 0 is
// how a paragraph switches off numbering that its style might give it.
std::string num(int id, int level = 0) {
    return "<w:numPr><w:ilvl w:val=\"" + std::to_string(level) + "\"/><w:numId w:val=\"" + std::to_string(id) +
           "\"/></w:numPr>";
}
// Further attributes are appended as they stand, so they must begin with a blank to keep the XML
// well formed.
std::string left(int twips, const std::string& more = {}) {
    return "<w:ind w:left=\"" + std::to_string(twips) + "\"" + more + "/>";
}
std::string item(int id = 1, int level = 0) { return para(run("An item of the list."), num(id, level)); }
// The wording matters: with no year, DOI or link in it, this text cannot pass as a reference entry
// even when it is set hanging.
std::string line(const std::string& ppr = {}) { return para(run("A further paragraph of some length."), ppr); }
// The hanging indent equals the left one, so the first line starts at the margin and the rest
// stands at 720, where annotations line up. The year in the text is what lets it count as an
// entry.
std::string entry() {
    return para(run("Lee, J. (2021). Reading habits of students. Journal of Reading, 4, 1\u20139."),
                left(720, " w:hanging=\"720\""));
}
const std::string TABLE = "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";

// Which paragraphs continue the list before them: aligned with an item's
// text, right after an item or another continuation.
TEST(ListContinuation, AParagraphUnderTheItemsTextContinuesTheList) {
    struct Case {
        const char* label;
        std::string body;
        // One flag for each body paragraph in order. An empty paragraph has its own flag, but the
        // paragraph in a table cell has none: the case with a table between expects two.
        std::vector<bool> want;
    };
    // For a level 0 item the label stands at 720 - 360 = 360 and the text at 720. A block at 760
    // is 40 twips off, inside the 72 that make 0.05 inch, and continues the list. One at 576 lies
    // between label and text and continues it too, but 420 is too close to the label, and 1440 is
    // past the text. After such a quote even a line at 720 is refused, since the list has ended.
    // Where the body itself uses the same position, alignment proves nothing and the flag stays
    // false.
    const Case cases[] = {
        {"numbering switched off, at the item's text", item() + line(num(0) + left(720)), {false, true}},
        {"no numbering, at the item's text", item() + line(left(720)), {false, true}},
        {"after a bulleted item, twice", item(2) + line(left(1080)) + line(left(1080, " w:hanging=\"0\"")),
         {false, true, true}},
        {"a level that draws a blank, its indent from the level", item() + item() + line(num(3)),
         {false, false, true}},
        {"under an outer item's text, after a nested one", item() + item(1, 1) + line(left(720)),
         {false, false, true}},
        {"behind an empty paragraph", item() + para("") + line(left(720)), {false, false, true}},
        {"within 0.05 inch of the text", item() + line(left(760)), {false, true}},
        {"a quote indented past the text is none, and ends the list",
         item() + line(left(1440, " w:right=\"720\"")) + line(left(720)), {false, false, false}},
        {"a quote at the label's place is none", item() + line(left(360)), {false, false}},
        {"a block between the label and the text, hanging", item() + line(num(0) + left(576, " w:hanging=\"288\"")),
         {false, true}},
        {"a block between a nested item's label and its text", item(1, 1) + line(left(1296)), {false, true}},
        {"a block just right of the label is none", item() + line(left(420)), {false, false}},
        {"a line starting where the body's first lines do is body text",
         line(left(0, " w:firstLine=\"480\"")) + item() + line(left(480)), {false, false, false}},
        {"a body paragraph after the list", item() + line() + line(left(720)), {false, false, false}},
        {"its first line alone at the text is body text", item() + line(left(0, " w:firstLine=\"720\"")),
         {false, false}},
        {"a table between", item() + TABLE + line(left(720)), {false, false}},
        {"items drawn at the margin", item(4) + line(), {false, false}},
        {"a body indented as a block where the items' text stands", line(left(720)) + item() + line(left(720)),
         {false, false, false}},
        {"a list inside a block-indented body, deeper", line(left(720)) + item(1, 1) + line(left(1440)),
         {false, false, true}},
        {"no list before it", line(left(720)) + item() + item(), {false, false, false}},
        // An annotated bibliography: each entry hangs, its annotations stand
        // under its text as a block.
        {"annotations under a hanging entry", entry() + line(left(720)) + line(left(720)) + entry() + line(left(720)),
         {false, true, true, false, true}},
        {"a heading at the margin between entries ends the list", entry() + line() + line(left(720)),
         {false, false, false}},
        {"a hanging paragraph that names no year, DOI or link is no entry",
         para(run("A paragraph set hanging by its author."), left(720, " w:hanging=\"720\"")) + line(left(720)),
         {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testing::DocxBuilder b;
        // The builder is used directly because the cases need a numbering part besides the body
        // and the styles.
        b.body(c.body).styles(normal()).numbering(NUMBERING);
        Doc d(b);
        // Comparing whole vectors also checks the number of flags, so a paragraph left out of the
        // result fails the case.
        EXPECT_EQ(list_continuations(d.paras()), c.want);
    }
}

}  // namespace
}  // namespace mq::engine::formatting

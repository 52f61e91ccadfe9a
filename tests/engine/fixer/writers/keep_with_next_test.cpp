/*
 * Checks that headings, caption labels and pictures stay on the page of what they belong to.
 * labels_heading_what_follows picks those paragraphs out, keep_labels_with_what_they_head writes
 * w:keepNext where it is not yet in effect and returns the labels it changed, and
 * keep_heading_with_what_follows does this for a single heading.
 * fold_blanks_between_pictures_and_captions removes an empty line between a picture and its
 * caption and turns it into space after the picture. The two writing passes over a whole document
 * must write nothing when run again.
 */
#include "engine/fixer/writers/keep_with_next.h"

#include <gtest/gtest.h>

#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::pstyle;
using test::run;

// "Kept" has w:keepNext in the style itself and "NewPage" has w:pageBreakBefore, so tests can
// check that properties coming from a style count, not just the paragraph's own.
const std::string STYLES = test::normal() + test::named_style("Heading1", "heading 1") +
                           test::named_style("Caption", "caption") +
                           test::named_style("Kept", "heading 2", "<w:pPr><w:keepNext/></w:pPr>") +
                           test::named_style("NewPage", "New Page", "<w:pPr><w:pageBreakBefore/></w:pPr>");
const std::string TABLE = "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
// Has no text, only an empty w:drawing, which is enough for it to be taken as a picture.
const std::string PICTURE = para("<w:r><w:drawing/></w:r>");

// The texts of what keeps with the next paragraph (a picture shows as "[picture]").
std::vector<std::string> kept(const std::vector<docx::Paragraph>& paras) {
    // Text wins over a drawing, so "[picture]" appears only for a paragraph without text, and
    // "[empty]" for one with neither.
    std::vector<std::string> out;
    for (const docx::Paragraph& p : paras)
        out.push_back(!p.text().empty() ? p.text()
                      : p.element().descendants(docx::w("drawing")).empty() ? "[empty]"
                                                                             : "[picture]");
    return out;
}

TEST(KeepWithNext, LabelsKeepWithWhatTheyHead) {
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> kept;
    };
    // Each expected list is in document order and includes the empty lines on the way to the text.
    // Two of them are bridged; with three, or with nothing but an empty line after it, the heading
    // is not listed at all. A picture is listed when its caption is below it, but that caption is
    // not, even if another picture comes next.
    const Case cases[] = {
        {"a heading over text", para(run("Method"), pstyle("Heading1")) + para(run("We did.")), {"Method"}},
        {"a heading over nothing, or over an empty paragraph", para(run("Method"), pstyle("Heading1")) + para(""),
         {}},
        {"a heading over an empty line or two, then its text",
         para(run("Method"), pstyle("Heading1")) + para("") + para("") + para(run("We did.")),
         {"Method", "[empty]", "[empty]"}},
        {"a heading over more empty lines than spacing takes", para(run("Method"), pstyle("Heading1")) + para("") +
                                                                    para("") + para("") + para(run("We did.")),
         {}},
        {"a heading over an empty paragraph that breaks the page",
         para(run("Method"), pstyle("Heading1")) + para("<w:r><w:br w:type=\"page\"/></w:r>") + para(run("We did.")),
         {}},
        {"the abstract's heading in a body style", para(run("摘要")) + para(run("本文研究。")) + para(run("关键词：甲，乙")),
         {"摘要"}},
        {"a run-in abstract heads nothing", para(run("Abstract\u2014We study things.")) + para(run("Text.")), {}},
        {"a heading over a figure", para(run("Results"), pstyle("Heading1")) + PICTURE, {"Results"}},
        {"a label over a table", para(run("Table 1"), pstyle("Caption")) + TABLE, {"Table 1"}},
        {"a label and its title over a figure", para(run("Figure 4")) + para(run("Sleep by age")) + PICTURE,
         {"Figure 4", "Sleep by age"}},
        {"a picture over its caption", PICTURE + para(run("Fig. 30. Sleep by age.")), {"[picture]"}},
        {"a caption under its picture keeps with nothing", PICTURE + para(run("Fig. 3. Sleep.")) + para(run("Text.")),
         {"[picture]"}},
        {"a caption under its picture does not keep with the next picture",
         PICTURE + para(run("Fig. 3. Sleep.")) + PICTURE + para(run("Fig. 4. Memory.")), {"[picture]", "[picture]"}},
        {"a mention is no caption", para(run("Table 1 shows the results.")) + TABLE, {}},
        // A cover's lines, their outline levels direct, are its author's.
        {"a cover of label lines with outline levels",
         para(run("本科生毕业设计"), "<w:outlineLvl w:val=\"0\"/>") + para(run("院 系： 软件学院"), "<w:outlineLvl w:val=\"0\"/>") +
             para(run("姓 名： 刘长江"), "<w:outlineLvl w:val=\"0\"/>") + "<w:p><w:pPr><w:sectPr/></w:pPr></w:p>" +
             para(run("Method"), pstyle("Heading1")) + para(run("We did.")) + "<w:sectPr/>",
         {"Method"}},
        {"a long caption over text then a figure", para(run("Figure 2. A caption long enough to be no label.")) +
                                                        para(run("Text.")) + PICTURE,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Doc d(c.body, STYLES);
        // The function's answer alone is compared here; what is written to the paragraphs is
        // checked in the tests below.
        EXPECT_EQ(kept(labels_heading_what_follows(d.doc())), c.kept);
    }
}

TEST(KeepWithNext, WrittenOnlyWhereItReadsOffAndOnce) {
    // Paragraphs 0, 2 and 4 are headings: one without keepNext, one that has it from its style,
    // and one that switches it off directly.
    Doc d(para(run("Method"), pstyle("Heading1")) + para(run("We did.")) + para(run("Results"), pstyle("Kept")) +
              para(run("We found.")) + para(run("Discussion"), pstyle("Heading1") + "<w:keepNext w:val=\"0\"/>") +
              para(run("It means.")),
          STYLES);
    // "Results" is missing because its style already keeps it with the next paragraph.
    EXPECT_EQ(kept(keep_labels_with_what_they_head(d.doc())), (std::vector<std::string>{"Method", "Discussion"}));
    EXPECT_EQ(d.ppr(0), "<w:pPr><w:pStyle w:val=\"Heading1\"/><w:keepNext/></w:pPr>");
    // The direct w:val="0" is gone, replaced by a plain w:keepNext, which means on.
    EXPECT_EQ(d.ppr(4), "<w:pPr><w:pStyle w:val=\"Heading1\"/><w:keepNext/></w:pPr>");
    EXPECT_TRUE(keep_labels_with_what_they_head(d.doc()).empty()) << "a second pass writes nothing";
}

// The heading writer's own bond: the heading and the empty lines under it
// keep with its text, and the fix's comment counts the heading alone.
TEST(KeepWithNext, AHeadingKeepsWithItsTextAcrossTheEmptyLinesUnderIt) {
    Doc d(para(run("Method"), pstyle("Heading1")) + para("") + para(run("We did.")), STYLES);
    const std::vector<docx::Paragraph> paras = d.doc().paragraphs();
    EXPECT_TRUE(keep_heading_with_what_follows(paras[0]));
    EXPECT_EQ(d.ppr(0), "<w:pPr><w:pStyle w:val=\"Heading1\"/><w:keepNext/></w:pPr>");
    // The empty line needs the property as well: with the heading alone marked, a page could end
    // between the empty line and the text.
    EXPECT_EQ(d.ppr(1), "<w:pPr><w:keepNext/></w:pPr>");
    EXPECT_EQ(d.ppr(2), "");

    // A fresh copy, since the first is already written and the pass would have nothing to report.
    Doc again(para(run("Method"), pstyle("Heading1")) + para("") + para(run("We did.")), STYLES);
    EXPECT_EQ(kept(keep_labels_with_what_they_head(again.doc())), std::vector<std::string>{"Method"});
    EXPECT_EQ(again.ppr(1), "<w:pPr><w:keepNext/></w:pPr>");
}

// An empty line under the heading that starts a page, or ends the column,
// parts the heading from what follows: it keeps with nothing across it.
TEST(KeepWithNext, AHeadingKeepsWithNothingAcrossABreakUnderIt) {
    struct Case {
        const char* what;
        std::string blank;
    };
    // The rows put the break in the empty line's style, in its own properties, and inside a run as
    // a page or column break. Bridging such a line would tie the heading to text that has to start
    // elsewhere.
    for (const Case& c : {Case{"page break before, from its style", para("", pstyle("NewPage"))},
                          Case{"page break before, its own", para("", "<w:pageBreakBefore/>")},
                          Case{"a page break in it", para("<w:r><w:br w:type=\"page\"/></w:r>")},
                          Case{"a column break in it", para("<w:r><w:br w:type=\"column\"/></w:r>")}}) {
        Doc d(para(run("Method"), pstyle("Heading1")) + c.blank + para(run("We did.")), STYLES);
        EXPECT_FALSE(keep_heading_with_what_follows(d.doc().paragraphs()[0])) << c.what;
        EXPECT_EQ(d.ppr(0), "<w:pPr><w:pStyle w:val=\"Heading1\"/></w:pPr>") << c.what;
    }
}

}  // namespace
}  // namespace mq::engine::fixer

namespace mq::engine::fixer {
namespace {

using test::Doc;
using test::para;
using test::run;

// An empty line between a picture and its caption becomes the picture's
// space after; one that holds more than padding is left, and kept.
TEST(KeepWithNext, EmptyLinesUnderAPictureFoldIntoItsSpaceAfter) {
    // The picture starts with a space after of 120, so the test can see the old value go when the
    // empty line is folded in.
    const std::string picture = para("<w:r><w:drawing/></w:r>", "<w:spacing w:after=\"120\"/>");
    Doc d(picture + para("") + para(run("Fig. 1. Sleep by age.")), test::normal());
    const std::vector<docx::Paragraph> folded = fold_blanks_between_pictures_and_captions(d.doc());
    ASSERT_EQ(folded.size(), 1u);
    ASSERT_EQ(d.doc().paragraphs().size(), 2u) << "the empty line is gone";
    const std::string ppr = d.ppr(0);
    EXPECT_EQ(ppr.find("w:after=\"120\""), std::string::npos) << ppr;
    // The exact height is left open; it is enough that a space after is there and is no longer
    // 120.
    EXPECT_NE(ppr.find("w:after=\""), std::string::npos) << "its height is the picture's space after: " << ppr;
    EXPECT_TRUE(fold_blanks_between_pictures_and_captions(d.doc()).empty()) << "a second pass writes nothing";

    // Markup between the body's paragraphs does not part the empty line
    // from the picture.
    Doc apart(picture + "<w:bookmarkStart w:id=\"2\" w:name=\"under\"/>" + para("") +
                  "<w:bookmarkEnd w:id=\"2\"/>" + para(run("Fig. 1. Sleep by age.")),
              test::normal());
    EXPECT_EQ(fold_blanks_between_pictures_and_captions(apart.doc()).size(), 1u);
    EXPECT_EQ(apart.doc().paragraphs().size(), 2u);

    // This empty line holds a bookmark, which a reference may point to; removing the line would
    // remove the bookmark with it.
    Doc marked(picture + para("<w:bookmarkStart w:id=\"1\" w:name=\"fig1\"/><w:bookmarkEnd w:id=\"1\"/>") +
                   para(run("Fig. 1. Sleep by age.")),
               test::normal());
    EXPECT_TRUE(fold_blanks_between_pictures_and_captions(marked.doc()).empty());
    EXPECT_EQ(marked.doc().paragraphs().size(), 3u);
}

}  // namespace
}  // namespace mq::engine::fixer

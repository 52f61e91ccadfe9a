/*
 * Builds small documents from XML strings and checks two pieces of picture code on them. The first
 * part runs the writer that gives a picture's own line single spacing when the line above it is
 * set taller, and compares the paragraph XML afterwards. A changed paragraph must come back in the
 * returned list, and a second call must return nothing. The second part asks whether a body holds
 * a picture at all, and asks again after the same document has been changed.
 */
#include "engine/fixer/writers/picture_line.h"

#include "engine/fixer/writers/drawing_reads.h"

#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "fixtures.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// The picture is inline, so it stands in the line like a character and the paragraph's line
// spacing acts on it. Its extent is 3 in by 2 in, at 914400 EMU to the inch.
const std::string PICTURE =
    "<w:r><w:drawing><wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"2743200\" "
    "cy=\"1828800\"/><wp:docPr id=\"2\" name=\"Chart\"/><a:graphic><a:graphicData "
    "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"/></a:graphic></wp:inline></w:drawing></w:r>";

// The rule decides the unit of the value: under "auto" it counts 240ths of a line, so 480 is
// double and 240 single, while under "exact" it counts twentieths of a point, so 200 is 10 pt.
std::string spacing(const char* line, const char* rule = "auto") {
    return std::string("<w:spacing w:line=\"") + line + "\" w:lineRule=\"" + rule + "\"/>";
}

// A template's body style at 0.95 of a line, in points as some writers
// store it.
const std::string STYLES =
    normal() + named_style("BodyText", "Body Text", "<w:pPr><w:spacing w:line=\"11.40pt\" w:lineRule=\"auto\"/></w:pPr>");

TEST(GiveLinePicturesTheirHeight, APictureLineTighterThanTheTallerLineAboveTakesSingleSpacing) {
    struct Case {
        const char* label;
        std::string above;    // the paragraph above, whole
        std::string picture;  // the picture's paragraph, whole
        bool single;          // whether it takes single spacing
    };
    const std::string tight = pstyle("BodyText");
    const Case cases[] = {
        {"under a double-spaced line, its style at 0.95", para(run("Text above."), spacing("480")),
         para(PICTURE, tight), true},
        {"under a line as tight as its own", para(run("Text above."), tight), para(PICTURE, tight), false},
        {"its own line single already", para(run("Text above."), spacing("480")), para(PICTURE, spacing("240")),
         false},
        {"under a line of a set height", para(run("Text above."), spacing("480", "exact")), para(PICTURE, tight),
         false},
        {"a line of a set height is no multiple", para(run("Text above."), spacing("480")),
         para(PICTURE, spacing("200", "exact")), false},
        {"a line with text beside the picture", para(run("Text above."), spacing("480")),
         para(run("Chart:") + PICTURE, tight), false},
        {"under a table", "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr><w:tc>" +
                              para(run("cell")) + "</w:tc></w:tr></w:tbl>",
         para(PICTURE, tight), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(c.above + c.picture + para(run("Figure 1. Hours read.")) + fixtures::sect_pr(), STYLES);
        // Kept so that a case expecting no change compares the whole body, which catches an edit
        // the returned list does not report.
        const std::string before = xml(d.doc().body());
        const std::vector<docx::Paragraph> set = give_line_pictures_their_height(d.doc(), {});
        if (!c.single) {
            EXPECT_TRUE(set.empty());
            EXPECT_EQ(xml(d.doc().body()), before);
            continue;
        }
        ASSERT_EQ(set.size(), 1u);
        // The style reference stays, and the 240 on the paragraph itself overrides the style's
        // 11.40pt, which is 228 twentieths of a point and so 228/240 = 0.95 of a line.
        EXPECT_EQ(xml(set[0].ppr()), "<w:pPr>" + tight + spacing("240") + "</w:pPr>");
        // A second fix finds the line single.
        EXPECT_TRUE(give_line_pictures_their_height(d.doc(), {}).empty());
    }
}

// Whether the writers placing pictures have anything to look at: a picture
// anywhere in the body, read again once the body changes.
TEST(BodyShowsPictures, AnyDrawingPictOrObjectInTheBody) {
    struct Case {
        const char* label;
        std::string body;
        bool shows;
    };
    // The picture sits inside a table cell, so a search of the body's direct paragraphs alone
    // would miss it.
    const std::string cell = "<w:tbl><w:tr><w:tc>" + para("<w:r><w:pict/></w:r>") + "</w:tc></w:tr></w:tbl>";
    const Case cases[] = {
        {"text only", para(run("Text.")), false},
        {"a drawing in the line", para(run("Text.")) + para(PICTURE), true},
        {"a VML picture in a table cell", cell, true},
        {"an embedded object", para("<w:r><w:object/></w:r>"), true},
    };
    for (const Case& c : cases) {
        Doc d(c.body, normal());
        EXPECT_EQ(drawing::body_shows_pictures(d.doc()), c.shows) << c.label;
    }
    Doc d(para(run("Text.")), normal());
    ASSERT_FALSE(drawing::body_shows_pictures(d.doc()));
    // The drawing is added straight to the element tree after the answer was false, so an answer
    // remembered from the first call would fail here.
    d.para(0).element().append_new(docx::w("r")).append_new(docx::w("drawing"));
    EXPECT_TRUE(drawing::body_shows_pictures(d.doc())) << "a picture put in after the first answer";
}

}  // namespace
}  // namespace mq::engine::fixer

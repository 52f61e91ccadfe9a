/*
 * Checks that a figure or table in a floating text box is taken out and set into the running text
 * once the page setup has made the lines narrower than the box. Each case builds three paragraphs
 * with a box anchored in the middle one, passes the section's former line width, and compares the
 * order of the body's children afterwards. The defaults of the box description give a box that
 * moves; the cases vary one or two of its fields to show what decides the place or keeps the box.
 * A second call must find nothing to do.
 */
#include "engine/fixer/writers/boxed_floats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/qname.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// Letter with 1-inch margins, now set in two columns of 4320 twips
// (2743200 EMU); its lines were 9360 twips wide before.
const std::string SECT =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/>"
    "<w:cols w:num=\"2\" w:space=\"720\"/></w:sectPr>";

// The table is 8400 twips wide, nearly twice the new column of 4320, and its box is still opened;
// the width limit tested below is for pictures.
const std::string TABLE =
    "<w:tbl><w:tblPr><w:tblW w:w=\"8400\" w:type=\"dxa\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"4200\"/>"
    "<w:gridCol w:w=\"4200\"/></w:tblGrid><w:tr><w:tc><w:p><w:r><w:t>Hours</w:t></w:r></w:p></w:tc><w:tc><w:p>"
    "<w:r><w:t>Weekly</w:t></w:r></w:p></w:tc></w:tr></w:tbl>";
const std::string CAPTION = para(run("Table 1. Hours of reading per week."));

// The width is in EMU, 914400 to the inch or 635 to the twip.
std::string picture(long long cx) {
    return para("<w:r><w:drawing><wp:inline><wp:extent cx=\"" + std::to_string(cx) +
                "\" cy=\"914400\"/><wp:docPr id=\"7\" name=\"Photo\"/><a:graphic><a:graphicData "
                "uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"/></a:graphic></wp:inline>"
                "</w:drawing></w:r>");
}

// As it stands, the box sits at the top of the margin area, in front of the text, and holds a
// caption and a table. At 5486400 EMU it fitted the old lines of 9360 twips (5943600 EMU) but not
// the new column of 2743200.
struct Box {
    std::string from_v = "margin";
    std::string place_v = "<wp:align>top</wp:align>";
    long long cx = 5486400;  // 6 in: wider than the new column
    std::string behind = "0";
    std::string content = CAPTION + TABLE;
};

std::string boxed(const Box& b) {
    return "<w:r><w:drawing><wp:anchor simplePos=\"0\" relativeHeight=\"3\" behindDoc=\"" + b.behind +
           "\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"0\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH "
           "relativeFrom=\"column\"><wp:align>center</wp:align></wp:positionH><wp:positionV relativeFrom=\"" +
           b.from_v + "\">" + b.place_v + "</wp:positionV><wp:extent cx=\"" + std::to_string(b.cx) +
           "\" cy=\"1371600\"/><wp:wrapTopAndBottom/><wp:docPr id=\"3\" name=\"Text Box 3\"/><a:graphic>"
           "<a:graphicData uri=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:wsp "
           "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"><wps:txbx>"
           "<w:txbxContent>" +
           b.content + "</w:txbxContent></wps:txbx></wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

// The body's children in order: each paragraph's text, "[table]" for a
// table, "[box]" after the text of a paragraph that still holds a box.
std::vector<std::string> body_order(Doc& d) {
    std::vector<std::string> out;
    for (docx::Element c = d.doc().body().first_child(); c; c = c.next_sibling()) {
        if (c.is(docx::w("tbl"))) out.emplace_back("[table]");
        if (!c.is(docx::w("p"))) continue;
        // A box is looked for at any depth, whereas the text below comes from direct child runs
        // alone. That keeps the words inside a box out of its anchor paragraph's entry.
        const bool box = !c.descendants(docx::w("txbxContent")).empty();
        std::string t;
        for (const docx::Element& r : c.children(docx::w("r")))
            for (const docx::Element& text : r.children(docx::w("t"))) t += text.text().value_or("");
        // The empty-text condition keeps an anchor paragraph whose box holds a picture from being
        // reported as a picture itself.
        if (t.empty() && !c.descendants({docx::ns::wp, "inline"}).empty()) t = "[picture]";
        out.push_back(t + (box ? "[box]" : ""));
    }
    return out;
}

TEST(SetBoxedFloatsInText, AFigureOrTableBoxedAtThePagesHeadOrFootStandsInTheTextWhereItWasAnchored) {
    using Order = std::vector<std::string>;
    const std::string caption = "Table 1. Hours of reading per week.";
    struct Case {
        const char* label;
        Box box;
        std::string anchor_ppr;
        bool set;
        Order order;
    };
    Box foot;
    foot.place_v = "<wp:align>bottom</wp:align>";
    // 2286000 EMU is 2.5 in and fits the 3 in column; the wide photo's 5029200 is 5.5 in and does
    // not, so its box stays.
    Box photo;
    photo.content = picture(2286000) + para(run("Figure 1. The reading room."));
    Box wide_photo;
    wide_photo.content = picture(5029200) + para(run("Figure 1. The reading room."));
    // One ordinary sentence beside the table is enough to keep the box, since the content is then
    // more than a figure or table with its caption.
    Box sidebar;
    sidebar.content = para(run("Students who read more rated their confidence higher.")) + TABLE;
    Box captions_only;
    captions_only.content = CAPTION;
    // The box itself is 2.5 in wide here, so it still fits the column and has no reason to be
    // opened.
    Box narrow;
    narrow.cx = 2286000;
    Box by_paragraph;
    by_paragraph.from_v = "paragraph";
    by_paragraph.place_v = "<wp:posOffset>127000</wp:posOffset>";
    Box behind;
    behind.behind = "1";
    const Order left{"Before.", "Anchor.[box]", "After."};
    // A box at the foot normally goes after its anchor paragraph. If that paragraph is a heading
    // it goes before, as it would otherwise stand between the heading and the text it introduces.
    const Case cases[] = {
        {"at the page's head: before its paragraph", Box{}, "", true,
         {"Before.", caption, "[table]", "Anchor.", "After."}},
        {"at the page's foot: after its paragraph", foot, "", true,
         {"Before.", "Anchor.", caption, "[table]", "After."}},
        {"at the foot, anchored in a heading: before it", foot, pstyle("Heading1"), true,
         {"Before.", caption, "[table]", "Anchor.", "After."}},
        {"a picture within the column and its caption", photo, "", true,
         {"Before.", "[picture]", "Figure 1. The reading room.", "Anchor.", "After."}},
        {"a picture wider than the column still", wide_photo, "", false, left},
        {"a line of body text beside the table", sidebar, "", false, left},
        {"only a caption", captions_only, "", false, left},
        {"within the column", narrow, "", false, left},
        {"placed against its paragraph", by_paragraph, "", false, left},
        {"behind the text", behind, "", false, left},
    };
    const std::string styles = named_style("Heading1", "heading 1", "<w:pPr><w:outlineLvl w:val=\"0\"/></w:pPr>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(run("Before.")) + para(run("Anchor.") + boxed(c.box), c.anchor_ppr) + para(run("After.")) + SECT,
              styles);
        const docx::Element sect = d.doc().body().child(docx::w("sectPr"));
        // Former widths are keyed by the section's own w:sectPr element, so the handle has to come
        // from this very document. 9360 against today's 4320 is what marks the lines as narrowed.
        const LineWidths before{{sect, 9360}};
        // The result has one entry for the opened box, even though a caption and a table, or a
        // picture and a caption, come out of it.
        EXPECT_EQ(set_boxed_floats_in_text(d.doc(), {}, before).size(), c.set ? 1u : 0u);
        EXPECT_EQ(body_order(d), c.order);
        // Come to rest: nothing is left to take apart.
        EXPECT_TRUE(set_boxed_floats_in_text(d.doc(), {}, before).empty());
    }
}

// Where the page setup left the lines as wide as they were, and on the
// cover, the box stays.
TEST(SetBoxedFloatsInText, TheBoxStaysWhereTheLinesKeptTheirWidthAndOnTheCover) {
    Doc d(para(run("Anchor.") + boxed(Box{})) + SECT);
    const docx::Element sect = d.doc().body().child(docx::w("sectPr"));
    // Three reasons to stay, tried one at a time: the former width equals the present 4320, no
    // former width is known for the section, and the anchor paragraph is in the excluded set
    // although the lines did narrow. None of the calls may change the document, because they share
    // it and the order is compared once at the end.
    EXPECT_TRUE(set_boxed_floats_in_text(d.doc(), {}, LineWidths{{sect, 4320}}).empty());
    EXPECT_TRUE(set_boxed_floats_in_text(d.doc(), {}, {}).empty());
    EXPECT_TRUE(set_boxed_floats_in_text(d.doc(), ElementSet{d.para(0).element()}, LineWidths{{sect, 9360}}).empty());
    EXPECT_EQ(body_order(d), std::vector<std::string>{"Anchor.[box]"});
}

}  // namespace
}  // namespace mq::engine::fixer

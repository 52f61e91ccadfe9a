/*
 * Checks two functions that take floating pictures out of paragraphs of text and set them in line,
 * in centred paragraphs of their own. One handles pictures placed against their paragraph that
 * would lie over other content, the other mainly pictures aligned to the head or foot of the page.
 * The helpers build the anchor XML, and body_order turns the resulting body into a list of short
 * strings to compare with the expected order. Both functions are run a second time on their own
 * result, where they must find nothing left to do.
 */
#include "engine/fixer/writers/picture_apart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "docx/qname.h"
#include "fixture.h"

namespace mq::engine::fixer {
namespace {

using namespace test;

// Letter with 1-inch margins: a column of 6.5 in (5943600 EMU).
const std::string SECT =
    "<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
    "w:bottom=\"1440\" w:left=\"1440\" w:header=\"720\" w:footer=\"720\" w:gutter=\"0\"/></w:sectPr>";

// The defaults describe a picture that gets moved, and each test changes just the fields its case
// is about. Sizes and offsets are in EMU, 914400 to the inch and 12700 to the point, so the
// default picture is 3.5 in wide and 2 in high.
struct Anchor {
    std::string from_v = "paragraph";
    long long below = 508000;  // 40 pt under the paragraph's top
    long long cx = 3200400;
    std::string wrap = "<wp:wrapTopAndBottom/>";
    std::string behind = "0";
    std::string uri = "http://schemas.openxmlformats.org/drawingml/2006/picture";
    // When this is set, the below offset is not written at all.
    std::string align_v;  // aligned to the head or foot instead of an offset
    long long h = 0;      // from the column's left edge
    long long cy = 1828800;
};

// Returns one run, to be placed inside para() next to other runs. The horizontal offset is
// measured from the column, whatever the vertical position is measured from.
std::string anchored(const Anchor& a) {
    return "<w:r><w:drawing><wp:anchor distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\" simplePos=\"0\" "
           "relativeHeight=\"2\" behindDoc=\"" + a.behind +
           "\" locked=\"0\" layoutInCell=\"1\" allowOverlap=\"1\"><wp:simplePos x=\"0\" y=\"0\"/><wp:positionH "
           "relativeFrom=\"column\"><wp:posOffset>" + std::to_string(a.h) + "</wp:posOffset></wp:positionH><wp:positionV relativeFrom=\"" +
           a.from_v + "\">" +
           (a.align_v.empty() ? "<wp:posOffset>" + std::to_string(a.below) + "</wp:posOffset>"
                              : "<wp:align>" + a.align_v + "</wp:align>") +
           "</wp:positionV><wp:extent cx=\"" +
           std::to_string(a.cx) + "\" cy=\"" + std::to_string(a.cy) + "\"/><wp:effectExtent l=\"0\" t=\"0\" r=\"0\" b=\"0\"/>" + a.wrap +
           "<wp:docPr id=\"4\" name=\"Chart\"/><wp:cNvGraphicFramePr/><a:graphic><a:graphicData uri=\"" + a.uri +
           "\"></a:graphicData></a:graphic></wp:anchor></w:drawing></w:r>";
}

// A floating text box holding a caption, placed by its own offset.
std::string caption_box(long long cx = 3200400, const std::string& caption = "Figure 1. The chart.", long long h = 0,
                        long long below = 508000) {
    // The box is 0.3 in high and does not wrap text. Its default offsets equal those of a default
    // Anchor, so how the two stand to each other depends on which paragraph each is placed in.
    Anchor box;
    box.cx = cx;
    box.cy = 274320;
    box.h = h;
    box.below = below;
    box.wrap = "<wp:wrapNone/>";
    box.uri = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
    std::string a = anchored(box);
    // The content goes in before the first closing a:graphicData tag, so anchored() has to keep
    // writing that element with a separate closing tag.
    a.insert(a.find("</a:graphicData>"), "<wps:wsp xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/"
                                         "wordprocessingShape\"><wps:txbx><w:txbxContent><w:p><w:r><w:t>" + caption +
                                         "</w:t></w:r></w:p></w:txbxContent></wps:txbx></wps:wsp>");
    return a;
}

// A whole paragraph, not a run, so it is joined to other paragraphs and not wrapped in para().
const std::string IN_LINE =
    para("<w:r><w:drawing><wp:inline><wp:extent cx=\"2286000\" cy=\"914400\"/><wp:docPr id=\"7\" name=\"Board\"/>"
         "<a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"/></a:graphic>"
         "</wp:inline></w:drawing></w:r>");

// Each body paragraph's text, "[picture]" for one that holds only a picture
// in the line, "+float" after one that still holds a floating picture.
std::vector<std::string> body_order(Doc& d) {
    // Text inside a floating box is not part of p.text(): a paragraph with just a caption box
    // shows as "+float", and the caption appears in the list only once it has become a body
    // paragraph.
    std::vector<std::string> out;
    for (const docx::Paragraph& p : d.doc().paragraphs()) {
        std::string t = p.text();
        if (t.empty() && !p.element().descendants({docx::ns::wp, "inline"}).empty()) t = "[picture]";
        if (!p.element().descendants({docx::ns::wp, "anchor"}).empty()) t += "+float";
        out.push_back(t);
    }
    return out;
}

// Each case places one floating picture at the end of a paragraph and gives the body order
// expected afterwards. The cases that stay put each differ from a moved one in a single condition,
// such as the wrapping, the width or what the offset is measured from.
TEST(SetPicturesApart, APictureFarBelowAParagraphOfTextThatNowLiesOverContentStandsApartByItsCaption) {
    using Order = std::vector<std::string>;
    // Eight lines or so of the column: taller than the picture's offset.
    std::string text;
    for (int i = 0; i < 12; ++i) text += "The chart shows the hours each year group read in a week. ";
    text.pop_back();
    struct Case {
        const char* label;
        Anchor anchor;
        std::string anchor_text;
        std::string after;  // the paragraphs after the anchoring one
        bool set;
        Order order;
    };
    // 127000 EMU is 10 pt, against the default 40 pt, so this picture counts as near the top of
    // its paragraph.
    Anchor near_top;
    near_top.below = 127000;
    Anchor behind;
    behind.behind = "1";
    // Being behind the text does not settle the matter: with top and bottom wrapping the picture
    // is moved, without wrapping it is left as a backdrop.
    Anchor behind_unwrapped = behind;
    behind_unwrapped.wrap = "<wp:wrapNone/>";
    Anchor square;
    square.wrap = "<wp:wrapSquare wrapText=\"bothSides\"/>";
    Anchor page;
    page.from_v = "page";
    // 7 in, wider than the column of 6.5 in.
    Anchor wide;
    wide.cx = 6400800;
    Anchor box;
    box.uri = "http://schemas.microsoft.com/office/word/2010/wordprocessingShape";
    Anchor none;
    none.wrap = "<wp:wrapNone/>";
    std::string room;
    for (int i = 0; i < 12; ++i) room += para("");
    const std::string later = para(run("Later text."));
    // The expected order whenever the picture stays in its paragraph.
    const Order left{text + "+float", "Later text."};
    // A caption paragraph directly under an in-line picture belongs to that picture. So with
    // "Figure 1" under the board, the chart has to go on to "Figure 2" and stand just before it.
    // In the last case the box starts 4.5 in across while the picture ends at 3.5 in, so the box
    // is not under it and neither moves.
    const Case cases[] = {
        {"over the text under it, no caption: after its paragraph", Anchor{}, text, later, true,
         {text, "[picture]", "Later text."}},
        {"with no wrapping, over the text under it", none, text, later, true, {text, "[picture]", "Later text."}},
        {"by the first caption no picture claims", Anchor{}, text,
         para("") + IN_LINE + para(run("Figure 1. The board.")) + para(run("Figure 2. The chart.")), true,
         {text, "", "[picture]", "Figure 1. The board.", "[picture]", "Figure 2. The chart."}},
        {"over its caption", Anchor{}, text, para("") + para(run("Figure 2. The chart.")), true,
         {text, "", "[picture]", "Figure 2. The chart."}},
        {"over empty lines only: room left for it", Anchor{}, "The chart shows the hours.", room, false, {}},
        {"near its paragraph's top", near_top, text, later, false, left},
        {"behind the text, kept above and below it", behind, text, later, true, {text, "[picture]", "Later text."}},
        {"behind the text with no wrapping: a backdrop", behind_unwrapped, text, later, false, left},
        {"with the text beside it", square, text, later, false, left},
        {"placed against the page", page, text, later, false, left},
        {"wider than its column", wide, text, later, false, left},
        {"a text box or shape", box, text, later, false, left},
        {"in an empty paragraph", Anchor{}, "", later, false, {"+float", "Later text."}},
        {"with its caption box floating by the next paragraph: the caption comes under it", Anchor{}, text,
         para(caption_box()) + later, true, {text, "[picture]", "Figure 1. The chart.", "", "Later text."}},
        {"with a caption box not under it floating by the next paragraph", Anchor{}, text,
         para(caption_box(1371600, "Figure 1. The chart.", 4114800)) + later, false,
         {text + "+float", "+float", "Later text."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para((c.anchor_text.empty() ? "" : run(c.anchor_text)) + anchored(c.anchor)) + c.after + SECT);
        const PicturesApart apart = set_pictures_apart(d.doc(), {});
        // A moved picture is reported in one of two lists, depending on whether its caption came
        // from a floating box. They are joined because this test only asks whether the one picture
        // was set apart.
        std::vector<docx::Paragraph> set = apart.by_caption;
        set.insert(set.end(), apart.with_caption_box.begin(), apart.with_caption_box.end());
        ASSERT_EQ(set.size(), c.set ? 1u : 0u);
        // An empty order skips this comparison; the case with room left for the picture relies on
        // the size check alone.
        if (!c.order.empty()) {
            EXPECT_EQ(body_order(d), c.order);
        }
        // keepNext is expected only if the next paragraph starts with "Figure". That also covers a
        // caption that came out of a box. A picture without a caption is centred and nothing more.
        if (c.set) {
            // Centred, and kept with the caption it was set by.
            const bool by_caption = set.front().element().next_sibling() &&
                                    docx::Paragraph(set.front().element().next_sibling(), nullptr).text().starts_with("Figure");
            EXPECT_EQ(xml(set.front().ppr()), by_caption ? "<w:pPr><w:keepNext/><w:jc w:val=\"center\"/></w:pPr>"
                                                            : "<w:pPr><w:jc w:val=\"center\"/></w:pPr>");
        }
        EXPECT_TRUE(set_pictures_apart(d.doc(), {}).empty());
    }
}

TEST(SetPicturesApart, TheCoverStays) {
    Doc d(para(run("The chart shows the hours.") + anchored(Anchor{})) + para(run("Later text.")) + SECT);
    // The second argument names the elements to leave alone. It takes the anchoring paragraph, not
    // the picture inside it.
    EXPECT_TRUE(set_pictures_apart(d.doc(), ElementSet{d.para(0).element()}).empty());
}

// Covers pictures whose label floats in a box of its own. The picture and the label must come out
// together, in the order in which they stood on the page, and not in the order in which they were
// written.
TEST(SetPicturesApart, CaptionBoxesComeOutWithThePicturesTheyStandUnder) {
    using Order = std::vector<std::string>;
    std::string text;
    for (int i = 0; i < 12; ++i) text += "The chart shows the hours each year group read in a week. ";
    text.pop_back();
    // Two charts side by side behind the text, kept above and below it, the
    // right one written first, and their labels in the empty paragraph under.
    Anchor right;
    // The right chart spans 3.33 to 6.33 in and the left one 0 to 3 in. The label boxes are 1.5 in
    // wide and start at 4.08 and 0.75 in, so each lies within the span of its own chart. Pairing
    // has to go by these positions, as both charts and labels are written right one first.
    right.behind = "1";
    right.h = 3048000;
    right.cx = 2743200;
    Anchor left = right;
    left.h = 0;
    const std::string labels = caption_box(1371600, "Figure 2", 3733800) + caption_box(1371600, "Figure 1", 685800);
    // A chart near the top of an empty paragraph with its label in a box of
    // the same paragraph: just under it, or 1.5 in under it (the chart was
    // scaled to a narrower column, the box stayed); and a label over it.
    Anchor top;
    // The chart reaches from 0 to 1828800. A label at 1874520 leaves a gap of 3.6 pt and counts as
    // attached, so both stay floating; at 3200400 the gap is 1.5 in and both are moved.
    top.below = 0;
    const std::string under = caption_box(3200400, "Figure 3", 0, 1874520);
    const std::string parted = caption_box(3200400, "Figure 3", 0, 3200400);
    // The label ends at 274320 and the chart starts at 700000, a gap of about 33 pt. As the label
    // stood above, it must also come before the picture in the body.
    Anchor low = top;
    low.below = 700000;
    const std::string over = caption_box(3200400, "Figure 3", 0, 0);
    Anchor unwrapped;
    unwrapped.wrap = "<wp:wrapNone/>";
    const std::string later = para(run("Later text."));
    struct Case {
        const char* label;
        std::string paras;
        Order order;
    };
    // A paragraph emptied by the move normally stays as an empty string in the order. In the last
    // case all five paragraphs under the chart go, including the one that held the label box.
    const Case cases[] = {
        {"side by side: left first, each with its own label",
         para(run(text) + anchored(right) + anchored(left)) + para(labels) + later,
         {text, "[picture]", "Figure 1", "[picture]", "Figure 2", "", "Later text."}},
        {"its label just under it: both stay", para(anchored(top) + under) + later, {"+float", "Later text."}},
        {"its label parted from it", para(anchored(top) + parted) + later, {"", "[picture]", "Figure 3", "Later text."}},
        {"its label over it, parted", para(anchored(low) + over) + later, {"", "Figure 3", "[picture]", "Later text."}},
        // The empty lines, the label's among them, were room left under a
        // chart the text ran over: it takes its own room now.
        {"with no wrapping, over room left for it: the room goes",
         para(run(text) + anchored(unwrapped)) + para("") + para("") + para(caption_box()) + para("") + para("") + later,
         {text, "[picture]", "Figure 1. The chart.", "Later text."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(c.paras + SECT);
        // The expectations are read from the length of the order: two entries mean nothing moved,
        // and more than six mean the case with two pictures. A new case has to fit these lengths
        // or the counts below will be wrong.
        const bool moves = c.order.size() > 2;
        const PicturesApart apart = set_pictures_apart(d.doc(), {});
        EXPECT_EQ(apart.with_caption_box.size(), moves ? (c.order.size() > 6 ? 2u : 1u) : 0u);
        // Tied to the wording of the case label, so renaming that case changes what is expected
        // here.
        EXPECT_EQ(apart.room_taken.size(), std::string(c.label).ends_with("the room goes") ? 1u : 0u);
        EXPECT_EQ(body_order(d), c.order);
        // The picture keeps with its label under it, a label with the
        // picture under it.
        const auto kept = [](const docx::Element& e) { return static_cast<bool>(e.child(docx::w("pPr")).child(docx::w("keepNext"))); };
        const auto label = [](const docx::Element& e) {
            return e && e.is(docx::w("p")) && docx::Paragraph(e, nullptr).text().starts_with("Figure");
        };
        // Only paragraphs holding nothing but an in-line picture are checked. In the case where
        // both stay floating there are none, and the loop checks nothing.
        for (const docx::Paragraph& p : d.doc().paragraphs()) {
            if (!p.text().empty() || p.element().descendants({docx::ns::wp, "inline"}).empty()) continue;
            const docx::Element next = p.element().next_sibling(), before = p.element().previous_sibling();
            // The label under the picture is tried first. With two charts in a row, the second has
            // the first one's label above it and its own below, and only its own counts. A picture
            // with no label on either side fails.
            EXPECT_TRUE(label(next) ? kept(p.element()) : label(before) && kept(before));
        }
        EXPECT_TRUE(set_pictures_apart(d.doc(), {}).empty());
    }
}

// A picture aligned to the head goes before its paragraph and one aligned to the foot goes after
// it, each followed by its caption. The caption can come from a box in the same paragraph, from a
// box in the next one, or from an ordinary caption paragraph.
TEST(SetPagePicturesInText, APictureAtThePageHeadOrFootStandsInTheTextWithItsCaption) {
    using Order = std::vector<std::string>;
    const std::string text = "The chart shows the hours each year group read in a week.";
    const std::string later = para(run("Later text."));
    struct Case {
        const char* label;
        std::string anchoring;  // the runs of the paragraph of text that anchors it
        std::string after;
        bool set;
        Order order;
    };
    Anchor head;
    head.from_v = "margin";
    head.align_v = "top";
    head.wrap = "<wp:wrapSquare wrapText=\"bothSides\"/>";
    Anchor foot = head;
    foot.align_v = "bottom";
    Anchor behind = head;
    behind.behind = "1";
    Anchor unwrapped = head;
    unwrapped.wrap = "<wp:wrapNone/>";
    // This one is placed against its paragraph, 7 pt under the top, not against the page. It is
    // moved only if its caption box is wider than the column: 7 in against 6.5 in moves both,
    // while the 3.5 in box leaves both floating.
    Anchor by_paragraph;
    by_paragraph.below = 88900;
    const std::string wide_box = caption_box(6400800);
    const Order left{text + "+float", "Later text."};
    const Case cases[] = {
        {"at the head, its caption box before it: both before the paragraph", caption_box() + anchored(head), later,
         true, {"[picture]", "Figure 1. The chart.", text, "Later text."}},
        {"at the foot, its caption box after it: both after the paragraph", anchored(foot) + caption_box(), later,
         true, {text, "[picture]", "Figure 1. The chart.", "Later text."}},
        {"with no box: by the caption paragraph under it", anchored(foot), para(run("Figure 2. The chart.")) + later,
         true, {text, "[picture]", "Figure 2. The chart.", "Later text."}},
        {"with its caption box in the next paragraph", anchored(head), para(caption_box()) + later, true,
         {"[picture]", "Figure 1. The chart.", text, "", "Later text."}},
        {"against its paragraph, its caption box wider than the column", wide_box + anchored(by_paragraph), later,
         true, {"[picture]", "Figure 1. The chart.", text, "Later text."}},
        {"against its paragraph, its caption box inside the column", caption_box() + anchored(by_paragraph), later,
         false, {text + "+float", "Later text."}},
        {"behind the text", anchored(behind), later, false, left},
        {"in front of the text without wrapping", anchored(unwrapped), later, false, left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Doc d(para(run(text) + c.anchoring) + c.after + SECT);
        const std::vector<docx::Paragraph> set = set_page_pictures_in_text(d.doc(), {});
        ASSERT_EQ(set.size(), c.set ? 1u : 0u);
        EXPECT_EQ(body_order(d), c.order);
        if (c.set) {
            // In every case that moves, a caption follows the picture, so keepNext is always
            // expected here. The returned paragraph is the picture's, not the caption's.
            EXPECT_EQ(xml(set.front().ppr()), "<w:pPr><w:keepNext/><w:jc w:val=\"center\"/></w:pPr>");
        }
        EXPECT_TRUE(set_page_pictures_in_text(d.doc(), {}).empty());
    }
}

// Unlike set_pictures_apart, which leaves a picture wider than its column where it is, this
// function moves it and shrinks it to fit. There is no caption here, so the move does not depend
// on finding one.
TEST(SetPagePicturesInText, APictureWiderThanTheColumnIsScaledToIt) {
    Anchor head;
    head.from_v = "margin";
    head.align_v = "top";
    head.cx = 7315200;  // 8 in, on a column of 6.5 in
    head.wrap = "<wp:wrapTopAndBottom/>";
    Doc d(para(run("The chart shows the hours.") + anchored(head)) + SECT);
    const std::vector<docx::Paragraph> set = set_page_pictures_in_text(d.doc(), {});
    ASSERT_EQ(set.size(), 1u);
    const docx::Element extent = set.front().element().descendants({docx::ns::wp, "extent"}).front();
    // The width becomes the full column, 6.5 × 914400, and the height has to shrink by the same
    // factor or the picture would be distorted.
    EXPECT_EQ(extent.attr({"", "cx"}), "5943600");
    EXPECT_EQ(extent.attr({"", "cy"}), "1485900");  // 2 in × 6.5 / 8
}

}  // namespace
}  // namespace mq::engine::fixer

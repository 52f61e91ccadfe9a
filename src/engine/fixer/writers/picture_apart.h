// Floating pictures far below the top of a paragraph of text set apart.
//
// A picture floating in a paragraph that holds text, set against that
// paragraph more than half an inch below its top (where its author dragged
// it, beside or under the paragraph's lines), keeps that offset from the
// paragraph's top wherever the fix moves the lines: under other spacing,
// margins or columns the paragraph is taller or shorter and stands
// elsewhere, and the picture comes to lie over its lines, over the
// paragraphs under it or over another picture, away from its caption.
// Where the moved lines now run under such a picture (with no wrapping, or
// with the text kept above and below it), it is set apart: taken out of
// its paragraph into a new paragraph of its own, set in the line and
// centred, so that it takes a place in the flow. The new paragraph stands
// just before the picture's caption where one follows among the next
// paragraphs (the first caption no picture between them claims, before any
// heading or paragraph of text), kept with it; else just after the
// paragraph it floated by.
//
// A caption set in a small text box of its own under or over the picture
// (in the picture's paragraph or in one of the empty paragraphs after it,
// standing across the picture's width) keeps its own offset: it is taken
// out of its box into the text beside the picture set apart, kept with it.
// Such a picture is set apart too where it floats in an empty paragraph,
// near its paragraph's top, or behind the text, once its box no longer
// stands by it (the picture scaled to a narrower column, the box further
// from it than a short line; or a box of a later paragraph over the lines
// of text there): captioned, it is a figure, not a backdrop, and side by
// side with another, the two stand one under the other, left first.
//
// Left as they are: a picture behind the text with no wrapping and no
// caption box (a backdrop), one the text runs beside,
// one set near its paragraph's top (it moves with the lines), or against
// the page or the margin, one over empty lines only (room its author left
// for it), one wider than its column, one by which a floating text box is
// anchored that no picture takes (its caption may be set in the box, placed
// by its own offset), a paragraph anchoring a text box of other words (a
// sidebar, a label on a drawing), text boxes, shapes and groups, a
// picture in alternate content, a lone picture of an empty paragraph with
// no caption box (set in the line by its own writer), and the cover's. A
// second fix finds no such picture.
#pragma once

#include <utility>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/fixer/common/types.h"

namespace mq::engine::fixer {

// Whether the element is an empty line and nothing else: a paragraph with
// no text, drawing, break, bookmark or section end (room an author left).
bool empty_line(const docx::Element& e, docx::Part* part);

// The new paragraphs that hold the pictures set apart, in body order: those
// set by a caption paragraph or after their paragraph, and those whose
// caption was taken out of its box. The paragraphs of `keep` (the cover's)
// are passed over.
struct PicturesApart {
    std::vector<docx::Paragraph> by_caption;
    std::vector<docx::Paragraph> with_caption_box;
    // The last picture paragraph set apart from a paragraph whose empty
    // lines of room went, and how many went.
    std::vector<std::pair<docx::Paragraph, int>> room_taken;
    bool empty() const { return by_caption.empty() && with_caption_box.empty(); }
};
PicturesApart set_pictures_apart(docx::Document& doc, const ElementSet& keep);

// Floating pictures placed at a page's head or foot set in the text.
//
// A picture placed against the page or the margin (aligned to the head or
// the foot of its page, or at an offset from its top) that the text wraps
// around keeps that place on whatever page its paragraph now falls: when
// the fix moves the lines (other margins, columns, paper or spacing), the
// text around it is not the text its author set it by, and its caption,
// a text box placed against the paragraph or a paragraph of the text,
// stays by the lines, so that caption and picture part, each drawn over
// other text or the other, and two pictures placed at the same head come
// to lie one over the other. Each such picture of a body paragraph is set
// in a paragraph of its own in the text, set in the line, centred and
// scaled to its column where wider (its aspect kept): just before the
// caption paragraph that follows its paragraph, where one does; else
// before its paragraph for one at the page's head, after it for one at the
// foot (but before a heading, a line kept with the next or a paragraph
// that ends a section). A caption set in a text box of the same paragraph
// (the box that follows it, else the last before it no other picture
// takes) is taken out of its box into the text under the picture, and the
// picture keeps with it. A picture placed against its paragraph with the
// text above and below it is taken so too where its caption box of the
// same paragraph is wider than the column the fix left (the box's words do
// not shrink with its frame, so it would run over the next column and
// apart from its picture, scaled to the column). Left as they are: a
// picture behind the text, one with no wrapping, one placed against its
// paragraph or line otherwise, one no
// taller than two lines (a mark among the words), text boxes, shapes and
// groups, a picture in alternate content, and the cover's. A second fix
// finds no such picture.
std::vector<docx::Paragraph> set_page_pictures_in_text(docx::Document& doc, const ElementSet& keep);

}  // namespace mq::engine::fixer

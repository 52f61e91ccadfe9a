// Floating figures over the room left for them set in the line.
//
// Papers converted from a PDF (and many laid out by hand) place each
// figure as a floating picture with no wrapping, in front of or behind the
// text, over a run of empty paragraphs left as its room, its caption the
// first paragraph under that room. The picture is placed by its offset
// from its anchoring paragraph, the room and the caption are lines of the
// flow: when the fix moves the lines (other spacing, margins, paper or
// columns) a page or column can break inside the room, so the picture
// stays on one page and its caption goes on to the next, or the room grows
// taller than the picture and the caption drifts away from it; set in two
// columns, a picture as wide as the old text lies across both while its
// caption flows into one.
//
// Such a figure is set in the line of its own paragraph: the empty lines it
// covered (above its paragraph where it was placed above it, below it where
// below) are taken out, as many as its height takes, its line given single
// spacing where it was drawn at an exact or a tighter height (which clips a
// picture in the line), the picture scaled to its column where wider, and
// its paragraph kept with the caption, so that picture and caption move
// together wherever the page or column breaks. It stands centred where its
// caption is centred, where the page now has another number of columns or
// where it was scaled, and else where it stood across its column.
//
// A figure over such room whose picture lies over a table above its
// paragraph as well (a converter draws a diagram's rules as a table's
// borders under it) cannot be set in the line without parting the two: it
// stays where it is, and is reported.
//
// Left as they are: a picture that lies over a line of text or another
// picture (the writers that clear text around pictures take those), one the
// text wraps around, one with no caption right under its room, one placed
// against the page or the margin from top to foot, one taller than its
// page's text, text boxes, shapes and groups, a paragraph that holds text,
// another drawing, an indent or a section's end, and the cover's. A second fix finds no
// floating picture to set.
#pragma once

#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/fixer/common/types.h"
#include "engine/fixer/writers/tab_stops.h"

namespace mq::engine::fixer {

struct FigureSetInLine {
    docx::Paragraph paragraph;  // the picture's paragraph
    int room_taken = 0;         // the empty lines of its room taken out
    bool scaled = false;        // scaled to its column
    bool left = false;          // left floating: it lies over a table above its paragraph
};

// The figures set in the line, and those left floating over a table, in
// body order; the paragraphs of `keep` (the
// cover's) are passed over. `lines_before` and `text_before` hold each
// section's line and text width before the page setup (empty where it
// changed neither).
std::vector<FigureSetInLine> set_figures_over_their_room_in_line(docx::Document& doc, const ElementSet& keep,
                                                                 const LineWidths& lines_before = {},
                                                                 const LineWidths& text_before = {});

}  // namespace mq::engine::fixer

// Columns and pictures kept inside the text the fix narrowed.
//
// Columns of unequal width (w:cols w:equalWidth="0", each w:col with its
// own w:w and w:space) are laid out at those widths whatever the page
// does: when the fix changes the margins or the paper, they no longer add
// up to the text width, so they run past the margin or touch, the gutter
// gone. Each such section whose text width changed has its column widths
// and spaces scaled in proportion to the new width.
//
// A picture keeps its size too: when the fix narrows a section's lines
// (more columns, wider margins, smaller paper), a picture wider than the
// new column runs over the next column's text or past the paper's edge.
// Each picture (inline or anchored, DrawingML, in a body paragraph or one
// of a body-level content control) wider than its section's new column is
// scaled to the column's width, its height in proportion (its extent and
// its shape's own size). Where the section now has more columns, an
// anchored picture or text box placed against the page or the margin is
// placed against its column instead, at the column's left edge, and one
// set in front of the text gets the text kept above and below it, so that
// it covers no line of either column; one set behind the text (a
// watermark) stays. An anchored picture placed against its column or the
// margin at an offset that now carries it past the column's right edge is
// moved left to end there. A chart scaled down has its text scaled with
// it. A picture drawn the older way (VML) is fitted alike (vml_fit.h). A
// text box wider than the new column, whose text would not shrink with its
// frame, is left as it is and reported. A second fix finds the widths
// unchanged and does nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/fixer/writers/tab_stops.h"

namespace mq::engine::fixer {

// Scales a drawing's frame (wp:inline or wp:anchor) by `factor`, its
// aspect kept: its extent, its shape's own size and a chart's text.
void scale_drawing(docx::Document& doc, const docx::Element& frame, double factor);

// How many columns a section (its w:sectPr) is set in: as many as its
// columns of unequal width, else its w:num, 1 without either.
std::int64_t column_count(const docx::Element& sect_pr);

// The text width of every section (page width less its side margins and
// gutter), in twips, by its w:sectPr.
LineWidths text_widths(const docx::Document& doc);

// Scales the unequal columns of each section whose text width differs from
// `text_before`; returns how many sections were written.
int scale_unequal_columns(docx::Document& doc, const LineWidths& text_before);

struct FittedPicture {
    docx::Paragraph paragraph;      // the paragraph that holds or anchors it
    std::int64_t was_emu = 0;       // its width before
    std::int64_t column_emu = 0;    // the column's
    bool scaled = false;            // false: left as it was (a text box too wide)
    bool placed_in_column = false;  // an anchored picture moved into its column
    bool brought_in = false;        // an anchored picture moved left to end at the column's edge
    // Whether anything was written; false for a picture left as it was.
    bool moved() const { return scaled || placed_in_column || brought_in; }
};

// Fits the pictures of each section whose line width is now smaller than
// in `before`, and of each section whose columns grew in number.
std::vector<FittedPicture> fit_pictures_to_columns(docx::Document& doc, const LineWidths& before);

// A picture anchored in front of the text that the text wraps around
// (square, tight or through), placed against its column or the margin, in
// a section whose lines the page setup narrowed (`before`: the line widths
// before it), and that now leaves a strip of less than an inch of its
// column on a side the text may take, cuts the lines the fix moved past it
// into strips of a word or two, or, running past the column, lies over the
// next column's text: it gets the text above and below it instead. Where
// the page setup left the lines as they were, the author's wrapping stands
// (a caption in a box of its own may be set against it). The paragraphs
// that anchor the pictures written.
std::vector<docx::Paragraph> keep_text_clear_of_pictures(docx::Document& doc, const LineWidths& before);

}  // namespace mq::engine::fixer

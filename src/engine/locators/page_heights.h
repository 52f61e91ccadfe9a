// The estimates the page flow draws one paragraph with: its size, line
// height, spacing and height, the text box of its page and the section it
// belongs to (page_flow.h tells the rules). Only reads, never raises.
#pragma once

#include "docx/paragraph.h"

namespace mq::engine::locators::detail {

// The paragraph holds no text (one that cannot be read counts as empty).
bool blank(const docx::Paragraph& para);

// The text box of a page in points.
struct PageBox {
    double height = 648.0;  // Letter with 1-inch margins
    double width = 468.0;
    friend bool operator==(const PageBox&, const PageBox&) = default;
};

// The text box of the page `para` is on, by its section.
PageBox page_box(const docx::Paragraph& para);

// The size the paragraph draws its lines at, and the height of one line.
double size_of(const docx::Paragraph& para);
double line_height_pt(const docx::Paragraph& para, double size);

// The estimated number of lines the paragraph's text draws across a text of
// `width` points (at least one), and its estimated height there.
double lines_in(const docx::Paragraph& para, double width);
double height_in(const docx::Paragraph& para, double width);

// What of a table (w:tbl) must fit at the foot of a page across a text of
// `width` points for the table to begin there: its first row, as tall as
// its tallest cell draws its paragraphs at that cell's share of the width
// (its grid columns less the cell margins, or an even share without a
// grid) and never less than the height the row sets (exactly that where
// its rule is exact), where the row may not break across pages
// (w:cantSplit); else the first lines of its cells that a page does not
// part (a paragraph of up to three lines whole, else two). 0 for no table.
double table_top_in(const docx::Element& tbl, docx::Part* part, double width);

// Keep-with-next on the paragraph or along its style chain.
bool keeps_with_next(const docx::Paragraph& para);

}  // namespace mq::engine::locators::detail

// The figure and table captions of the body, measured into the caption
// fields of the document profile: how many there are, their most common
// size, line spacing, space before and after, and for each caption next to
// a table whether it stands above it ("top") or below it ("bottom").
//
// The captions are the body's caption lines (locators::caption_lines: no
// note under a table or figure, and a two-line caption's title line with
// its label line, the label giving the space before and the title the
// space after; a note takes no table position either). The size
// is the largest explicit run size, else the size of the caption's own
// paragraph style (base styles and defaults are not consulted). Modes are
// taken in document order, a tie going to the value met first.
//
// The position looks past empty paragraphs only (a picture-only paragraph
// is empty) at the direct children of w:body; any other element (a
// non-empty paragraph, a content control, a bookmark) ends the look:
//
//   <w:p>Table 1. Results</w:p> <w:p/> <w:tbl/>   -> "top"
//   <w:tbl/> <w:p>Figure 1. Layout</w:p>           -> "bottom"
//   <w:tbl/> <w:p>Table 2</w:p> <w:tbl/>           -> nothing
//
// Namespace mq::engine::structure.
#pragma once

#include "docx/document.h"
#include "engine/profile/profile.h"

namespace mq::engine::structure {

// Writes caption_count, caption_font_size_pt, caption_line_spacing,
// caption_space_before_pt, caption_space_after_pt and
// caption_table_positions, and only those; nothing without captions. An
// error of the position pass leaves caption_table_positions empty; other
// errors reach the caller.
void sample_captions(const docx::Document& doc, DocumentProfile& prof);

}  // namespace mq::engine::structure

// Two element-level primitives of the table writers. `ordered_child` gets a
// child of a property container (w:tblPr, w:tcPr), creating a missing one at
// its schema place so that Word does not call the copy damaged;
// `write_border` replaces one edge of a border container (w:tblBorders,
// w:tcBorders) by a new element, so nothing of the old edge (colour, theme
// colour, shadow, frame, spacing) survives:
//   <w:top w:val="single" w:sz="12" w:space="0" w:color="auto"/>
//   <w:left w:val="nil"/>
#pragma once

#include <string_view>
#include <vector>

#include "docx/qname.h"
#include "docx/xml.h"

namespace mq::engine::fixer {

// Rule widths of a three-line table, in eighths of a point.
inline constexpr int THICK_SZ = 12;  // 1.5 pt, top and bottom
inline constexpr int THIN_SZ = 6;    // 0.75 pt, under the header row

// The children that the schema puts after w:tblBorders in w:tblPr and after
// w:tcBorders in w:tcPr (tracked-change records last, as the schema does).
const std::vector<docx::QName>& tblpr_after_borders();
const std::vector<docx::QName>& tcpr_after_borders();

// The first child `tag` of `parent`, unchanged and unmoved; else a new empty
// one inserted before the first child named in `after_tags`, or last.
docx::Element ordered_child(docx::Element parent, docx::QName tag, const std::vector<docx::QName>& after_tags);

// Replaces edge `side` ("top", "left", "bottom", "right", "insideH",
// "insideV") of `box` by a new edge with w:val `val` and, unless `val` is
// "nil" or "none", w:sz `sz`, w:space "0" and w:color "auto", at its place
// in the edge order top, left, bottom, right, insideH, insideV, tl2br, tr2bl.
void write_border(docx::Element box, std::string_view side, std::string_view val, int sz);

}  // namespace mq::engine::fixer

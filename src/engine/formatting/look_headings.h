// Headings set apart by a look the paper repeats and its running text does
// not have: short lines of their own drawn wholly in a colour the text is
// not drawn in, or bold where the text is not, by a style or by hand, at
// whatever size, where two lines or more are drawn in the same look
// (weight, slant, colour, size, side) each over a paragraph of text; a
// bold look only where a line the paper declares a heading (a style, an
// outline level) or that names a part of it ("Abstract") is drawn so too:
//
//   Poverty Facts                     blue      \  two lines or more in one
//   The United States has one of ...  black      |  look the text never has:
//   Education                         blue       |  both are headings
//   Education is a way to ...         black     /
//
// A line of the look next to another of the same look is a block set so
// (a cover's, a title block's), no heading; nor is a caption, a numbered
// line, a line with code in it, a label or number alone ("(3)"), a link
// or a web address, a line closed by a sentence's mark or a colon, or a
// line opening with a typed bullet. A colour is read as Word draws it: a
// run's own, its character style's, its paragraph style's, the
// document's default; a colour near black is drawn as the text is, and
// sets nothing apart.
#pragma once

#include <string>
#include <vector>

#include "docx/paragraph.h"
#include "engine/formatting/level_map.h"

namespace mq::engine::formatting {

// The colour a run is drawn in, as six upper-case hex digits, or "auto" for
// the text's own colour (unset, "auto", or near black). Never fails: an
// unreadable value is "auto".
std::string drawn_run_colour(const docx::Run& run, const docx::Paragraph& para);

// The lines among `paras` (less `excluded`) set apart as headings by a look
// the paper repeats, as above; paragraphs of the body itself only (a table
// cell's or a text box's lines are none). `texts[i]` is paras[i]'s stripped
// text. Never fails: a line that cannot be read is none.
ElementSet look_set_headings(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts,
                             const ElementSet& excluded);

}  // namespace mq::engine::formatting

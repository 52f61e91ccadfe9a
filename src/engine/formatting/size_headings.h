// Headings set apart by their size alone: short lines the page draws wholly
// larger than the paper's running text, bold or not, in no heading style,
// as a draft typed in one plain style sets its section headings:
//
//   PROBLEM DATA                      15 pt  \  the paper's other lines of
//   The input data for the ...        10 pt   |  this size are headings too:
//   SUBTASKS                          15 pt   |  all three are headings
//   Fitting the diagram.              15 pt  /
//
// A size is a heading's only where the paper repeats it: two lines or more
// drawn at it, at least one of them with a heading's shape (short, no
// closing mark). The others may close with a full stop or run to two drawn
// lines, where they hold one sentence at most. A line of the size that runs
// straight into another of the same size is part of a block set large (a
// cover's, a notice's), no heading; nor is a line that opens with a bullet
// typed by hand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "docx/paragraph.h"
#include "engine/formatting/level_map.h"

namespace mq::engine::formatting {

// The longest line, in characters, that a size may make a heading.
inline constexpr std::size_t SIZE_HEADING_MAX_LEN = 120;
// How much larger than the running text a heading set by size is drawn.
inline constexpr double SIZE_HEADING_MIN_STEP_PT = 1.5;

// The size most of the running text among `paras` is drawn at (each
// paragraph of more than SIZE_HEADING_MAX_LEN characters weighed by its
// length), 1 decimal; nullopt without such text. `texts[i]` is paras[i]'s
// stripped text. Never fails.
std::optional<double> running_text_size(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts);

// The lines among `paras` (less `excluded`) set apart as headings by size
// alone, as above; paragraphs of the body itself only (a table cell's or a
// text box's lines are none). Never fails: a line that cannot be read is
// none.
ElementSet size_set_headings(const std::vector<docx::Paragraph>& paras, const std::vector<std::string>& texts,
                             const ElementSet& excluded);

}  // namespace mq::engine::formatting

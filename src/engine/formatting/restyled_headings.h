// Headings in a heading style that their author drew otherwise by hand: the
// style gives one level, the look the author gave the line another reading.
//
//   "Appendix"  Heading 2 (bold italic, flush left), set upright and
//               centred by hand, exactly as the paper's Heading 1s are
//               drawn                                   -> level 1
//   "The HET"   Heading 1 (bold, centred), its bold and centring taken
//               away by hand, drawn as no heading of the
//               paper is                                -> its level unsure
//
// A line drawn as its style draws (the bold, the slant and the side its
// style gives), or as other lines of its style's level are, keeps its
// style's level; so does every line of a paper whose headings of a level
// are all drawn by hand alike (the paper's own look for that level), and a
// line opening with the label its level's other lines open with ("第 3 章"
// among the chapters, however it is set).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::formatting {

struct RestyledHeading {
    std::size_t index = 0;
    // The level whose headings the line is drawn as; nullopt where it is
    // drawn as no heading of the paper is, its style's look undone: which
    // level it is cannot be told.
    std::optional<int> drawn_level;
};

// `declared[i]`: the level paragraph i declares (heading_level), nullopt for
// none. Only paragraphs whose level is their heading style's by its name
// are read, each against the others of its style's level, by the look the
// page draws (bold, italic, alignment, size), whatever set it:
//   - drawn otherwise than its style draws (bold, italic, alignment), in
//     the very look most lines of one other level share (two or more, more
//     than share any other look), where most lines of its own level share
//     another -> that level;
//   - else, where it takes away what its style sets (the bold, the italics
//     or the centring) and no other line of its level is drawn as it is,
//     while one is drawn otherwise -> unsure.
// A copy whose headings a fix formatted reads as the paper did: the formatted
// lines of a level share their look, and the lines read so are left. Ascending
// by index; empty where every such line is drawn as its style draws. Never
// fails: a line whose look cannot be read is left out.
std::vector<RestyledHeading> restyled_headings(const std::vector<docx::Paragraph>& paras,
                                               const std::vector<std::optional<int>>& declared);

// The same reading for one line: whether it is drawn otherwise than its
// heading style draws. Never fails; false for a line in no heading style.
bool drawn_otherwise_than_its_style(const docx::Paragraph& para);

}  // namespace mq::engine::formatting

// Headings typed as plain paragraphs, which no heading reading takes (no
// heading style, no outline level, no pseudo-heading level):
//
//   ...running text.
//   Introduction:                  <- bold, a heading's shape
//   I've chosen to write ...
//
// A block of at most TYPED_HEADING_BLOCK heading-shaped lines (a heading
// and its subheading) with running text before and after it (blank
// paragraphs aside), each line without a declared level and outside
// `excluded`, that looks set apart: bold as Word draws it, centred, or in
// title case. A line alone between running text is one too, whatever its
// case, when it has fewer than TYPED_HEADING_MAX_WORDS words, draws no list
// label, and the page sets it apart from the text under it: more than
// SPACE_APART_PT more space above or below, italic, a size at least 1 pt
// larger, or another alignment. A line that the other readings own
// (`excluded`: a title page, the paper's title), or one with the text of
// such a line (the title said again over the text), ends a block as
// running text does and is no heading. A dropped capital is no line of its own.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "docx/paragraph.h"
#include "engine/formatting/level_map.h"

namespace mq::engine::formatting {

inline constexpr std::size_t TYPED_HEADING_BLOCK = 2;
inline constexpr std::size_t TYPED_HEADING_MAX_WORDS = 10;
inline constexpr double SPACE_APART_PT = 2.0;

// Running text: a paragraph too long for a heading line or closed by a
// sentence mark (a label's colon aside).
bool is_running_text(const std::string& trimmed);

// The indices of the typed heading lines of `paras`. `trimmed(i)` is the
// text of paragraph i without surrounding white space and `has_level(i)`
// whether it has a declared heading level, for callers that keep those
// answers; `lowered(i)`, where given, is trimmed(i) lower-cased
// (text::lower), kept by the caller too.
std::vector<std::size_t> typed_heading_lines(const std::vector<docx::Paragraph>& paras, const ElementSet& excluded,
                                             const std::function<const std::string&(std::size_t)>& trimmed,
                                             const std::function<bool(std::size_t)>& has_level,
                                             const std::function<const std::string&(std::size_t)>& lowered = nullptr);

}  // namespace mq::engine::formatting

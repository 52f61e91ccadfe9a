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
// title case. A dropped capital is no line of its own.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "docx/paragraph.h"
#include "engine/formatting/level_map.h"

namespace mq::engine::formatting {

inline constexpr std::size_t TYPED_HEADING_BLOCK = 2;

// Running text: a paragraph too long for a heading line or closed by a
// sentence mark (a label's colon aside).
bool is_running_text(const std::string& trimmed);

// The indices of the typed heading lines of `paras`. `trimmed(i)` is the
// text of paragraph i without surrounding white space and `has_level(i)`
// whether it has a declared heading level, for callers that keep those
// answers.
std::vector<std::size_t> typed_heading_lines(const std::vector<docx::Paragraph>& paras, const ElementSet& excluded,
                                             const std::function<const std::string&(std::size_t)>& trimmed,
                                             const std::function<bool(std::size_t)>& has_level);

}  // namespace mq::engine::formatting

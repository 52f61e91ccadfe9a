// The writes of the body's first-line indent on running text (which
// paragraphs are running text, locators/running_text.h reads). A line Word
// draws centred or right-aligned once the body's alignment is written takes
// none either.
//
// Running text its author indented by typing keeps what was typed, and the
// typing counts as the indent (formatting/tab_indent.h reads it so): after
// typed spaces the indent written is what they leave of the body's; a
// leading tab is given a stop where the body's indent ends.
#pragma once

#include <optional>
#include <vector>

#include "docx/paragraph.h"
#include "docx/units.h"
#include "engine/locators/running_text.h"

namespace mq::engine::fixer {

// Word draws the paragraph centred or right-aligned. Never fails.
bool drawn_centred_or_right(const docx::Paragraph& para);

// The first-line indent to write on a running paragraph that opens with
// typed spaces so that its text starts `wanted` in: `wanted` less their
// width; none where they reach that far alone (the paragraph keeps its
// indent). Without typed spaces, `wanted`.
std::optional<docx::Emu> indent_after_typed_spaces(const docx::Paragraph& para, docx::Emu wanted);

// Gives a running paragraph that opens with a tab a left stop at `wanted`,
// so that the tab takes its text there, clearing the stops short of it
// (the paragraph's own go, its styles' are cleared on it). Nothing where
// the tab already reaches `wanted` (within a twip), where `wanted` is not
// positive, or where the paragraph's own first-line indent is positive
// (drawn from there). True when written.
bool write_leading_tab_stop(const docx::Paragraph& para, docx::Emu wanted);

// A list item typed after a leading tab (a sub-step "<tab>2.1. Find the
// ...") hangs from where the tab takes it: its left indent is set there and
// its first line hangs back to where it starts, so the tab still takes the
// label to the same place and the lines it wraps onto stand in under it,
// not at the margin. True when anything was written; nothing is where the
// tab reaches no further than the line starts, or the item hangs so already.
bool write_tab_led_item_indent(const docx::Paragraph& para);

}  // namespace mq::engine::fixer

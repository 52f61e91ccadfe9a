// Figure and table captions: their own size, line spacing and space before
// and after. Captions are the body paragraphs (direct children of w:body)
// that caption_lines gives, the same lines the reader measures: the caption
// paragraphs but the notes under tables and figures, and the title line
// under a label line; paragraphs in tables are never captions here. Each writer owns one
// property: the size writer only w:sz (never fonts, w:szCs, bold or italic),
// the line-spacing writer only w:line / w:lineRule, the space writer only
// w:before / w:after.
//
// Line spacing is compared with the caption's own value only, as it will be
// stored (240ths of a line): 1.08 is stored as "259" once and then found in
// place. An exact or at-least height never equals a multiple; an unreadable
// one counts as differing and is replaced.
#pragma once

#include <optional>
#include <vector>

#include "core/value.h"
#include "docx/document.h"
#include "engine/fixer/common/types.h"

namespace mq::engine::fixer {

// The body captions in document order; only those among `only` where it is
// given (the lines a later step set in the text).
std::vector<docx::Paragraph> caption_paragraphs(const docx::Document& doc, const ElementSet* only = nullptr);

// `size_pt` (a number or a text holding one) on every direct run of every
// caption but comment-mark runs; false without looking when it is not a
// number. A run whose size cannot be written is passed over.
bool apply_caption_size(const docx::Document& doc, const Value& size_pt, const ElementSet* only = nullptr);

// The multiple `spacing` with w:lineRule "auto" on every caption whose own
// line spacing differs; false without looking when it is not a number.
bool apply_caption_spacing(const docx::Document& doc, const Value& spacing, const ElementSet* only = nullptr);

// Space before and after on every caption (write_para_spacing), a label
// line with its title line under it taking only the space before and the
// title line only the space after.
bool apply_caption_spacing_pt(const docx::Document& doc, std::optional<double> before_pt,
                              std::optional<double> after_pt, const ElementSet* only = nullptr);

}  // namespace mq::engine::fixer

// The size of display-equation math runs, and the right tab stop that
// carries an equation number ("formula<tab>(1)") to the right edge of the
// text. Display equations are those of equation_paragraphs.h. Neither
// writer changes a character, a font, the math properties (m:rPr) or an
// existing tab stop.
//
//   <m:r><m:rPr/><w:rPr><w:rFonts/><w:sz w:val="22"/><w:szCs w:val="22"/></w:rPr><m:t>x</m:t></m:r>
//   <w:pPr><w:tabs><w:tab w:val="right" w:pos="9360"/></w:tabs></w:pPr>
#pragma once

#include "core/value.h"
#include "docx/document.h"

namespace mq::engine::fixer {

// w:sz and w:szCs of every math run's own w:rPr (made right after m:rPr,
// else first, when missing) in half-points, points x 2 rounded half to
// even; the number of display-equation paragraphs written. 0 without
// writing for a size that is not a number or rounds to 0 half-points or
// less.
int apply_equation_size(const docx::Document& doc, const Value& size_pt);

// A "right" tab stop at the text width (eq_text_width_twips) for every
// display-equation paragraph that holds a w:tab anywhere and has no own
// "right" stop at 90 % of that width or beyond; the number of paragraphs
// given one. 0 when the width is unknown.
int apply_equation_number_right(const docx::Document& doc);

}  // namespace mq::engine::fixer

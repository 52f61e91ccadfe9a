// Math in a paper: equations, and formulas typed as runs of math letters.
// They keep the font their author or the equation editor gave them: the
// body font, a heading's or a reference's font never belongs to them, and
// the check does not read them as body text in another font.
//
//   math font  a font whose name holds the word "Math" ("Cambria Math",
//              "STIX Two Math", "DejaVu Math TeX Gyre", "Latin Modern Math",
//              "XITS Math", "Asana Math", "Euclid Math One"), the math
//              fonts named otherwise ("STIXMath", "MT Extra"), and Symbol,
//              which draws Greek letters
//   math run   a run inside Office Math (m:oMath, m:oMathPara), or whose
//              Latin font (its own, else its character style's) is a
//              math font
//
// Names compare trimmed and without letter case: "Mathematica" and
// "STIX Two Text" are no math fonts.
#pragma once

#include <optional>
#include <string_view>

#include "docx/paragraph.h"
#include "engine/formatting/effective.h"

namespace mq::engine::formatting {

bool is_math_font(std::optional<std::string_view> name);
// Whether `run` (any w:r or m:r) stands inside an m:oMath or m:oMathPara.
bool in_office_math(const docx::Element& run);
bool is_math_run(const docx::Paragraph& para, const docx::Run& run, const ThemeFonts& theme);

}  // namespace mq::engine::formatting

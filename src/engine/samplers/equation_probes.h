// Three facts about one paragraph element (w:p) that hold Office Math:
//
//   <w:p><w:pPr><w:tabs><w:tab w:val="right" w:pos="9360"/></w:tabs></w:pPr>
//     <m:oMathPara><m:oMathParaPr><m:jc m:val="left"/></m:oMathParaPr>...
//
// - the alignment of its display equations: the equation's own m:jc wins
//   over the paragraph's w:jc (Word sets a display equation left through
//   m:jc and leaves w:jc alone); without either it is centred, Word's
//   default; the paragraph style is not consulted;
// - whether its own tab list has a right-aligned stop (the stop that pushes
//   an equation number to the margin); stops from the style are not seen;
// - the explicit size of its math runs (m:r/w:rPr/w:sz), most common first.
// Namespace mq::engine::samplers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "docx/xml.h"

namespace mq::engine::samplers {

struct MathJcAlias {
    std::string_view value;  // m:jc/@m:val, trimmed and lower-cased
    std::string_view alignment;
};

// m:jc values to alignment words; other values pass through unchanged.
inline constexpr MathJcAlias MATH_JC_ALIASES[] = {
    {"center", "center"},
    {"centergroup", "center"},
    {"left", "left"},
    {"right", "right"},
};

// The first non-empty m:jc/@m:val of the direct m:oMathPara children
// (through MATH_JC_ALIASES), else the paragraph's own w:jc: "left"/"start"
// give "left", "right"/"end" give "right", anything else or none "center".
std::string eq_display_alignment(const docx::Element& p_el);

// True when the paragraph's own w:pPr/w:tabs has a w:tab whose w:val is
// "right" or "end" (trimmed, any case). The position is not examined.
bool eq_has_right_tab_stop(const docx::Element& p_el);

// The most common explicit size, in points with one decimal, of the math
// runs at any depth (first met on a tie); nullopt when none carries one.
// A w:sz that is not a number, or out of range, is passed over.
std::optional<double> eq_math_size_pt(const docx::Element& p_el);

}  // namespace mq::engine::samplers

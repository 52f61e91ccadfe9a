// Alignment, space before and after, and line spacing of display equations
// (equation_paragraphs.h), in the body and in table cells alike. Alignment
// goes where Word takes it from, the m:jc of each m:oMathPara,
//   <m:oMathPara><m:oMathParaPr><m:jc m:val="left"/></m:oMathParaPr>...
// never the paragraph's own w:jc, which Word keeps when it realigns an
// equation. Spacing and line spacing are the paragraph's own w:spacing.
// Each writer compares first and returns the number of paragraphs changed.
#pragma once

#include <string_view>

#include "core/value.h"
#include "docx/document.h"

namespace mq::engine::fixer {

// `want` exactly "center" or "left" ("centerGroup" reads as "center");
// anything else writes nothing and gives 0.
int apply_equation_alignment(const docx::Document& doc, std::string_view want);

// Space before and after in points; a none value leaves that side alone.
// A failure on one side of one paragraph is passed over.
int apply_equation_spacing(const docx::Document& doc, const Value& before_pt, const Value& after_pt);

// Line spacing as a multiple (w:line in 240ths, w:lineRule "auto"); a value
// that is not a positive number gives 0.
int apply_equation_line_spacing(const docx::Document& doc, const Value& sp);

}  // namespace mq::engine::fixer

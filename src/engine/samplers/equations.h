// The layout of every paragraph that holds Office Math: display or inline,
// alignment, size, spacing, line spacing, and where its number stands.
//
// One record per paragraph with at least one m:oMathPara (display) or
// m:oMath (inline) as a direct child of its w:p, in the order of the
// paragraph walk (paragraph_walk.h): the body paragraph list first, then
// the table-cell paragraphs, so equations in one-row layout tables are
// sampled once each and numbered after all others. The math text (m:t) is
// never read; the ordinary text only to recognise a lone number:
//
//   <w:p><w:pPr><w:tabs><w:tab w:val="right" w:pos="9360"/></w:tabs></w:pPr>
//     <m:oMathPara>...</m:oMathPara><w:r><w:tab/><w:t>(1)</w:t></w:r></w:p>
//   -> display, number_text "(1)", number_by_tab, number_at_right
//
// Namespace mq::engine::samplers.
#pragma once

#include <vector>

#include "docx/document.h"
#include "engine/profile/sampler_records.h"

namespace mq::engine::samplers {

// A paragraph text that is nothing but an equation number: "(1)", "[3]",
// "(2.1)", "(2-1a)", "( 3 )".
inline constexpr const char* EQ_NUMBER_ONLY_RE =
    R"(^[\s\u00a0]*[\(\[]\s*\d+(?:\s*[.\-\u2013]\s*\d+)*\s*[a-zA-Z]?\s*[\)\]][\s\u00a0]*$)";

// The samples in walk order, "index" counting from 1. Unreadable texts,
// spacing, line spacing and alignment give their defaults for that record;
// an error of the probes reaches the caller.
std::vector<EquationSample> sample_equations(docx::Document& doc);

}  // namespace mq::engine::samplers

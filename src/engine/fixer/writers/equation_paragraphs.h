// Display equations as the equation writers see them: a paragraph of the
// body or of a table cell (nested tables included) with an m:oMathPara as a
// direct child of its w:p,
//   <w:p><m:oMathPara><m:oMath>...</m:oMath></m:oMathPara></w:p>
// the same test by which the check counts display equations. A paragraph
// with only inline m:oMath is not one; neither is an m:oMathPara nested in
// a hyperlink or content control, or one in a header, footer or text box.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "docx/document.h"

namespace mq::engine::fixer {

// (paragraph, its w:p) of every display-equation paragraph, in the order of
// the all-paragraph walk: body first, then table cells. Listed afresh on
// every call; a paragraph that cannot be read is left out. Never writes.
std::vector<std::pair<docx::Paragraph, docx::Element>> eq_display_paras(const docx::Document& doc);

// The width of one text column of the last section in twips: page width
// less the left and right margins and a gutter beside the left margin,
// divided by w:cols/@w:num when above 1 (the gap between columns not subtracted); none
// without a section, a missing or unreadable value, or a width not above 0.
std::optional<int> eq_text_width_twips(const docx::Document& doc);

}  // namespace mq::engine::fixer

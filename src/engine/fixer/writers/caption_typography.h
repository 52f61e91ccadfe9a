// APA caption typography: a label line that holds only the label and its
// number ("Table 1", "Figure 2.") set bold, and the title line right under
// it set italic, as direct w:b and w:i of their runs:
//
//   <w:p>Table 1</w:p>            label: bold
//   <w:p>Results by Group</w:p>   title: italic
//   <w:tbl>...</w:tbl>
//
// A title is the paragraph right below the label in the body, when the
// caption locator takes it for the title line of that caption (not empty,
// not a caption itself, short); a label with a table or an empty line
// right below it has no title, so the text after the table stays as it is.
// Runs that are blank or anchor a comment are skipped; fonts and sizes are
// not touched, and nothing is ever switched off.
#pragma once

#include "core/value.h"
#include "docx/document.h"
#include "engine/fixer/common/types.h"

namespace mq::engine::fixer {

// "changed", "labels" (label runs made bold), "titles" (title runs made
// italic). A false flag leaves its half alone; where `only` is given, only
// the labels among it (and their titles) are written.
Map apply_caption_typography(const docx::Document& doc, bool label_bold, bool title_italic,
                             const ElementSet* only = nullptr);

}  // namespace mq::engine::fixer

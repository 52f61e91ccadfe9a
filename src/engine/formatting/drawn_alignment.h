// Where the page draws a short line: a line written flush left (or
// justified, which a single line draws flush left) whose left indent puts
// its text about the middle of its column is drawn centred, as an author
// centres a heading by moving it in with the ruler:
//
//   column 3.56" wide, "1. INTRODUCTION" set in by 1.65"   -> centred
//   column 3.56" wide, "Method" set in by 0.5"              -> left
//
// The column is the one of the paragraph's section (the first column's
// width where they differ); the text's width is estimated from its
// characters and size. Any other paragraph reads as its alignment is
// written (effective_para_alignment).
#pragma once

#include <string>

#include "docx/paragraph.h"

namespace mq::engine::formatting {

// "center" for a short line drawn about its column's middle by its left
// indent, else effective_para_alignment. Never fails.
std::string drawn_para_alignment(const docx::Paragraph& para);

}  // namespace mq::engine::formatting

// Writing a line-spacing multiple on a paragraph's own w:spacing.
#pragma once

#include <cstdint>

#include "docx/paragraph.h"

namespace mq::engine::fixer {

// w:line = `line` (240ths of a line) and w:lineRule="auto" on the first
// w:spacing of the own w:pPr, both created at their schema place where
// missing; the other attributes of w:spacing stay.
void write_auto_line(const docx::Paragraph& para, std::int64_t line);

}  // namespace mq::engine::fixer

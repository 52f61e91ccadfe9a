// The heading block an MLA paper opens with (name, instructor, course and
// date on lines of their own above the title) takes the paper's line
// spacing: MLA spaces the whole paper alike, its first lines too.
//
//   <w:p><w:pPr/><w:r><w:t>Jane Doe</w:t></w:r></w:p>
//   -> <w:p><w:pPr><w:spacing w:line="480" w:lineRule="auto"/></w:pPr>…
#pragma once

#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::fixer {

// The heading block above the title at `title_index` of `paras` (the body
// paragraph list): the paragraphs with text before it, at most eight, each
// a short line (under 100 characters); none where a longer paragraph, a
// heading or a page break stands before the title. Never fails.
std::vector<docx::Paragraph> heading_block_lines(const std::vector<docx::Paragraph>& paras, long long title_index);

// Gives each line the auto line spacing `multiple` where Word draws
// another; the lines written, in order. A line that cannot be read or
// written is left. Never fails.
std::vector<docx::Paragraph> space_heading_block(const std::vector<docx::Paragraph>& lines, double multiple);

}  // namespace mq::engine::fixer

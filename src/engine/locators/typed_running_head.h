// A running head typed into the body. Documents converted from PDF often
// carry the header line of each page a second time, as the first paragraph
// after each new-page section break:
//
//   <w:p><w:pPr><w:sectPr>..</w:sectPr></w:pPr></w:p>
//   <w:p><w:r><w:t>A NOVEL TEACHER EVALUATION MODEL </w:t></w:r><w:r><w:tab/></w:r></w:p>
//   <w:p><w:pPr><w:pStyle w:val="Heading2"/></w:pPr><w:r><w:t>References</w:t></w:r></w:p>
//
// On the page that line stands where the header does, above the page's
// content, so the heading under it still opens the page. Only a line whose
// text is, letter for letter, the text of a header its section shows counts:
// a title or a sentence that merely resembles the running head is content.
#pragma once

#include "docx/paragraph.h"

namespace mq::engine::locators {

// True when the body paragraph's text (white space runs read as one space,
// trimmed, not empty) equals the field-free text of one of the headers of
// its section (main, first page, even page). Never raises: an unreadable
// paragraph or header counts as no match.
bool is_typed_running_head(const docx::Paragraph& para);

}  // namespace mq::engine::locators

// Where in a header the fix may write, and how a running-head line keeps
// its page number at the right margin.
//
// A paragraph in a frame (w:framePr, where old page numbers often sit) is
// placed by its frame, not by the text, and a paragraph holding a picture
// or a text box moves that picture when it is realigned: neither takes a
// page number or a running head. Header styles bring their own centre and
// right tab stops (4680 and 9360 twips in Word's "Header"), so on a page
// of another text width "TITLE<tab>PAGE" would stop at the centre:
//
//   <w:tabs><w:tab w:val="clear" w:pos="4680"/><w:tab w:val="clear"
//           w:pos="9360"/><w:tab w:val="right" w:pos="9026"/></w:tabs>
#pragma once

#include <cstdint>
#include <optional>

#include "docx/paragraph.h"
#include "docx/section.h"

namespace mq::engine::fixer {

// True when the paragraph is in a frame of its own.
bool is_framed(const docx::Paragraph& para);

// True when the paragraph holds a drawing, a picture, an object, a text
// box or other alternate content anywhere.
bool holds_picture(const docx::Paragraph& para);

// Neither framed nor holding a picture: a page number or a running head
// may be written into it.
bool is_free_paragraph(const docx::Paragraph& para);

// Makes `pos` (twips) the paragraph's one right tab stop: its own centre
// and right stops elsewhere go, and those of its style chain are cleared
// with a "clear" stop. A right stop already at `pos` stays.
void keep_one_right_tab(docx::Paragraph& para, std::int64_t pos);

// The paragraph of a header whose only content is a page field standing
// alone on its line (no other text, field, picture or table anywhere in
// the header), or nullopt.
std::optional<docx::Paragraph> lone_page_number(const docx::HeaderFooter& part);

}  // namespace mq::engine::fixer

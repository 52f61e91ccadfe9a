// Whether the text after the title page, the abstract heading and the body
// after the abstract start on a new page, through the paragraph's own
// page-break-before property only:
//
//   on   <w:pageBreakBefore/>            (an existing w:val removed)
//   off  <w:pageBreakBefore w:val="0"/>  (written only over an "on")
//
// A typed page break (w:br w:type="page") belongs to the author's text and
// is never touched, and no paragraph or character is added; where such a
// break (or another written one) already starts the page, no second break
// is written, since the two together draw a blank page.
// The paragraphs written are the ones the reader inspects: the one right
// after the whole front-matter block (never one inside it), and the one
// right after the abstract block (its keywords line included).
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/value.h"
#include "docx/document.h"
#include "docx/paragraph.h"

namespace mq::engine::fixer {

// The paragraph's own property set to `want` where it reads otherwise
// (absent reads off; an unreadable w:val reads off). True when written.
bool set_page_break_before(const docx::Paragraph& para, bool want);

// The one writer of "this paragraph starts a new page" (`want` true) or
// "it does not", for every step of the fix, reading breaks as Word does
// (locators::page_break_written_at): no break is written where one already
// starts the page (a style's page-break-before, a typed break, a new-page
// section break), and a break the paragraph's style chain makes is switched
// off by the paragraph's own property. Typed breaks are the author's text
// and are never touched. Under a frame, which Word and LibreOffice draw
// with the paragraph after it, the break is a page-break run opening that
// paragraph, so the frame stays on the page above. True when written.
bool write_new_page(const std::vector<docx::Paragraph>& paras, std::size_t i, bool want);
// The same for a paragraph of the body, found among the body's paragraphs;
// a paragraph outside the body (a table cell) reads only its own breaks.
bool write_new_page(const docx::Paragraph& para, bool want);

// The last body index of the front matter that opens the paper (the title
// page's lines and everything under them that belongs to it); none without
// a title page.
std::optional<int> tp_block_last_index(const docx::Document& doc);

// "changed", "new_page", "anchor" (the index written, or none). A write
// adds its comment on that paragraph.
Map apply_title_page_new_page(docx::Document& doc, bool new_page);
Map apply_text_new_page(docx::Document& doc, bool new_page);

// For a title page that the paper as read kept on its own page only by
// flow (empty paragraphs and spacing pushed the text after it down to the
// next page): a written break where that page begins by the estimated
// heights (two empty paragraphs, the estimate's error, before the first
// one that overflows the first page, else the text), so that a fix
// changing what fills the page cannot carry the text up onto it. Nothing
// is written where a break is written already.
// The record as apply_title_page_new_page's, with a "reason" on a write.
Map apply_title_page_flow_break(docx::Document& doc);

// The abstract heading's own property; no comment. True when written.
// A break goes where the abstract's page begins: over the headings that
// head it from above (locators::page_top_for), never inside the title page.
bool apply_abstract_new_page(const docx::Document& doc, bool new_page);

}  // namespace mq::engine::fixer

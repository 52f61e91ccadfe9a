// Does a paragraph start a new page? A document can say so in four ways,
// tried in this order:
//   1. the paragraph's own w:pPr holds w:pageBreakBefore (styles are not
//      consulted);
//   2. a run holding <w:br w:type="page"/> comes before the run that holds
//      the paragraph's first text;
//   3. a w:lastRenderedPageBreak comes before the paragraph's first
//      non-blank w:t (Word's trace of its last layout);
//   4. the previous paragraph holds a page break anywhere.
// A column break (<w:br w:type="column"/>) in a section of one column is a
// page break too: Word carries the text after it to the next page.
// Runs are found at any depth (hyperlinks, insertions, fields, content
// controls). Every test only reads, never raises, and answers false when it
// finds no evidence or cannot read the paragraph. An empty paragraph handle
// stands for "no paragraph".
#pragma once

#include <cstddef>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::locators {

bool para_page_break_before(const docx::Paragraph& para);       // signal 1
bool para_starts_with_page_break(const docx::Paragraph& para);  // signal 2
bool para_rendered_at_page_top(const docx::Paragraph& para);    // signal 3
bool para_ends_with_page_break(const docx::Paragraph& para);    // signal 4
// A page break with no text after it: the next paragraph starts a page. A
// break that opens the paragraph's text starts its own page instead, and
// one inside the text breaks the paragraph itself.
bool para_breaks_page_after_its_text(const docx::Paragraph& para);

// True when `cur_para` starts a new page by signal 1, 2 or 3, or
// `prev_para` (the body paragraph before it) holds a page break. Either may
// be empty; both empty gives false. Serves every heading and block that must
// begin a page, not only the references.
bool reference_starts_new_page(const docx::Paragraph& prev_para, const docx::Paragraph& cur_para);

// Page-break-before as Word applies it: the paragraph's own property, else
// the first style of its chain (its style and the styles that one is based
// on) that writes it; false when none does.
bool page_break_before_in_effect(const docx::Paragraph& para);

// The one reading of "a break the document writes starts a page at
// paragraph `i`" of the body paragraph list, for every new-page question of
// the check and the fix: page-break-before in effect on it, a page break
// (or a column break in a one-column section) before its text, a page break
// or the end of a section followed by one on a new page in the paragraph
// above it or in the empty paragraphs between, page-break-before on such an
// empty paragraph, a running head typed at the page's top above it; for an
// empty paragraph also a page break it holds itself or one that starts the
// text after it. Estimated flow and w:lastRenderedPageBreak never count. A
// break written there too would draw a blank page. Only reads; false for an
// index past the list.
bool page_break_written_at(const std::vector<docx::Paragraph>& paras, std::size_t i);

}  // namespace mq::engine::locators

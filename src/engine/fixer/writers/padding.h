// Empty paragraphs an author typed under the text of a page, before the
// break that ends it, or under the last line of the text, draw nothing
// where the author left them: they only fill the rest of the page. Once a
// fix moves the lines (spacing, line spacing, sizes, margins), the same
// paragraphs can run over the page's foot and draw a page of their own,
// empty, before the break or at the end of the paper. A careful editor
// takes them out; the break that ends the page stays where it is.
//
// An empty paragraph is such padding only when it is plain: a body
// paragraph with no text but white space, no picture, field, break,
// bookmark (Word's own "_GoBack" aside), comment mark, numbering (not
// numbering switched off by w:numId 0), border,
// shading, frame, page-break-before or section end. A run of them is taken
// out when it stands right under text, a table or a picture, and right
// above
//   - a paragraph that opens a new page by a break of its own
//     (page-break-before in effect, or a page break before its text, as a
//     paragraph holding only a typed page break does; not a heading whose
//     page a break above the headings over it opened), or a block content
//     control (a bibliography) whose first paragraph does,
//   - an empty paragraph that ends a section followed by one on a new page,
//   - or the end of the body (under a table, one empty paragraph stays, as
//     a body never ends in a table).
// A paragraph of nothing but soft line breaks is padding too.
// Empty paragraphs at the top of a page (under a page break) are the
// author's space there and stay.
#pragma once

#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/fixer/common/types.h"

namespace mq::engine::fixer {

struct PaddingRemoved {
    // The text the padding stood under; where that is a table, the
    // paragraph under the padding (the break, or the one left at the end).
    docx::Paragraph anchor;
    int count = 0;          // empty paragraphs taken out
    bool at_end = false;    // under the end of the text, not before a break
};

// True when the paragraph is plain padding (the list above).
bool is_plain_empty_paragraph(const docx::Paragraph& para);

// The headings an author began a page with by padding alone: three or more
// plain empty paragraphs under text fill the page above, no break is
// written there, and by the estimated heights the heading opens the next
// page (in a section of one column: the estimate knows no columns). Read
// on the paper as its author left it, before any write: once
// the lines move, the padding no longer ends that page where it did, and
// a page break before the heading keeps it on its page.
std::vector<docx::Paragraph> headings_paged_by_padding(const docx::Document& doc);

// Takes out each run of padding before a page break or at the end of the
// body, leaving the paragraphs in `keep` (and every run holding one of
// them). The runs taken out, in document order.
std::vector<PaddingRemoved> remove_padding_before_breaks(docx::Document& doc, const ElementSet& keep);

// A body paragraph of nothing but a page break: runs holding a page break
// and blank text, plain properties (no section end), bookmarks.
bool is_lone_page_break(const docx::Paragraph& para);

// A body paragraph that holds nothing but a page break draws a blank page
// when the moved lines carry it to the top of a page: the break then ends
// an empty page of its own. Each such paragraph (not one in `keep` or
// under one of them, not one ending a section) followed by a paragraph that draws text or a
// picture, and has no page-break-before in effect, is taken out, and that
// paragraph gets page-break-before: its page begins where it did, and no
// page is drawn empty. The paragraphs that now carry the break, in order.
std::vector<docx::Paragraph> move_lone_page_breaks(docx::Document& doc, const ElementSet& keep);

// A body paragraph that only ends a section: empty, its runs blank, plain
// but for its w:sectPr (no heading, numbering, page break, border, frame).
bool is_lone_section_end(const docx::Paragraph& para);

// An empty paragraph that only ends a section, right under a paragraph of
// text, draws a blank page when the moved lines carry it alone onto a new
// page and the next section begins another one. Each such paragraph (not
// one in `keep` nor under one of them) whose next section starts on a new
// page gives its section properties to the paragraph above, which then
// ends the section, and is taken out: the sections and their pages stay
// as they were, and no page is drawn empty. The paragraphs that now end
// the sections, in order.
//
// Between such an end and the new page may stand a one-line continuous
// section of an empty paragraph (no header, footer, first-page switch or
// count of its own): it draws nothing and is taken out first. Where a
// paragraph took the end of one, it is added to `emptied` too.
std::vector<docx::Paragraph> move_lone_section_ends(docx::Document& doc, const ElementSet& keep,
                                                    std::vector<docx::Paragraph>* emptied = nullptr);

}  // namespace mq::engine::fixer

// A title page keeps its page.
//
// A title page its author laid out on a page of its own, ended by a
// written break (a page break, page-break-before on what follows, a section
// on a new page), is laid out to the height of that page. A fix that makes
// the page shorter (another paper size, wider margins) or its lines taller
// can push its last lines, or the crest under them, onto the next page,
// alone above the break. Where the page fitted as the author left it and no
// longer does, what the fix added to it gives way first (the title-page
// layout takes back its own spacing, title_page_layout.h); then, here, the
// author's empty paragraphs between the parts of the page under the title,
// one at a time from the longest run of them (each run keeping one; those
// above the title set its place, which the layout measured by them); then
// a picture on the page is made smaller,
// its aspect kept, down to half its size. Heights are the page flow's
// estimates (locators/page_flow.h), the lines of a content control among
// the page's paragraphs (a template's name field) counted with them.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"

namespace mq::engine::fixer {

// The title page's own page in the body paragraph list, [top, end): from
// the page's first paragraph (the paper's first, or the first after a
// written break) to the paragraph the written break after the title page
// starts. None when there is no title page, or when text other than the
// title page's block stands on its page before that break (a note's
// closing lines, which the block's page holds down to the author's break
// under them, excepted).
struct TitlePageSpan {
    std::size_t top = 0;
    std::size_t end = 0;
};
// With `ended_by_flow`, a title page its author's copy set on a page of its
// own by the height of its lines alone, which the fix keeps there by a
// break it writes under it (the empty lines above that break going), spans
// the block's own lines.
std::optional<TitlePageSpan> title_page_span(const docx::Document& doc, bool ended_by_flow = false);

// The span's estimated height as a share of the text height of its page.
double title_page_share(const std::vector<docx::Paragraph>& paras, const TitlePageSpan& span);

// Whether the span's estimated height fits the text height of its page,
// that height taken `share` times. A page its author drew whole may read a
// little over its height by the estimates; measured by the share it read
// at, the copy's page holds as much as the author's did.
bool title_page_fits(const std::vector<docx::Paragraph>& paras, const TitlePageSpan& span, double share = 1.0);

struct TitlePageHeld {
    int empties_removed = 0;      // empty paragraphs taken out
    bool picture_scaled = false;  // a picture made smaller
    bool fits = true;             // the page fits now
    bool changed() const { return empties_removed > 0 || picture_scaled; }
};

// Holds the title page to its page where it no longer fits (by `share`,
// as above). A title page that fits, or that has no span, is left.
TitlePageHeld hold_title_page(docx::Document& doc, double share = 1.0);

}  // namespace mq::engine::fixer

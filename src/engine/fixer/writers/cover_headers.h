// The headers and footers of the cover pages opening the paper stay as
// their author left them: the page-number and running-head writers treat
// only the sections past the cover's own (detail::sections_past_cover).
// Where such a section would write into a part that a cover's section
// shows too (it has no reference of its own, or names the cover's part),
// it is first given a copy of that part of its own; where it shows none
// at all, a new blank one of its own, so that the part made for it is not
// referenced from the cover's section.
//
// A cover that shares its section with the text keeps its page's header and
// footer only where it is exactly the section's first page and that page is,
// or can be made, a distinct one (detail::cover_is_first_page): w:titlePg is
// turned on with copies of what the page showed as its first-page parts, and
// the writers leave those as they are. A longer cover, or one whose section
// has first-page parts of its own that w:titlePg would bring out, is treated
// as the text.
#pragma once

#include <functional>
#include <vector>

#include "docx/document.h"
#include "docx/section.h"

namespace mq::engine::fixer {

// The document's sections past the cover's own, in order; all of them
// without a cover; none when they cannot be read.
std::vector<docx::Section> sections_past_cover_pages(const docx::Document& doc);

// For every section past the cover and every part of `kind` it shows (the
// default one, the first-page one when w:titlePg is on, the even-page one
// when `even_pages`): when that part is also a cover section's, or is
// missing, and `would_write` holds for it (an empty handle for a missing
// one), the section gets one of its own, one copy per cover part shared by
// the sections that showed it. Returns how many parts were made. Nothing
// is made without a cover.
int own_parts_past_cover(docx::Document& doc, docx::HeaderFooterKind kind, bool even_pages,
                         const std::function<bool(const docx::HeaderFooter&)>& would_write);

// The same for the sections from index `first` on, whatever comes before
// them (a cover, or front matter left unnumbered).
int own_parts_from(docx::Document& doc, std::size_t first, docx::HeaderFooterKind kind, bool even_pages,
                   const std::function<bool(const docx::HeaderFooter&)>& would_write);

// Whether the first section past the cover counts its first page as page
// 0 and draws no number there (w:titlePg on, w:pgNumType w:start="0", its
// first-page parts drawing no page number while its default ones do): the
// author's title page, left unnumbered so that the next page reads 1.
bool first_page_counted_as_zero(const docx::Document& doc);

// Whether the first section's first page is the cover's, or a title page
// counted as page 0 (its first-page parts are left as they are); when it is and w:titlePg is still off, it is
// turned on and the section's default header and footer, where it has them,
// are copied as its first-page ones, so the cover looks as it did.
bool give_cover_its_first_page(docx::Document& doc);

}  // namespace mq::engine::fixer

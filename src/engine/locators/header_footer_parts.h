// The header and footer parts that Word renders, and their paragraphs.
//
// A first-page part counts only for a section with a different first page
// (w:titlePg on), an even-page part only when the settings turn on
// different odd and even pages (w:evenAndOddHeaders on): parts the document
// does not enable are never shown, even when they still hold a page number.
// A section without a reference of its own shows the one of the nearest
// earlier section, so a shared part is listed once per section.
//
// Word's page-number gallery wraps the page-number paragraph in a
// block-level content control,
//   <w:ftr><w:sdt><w:sdtContent><w:p>..PAGE..</w:p></w:sdtContent></w:sdt></w:ftr>
// so the paragraphs of a part include those directly inside a top-level
// content control.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "docx/section.h"
#include "docx/xml.h"

namespace mq::engine::locators {

// One rendered header or footer of one section.
struct RenderedPart {
    docx::HeaderFooter part;  // empty when no section up to this one names a part
    std::string kind;         // "header" or "footer"
    std::string scope;        // "main", "first" or "even"
};

// Section by section: header main, header first, header even, footer main,
// footer first, footer even, leaving out the first-page pair without a
// different first page and the even pair without even-page headers. Never
// fails: unreadable sections give an empty list, unreadable settings no even
// parts, an unreadable w:titlePg no first page. The sections before `from`
// (a cover's own, which keep their headers and footers) are left out; what
// the later ones inherit from them still counts.
std::vector<RenderedPart> iter_header_footer_parts(const docx::Document& doc, std::size_t from = 0);

// The part's paragraphs in document order: its root's w:p children and the
// w:p children of the first w:sdtContent of each top-level w:sdt (tables,
// nested content controls and text boxes are not opened), each bound to
// the part. When that walk fails, the layer's own list (direct w:p only);
// when that fails too, the error propagates. Empty for an empty part.
std::vector<docx::Paragraph> part_paragraphs(const docx::HeaderFooter& part);
// The same walk over a bare w:hdr / w:ftr element, its paragraphs bound to `part`.
std::vector<docx::Paragraph> part_paragraphs(const docx::Element& root, docx::Part* part);

// The paragraphs whose text the part shows: those of part_paragraphs and,
// in their place, the paragraphs of its tables' cells (nested tables and
// content controls inside a table opened; text boxes not). A header often
// lays out its text in a one-row table. When the walk fails, part_paragraphs.
std::vector<docx::Paragraph> header_text_paragraphs(const docx::HeaderFooter& part);

// Only the paragraphs of the part's tables' cells (nested tables opened),
// in order; none when the walk fails. Where a header lays out a page-number
// field in a table cell, Word shows that field as the page number.
std::vector<docx::Paragraph> header_cell_paragraphs(const docx::HeaderFooter& part);

}  // namespace mq::engine::locators

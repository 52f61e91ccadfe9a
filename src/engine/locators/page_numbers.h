// Page number and running head, read from the header and footer parts that
// Word renders (iter_header_footer_parts).
//
// - A field beats a typed number: once any rendered part holds a
//   page-number field, position and alignment come from a field.
// - The header beats the footer: a header field replaces a recorded footer
//   field, since "top-right" means the header's upper right corner.
// - A field in a left-aligned paragraph pushed to the right margin by a
//   right tab stop counts as right-aligned: the APA professional header is
//   one paragraph "SHORT TITLE<tab>PAGE" that must stay left-aligned.
// - The running head is the field-free text of the main headers, so the
//   page digits never count towards its length. A header's text includes
//   its table cells, and each section's header is also kept on its own:
//   a page shows one section's header, not all of them joined.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/profile/profile.h"

namespace mq::engine::locators {

// Whether the paragraph's first complex field is pushed right by tabs: at
// its first field begin, at least one tab character before it and a "right"
// tab stop on the paragraph or along its style chain, or at least two tab
// characters, unless those tabs, at the default stops after the text before
// them, carry the field past `text_width` (where Word starts it on the next
// line; 0 leaves that test out). False without any field begin (a
// w:fldSimple, say). Gathering tab stops never fails; a failure while
// walking the runs propagates.
bool page_field_pushed_right_by_tab(const docx::Paragraph& para, docx::Emu text_width = 0);

// The alignment of the paragraph's page-number field as drawn: a
// positional tab (w:ptab) right before the field aligns it as its
// w:alignment says ("left", "center", "right"); else "right" when the
// right-tab rule holds; else the paragraph's effective alignment ("left",
// "center", "right", "both"). A framed paragraph (w:framePr) placed by
// w:xAlign "left", "center" or "right" has that alignment, whatever its
// text's own. `text_width` as above.
std::string page_number_alignment(const docx::Paragraph& para, docx::Emu text_width = 0);

// A new record from every rendered part in listing order, the sections
// before `from` (a cover's own) left out. Parts whose paragraphs cannot be
// listed are skipped; other failures propagate.
PageNumberInfo read_page_number_info(const docx::Document& doc, std::size_t from = 0);

// Whether the first page shows no page number because the first section
// has a different first page (w:titlePg), or is a section of its own with
// more sections after it (a title page set apart by a section break),
// whose header and footer on that page hold neither a page-number field
// nor a typed number (or are not there at all). With `from`, the first page of section `from` (the first past a
// cover's own sections) is the one judged. False when the section cannot
// be read.
bool first_page_without_page_number(const docx::Document& doc, std::size_t from = 0);

struct HeaderFooterInfo {
    std::string header_text;  // the running head, "" when no main header holds text
    bool page_number_present = false;
    std::optional<bool> page_number_right_aligned;  // nullopt without a page number
    std::vector<std::string> section_texts;         // each section's main header text, "" when blank
    friend bool operator==(const HeaderFooterInfo&, const HeaderFooterInfo&) = default;
};

// The field-free text of each section's main header (its paragraphs, table
// cells included, joined by one space), one entry per section in order; a
// header shared through linking gives the same text to every section that
// shows it. Parts whose paragraphs cannot be listed are skipped. The
// sections before `from` are left out.
std::vector<std::string> main_header_texts(const docx::Document& doc, std::size_t from = 0);

// The main headers' texts joined by one space (the blank ones left out),
// the page-number flags, and the text of each section's main header, the
// sections before `from` left out.
HeaderFooterInfo read_header_footer_info(const docx::Document& doc, std::size_t from = 0);

}  // namespace mq::engine::locators

// The table of contents, found from positive signals only: a paragraph in a
// table-of-contents style ("TOC1", "toc 2"), a hyperlink to a "_Toc"
// bookmark, or a field instruction that points at a "_Toc" bookmark or is
// the TOC field itself. A typed list of lines ending in page numbers is not
// a table of contents here. Everything only reads the document.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "engine/profile/profile.h"

namespace mq::engine::locators {

// Where the table of contents lies, as body paragraph indices.
struct TocLocation {
    std::optional<int> heading;  // the title paragraph, when one was found
    std::vector<int> entries;    // every entry paragraph, ascending, never empty
    friend bool operator==(const TocLocation&, const TocLocation&) = default;
};

// The w:styleId of the paragraph's style (w:pStyle, else the default
// paragraph style), trimmed and lower-cased; "" without a style or id, and
// on any failure.
std::string style_id_of(const docx::Paragraph& para);

// The entry level: the digit of a style id "toc<digit>" (0 to 9) or of the
// style name "toc <digit>" (Word localises the id, not the name); else 1
// for a hyperlink whose w:anchor begins with "_Toc" or a w:instrText that,
// upper-cased, contains "_TOC"; else 1 for a paragraph holding the TOC
// field's own instruction (trimmed, it begins with "TOC") whose text ends
// in a page number; else nullopt (also on any failure). The paragraph a
// contents field merely begins in (a title, an empty line) is no entry.
std::optional<int> toc_entry_level(const docx::Paragraph& para);
// True for one of the marks above: a hyperlink to a "_Toc" bookmark or a
// table-of-contents field instruction.
bool marks_toc_entry(const docx::Element& e);
// Stores, for toc_entry_level of the paragraph as it stands, whether a walk
// that read its runs for other answers found such a hyperlink or field
// instruction in it.
void remember_toc_marker(const docx::Paragraph& para, bool marker);

// True for a paragraph in the "TOCHeading" style (any text, any letter case
// of the id); otherwise false for an entry; otherwise whether the trimmed
// text is "Table of Contents", "Contents", 目录, 目次 or 目錄 (any case), or
// the title of a list of figures, tables or illustrations ("List of
// Figures", "Table of Illustrations", 图目录, 表目录): no heading of the
// text. The title detect_toc finds is the contents' alone.
bool is_toc_heading(const docx::Paragraph& para);
// The same, given the paragraph's toc_entry_level already worked out.
bool is_toc_heading(const docx::Paragraph& para, std::optional<int> entry_level);

// Every entry of the body (a paragraph with an entry level, or a paragraph
// inside the TOC field whose text ends in a page number), and the title among the four paragraphs just
// above the first entry (nearest first, blank ones counted). Nullopt without
// an entry or when the paragraphs cannot be listed.
std::optional<TocLocation> detect_toc(const docx::Document& doc);

// Writes toc_detected, toc_entry_count (the body's entries and those of a
// table of contents in a content control, empty lines in an entry style left
// out), toc_heading_text, the title's space before and after, and the most
// frequent entry space before and after of those entries
// (an unknown value counted as 0.0, ties to the first seen). Leaves the
// profile alone without a table of contents.
void sample_toc(const docx::Document& doc, DocumentProfile& prof);

}  // namespace mq::engine::locators

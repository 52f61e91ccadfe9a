// The formatting of single reference entries: font, size and line spacing
// of an entry, its space before and after, and the test for a run that
// carries nothing but a page break (taken out of the reference heading when
// the list must not start on a new page).
//
//   "Times New Roman", 12 pt, double spacing on <w:p><w:r><w:t>Smith</w:t></w:r></w:p>
//   -> <w:p><w:pPr><w:spacing w:line="480" w:lineRule="auto"/></w:pPr>
//        <w:r><w:rPr><w:rFonts (all four slots)/><w:sz w:val="24"/></w:rPr>...
//
// Written as direct formatting; every value is compared as it will be
// stored before it is written (11.25 pt is stored as 11 pt and then found in
// place), so a second fix of a fixed entry writes nothing. The font and the
// space before and after are compared with what Word shows (a run whose
// style already shows the font, a side that already shows 0 pt, gets
// nothing); the line spacing with the entry's own value. Only the direct
// runs of the paragraph are formatted, never comment-mark runs; runs inside
// hyperlinks keep their own formatting.
#pragma once

#include <optional>
#include <string_view>

#include "docx/paragraph.h"

namespace mq::engine::fixer {

// Font (nullopt or "" leaves it), size in points (nullopt or 0 leaves it)
// and line spacing as a multiple (nullopt leaves it; 0 is a value). A write
// that fails leaves that one property as it was. True when anything was
// written.
bool format_reference_entry(const docx::Paragraph& para, std::optional<std::string_view> font,
                            std::optional<double> size_pt, std::optional<double> line_spacing);

// Space before and after in points, each side only when given; the side's
// line-unit attribute is removed first (a removal counts). True when
// anything was removed or written.
bool apply_entry_spacing(const docx::Paragraph& para, std::optional<double> before_pt,
                         std::optional<double> after_pt);

// True when the run shows no text, holds a w:br of type "page", and holds
// nothing besides breaks, tabs, carriage returns, rendered page-break marks
// and text elements (so removing it loses only the break). Never fails.
bool is_page_break_only(const docx::Run& run);

}  // namespace mq::engine::fixer

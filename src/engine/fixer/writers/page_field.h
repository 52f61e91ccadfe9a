// The automatic page number of headers and footers: one run holding a whole
// complex PAGE field,
//   <w:r><w:fldChar w:fldCharType="begin"/>
//        <w:instrText xml:space="preserve"> PAGE  \* MERGEFORMAT </w:instrText>
//        <w:fldChar w:fldCharType="separate"/><w:t>1</w:t>
//        <w:fldChar w:fldCharType="end"/></w:r>
// and the rewrite of a page number typed by hand ("Page 1", "- 1 -",
// "第 1 页") into the same words around such a field. That rewrite is the one
// place where these writers change characters of the paper; it takes out
// only the runs that hold the typed characters, so a logo, a text box or
// another field in the same paragraph stays where it is.
#pragma once

#include <optional>
#include <string>

#include "docx/paragraph.h"
#include "docx/units.h"

namespace mq::engine::fixer {

// The instruction written into every PAGE field (22 characters).
inline constexpr const char* PAGE_FIELD_INSTRUCTION = " PAGE  \\* MERGEFORMAT ";

// Appends a PAGE field run (no w:rPr, cached result "1") as the last child of
// the paragraph and returns it. Existing content is neither read nor
// changed, so two calls give two fields.
docx::Run write_page_field(docx::Paragraph& para);

// Gives a new run the carried formatting of the run it replaces: the font
// name into w:ascii and w:hAnsi, and into w:cs and w:eastAsia only where the
// run has none; w:sz as the integer part of points x 2 (no w:szCs); w:b bare
// for true, w:val="0" for false. A none value writes nothing, so three nones
// leave the run without a w:rPr.
void restore_run_fmt(docx::Run& run, const std::optional<std::string>& name, std::optional<docx::Emu> size,
                     std::optional<bool> bold);

// When the paragraph's text is a typed page number (detect_static_page_number),
// replaces the runs holding it by its prefix, a PAGE field and its suffix,
// each in the formatting of the first run with visible text, at the place of
// the first replaced run; returns true. Runs holding a drawing, a picture,
// an object or a text box, and the runs of any complex field, stay; only
// their typed characters go. False, with nothing changed, otherwise.
bool replace_static_page_number(docx::Paragraph& para);

}  // namespace mq::engine::fixer

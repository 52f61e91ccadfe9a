// The format of one heading paragraph, attribute by attribute, as a
// HeadingFormatSample: each attribute read at the most specific level that
// sets it (the runs, the paragraph, its style, a default), the number prefix
// and the capitalisation inferred from the text.
//
//   alignment            as Word renders it (own, style chain, document defaults); "left"
//   bold, italic         the non-blank runs' own w:b / w:i when they agree,
//                        else the style's own value; else nullopt; bold
//                        or italic that no run sets then as the runs' character
//                        styles and the paragraph's style chain draw it,
//                        false (Word's default) where no level sets it
//   size_pt              largest run size, else the style's own size
//   font_family          first run font, else the style chain's, else the
//                        document default (theme fonts resolved)
//   indent, indent_in    left indent when > 0, else first-line indent when > 0,
//                        both as Word renders them (numbering level included)
//   uppercase            no lower-case letter (nullopt without letters)
//   page_break_before    the paragraph's own w:pageBreakBefore only
//   number_prefix        "number", "number_paren", "roman", ... from the text
//   space_*_pt, line_spacing  as the spacing and line-spacing resolvers give
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/value.h"
#include "docx/formats.h"
#include "docx/paragraph.h"
#include "engine/formatting/effective.h"
#include "engine/profile/profile.h"

namespace mq::engine::formatting {

// Samples one heading paragraph; `fonts` are the document's theme and
// default fonts (DocumentFonts::of when not given). Errors while reading the
// style's bold, italic or size and the page-break setting are absorbed;
// other read errors of the layer reach the caller. The document is not
// changed.
HeadingFormatSample sample_heading_format(const docx::Paragraph& para, const DocumentFonts& fonts);
HeadingFormatSample sample_heading_format(const docx::Paragraph& para);

// The number-prefix kind of a heading text ("1.2 Scope" -> "number",
// "3) Method" -> "number_paren", "IV. Results" -> "roman", "A. Overview" ->
// "upper_letter", "iii. Notes" -> "lower_roman", "b) Data" and "(c) Data" ->
// "lower_letter"), or nullopt. Every form needs white space after the prefix.
// The number-prefix kind of the number Word draws before the paragraph
// through its list numbering ("%1." in decimal: "number", upper roman:
// "roman", ...); nullopt without a drawn number.
std::optional<std::string> drawn_number_prefix(const docx::Paragraph& para);
std::optional<std::string> detect_number_prefix(std::string_view text);

// The sample as a mapping of its thirteen keys in field order, nullopt values
// as none; no key is ever left out.
Value to_dict(const HeadingFormatSample& sample);

}  // namespace mq::engine::formatting

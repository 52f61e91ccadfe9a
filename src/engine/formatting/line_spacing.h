// Line spacing as a multiple of single spacing, as Word renders it.
//
// The value comes from the first of: the paragraph's own w:pPr, each style of
// its style chain, an optional default format of the caller, and the
// document defaults (w:docDefaults/w:pPrDefault), that writes a readable
// line; 1.0 when none writes one.
//
//   <w:spacing w:line="480"/>                        -> 2.0
//   <w:spacing w:line="276" w:lineRule="auto"/>      -> 1.15
//   <w:spacing w:line="400" w:lineRule="exact"/>     -> 1.45 at 12 pt (20 pt over a 13.8 pt line)
//   <w:spacing w:line="11.4pt" w:lineRule="auto"/>   -> 0.95 (228 twips in 240ths of a line)
//
// An exact height is drawn as the points it sets whatever the text, so it
// stands for those points over the single line of the paragraph's size
// (SINGLE_LINE_EM times the size of its text, its style chain's, the
// document default's, else 10 pt); an at-least height the same, never less
// than single. An unreadable value (a w:line that does not parse, a
// w:lineRule other than "auto", "exact", "atLeast") makes its one format
// count as writing nothing.
#pragma once

#include <optional>
#include <string>

#include "docx/formats.h"
#include "docx/paragraph.h"

namespace mq::engine::formatting {

// Word's single line for the common text fonts, as a multiple of the size.
inline constexpr double SINGLE_LINE_EM = 1.15;

// The multiple the paragraph renders: 3 decimals when read as a multiple, 2
// when converted from points, 1.0 when nothing is written anywhere. `doc_pf`
// is an optional last format before the document defaults (an empty
// format: none). Never fails on unreadable values.
std::optional<double> line_spacing_of_para(const docx::Paragraph& para,
                                           const docx::ParagraphFormat& doc_pf = docx::ParagraphFormat());

// The multiple written in one format (of a paragraph, a style or the document
// defaults); nullopt when it writes none, writes exact or at-least spacing,
// or cannot be read.
std::optional<double> line_spacing_of(const docx::ParagraphFormat& pf);

// The untouched w:line text of one w:spacing and its w:lineRule text.
struct RawLine {
    std::string line;
    std::optional<std::string> rule;
    friend bool operator==(const RawLine&, const RawLine&) = default;
};

// The first w:spacing with a w:line in the paragraph's own w:pPr, then along
// the style chain, then in the document defaults.
std::optional<RawLine> raw_line_pt(const docx::Paragraph& para);

// A line height written in points ("11.4pt", rule "auto" or none) as the
// multiple Word draws it: its twentieths of a point in 240ths of a line,
// whatever the font size, 2 decimals; nullopt in every other case.
std::optional<double> line_pt_multiple(const docx::Paragraph& para);

}  // namespace mq::engine::formatting

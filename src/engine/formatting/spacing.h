// Space before and after a paragraph.
//
// Spacing: each side comes from the first w:pPr that writes it, in the order
// paragraph, style chain, document defaults (w:docDefaults/w:pPrDefault), so
// a paragraph may take its space before from itself and its space after from
// "Normal"; a side written nowhere is 0.0, what Word renders. On one
// w:spacing the *Lines attributes (hundredths of a line) win over w:before /
// w:after (twentieths of a point, or a value with "pt" or "in"):
//
//   <w:spacing w:before="240" w:beforeLines="50"/>   before = 0.5 x 1.2 x size
//
// A side spaced automatically (w:beforeAutospacing / w:afterAutospacing on,
// as in documents converted from web pages) draws 14 pt whatever value is
// written beside the flag; the flag, too, comes from the first w:pPr of the
// paragraph, its style chain and the defaults that writes it.
//
// Alignment and indents as Word renders them are in effective.h.
#pragma once

#include <optional>
#include <utility>

#include "docx/formats.h"
#include "docx/paragraph.h"
#include "docx/units.h"
#include "docx/values.h"

namespace mq::engine::formatting {

// The height of one line as a multiple of the font size.
inline constexpr double LINE_TO_PT = 1.2;

// The size a *Lines value is measured from when none is known.
inline constexpr double DEFAULT_BASE_SIZE_PT = 12.0;

// The space a side spaced automatically draws.
inline constexpr double AUTO_SPACING_PT = 14.0;

struct AutoSpacing {
    bool before = false;
    bool after = false;
    friend bool operator==(const AutoSpacing&, const AutoSpacing&) = default;
};

// Which sides of the paragraph are spaced automatically. Never fails: an
// unreadable element counts as writing no flag.
AutoSpacing auto_spacing_of_para(const docx::Paragraph& para);

struct SpacingPair {
    double before = 0.0;
    double after = 0.0;
    friend bool operator==(const SpacingPair&, const SpacingPair&) = default;
};

struct OptionalSpacingPair {
    std::optional<double> before;
    std::optional<double> after;
    friend bool operator==(const OptionalSpacingPair&, const OptionalSpacingPair&) = default;
};

// Space before and after in points as drawn, 1 decimal each, never absent.
// *Lines values are measured from `base_size_pt`, else the largest size
// written on the paragraph's runs, else 12 pt; an automatic side is 14 pt.
SpacingPair spacing_pair_of_para(const docx::Paragraph& para, std::optional<double> base_size_pt = std::nullopt);

// The space before and after written in one w:pPr (of a paragraph, a style
// or the document defaults); each side nullopt when that element does not
// write it or writes it unreadably. A missing or zero `base_size_pt` means
// 12 pt.
OptionalSpacingPair ppr_spacing_pair(const docx::Element& ppr, std::optional<double> base_size_pt = std::nullopt);

}  // namespace mq::engine::formatting

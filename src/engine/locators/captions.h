// The one test of whether a paragraph is a figure or table caption, shared
// by the caption samplers, the table-gap sampler and the fixer. A paragraph
// in a caption style is a caption whatever its text; any other paragraph is
// one when its text opens with a label and a number ("Table 3", "Fig. 1",
// "Fig 1", "表 1", "图2-1", "TABLE I.") and is not a sentence about it
// ("Figure 2 shows ...", "Table 1, seen below, lists ..."). A label without
// a number makes a caption of a short line of its own: after the
// abbreviation ("Fig. Pulse Sensor"), or set off by a mark next to the
// picture or table it names ("Figure: Layout", "图：流程"). A line of a list
// of figures (a contents style or field, or its page number after a tab) is
// none.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "docx/paragraph.h"

namespace mq::engine::locators {

// Texts that make a style a caption style when they occur in its
// lower-cased name.
inline constexpr std::array<std::string_view, 19> CAPTION_STYLE_KEYWORDS = {
    "caption",     "图注",        "表注",       "图表标题",    "captions",    "tablehead",  "table head",
    "table title", "figuretitle", "figure title", "figurenote", "figure note", "tablenote", "table note",
    "题注",        "beschriftung", "légende",    "didascalia",  "bijschrift",
};

// True when the paragraph is no contents line and its style name
// (lower-cased; empty when the style or its name cannot be read) holds one
// of CAPTION_STYLE_KEYWORDS, or its trimmed text opens with a caption label
// as above.
bool is_caption_paragraph(const docx::Paragraph& para);

// The caption line spacing the caption sampler reports: each known multiple
// rounded to 2 decimals, then the most frequent value (the first met among
// equals); nullopt when no caption has one.
std::optional<double> most_common_caption_line_spacing(const std::vector<std::optional<double>>& spacings);

}  // namespace mq::engine::locators

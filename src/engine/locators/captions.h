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
//
// A table's or figure's note ("Note. ...", "Source: ...", a line in a note
// style) belongs to the block that holds the caption, and the steps that set
// such a block apart from the text take it with the caption; but it is no
// caption, and the captions measured and formatted leave it out. The title
// line of a two-line caption (APA's "Figure 1" over "Sleep by Week") is
// measured and formatted with its label line.
#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "core/regex.h"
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

// A text that is only a caption label: "Table 3", "TABLE 3", "Table3",
// "Figure 2.", "Fig. 12"; not "Table 1: Results", "Table A1", "Table I",
// "Tab. 1".
extern const LazyRegex CAPTION_PURE_LABEL_RE;

// True when is_caption_paragraph accepts the paragraph and it is a note
// under a table or figure: its style's name holds "note" after "figure" or
// "table" ("FigureNote", "Table Note"), or its text opens with a note's
// label ("Note.", "Notes:", "Source:").
bool is_caption_note(const docx::Paragraph& para);

// True when the paragraph is the title line of a two-line caption: the
// element right before it in its container is a caption paragraph that is
// its label alone (CAPTION_PURE_LABEL_RE), and it has text of at most 200
// characters, one sentence at most, and is no caption or note itself, no
// heading and no list item.
bool is_caption_title_line(const docx::Paragraph& para);

// True when the element right after the paragraph is its caption's title
// line (the paragraph is a label line with its title under it).
bool has_caption_title_line(const docx::Paragraph& para);

// The caption lines of `paras`, in their order: each caption paragraph but
// the notes, and each title line under its label.
std::vector<docx::Paragraph> caption_lines(const std::vector<docx::Paragraph>& paras);

// The caption line spacing the caption sampler reports: each known multiple
// rounded to 2 decimals, then the most frequent value (the first met among
// equals); nullopt when no caption has one.
std::optional<double> most_common_caption_line_spacing(const std::vector<std::optional<double>>& spacings);

}  // namespace mq::engine::locators

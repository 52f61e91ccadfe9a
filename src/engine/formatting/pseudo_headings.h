// Pseudo headings: short lines, wholly and explicitly bold, at or above a
// size, with neither a heading style nor an outline level. Styles and
// outline levels are not looked at here.
//
// Two thresholds stay apart: 13 pt when the only question is whether a line
// must be kept out of body formatting (`is_heading`), 10 pt when pseudo
// headings are ranked into levels for per-level heading formats, so that
// bold section headings at body size are found.
//
// A line that holds "=" and a Greek letter is a typed equation, not a heading;
// a figure or table caption (the caption writer's own test) is none either.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "docx/paragraph.h"
#include "engine/formatting/level_map.h"

namespace mq::engine::formatting {

inline constexpr std::size_t PSEUDO_HEADING_MAX_LEN = 80;
inline constexpr double PSEUDO_HEADING_MIN_PT = 13.0;
inline constexpr double PSEUDO_HEADING_FORMAT_MIN_PT = 10.0;

// The characters a pseudo heading may not end with.
inline constexpr std::string_view PSEUDO_HEADING_END_PUNCT[] = {".", "。", ",", "，", ";", "；",
                                                                ":", "：", "?", "？", "!", "！"};

// True when the stripped text is 1 to 80 code points, ends with no
// PSEUDO_HEADING_END_PUNCT character, has at least one non-blank run, no
// non-blank run in a symbol font, is no typed equation and no caption, every
// non-blank run is explicitly bold (its own w:b), and the largest run size is
// at least `min_pt` (PSEUDO_HEADING_MIN_PT when nullopt). Never fails: unreadable
// text, runs or bold settings give false.
bool is_pseudo_heading(const docx::Paragraph& para, std::optional<double> min_pt = std::nullopt);

// True when the paragraph passes every test of is_pseudo_heading but the
// size one. Never fails.
bool has_pseudo_heading_shape(const docx::Paragraph& para);

// True when the paragraph passes every test of is_pseudo_heading but the
// bold and size ones, a closing colon allowed ("Method:"): the shape of a
// line that may be a heading typed without a heading style, whatever its
// type looks like. Never fails.
bool has_heading_line_shape(const docx::Paragraph& para);

// The size of a line that passes every test of is_pseudo_heading but the
// size one, a closing colon allowed ("Introduction:"): wholly bold, short,
// set apart as a label over what follows. Nullopt for any other line, and
// for a line without a closing colon. Never fails.
std::optional<double> label_line_size(const docx::Paragraph& para);

// A line of a heading's shape (as has_heading_line_shape, no closing colon)
// set apart by its type alone, no run of it bold: wholly in italics ('i')
// or wholly underlined ('u'), with the size it is drawn in. Nullopt for any
// other line. Never fails.
struct EmphasisedLine {
    char kind = 0;
    double size = 0;
};
std::optional<EmphasisedLine> emphasised_line(const docx::Paragraph& para);

// The size of a line that passes every test of is_pseudo_heading but the
// size and length ones, at most LONG_HEADING_MAX_LEN code points (a
// heading that runs over two lines); nullopt for any other line. Never fails.
inline constexpr std::size_t LONG_HEADING_MAX_LEN = 160;
std::optional<double> bold_line_size(const docx::Paragraph& para);

// True when writing `size_pt` on the runs of a paragraph that is no pseudo
// heading at the recognition threshold (PSEUDO_HEADING_FORMAT_MIN_PT) would
// make it one: it has the shape, and no run size reaches the threshold
// while `size_pt` does. A body writer that wrote it would turn body text
// into a heading for the next read.
bool size_would_make_pseudo_heading(const docx::Paragraph& para, double size_pt);

// True when the text holds the ASCII "=" and a letter of the basic Greek
// alphabet (U+0391-U+03A9, U+03B1-U+03C9, without U+03A2 and U+03C2).
bool looks_like_equation(std::string_view text);

// The pseudo headings among `paras` (threshold `min_pt`, else 10 pt), less
// the elements of `exclude_ps`, levelled by size tier: the largest size
// (rounded to 1 decimal) is level 1, the next 2, and so on without cap; a
// single tier is all level 1. In the order of `paras`.
// The elements of `label_lines` take their place among the tiers by
// label_line_size, bold_line_size (a bold heading over two lines), or, for
// a line set apart by its type alone, by the size emphasised_line gives;
// those of `size_lines` (headings set apart by size alone, bold or not) by
// the largest size they are drawn at; those of `look_lines` (headings set
// apart by a look the paper repeats) by that size too, whatever it is.
LevelMap pseudo_heading_level_map(const std::vector<docx::Paragraph>& paras, std::optional<double> min_pt = std::nullopt,
                                  const ElementSet& exclude_ps = {}, const ElementSet& label_lines = {},
                                  const ElementSet& size_lines = {}, const ElementSet& look_lines = {});

}  // namespace mq::engine::formatting

// Run font and size as direct run formatting.
//
// A font goes into the slots Word draws Latin and complex-script text from
// (w:ascii, w:hAnsi, w:cs); the East Asian slot (w:eastAsia, and its
// w:eastAsiaTheme) keeps the run's own Chinese, Japanese or Korean font,
// unless the target itself is an East Asian font, which then goes into all
// four slots. The theme attributes of the slots written (w:asciiTheme,
// w:hAnsiTheme, w:cstheme) go, since a theme font wins over the name of its
// slot; w:hint stays. A run with no Latin font of its own whose character
// style, paragraph style or document defaults already show the target font
// is left as it is, so a fixed copy re-checks clean and a second fix writes
// nothing. A size goes into w:sz in half-points (w:szCs is never written)
// and is compared as it will be stored, so 11.3 pt is stored as "22" once
// and then found in place:
//
//   <w:r><w:rPr><w:rFonts w:eastAsia="SimSun"/></w:rPr><w:t>x</w:t></w:r>, "Times New Roman" 12 pt
//   -> <w:r><w:rPr><w:rFonts w:ascii=".." w:hAnsi=".." w:eastAsia="SimSun" w:cs=".."/>
//            <w:sz w:val="24"/></w:rPr><w:t>x</w:t></w:r>
//
// The runs whose text the paragraph shows are visited, as the check counts
// them: its direct w:r children and those inside its hyperlinks, tracked
// insertions and inline content controls (runs inside fields keep theirs);
// comment-mark and note-mark runs, and code runs (a monospaced font or a
// character style for code), are passed over. Math runs (inside Office
// Math, or in a math font: formatting/math_text.h) keep their font, here
// and wherever else a writer sets a run's font; their size is written. A
// paragraph whose line height is written in points gets the line-spacing
// multiple it showed before its size changed. Nothing is written into a
// style.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/value.h"
#include "docx/paragraph.h"
#include "engine/formatting/effective.h"
#include "engine/specs/records.h"

namespace mq::engine::fixer {

// Writes `font` (nullopt or "" leaves the font) and `size_pt` (nullopt
// leaves the size; 0 is a size). The name, slot and size steps are each
// guarded: a failing step stops, the others still run. True when anything
// was written.
bool set_run_font(const docx::Paragraph& para, const docx::Run& run, const formatting::DocumentFonts& fonts,
                  std::optional<std::string_view> font, std::optional<double> size_pt);
// The same for a direct run of a paragraph, reading the document's fonts.
bool set_run_font(const docx::Run& run, std::optional<std::string_view> font, std::optional<double> size_pt);

// page["font_family"] and page["font_size_pt"] on every run of `paras`;
// false without touching anything when both are absent or none. Throws
// ValueError for a size that is not a number.
bool apply_font_and_size(const Map& page, const std::vector<docx::Paragraph>& paras);

// The runs whose sizes were corrected, and the size written per font name
// as the run carries it, in first-seen order.
struct SizeByFontResult {
    int count = 0;
    std::vector<std::pair<std::string, double>> detail;
    friend bool operator==(const SizeByFontResult&, const SizeByFontResult&) = default;
};
// Each non-blank run with a font of its own that `pairs` lists gets that
// font's size (within 0.01 pt counts as in place); fonts stay as they are.
SizeByFontResult apply_size_by_font_family(const std::vector<docx::Paragraph>& paras,
                                           const specs::FontSizeTable& pairs);

}  // namespace mq::engine::fixer

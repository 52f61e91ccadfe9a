// How many lines a paragraph's text draws across its line, by the widths
// of its own characters in the face it is set in.
//
// The faces the pages are drawn with have their advance widths here: Times
// New Roman (and its metric twins Liberation Serif and Tinos), Arial
// (Helvetica, Liberation Sans, Arimo), Calibri (Carlito), Cambria
// (Caladea) and Courier New (Courier, Liberation Mono, Cousine). Text in
// one of them is set word by word as a line breaks it: a word that does not
// fit opens the next line, a tab moves to the next half-inch stop, a line
// break opens a line, and the first line stands in by the first-line indent
// (out by a hanging one) and all lines by the left and right indents; East
// Asian text may break between any two of its characters, each counted at
// the running average. Text in any other face is counted at that average
// (CHAR_WIDTH_EM a character across the text width), since how it is drawn
// is not known.
#pragma once

#include <string_view>

#include "docx/paragraph.h"

namespace mq::engine::locators::detail {

// The average advance of a character of running text in a face whose widths
// are not known, as a multiple of the size.
inline constexpr double CHAR_WIDTH_EM = 0.47;

// The faces whose widths are known.
enum class Face { unknown, times, arial, calibri, cambria, courier };

// The face a font name draws in (case and spacing as Word writes them).
Face face_of(std::string_view font_name);

// The advance of one character in `face`, as a multiple of the size.
double char_em(Face face, char32_t c);

// The lines `text` takes at `size` points in `face` on lines of `first`
// points (the first) and `rest` points (the others); at least 1.
double text_lines(std::string_view text, Face face, double size, double first, double rest);

// The lines of the paragraph's `text` (its own text, or the part of it
// that is asked about) across a text of `width` points, at `size`, in the
// face of its first run with text and within its indents. Never fails.
double paragraph_lines(const docx::Paragraph& para, std::string_view text, double size, double width);

// How wide `text` (the paragraph's, or a part of it) is set on one line at
// `size` points in the face of the paragraph's first run with text, in
// points: the characters' advances, or CHAR_WIDTH_EM each in a face whose
// widths are not known. Never fails.
double line_width_pt(const docx::Paragraph& para, std::string_view text, double size);

}  // namespace mq::engine::locators::detail

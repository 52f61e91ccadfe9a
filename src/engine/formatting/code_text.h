// Code in a paper: program text, commands, file names. It keeps the font
// and layout its author gave it; neither the body font nor the body's
// indent, spacing and alignment belong to it.
//
//   code run        a run whose Latin font (as Word shows it) is monospaced,
//                   or whose character style is one for code; where the
//                   paper's own text is monospaced (more than half of the
//                   body's letters), the font marks no code, the style still
//                   does
//   code paragraph  a paragraph in a paragraph style for code (or based on
//                   one), or whose every run with text is a code run
//
// Monospaced: Courier New, Courier, Consolas, Menlo, Monaco, Lucida Console, Liberation Mono,
// DejaVu Sans Mono, Source Code Pro, and any font whose name holds "Mono"
// or "Code" (not "Monotype"). Character styles for code: a name holding
// "code", "verbatim", "HTML Typewriter", "HTML Keyboard" or "HTML Sample"
// ("Verbatim Char", "HTML Code"). Paragraph styles for code: a name holding
// "code", "preformatted", "verbatim", "plain text" or "macro" ("Source
// Code", "HTML Preformatted", "Code", "Plain Text", Word's "macro" style
// for macro text); a paragraph in a style whose font is monospaced is one
// through its runs. Names compare without letter case. None of the tests fails.
#pragma once

#include <optional>
#include <string_view>

#include "docx/paragraph.h"
#include "engine/formatting/effective.h"

namespace mq::engine::formatting {

bool is_monospaced_font(std::optional<std::string_view> name);
// Whether a run of `para`'s paper shown in font `name` is code by its font:
// a monospaced font, in a paper whose own text is not monospaced.
bool is_code_font(std::optional<std::string_view> name, const docx::Paragraph& para, const DocumentFonts& fonts);
// Whether the run's character style (or one it is based on) is one for code.
bool is_code_character_style(const docx::Paragraph& para, const docx::Run& run);
bool is_code_run(const docx::Paragraph& para, const docx::Run& run, const DocumentFonts& fonts);
// The same for a run of `inherited`'s paragraph, asked of many of its runs.
bool is_code_run(const docx::Run& run, InheritedFontName& inherited);
bool is_code_paragraph(const docx::Paragraph& para, const DocumentFonts& fonts);

}  // namespace mq::engine::formatting

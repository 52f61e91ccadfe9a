// Font names a run declares, and symbol-font names.
//
// Only the run's own w:rPr/w:rFonts is read (an empty attribute counts as
// not declared), with the document's theme fonts for the theme attributes,
// which win over the name of their slot (see rfonts_name). w:hint,
// character styles, the paragraph style and the document defaults are not
// read; a run that declares nothing gives nullopt and the caller falls back
// (effective_font_name does it the way Word does).
//
//   <w:r><w:rPr><w:rFonts w:eastAsia="SimSun" w:cs="Arial"/></w:rPr>...
//   run_font_name -> nullopt (no Latin slot); ref_entry_font_name of a Latin
//   text -> "Arial"
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "docx/paragraph.h"
#include "engine/formatting/effective.h"

namespace mq::engine::formatting {

// The prefixes (lower case) of symbol and math font names.
inline constexpr std::string_view SYMBOL_FONT_NAMES[] = {
    "symbol", "wingdings", "webdings",          "cambria math", "mt extra",
    "euclid math", "stix", "asana math", "latin modern math", "xits math",
};

// The prefixes (lower case) of common Chinese, Japanese and Korean font names.
inline constexpr std::string_view EAST_ASIAN_FONT_NAMES[] = {
    "simsun", "nsimsun", "simhei", "simkai", "simfang", "kaiti", "fangsong", "microsoft yahei", "microsoft jhenghei",
    "dengxian", "stsong", "stheiti", "stkaiti", "stfangsong", "pingfang", "hiragino", "mingliu", "pmingliu",
    "ms mincho", "ms gothic", "ms pmincho", "ms pgothic", "yu mincho", "yu gothic", "meiryo", "malgun gothic",
    "batang", "gulim", "dotum", "gungsuh", "noto sans cjk", "noto serif cjk", "source han", "wenquanyi",
};

// A whole text that is only a numbering marker: '1', '[1]', '(1)', '1.',
// '【12】、', with white space around the digits.
inline constexpr const char* REF_MARKER_RE =
    R"(^[\[\(（【]?\s*\d{1,3}\s*[\]\)）】]?[\.,，、:：;；]?$)";

// The Latin font the run declares: w:ascii, else w:hAnsi (each after its
// theme attribute when `theme` knows it); nullopt when neither is. Never
// fails.
std::optional<std::string> run_font_name(const docx::Run& run, const ThemeFonts& theme = {});

// The font of a reference-entry run as evidence for the entry's text: nullopt
// for a blank run and for a bare numbering marker; else the first non-empty
// of w:ascii, w:hAnsi, w:cs; else w:eastAsia, but only when the run's text
// holds an East Asian character (theme attributes first in each slot, as in
// run_font_name). Never fails.
std::optional<std::string> ref_entry_font_name(const docx::Run& run, const ThemeFonts& theme = {});

// True when the trimmed run text is only a numbering marker (REF_MARKER_RE).
bool is_ref_marker(std::string_view stripped);

// True when the text holds a character of U+2E80-U+9FFF, U+AC00-U+D7AF,
// U+F900-U+FAFF or U+FF00-U+FFEF.
bool has_east_asian(std::string_view text);

// True when the font is an East Asian one: its name holds an East Asian
// character ("宋体") or begins, lower-cased, with a prefix of
// EAST_ASIAN_FONT_NAMES ("SimSun", "MS Mincho", "Malgun Gothic").
bool is_east_asian_font(std::string_view name);

// True when the name, trimmed and lower-cased, begins with a prefix of
// SYMBOL_FONT_NAMES ('Wingdings 2', 'STIX Two Math'), or is a math font
// (is_math_font: 'DejaVu Math TeX Gyre'); false for nullopt and "".
bool is_symbol_font(std::optional<std::string_view> name);

}  // namespace mq::engine::formatting

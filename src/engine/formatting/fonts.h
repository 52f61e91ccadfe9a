// Font names a run declares, and symbol-font names.
//
// Only the four name attributes of the run's own w:rPr/w:rFonts are read
// (an empty attribute counts as not declared); theme attributes, w:hint,
// character styles, the paragraph style and the document defaults are not.
// A run that declares nothing gives nullopt and the caller falls back.
//
//   <w:r><w:rPr><w:rFonts w:eastAsia="SimSun" w:cs="Arial"/></w:rPr>...
//   run_font_name -> "SimSun"; ref_entry_font_name of a Latin text -> "Arial"
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "docx/paragraph.h"

namespace mq::engine::formatting {

// The order in which `run_font_name` reads the w:rFonts attributes.
inline constexpr std::string_view FONT_ATTRS[] = {"ascii", "hAnsi", "eastAsia", "cs"};

// The prefixes (lower case) of symbol and math font names.
inline constexpr std::string_view SYMBOL_FONT_NAMES[] = {
    "symbol", "wingdings", "webdings",          "cambria math", "mt extra",
    "euclid math", "stix", "asana math", "latin modern math", "xits math",
};

// A whole text that is only a numbering marker: '1', '[1]', '(1)', '1.',
// '【12】、', with white space around the digits.
inline constexpr const char* REF_MARKER_RE =
    R"(^[\[\(（【]?\s*\d{1,3}\s*[\]\)）】]?[\.,，、:：;；]?$)";

// The font the run declares: the first non-empty of w:ascii, w:hAnsi,
// w:eastAsia, w:cs; nullopt when none is. Never fails.
std::optional<std::string> run_font_name(const docx::Run& run);

// The font of a reference-entry run as evidence for the entry's text: nullopt
// for a blank run and for a bare numbering marker; else the first non-empty
// of w:ascii, w:hAnsi, w:cs; else w:eastAsia, but only when the run's text
// holds an East Asian character. Never fails.
std::optional<std::string> ref_entry_font_name(const docx::Run& run);

// True when the text holds a character of U+2E80-U+9FFF, U+AC00-U+D7AF,
// U+F900-U+FAFF or U+FF00-U+FFEF.
bool has_east_asian(std::string_view text);

// True when the name, trimmed and lower-cased, begins with a prefix of
// SYMBOL_FONT_NAMES ('Wingdings 2', 'STIX Two Math'); false for nullopt and "".
bool is_symbol_font(std::optional<std::string_view> name);

}  // namespace mq::engine::formatting

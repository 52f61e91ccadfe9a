/*
 * Tells which font a run declares for itself, and whether a font name or a text is East Asian,
 * symbol or numbering marker. The run readers turn read errors into nullopt, so callers need only
 * a fallback. The name tests trim and lower-case a name before matching it against the header's
 * prefixes.
 */
#include "engine/formatting/fonts.h"

#include <cstddef>
#include <exception>
#include <string>

#include "core/regex.h"
#include "core/text.h"
#include "engine/formatting/math_text.h"
#include "engine/formatting/name_memo.h"

namespace mq::engine::formatting {

namespace {

// Shared by ref_entry_font_name and is_ref_marker, so both judge a marker alike.
const LazyRegex REF_MARKER{REF_MARKER_RE};

// The name of one slot of the run's own w:rPr/w:rFonts: the theme's font
// for its theme attribute, else the attribute when present and not "".
std::optional<std::string> declared(const docx::Element& fonts, std::string_view attr, const ThemeFonts& theme) {
    // The complex script attribute is spelt "cstheme", unlike "asciiTheme" or "eastAsiaTheme", so
    // it cannot be built from the slot's name.
    const std::string theme_attr = attr == "cs" ? "cstheme" : std::string(attr) + "Theme";
    if (auto value = fonts.attr(docx::w(theme_attr)))
        if (auto name = theme.font_for(*value)) return name;
    auto v = fonts.attr(docx::w(attr));
    if (v && !v->empty()) return v;
    return std::nullopt;
}

// Kana, CJK punctuation and fullwidth forms count too, so a text can pass without a single
// ideograph.
bool in_east_asian_range(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

std::optional<std::string> run_font_name(const docx::Run& run, const ThemeFonts& theme) {
    try {
        return rfonts_name(run.rpr().child(docx::w("rFonts")), theme);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::string> ref_entry_font_name(const docx::Run& run, const ThemeFonts& theme) {
    std::string stripped;
    try {
        stripped = text::strip(run.text());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (stripped.empty()) return std::nullopt;
    if (REF_MARKER->match(stripped)) return std::nullopt;
    try {
        docx::Element fonts = run.rpr().child(docx::w("rFonts"));
        if (!fonts) return std::nullopt;
        for (std::string_view attr : {"ascii", "hAnsi", "cs"})
            if (auto v = declared(fonts, attr, theme)) return v;
        // These slots come first whatever the text holds. With w:eastAsia="SimSun" alone,
        // "Journal" gives nullopt and "期刊" gives "SimSun".
        if (auto v = declared(fonts, "eastAsia", theme); v && has_east_asian(stripped)) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The caller trims first: " [1]" does not match, as the pattern allows white space only inside the
// brackets.
bool is_ref_marker(std::string_view stripped) { return REF_MARKER->match(stripped).has_value(); }

bool has_east_asian(std::string_view s) {
    std::size_t pos = 0;
    // decode_next moves `pos` past the character it reads, which is what ends the loop.
    while (pos < s.size())
        if (in_east_asian_range(text::decode_next(s, pos))) return true;
    return false;
}

namespace {

bool names_east_asian_font(std::string_view name) {
    if (has_east_asian(name)) return true;
    const std::string n = text::lower(text::strip(name));
    for (std::string_view prefix : EAST_ASIAN_FONT_NAMES)
        if (text::startswith(n, prefix)) return true;
    return false;
}

}  // namespace

// The answer depends on the name alone, so a remembered one cannot go stale when a document is
// edited.
bool is_east_asian_font(std::string_view name) {
    thread_local detail::NameMemo known;
    return known(name, names_east_asian_font);
}

bool is_symbol_font(std::optional<std::string_view> name) {
    if (!name) return false;
    const std::string n = text::lower(text::strip(*name));
    // A name of blanks alone is empty once trimmed and counts as no name.
    if (n.empty()) return false;
    for (std::string_view prefix : SYMBOL_FONT_NAMES)
        if (text::startswith(n, prefix)) return true;
    return is_math_font(n);
}

}  // namespace mq::engine::formatting

#include "engine/formatting/fonts.h"

#include <exception>

#include "core/regex.h"
#include "core/text.h"

namespace mq::engine::formatting {

namespace {

const LazyRegex REF_MARKER{REF_MARKER_RE};

// An attribute of the run's own w:rPr/w:rFonts when it is present and not "".
std::optional<std::string> declared(const docx::Element& fonts, std::string_view attr) {
    auto v = fonts.attr(docx::w(attr));
    if (v && !v->empty()) return v;
    return std::nullopt;
}

std::optional<std::string> layer_font_name(const docx::Run& run) {
    try {
        auto name = run.font().name();
        if (name && !name->empty()) return name;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

bool in_east_asian_range(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

std::optional<std::string> run_font_name(const docx::Run& run) {
    if (auto name = layer_font_name(run)) return name;
    try {
        docx::Element fonts = run.rpr().child(docx::w("rFonts"));
        if (!fonts) return std::nullopt;
        for (std::string_view attr : FONT_ATTRS)
            if (auto v = declared(fonts, attr)) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<std::string> ref_entry_font_name(const docx::Run& run) {
    std::string stripped;
    try {
        stripped = text::strip(run.text());
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (stripped.empty()) return std::nullopt;
    if (REF_MARKER->match(stripped)) return std::nullopt;
    if (auto name = layer_font_name(run)) return name;
    try {
        docx::Element fonts = run.rpr().child(docx::w("rFonts"));
        if (!fonts) return std::nullopt;
        for (std::string_view attr : {"ascii", "hAnsi", "cs"})
            if (auto v = declared(fonts, attr)) return v;
        if (auto v = declared(fonts, "eastAsia"); v && has_east_asian(stripped)) return v;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

bool has_east_asian(std::string_view s) {
    std::size_t pos = 0;
    while (pos < s.size())
        if (in_east_asian_range(text::decode_next(s, pos))) return true;
    return false;
}

bool is_symbol_font(std::optional<std::string_view> name) {
    if (!name) return false;
    const std::string n = text::lower(text::strip(*name));
    if (n.empty()) return false;
    for (std::string_view prefix : SYMBOL_FONT_NAMES)
        if (text::startswith(n, prefix)) return true;
    return false;
}

}  // namespace mq::engine::formatting

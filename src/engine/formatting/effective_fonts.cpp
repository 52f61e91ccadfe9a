#include <exception>

#include "docx/opc.h"
#include "docx/qname.h"
#include "docx/styles.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/style_chain.h"

namespace mq::engine::formatting {

namespace {

constexpr docx::QName a(std::string_view local) { return {docx::ns::a, local}; }

std::optional<std::string> typeface(const docx::Element& font) {
    auto face = font.attr(docx::plain("typeface"));
    if (face && !face->empty()) return face;
    return std::nullopt;
}

ThemeFonts read_theme(docx::Package& package) {
    ThemeFonts fonts;
    docx::RelatedPart theme = package.find_related(package.main_part(), docx::reltype::theme);
    if (!theme) return fonts;
    const docx::Element scheme = theme.part->root().child(a("themeElements")).child(a("fontScheme"));
    const docx::Element major = scheme.child(a("majorFont"));
    const docx::Element minor = scheme.child(a("minorFont"));
    fonts.major_latin = typeface(major.child(a("latin")));
    fonts.minor_latin = typeface(minor.child(a("latin")));
    fonts.major_east_asia = typeface(major.child(a("ea")));
    fonts.minor_east_asia = typeface(minor.child(a("ea")));
    fonts.major_cs = typeface(major.child(a("cs")));
    fonts.minor_cs = typeface(minor.child(a("cs")));
    return fonts;
}

std::optional<std::string> slot(const docx::Element& rfonts, std::string_view theme_attr, std::string_view attr,
                                const ThemeFonts& theme) {
    if (auto value = rfonts.attr(docx::w(theme_attr)))
        if (auto name = theme.font_for(*value)) return name;
    auto name = rfonts.attr(docx::w(attr));
    if (name && !name->empty()) return name;
    return std::nullopt;
}

}  // namespace

std::optional<std::string> ThemeFonts::font_for(std::string_view v) const {
    if (v == "minorHAnsi" || v == "minorAscii") return minor_latin;
    if (v == "majorHAnsi" || v == "majorAscii") return major_latin;
    if (v == "minorEastAsia") return minor_east_asia;
    if (v == "majorEastAsia") return major_east_asia;
    if (v == "minorBidi") return minor_cs;
    if (v == "majorBidi") return major_cs;
    return std::nullopt;
}

DocumentFonts DocumentFonts::of(docx::Package& package) {
    DocumentFonts fonts;
    try {
        fonts.theme = read_theme(package);
    } catch (const std::exception&) {
        fonts.theme = {};
    }
    try {
        const docx::Styles styles(docx::styles_root(package));
        fonts.default_font = rfonts_name(styles.rpr_default().child(docx::w("rFonts")), fonts.theme);
    } catch (const std::exception&) {
        fonts.default_font.reset();
    }
    return fonts;
}

DocumentFonts DocumentFonts::of(const docx::Paragraph& para) {
    if (!para.part()) return {};
    return of(para.part()->package());
}

std::optional<std::string> rfonts_name(const docx::Element& rfonts, const ThemeFonts& theme) {
    if (!rfonts) return std::nullopt;
    if (auto v = slot(rfonts, "asciiTheme", "ascii", theme)) return v;
    return slot(rfonts, "hAnsiTheme", "hAnsi", theme);
}

std::optional<std::string> character_style_font_name(const docx::Paragraph& para, const docx::Run& run,
                                                     const ThemeFonts& theme) {
    try {
        for (const docx::Style& style : detail::character_style_chain(run, para))
            if (auto name = rfonts_name(style.rpr().child(docx::w("rFonts")), theme)) return name;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<std::string> style_chain_font_name(const docx::Paragraph& para, const ThemeFonts& theme) {
    try {
        for (const docx::Style& style : detail::style_chain(para))
            if (auto name = rfonts_name(style.rpr().child(docx::w("rFonts")), theme)) return name;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<std::string> effective_font_name(const docx::Paragraph& para, const docx::Run& run,
                                               const DocumentFonts& fonts) {
    try {
        if (auto own = rfonts_name(run.rpr().child(docx::w("rFonts")), fonts.theme)) return own;
    } catch (const std::exception&) {
    }
    if (auto character = character_style_font_name(para, run, fonts.theme)) return character;
    if (auto styled = style_chain_font_name(para, fonts.theme)) return styled;
    return fonts.default_font;
}

std::optional<std::string> effective_font_name(const docx::Paragraph& para, const docx::Run& run) {
    return effective_font_name(para, run, DocumentFonts::of(para));
}

}  // namespace mq::engine::formatting

/*
 * Works out the name of the font a run is drawn in, asking in turn the run's own w:rFonts, its
 * character style, the paragraph's style chain and the document default, and stopping at the first
 * name found. Theme attributes met on the way become names through a ThemeFonts, filled from the
 * theme part and the languages in the settings part. DocumentFonts::of supplies those theme fonts
 * and the default, and keeps the last result per thread under the trees it came from. For many
 * runs of one paragraph, an InheritedFontName carries the paragraph's share of the answer from run
 * to run.
 */
#include <exception>
#include <string_view>
#include <utility>

#include "core/text.h"
#include "docx/opc.h"
#include "docx/qname.h"
#include "docx/styles.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/style_chain.h"

namespace mq::engine::formatting {

namespace {

using docx::a;

// An empty typeface counts as none, which is what sends face_or_script on to the script list.
std::optional<std::string> typeface(const docx::Element& font) {
    auto face = font.attr(docx::plain("typeface"));
    if (face && !face->empty()) return face;
    return std::nullopt;
}

// The script whose face a theme font of one language falls back to when the
// theme leaves that face empty: Word draws a bidi face for the document's
// bidi language (w:themeFontLang w:bidi, Arabic when none is written) and an
// East Asian face for its East Asian language.
std::string_view script_of_language(std::string_view lang) {
    // "fa-IR" gives "fa"; without a hyphen find returns npos and the whole tag is kept.
    const std::string_view code = lang.substr(0, lang.find('-'));
    static constexpr std::pair<std::string_view, std::string_view> SCRIPTS[] = {
        {"ar", "Arab"}, {"fa", "Arab"}, {"ur", "Arab"}, {"ps", "Arab"}, {"sd", "Arab"}, {"ug", "Arab"},
        {"he", "Hebr"}, {"yi", "Hebr"}, {"th", "Thai"}, {"ja", "Jpan"}, {"ko", "Hang"}, {"hi", "Deva"},
        {"mr", "Deva"}, {"ne", "Deva"}, {"bn", "Beng"}, {"ta", "Taml"}, {"te", "Telu"}, {"gu", "Gujr"},
        {"kn", "Knda"}, {"ml", "Mlym"}, {"km", "Khmr"}, {"lo", "Laoo"}, {"am", "Ethi"}, {"syr", "Syrc"},
        {"dv", "Thaa"}, {"bo", "Tibt"}, {"mn", "Mong"}, {"si", "Sinh"}, {"pa", "Guru"}, {"or", "Orya"}};
    // Chinese is the one language here whose script hangs on the rest of the tag, so `lang` is
    // searched, not `code`: "zh-TW" gives "Hant", "zh-CN" and a bare "zh" give "Hans".
    if (code == "zh") {
        const bool traditional = text::contains(lang, "TW") || text::contains(lang, "HK") ||
                                 text::contains(lang, "MO") || text::contains(lang, "Hant");
        return traditional ? "Hant" : "Hans";
    }
    for (const auto& [language, script] : SCRIPTS)
        if (code == language) return script;
    // Empty stands for a language not in the table; face_or_script then gives up.
    return {};
}

// The face of one theme font for `slot` (a:ea, a:cs), else the face its
// a:font list gives the script of `lang`.
std::optional<std::string> face_or_script(const docx::Element& font, std::string_view slot,
                                          std::optional<std::string_view> lang) {
    if (auto face = typeface(font.child(a(slot)))) return face;
    if (!lang) return std::nullopt;
    const std::string_view script = script_of_language(*lang);
    if (script.empty()) return std::nullopt;
    // The first entry for the script decides: if its typeface is empty the answer is nullopt, and
    // no later entry is tried.
    for (const docx::Element& f : font.children(a("font")))
        if (f.attr(docx::plain("script")) == script) return typeface(f);
    return std::nullopt;
}

ThemeFonts read_theme(docx::Package& package) {
    ThemeFonts fonts;
    docx::RelatedPart theme = package.find_related(package.main_part(), docx::reltype::theme);
    if (!theme) return fonts;
    // Bidi starts at Arabic, so its slots have a script to look up even when no language is
    // written. East Asian starts unset, and its slots then hold only a face the theme writes
    // itself.
    std::optional<std::string> bidi_lang = "ar-SA", east_asian_lang;
    // Settings that cannot be read must not cost the theme its fonts: the error ends here and the
    // languages keep what they held.
    try {
        if (docx::RelatedPart settings = package.find_related(package.main_part(), docx::reltype::settings)) {
            const docx::Element lang = settings.part->root().child(docx::w("themeFontLang"));
            if (auto v = lang.attr(docx::w("bidi")); v && !v->empty()) bidi_lang = v;
            // An empty value needs no test as for bidi: script_of_language finds no script for "",
            // which ends the same way as no language.
            east_asian_lang = lang.attr(docx::w("eastAsia"));
        }
    } catch (const std::exception&) {
    }
    const docx::Element scheme = theme.part->root().child(a("themeElements")).child(a("fontScheme"));
    const docx::Element major = scheme.child(a("majorFont"));
    const docx::Element minor = scheme.child(a("minorFont"));
    // The Latin faces have no script fallback, so an empty one stays unset.
    fonts.major_latin = typeface(major.child(a("latin")));
    fonts.minor_latin = typeface(minor.child(a("latin")));
    fonts.major_east_asia = face_or_script(major, "ea", east_asian_lang);
    fonts.minor_east_asia = face_or_script(minor, "ea", east_asian_lang);
    fonts.major_cs = face_or_script(major, "cs", bidi_lang);
    fonts.minor_cs = face_or_script(minor, "cs", bidi_lang);
    return fonts;
}

// The theme attribute wins only when the theme has a face for it. With w:asciiTheme="minorHAnsi"
// and w:ascii="Arial" the answer is minor_latin, or "Arial" when minor_latin is unset.
std::optional<std::string> slot(const docx::Element& rfonts, std::string_view theme_attr, std::string_view attr,
                                const ThemeFonts& theme) {
    if (auto value = rfonts.attr(docx::w(theme_attr)))
        if (auto name = theme.font_for(*value)) return name;
    auto name = rfonts.attr(docx::w(attr));
    if (name && !name->empty()) return name;
    return std::nullopt;
}

}  // namespace

// An unknown value and a known one whose face is unset both give nullopt, so callers fall back to
// the plain attribute in either case.
std::optional<std::string> ThemeFonts::font_for(std::string_view v) const {
    if (v == "minorHAnsi" || v == "minorAscii") return minor_latin;
    if (v == "majorHAnsi" || v == "majorAscii") return major_latin;
    if (v == "minorEastAsia") return minor_east_asia;
    if (v == "majorEastAsia") return major_east_asia;
    if (v == "minorBidi") return minor_cs;
    if (v == "majorBidi") return major_cs;
    return std::nullopt;
}

namespace {

// What the fonts are read from: the theme, the settings (the theme's font
// languages) and the style sheet, each a tree at its version (a null node
// for a part the package lacks). nullopt when one of them cannot be read
// or its edits are not counted.
struct FontsSource {
    _xmlNode* theme = nullptr;
    docx::TreeVersion theme_version;
    _xmlNode* settings = nullptr;
    docx::TreeVersion settings_version;
    _xmlNode* styles = nullptr;
    docx::TreeVersion styles_version;
    // Compares each node and version, so a change in one of the three trees is enough to make a
    // kept result miss.
    friend bool operator==(const FontsSource&, const FontsSource&) = default;
};

std::optional<FontsSource> fonts_source(docx::Package& package) {
    try {
        FontsSource source;
        // False only for a part that is present with a zero serial. A part the package lacks
        // returns true with its node left null, so a document without a theme can still have its
        // fonts kept.
        auto tree = [&](std::string_view type, _xmlNode*& node, docx::TreeVersion& version) {
            if (const docx::RelatedPart related = package.find_related(package.main_part(), type)) {
                const docx::Element root = related.part->root();
                node = root.node();
                version = root.tree_version();
                return version.serial != 0;
            }
            return true;
        };
        if (!tree(docx::reltype::theme, source.theme, source.theme_version) ||
            !tree(docx::reltype::settings, source.settings, source.settings_version))
            return std::nullopt;
        // The style sheet gets no such pass: a zero serial here refuses the source whatever the
        // reason.
        const docx::Element styles = docx::styles_root(package);
        source.styles = styles.node();
        source.styles_version = styles.tree_version();
        if (source.styles_version.serial == 0) return std::nullopt;
        return source;
    } catch (const std::exception&) {
        // An error only prevents keeping; read_document_fonts meets and handles its own.
        return std::nullopt;
    }
}

// The theme comes first because the default font may name a theme font. Each half has its own try,
// so with an unreadable theme the default can still come from a plain w:ascii or w:hAnsi.
DocumentFonts read_document_fonts(docx::Package& package) {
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

}  // namespace

DocumentFonts DocumentFonts::of(docx::Package& package) {
    // Every reading of a run's font asks it, the fix's writers of every
    // paragraph again: kept while the trees it is read from are unchanged.
    thread_local std::optional<std::pair<FontsSource, DocumentFonts>> kept;
    const std::optional<FontsSource> source = fonts_source(package);
    // One entry is kept per thread, so switching between two documents reads the fonts anew each
    // time. Without a source nothing can be compared, and the kept entry is not used.
    if (source && kept && kept->first == *source) return kept->second;
    DocumentFonts fonts = read_document_fonts(package);
    // Reading the fonts may have parsed a tree the source names.
    if (const std::optional<FontsSource> after = fonts_source(package))
        kept.emplace(*after, fonts);
    return fonts;
}

// A paragraph in no part has no package to read, and gets empty theme fonts and no default.
DocumentFonts DocumentFonts::of(const docx::Paragraph& para) {
    if (!para.part()) return {};
    return of(para.part()->package());
}

// Only the Latin slots are asked: w:ascii="" with w:hAnsi="Calibri" gives "Calibri", and a
// w:rFonts with w:eastAsia alone gives nullopt.
std::optional<std::string> rfonts_name(const docx::Element& rfonts, const ThemeFonts& theme) {
    if (!rfonts) return std::nullopt;
    if (auto v = slot(rfonts, "asciiTheme", "ascii", theme)) return v;
    return slot(rfonts, "hAnsiTheme", "hAnsi", theme);
}

// A style whose w:rFonts names no Latin font is passed over for the next in the chain. An error
// ends the walk as if nothing were found, leaving later styles unasked.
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

namespace {

// The run's own font, else its character style's, else what `inherited()`
// gives.
template <class Inherited>
std::optional<std::string> run_font_or(const docx::Paragraph& para, const docx::Run& run, const ThemeFonts& theme,
                                       Inherited&& inherited) {
    // This try covers the run's own properties alone, so an error in them still lets the character
    // style answer.
    try {
        if (auto own = rfonts_name(run.rpr().child(docx::w("rFonts")), theme)) return own;
    } catch (const std::exception&) {
    }
    if (auto character = character_style_font_name(para, run, theme)) return character;
    // Called last and only when needed, so a run with a font of its own never costs a walk of the
    // paragraph's styles.
    return inherited();
}

std::optional<std::string> inherited_font_name(const docx::Paragraph& para, const DocumentFonts& fonts) {
    if (auto styled = style_chain_font_name(para, fonts.theme)) return styled;
    return fonts.default_font;
}

}  // namespace

std::optional<std::string> effective_font_name(const docx::Paragraph& para, const docx::Run& run,
                                               const DocumentFonts& fonts) {
    return run_font_or(para, run, fonts.theme, [&] { return inherited_font_name(para, fonts); });
}

// The search runs at the first call. An engaged known_ may hold nullopt, meaning searched and
// nothing found, so a fruitless search is not repeated either.
const std::optional<std::string>& InheritedFontName::get() {
    if (!known_) known_ = inherited_font_name(para_, fonts_);
    return *known_;
}

// The run must belong to inherited.paragraph(), since its character style is looked up with that
// paragraph.
std::optional<std::string> effective_font_name(const docx::Run& run, InheritedFontName& inherited) {
    return run_font_or(inherited.paragraph(), run, inherited.fonts().theme, [&] { return inherited.get(); });
}

// Fetches the document's fonts on each call, which checks the trees again even when the kept
// result serves; loops do better to pass the fonts in.
std::optional<std::string> effective_font_name(const docx::Paragraph& para, const docx::Run& run) {
    return effective_font_name(para, run, DocumentFonts::of(para));
}

}  // namespace mq::engine::formatting

// Fonts, alignment and indents as Word renders them, for the reader and the
// writers alike (a writer changes a value only where Word shows another one).
//
// Font name of a run: the Latin font Word draws its text in, from the
// w:ascii and w:hAnsi slots only. The run's own w:rFonts, else its character
// style (w:rStyle) and that style's bases, else the paragraph's style chain,
// else w:docDefaults/w:rPrDefault: the first place whose w:rFonts names a
// Latin font decides. A w:rFonts naming only w:eastAsia or w:cs leaves the
// Latin font to the next place. At each place a theme attribute stands for
// the theme part's font and wins over the name of its slot:
//
//   <w:rFonts w:asciiTheme="minorHAnsi" .../>   -> the theme's minor Latin font ("Calibri")
//   <w:rFonts w:ascii="Arial" w:hAnsi="Arial"/>   -> "Arial"
//   <w:rFonts w:eastAsia="SimSun" w:cs="Arial"/> -> nothing here; the next place decides
//
// Alignment: see effective_alignment below.
//
// Indents (first line, left): the paragraph's own value, else the value of
// its numbering level (when the paragraph or its style chain carries
// w:numPr), else the first value along the style chain, else the document
// defaults, else absent. Each value is looked for on its own, so a paragraph
// may take its left indent from its numbering level and its first-line
// indent from its style.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "docx/package.h"
#include "docx/paragraph.h"
#include "docx/units.h"
#include "docx/values.h"
#include "docx/xml.h"

namespace mq::engine::formatting {

// The fonts of the document's theme (a:fontScheme of the theme part); each
// absent when the theme has none or writes "". An empty East Asian or
// complex-script face is drawn, as Word draws it, in the theme's face for
// the script of the document's language of that kind (w:themeFontLang:
// w:eastAsia, w:bidi, Arabic when no bidi language is written), so that
// text set in "majorBidi" under a theme whose a:cs is "" and whose Arabic
// face is Times New Roman is drawn in Times New Roman.
struct ThemeFonts {
    std::optional<std::string> major_latin, minor_latin;
    std::optional<std::string> major_east_asia, minor_east_asia;
    std::optional<std::string> major_cs, minor_cs;

    // The font a theme attribute value names ("minorHAnsi", "majorAscii",
    // "minorEastAsia", "majorBidi", ...); nullopt for an unknown value or a
    // font the theme does not have.
    std::optional<std::string> font_for(std::string_view theme_value) const;
};

// What a document gives all its text: its theme fonts and its default font.
struct DocumentFonts {
    ThemeFonts theme;
    std::optional<std::string> default_font;  // w:docDefaults/w:rPrDefault, theme resolved

    // Read once per document; never fails (an unreadable theme or styles
    // part gives nothing).
    static DocumentFonts of(docx::Package& package);
    static DocumentFonts of(const docx::Paragraph& para);
};

// The Latin font one w:rFonts names: the ascii slot (w:asciiTheme, else
// w:ascii), else the hAnsi slot (w:hAnsiTheme, else w:hAnsi); "" counts as
// not named. nullopt for an empty handle or when neither slot names one
// (w:eastAsia and w:cs are not Latin slots).
std::optional<std::string> rfonts_name(const docx::Element& rfonts, const ThemeFonts& theme);

// The first Latin font named along the run's character style chain
// (w:rStyle, then w:basedOn); nullopt when none names one. Never fails.
std::optional<std::string> character_style_font_name(const docx::Paragraph& para, const docx::Run& run,
                                                     const ThemeFonts& theme);

// The first font named along the paragraph's style chain; nullopt when no
// style names one. Never fails.
std::optional<std::string> style_chain_font_name(const docx::Paragraph& para, const ThemeFonts& theme);

// The Latin font the run shows in: its own w:rFonts, else its character
// style chain, else the style chain of `para` (the run's paragraph), else
// the document default. Never fails.
std::optional<std::string> effective_font_name(const docx::Paragraph& para, const docx::Run& run,
                                               const DocumentFonts& fonts);
std::optional<std::string> effective_font_name(const docx::Paragraph& para, const docx::Run& run);

// What the style chain of a paragraph, else the document default, gives
// the runs that name no font of their own or of their character style:
// read when first asked, once for all the runs of that paragraph. Holds
// references to both; never fails.
class InheritedFontName {
public:
    InheritedFontName(const docx::Paragraph& para, const DocumentFonts& fonts) : para_(para), fonts_(fonts) {}
    const docx::Paragraph& paragraph() const { return para_; }
    const DocumentFonts& fonts() const { return fonts_; }
    const std::optional<std::string>& get();

private:
    const docx::Paragraph& para_;
    const DocumentFonts& fonts_;
    std::optional<std::optional<std::string>> known_;
};

// effective_font_name of a run of `inherited`'s paragraph, the inherited
// font taken from `inherited`.
std::optional<std::string> effective_font_name(const docx::Run& run, InheritedFontName& inherited);

// The alignment written for the paragraph: own w:jc, else the first along
// the style chain, else the document defaults; nullopt when none is.
// Never fails (the layer reads unknown w:jc values as not set).
std::optional<docx::Align> declared_alignment(const docx::Paragraph& para);
// The alignment Word shows for the paragraph, the one every reading that
// asks "is this line centred / flush left" goes by:
//   1. the paragraph's own w:pPr/w:jc,
//   2. else the first w:jc along its style chain (w:pStyle, then w:basedOn),
//   3. else w:docDefaults/w:pPrDefault,
//   4. else left.
// "start" reads as left and "end" as right; a value that cannot be read
// counts as not written at that place. Never fails.
docx::Align effective_alignment(const docx::Paragraph& para);

// The w:lvl of the paragraph's numbering (w:numPr of the paragraph, else
// of its style chain; w:ilvl 0 when none is given): the w:lvl of a
// w:lvlOverride of that level when there is one, else the level of the
// abstract numbering. Empty for no numbering, w:numId 0, or a numbering
// or level the numbering part lacks. Never fails.
docx::Element numbering_level(const docx::Paragraph& para);

// The list a paragraph's numbering comes from: the w:numId and w:ilvl in
// effect and the level numbering_level gives; nullopt where that is empty.
struct NumberingUse {
    std::string num_id;
    std::string ilvl;
    docx::Element level;
};
std::optional<NumberingUse> numbering_use(const docx::Paragraph& para);

// The label Word draws before the paragraph through its list numbering,
// as its level writes it ("%1.", "[%1]", "\u2022"); with w:numFmt "none"
// the level numbers draw nothing, so only the level's literal text is
// given. nullopt when the paragraph has no numbering (or w:numId 0) or its
// level draws nothing but blanks. Never fails.
std::optional<std::string> drawn_list_label(const docx::Paragraph& para);

// Level texts of a reference list: "[%1]" draws IEEE's bracketed number;
// "%1.", "%1)" and "(%1)" draw a plain one, which a level override can
// make bracketed.
inline constexpr std::string_view BRACKET_LIST_LABEL = "[%1]";
inline bool is_plain_number_label(std::string_view label) {
    return label == "%1." || label == "%1)" || label == "(%1)";
}

// True when drawn_list_label finds a label: Word draws a number or a
// bullet before the paragraph, and its hanging indent is how the label is
// drawn. Never fails.
bool draws_list_label(const docx::Paragraph& para);

// The first-line indent Word renders (negative for a hanging indent) and the
// left indent (w:left or w:start) and the right one (w:right or w:end);
// nullopt when nothing writes one. A value
// written on the paragraph itself that cannot be read raises the layer's
// ReadError; unreadable values elsewhere count as not written.
std::optional<docx::Emu> effective_first_line_indent(const docx::Paragraph& para);
std::optional<docx::Emu> effective_left_indent(const docx::Paragraph& para);
std::optional<docx::Emu> effective_right_indent(const docx::Paragraph& para);

}  // namespace mq::engine::formatting

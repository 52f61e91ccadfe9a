// Per-read answers about paragraph styles that the measuring steps ask for
// every paragraph or run: which style a paragraph has, and the font and the
// size along its style chain. Each is worked
// out once per style and then reused, so a long paper does not walk the same
// style chain for every run.
//
// The cache belongs to one read of one document; the document's styles must
// not change while it lives (the reader never changes them).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "docx/document.h"
#include "docx/paragraph.h"
#include "docx/styles.h"
#include "docx/xml.h"
#include "engine/formatting/effective.h"

namespace mq::engine::steps {

// The size the word processor gives text that no run, style or document
// default sizes.
inline constexpr double WORD_DEFAULT_SIZE_PT = 10.0;

class StyleCache {
public:
    explicit StyleCache(docx::Document& doc);

    // Paragraph::style(), resolved once per w:pStyle value. Errors of the
    // layer (an unreadable styles part) reach the caller and are not kept.
    std::optional<docx::Style> style_of(const docx::Paragraph& para);

    // The paragraph style's name, trimmed and lower-cased; "" without a
    // style or name.
    const std::string& style_name_key(const docx::Paragraph& para);

    // The first font named along the paragraph's style chain, theme fonts
    // resolved; nullopt without a style or when no style names one.
    std::optional<std::string> chain_font_name(const docx::Paragraph& para);

    // The first size along the paragraph's style chain, 1 decimal, as the
    // formatting module gives it; nullopt when no style writes one.
    std::optional<double> chain_size_pt(const docx::Paragraph& para);

    // The size the paragraph's text has when its run writes none: the first
    // size along the style chain, else the document defaults
    // (w:docDefaults/w:rPrDefault), else WORD_DEFAULT_SIZE_PT; points, 1
    // decimal.
    double inherited_size_pt(const docx::Paragraph& para);

private:
    struct Facts {
        std::string name_key;
        std::optional<std::string> font_name;
        std::optional<double> chain_size;
    };
    const Facts& facts_of(const docx::Paragraph& para);

    std::optional<double> doc_default_size_;
    formatting::ThemeFonts theme_;
    std::map<std::optional<std::string>, std::optional<docx::Style>> by_style_id_;
    std::unordered_map<docx::Element, Facts> facts_;
    Facts no_style_;
};

}  // namespace mq::engine::steps

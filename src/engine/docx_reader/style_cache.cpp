/*
 * Answers style questions about a paragraph from two caches that fill as paragraphs come in. A
 * lookup goes from the paragraph's style id to its style, then from the style's XML element to one
 * record that holds name key, chain font and chain size together. The document default size and
 * the theme fonts are read once, at construction.
 */
#include "engine/docx_reader/style_cache.h"

#include <utility>

#include "core/text.h"
#include "engine/formatting/sizes.h"

namespace mq::engine::steps {

StyleCache::StyleCache(docx::Document& doc)
    : doc_default_size_(formatting::doc_default_size_pt(doc)),
      theme_(formatting::DocumentFonts::of(doc.package()).theme) {}

std::optional<docx::Style> StyleCache::style_of(const docx::Paragraph& para) {
    std::optional<std::string> id = para.style_id();
    // Paragraphs without a style id share the one nullopt key, and a lookup that found no style is
    // remembered too.
    if (auto it = by_style_id_.find(id); it != by_style_id_.end()) return it->second;
    std::optional<docx::Style> style = para.style();
    by_style_id_.emplace(std::move(id), style);
    return style;
}

const StyleCache::Facts& StyleCache::facts_of(const docx::Paragraph& para) {
    const std::optional<docx::Style> style = style_of(para);
    if (!style) return no_style_;
    if (auto it = facts_.find(style->element()); it != facts_.end()) return it->second;
    Facts facts;
    facts.name_key = text::lower(text::strip(style->name().value_or("")));
    facts.font_name = formatting::style_chain_font_name(para, theme_);
    facts.chain_size = formatting::style_chain_size_pt(para);
    // The returned reference stays valid as more styles are added, since an unordered_map does not
    // move its elements on a rehash.
    return facts_.emplace(style->element(), std::move(facts)).first->second;
}

const std::string& StyleCache::style_name_key(const docx::Paragraph& para) { return facts_of(para).name_key; }

std::optional<std::string> StyleCache::chain_font_name(const docx::Paragraph& para) {
    return facts_of(para).font_name;
}

std::optional<double> StyleCache::chain_size_pt(const docx::Paragraph& para) {
    return facts_of(para).chain_size;
}

double StyleCache::inherited_size_pt(const docx::Paragraph& para) {
    if (auto chain = chain_size_pt(para)) return *chain;
    return doc_default_size_.value_or(WORD_DEFAULT_SIZE_PT);
}

}  // namespace mq::engine::steps

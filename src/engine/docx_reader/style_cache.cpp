#include "engine/docx_reader/style_cache.h"

#include <exception>

#include "core/numbers.h"
#include "docx/units.h"
#include "engine/formatting/sizes.h"

namespace mq::engine::steps {

StyleCache::StyleCache(docx::Document& doc) : doc_default_size_(formatting::doc_default_size_pt(doc)) {}

std::optional<docx::Style> StyleCache::style_of(const docx::Paragraph& para) {
    std::optional<std::string> id = para.style_id();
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
    facts.font_name = style->font().name();
    facts.chain_size = formatting::style_chain_size_pt(para);
    return facts_.emplace(style->element(), std::move(facts)).first->second;
}

std::optional<std::string> StyleCache::style_font_name(const docx::Paragraph& para) {
    return facts_of(para).font_name;
}

std::optional<double> StyleCache::chain_size_pt(const docx::Paragraph& para) { return facts_of(para).chain_size; }

double StyleCache::text_size_pt(const docx::Run& run, const docx::Paragraph& para) {
    try {
        if (auto own = run.font().size()) return round_to(docx::to_points(*own), 1);
    } catch (const std::exception&) {
        // An unreadable size counts as none.
    }
    return inherited_size_pt(para);
}

double StyleCache::inherited_size_pt(const docx::Paragraph& para) {
    if (auto chain = chain_size_pt(para)) return *chain;
    return doc_default_size_.value_or(WORD_DEFAULT_SIZE_PT);
}

}  // namespace mq::engine::steps

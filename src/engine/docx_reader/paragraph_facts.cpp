/*
 * Each lookup keeps its answer in the slot at index i, and only the index picks the slot, so a
 * caller must pass the same paragraph with the same i every time. An index past the count given at
 * construction throws from at().
 */
#include "engine/docx_reader/paragraph_facts.h"

#include "core/text.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/toc.h"

namespace mq::engine::steps {

const std::string& ParagraphFacts::trimmed(const docx::Paragraph& para, std::size_t i) const {
    auto& slot = trimmed_.at(i);
    if (!slot) slot = text::strip(para.text());
    return *slot;
}

// The outer optional says whether the question was asked, the inner one holds the answer, so "no
// level" is remembered too.
std::optional<int> ParagraphFacts::heading_level(const docx::Paragraph& para, std::size_t i) const {
    auto& slot = level_.at(i);
    if (!slot) slot = formatting::heading_level(para);
    return *slot;
}

bool ParagraphFacts::is_heading(const docx::Paragraph& para, std::size_t i) const {
    auto& slot = heading_.at(i);
    if (!slot) slot = formatting::is_heading(para);
    return *slot;
}

std::optional<int> ParagraphFacts::toc_entry_level(const docx::Paragraph& para, std::size_t i) const {
    auto& slot = toc_level_.at(i);
    if (!slot) slot = locators::toc_entry_level(para);
    return *slot;
}

// Goes through toc_entry_level, so one call can fill both slots.
bool ParagraphFacts::is_toc_heading(const docx::Paragraph& para, std::size_t i) const {
    auto& slot = toc_heading_.at(i);
    if (!slot) slot = locators::is_toc_heading(para, toc_entry_level(para, i));
    return *slot;
}

}  // namespace mq::engine::steps

// Reference section locator.
#include "engine/structure/reference_section.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/text.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/reference_tests.h"
#include "engine/structure/list_memo.h"
#include "engine/structure/reference_extent.h"

namespace mq::engine::structure {

namespace {

bool has_level(const docx::Paragraph& para) { return formatting::heading_level(para).has_value(); }

}  // namespace

namespace {

ReferenceSection locate_reference_section(const std::vector<docx::Paragraph>& paras) {
    const std::size_t n = paras.size();
    std::vector<std::string> trimmed;
    trimmed.reserve(n);
    for (const auto& p : paras) trimmed.push_back(text::strip(p.text()));

    for (std::size_t i = 0; i < n; ++i) {
        if (!locators::is_ref_heading_paragraph(paras[i])) continue;
        std::size_t j = i + 1;
        while (j < n && trimmed[j].empty()) ++j;
        if (j >= n) continue;
        if (!locators::looks_like_reference_entry(paras[j].text()) && !has_level(paras[i])) continue;

        std::vector<int> entries, continuations;
        for (std::size_t k = j; k < n; ++k) {
            if (!entries.empty() && ends_reference_list(paras, k)) break;
            if (trimmed[k].empty()) continue;
            if (has_level(paras[k])) break;
            // A continuation line belongs to the entry above it.
            if (!entries.empty() && continues_entry(paras[static_cast<std::size_t>(entries.back())], paras[k])) {
                continuations.push_back(static_cast<int>(k));
                continue;
            }
            entries.push_back(static_cast<int>(k));
        }
        if (entries.empty()) continue;
        return {static_cast<int>(i), std::move(entries), std::move(continuations)};
    }
    return {};
}

}  // namespace

ReferenceSection find_reference_section(const std::vector<docx::Paragraph>& paras) {
    // The reader, the fix's preparation and its reference step ask for it of
    // the same list. It reads indents (a continuation line), run fonts (a
    // code heading), numbering (a Word list that goes on) and whether a
    // paragraph ends a section, but no spacing, alignment, tab stops, keep
    // flags, run sizes, page breaks before, section or table settings or
    // comment marks: the writers' edits of those keep it.
    using namespace docx::format_edit;
    thread_local ListMemo<ReferenceSection> memo(spacing | alignment | tabs | keep | run_size | page_break |
                                                 section | table | marks);
    return memo(paras, locate_reference_section);
}

}  // namespace mq::engine::structure

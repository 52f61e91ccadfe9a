#include "engine/fixer/writers/body_selection.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/text.h"
#include "engine/formatting/code_text.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/running_text.h"
#include "engine/observations/byline.h"
#include "engine/structure/title_page.h"

namespace mq::engine::fixer {

ElementSet byline_paragraph_elements(docx::Document& doc) {
    ElementSet found;
    try {
        // Whether a style names a byline, read once a style.
        std::unordered_map<_xmlNode*, bool> byline_style;
        for (const docx::Paragraph& para : doc.paragraphs()) {
            if (text::strip(para.text()).empty()) continue;
            std::optional<docx::Style> style;
            try {
                style = para.style();
            } catch (...) {
                continue;  // a style that cannot be read: the paragraph is passed over
            }
            if (!style) continue;
            auto known = byline_style.find(style->element().node());
            if (known == byline_style.end())
                known = byline_style
                            .emplace(style->element().node(),
                                     observations::is_byline_style_name(style->name().value_or("")))
                            .first;
            if (known->second) found.insert(para.element());
        }
    } catch (...) {
    }
    if (!found.empty()) return found;
    try {
        const auto location = structure::detect_title_page(doc);
        if (!location) return found;
        const std::vector<docx::Paragraph> paras = doc.paragraphs();
        for (int idx : location->authors)
            if (idx >= 0 && idx < static_cast<int>(paras.size())) found.insert(paras[idx].element());
    } catch (...) {
    }
    return found;
}

namespace {

// The body paragraphs kept with the reference list, with their indices.
using Kept = std::vector<std::pair<int, docx::Paragraph>>;

Kept kept_with_references(docx::Document& doc, const IndexSet& ref_set, const ElementSet* heading_ps) {
    const ElementSet byline = byline_paragraph_elements(doc);
    const formatting::DocumentFonts fonts = formatting::DocumentFonts::of(doc.package());
    Kept kept;
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    for (int i = 0; i < static_cast<int>(paras.size()); ++i) {
        const docx::Paragraph& para = paras[i];
        if (byline.count(para.element())) continue;
        const bool heading = heading_ps ? heading_ps->count(para.element()) != 0 : formatting::is_heading(para);
        if (heading) continue;
        // Text in a heading style by mistake, and code, keep their own look.
        if (formatting::is_text_in_heading_style(para) || formatting::is_code_paragraph(para, fonts)) continue;
        const bool in_refs = ref_set.count(i) != 0;
        if (!in_refs && keeps_field_look(para)) continue;
        if (text::strip(para.text()).empty()) continue;
        // A drop cap's frame is drawn by its own size and exact line height.
        if (locators::is_drop_cap_frame(para)) continue;
        kept.emplace_back(i, para);
    }
    return kept;
}

std::vector<docx::Paragraph> from(const Kept& kept, const IndexSet& ref_set, bool include_reference) {
    std::vector<docx::Paragraph> out;
    out.reserve(kept.size());
    for (const auto& [index, para] : kept)
        if (include_reference || !ref_set.count(index)) out.push_back(para);
    return out;
}

// A fix selects twice in a row, with the reference list and without it, and
// the two differ only in that list: the second is taken from the first while
// neither the body nor the style sheet has changed and the reference list
// and heading set are the same.
struct LastSelection {
    docx::TreeVersion body;
    docx::TreeVersion styles;
    IndexSet ref_set;
    std::optional<ElementSet> heading_ps;
    Kept kept;

    bool serves(const docx::TreeVersion& b, const docx::TreeVersion& st, const IndexSet& refs,
                const ElementSet* headings) const {
        if (b.serial == 0 || !(b == body) || !(st == styles) || refs != ref_set) return false;
        if (!headings) return !heading_ps;
        return heading_ps && *heading_ps == *headings;
    }
};

}  // namespace

std::vector<docx::Paragraph> select_paragraphs(docx::Document& doc, const IndexSet& ref_set, bool include_reference,
                                               const ElementSet* heading_ps) {
    thread_local std::optional<LastSelection> last;
    const docx::TreeVersion body = doc.body().tree_version();
    const docx::Element styles_root = docx::find_styles_root(doc.package());
    const docx::TreeVersion styles = styles_root ? styles_root.tree_version() : docx::TreeVersion{};
    if (!last || !last->serves(body, styles, ref_set, heading_ps)) {
        last.reset();
        Kept kept = kept_with_references(doc, ref_set, heading_ps);
        if (body.serial != 0)
            last = LastSelection{body, styles, ref_set,
                                 heading_ps ? std::optional<ElementSet>(*heading_ps) : std::nullopt, kept};
        return from(kept, ref_set, include_reference);
    }
    return from(last->kept, ref_set, include_reference);
}

}  // namespace mq::engine::fixer

#include "engine/fixer/writers/body_selection.h"

#include <array>
#include <string_view>

#include "core/text.h"
#include "engine/formatting/heading_levels.h"
#include "engine/observations/byline.h"
#include "engine/structure/title_page.h"

namespace mq::engine::fixer {

namespace {

using docx::w;

constexpr std::array<std::string_view, 6> PARA_FIELD_CHILDREN = {
    "fldChar", "instrText", "hyperlink", "bookmarkStart", "footnoteReference", "endnoteReference"};
constexpr std::array<std::string_view, 3> RUN_FIELD_CHILDREN = {"fldChar", "instrText", "hyperlink"};

// A bookmark that Word adds by itself and keeps hidden.
bool is_hidden_bookmark(const docx::Element& start) {
    auto name = start.attr(w("name"));
    return name && name->starts_with('_');
}

bool has_field_child(const docx::Element& p) {
    for (std::string_view name : PARA_FIELD_CHILDREN) {
        for (const docx::Element& child : p.children(w(name))) {
            if (name == "bookmarkStart" && is_hidden_bookmark(child)) continue;
            return true;
        }
    }
    return false;
}

}  // namespace

bool para_has_field(const docx::Paragraph& para) {
    const docx::Element p = para.element();
    if (!p) return false;
    if (has_field_child(p)) return true;
    for (const docx::Element& r : p.children(w("r")))
        for (std::string_view name : RUN_FIELD_CHILDREN)
            if (r.child(w(name))) return true;
    return false;
}

ElementSet byline_paragraph_elements(docx::Document& doc) {
    ElementSet found;
    try {
        for (const docx::Paragraph& para : doc.paragraphs()) {
            if (text::strip(para.text()).empty()) continue;
            std::optional<docx::Style> style;
            try {
                style = para.style();
            } catch (...) {
                continue;  // a style that cannot be read: the paragraph is passed over
            }
            if (!style) continue;
            if (observations::is_byline_style_name(style->name().value_or(""))) found.insert(para.element());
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

std::vector<docx::Paragraph> select_paragraphs(docx::Document& doc, const IndexSet& ref_set, bool include_reference,
                                               const ElementSet* heading_ps) {
    const ElementSet byline = byline_paragraph_elements(doc);
    std::vector<docx::Paragraph> kept;
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    for (int i = 0; i < static_cast<int>(paras.size()); ++i) {
        const docx::Paragraph& para = paras[i];
        if (byline.count(para.element())) continue;
        const bool heading = heading_ps ? heading_ps->count(para.element()) != 0 : formatting::is_heading(para);
        if (heading) continue;
        const bool in_refs = ref_set.count(i) != 0;
        if (!in_refs && para_has_field(para)) continue;
        if (!include_reference && in_refs) continue;
        kept.push_back(para);
    }
    return kept;
}

}  // namespace mq::engine::fixer

#include "engine/fixer/writers/body_selection.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text.h"
#include "engine/formatting/code_text.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/running_text.h"
#include "engine/observations/byline.h"
#include "engine/structure/title_page.h"

namespace mq::engine::fixer {

namespace {

using docx::w;

constexpr std::array<std::string_view, 5> PARA_FIELD_CHILDREN = {"fldChar", "instrText", "hyperlink",
                                                                 "footnoteReference", "endnoteReference"};
constexpr std::array<std::string_view, 3> RUN_FIELD_CHILDREN = {"fldChar", "instrText", "hyperlink"};

bool has_field_child(const docx::Element& p) {
    for (std::string_view name : PARA_FIELD_CHILDREN)
        if (p.child(w(name))) return true;
    return false;
}

// A link to a place in the document, or to an address outside it, that is
// no contents entry (those point at Word's own "_Toc" bookmarks).
bool is_inline_link(const docx::Element& link) {
    const std::optional<std::string> anchor = link.attr(w("anchor"));
    return !(anchor && anchor->starts_with("_Toc"));
}

// A field a sentence holds: a citation of a reference manager (not the
// bibliography it builds), a cross-reference, a link, an index marker.
bool is_inline_instruction(std::string_view instr) {
    const std::string upper = text::upper(text::strip(instr));
    const std::string_view code = std::string_view(upper).substr(0, upper.find_first_of(" \t\n\r"));
    if (code == "ADDIN")
        return upper.find("BIBL") == std::string::npos && upper.find("REFLIST") == std::string::npos;
    if (code == "REF" || code == "NOTEREF" || code == "XE") return true;
    if (code == "HYPERLINK") return upper.find("_TOC") == std::string::npos;
    return false;
}

// True when every field and link the paragraph holds directly is one of
// the inline kinds above, and every complex field begins and ends in it.
bool only_inline_fields(const docx::Element& p) {
    // Field characters and note marks straight in the paragraph are no inline kind.
    for (std::string_view name : {"fldChar", "instrText", "footnoteReference", "endnoteReference"})
        if (p.child(w(name))) return false;
    for (const docx::Element& link : p.children(w("hyperlink")))
        if (!is_inline_link(link)) return false;
    std::vector<std::string> open;  // the instructions of the fields begun and not ended, innermost last
    for (const docx::Element& r : p.children(w("r"))) {
        if (r.child(w("hyperlink"))) return false;
        for (const docx::Element& c : r.children()) {
            if (c.is(w("instrText"))) {
                if (open.empty()) return false;
                open.back() += c.text().value_or("");
            } else if (c.is(w("fldChar"))) {
                const std::string type = c.attr(w("fldCharType")).value_or("");
                if (type == "begin") {
                    open.emplace_back();
                } else if (type == "separate") {
                    if (open.empty() || !is_inline_instruction(open.back())) return false;
                } else if (type == "end") {
                    if (open.empty() || !is_inline_instruction(open.back())) return false;
                    open.pop_back();
                }
            }
        }
    }
    return open.empty();
}

}  // namespace

bool para_has_field(const docx::Paragraph& para) {
    const docx::Element p = para.element();
    if (!p) return false;
    if (has_field_child(p)) return true;
    // One walk over each run's children, in place.
    for (docx::Element r = p.first_child(); r; r = r.next_sibling()) {
        if (!r.is(w("r"))) continue;
        for (docx::Element c = r.first_child(); c; c = c.next_sibling())
            for (std::string_view name : RUN_FIELD_CHILDREN)
                if (c.is(w(name))) return true;
    }
    return false;
}

bool keeps_field_look(const docx::Paragraph& para) {
    return para_has_field(para) && !only_inline_fields(para.element());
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

#include "engine/fixer/writers/tab_stops.h"

#include <algorithm>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "docx/qname.h"
#include "docx/styles.h"
#include "docx/units.h"
#include "docx/values.h"
#include "engine/fixer/writers/running_head.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

std::optional<std::int64_t> twips_attr(const Element& e, docx::QName name) {
    const auto v = e.attr(name);
    if (!v) return std::nullopt;
    try {
        return docx::parse_signed_twips_measure(*v) / docx::EMU_PER_TWIP;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The width of one column of a section whose text is `width` twips wide:
// equal columns share it less their gaps; unequal ones give the narrowest.
std::int64_t column_width(const Element& cols, std::int64_t width) {
    if (!cols) return width;
    const std::vector<Element> own = cols.children(w("col"));
    bool equal = true;
    try {
        if (const auto e = cols.attr(w("equalWidth"))) equal = docx::parse_on_off(*e);
    } catch (const std::exception&) {
    }
    if (!equal && !own.empty()) {
        std::optional<std::int64_t> narrowest;
        for (const Element& c : own)
            if (const auto cw = twips_attr(c, w("w")); cw && *cw > 0)
                narrowest = narrowest ? std::min(*narrowest, *cw) : *cw;
        return narrowest.value_or(width);
    }
    std::int64_t num = 1;
    try {
        if (const auto n = cols.attr(w("num"))) num = std::stoll(*n);
    } catch (const std::exception&) {
        num = 1;
    }
    if (num <= 1) return width;
    const std::int64_t space = twips_attr(cols, w("space")).value_or(0);
    return (width - (num - 1) * space) / num;
}

// Walks the body (and body-level content controls), pairing each paragraph
// with the w:sectPr that ends its section; `open` holds those whose section
// has not ended yet.
void collect_by_section(const Element& parent, std::vector<Element>& open,
                        std::vector<std::pair<Element, Element>>& out) {
    for (Element c = parent.first_child(); c; c = c.next_sibling()) {
        if (c.is(w("sdt"))) {
            collect_by_section(c.child(w("sdtContent")), open, out);
        } else if (c.is(w("p"))) {
            open.push_back(c);
            if (Element sect = c.child(w("pPr")).child(w("sectPr"))) {
                for (const Element& p : open) out.emplace_back(p, sect);
                open.clear();
            }
        }
    }
}

bool aligns_at_edge(const std::optional<std::string>& val) {
    return val == "right" || val == "end" || val == "decimal";
}

// The stops a paragraph's styles set, by position: base styles first, each
// derived one adding or clearing its own.
std::map<std::int64_t, Element> style_stops(const docx::Paragraph& para) {
    std::map<std::int64_t, Element> out;
    if (!para.part()) return out;
    try {
        const docx::Styles styles(docx::styles_root(para.part()->package()));
        std::vector<docx::Style> chain = styles.chain(para.style());
        std::reverse(chain.begin(), chain.end());
        for (const docx::Style& s : chain)
            for (const Element& tab : s.element().child(w("pPr")).child(w("tabs")).children(w("tab"))) {
                const auto pos = twips_attr(tab, w("pos"));
                if (!pos) continue;
                if (tab.attr(w("val")) == "clear") out.erase(*pos);
                else out[*pos] = tab;
            }
    } catch (const std::exception&) {
        // A style sheet that cannot be read moves no style's stop.
        out.clear();
    }
    return out;
}

// Moves the paragraph's stops beyond `edge` to it; returns how many.
int pull_in(docx::Paragraph para, std::int64_t edge) {
    int moved = 0;
    std::map<std::int64_t, Element> own;  // the paragraph's own stops by position, clears included
    for (const Element& tab : para.ppr().child(w("tabs")).children(w("tab")))
        if (const auto pos = twips_attr(tab, w("pos"))) own.emplace(*pos, tab);
    const auto stop_at_edge = [&]() {
        const auto it = own.find(edge);
        return it != own.end() && it->second.attr(w("val")) != "clear";
    };
    for (auto it = own.begin(); it != own.end();) {
        Element tab = it->second;
        if (it->first <= edge || !aligns_at_edge(tab.attr(w("val")))) {
            ++it;
            continue;
        }
        ++moved;
        it = own.erase(it);
        if (stop_at_edge()) {
            tab.remove();
            continue;
        }
        tab.set_attr(w("pos"), std::to_string(edge));
        // Stops stay in the order of their positions.
        tab.remove();
        Element tabs = para.ppr().child(w("tabs"));
        Element later;
        for (const Element& t : tabs.children(w("tab")))
            if (const auto pos = twips_attr(t, w("pos")); pos && *pos > edge) {
                later = t;
                break;
            }
        if (later) later.insert_before(tab);
        else tabs.append(tab);
        own.emplace(edge, tab);
    }
    for (const auto& [pos, tab] : style_stops(para)) {
        if (pos <= edge || !aligns_at_edge(tab.attr(w("val"))) || own.count(pos)) continue;
        ++moved;
        docx::ParagraphFormat format = para.format();
        format.add_tab_stop(pos * docx::EMU_PER_TWIP, "clear");
        if (!stop_at_edge())
            own.emplace(edge, format.add_tab_stop(edge * docx::EMU_PER_TWIP, tab.attr(w("val")).value_or("right"),
                                                  tab.attr(w("leader"))));
    }
    return moved;
}

}  // namespace

namespace {

// The text width of a section that writes its margins and no page width:
// such a page is drawn as Letter.
std::optional<std::int64_t> text_width_on_letter(const docx::Section& section, bool gutter_on_top) {
    constexpr std::int64_t LETTER_TWIPS = 12240;
    try {
        if (section.page_width()) return std::nullopt;
        const auto left = section.left_margin();
        const auto right = section.right_margin();
        if (!left || !right) return std::nullopt;
        docx::Emu margins = *left + *right;
        if (!gutter_on_top)
            if (const auto gutter = section.gutter()) margins += *gutter;
        return LETTER_TWIPS - margins / docx::EMU_PER_TWIP;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::int64_t> line_width_twips(const docx::Section& section, bool gutter_on_top) {
    std::optional<std::int64_t> width = text_width_twips(section, gutter_on_top);
    if (!width) width = text_width_on_letter(section, gutter_on_top);
    if (!width || *width <= 0) return std::nullopt;
    return column_width(section.cols(), *width);
}

LineWidths line_widths(const docx::Document& doc) {
    LineWidths out;
    const bool top = gutter_at_top(doc);
    for (const docx::Section& s : doc.sections())
        if (const auto width = line_width_twips(s, top)) out.emplace(s.element(), *width);
    return out;
}

std::vector<std::pair<Element, Element>> paragraphs_by_section(const docx::Document& doc) {
    std::vector<Element> open;
    std::vector<std::pair<Element, Element>> paras;
    collect_by_section(doc.body(), open, paras);
    // The paragraphs after the last break belong to the body's own section.
    if (Element last = doc.body().child(w("sectPr")))
        for (const Element& p : open) paras.emplace_back(p, last);
    return paras;
}

int pull_in_tab_stops(docx::Document& doc, const LineWidths& before) {
    const LineWidths now = line_widths(doc);
    const std::vector<std::pair<Element, Element>> paras = paragraphs_by_section(doc);
    int moved = 0;
    for (const auto& [p, sect] : paras) {
        const auto was = before.find(sect);
        const auto is = now.find(sect);
        if (was == before.end() || is == now.end() || is->second >= was->second) continue;
        moved += pull_in(docx::Paragraph(p, &doc.main_part()), is->second);
    }
    return moved;
}

}  // namespace mq::engine::fixer

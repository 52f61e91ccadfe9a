#include "engine/fixer/writers/boxed_floats.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "core/text.h"
#include "docx/qname.h"
#include "docx/units.h"
#include "engine/fixer/writers/drawing_reads.h"
#include "engine/fixer/writers/keep_with_next.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/captions.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::QName;
using docx::w;
using docx::wp;
using drawing::emu_attr;
using drawing::in_fallback;

// What the box holds, where it is a float's: at least one table or picture,
// and besides them only captions and empty lines; empty otherwise.
std::optional<Element> float_content(const Element& anchor, std::int64_t column_emu, docx::Part* part) {
    const std::vector<Element> boxes = anchor.descendants(w("txbxContent"));
    if (boxes.size() != 1) return std::nullopt;
    const Element content = boxes.front();
    bool holds = false;
    for (Element c = content.first_child(); c; c = c.next_sibling()) {
        if (c.is(w("tbl"))) {
            holds = true;
            continue;
        }
        if (!c.is(w("p"))) return std::nullopt;  // a content control, a bookmark's range: left whole
        if (c.child(w("pPr")).child(w("sectPr")) || !c.descendants(wp("anchor")).empty() ||
            !c.descendants(w("pict")).empty() || !c.descendants(w("object")).empty())
            return std::nullopt;
        const std::vector<Element> pictures = c.descendants(wp("inline"));
        for (const Element& inline_frame : pictures) {
            const std::optional<std::int64_t> cx = emu_attr(inline_frame.child(wp("extent")), "cx");
            if (!cx || *cx > column_emu) return std::nullopt;  // it would run past the column still
            holds = true;
        }
        const docx::Paragraph para(c, part);
        if (pictures.empty() && !text::strip(para.text()).empty() && !locators::is_caption_paragraph(para))
            return std::nullopt;  // a line of body text: a sidebar
    }
    if (!holds) return std::nullopt;
    return content;
}

}  // namespace

std::vector<docx::Paragraph> set_boxed_floats_in_text(docx::Document& doc, const ElementSet& keep,
                                                      const LineWidths& before) {
    std::vector<docx::Paragraph> out;
    const LineWidths now = line_widths(doc);
    for (const auto& [p, sect] : paragraphs_by_section(doc)) {
        if (keep.contains(p)) continue;
        const auto was = before.find(sect);
        const auto is = now.find(sect);
        if (was == before.end() || is == now.end() || is->second <= 0 || is->second >= was->second) continue;
        const std::int64_t column = is->second * docx::EMU_PER_TWIP;
        bool wrote = false;
        for (const Element& anchor : p.descendants(wp("anchor"))) {
            try {
                if (in_fallback(anchor) || !anchor.parent()) continue;
                if (drawing::behind_text(anchor)) continue;
                if (!anchor.child(wp("wrapTopAndBottom")) && !anchor.child(wp("wrapNone"))) continue;
                const std::optional<std::int64_t> cx = emu_attr(anchor.child(wp("extent")), "cx");
                if (!cx || *cx <= column) continue;
                const std::optional<drawing::Edge> edge = drawing::edge_of(anchor);
                if (!edge) continue;
                const std::optional<Element> content = float_content(anchor, column, &doc.main_part());
                if (!content) continue;
                // A box at the foot of the page stood below its paragraph's
                // text; one at the head, above it. A heading, or a line kept
                // with the next, keeps with what it heads, and a paragraph
                // that ends a section keeps what follows it in the next one:
                // the box's content goes before those.
                const docx::Paragraph para(p, &doc.main_part());
                const bool after = *edge == drawing::Edge::foot && !p.child(w("pPr")).child(w("sectPr")) &&
                                   !formatting::heading_level(para) && !keeps_with_next(para);
                Element at = p;
                Element anchor_p = p;
                std::vector<Element> moving;
                for (Element c = content->first_child(); c; c = c.next_sibling()) moving.push_back(c);
                for (const Element& c : moving) {
                    if (after) at = at.insert_after(c);
                    else anchor_p.insert_before(c);
                }
                drawing::whole_frame(anchor).remove();
                wrote = true;
            } catch (const std::exception&) {
                // this box stays as it is
            }
        }
        if (wrote) out.emplace_back(p, &doc.main_part());
    }
    return out;
}

}  // namespace mq::engine::fixer

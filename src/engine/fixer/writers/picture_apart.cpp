#include "engine/fixer/writers/picture_apart.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>

#include "docx/qname.h"
#include "docx/units.h"
#include "docx/values.h"
#include "engine/fixer/writers/drawing_reads.h"
#include "engine/fixer/writers/keep_with_next.h"
#include "engine/fixer/writers/picture_inline.h"
#include "engine/fixer/writers/tab_stops.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/captions.h"
#include "engine/locators/page_flow.h"
#include "engine/locators/page_heights.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::QName;
using docx::w;
using docx::wp;
using drawing::emu_attr;
using drawing::behind_text;
using drawing::in_alternate;
using drawing::in_fallback;
using drawing::is_picture;
using drawing::offset_of;

// Set within half an inch of its paragraph's top, a picture moves with the
// paragraph's first lines.
constexpr std::int64_t NEAR_TOP_EMU = 457200;
// How far down the paragraphs after its own a picture's caption is looked
// for.
constexpr std::size_t CAPTION_WITHIN = 8;

// Set against its paragraph (or a line of it) far below the paragraph's top.
bool far_below_its_paragraph(const Element& anchor) {
    const Element pos = anchor.child(wp("positionV"));
    const std::string from = pos.attr(QName{"", "relativeFrom"}).value_or("");
    if (from != "paragraph" && from != "line") return false;
    const std::optional<std::int64_t> off = offset_of(pos);
    return off && *off > NEAR_TOP_EMU;
}

// Whether the paragraph holds a picture of its own, drawn or in VML.
bool holds_picture(const Element& p) {
    for (const Element& e : p.descendants(wp("inline")))
        if (!in_fallback(e) && is_picture(e)) return true;
    for (const Element& e : p.descendants(wp("anchor")))
        if (!in_fallback(e) && is_picture(e)) return true;
    for (const Element& e : p.descendants(w("pict")))
        if (!e.descendants(QName{"urn:schemas-microsoft-com:vml", "imagedata"}).empty()) return true;
    return false;
}

// Whether the picture, drawn from its offset below the top of the paragraph
// at `at` down by its height, lies over a line of text or a picture of the
// paragraphs from there on, the heights read as the fix leaves them; empty
// lines under it are room its author left for it.
bool lies_over_content(const std::vector<docx::Paragraph>& paras, std::size_t at, const Element& anchor) {
    const std::optional<std::int64_t> off = offset_of(anchor.child(wp("positionV")));
    const std::optional<std::int64_t> cy = emu_attr(anchor.child(wp("extent")), "cy");
    if (!off || !cy) return false;
    const double top = static_cast<double>(*off) / static_cast<double>(docx::EMU_PER_PT);
    const double bottom = top + static_cast<double>(*cy) / static_cast<double>(docx::EMU_PER_PT);
    double y = 0.0;
    for (std::size_t i = at; i < paras.size() && y < bottom; ++i) {
        const double h = locators::estimated_height_pt(paras[i]);
        // Its own paragraph's lines count where they reach under it.
        if (y + h > top && (!locators::detail::blank(paras[i]) || (i > at && holds_picture(paras[i].element()))))
            return true;
        if (locators::breaks_page_after(paras[i])) break;
        y += h;
    }
    return false;
}

// Whether the paragraph is a caption, or holds one in a text box of its own.
bool is_caption(const docx::Paragraph& para) {
    if (locators::is_caption_paragraph(para)) return true;
    for (const Element& box : para.element().descendants(w("txbxContent"))) {
        if (in_fallback(box)) continue;
        for (const Element& q : box.children(w("p")))
            if (locators::is_caption_paragraph(docx::Paragraph(q, para.part()))) return true;
    }
    return false;
}

// The caption the picture floating by the paragraph at `at` belongs to: the
// first among the next paragraphs that no picture between them claims,
// before any heading or paragraph of text; none where there is none.
std::optional<docx::Paragraph> own_caption(const std::vector<docx::Paragraph>& paras, std::size_t at) {
    int unclaimed_pictures = 0;
    for (std::size_t i = at + 1; i < paras.size() && i <= at + CAPTION_WITHIN; ++i) {
        const docx::Paragraph& q = paras[i];
        if (is_caption(q)) {
            if (unclaimed_pictures == 0) return q;
            --unclaimed_pictures;
            continue;
        }
        if (holds_picture(q.element())) {
            ++unclaimed_pictures;
            continue;
        }
        if (!locators::detail::blank(q) || formatting::heading_level(q)) return std::nullopt;
    }
    return std::nullopt;
}

// The picture's frame taken out of its paragraph into the new paragraph
// `p`, set in the line.
void move_into(Element p, const Element& anchor) {
    Element drawing = anchor.parent();
    p.append_new(w("r")).append(drawing);
    set_frame_in_line(anchor);
}

// Whether a floating text box is anchored in the paragraph at `at` or in one
// of the paragraphs its caption is looked for in: a caption set in such a
// box keeps its own offset and would no longer stand by the picture.
bool text_box_floats_near(const std::vector<docx::Paragraph>& paras, std::size_t at) {
    for (std::size_t i = at; i < paras.size() && i <= at + CAPTION_WITHIN; ++i)
        for (const Element& e : paras[i].element().descendants(wp("anchor")))
            if (!in_fallback(e) && !e.descendants(w("txbxContent")).empty()) return true;
    return false;
}

}  // namespace

std::vector<docx::Paragraph> set_pictures_apart(docx::Document& doc, const ElementSet& keep) {
    std::vector<docx::Paragraph> out;
    const LineWidths widths = line_widths(doc);
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    std::unordered_map<Element, std::size_t> index;
    for (std::size_t i = 0; i < paras.size(); ++i) index.emplace(paras[i].element(), i);
    for (const auto& [p, sect] : paragraphs_by_section(doc)) {
        if (keep.contains(p)) continue;
        const auto at = index.find(p);
        const auto width = widths.find(sect);
        if (at == index.end() || width == widths.end() || width->second <= 0) continue;
        const docx::Paragraph& para = paras[at->second];
        if (locators::detail::blank(para) || !p.descendants(w("txbxContent")).empty()) continue;
        const std::int64_t column = width->second * docx::EMU_PER_TWIP;
        for (const Element& anchor : p.descendants(wp("anchor"))) {
            try {
                if (in_alternate(anchor) || behind_text(anchor) || !is_picture(anchor) ||
                    !anchor.parent().is(w("drawing")))
                    continue;
                if (!anchor.child(wp("wrapNone")) && !anchor.child(wp("wrapTopAndBottom"))) continue;
                const std::optional<std::int64_t> cx = emu_attr(anchor.child(wp("extent")), "cx");
                if (!cx || *cx <= 0 || *cx > column || !far_below_its_paragraph(anchor)) continue;
                if (!lies_over_content(paras, at->second, anchor) || text_box_floats_near(paras, at->second)) continue;
                const std::optional<docx::Paragraph> caption = own_caption(paras, at->second);
                Element apart = anchor.make(w("p"));
                if (caption) {
                    caption->element().insert_before(apart);
                } else {
                    // A paragraph that ends a section keeps what follows it in
                    // the next one: the picture stays in this section.
                    Element anchor_p = p;
                    if (p.child(w("pPr")).child(w("sectPr"))) anchor_p.insert_before(apart);
                    else anchor_p.insert_after(apart);
                }
                move_into(apart, anchor);
                const docx::Paragraph set(apart, &doc.main_part());
                set.format().set_alignment(docx::Align::Center);
                if (caption) keep_with_next(set);
                out.push_back(set);
            } catch (const std::exception&) {
                // this picture stays as it is
            }
        }
    }
    return out;
}

}  // namespace mq::engine::fixer

#include "engine/fixer/writers/picture_caption_box.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/fixer/writers/drawing_reads.h"
#include "engine/fixer/writers/keep_with_next.h"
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
using drawing::in_fallback;
using drawing::offset_of;

// How far down the paragraphs after the picture's own its caption box is
// looked for.
constexpr std::size_t BOX_WITHIN = 8;

// Whether the paragraphs of a text box's content are a caption and nothing
// else: at least one caption line, besides it only empty lines, no table,
// picture or box of its own.
bool caption_only(const Element& content, docx::Part* part) {
    bool caption = false;
    for (Element c = content.first_child(); c; c = c.next_sibling()) {
        if (!c.is(w("p"))) return false;
        if (c.child(w("pPr")).child(w("sectPr")) || !c.descendants(w("drawing")).empty() ||
            !c.descendants(w("pict")).empty() || !c.descendants(w("object")).empty())
            return false;
        const docx::Paragraph para(c, part);
        if (locators::is_caption_paragraph(para)) caption = true;
        else if (!locators::detail::blank(para)) return false;
    }
    return caption;
}

std::string from_of(const Element& pos) { return pos.attr(QName{"", "relativeFrom"}).value_or(""); }

// Whether the box stands across the picture's width: placed against the
// same edge, its middle within the picture's span, or both aligned alike.
bool across_its_width(const Element& box, const Element& picture) {
    const Element box_h = box.child(wp("positionH"));
    const Element pic_h = picture.child(wp("positionH"));
    if (!box_h || !pic_h || from_of(box_h) != from_of(pic_h)) return false;
    const std::optional<std::int64_t> box_off = offset_of(box_h);
    const std::optional<std::int64_t> pic_off = offset_of(pic_h);
    if (!box_off || !pic_off) {
        const std::string box_align = text::strip(box_h.child(wp("align")).text().value_or(""));
        return !box_off && !pic_off && !box_align.empty() &&
               box_align == text::strip(pic_h.child(wp("align")).text().value_or(""));
    }
    const std::optional<std::int64_t> box_cx = emu_attr(box.child(wp("extent")), "cx");
    const std::optional<std::int64_t> pic_cx = emu_attr(picture.child(wp("extent")), "cx");
    if (!box_cx || !pic_cx) return false;
    const std::int64_t middle = *box_off + *box_cx / 2;
    return middle >= *pic_off && middle <= *pic_off + *pic_cx;
}

// Where a box of the picture's own paragraph stands against the picture's
// height: how far from its nearer edge, and whether under it. None for a
// box placed otherwise than by an offset against the same paragraph.
struct Gap {
    std::int64_t distance = 0;
    bool below = true;
};
std::optional<Gap> gap_to(const Element& box, const Element& picture) {
    const Element box_v = box.child(wp("positionV"));
    const Element pic_v = picture.child(wp("positionV"));
    if (from_of(box_v) != from_of(pic_v)) return std::nullopt;
    const std::optional<std::int64_t> box_top = offset_of(box_v);
    const std::optional<std::int64_t> pic_top = offset_of(pic_v);
    const std::optional<std::int64_t> box_cy = emu_attr(box.child(wp("extent")), "cy");
    const std::optional<std::int64_t> pic_cy = emu_attr(picture.child(wp("extent")), "cy");
    if (!box_top || !pic_top || !box_cy || !pic_cy) return std::nullopt;
    const std::int64_t middle = *pic_top + *pic_cy / 2;
    if (*box_top >= middle) return Gap{*box_top > *pic_top + *pic_cy ? *box_top - (*pic_top + *pic_cy) : 0, true};
    if (*box_top + *box_cy <= middle) return Gap{*box_top + *box_cy < *pic_top ? *pic_top - (*box_top + *box_cy) : 0, false};
    return std::nullopt;  // laid over the picture's middle: a label on it
}

}  // namespace

Element caption_box_content(const Element& anchor, docx::Part* part) {
    if (in_fallback(anchor) || drawing::behind_text(anchor)) return {};
    const std::vector<Element> boxes = anchor.descendants(w("txbxContent"));
    if (boxes.size() != 1 || !caption_only(boxes.front(), part)) return {};
    return boxes.front();
}

CaptionBox caption_box_of(const std::vector<docx::Paragraph>& paras, std::size_t at, const Element& picture,
                          ElementSet& taken) {
    docx::Part* part = paras[at].part();
    const auto candidates = [&](const docx::Paragraph& q) {
        std::vector<Element> out;
        for (const Element& a : q.element().descendants(wp("anchor")))
            if (a != picture && !taken.contains(a) && caption_box_content(a, part) && across_its_width(a, picture))
                out.push_back(a);
        return out;
    };
    // In its own paragraph: the nearest above or below it.
    CaptionBox best;
    std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
    for (const Element& a : candidates(paras[at]))
        if (const std::optional<Gap> gap = gap_to(a, picture); gap && gap->distance < nearest) {
            nearest = gap->distance;
            best = {a, gap->below};
        }
    for (std::size_t i = at + 1; !best.anchor && i < paras.size() && i <= at + BOX_WITHIN; ++i) {
        const docx::Paragraph& q = paras[i];
        if (!locators::detail::blank(q) || formatting::heading_level(q)) break;
        const std::vector<Element> found = candidates(q);
        if (!found.empty()) best = {found.front(), true};
    }
    if (best.anchor) taken.insert(best.anchor);
    return best;
}

Element set_caption_in_text(docx::Document& doc, const Element& box, Element after, bool before) {
    const Element content = caption_box_content(box, &doc.main_part());
    if (!content) return after;
    std::vector<Element> lines;
    for (Element c = content.first_child(); c; c = c.next_sibling()) lines.push_back(c);
    const auto padding = [&](const Element& c) {
        return c.is(w("p")) && locators::detail::blank(docx::Paragraph(c, &doc.main_part()));
    };
    while (!lines.empty() && padding(lines.back())) lines.pop_back();
    while (!lines.empty() && padding(lines.front())) lines.erase(lines.begin());
    Element last = after;
    for (const Element& c : lines) {
        if (before) {
            after.insert_before(c);
            keep_with_next(docx::Paragraph(c, &doc.main_part()));
        } else {
            last = last.insert_after(c);
        }
    }
    drawing::whole_frame(box).remove();
    return last;
}

}  // namespace mq::engine::fixer

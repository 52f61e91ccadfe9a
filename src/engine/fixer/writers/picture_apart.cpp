#include "engine/fixer/writers/picture_apart.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/text.h"
#include "docx/qname.h"
#include "docx/units.h"
#include "docx/values.h"
#include "engine/fixer/writers/column_fit.h"
#include "engine/fixer/writers/drawing_reads.h"
#include "engine/fixer/writers/keep_with_next.h"
#include "engine/fixer/writers/picture_caption_box.h"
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

// Each paragraph's place among `paras`, by its element.
std::unordered_map<Element, std::size_t> places_of(const std::vector<docx::Paragraph>& paras) {
    std::unordered_map<Element, std::size_t> index;
    for (std::size_t i = 0; i < paras.size(); ++i) index.emplace(paras[i].element(), i);
    return index;
}

// Whether the paragraph anchors a floating text box other than a caption's
// (a sidebar, a label laid over a drawing): its place is its author's.
bool text_box_of_its_own(const Element& p, docx::Part* part) {
    for (const Element& e : p.descendants(wp("anchor")))
        if (!in_fallback(e) && !e.descendants(w("txbxContent")).empty() && !caption_box_content(e, part)) return true;
    return false;
}

// Whether a floating text box no picture took is anchored in the paragraph
// at `at` or in one of the paragraphs its caption is looked for in: a
// caption set in such a box keeps its own offset and would no longer stand
// by the picture.
bool caption_box_floats_near(const std::vector<docx::Paragraph>& paras, std::size_t at, const ElementSet& taken) {
    for (std::size_t i = at; i < paras.size() && i <= at + CAPTION_WITHIN; ++i)
        for (const Element& e : paras[i].element().descendants(wp("anchor")))
            if (!in_fallback(e) && !taken.contains(e) && !e.descendants(w("txbxContent")).empty()) return true;
    return false;
}

// More than a short line's room between a picture and its caption box.
constexpr std::int64_t BOX_GAP_EMU = NEAR_TOP_EMU / 2;

// Whether the caption box no longer stands by its picture under the lines
// the fix left: in the picture's own paragraph, further from it than a
// short line (the picture was scaled to its column, the box not moved);
// anchored in a later paragraph, over the lines of text there.
bool box_parted(const std::vector<docx::Paragraph>& paras, std::size_t at, const Element& picture,
                const Element& box) {
    Element box_p = box.parent();
    while (box_p && !box_p.is(w("p"))) box_p = box_p.parent();
    if (box_p == paras[at].element()) {
        const std::optional<std::int64_t> box_top = offset_of(box.child(wp("positionV")));
        const std::optional<std::int64_t> pic_top = offset_of(picture.child(wp("positionV")));
        const std::optional<std::int64_t> box_cy = emu_attr(box.child(wp("extent")), "cy");
        const std::optional<std::int64_t> pic_cy = emu_attr(picture.child(wp("extent")), "cy");
        if (!box_top || !pic_top || !box_cy || !pic_cy) return false;
        return *box_top - (*pic_top + *pic_cy) > BOX_GAP_EMU || *pic_top - (*box_top + *box_cy) > BOX_GAP_EMU;
    }
    for (std::size_t i = at + 1; i < paras.size() && i <= at + CAPTION_WITHIN; ++i)
        if (paras[i].element() == box_p) return lies_over_content(paras, i, box);
    return false;
}

// Takes out the empty lines after `after` that its author left as room for
// a picture `cy` EMU tall the text would have run over, now that the
// picture stands in the flow and takes its own room: as many as fit in its
// height. Returns how many went.
int take_out_room_left(docx::Document& doc, const Element& after, std::int64_t cy) {
    const double height = static_cast<double>(cy) / static_cast<double>(docx::EMU_PER_PT);
    double taken = 0.0;
    int removed = 0;
    for (Element e = after.next_sibling(); empty_line(e, &doc.main_part());) {
        const double h = locators::estimated_height_pt(docx::Paragraph(e, &doc.main_part()));
        if (taken + h > height) break;
        taken += h;
        const Element next = e.next_sibling();
        e.remove();
        e = next;
        ++removed;
    }
    return removed;
}

// The floating pictures of a paragraph the text does not run beside (no
// wrapping, or the text above and below), drawn in the text rather than in
// alternate content, top to bottom and, side by side, left to right: the
// order a reader takes them in.
std::vector<Element> figures_in_reading_order(const Element& p) {
    std::vector<Element> found;
    for (const Element& anchor : p.descendants(wp("anchor")))
        if (!in_alternate(anchor) && is_picture(anchor) && anchor.parent().is(w("drawing")) &&
            (anchor.child(wp("wrapNone")) || anchor.child(wp("wrapTopAndBottom"))))
            found.push_back(anchor);
    const auto place = [](const Element& a) {
        return std::pair{offset_of(a.child(wp("positionV"))).value_or(0) / NEAR_TOP_EMU,
                         offset_of(a.child(wp("positionH"))).value_or(0)};
    };
    std::stable_sort(found.begin(), found.end(),
                     [&](const Element& x, const Element& y) { return place(x) < place(y); });
    return found;
}

}  // namespace

bool empty_line(const Element& e, docx::Part* part) {
    if (!e || !e.is(w("p")) || e.child(w("pPr")).child(w("sectPr"))) return false;
    for (const char* name : {"drawing", "pict", "object", "br", "bookmarkStart", "fldChar", "instrText"})
        if (!e.descendants(w(name)).empty()) return false;
    return locators::detail::blank(docx::Paragraph(e, part));
}

PicturesApart set_pictures_apart(docx::Document& doc, const ElementSet& keep) {
    PicturesApart out;
    const LineWidths widths = line_widths(doc);
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    const std::unordered_map<Element, std::size_t> index = places_of(paras);
    ElementSet taken;  // the caption boxes a picture took
    for (const auto& [p, sect] : paragraphs_by_section(doc)) {
        if (keep.contains(p)) continue;
        const auto at = index.find(p);
        const auto width = widths.find(sect);
        if (at == index.end() || width == widths.end() || width->second <= 0) continue;
        const docx::Paragraph& para = paras[at->second];
        if (text_box_of_its_own(p, &doc.main_part())) continue;
        const bool blank = locators::detail::blank(para);
        const std::int64_t column = width->second * docx::EMU_PER_TWIP;
        const bool ends_section = static_cast<bool>(p.child(w("pPr")).child(w("sectPr")));
        Element last_after = p;
        std::int64_t room = 0;  // the tallest picture set apart the text ran over
        Element last_set;       // the last picture paragraph set apart from it
        for (const Element& anchor : figures_in_reading_order(p)) {
            try {
                const std::optional<std::int64_t> cx = emu_attr(anchor.child(wp("extent")), "cx");
                if (!cx || *cx <= 0 || *cx > column) continue;
                const CaptionBox box = caption_box_of(paras, at->second, anchor, taken);
                // Behind the text with no wrapping, a picture with no caption
                // of its own may be a backdrop the text is meant to run over.
                if (behind_text(anchor) && !anchor.child(wp("wrapTopAndBottom")) && !box.anchor) continue;
                // Far below an empty paragraph, a picture with its caption box
                // stood where the author's lines put that paragraph: the moved
                // lines put it elsewhere, and the pair with it.
                const bool over = far_below_its_paragraph(anchor) &&
                                  ((blank && box.anchor) || lies_over_content(paras, at->second, anchor));
                if (box.anchor) {
                    if (!over && !box_parted(paras, at->second, anchor, box.anchor)) {
                        taken.erase(box.anchor);
                        continue;
                    }
                } else if (blank || !over || caption_box_floats_near(paras, at->second, taken)) {
                    continue;
                }
                // The text ran over it: the room under it was its author's.
                const std::int64_t room_here =
                    anchor.child(wp("wrapNone")) ? emu_attr(anchor.child(wp("extent")), "cy").value_or(0) : 0;
                const std::optional<docx::Paragraph> caption =
                    box.anchor ? std::nullopt : own_caption(paras, at->second);
                Element apart = anchor.make(w("p"));
                if (caption) {
                    caption->element().insert_before(apart);
                } else if (ends_section) {
                    // A paragraph that ends a section keeps what follows it in
                    // the next one: the picture stays in this section.
                    Element anchor_p = p;
                    anchor_p.insert_before(apart);
                } else {
                    last_after = last_after.insert_after(apart);
                }
                move_into(apart, anchor);
                const docx::Paragraph set(apart, &doc.main_part());
                set.format().set_alignment(docx::Align::Center);
                last_set = apart;
                room = std::max(room, room_here);
                if (box.anchor) {
                    const Element end = set_caption_in_text(doc, box.anchor, apart, !box.below);
                    if (box.below) keep_with_next(set);
                    if (last_after == apart) last_after = end;
                    out.with_caption_box.push_back(set);
                } else {
                    if (caption) keep_with_next(set);
                    out.by_caption.push_back(set);
                }
            } catch (const std::exception&) {
                // this picture stays as it is
            }
        }
        if (room > 0 && !ends_section && last_set)
            if (const int n = take_out_room_left(doc, last_after, room); n > 0)
                out.room_taken.emplace_back(docx::Paragraph(last_set, &doc.main_part()), n);
    }
    return out;
}

namespace {

// Where a picture placed against the page or the margin stands on its
// page: aligned to its head or foot, or at an offset read against the
// page's height (the upper half is its head). None for one placed against
// its paragraph, its line or centred.
std::optional<drawing::Edge> page_edge(const Element& anchor, const Element& sect) {
    if (const std::optional<drawing::Edge> edge = drawing::edge_of(anchor)) return edge;
    const Element pos = anchor.child(wp("positionV"));
    const std::string from = pos.attr(QName{"", "relativeFrom"}).value_or("");
    const std::optional<std::int64_t> off = offset_of(pos);
    if (!off || (from != "margin" && from != "page")) return std::nullopt;
    const std::int64_t page = drawing::twips_attr(sect.child(w("pgSz")), "h") * docx::EMU_PER_TWIP;
    const Element mar = sect.child(w("pgMar"));
    const std::int64_t text = from == "page" ? page
                                             : page - (drawing::twips_attr(mar, "top") +
                                                       drawing::twips_attr(mar, "bottom")) * docx::EMU_PER_TWIP;
    if (text <= 0) return std::nullopt;
    const std::optional<std::int64_t> cy = emu_attr(anchor.child(wp("extent")), "cy");
    return *off + cy.value_or(0) / 2 < text / 2 ? drawing::Edge::head : drawing::Edge::foot;
}

// A wrapping the text takes around the picture: beside it or above and
// below it.
bool text_wraps_around(const Element& anchor) {
    for (const char* kind : {"wrapSquare", "wrapTight", "wrapThrough", "wrapTopAndBottom"})
        if (anchor.child(wp(kind))) return true;
    return false;
}

// A picture floating at a page's head or foot, against the page or the
// margin, and the caption box that goes with it (or none).
struct PagePicture {
    Element anchor;
    drawing::Edge edge = drawing::Edge::head;
    Element caption;  // the caption box's anchor
    bool by_paragraph = false;  // placed against its paragraph, the text above and below it
};

// The pictures of a paragraph placed against the page or the margin, each
// paired with a caption box of the same paragraph: a box goes with the
// next picture after it, else with the last picture before it that no box
// claims (the order Word writes a figure and its caption box in).
//
// A picture placed against its paragraph with the text above and below it
// is taken too where its caption box of the same paragraph is wider than
// the column now: the box, whose words do not shrink with it, would run
// over the next column and leave the picture, scaled to its column.
std::vector<PagePicture> page_pictures(const Element& p, const Element& sect, docx::Part* part, double line_pt,
                                       std::int64_t column) {
    std::vector<PagePicture> pictures;
    std::vector<std::pair<std::size_t, Element>> boxes;  // the box and the pictures before it
    for (const Element& anchor : p.descendants(wp("anchor"))) {
        if (in_fallback(anchor)) continue;
        if (caption_box_content(anchor, part)) {
            boxes.emplace_back(pictures.size(), anchor);
            continue;
        }
        if (in_alternate(anchor) || behind_text(anchor) || !is_picture(anchor) || !anchor.parent().is(w("drawing")) ||
            !text_wraps_around(anchor))
            continue;
        std::optional<drawing::Edge> edge = page_edge(anchor, sect);
        bool by_paragraph = false;
        if (!edge && anchor.child(wp("wrapTopAndBottom"))) {
            const Element pos = anchor.child(wp("positionV"));
            const std::string from = pos.attr(QName{"", "relativeFrom"}).value_or("");
            const std::optional<std::int64_t> off = offset_of(pos);
            if ((from == "paragraph" || from == "line") && off) {
                by_paragraph = true;
                edge = *off > NEAR_TOP_EMU ? drawing::Edge::foot : drawing::Edge::head;
            }
        }
        const std::optional<std::int64_t> cy = emu_attr(anchor.child(wp("extent")), "cy");
        // A mark no taller than a line is part of its line.
        if (!edge || !cy || static_cast<double>(*cy) <= line_pt * static_cast<double>(docx::EMU_PER_PT))
            continue;
        pictures.push_back({anchor, *edge, {}, by_paragraph});
    }
    for (const auto& [before, box] : boxes) {
        if (before < pictures.size() && !pictures[before].caption) {
            pictures[before].caption = box;
            continue;
        }
        for (std::size_t i = std::min(before, pictures.size()); i-- > 0;)
            if (!pictures[i].caption) {
                pictures[i].caption = box;
                break;
            }
    }
    std::erase_if(pictures, [&](const PagePicture& found) {
        if (!found.by_paragraph) return false;
        const std::optional<std::int64_t> box_cx =
            found.caption ? emu_attr(found.caption.child(wp("extent")), "cx") : std::nullopt;
        return !box_cx || *box_cx <= column;
    });
    return pictures;
}

// How far before or after a picture's paragraph its caption box is looked
// for, where its own paragraph holds none.
constexpr std::size_t BOX_WITHIN = 2;

// The first caption box no picture took of the nearest paragraph around
// the one at `at` that holds no picture of its own; none where there is
// none. The box found is marked taken.
Element nearby_caption_box(const std::vector<docx::Paragraph>& paras, std::size_t at, docx::Part* part,
                           ElementSet& taken) {
    for (std::size_t d = 1; d <= BOX_WITHIN; ++d) {
        for (const std::size_t i : {at >= d ? at - d : paras.size(), at + d}) {
            if (i >= paras.size()) continue;
            const Element q = paras[i].element();
            if (holds_picture(q)) continue;
            for (const Element& anchor : q.descendants(wp("anchor")))
                if (!taken.contains(anchor) && caption_box_content(anchor, part)) {
                    taken.insert(anchor);
                    return anchor;
                }
        }
    }
    return {};
}

}  // namespace

std::vector<docx::Paragraph> set_page_pictures_in_text(docx::Document& doc, const ElementSet& keep) {
    std::vector<docx::Paragraph> out;
    const LineWidths widths = line_widths(doc);
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    const std::unordered_map<Element, std::size_t> index = places_of(paras);
    ElementSet taken;  // the caption boxes a picture took
    for (const auto& [p, sect] : paragraphs_by_section(doc)) {
        if (keep.contains(p) || p.descendants(wp("anchor")).empty()) continue;
        const auto at = index.find(p);
        const auto width = widths.find(sect);
        if (at == index.end() || width == widths.end() || width->second <= 0) continue;
        const docx::Paragraph& para = paras[at->second];
        const std::int64_t column = width->second * docx::EMU_PER_TWIP;
        const double line_pt = locators::detail::line_height_pt(para, locators::detail::size_of(para));
        // A heading, or a line kept with the next, keeps with what it heads,
        // and a paragraph that ends a section keeps what follows it in the
        // next one: what stood at the foot of its page goes before those.
        const bool may_follow = !p.child(w("pPr")).child(w("sectPr")) && !formatting::heading_level(para) &&
                                !keeps_with_next(para);
        // The caption paragraph under the anchor goes with the first picture
        // no caption box goes with.
        std::optional<docx::Paragraph> caption_after = own_caption(paras, at->second);
        Element last_after = p;
        std::vector<PagePicture> found_here = page_pictures(p, sect, &doc.main_part(), line_pt, column);
        // A picture no box of its own paragraph goes with takes the caption
        // box of a paragraph near it that holds no picture (Word anchors a
        // box where it was dropped).
        for (PagePicture& found : found_here)
            if (!found.caption) found.caption = nearby_caption_box(paras, at->second, &doc.main_part(), taken);
        for (const PagePicture& found : found_here) {
            try {
                const std::optional<std::int64_t> cx = emu_attr(found.anchor.child(wp("extent")), "cx");
                if (!cx || *cx <= 0) continue;
                Element apart = found.anchor.make(w("p"));
                // Its caption: the box that went with it, else the caption
                // paragraph under the anchor no other picture claims.
                Element caption_box;
                if (found.caption) caption_box = caption_box_content(found.caption, &doc.main_part());
                bool by_caption = false;
                if (!caption_box && caption_after && !found.caption) {
                    caption_after->element().insert_before(apart);
                    caption_after.reset();
                    by_caption = true;
                } else if (found.edge == drawing::Edge::foot && may_follow) {
                    last_after = last_after.insert_after(apart);
                } else {
                    Element anchor_p = p;
                    anchor_p.insert_before(apart);
                }
                if (*cx > column) scale_drawing(doc, found.anchor, static_cast<double>(column) / static_cast<double>(*cx));
                move_into(apart, found.anchor);
                const docx::Paragraph set(apart, &doc.main_part());
                set.format().set_alignment(docx::Align::Center);
                if (caption_box) {
                    const Element after = set_caption_in_text(doc, found.caption, apart);
                    if (last_after == apart) last_after = after;
                }
                if (caption_box || by_caption) keep_with_next(set);
                out.push_back(set);
            } catch (const std::exception&) {
                // this picture stays as it is
            }
        }
    }
    return out;
}

}  // namespace mq::engine::fixer

#include "engine/fixer/writers/picture_room.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "docx/qname.h"
#include "docx/units.h"
#include "engine/fixer/writers/column_fit.h"
#include "engine/fixer/writers/drawing_reads.h"
#include "engine/fixer/writers/keep_with_next.h"
#include "engine/fixer/writers/line_writes.h"
#include "engine/fixer/writers/picture_apart.h"
#include "engine/fixer/writers/picture_inline.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/line_spacing.h"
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
using drawing::in_alternate;
using drawing::in_fallback;
using drawing::is_picture;
using drawing::offset_of;

// How far the heights read for the lines may miss the picture's edge: less
// than a line of text.
constexpr double EDGE_TOL_PT = 9.0;
// A gap between a picture and its caption taller than a line of text is
// room left over, where the picture was made smaller than its room.
constexpr double GAP_PT = 14.0;

double pt_of(std::int64_t emu) { return static_cast<double>(emu) / static_cast<double>(docx::EMU_PER_PT); }

// The one floating picture of a paragraph that holds nothing else (no text,
// other drawing, VML, object, text box or section end), set with no
// wrapping against the paragraph or its line; none otherwise.
Element lone_unwrapped_picture(const Element& p, docx::Part* part) {
    Element found;
    for (const Element& e : p.descendants(wp("anchor"))) {
        if (in_fallback(e)) continue;
        if (found) return {};
        found = e;
    }
    if (!found || in_alternate(found) || !is_picture(found) || !found.child(wp("wrapNone"))) return {};
    for (const QName& name : {wp("inline"), w("pict"), w("object"), w("txbxContent")})
        for (const Element& e : p.descendants(name))
            if (!in_fallback(e)) return {};
    const Element pos = found.child(wp("positionV"));
    const std::string from = pos.attr(QName{"", "relativeFrom"}).value_or("");
    if ((from != "paragraph" && from != "line") || !offset_of(pos)) return {};
    // A paragraph that ends a section keeps what follows in the next one.
    if (p.child(w("pPr")).child(w("sectPr")) || !locators::detail::blank(docx::Paragraph(p, part))) return {};
    return found;
}

// What stands between the body paragraphs `above` and `below`: nothing
// drawn (only marks that draw nothing), a table, or something else (a
// content control, paragraphs of another container).
enum class Between { nothing, table, other };
Between between(const Element& above, const Element& below) {
    for (Element e = above.next_sibling(); e; e = e.next_sibling()) {
        if (e == below) return Between::nothing;
        if (e.is(w("tbl"))) return Between::table;
        if (e.is(w("p")) || e.is(w("sdt")) || e.is(w("customXml"))) return Between::other;
    }
    return Between::other;
}
bool adjacent(const Element& above, const Element& below) { return between(above, below) == Between::nothing; }

// An empty line a picture may lie over: one that holds no text, drawing,
// break, field or section end, though it may mark a place (a bookmark,
// which keeps it from being taken out).
bool room_line(const Element& e, docx::Part* part) {
    if (empty_line(e, part)) return true;
    if (!e || !e.is(w("p")) || e.child(w("pPr")).child(w("sectPr"))) return false;
    for (const char* name : {"drawing", "pict", "object", "br", "fldChar", "instrText"})
        if (!e.descendants(w(name)).empty()) return false;
    return locators::detail::blank(docx::Paragraph(e, part));
}

// The room a picture lies over: the empty lines it covers whole, above and
// below its paragraph, that may be taken out, and the first paragraph
// under it past its room.
struct Room {
    std::vector<Element> covered;
    std::size_t after = 0;     // the index of the first paragraph below the picture
    bool over_table = false;   // a table lies under it, above its paragraph
};

// The room under the picture drawn from `top` to `bottom` points below the
// top of the paragraph at `at`; none where a line of text, a picture or a
// section's end lies under it.
std::optional<Room> room_of(const std::vector<docx::Paragraph>& paras, std::size_t at, double top, double bottom,
                            docx::Part* part) {
    Room room;
    // Above its paragraph, up to its top or the top of its page.
    double y = 0.0;
    for (std::size_t i = at; i-- > 0 && y > top + EDGE_TOL_PT;) {
        if (const Between b = between(paras[i].element(), paras[i + 1].element()); b != Between::nothing) {
            if (b == Between::other) return std::nullopt;
            room.over_table = true;
            break;
        }
        if (locators::breaks_page_after(paras[i])) break;
        const double h = locators::estimated_height_pt(paras[i]);
        const Element e = paras[i].element();
        if (!room_line(e, part)) return std::nullopt;
        if (y - h >= top - EDGE_TOL_PT && empty_line(e, part)) room.covered.push_back(e);
        y -= h;
    }
    // Its own paragraph, then below it down to its foot.
    y = locators::estimated_height_pt(paras[at]);
    std::size_t i = at + 1;
    for (; i < paras.size() && y < bottom - EDGE_TOL_PT; ++i) {
        if (!adjacent(paras[i - 1].element(), paras[i].element())) return std::nullopt;
        const double h = locators::estimated_height_pt(paras[i]);
        const Element e = paras[i].element();
        if (!room_line(e, part)) return std::nullopt;
        if (y + h <= bottom + EDGE_TOL_PT && empty_line(e, part)) room.covered.push_back(e);
        y += h;
    }
    room.after = i;
    return room;
}

// The caption under the room: the first paragraph from `from` past empty
// lines no taller together than the picture (`height`), a caption holding
// no picture; none otherwise. `gap` gathers the empty lines before it.
std::optional<std::size_t> caption_from(const std::vector<docx::Paragraph>& paras, std::size_t from, double height,
                                        docx::Part* part, std::vector<docx::Paragraph>& gap) {
    double y = 0.0;
    for (std::size_t i = from; i < paras.size() && y <= height; ++i) {
        if (i > 0 && !adjacent(paras[i - 1].element(), paras[i].element())) return std::nullopt;
        if (room_line(paras[i].element(), part)) {
            y += locators::estimated_height_pt(paras[i]);
            gap.push_back(paras[i]);
            continue;
        }
        const Element q = paras[i].element();
        if (!q.descendants(w("drawing")).empty() || !q.descendants(w("pict")).empty()) return std::nullopt;
        if (y <= height && locators::is_caption_paragraph(paras[i])) return i;
        return std::nullopt;
    }
    return std::nullopt;
}

double height_of(const std::vector<docx::Paragraph>& lines) {
    double h = 0.0;
    for (const docx::Paragraph& p : lines) h += locators::estimated_height_pt(p);
    return h;
}

// A line of an exact height clips a picture set in it.
bool exact_line(const docx::Paragraph& para) {
    const std::optional<formatting::RawLine> raw = formatting::raw_line_pt(para);
    return raw && raw->rule && *raw->rule == "exact";
}

}  // namespace

std::vector<FigureSetInLine> set_figures_over_their_room_in_line(docx::Document& doc, const ElementSet& keep,
                                                                 const LineWidths& lines_before,
                                                                 const LineWidths& text_before) {
    std::vector<FigureSetInLine> out;
    const LineWidths widths = line_widths(doc);
    const LineWidths text_now = text_widths(doc);
    docx::Part* part = &doc.main_part();
    BodyPlaces places;
    places.read(doc);
    const std::vector<docx::Paragraph>& paras = places.paras;
    const std::unordered_map<Element, std::size_t>& index = places.index;
    for (const auto& [p, sect] : paragraphs_by_section(doc)) {
        if (keep.contains(p) || !p.parent()) continue;
        try {
            const Element anchor = lone_unwrapped_picture(p, part);
            if (!anchor) continue;
            const auto width = widths.find(sect);
            const auto at = index.find(p);
            if (width == widths.end() || width->second <= 0 || at == index.end()) continue;
            const docx::Paragraph& para = paras[at->second];
            if (indented(para)) continue;
            const std::int64_t column = width->second * docx::EMU_PER_TWIP;
            const std::optional<std::int64_t> cx = emu_attr(anchor.child(wp("extent")), "cx");
            const std::optional<std::int64_t> cy = emu_attr(anchor.child(wp("extent")), "cy");
            const std::optional<std::int64_t> off = offset_of(anchor.child(wp("positionV")));
            if (!cx || !cy || *cx <= 0 || *cy <= 0) continue;
            const double factor = *cx > column ? static_cast<double>(column) / static_cast<double>(*cx) : 1.0;
            // Taller than its page's text, it cannot stand in a line.
            if (pt_of(*cy) * factor > locators::text_height_pt(para)) continue;
            const double top = pt_of(*off);
            const std::optional<Room> room = room_of(paras, at->second, top, top + pt_of(*cy), part);
            if (!room) continue;
            std::vector<docx::Paragraph> gap;
            const std::optional<std::size_t> caption = caption_from(paras, room->after, pt_of(*cy), part, gap);
            if (!caption) continue;
            // Laid over a table, which draws with it (rules of its drawing,
            // or words), it cannot be set in the line without parting the
            // two: it stays, and is reported.
            if (room->over_table) {
                out.push_back({para, 0, false, true});
                continue;
            }
            const bool caption_centred = formatting::effective_alignment(paras[*caption]) == docx::Align::Center;
            // A gap taller than a line is what is left of the room of a
            // picture made smaller: it goes too. A line's gap keeps with the
            // caption, as the picture does.
            std::vector<Element> taken = room->covered;
            if (height_of(gap) > GAP_PT) {
                std::vector<docx::Paragraph> marked;
                for (const docx::Paragraph& g : gap)
                    if (empty_line(g.element(), part)) {
                        taken.push_back(g.element());
                    } else {
                        marked.push_back(g);
                    }
                gap = marked;
            }
            FigureSetInLine set{para, 0, factor < 1.0};
            if (set.scaled) scale_drawing(doc, anchor, factor);
            const std::int64_t cx_now = set.scaled ? column : *cx;
            const std::optional<docx::Align> align =
                in_line_alignment(para, anchor, sect, cx_now, column, lines_before, text_before, widths, text_now,
                                  caption_centred || set.scaled);
            for (Element e : taken) {
                e.remove();
                ++set.room_taken;
            }
            set_frame_in_line(anchor);
            if (exact_line(para)) write_auto_line(para, 240);
            if (align) para.format().set_alignment(align);
            keep_with_next(para);
            for (const docx::Paragraph& g : gap) keep_with_next(g);
            out.push_back(set);
            places.read(doc);
        } catch (const std::exception&) {
            // this paragraph stays as it is
        }
    }
    return out;
}

}  // namespace mq::engine::fixer

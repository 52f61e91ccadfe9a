#include "engine/fixer/writers/column_fit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"
#include "docx/units.h"
#include "docx/values.h"
#include "engine/fixer/writers/drawing_reads.h"
#include "engine/fixer/writers/running_head.h"
#include "engine/fixer/writers/vml_fit.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::QName;
using docx::w;

using docx::a;
using docx::wp;
using drawing::in_fallback;

std::optional<std::int64_t> twips_of(const Element& e, QName name) {
    const std::optional<std::string> v = e.attr(name);
    if (!v) return std::nullopt;
    try {
        return docx::to_twips(docx::parse_signed_twips_measure(*v));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::int64_t> whole_attr(const Element& e, QName name) {
    const std::optional<std::string> v = e.attr(name);
    if (!v) return std::nullopt;
    const std::optional<std::int64_t> n = parse_int(*v);
    if (n) return n;
    const std::optional<double> d = parse_float(*v);
    if (!d || !std::isfinite(*d)) return std::nullopt;
    return std::llround(*d);
}

bool unequal(const Element& cols) {
    if (!cols || cols.children(w("col")).empty()) return false;
    try {
        if (const auto e = cols.attr(w("equalWidth"))) return !docx::parse_on_off(*e);
    } catch (const std::exception&) {
    }
    return false;
}

}  // namespace

std::int64_t column_count(const docx::Element& sect_pr) {
    const Element cols = sect_pr.child(w("cols"));
    if (unequal(cols)) return static_cast<std::int64_t>(cols.children(w("col")).size());
    const std::optional<std::int64_t> n = whole_attr(cols, w("num"));
    return n && *n > 1 ? *n : 1;
}

namespace {


// The shape's own size under a drawing's graphic: the a:ext of the
// picture's, shape's or group's first transform.
std::vector<Element> shape_extents(const Element& graphic) {
    std::vector<Element> out;
    for (const Element& xfrm : graphic.descendants(a("xfrm"))) {
        // Only the outermost transform: a group's children are laid out in
        // its own coordinates and follow it.
        bool nested = false;
        for (Element up = xfrm.parent(); up && up != graphic; up = up.parent())
            if (up.local_name() == "grpSp" && up.parent() && up.parent().local_name() != "graphicData") nested = true;
        if (nested) continue;
        if (const Element ext = xfrm.child(a("ext"))) out.push_back(ext);
        break;
    }
    return out;
}

// A chart draws its text at the sizes its part writes, whatever size its
// frame has: scaled down with its frame alone, its legend and axis labels
// no longer fit the places its layout keeps for them and are left out.
// Its text is scaled with it (sizes in hundredths of a point, never below
// one point), so it is drawn as it was, only smaller; a chart that writes
// no size gets its default 10 pt scaled at its top.
void scale_chart_text(docx::Document& doc, const Element& graphic, double factor) {
    constexpr std::string_view CHART_NS = "http://schemas.openxmlformats.org/drawingml/2006/chart";
    for (const Element& ref : graphic.descendants(QName{CHART_NS, "chart"})) {
        const std::optional<std::string> id = ref.attr(QName{docx::ns::r, "id"});
        docx::Part* part = id ? doc.package().part_by_rel_id(doc.main_part(), *id) : nullptr;
        if (!part) continue;
        try {
            Element space = part->root();
            bool sized = false;
            for (Element e : space.self_and_descendants()) {
                if (e.ns_uri() != docx::ns::a) continue;
                const std::string_view name = e.local_name();
                if (name != "defRPr" && name != "rPr" && name != "endParaRPr") continue;
                const std::optional<std::int64_t> sz = whole_attr(e, QName{"", "sz"});
                if (!sz) continue;
                e.set_attr(QName{"", "sz"},
                           std::to_string(std::max<std::int64_t>(100, std::llround(static_cast<double>(*sz) * factor))));
                sized = true;
            }
            if (sized || space.child(QName{CHART_NS, "txPr"})) continue;
            // c:txPr stands after c:chart and c:spPr, before the rest.
            Element tx = space.make(QName{CHART_NS, "txPr"});
            tx.append_new(QName{docx::ns::a, "bodyPr"});
            tx.append_new(QName{docx::ns::a, "lstStyle"});
            tx.append_new(QName{docx::ns::a, "p"})
                .append_new(QName{docx::ns::a, "pPr"})
                .append_new(QName{docx::ns::a, "defRPr"})
                .set_attr(QName{"", "sz"}, std::to_string(std::max<std::int64_t>(100, std::llround(1000.0 * factor))));
            Element after;
            for (Element c = space.first_child(); c; c = c.next_sibling())
                if (c.ns_uri() == CHART_NS &&
                    (c.local_name() == "externalData" || c.local_name() == "printSettings" ||
                     c.local_name() == "userShapes" || c.local_name() == "extLst")) {
                    after = c;
                    break;
                }
            if (after) after.insert_before(tx);
            else space.append(tx);
        } catch (const std::exception&) {
            // a chart part that cannot be read keeps its text
        }
    }
}

void scale_ext(Element ext, double factor) {
    for (const char* side : {"cx", "cy"})
        if (const std::optional<std::int64_t> v = whole_attr(ext, QName{"", side}))
            ext.set_attr(QName{"", side}, std::to_string(std::llround(static_cast<double>(*v) * factor)));
}

// Places an anchored drawing against its column at the column's left
// edge; one in front of the text keeps the text above and below it. True
// when anything was written.
bool place_in_column(Element anchor) {
    if (drawing::behind_text(anchor)) return false;
    bool wrote = false;
    Element pos = anchor.child(wp("positionH"));
    const std::string from = pos.attr(QName{"", "relativeFrom"}).value_or("");
    if (pos && from != "column" && from != "character") {
        pos.set_attr(QName{"", "relativeFrom"}, "column");
        pos.clear_children();
        pos.append_new(wp("posOffset")).set_text("0");
        wrote = true;
    }
    if (Element none = anchor.child(wp("wrapNone"))) {
        Element around = none.make(wp("wrapTopAndBottom"));
        none.insert_before(around);
        none.remove();
        wrote = true;
    }
    return wrote;
}

// A text box: its text keeps its size whatever its frame's.
bool holds_text(const Element& frame) { return !frame.descendants(w("txbxContent")).empty(); }

// Whether `e` stands inside a text box of the paragraph `p`.
bool in_text_box(const Element& e, const Element& p) {
    for (Element up = e.parent(); up && up != p; up = up.parent())
        if (up.is(w("txbxContent"))) return true;
    return false;
}


// An anchored drawing placed against its column or the margin at an
// offset that now carries it past the column's right edge is brought in
// so that it ends there (at the column's left edge at most). True when
// the offset was written.
bool keep_inside_column(Element anchor, std::int64_t column_emu) {
    Element pos = anchor.child(wp("positionH"));
    const std::string from = pos.attr(QName{"", "relativeFrom"}).value_or("");
    if (from != "column" && from != "margin") return false;
    Element offset = pos.child(wp("posOffset"));
    const std::optional<std::int64_t> cx = whole_attr(anchor.child(wp("extent")), QName{"", "cx"});
    if (!offset || !cx) return false;
    const std::optional<std::int64_t> at = parse_int(text::strip(offset.text().value_or("")));
    if (!at || *at <= 0 || *at + *cx <= column_emu) return false;
    offset.set_text(std::to_string(std::max<std::int64_t>(0, column_emu - *cx)));
    return true;
}

}  // namespace

void scale_drawing(docx::Document& doc, const docx::Element& frame, double factor) {
    scale_ext(frame.child(wp("extent")), factor);
    for (const Element& ext : shape_extents(frame.child(a("graphic")))) scale_ext(ext, factor);
    scale_chart_text(doc, frame.child(a("graphic")), factor);
}

LineWidths text_widths(const docx::Document& doc) {
    LineWidths out;
    const bool top = gutter_at_top(doc);
    for (const docx::Section& s : doc.sections())
        if (const auto width = text_width_twips(s, top)) out.emplace(s.element(), *width);
    return out;
}

int scale_unequal_columns(docx::Document& doc, const LineWidths& text_before) {
    const LineWidths now = text_widths(doc);
    int written = 0;
    for (const docx::Section& section : doc.sections()) {
        const Element sect = section.element();
        Element cols = sect.child(w("cols"));
        if (!unequal(cols)) continue;
        const auto was = text_before.find(sect);
        const auto is = now.find(sect);
        if (was == text_before.end() || is == now.end() || was->second == is->second || is->second <= 0) continue;
        // What the columns and the spaces between them fill; the last
        // column's space stands after the text and does not count.
        const std::vector<Element> own = cols.children(w("col"));
        std::int64_t filled = 0;
        bool readable = true;
        for (std::size_t i = 0; i < own.size(); ++i) {
            const std::optional<std::int64_t> width = twips_of(own[i], w("w"));
            if (!width) readable = false;
            filled += width.value_or(0);
            if (i + 1 < own.size()) filled += twips_of(own[i], w("space")).value_or(0);
        }
        if (!readable || filled <= 0) continue;
        // Columns that filled the old text width fill the new one; others
        // keep their share of it.
        const double factor = static_cast<double>(is->second) / static_cast<double>(was->second);
        if (std::llabs(std::llround(static_cast<double>(filled) * factor) - filled) < 2) continue;
        for (Element col : own)
            for (const char* name : {"w", "space"})
                if (const std::optional<std::int64_t> v = twips_of(col, w(name)))
                    col.set_attr(w(name), std::to_string(std::llround(static_cast<double>(*v) * factor)));
        if (const std::optional<std::int64_t> space = twips_of(cols, w("space")))
            cols.set_attr(w("space"), std::to_string(std::llround(static_cast<double>(*space) * factor)));
        ++written;
    }
    return written;
}

std::vector<FittedPicture> fit_pictures_to_columns(docx::Document& doc, const LineWidths& before) {
    const LineWidths now = line_widths(doc);
    const std::vector<std::pair<Element, Element>> paras = paragraphs_by_section(doc);
    std::vector<FittedPicture> out;
    for (const auto& [p, sect] : paras) {
        const auto was = before.find(sect);
        const auto is = now.find(sect);
        if (was == before.end() || is == now.end() || is->second >= was->second || is->second <= 0) continue;
        const std::int64_t column = is->second * docx::EMU_PER_TWIP;
        const bool in_columns = column_count(sect) >= 2;
        for (const Element& drawing : p.descendants(w("drawing"))) {
            for (Element frame = drawing.first_child(); frame; frame = frame.next_sibling()) {
                const bool anchored = frame.is(wp("anchor"));
                if (!anchored && !frame.is(wp("inline"))) continue;
                Element extent = frame.child(wp("extent"));
                const std::optional<std::int64_t> cx = whole_attr(extent, QName{"", "cx"});
                if (!cx || *cx <= 0) continue;
                FittedPicture fitted{docx::Paragraph(p, &doc.main_part()), *cx, column};
                if (*cx > column && holds_text(frame)) {
                    // Its text would not shrink with its frame: it keeps its
                    // size and its place.
                    out.push_back(std::move(fitted));
                    continue;
                }
                if (*cx > column) {
                    scale_drawing(doc, frame, static_cast<double>(column) / static_cast<double>(*cx));
                    fitted.scaled = true;
                }
                if (anchored && in_columns) fitted.placed_in_column = place_in_column(frame);
                fitted.brought_in = anchored && keep_inside_column(frame, column);
                if (fitted.moved()) out.push_back(std::move(fitted));
            }
        }
        // Pictures drawn the older way, but not one inside a text box,
        // which stands in its box's lines.
        for (const Element& pict : p.descendants(w("pict"))) {
            if (in_fallback(pict) || in_text_box(pict, p)) continue;
            try {
                if (const std::optional<VmlFit> fit = fit_vml_picture(pict, column, in_columns)) {
                    FittedPicture fitted{docx::Paragraph(p, &doc.main_part()), fit->was_emu, column};
                    fitted.scaled = fit->scaled;
                    fitted.placed_in_column = fit->placed_in_column;
                    fitted.brought_in = fit->brought_in;
                    out.push_back(std::move(fitted));
                }
            } catch (const std::exception&) {
                // this picture stays as it is
            }
        }
    }
    return out;
}

std::vector<docx::Paragraph> keep_text_clear_of_pictures(docx::Document& doc, const LineWidths& before) {
    // Less room than an inch beside a picture cuts the lines into strips;
    // under a seventh of an inch takes none.
    constexpr std::int64_t NARROWEST_EMU = 914400;
    constexpr std::int64_t SLIVER_EMU = 130000;
    const LineWidths widths = line_widths(doc);
    const std::vector<std::pair<Element, Element>> paras = paragraphs_by_section(doc);
    std::vector<docx::Paragraph> out;
    for (const auto& [p, sect] : paras) {
        const auto width = widths.find(sect);
        const auto was = before.find(sect);
        if (width == widths.end() || width->second <= 0 || was == before.end() || width->second >= was->second) continue;
        const std::int64_t column = width->second * docx::EMU_PER_TWIP;
        bool wrote = false;
        for (const Element& anchor : p.descendants(wp("anchor"))) {
            if (drawing::behind_text(anchor)) continue;
            Element wrap;
            for (const char* kind : {"wrapSquare", "wrapTight", "wrapThrough"})
                if (!wrap) wrap = anchor.child(wp(kind));
            const std::optional<std::int64_t> cx = whole_attr(anchor.child(wp("extent")), QName{"", "cx"});
            if (!wrap || !cx) continue;
            // The room its column leaves beside it, on the wider side.
            std::int64_t left = 0;
            const Element pos = anchor.child(wp("positionH"));
            const std::string from = pos.attr(QName{"", "relativeFrom"}).value_or("");
            if (from == "column" || from == "margin") {
                const std::string align = text::strip(pos.child(wp("align")).text().value_or(""));
                if (const Element offset = pos.child(wp("posOffset")))
                    left = parse_int(text::strip(offset.text().value_or(""))).value_or(0);
                else if (align == "center")
                    left = (column - *cx) / 2;
                else if (align == "right" || align == "outside")
                    left = column - *cx;
            } else {
                continue;
            }
            // The sides the text may take, and whether one of them is a strip
            // (room for a word or two; less than a few letters draws none).
            const std::int64_t right = column - left - *cx;
            const auto strip = [](std::int64_t room) { return room > SLIVER_EMU && room < NARROWEST_EMU; };
            const std::string sides = wrap.attr(QName{"", "wrapText"}).value_or("bothSides");
            const bool strips = sides == "left"      ? strip(left)
                                : sides == "right"   ? strip(right)
                                : sides == "largest" ? strip(std::max(left, right))
                                                     : strip(left) || strip(right);
            const bool spans = right < 0 || left < 0;
            if (!strips && !spans) continue;
            Element around = wrap.make(wp("wrapTopAndBottom"));
            wrap.insert_before(around);
            wrap.remove();
            wrote = true;
        }
        if (wrote) out.emplace_back(p, &doc.main_part());
    }
    return out;
}

}  // namespace mq::engine::fixer

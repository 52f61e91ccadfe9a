#include "engine/fixer/writers/picture_wrap.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/numbers.h"
#include "docx/qname.h"
#include "docx/units.h"
#include "docx/vml.h"
#include "engine/fixer/writers/drawing_reads.h"
#include "engine/fixer/writers/tab_stops.h"
#include "engine/locators/page_flow.h"
#include "engine/locators/page_heights.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::QName;
using docx::w;

using docx::a;
using docx::wp;
using drawing::emu_attr;
using drawing::offset_of;
using drawing::twips_attr;
using drawing::is_picture;
using drawing::in_fallback;







// Whether the picture reaches into the text column across the page: one
// placed wholly in the side margins stays.
bool over_the_column(const Element& anchor, const Element& sect) {
    const Element pos = anchor.child(wp("positionH"));
    const std::optional<std::int64_t> cx = emu_attr(anchor.child(wp("extent")), "cx");
    const std::optional<std::int64_t> at = offset_of(pos);
    if (!cx || !at) return true;  // aligned: at the column or its margin's edge
    const Element pg_sz = sect.child(w("pgSz"));
    const Element mar = sect.child(w("pgMar"));
    const std::int64_t page = twips_attr(pg_sz, "w") * docx::EMU_PER_TWIP;
    const std::int64_t left = twips_attr(mar, "left") * docx::EMU_PER_TWIP;
    const std::int64_t right = twips_attr(mar, "right") * docx::EMU_PER_TWIP;
    if (page <= 0) return true;
    const std::string from = pos.attr(QName{"", "relativeFrom"}).value_or("column");
    std::int64_t start = *at;  // from the column's left edge
    if (from == "page") start -= left;
    else if (from == "leftMargin") start -= left;
    else if (from == "rightMargin") start += page - left - right;
    else if (from != "margin" && from != "column") return true;
    const std::int64_t column = page - left - right;
    return start < column && start + *cx > 0;
}

// Whether something drawn from `top` to `bottom` points below the top of
// the paragraph at `anchor_at` lies over a line of text, the heights read
// as the fix leaves them.
bool covers_text_between(const std::vector<docx::Paragraph>& paras, std::size_t anchor_at, double top,
                         double bottom) {
    double y = 0.0;
    for (std::size_t i = anchor_at; i < paras.size() && y < bottom; ++i) {
        const double h = locators::estimated_height_pt(paras[i]);
        if (y + h > top && !locators::detail::blank(paras[i])) return true;
        if (locators::breaks_page_after(paras[i])) break;
        y += h;
    }
    return false;
}

// Whether a picture set against its paragraph lies over a line of text
// below the paragraph's top, the heights read as the fix leaves them.
bool covers_text_below(const std::vector<docx::Paragraph>& paras, std::size_t anchor_at,
                       const Element& anchor) {
    const std::optional<std::int64_t> off = offset_of(anchor.child(wp("positionV")));
    const std::optional<std::int64_t> cy = emu_attr(anchor.child(wp("extent")), "cy");
    if (!off || !cy) return true;
    const double top = static_cast<double>(*off) / static_cast<double>(docx::EMU_PER_PT);
    return covers_text_between(paras, anchor_at, top,
                               top + static_cast<double>(*cy) / static_cast<double>(docx::EMU_PER_PT));
}

// A picture drawn as VML (a shape holding an image, or a group of one and
// its caption) placed in front of the text over the column without
// wrapping, where the lines the fix moved now run under it: its w10:wrap
// is set to keep the text above and below it. True when written.
bool wrap_vml_picture(const Element& pict, const std::vector<docx::Paragraph>& paras, std::size_t at,
                      const Element& sect, double line_pt) {
    const Element shape = docx::vml::drawn_shape(pict);
    if (!shape || shape.descendants(QName{docx::vml::NS, "imagedata"}).empty()) return false;
    const docx::vml::Style style = docx::vml::Style::of(shape);
    const auto get = [&](const char* key) { return style.get(key); };
    const auto points_of = [&](const char* key) { return style.points(key).value_or(0.0); };
    if (get("position") != "absolute") return false;
    if (style.behind_text()) return false;
    Element wrap = docx::vml::wrap_of(shape);
    if (!wrap) return false;
    const std::string type = wrap.attr(QName{"", "type"}).value_or("none");
    if (type != "none") return false;
    const double height = points_of("height");
    if (height <= 2.0 * line_pt) return false;  // an icon among the words
    // Across the page: wholly in a side margin it stays.
    const double left = points_of("margin-left"), width = points_of("width");
    const double page = static_cast<double>(twips_attr(sect.child(w("pgSz")), "w")) / 20.0;
    const double margin_l = static_cast<double>(twips_attr(sect.child(w("pgMar")), "left")) / 20.0;
    const double margin_r = static_cast<double>(twips_attr(sect.child(w("pgMar")), "right")) / 20.0;
    const std::string from_h = get("mso-position-horizontal-relative");
    const double start = from_h == "page" ? left - margin_l : left;
    if (page > 0.0 && (start >= page - margin_l - margin_r || start + width <= 0.0)) return false;
    const std::string from_v = get("mso-position-vertical-relative");
    if (from_v.empty() || from_v == "text" || from_v == "paragraph" || from_v == "line") {
        const double top = points_of("margin-top");
        if (!covers_text_between(paras, at, top, top + height)) return false;
    }
    wrap.set_attr(QName{"", "type"}, "topAndBottom");
    return true;
}

}  // namespace

bool lies_over_text_below(const std::vector<docx::Paragraph>& paras, std::size_t anchor_at,
                          const docx::Element& anchor) {
    return covers_text_below(paras, anchor_at, anchor);
}

std::vector<docx::Paragraph> wrap_pictures_over_text(docx::Document& doc, const ElementSet& keep) {
    std::vector<docx::Paragraph> out;
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    std::unordered_map<docx::Element, std::size_t> index;
    for (std::size_t i = 0; i < paras.size(); ++i) index.emplace(paras[i].element(), i);
    for (const auto& [p, sect] : paragraphs_by_section(doc)) {
        if (keep.contains(p)) continue;
        const std::optional<std::int64_t> cols =
            parse_int(sect.child(w("cols")).attr(w("num")).value_or("1"));
        if (cols.value_or(1) >= 2) continue;
        bool wrote = false;
        for (const Element& anchor : p.descendants(wp("anchor"))) {
            try {
                if (drawing::behind_text(anchor)) continue;
                Element none = anchor.child(wp("wrapNone"));
                if (!none || in_fallback(anchor) || !is_picture(anchor) || !over_the_column(anchor, sect))
                    continue;
                // An icon or mark set among the words (an ORCID badge beside a
                // name), no taller than two of its paragraph's lines, is part
                // of the line its author set it in.
                const docx::Paragraph para(p, &doc.main_part());
                const std::optional<std::int64_t> cy = emu_attr(anchor.child(wp("extent")), "cy");
                const double line_pt =
                    locators::detail::line_height_pt(para, locators::detail::size_of(para));
                if (cy && static_cast<double>(*cy) <= 2.0 * line_pt * static_cast<double>(docx::EMU_PER_PT))
                    continue;
                const std::string from =
                    anchor.child(wp("positionV")).attr(QName{"", "relativeFrom"}).value_or("");
                const auto at = index.find(p);
                if ((from == "paragraph" || from == "line") && at != index.end() &&
                    !covers_text_below(paras, at->second, anchor))
                    continue;
                Element around = none.make(wp("wrapTopAndBottom"));
                none.insert_before(around);
                none.remove();
                wrote = true;
            } catch (const std::exception&) {
                // this picture stays as it is
            }
        }
        const auto at = index.find(p);
        if (at != index.end()) {
            // The line height is read only for a paragraph that holds a
            // picture drawn the old way: most hold none.
            std::optional<double> line_pt;
            for (const Element& pict : p.descendants(w("pict"))) {
                if (in_fallback(pict)) continue;
                if (!line_pt) {
                    const docx::Paragraph para(p, &doc.main_part());
                    line_pt = locators::detail::line_height_pt(para, locators::detail::size_of(para));
                }
                try {
                    wrote = wrap_vml_picture(pict, paras, at->second, sect, *line_pt) || wrote;
                } catch (const std::exception&) {
                    // this picture stays as it is
                }
            }
        }
        if (wrote) out.emplace_back(p, &doc.main_part());
    }
    return out;
}

}  // namespace mq::engine::fixer

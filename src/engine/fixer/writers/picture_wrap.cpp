#include "engine/fixer/writers/picture_wrap.h"

#include <exception>
#include <optional>
#include <string>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"
#include "docx/units.h"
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

std::optional<std::int64_t> emu_attr(const Element& e, const char* name) {
    const std::optional<std::string> v = e.attr(QName{"", name});
    if (!v) return std::nullopt;
    return parse_int(text::strip(*v));
}

std::optional<std::int64_t> offset_of(const Element& pos) {
    const Element off = pos.child(wp("posOffset"));
    if (!off) return std::nullopt;
    return parse_int(text::strip(off.text().value_or("")));
}

std::int64_t twips_attr(const Element& e, const char* name) {
    return parse_int(e.attr(w(name)).value_or("0")).value_or(0);
}

// A picture or chart of its own: not a text box, a shape or a group, which
// are often labels laid over a drawing.
bool is_picture(const Element& anchor) {
    if (!anchor.descendants(w("txbxContent")).empty()) return false;
    const Element data = anchor.child(a("graphic")).child(a("graphicData"));
    const std::string uri = data.attr(QName{"", "uri"}).value_or("");
    return text::contains(uri, "/picture") || text::contains(uri, "/chart");
}

bool in_fallback(const Element& e) {
    for (Element up = e.parent(); up; up = up.parent())
        if (up.ns_uri() == docx::ns::mc && up.local_name() == "Fallback") return true;
    return false;
}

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

// Whether a picture set against its paragraph lies over a line of text
// below the paragraph's top, the heights read as the fix leaves them.
bool covers_text_below(const std::vector<docx::Paragraph>& paras, std::size_t anchor_at, const Element& anchor) {
    const std::optional<std::int64_t> off = offset_of(anchor.child(wp("positionV")));
    const std::optional<std::int64_t> cy = emu_attr(anchor.child(wp("extent")), "cy");
    if (!off || !cy) return true;
    const double top = static_cast<double>(*off) / static_cast<double>(docx::EMU_PER_PT);
    const double bottom = top + static_cast<double>(*cy) / static_cast<double>(docx::EMU_PER_PT);
    double y = 0.0;
    for (std::size_t i = anchor_at; i < paras.size() && y < bottom; ++i) {
        const double h = locators::estimated_height_pt(paras[i]);
        if (y + h > top && !locators::detail::blank(paras[i])) return true;
        if (locators::breaks_page_after(paras[i])) break;
        y += h;
    }
    return false;
}

}  // namespace

std::vector<docx::Paragraph> wrap_pictures_over_text(docx::Document& doc, const ElementSet& keep) {
    std::vector<docx::Paragraph> out;
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    std::unordered_map<docx::Element, std::size_t> index;
    for (std::size_t i = 0; i < paras.size(); ++i) index.emplace(paras[i].element(), i);
    for (const auto& [p, sect] : paragraphs_by_section(doc)) {
        if (keep.contains(p)) continue;
        const std::optional<std::int64_t> cols = parse_int(sect.child(w("cols")).attr(w("num")).value_or("1"));
        if (cols.value_or(1) >= 2) continue;
        bool wrote = false;
        for (const Element& anchor : p.descendants(wp("anchor"))) {
            try {
                if (const std::optional<std::string> behind = anchor.attr(QName{"", "behindDoc"}))
                    if (*behind == "1" || *behind == "true") continue;
                Element none = anchor.child(wp("wrapNone"));
                if (!none || in_fallback(anchor) || !is_picture(anchor) || !over_the_column(anchor, sect)) continue;
                // An icon or mark set among the words (an ORCID badge beside a
                // name), no taller than two of its paragraph's lines, is part
                // of the line its author set it in.
                const docx::Paragraph para(p, &doc.main_part());
                const std::optional<std::int64_t> cy = emu_attr(anchor.child(wp("extent")), "cy");
                const double line_pt = locators::detail::line_height_pt(para, locators::detail::size_of(para));
                if (cy && static_cast<double>(*cy) <= 2.0 * line_pt * static_cast<double>(docx::EMU_PER_PT)) continue;
                const std::string from = anchor.child(wp("positionV")).attr(QName{"", "relativeFrom"}).value_or("");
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
        if (wrote) out.emplace_back(p, &doc.main_part());
    }
    return out;
}

}  // namespace mq::engine::fixer

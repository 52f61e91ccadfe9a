#include "engine/fixer/writers/caption_boxes.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"
#include "docx/units.h"
#include "docx/values.h"
#include "engine/fixer/writers/column_fit.h"
#include "engine/fixer/writers/drawing_reads.h"
#include "engine/formatting/effective.h"
#include "engine/locators/captions.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::QName;
using docx::w;

using docx::a;
using docx::wp;
using drawing::emu_attr;
using drawing::in_fallback;

// A box within a twentieth of an inch of the column's width, or of its
// left edge, is as wide as it and starts there.
constexpr std::int64_t CLOSE_EMU = 45720;



// Placed at its column's left edge (or, in one column, the margin's), or
// centred on it.
bool at_the_columns_edge(const Element& anchor, bool in_columns) {
    const Element pos = anchor.child(wp("positionH"));
    const std::string from = pos.attr(QName{"", "relativeFrom"}).value_or("");
    if (from != "column" && !(from == "margin" && !in_columns)) return false;
    if (const Element off = pos.child(wp("posOffset"))) {
        const std::optional<std::int64_t> at = parse_int(text::strip(off.text().value_or("")));
        return at && std::llabs(*at) <= CLOSE_EMU;
    }
    const std::string align = text::strip(pos.child(wp("align")).text().value_or(""));
    return align == "left" || align == "inside" || align == "center";
}

// The box's words are a caption, each of its lines centred in the box.
bool holds_a_centred_caption(const Element& anchor, docx::Part* part) {
    bool caption = false;
    for (const Element& content : anchor.descendants(w("txbxContent"))) {
        for (const Element& p : content.descendants(w("p"))) {
            const docx::Paragraph para(p, part);
            if (text::strip(para.text()).empty()) continue;
            if (formatting::effective_alignment(para) != docx::Align::Center) return false;
            caption = caption || locators::is_caption_paragraph(para);
        }
    }
    return caption;
}

void set_width(Element ext, std::int64_t cx) {
    if (ext) ext.set_attr(QName{"", "cx"}, std::to_string(cx));
}

}  // namespace

std::vector<docx::Paragraph> widen_caption_boxes(docx::Document& doc, const LineWidths& before) {
    const LineWidths now = line_widths(doc);
    std::vector<docx::Paragraph> out;
    for (const auto& [p, sect] : paragraphs_by_section(doc)) {
        const auto was = before.find(sect);
        const auto is = now.find(sect);
        if (was == before.end() || is == now.end() || is->second <= was->second || was->second <= 0) continue;
        const std::int64_t old_column = was->second * docx::EMU_PER_TWIP;
        const std::int64_t column = is->second * docx::EMU_PER_TWIP;
        const bool in_columns = column_count(sect) >= 2;
        bool wrote = false;
        for (const Element& anchor : p.descendants(wp("anchor"))) {
            try {
                if (in_fallback(anchor) || anchor.descendants(w("txbxContent")).empty()) continue;
                const std::optional<std::int64_t> cx = emu_attr(anchor.child(wp("extent")), "cx");
                if (!cx || std::llabs(*cx - old_column) > CLOSE_EMU) continue;
                if (!at_the_columns_edge(anchor, in_columns) ||
                    !holds_a_centred_caption(anchor, &doc.main_part()))
                    continue;
                set_width(anchor.child(wp("extent")), column);
                // The shape's own size, where it writes one (a text box's
                // wps:spPr), follows its frame.
                for (const Element& xfrm : anchor.child(a("graphic")).descendants(a("xfrm"))) {
                    const Element ext = xfrm.child(a("ext"));
                    if (const std::optional<std::int64_t> own = emu_attr(ext, "cx"); own && *own == *cx)
                        set_width(ext, column);
                }
                if (Element off = anchor.child(wp("positionH")).child(wp("posOffset"))) off.set_text("0");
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

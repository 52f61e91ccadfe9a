#include "engine/fixer/writers/vml_fit.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"
#include "docx/units.h"
#include "docx/vml.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::QName;
namespace vml = docx::vml;

// Places a floating shape against its column at the column's left edge,
// the text above and below it where it had no wrapping. True when written.
bool place_in_column(Element shape, vml::Style& style) {
    bool wrote = false;
    // Without a reference the shape stands against its column already.
    const std::string from = text::ascii_lower(style.get("mso-position-horizontal-relative"));
    if (!from.empty() && from != "text" && from != "char") {
        style.set("mso-position-horizontal-relative", "text");
        style.set("margin-left", "0");
        style.erase("mso-position-horizontal");  // an alignment against the page
        wrote = true;
    }
    Element wrap = vml::wrap_of(shape);
    if (wrap && wrap.has_attr(QName{"", "anchorx"}) && wrap.attr(QName{"", "anchorx"}) != "text" &&
        wrap.attr(QName{"", "anchorx"}) != "char") {
        wrap.set_attr(QName{"", "anchorx"}, "text");
        wrote = true;
    }
    if (!wrap || wrap.attr(QName{"", "type"}).value_or("none") == "none") {
        if (!wrap) wrap = shape.append_new(QName{vml::WORD_NS, "wrap"});
        wrap.set_attr(QName{"", "type"}, "topAndBottom");
        wrote = true;
    }
    return wrote;
}

// A shape placed against its column or the margin at an offset that now
// carries it past the column's right edge is brought in to end there.
bool keep_inside_column(vml::Style& style, double width, double column) {
    const std::string from = text::ascii_lower(style.get("mso-position-horizontal-relative"));
    if (!from.empty() && from != "text" && from != "margin") return false;
    if (!style.get("mso-position-horizontal").empty()) return false;  // aligned, not offset
    const std::optional<double> left = style.points("margin-left");
    if (!left || *left <= 0.0 || *left + width <= column + 0.5) return false;
    style.set("margin-left", vml::points_text(std::max(0.0, column - width)));
    return true;
}

}  // namespace

std::optional<VmlFit> fit_vml_picture(const Element& pict, std::int64_t column_emu, bool in_columns) {
    Element shape = vml::drawn_shape(pict);
    if (!shape) return std::nullopt;
    vml::Style style = vml::Style::of(shape);
    const std::optional<double> width = style.points("width");
    if (!width || *width <= 0.0) return std::nullopt;
    const double column = static_cast<double>(column_emu) / static_cast<double>(docx::EMU_PER_PT);
    VmlFit out;
    out.was_emu = std::llround(*width * static_cast<double>(docx::EMU_PER_PT));
    double drawn = *width;
    bool too_wide = false;
    if (*width > column + 0.5) {
        // Its text would not shrink with its frame; nor can a shape of no
        // readable height keep its proportions.
        const std::optional<double> height = style.points("height");
        if (!shape.descendants(docx::w("txbxContent")).empty() || !height) {
            too_wide = true;
        } else {
            const double factor = column / *width;
            style.set("width", vml::points_text(column));
            style.set("height", vml::points_text(*height * factor));
            drawn = column;
            out.scaled = true;
        }
    }
    bool placed = false;  // stands in its column, the text making way
    if (text::ascii_lower(style.get("position")) == "absolute") {
        // One left at its width still stands in its column rather than
        // across the page's new columns.
        if (in_columns && !style.behind_text()) {
            out.placed_in_column = place_in_column(shape, style);
            placed = true;
        }
        if (!too_wide) out.brought_in = keep_inside_column(style, drawn, column);
    }
    if (!out.scaled && !out.placed_in_column && !out.brought_in) {
        if (too_wide && !placed) return out;
        return std::nullopt;
    }
    style.write_to(shape);
    return out;
}

}  // namespace mq::engine::fixer

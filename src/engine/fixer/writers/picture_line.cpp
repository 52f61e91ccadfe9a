#include "engine/fixer/writers/picture_line.h"

#include <exception>
#include <optional>
#include <string>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/fixer/writers/drawing_reads.h"
#include "engine/fixer/writers/line_writes.h"
#include "engine/fixer/writers/tab_stops.h"
#include "engine/formatting/line_spacing.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;
using docx::wp;

// Below this a multiple draws a line shorter than single.
constexpr double SINGLE_LESS_TOL = 0.005;

// The multiple the paragraph's line is drawn at; none for a line of exact
// or at-least height, or one that cannot be read.
std::optional<double> multiple_of(const docx::Paragraph& para) {
    try {
        const std::optional<formatting::RawLine> raw = formatting::raw_line_pt(para);
        if (raw && raw->rule && *raw->rule != "auto") return std::nullopt;
        return formatting::line_spacing_of_para(para);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A paragraph without text holding a picture set in the line.
bool holds_only_a_line_picture(const docx::Paragraph& para) {
    try {
        if (!text::strip(para.text()).empty()) return false;
    } catch (const std::exception&) {
        return false;
    }
    for (const Element& frame : para.element().descendants(wp("inline")))
        if (frame.parent() && frame.parent().is(w("drawing")) && !drawing::in_fallback(frame)) return true;
    return false;
}

}  // namespace

std::vector<docx::Paragraph> give_line_pictures_their_height(docx::Document& doc, const ElementSet& keep) {
    std::vector<docx::Paragraph> out;
    for (const auto& by_section : paragraphs_by_section(doc)) {
        const Element p = by_section.first;
        if (keep.count(p)) continue;
        const Element above = p.previous_sibling();
        if (!above || !above.is(w("p"))) continue;
        const docx::Paragraph para(p, &doc.main_part());
        if (!holds_only_a_line_picture(para)) continue;
        const std::optional<double> own = multiple_of(para);
        if (!own || *own >= 1.0 - SINGLE_LESS_TOL) continue;
        // The line above as tight as the picture's, or of a height of its
        // own: they meet as the author drew them.
        const std::optional<double> up = multiple_of(docx::Paragraph(above, &doc.main_part()));
        if (!up || *up <= *own + SINGLE_LESS_TOL) continue;
        write_auto_line(para, 240);
        out.push_back(para);
    }
    return out;
}

}  // namespace mq::engine::fixer

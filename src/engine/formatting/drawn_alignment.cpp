#include "engine/formatting/drawn_alignment.h"

#include <cmath>
#include <exception>
#include <optional>

#include "core/text.h"
#include "docx/qname.h"
#include "docx/units.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/units_align.h"

namespace mq::engine::formatting {

namespace {

// The longest line, in characters, read as one drawn line.
constexpr std::size_t SHORT_LINE_CHARS = 60;
// How far the text's middle may stand from the column's, as a share of
// the column's width, and how far in the line must start at least.
constexpr double MIDDLE_TOLERANCE = 0.15;
constexpr double LEAST_OFFSET = 0.2;

std::optional<docx::Emu> twips_attr(const docx::Element& e, const char* name) {
    const std::optional<std::string> v = e.attr(docx::w(name));
    if (!v) return std::nullopt;
    try {
        return docx::parse_twips_measure(*v);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The w:sectPr of the section the body paragraph stands in: the first one
// a paragraph at or after it ends, else the body's own.
docx::Element section_of(const docx::Paragraph& para) {
    const docx::Element el = para.element();
    const docx::Element body = el.parent();
    if (!body || !body.is(docx::w("body"))) return {};
    for (docx::Element e = el; e; e = e.next_sibling()) {
        if (e.is(docx::w("sectPr"))) return e;
        if (!e.is(docx::w("p"))) continue;
        if (const docx::Element s = e.child(docx::w("pPr")).child(docx::w("sectPr"))) return s;
    }
    return {};
}

// The width of the section's (first) column.
std::optional<docx::Emu> column_width(const docx::Element& sect) {
    const std::optional<docx::Emu> page = twips_attr(sect.child(docx::w("pgSz")), "w");
    if (!page) return std::nullopt;
    const docx::Element mar = sect.child(docx::w("pgMar"));
    const docx::Emu text = *page - twips_attr(mar, "left").value_or(0) - twips_attr(mar, "right").value_or(0) -
                           twips_attr(mar, "gutter").value_or(0);
    const docx::Element cols = sect.child(docx::w("cols"));
    if (const docx::Element col = cols.child(docx::w("col")); col && cols.attr(docx::w("equalWidth")) == "0")
        if (const std::optional<docx::Emu> w = twips_attr(col, "w"); w && *w > 0) return w;
    int num = 1;
    try {
        num = std::stoi(cols.attr(docx::w("num")).value_or("1"));
    } catch (const std::exception&) {
        num = 1;
    }
    if (num <= 1) return text > 0 ? std::optional<docx::Emu>(text) : std::nullopt;
    const docx::Emu space = twips_attr(cols, "space").value_or(720 * docx::EMU_PER_TWIP);
    const docx::Emu width = (text - space * (num - 1)) / num;
    return width > 0 ? std::optional<docx::Emu>(width) : std::nullopt;
}

bool drawn_mid_column(const docx::Paragraph& para) {
    const std::optional<docx::Align> declared = declared_alignment(para);
    if (declared && *declared != docx::Align::Left && *declared != docx::Align::Both) return false;
    const std::string t = text::strip(para.text());
    const std::size_t chars = text::length(t) + (draws_list_label(para) ? 3 : 0);
    if (t.empty() || chars > SHORT_LINE_CHARS) return false;
    const docx::Emu left = effective_left_indent(para).value_or(0);
    if (left <= 0) return false;
    const docx::Element sect = section_of(para);
    if (!sect) return false;
    const std::optional<docx::Emu> column = column_width(sect);
    if (!column) return false;
    const double col = static_cast<double>(*column);
    const double start = static_cast<double>(left + effective_first_line_indent(para).value_or(0));
    // About half an em a character, more in capitals.
    const double size = font_size_hint(para).value_or(12.0) * static_cast<double>(docx::EMU_PER_PT);
    const double width = static_cast<double>(chars) * size * (text::isupper(t) ? 0.68 : 0.5);
    if (start < col * LEAST_OFFSET || start + width > col) return false;
    return std::abs(start + width / 2 - col / 2) <= col * MIDDLE_TOLERANCE;
}

}  // namespace

std::string drawn_para_alignment(const docx::Paragraph& para) {
    try {
        if (drawn_mid_column(para)) return "center";
    } catch (const std::exception&) {
    }
    return effective_para_alignment(para);
}

}  // namespace mq::engine::formatting

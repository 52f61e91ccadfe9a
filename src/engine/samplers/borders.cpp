// Effective cell borders through cell, table and table style.
#include "engine/samplers/borders.h"

#include <exception>

#include "core/numbers.h"
#include "core/text.h"

namespace mq::engine::samplers {

using docx::w;

std::optional<BorderPair> read_border(const docx::Element& box, std::string_view side) {
    if (!box) return std::nullopt;
    docx::Element el = box.child(w(side));
    if (!el) return std::nullopt;
    BorderPair pair;
    // A size that is no whole number, or one beyond the integer range,
    // reads as 0.
    if (auto sz = el.attr(w("sz")); sz && !sz->empty()) pair.size = parse_int(*sz).value_or(0);
    auto val = el.attr(w("val"));
    pair.value = (val && !val->empty()) ? *val : "single";
    return pair;
}

bool border_visible(const std::optional<BorderPair>& border) {
    if (!border) return false;
    std::string v = text::lower(border->value);
    return v != "nil" && v != "none";
}

docx::Element table_style_borders(docx::Document& doc, const docx::Table& table) {
    try {
        docx::Element tbl_pr = table.tbl_pr();
        if (!tbl_pr) return {};
        auto id = tbl_pr.child(w("tblStyle")).attr(w("val"));
        if (!id || id->empty()) return {};
        for (docx::Element style : doc.styles_root().children(w("style"))) {
            if (style.attr(w("styleId")) != *id) continue;
            docx::Element style_tbl_pr = style.child(w("tblPr"));
            if (!style_tbl_pr) continue;
            return style_tbl_pr.child(w("tblBorders"));
        }
    } catch (const std::exception&) {
    }
    return {};
}

std::optional<BorderPair> effective_border(const docx::Element& tbl_pr, const docx::Element& style_box,
                                           const docx::Element& tc_pr, std::string_view side) {
    if (tc_pr)
        if (auto b = read_border(tc_pr.child(w("tcBorders")), side)) return b;
    if (tbl_pr)
        if (auto b = read_border(tbl_pr.child(w("tblBorders")), side)) return b;
    return read_border(style_box, side);
}

}  // namespace mq::engine::samplers

// Effective cell borders through cell, table and table style.
#include "engine/samplers/borders.h"

#include <exception>

#include "core/numbers.h"
#include "core/text.h"

namespace mq::engine::samplers {

using docx::w;

// Presence of the side element is what counts: a bare w:left with no attributes gives "single"
// with size 0, not nullopt. The effective_* functions rely on this, since a returned pair ends
// their search and only nullopt sends them to the next level.
std::optional<BorderPair> read_border(const docx::Element& box, std::string_view side) {
    if (!box) return std::nullopt;
    docx::Element el = box.child(w(side));
    if (!el) return std::nullopt;
    BorderPair pair;
    // A size that is no whole number, or one beyond the integer range,
    // reads as 0.
    if (auto sz = el.attr(w("sz")); sz && !sz->empty()) pair.size = parse_int(*sz).value_or(0);
    auto val = el.attr(w("val"));
    // The value keeps the case it has in the document; border_visible lower-cases its own copy to
    // compare.
    pair.value = (val && !val->empty()) ? *val : "single";
    return pair;
}

// Presence and visibility are kept apart: a "nil" pair has already stopped the search through the
// levels, and only here does it turn into "not drawn". Dropping such pairs earlier would let a
// lower level's border show through.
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
            // This returns even when the w:tblPr has no w:tblBorders, so a later style with the
            // same id is not tried.
            return style_tbl_pr.child(w("tblBorders"));
        }
    } catch (const std::exception&) {
    }
    return {};
}

namespace {

// The table style element the table names, or an empty handle.
docx::Element table_style_of(docx::Document& doc, const docx::Element& tbl_pr) {
    if (!tbl_pr) return {};
    auto id = tbl_pr.child(w("tblStyle")).attr(w("val"));
    if (!id || id->empty()) return {};
    // Unlike in table_style_borders, a style without w:tblPr is accepted here, because the
    // conditional formats are direct children of the w:style and can exist without it.
    for (docx::Element style : doc.styles_root().children(w("style")))
        if (style.attr(w("styleId")) == *id) return style;
    return {};
}

// The match is exact and case-sensitive, so an absent attribute, "0" and "True" all read as off.
bool on(const std::optional<std::string>& v) { return v && (*v == "1" || *v == "true" || *v == "on"); }

// The w:tblLook switches: the named attributes, else the w:val bit mask.
struct Look {
    bool first_row = false, last_row = false, first_col = false, last_col = false;
};
Look look_of(const docx::Element& tbl_pr) {
    Look look;
    const docx::Element el = tbl_pr.child(w("tblLook"));
    if (!el) return look;
    // One named attribute is enough to set the mask aside for all four switches: with firstRow="1"
    // and val="04A0", first_col stays false although the mask has its bit.
    const bool named = el.has_attr(w("firstRow")) || el.has_attr(w("lastRow")) || el.has_attr(w("firstColumn")) ||
                       el.has_attr(w("lastColumn"));
    if (named) {
        look.first_row = on(el.attr(w("firstRow")));
        look.last_row = on(el.attr(w("lastRow")));
        look.first_col = on(el.attr(w("firstColumn")));
        look.last_col = on(el.attr(w("lastColumn")));
        return look;
    }
    unsigned long mask = 0;
    try {
        // std::stoul throws when the text has no hex digits, as with an empty value, or is out of
        // range; both end as mask 0, with every switch off.
        mask = std::stoul(el.attr(w("val")).value_or("0"), nullptr, 16);
    } catch (const std::exception&) {
        mask = 0;
    }
    // Worked example: "04A0" contains 0x0020 and 0x0080 but neither 0x0040 nor 0x0100, so the
    // first row and first column are on and the last ones off.
    look.first_row = mask & 0x0020;
    look.last_row = mask & 0x0040;
    look.first_col = mask & 0x0080;
    look.last_col = mask & 0x0100;
    return look;
}

// The borders of one conditional format: its cell borders, else its table borders.
docx::Element conditional_box(const docx::Element& style, std::string_view type) {
    for (const docx::Element& part : style.children(w("tblStylePr"))) {
        if (part.attr(w("type")) != type) continue;
        // The two containers are not merged: once w:tcBorders exists, a side found only in this
        // format's w:tblBorders is not seen.
        if (docx::Element box = part.child(w("tcPr")).child(w("tcBorders"))) return box;
        return part.child(w("tblPr")).child(w("tblBorders"));
    }
    return {};
}

}  // namespace

StyleBorders table_style_border_parts(docx::Document& doc, const docx::Table& table) {
    // The whole-table borders are read before the try block, so a failure while reading the
    // conditional formats still returns them, together with the parts already filled.
    StyleBorders out;
    out.whole = table_style_borders(doc, table);
    try {
        const docx::Element tbl_pr = table.tbl_pr();
        const docx::Element style = table_style_of(doc, tbl_pr);
        if (!style) return out;
        const Look look = look_of(tbl_pr);
        if (look.first_row) out.first_row = conditional_box(style, "firstRow");
        if (look.last_row) out.last_row = conditional_box(style, "lastRow");
        if (look.first_col) out.first_col = conditional_box(style, "firstCol");
        if (look.last_col) out.last_col = conditional_box(style, "lastCol");
    } catch (const std::exception&) {
    }
    return out;
}

// The search runs afresh for each side, so one cell can take its sides from different levels. In
// the top left cell, a first-row format that has only a bottom border decides the bottom, while
// the left side passes on to the first-column format. In a one-row table whose cells are marked
// both first and last row, the first-row format is asked first.
std::optional<BorderPair> effective_cell_border(const docx::Element& tbl_pr, const StyleBorders& style,
                                                const docx::Element& tc_pr, CellPlace place, std::string_view side) {
    if (tc_pr)
        if (auto b = read_border(tc_pr.child(w("tcBorders")), side)) return b;
    if (tbl_pr)
        if (auto b = read_border(tbl_pr.child(w("tblBorders")), side)) return b;
    if (place.first_row)
        if (auto b = read_border(style.first_row, side)) return b;
    if (place.last_row)
        if (auto b = read_border(style.last_row, side)) return b;
    if (place.first_col)
        if (auto b = read_border(style.first_col, side)) return b;
    if (place.last_col)
        if (auto b = read_border(style.last_col, side)) return b;
    return read_border(style.whole, side);
}

// Gives the same answer as effective_cell_border for a cell whose place flags are all false, with
// style_box standing for StyleBorders::whole.
std::optional<BorderPair> effective_border(const docx::Element& tbl_pr, const docx::Element& style_box,
                                           const docx::Element& tc_pr, std::string_view side) {
    if (tc_pr)
        if (auto b = read_border(tc_pr.child(w("tcBorders")), side)) return b;
    if (tbl_pr)
        if (auto b = read_border(tbl_pr.child(w("tblBorders")), side)) return b;
    return read_border(style_box, side);
}

}  // namespace mq::engine::samplers

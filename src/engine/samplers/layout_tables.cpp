#include "engine/samplers/layout_tables.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/captions.h"
#include "engine/structure/cover.h"
#include "engine/structure/title_page.h"

namespace mq::engine::samplers {

namespace {

using docx::Element;
using docx::w;

// An equation or a picture, told by the element's local name (read once
// for both tests) and, for a picture, its namespace.
bool is_math_or_picture(const Element& e) {
    const std::string_view name = e.local_name();
    if (name == "oMath" || name == "oMathPara") return true;
    if (name == "drawing") return e.is(w("drawing"));
    if (name == "pict") return e.is(w("pict"));
    if (name == "object") return e.is(w("object"));
    return false;
}

// Whether a picture or an equation stands in `e`: the first one found ends
// the walk.
bool shows_picture_or_equation(const Element& e) {
    if (is_math_or_picture(e)) return true;
    for (Element c = e.first_child(); c; c = c.next_sibling())
        if (shows_picture_or_equation(c)) return true;
    return false;
}

// Whether `e` holds text outside its maths and pictures, white space
// aside. A text is blank when each of its pieces is: the walk ends at the
// first piece that is not.
bool holds_plain_text(const Element& e) {
    if (is_math_or_picture(e)) return false;
    if (e.is(w("t"))) {
        const std::optional<std::string> piece = e.text();
        if (piece && !text::strip(*piece).empty()) return true;
    }
    for (Element c = e.first_child(); c; c = c.next_sibling())
        if (holds_plain_text(c)) return true;
    return false;
}

// No text outside the maths: pictures, equations, or nothing at all (an
// empty grid laid under floating pictures, or kept for spacing).
bool only_pictures_or_equations(const Element& tbl) { return !holds_plain_text(tbl); }

}  // namespace

bool lays_out_figures(const docx::Element& tbl, const docx::Document& doc) {
    try {
        if (!shows_picture_or_equation(tbl)) return false;
        for (const Element& p : tbl.descendants(w("p"))) {
            if (!holds_plain_text(p)) continue;
            if (!locators::is_caption_paragraph(docx::Paragraph(p, &doc.main_part()))) return false;
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

bool holds_heading(const docx::Document& doc, const docx::Table& table) {
    for (const Element& p : table.element().descendants(w("p"))) {
        const docx::Paragraph para(p, &doc.main_part());
        try {
            if (formatting::heading_level(para)) return true;
            const std::optional<docx::Style> style = para.style();
            if (style && formatting::is_doc_title_style_name(style->name())) return true;
        } catch (const std::exception&) {
        }
    }
    return false;
}

// The body tables of a paper with a title page that no body text
// precedes: only the title-page block (the title to its last author line)
// and blank paragraphs stand above them.
std::unordered_set<Element> front_tables(const docx::Document& doc) {
    std::unordered_set<Element> out;
    // A cover's tables lay out its label/value lines or its form.
    if (const std::optional<structure::Cover> cover = structure::read_cover(doc))
        out.insert(cover->tables.begin(), cover->tables.end());
    int block_last = -1;
    try {
        if (const auto tp = structure::detect_title_page(doc))
            block_last = tp->authors.empty() ? tp->title : tp->authors.back();
    } catch (const std::exception&) {
        block_last = -1;
    }
    // Without a title page there is no name block to lay out.
    if (block_last < 0) return out;
    int index = -1;
    for (const Element& child : doc.body_children()) {
        if (child.is(w("tbl"))) {
            out.insert(child);
            continue;
        }
        if (!child.is(w("p"))) continue;
        ++index;
        if (index <= block_last) continue;
        std::string t;
        for (const Element& e : child.descendants(w("t"))) t += e.text().value_or("");
        if (!text::strip(t).empty()) break;
    }
    return out;
}

}  // namespace

namespace {

bool is_layout_table(docx::Document& doc, const docx::Table& table, const std::unordered_set<Element>& front) {
    try {
        const Element tbl = table.element();
        const std::vector<docx::Row> rows = table.rows();
        return front.count(tbl) != 0 || only_pictures_or_equations(tbl) || lays_out_figures(tbl, doc) ||
               holds_heading(doc, table) || (rows.size() <= 1 && draws_no_border(doc, table, rows));
    } catch (const std::exception&) {
        return false;
    }
}

// True when `e` stands in the legacy fallback of an alternate-content
// block: the same text box is stored once more in front of it.
bool in_fallback(Element e) {
    for (; e; e = e.parent())
        if (e.local_name() == "Fallback") return true;
    return false;
}

}  // namespace

std::vector<bool> layout_tables(docx::Document& doc) {
    std::vector<bool> out;
    std::vector<docx::Table> tables;
    std::unordered_set<Element> front;
    try {
        tables = doc.tables();
        front = front_tables(doc);
    } catch (const std::exception&) {
        return out;
    }
    for (const docx::Table& table : tables) out.push_back(is_layout_table(doc, table, front));
    return out;
}

std::vector<docx::Table> text_box_tables(const Element& p, const docx::Document& doc, bool with_fallback) {
    std::vector<docx::Table> out;
    try {
        if (!p || !p.is(w("p"))) return out;
        for (const Element& box : p.descendants(w("txbxContent"))) {
            if (!with_fallback && in_fallback(box)) continue;
            for (const Element& t : box.children(w("tbl"))) out.emplace_back(t, &doc.main_part());
        }
    } catch (const std::exception&) {
        out.clear();
    }
    return out;
}

bool is_text_box_layout_table(docx::Document& doc, const docx::Table& table) {
    return is_layout_table(doc, table, {});
}

std::vector<RuledTable> ruled_tables(docx::Document& doc) {
    std::vector<RuledTable> out;
    std::vector<docx::Table> tables;
    std::vector<Element> children;
    try {
        tables = doc.tables();
        children = doc.body_children();
    } catch (const std::exception&) {
        return out;
    }
    const std::vector<bool> layout = layout_tables(doc);
    const std::unordered_set<Element> none;
    std::size_t next = 0;
    for (const Element& child : children) {
        if (child.is(w("tbl"))) {
            if (next < tables.size()) {
                out.push_back({tables[next], next < layout.size() && layout[next]});
                ++next;
            }
        } else if (child.is(w("p"))) {
            for (const docx::Table& t : text_box_tables(child, doc)) out.push_back({t, is_layout_table(doc, t, none)});
        }
    }
    return out;
}

}  // namespace mq::engine::samplers

#include "engine/samplers/layout_tables.h"

#include <exception>
#include <string>
#include <unordered_set>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/captions.h"
#include "engine/structure/title_page.h"

namespace mq::engine::samplers {

namespace {

using docx::Element;
using docx::w;

bool is_math(const Element& e) { return e.local_name() == "oMath" || e.local_name() == "oMathPara"; }

bool is_picture(const Element& e) {
    return e.is(w("drawing")) || e.is(w("pict")) || e.is(w("object"));
}

// Text outside the maths, and whether a picture or an equation is there.
void scan(const Element& e, std::string& text, bool& shown) {
    if (is_math(e) || is_picture(e)) {
        shown = true;
        return;
    }
    if (e.is(w("t"))) text += e.text().value_or("");
    for (Element c = e.first_child(); c; c = c.next_sibling()) scan(c, text, shown);
}

bool only_pictures_or_equations(const Element& tbl) {
    std::string text;
    bool shown = false;
    scan(tbl, text, shown);
    return shown && text::strip(text).empty();
}

// Text outside the maths of one paragraph.
std::string plain_text(const Element& p) {
    std::string text;
    bool shown = false;
    scan(p, text, shown);
    return text;
}

}  // namespace

bool lays_out_figures(const docx::Element& tbl, const docx::Document& doc) {
    try {
        std::string text;
        bool shown = false;
        scan(tbl, text, shown);
        if (!shown) return false;
        for (const Element& p : tbl.descendants(w("p"))) {
            if (text::strip(plain_text(p)).empty()) continue;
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
    for (const docx::Table& table : tables) {
        bool layout = false;
        try {
            const Element tbl = table.element();
            const std::vector<docx::Row> rows = table.rows();
            layout = front.count(tbl) != 0 || only_pictures_or_equations(tbl) || lays_out_figures(tbl, doc) ||
                     holds_heading(doc, table) ||
                     (rows.size() <= 1 && draws_no_border(doc, table, rows));
        } catch (const std::exception&) {
            layout = false;
        }
        out.push_back(layout);
    }
    return out;
}

}  // namespace mq::engine::samplers

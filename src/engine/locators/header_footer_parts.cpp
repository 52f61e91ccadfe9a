/*
 * Lists the headers and footers that the sections of a document show, and flattens such a part
 * into paragraphs. The listing resolves all sections first and then emits entries section by
 * section, header before footer. The paragraph readers differ in how they treat tables: one skips
 * them, one mixes their cells in at their place, one returns the cells alone. Read failures mostly
 * end in a narrower or empty result instead of an exception.
 */
#include "engine/locators/header_footer_parts.h"

#include <exception>

#include "docx/qname.h"
#include "docx/values.h"

namespace mq::engine::locators {

namespace {

using docx::Element;
using docx::HeaderFooterKind;
using docx::HeaderFooterType;
using docx::w;

// Different odd and even pages, read with the on/off rule: w:val "0",
// "false" or "off" turns it off, and an unreadable value counts as off.
bool even_pages_in_use(const docx::Document& doc) {
    try {
        return doc.even_and_odd_headers().value_or(false);
    } catch (const std::exception&) {
        return false;
    }
}

// Goes one level deep: tables are passed over, and a content control gives just the paragraphs
// directly in its content.
std::vector<docx::Paragraph> walk(const Element& root, docx::Part* part) {
    std::vector<docx::Paragraph> out;
    for (const Element& child : root.children()) {
        if (child.is(w("p"))) {
            out.emplace_back(child, part);
        } else if (child.is(w("sdt"))) {
            for (const Element& p : child.child(w("sdtContent")).children(w("p"))) out.emplace_back(p, part);
        }
    }
    return out;
}

// The paragraphs of a table's cells in document order, nested tables and
// content controls around rows, cells or cell paragraphs opened.
void table_paragraphs(const Element& container, docx::Part* part, std::vector<docx::Paragraph>& out) {
    // Recursion keeps reading order: a cell with A, a nested table holding B, then C gives A, B,
    // C. Results are appended to `out`, so a throw midway leaves a partial list for the caller to
    // deal with.
    for (const Element& child : container.children()) {
        if (child.is(w("p"))) {
            out.emplace_back(child, part);
        } else if (child.is(w("tbl")) || child.is(w("tr")) || child.is(w("tc"))) {
            table_paragraphs(child, part, out);
        } else if (child.is(w("sdt"))) {
            if (Element content = child.child(w("sdtContent"))) table_paragraphs(content, part, out);
        }
    }
}

}  // namespace

// `from` limits what is emitted, not what is resolved: a section without its own header shows the
// one of the section before it, so the earlier sections are still needed.
std::vector<RenderedPart> iter_header_footer_parts(const docx::Document& doc, std::size_t from) {
    std::vector<docx::Section> sections;
    try {
        sections = doc.sections();
    } catch (const std::exception&) {
        return {};
    }
    const bool even = even_pages_in_use(doc);
    // What each section shows of every kind and type, found in one pass
    // each: a paper of thousands of sections stays linear.
    auto shown = [&](HeaderFooterKind kind, HeaderFooterType type) {
        try {
            return docx::shown_header_footers(sections, kind, type);
        } catch (const std::exception&) {
            // One blank entry per section keeps the indexing by section below valid; the other
            // kinds and types are unaffected.
            return std::vector<docx::HeaderFooter>(sections.size());
        }
    };
    const HeaderFooterKind kinds[] = {HeaderFooterKind::Header, HeaderFooterKind::Footer};
    const HeaderFooterType types[] = {HeaderFooterType::Default, HeaderFooterType::First, HeaderFooterType::Even};
    // Indexed by the positions in `kinds` and `types`. The even lists stay empty when even pages
    // are off, so they may be indexed only under `even`.
    std::vector<docx::HeaderFooter> parts[2][3];
    for (int k = 0; k < 2; ++k)
        for (int t = 0; t < 3; ++t)
            if (t < 2 || even) parts[k][t] = shown(kinds[k], types[t]);
    std::vector<RenderedPart> out;
    // With even pages off, two sections of which the second has a different first page give 2 + 4
    // = 6 entries. A `from` at or past the end gives none.
    for (std::size_t i = from; i < sections.size(); ++i) {
        const bool first = sections[i].different_first_page();
        for (int k = 0; k < 2; ++k) {
            const std::string name = k == 0 ? "header" : "footer";
            out.push_back({parts[k][0][i], name, "main"});
            if (first) out.push_back({parts[k][1][i], name, "first"});
            if (even) out.push_back({parts[k][2][i], name, "even"});
        }
    }
    return out;
}

std::vector<docx::Paragraph> part_paragraphs(const Element& root, docx::Part* part) {
    try {
        return walk(root, part);
    } catch (const std::exception&) {
        // The walk builds its own list, so nothing it gathered before failing is mixed into this
        // one.
        return docx::paragraphs_in(root, part);
    }
}

std::vector<docx::Paragraph> part_paragraphs(const docx::HeaderFooter& part) {
    if (!part) return {};
    try {
        return walk(part.root(), part.part());
    } catch (const std::exception&) {
        return part.paragraphs();
    }
}

std::vector<docx::Paragraph> header_text_paragraphs(const docx::HeaderFooter& part) {
    if (!part) return {};
    try {
        std::vector<docx::Paragraph> out;
        for (const Element& child : part.root().children()) {
            if (child.is(w("p"))) {
                out.emplace_back(child, part.part());
            } else if (child.is(w("sdt"))) {
                for (const Element& p : child.child(w("sdtContent")).children(w("p"))) out.emplace_back(p, part.part());
            } else if (child.is(w("tbl"))) {
                table_paragraphs(child, part.part(), out);
            }
        }
        return out;
    } catch (const std::exception&) {
        // If a table cannot be read, the result falls back to the paragraphs outside tables.
        return part_paragraphs(part);
    }
}

std::vector<docx::Paragraph> header_cell_paragraphs(const docx::HeaderFooter& part) {
    std::vector<docx::Paragraph> out;
    if (!part) return out;
    try {
        for (const Element& child : part.root().children())
            if (child.is(w("tbl"))) table_paragraphs(child, part.part(), out);
    } catch (const std::exception&) {
        // All or nothing: cells gathered before the failure are dropped, so a caller never gets
        // part of the tables.
        out.clear();
    }
    return out;
}

}  // namespace mq::engine::locators

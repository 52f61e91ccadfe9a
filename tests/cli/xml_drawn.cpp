#include "xml_drawn.h"

#include <set>

#include "core/regex.h"
#include "docx/document.h"
#include "docx/qname.h"
#include "docx/strict.h"

namespace mq::cli::testing {
namespace {

using docx::Element;
using docx::w;

bool numbers(const Element& ppr) {
    const Element id = ppr.child(w("numPr")).child(w("numId"));
    return id && id.attr(w("val")).value_or("0") != "0";
}

// The paragraph styles that carry list numbering, through their basedOn
// chain; a style's own numId 0 switches it off.
std::set<std::string> numbered_styles(docx::Document& doc) {
    std::map<std::string, Element> styles;
    for (const Element& s : doc.styles_root().children(w("style")))
        if (auto id = s.attr(w("styleId"))) styles.emplace(*id, s);
    std::set<std::string> out;
    for (const auto& [id, style] : styles) {
        Element s = style;
        for (int depth = 0; s && depth < 20; ++depth) {
            const Element num = s.child(w("pPr")).child(w("numPr"));
            if (num.child(w("numId"))) {
                if (numbers(s.child(w("pPr")))) out.insert(id);
                break;
            }
            auto based = s.child(w("basedOn")).attr(w("val"));
            auto it = based ? styles.find(*based) : styles.end();
            s = it == styles.end() ? Element() : it->second;
        }
    }
    return out;
}

int page_fields_in(const Element& root) {
    static const Regex page(R"(^\s*PAGE\b)");
    int n = 0;
    for (const Element& t : root.descendants(w("instrText")))
        if (page.match(t.text().value_or(""))) ++n;
    for (const Element& f : root.descendants(w("fldSimple")))
        if (page.match(f.attr(w("instr")).value_or(""))) ++n;
    return n;
}

}  // namespace

XmlDrawn xml_drawn(const std::string& docx_path) {
    const std::optional<std::string> transitional = docx::normalize_strict_ooxml(docx_path);
    docx::Document doc = transitional ? docx::Document::open_bytes(*transitional) : docx::Document::open(docx_path);
    XmlDrawn d;
    const std::set<std::string> styles = numbered_styles(doc);
    for (const Element& p : doc.body().descendants(w("p"))) {
        const Element ppr = p.child(w("pPr"));
        if (ppr.child(w("numPr")).child(w("numId"))) {
            d.numbered_paragraphs += numbers(ppr) ? 1 : 0;
            continue;
        }
        if (auto style = ppr.child(w("pStyle")).attr(w("val")); style && styles.count(*style)) ++d.numbered_paragraphs;
    }
    static const Regex margin(R"(^/word/(header|footer)[0-9]*\.xml$)");
    for (docx::Part* part : doc.package().parts())
        if (margin.match(part->name())) d.page_fields[part->name()] = page_fields_in(part->root());
    return d;
}

std::map<std::string, int> xml_differences(const XmlDrawn& original, const XmlDrawn& copy) {
    std::map<std::string, int> out;
    if (const int n = copy.numbered_paragraphs - original.numbered_paragraphs; n != 0)
        out["xml_numbered_paragraphs"] = n;
    int doubled = 0;
    for (const auto& [part, n] : copy.page_fields)
        if (auto it = original.page_fields.find(part); it != original.page_fields.end() && it->second > 0 && n > it->second)
            ++doubled;
    if (doubled) out["xml_page_numbers_doubled"] = doubled;
    return out;
}

}  // namespace mq::cli::testing

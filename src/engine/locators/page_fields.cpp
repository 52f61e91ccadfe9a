/*
 * Separates page numbers that Word computes from those typed as plain text. One function looks for
 * field instructions, one collects the text outside fields, and one matches a given string against
 * a page-number pattern. They don't call each other, so a caller passes the collected text on to
 * the matcher itself.
 */
#include "engine/locators/page_fields.h"

#include <exception>

#include "core/regex.h"
#include "core/text.h"
#include "docx/qname.h"

namespace mq::engine::locators {

namespace {

using docx::Element;
using docx::w;

// For "- 1 -" the groups are "- ", "1" and " -". Both ends are anchored, so "3 of 9" fails:
// nothing after "of" may be a digit.
const LazyRegex STATIC_PAGE_RE{
    R"(^[\s\u00a0]*(?P<pre>(?:(?:page|p\.|第)\s*)?[-–—]?\s*)(?P<num>\d{1,3})(?P<suf>\s*(?:页|of|/)?\s*[-–—]?)[\s\u00a0]*$)",
    RegexFlag::ignorecase};

// The climb ends at `stop`, so a simple field enclosing the paragraph itself is not seen.
bool inside_simple_field(Element e, const Element& stop) {
    for (e = e.parent(); e && !(e == stop); e = e.parent())
        if (e.is(w("fldSimple"))) return true;
    return false;
}

}  // namespace

bool para_has_page_field(const docx::Paragraph& para) {
    Element p = para.element();
    if (!p) return false;
    for (const Element& f : p.descendants(w("fldSimple")))
        if (text::contains(text::upper(f.attr(w("instr")).value_or("")), "PAGE")) return true;
    for (const Element& it : p.descendants(w("instrText"))) {
        std::string t = it.text().value_or("");
        if (!t.empty() && text::contains(text::upper(t), "PAGE")) return true;
    }
    return false;
}

// Runs reading "Page ", begin, PAGE, "3", end give "Page": the instruction is no w:t, and the flag
// drops the "3". Simple fields have no begin or end marks, hence the separate ancestor test.
std::string para_text_excl_fields(const docx::Paragraph& para) {
    Element p = para.element();
    try {
        if (!p) return para.text();
        std::string out;
        bool in_field = false;
        for (const Element& e : p.self_and_descendants()) {
            if (e.is(w("fldChar"))) {
                auto type = e.attr(w("fldCharType"));
                if (type == "begin") in_field = true;
                else if (type == "end") in_field = false;
            } else if (e.is(w("t"))) {
                if (in_field || inside_simple_field(e, p)) continue;
                out += e.text().value_or("");
            }
        }
        return text::strip(out);
    } catch (const std::exception&) {
        return para.text();
    }
}

std::optional<StaticPageNumber> detect_static_page_number(std::optional<std::string_view> text) {
    if (!text || text->empty()) return std::nullopt;
    std::string s = text::strip(*text);
    if (s.empty()) return std::nullopt;
    int digits = 0;
    // decode_next advances `pos`, so the loop has no step of its own. "Page 12 of 30" stops at its
    // fourth digit, before the pattern is tried.
    for (std::size_t pos = 0; pos < s.size();)
        if (text::isdigit(text::decode_next(s, pos)) && ++digits > 3) return std::nullopt;
    auto m = STATIC_PAGE_RE->match(s);
    if (!m) return std::nullopt;
    return StaticPageNumber{m->str("pre"), m->str("num"), m->str("suf")};
}

}  // namespace mq::engine::locators

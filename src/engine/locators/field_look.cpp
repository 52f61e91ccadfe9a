#include "engine/locators/field_look.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.h"
#include "docx/qname.h"

namespace mq::engine::locators {

namespace {

using docx::w;

constexpr std::array<std::string_view, 5> PARA_FIELD_CHILDREN = {"fldChar", "instrText", "hyperlink",
                                                                 "footnoteReference", "endnoteReference"};
constexpr std::array<std::string_view, 3> RUN_FIELD_CHILDREN = {"fldChar", "instrText", "hyperlink"};

bool has_field_child(const docx::Element& p) {
    for (std::string_view name : PARA_FIELD_CHILDREN)
        if (p.child(w(name))) return true;
    return false;
}

// A link to a place in the document, or to an address outside it, that is
// no contents entry (those point at Word's own "_Toc" bookmarks).
bool is_inline_link(const docx::Element& link) {
    const std::optional<std::string> anchor = link.attr(w("anchor"));
    return !(anchor && anchor->starts_with("_Toc"));
}

// A field a sentence holds: a citation of a reference manager (not the
// bibliography it builds), a cross-reference, a link, an index marker.
bool is_inline_instruction(std::string_view instr) {
    const std::string upper = text::upper(text::strip(instr));
    const std::string_view code = std::string_view(upper).substr(0, upper.find_first_of(" \t\n\r"));
    if (code == "ADDIN")
        return upper.find("BIBL") == std::string::npos && upper.find("REFLIST") == std::string::npos;
    if (code == "REF" || code == "NOTEREF" || code == "XE") return true;
    if (code == "HYPERLINK") return upper.find("_TOC") == std::string::npos;
    return false;
}

// True when every field and link the paragraph holds directly is one of
// the inline kinds above, and every complex field begins and ends in it.
bool only_inline_fields(const docx::Element& p) {
    // Field characters and note marks straight in the paragraph are no inline kind.
    for (std::string_view name : {"fldChar", "instrText", "footnoteReference", "endnoteReference"})
        if (p.child(w(name))) return false;
    for (const docx::Element& link : p.children(w("hyperlink")))
        if (!is_inline_link(link)) return false;
    std::vector<std::string> open;  // the instructions of the fields begun and not ended, innermost last
    for (const docx::Element& r : p.children(w("r"))) {
        if (r.child(w("hyperlink"))) return false;
        for (const docx::Element& c : r.children()) {
            if (c.is(w("instrText"))) {
                if (open.empty()) return false;
                open.back() += c.text().value_or("");
            } else if (c.is(w("fldChar"))) {
                const std::string type = c.attr(w("fldCharType")).value_or("");
                if (type == "begin") {
                    open.emplace_back();
                } else if (type == "separate") {
                    if (open.empty() || !is_inline_instruction(open.back())) return false;
                } else if (type == "end") {
                    if (open.empty() || !is_inline_instruction(open.back())) return false;
                    open.pop_back();
                }
            }
        }
    }
    return open.empty();
}

}  // namespace

bool para_has_field(const docx::Paragraph& para) {
    const docx::Element p = para.element();
    if (!p) return false;
    if (has_field_child(p)) return true;
    // One walk over each run's children, in place.
    for (docx::Element r = p.first_child(); r; r = r.next_sibling()) {
        if (!r.is(w("r"))) continue;
        for (docx::Element c = r.first_child(); c; c = c.next_sibling())
            for (std::string_view name : RUN_FIELD_CHILDREN)
                if (c.is(w(name))) return true;
    }
    return false;
}

bool keeps_field_look(const docx::Paragraph& para) {
    return para_has_field(para) && !only_inline_fields(para.element());
}

}  // namespace mq::engine::locators

#include "engine/fixer/writers/indent_writes.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "docx/schema_order.h"
#include "engine/fixer/writers/readings.h"
#include "engine/fixer/writers/stored_values.h"
#include "engine/formatting/effective.h"
#include "engine/formatting/style_chain.h"

namespace mq::engine::fixer {

namespace {

using docx::w;

docx::Element own_ind(const docx::Paragraph& para) { return para.ppr().child(w("ind")); }

// The character-unit indents (w:firstLineChars, w:hangingChars,
// w:leftChars, w:startChars) the paragraph inherits from its style chain or
// the document defaults with a value other than 0: in Word they win over
// the length beside them, so a length written alone would change nothing.
std::vector<const char*> inherited_char_units(const docx::Paragraph& para, std::initializer_list<const char*> names) {
    std::vector<const char*> out;
    std::vector<docx::Element> inds;
    try {
        for (const docx::Style& style : formatting::detail::style_chain(para)) inds.push_back(style.ppr().child(w("ind")));
    } catch (...) {
    }
    if (docx::Element defaults = formatting::detail::ppr_default_owner(para))
        inds.push_back(defaults.child(w("pPr")).child(w("ind")));
    for (const char* name : names) {
        for (const docx::Element& ind : inds) {
            const std::optional<std::string> v = ind.attr(w(name));
            if (!v) continue;
            if (*v != "0") out.push_back(name);
            break;
        }
    }
    return out;
}

// True when the own w:ind leaves the length in charge: it writes 0 for each
// inherited character-unit form and none of the others.
bool units_settled(const docx::Element& own, std::initializer_list<const char*> names,
                   const std::vector<const char*>& inherited) {
    for (const char* name : names) {
        const bool from_chain = std::find(inherited.begin(), inherited.end(), name) != inherited.end();
        if (from_chain ? own.attr(w(name)) != "0" : own.has_attr(w(name))) return false;
    }
    return true;
}

// Removes the paragraph's own character-unit forms and sets to 0 those it
// would otherwise inherit.
void settle_char_units(const docx::Paragraph& para, std::initializer_list<const char*> names,
                       const std::vector<const char*>& inherited) {
    docx::Element ind = own_ind(para);
    for (const char* name : names) ind.remove_attr(w(name));
    for (const char* name : inherited) ind.set_attr(w(name), "0");
}

}  // namespace

bool write_left_indent(const docx::Paragraph& para, docx::Emu wanted) {
    const docx::Emu stored = as_stored_length(wanted);
    const auto units = {"leftChars", "startChars"};
    const std::vector<const char*> inherited = inherited_char_units(para, units);
    if (rendered_left_indent(para) == stored && units_settled(own_ind(para), units, inherited)) return false;
    para.format().set_left_indent(stored);
    own_ind(para).remove_attr(w("start"));
    settle_char_units(para, units, inherited);
    return true;
}

bool write_right_indent(const docx::Paragraph& para, docx::Emu wanted) {
    const docx::Emu stored = as_stored_length(wanted);
    const auto units = {"rightChars", "endChars"};
    const std::vector<const char*> inherited = inherited_char_units(para, units);
    const docx::Emu now = formatting::effective_right_indent(para).value_or(0);
    if (now == stored && units_settled(own_ind(para), units, inherited)) return false;
    para.format().set_right_indent(stored);
    own_ind(para).remove_attr(w("end"));
    settle_char_units(para, units, inherited);
    return true;
}

bool write_first_line_indent(const docx::Paragraph& para, docx::Emu wanted) {
    const docx::Emu stored = as_stored_length(wanted);
    const auto units = {"firstLineChars", "hangingChars"};
    const std::vector<const char*> inherited = inherited_char_units(para, units);
    if (rendered_first_line_indent(para) == stored && units_settled(own_ind(para), units, inherited)) return false;
    para.format().set_first_line_indent(stored);
    settle_char_units(para, units, inherited);
    return true;
}

}  // namespace mq::engine::fixer

#include "engine/fixer/writers/indent_writes.h"

#include <initializer_list>

#include "docx/schema_order.h"
#include "engine/fixer/writers/readings.h"
#include "engine/fixer/writers/stored_values.h"

namespace mq::engine::fixer {

namespace {

using docx::w;

docx::Element own_ind(const docx::Paragraph& para) { return para.ppr().child(w("ind")); }

bool has_any(const docx::Element& ind, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (ind.has_attr(w(name))) return true;
    return false;
}

}  // namespace

bool write_left_indent(const docx::Paragraph& para, docx::Emu wanted) {
    const docx::Emu stored = as_stored_length(wanted);
    if (rendered_left_indent(para) == stored && !has_any(own_ind(para), {"leftChars", "startChars"})) return false;
    para.format().set_left_indent(stored);
    docx::Element ind = own_ind(para);
    for (const char* name : {"start", "leftChars", "startChars"}) ind.remove_attr(w(name));
    return true;
}

bool write_first_line_indent(const docx::Paragraph& para, docx::Emu wanted) {
    const docx::Emu stored = as_stored_length(wanted);
    if (rendered_first_line_indent(para) == stored && !has_any(own_ind(para), {"firstLineChars", "hangingChars"}))
        return false;
    para.format().set_first_line_indent(stored);
    docx::Element ind = own_ind(para);
    ind.remove_attr(w("firstLineChars"));
    ind.remove_attr(w("hangingChars"));
    return true;
}

}  // namespace mq::engine::fixer

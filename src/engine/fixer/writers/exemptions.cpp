#include "engine/fixer/writers/exemptions.h"

#include "core/text.h"
#include "engine/fixer/writers/indent_writes.h"

namespace mq::engine::fixer {

using docx::w;

bool is_comment_run(const docx::Run& run) {
    try {
        return static_cast<bool>(run.element().child(w("commentReference")));
    } catch (...) {
        return false;
    }
}

bool is_note_mark_run(const docx::Run& run) {
    try {
        const docx::Element r = run.element();
        return r.child(w("footnoteReference")) || r.child(w("endnoteReference"));
    } catch (...) {
        return false;
    }
}

bool is_block_quote(const docx::Paragraph& para) {
    try {
        const std::optional<docx::Style> style = para.style();
        if (!style) return false;
        return text::lower(style->name().value_or("")).find("quote") != std::string::npos;
    } catch (...) {
        return false;
    }
}

bool apply_block_quote_indent(const std::vector<docx::Paragraph>& paras) {
    bool changed = false;
    for (const docx::Paragraph& para : paras) {
        changed = write_left_indent(para, BLOCK_QUOTE_LEFT) || changed;
        changed = write_first_line_indent(para, 0) || changed;
    }
    return changed;
}

}  // namespace mq::engine::fixer

/*
 * Writes line spacing, alignment and first-line indent onto body paragraphs. Line spacing and
 * alignment are first read as Word renders them, and a paragraph that already shows the wanted
 * value is left alone. The apply functions return true only when something was written, and an
 * unset page value changes nothing.
 */
#include "engine/fixer/writers/body_paragraph.h"

#include <cmath>
#include <string>

#include "docx/schema_order.h"
#include "engine/fixer/writers/indent_writes.h"
#include "engine/fixer/writers/line_writes.h"
#include "engine/fixer/writers/readings.h"
#include "engine/fixer/writers/stored_values.h"

namespace mq::engine::fixer {

namespace {

using docx::w;

// True when Word already shows the alignment `value` (a w:jc word).
bool shows_alignment(const docx::Paragraph& para, std::string_view value) {
    // The comparison is in w:jc words, so a target's "justify" must have gone through align_value
    // and become "both" before it arrives here.
    const std::optional<docx::Align> shown = rendered_alignment(para);
    return shown && docx::alignment_value(*shown) == value;
}

void write_jc(const docx::Paragraph& para, std::string_view value) {
    // The schema order puts a new w:jc at its proper place among the children of the paragraph
    // properties.
    para.format().get_or_add_ppr().get_or_add(w("jc"), docx::order::ppr()).set_attr(w("val"), value);
}

}  // namespace

std::optional<std::string_view> align_value(std::string_view word) {
    // The four alignment words a target may name, and the w:jc each writes.
    static constexpr std::pair<std::string_view, std::string_view> ALIGN_ENUM[] = {
        {"left", "left"}, {"center", "center"}, {"right", "right"}, {"justify", "both"}};
    for (const auto& [name, jc] : ALIGN_ENUM)
        if (name == word) return jc;
    return std::nullopt;
}

bool apply_line_spacing(const Map& page, const std::vector<docx::Paragraph>& paras) {
    const auto multiple = required_page_float(page, "line_spacing");
    if (!multiple) return false;
    const std::int64_t line = line_240ths(*multiple);
    // Spacing is stored in whole 240ths, so paragraphs are compared with the stored value, not the
    // requested one. A multiple of 1.08 is 259.2 and is stored as 259, or about 1.0792; comparing
    // with 1.08 would measure a written paragraph against a value it cannot hold.
    const double stored = static_cast<double>(line) / 240.0;
    bool changed = false;
    for (const docx::Paragraph& para : paras) {
        const auto current = rendered_line_spacing(para);
        // A paragraph whose spacing cannot be read is written too.
        if (current && std::abs(*current - stored) <= LINE_SPACING_TOL) continue;
        write_auto_line(para, line);
        changed = true;
    }
    return changed;
}

bool set_para_align(const docx::Paragraph& para, std::string_view align) {
    const auto value = align_value(align);
    if (!value) return false;
    // Any exception becomes false here, whereas apply_alignment lets it reach its caller.
    try {
        if (shows_alignment(para, *value)) return false;
        write_jc(para, *value);
        return true;
    } catch (...) {
        return false;
    }
}

bool apply_alignment(const Map& page, const std::vector<docx::Paragraph>& paras) {
    const Value* word = page.find("body_alignment");
    if (!word || !word->truthy()) return false;
    // Resolved before the loop, so an unknown word touches no paragraph.
    const auto value = align_value(word->str());
    if (!value) return false;
    bool changed = false;
    for (const docx::Paragraph& para : paras) {
        if (shows_alignment(para, *value)) continue;
        write_jc(para, *value);
        changed = true;
    }
    return changed;
}

bool apply_first_line_indent(const Map& page, const std::vector<docx::Paragraph>& paras) {
    const auto inches = required_page_float(page, "first_line_indent_in");
    if (!inches) return false;
    const Emu wanted = wanted_in(*inches);
    bool changed = false;
    for (const docx::Paragraph& para : paras) {
        // The write stands left of the || on purpose: with changed first, short-circuiting would
        // skip every write after the first success.
        changed = write_first_line_indent(para, wanted) || changed;
        // The left indent is cleared as well, so the first line is offset from the margin itself.
        changed = write_left_indent(para, 0) || changed;
    }
    return changed;
}

}  // namespace mq::engine::fixer

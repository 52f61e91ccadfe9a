/*
 * Writes font size, line spacing and space before and after on caption paragraphs, each writer
 * drawing on the same filtered list and returning whether it wrote. Size and line spacing are
 * converted to their stored form before the comparison, so rounding alone causes no rewrite. Space
 * is written one caption at a time, because label and title lines take different sides.
 */
#include "engine/fixer/writers/captions.h"

#include <string>

#include "engine/fixer/writers/exemptions.h"
#include "engine/fixer/writers/line_writes.h"
#include "engine/fixer/writers/para_spacing.h"
#include "engine/fixer/writers/readings.h"
#include "engine/fixer/writers/stored_values.h"
#include "engine/locators/captions.h"

namespace mq::engine::fixer {

std::vector<docx::Paragraph> caption_paragraphs(const docx::Document& doc, const ElementSet* only) {
    std::vector<docx::Paragraph> out = locators::caption_lines(doc.paragraphs());
    // The filter runs after the locator has seen all paragraphs, so a title line can still be told
    // by the label above it when only the title is in `only`.
    if (only) std::erase_if(out, [&](const docx::Paragraph& p) { return !only->contains(p.element()); });
    return out;
}

bool apply_caption_size(const docx::Document& doc, const Value& size_pt, const ElementSet* only) {
    const std::optional<double> points = to_float(size_pt);
    if (!points) return false;
    const Emu wanted = wanted_pt(*points);
    // Word keeps sizes in half points, so a size such as 11.3 pt has no exact stored form;
    // compared unrounded, it would differ on every run.
    const Emu stored = as_stored_size(wanted);
    bool changed = false;
    for (const docx::Paragraph& caption : caption_paragraphs(doc, only)) {
        for (const docx::Run& run : caption.runs()) {
            if (is_comment_run(run)) continue;
            if (own_run_size(run) == stored) continue;
            try {
                run.font().set_size_text(std::to_string(half_points(wanted)));
                changed = true;
            } catch (...) {
            }
        }
    }
    return changed;
}

bool apply_caption_spacing(const docx::Document& doc, const Value& spacing, const ElementSet* only) {
    const std::optional<double> multiple = to_float(spacing);
    if (!multiple) return false;
    const std::int64_t line = line_240ths(*multiple);
    bool changed = false;
    for (const docx::Paragraph& caption : caption_paragraphs(doc, only)) {
        // A caption with no line spacing of its own falls through to the write, even if its style
        // already gives the same multiple.
        const auto current = own_line_spacing(caption);
        // A multiple reads back as line / 240 exactly when it was stored so.
        if (current && current->is_multiple() &&
            std::get<double>(current->value) == static_cast<double>(line) / 240.0)
            continue;
        write_auto_line(caption, line);
        changed = true;
    }
    return changed;
}

bool apply_caption_spacing_pt(const docx::Document& doc, std::optional<double> before_pt,
                              std::optional<double> after_pt, const ElementSet* only) {
    const std::vector<docx::Paragraph> captions = caption_paragraphs(doc, only);
    if (captions.empty()) return false;
    // A two-line caption is one block: its label line takes the space
    // before, its title line the space after, and nothing is written
    // between them.
    bool changed = false;
    for (const docx::Paragraph& caption : captions) {
        const bool title = locators::is_caption_title_line(caption);
        // Both tests look at the caption alone, not at `only`. With 12 before and 6 after, a label
        // gets just the 12, its title just the 6, and a one-line caption both.
        const bool label = !title && locators::has_caption_title_line(caption);
        // The write stands left of ||, so it runs for each caption; with `changed` first, the
        // writing would stop after the first success.
        changed = write_para_spacing({caption}, title ? Value() : side_value(before_pt),
                                     label ? Value() : side_value(after_pt)) ||
                  changed;
    }
    return changed;
}

}  // namespace mq::engine::fixer

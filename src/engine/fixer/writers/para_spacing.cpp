/*
 * Sets the space before and after paragraphs, with write_one_spacing doing the work for every
 * caller. It drops the side's line-unit attribute, compares what the paragraph shows with the
 * wanted value, and on a difference writes the points and turns automatic spacing off. The other
 * writers supply the paragraphs and values and report whether anything changed.
 */
#include "engine/fixer/writers/para_spacing.h"

#include "engine/formatting/spacing.h"

#include "engine/fixer/writers/readings.h"
#include "engine/fixer/writers/stored_values.h"

namespace mq::engine::fixer {

using docx::w;

bool drop_lines_spacing(const docx::Paragraph& para, std::string_view ln_attr) {
    try {
        if (ln_attr.starts_with("w:")) ln_attr.remove_prefix(2);
        // Only the paragraph's own attribute is looked at; one that comes from a style stays.
        docx::Element spacing = para.ppr().child(w("spacing"));
        if (!spacing || !spacing.has_attr(w(ln_attr))) return false;
        spacing.remove_attr(w(ln_attr));
        return true;
    } catch (...) {
        return false;
    }
}

bool switch_off_autospacing(const docx::Paragraph& para, bool before) {
    try {
        const formatting::AutoSpacing automatic = formatting::auto_spacing_of_para(para);
        if (!(before ? automatic.before : automatic.after)) return false;
        // The automatic flag may be inherited, but the "0" needs an own w:spacing to stand on, so
        // this is called after the points are written.
        docx::Element spacing = para.ppr().child(w("spacing"));
        if (!spacing) return false;
        spacing.set_attr(w(before ? "beforeAutospacing" : "afterAutospacing"), "0");
        return true;
    } catch (...) {
        return false;
    }
}

bool write_one_spacing(const docx::Paragraph& para, std::string_view attr, const Value& val_pt) {
    const bool before = attr == "space_before";
    // Done before the comparison below, so that the value read there no longer rests on this
    // attribute.
    bool changed = drop_lines_spacing(para, before ? "w:beforeLines" : "w:afterLines");
    const std::optional<double> points = to_float(val_pt);
    if (!points) return changed;
    try {
        const Emu stored = as_stored_length(wanted_pt(*points));
        if (rendered_space(para, before ? SpacingSide::Before : SpacingSide::After) == stored) return changed;
        if (before)
            para.format().set_space_before(stored);
        else
            para.format().set_space_after(stored);
        // Reached only after the setter succeeded; when it throws, `changed` still tells whether
        // the line-unit attribute went.
        switch_off_autospacing(para, before);
        changed = true;
    } catch (...) {
        // A value the unsigned attribute cannot hold: the side stays.
    }
    return changed;
}

bool write_para_spacing(const std::vector<docx::Paragraph>& paras, const Value& before_pt, const Value& after_pt) {
    bool changed = false;
    for (const docx::Paragraph& para : paras) {
        // The call stands left of `||` on purpose: the other way round, the first change would
        // keep all later paragraphs from being written.
        if (!before_pt.is_none()) changed = write_one_spacing(para, "space_before", before_pt) || changed;
        if (!after_pt.is_none()) changed = write_one_spacing(para, "space_after", after_pt) || changed;
    }
    return changed;
}

bool apply_para_spacing(const Map& page, const std::vector<docx::Paragraph>& paras, std::string_view key,
                        std::string_view attr) {
    const Value* value = page.find(key);
    // A value that is present but not a number goes on, and still costs each paragraph its
    // line-unit attribute.
    if (!value || value->is_none()) return false;
    bool changed = false;
    for (const docx::Paragraph& para : paras) changed = write_one_spacing(para, attr, *value) || changed;
    return changed;
}

bool apply_space_after(const Map& page, const std::vector<docx::Paragraph>& paras) {
    return apply_para_spacing(page, paras, "space_after_pt", "space_after");
}

bool apply_space_before(const Map& page, const std::vector<docx::Paragraph>& paras) {
    return apply_para_spacing(page, paras, "space_before_pt", "space_before");
}

}  // namespace mq::engine::fixer

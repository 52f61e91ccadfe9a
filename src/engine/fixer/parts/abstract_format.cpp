/*
 * Gives the abstract's body paragraphs a wanted size, bold, alignment and space after, leaving
 * alone what is passed as none. apply_abstract_format fetches the body indices, then runs up to
 * four helpers on each paragraph and reports whether one of them changed something. The helpers
 * read the current value before they write; a write that throws is swallowed by guarded and counts
 * as no change.
 */
#include "engine/fixer/parts/abstract_format.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/text.h"
#include "docx/paragraph.h"
#include "engine/fixer/common/tables.h"
#include "engine/fixer/parts/abstract.h"
#include "engine/fixer/writers/para_spacing.h"
#include "engine/fixer/writers/readings.h"
#include "engine/fixer/writers/stored_values.h"
#include "engine/formatting/spacing.h"

namespace mq::engine::fixer {

namespace {

// A size of 11.5 pt passes for a wanted 12, one of 11 does not.
constexpr double TOL_PT = 0.5;

std::vector<int> abstract_body(const docx::Document& doc) {
    try {
        return abstract_body_style_indices(doc);
    } catch (...) {
        return {};
    }
}

// True means that the write ran through without an exception, not that the document's value
// differed.
template <class F>
bool guarded(F&& write) {
    try {
        write();
        return true;
    } catch (...) {
        return false;
    }
}

bool size_runs(const docx::Paragraph& para, const Value& size_pt) {
    const std::optional<double> wanted = to_float(size_pt);
    bool changed = false;
    for (const docx::Run& run : para.runs()) {
        if (text::strip(run.text()).empty()) continue;
        if (const std::optional<Emu> current = own_run_size(run)) {
            // A wanted size that is no number raises only when a visible run has a size to compare
            // with; otherwise the run is passed over.
            if (!wanted) throw ValueError("abstract size is not a number: " + size_pt.repr());
            if (std::abs(docx::to_points(*current) - *wanted) <= TOL_PT) continue;
        }
        if (!wanted) continue;  // nothing a size can be written from
        // Word stores run sizes in half-points, 12 pt as 24.
        changed = guarded([&] { run.font().set_size_text(std::to_string(half_points(wanted_pt(*wanted)))); }) ||
                  changed;
    }
    return changed;
}

bool bold_runs(const docx::Paragraph& para, bool want) {
    bool changed = false;
    for (const docx::Run& run : para.runs()) {
        if (text::strip(run.text()).empty()) continue;
        bool current = false;
        try {
            // Unset bold reads as false, so a wanted false leaves such runs untouched.
            current = run.font().bold().value_or(false);
        } catch (...) {
            current = !want;  // unreadable: written
        }
        if (current == want) continue;
        changed = guarded([&] { run.font().set_bold(want); }) || changed;
    }
    return changed;
}

bool align_para(const docx::Paragraph& para, docx::Align want) {
    // A failed read leaves this empty, which equals no alignment, so the wanted one is written.
    std::optional<docx::Align> current;
    try {
        current = para.format().alignment();
    } catch (...) {
    }
    if (current == want) return false;
    return guarded([&] { para.format().set_alignment(want); });
}

bool space_after_para(const docx::Paragraph& para, const Value& space_after_pt) {
    // In Word a spacing counted in lines wins over one in points, so it is dropped first, even
    // when the number turns out unusable; changed carries that result through each return below.
    bool changed = drop_lines_spacing(para, "w:afterLines");
    const std::optional<double> wanted = to_float(space_after_pt);
    if (!wanted) return changed;  // the write cannot be made
    const std::optional<Emu> current = own_space(para, SpacingSide::After);
    // Automatic spacing makes Word ignore the stored value, so even a matching number is written
    // again and the automatic spacing switched off.
    const bool automatic = formatting::auto_spacing_of_para(para).after;
    if (current && std::abs(docx::to_points(*current) - *wanted) <= TOL_PT && !automatic) return changed;
    return guarded([&] {
               para.format().set_space_after(as_stored_length(wanted_pt(*wanted)));
               switch_off_autospacing(para, false);
           }) ||
           changed;
}

}  // namespace

bool apply_abstract_format(docx::Document& doc, const Value& size_pt, const Value& bold, const Value& alignment,
                           const Value& space_after_pt) {
    const std::vector<int> body = abstract_body(doc);
    if (body.empty()) return false;
    std::optional<docx::Align> align;
    // An empty or non-text alignment leaves align unset, and the paragraphs keep theirs.
    if (const std::string* word = alignment.as_text(); word && !word->empty()) align = align_enum(text::lower(*word));

    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    bool changed = false;
    for (int i : body) {
        if (i < 0 || static_cast<std::size_t>(i) >= paras.size()) continue;
        const docx::Paragraph& para = paras[static_cast<std::size_t>(i)];
        if (!size_pt.is_none()) changed = size_runs(para, size_pt) || changed;
        if (!bold.is_none()) changed = bold_runs(para, bold.truthy()) || changed;
        if (align) changed = align_para(para, *align) || changed;
        if (!space_after_pt.is_none()) changed = space_after_para(para, space_after_pt) || changed;
    }
    return changed;
}

}  // namespace mq::engine::fixer

/*
 * Sets the runs of bare caption labels bold and the runs of their title lines italic, in one pass
 * over the body's elements. A paragraph that passes the label test is written first, then the
 * element right after it is tested as its title. Both halves go through one run writer, whose
 * counts add up to the returned map.
 */
#include "engine/fixer/writers/caption_typography.h"

#include <exception>
#include <vector>

#include "core/text.h"
#include "engine/fixer/writers/exemptions.h"
#include "engine/locators/captions.h"
#include "engine/observations/apa_caption_typography.h"
#include "engine/samplers/table_gaps.h"

namespace mq::engine::fixer {

namespace {

bool is_label(const docx::Paragraph& p) {
    try {
        return locators::is_caption_paragraph(p) &&
               observations::CAPTION_PURE_LABEL_RE->search(text::strip(p.text())).has_value();
    } catch (const std::exception&) {
        return false;
    }
}

// Switches `on` (bold or italic) on for every run with visible text that
// does not have it directly; the number of runs written.
template <class Get, class Set>
std::int64_t switch_on(const docx::Paragraph& p, Get get, Set set) {
    std::int64_t n = 0;
    for (docx::Run r : p.runs()) {
        try {
            if (text::strip(r.text()).empty() || is_comment_run(r)) continue;
            // An unset value counts as off, so a run that is bold or italic only through its style
            // still gets the direct property.
            if (get(r.font()).value_or(false)) continue;
            set(r);
            ++n;
        } catch (const std::exception&) {
            // this run stays as it is
        }
    }
    return n;
}

}  // namespace

Map apply_caption_typography(const docx::Document& doc, bool label_bold, bool title_italic, const ElementSet* only) {
    std::int64_t labels = 0, titles = 0;
    const std::vector<docx::Element> seq = samplers::body_sequence(doc);
    const auto n = static_cast<std::ptrdiff_t>(seq.size());
    for (std::ptrdiff_t i = 0; i < n; ++i) {
        if (!seq[i].is(docx::w("p")) || (only && !only->contains(seq[i]))) continue;
        const docx::Paragraph p(seq[i], &doc.main_part());
        if (!is_label(p)) continue;
        if (label_bold)
            labels += switch_on(p, [](const docx::FontView& f) { return f.bold(); },
                                [](docx::Run& r) { r.set_bold(true); });
        // The bound is tested before seq[i + 1] is read, since a label may be the last element. A
        // label that was already bold still has its title handled.
        if (!title_italic || i + 1 >= n || !seq[i + 1].is(docx::w("p"))) continue;
        const docx::Paragraph t(seq[i + 1], &doc.main_part());
        try {
            if (text::strip(t.text()).empty()) continue;
            if (locators::is_caption_paragraph(t)) continue;
            // With the label at 4 and this paragraph at 5, a block top of 5 means the block starts
            // here, not at the label.
            if (samplers::caption_block_top(seq, i + 1, doc) == i + 1) continue;  // not this caption's title
        } catch (const std::exception&) {
            continue;
        }
        titles += switch_on(t, [](const docx::FontView& f) { return f.italic(); },
                            [](docx::Run& r) { r.set_italic(true); });
    }
    Map out;
    out["changed"] = labels + titles > 0;
    out["labels"] = labels;
    out["titles"] = titles;
    return out;
}

}  // namespace mq::engine::fixer

/*
 * Finds the abstract and writes its body's indent and spacing and its heading's alignment, bold
 * and italic. The functions taking the document locate the abstract afresh from its current
 * paragraphs, so no index is carried over an edit. The body writers work on
 * abstract_body_paragraphs, while the heading writer takes the section itself. The indent and
 * heading writers compare before writing, and catch an error at the paragraph or run where it
 * arises so that the others are still treated.
 */
#include "engine/fixer/parts/abstract.h"

#include <cmath>
#include <exception>
#include <functional>

#include "core/text.h"
#include "docx/qname.h"
#include "engine/fixer/parts/split_run.h"
#include "engine/fixer/writers/body_paragraph.h"
#include "engine/fixer/writers/indent_writes.h"
#include "engine/fixer/writers/para_spacing.h"
#include "engine/fixer/writers/readings.h"
#include "engine/fixer/writers/stored_values.h"
#include "engine/formatting/effective.h"
#include "engine/locators/front_matter.h"

namespace mq::engine::fixer {

namespace {

// A twip is 1/1440 in, about 0.0007, so an indent one twip off passes as equal, and one two twips
// off, about 0.0014, is rewritten.
constexpr double INDENT_TOLERANCE_IN = 0.001;

bool in_range(int i, std::size_t count) { return i >= 0 && static_cast<std::size_t>(i) < count; }

// The runs that hold the heading's text: every run with text of a heading
// paragraph of its own; of a run-in abstract only the label's, the run that
// holds the label and the first words of the abstract cut at the label's
// end where it takes a change (when it cannot be cut, it is left: bolding
// the label must not bold the whole abstract).
std::vector<docx::Run> heading_runs(const docx::Paragraph& head, bool run_in,
                                    const std::function<bool(const docx::Run&)>& needs) {
    std::vector<docx::Run> out;
    if (run_in) {
        // A label length of 0 gives no runs, so nothing is bolded rather than the whole paragraph.
        const std::size_t end = structure::run_in_label_length(head.text());
        if (end == 0) return out;
        out = opening_runs(head, end, needs).runs;
    } else {
        out = head.runs();
    }
    std::erase_if(out, [](const docx::Run& r) { return text::strip(r.text()).empty(); });
    return out;
}

}  // namespace

structure::AbstractSection abstract_section(const docx::Document& doc) {
    return structure::find_abstract_section(doc.paragraphs());
}

std::vector<int> abstract_body_style_indices(const docx::Document& doc) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    // The locator and the index filter get the same paragraph list, so the positions they exchange
    // agree.
    const structure::AbstractSection loc = structure::find_abstract_section(paras);
    if (loc.body.empty()) return {};
    return locators::abstract_body_style_indices(paras, loc.body);
}

std::unordered_set<int> abstract_body_indices(const docx::Document& doc) {
    const std::vector<int> list = abstract_body_style_indices(doc);
    return {list.begin(), list.end()};
}

std::vector<docx::Paragraph> abstract_body_paragraphs(const docx::Document& doc) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    std::vector<docx::Paragraph> out;
    for (int i : abstract_body_style_indices(doc))
        if (in_range(i, paras.size())) out.push_back(paras[static_cast<std::size_t>(i)]);
    return out;
}

bool write_abstract_style_indent(const docx::Paragraph& para, double inches) {
    const std::optional<docx::Emu> cur = own_first_line_indent(para);
    const docx::Element ind = para.ppr().child(docx::w("ind"));
    const bool char_units = ind.has_attr(docx::w("firstLineChars")) || ind.has_attr(docx::w("hangingChars"));
    // Matching inches are not enough while a character-unit attribute is present, since Word
    // prefers that form. char_units has to be read before the write, which removes it.
    if (cur && std::abs(docx::to_inches(*cur) - inches) <= INDENT_TOLERANCE_IN && !char_units) return false;
    // Rounded to whole twips, the unit Word stores: 0.333 in is 479.52 twips and becomes 480.
    const double twips = std::round(inches * 1440.0);
    return write_first_line_indent(para, static_cast<docx::Emu>(twips) * docx::EMU_PER_TWIP) || char_units;
}

bool apply_abstract_indent(const docx::Document& doc, const Value& indent_in) {
    const std::optional<double> want = to_float(indent_in);
    // NaN and infinity are refused here because the later cast to an integer has no defined result
    // for them.
    if (!want || !std::isfinite(*want)) return false;
    bool any = false;
    for (const docx::Paragraph& p : abstract_body_paragraphs(doc)) {
        try {
            // A numbered abstract's paragraphs keep their list's indents:
            // its numbers hang in them.
            if (formatting::numbering_level(p)) continue;
            // The write stands left of the ||, otherwise the first success would short-circuit the
            // writes to the later paragraphs.
            any = write_abstract_style_indent(p, *want) || any;
        } catch (const std::exception&) {
            // this paragraph keeps its indent
        }
    }
    return any;
}

bool apply_abstract_spacing_pt(const docx::Document& doc, std::optional<double> before_pt,
                               std::optional<double> after_pt) {
    if (!before_pt && !after_pt) return false;
    const std::vector<docx::Paragraph> paras = abstract_body_paragraphs(doc);
    if (paras.empty()) return false;
    return write_para_spacing(paras, side_value(before_pt), side_value(after_pt));
}

bool apply_abstract_heading(const docx::Document& doc, const std::optional<std::string>& alignment,
                            std::optional<bool> bold, std::optional<bool> italic) {
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    const structure::AbstractSection loc = structure::find_abstract_section(paras);
    if (!loc.heading || !in_range(*loc.heading, paras.size())) return false;
    const docx::Paragraph& head = paras[static_cast<std::size_t>(*loc.heading)];
    bool changed = false;

    if (alignment && !alignment->empty() && !structure::abstract_is_run_in(loc))
        if (auto want = align_value(*alignment)) {
            try {
                const docx::Element jc = head.ppr().child(docx::w("jc"));
                const std::optional<std::string> raw = jc.attr(docx::w("val"));
                // A justification the system cannot read is left as it is.
                if (!raw || own_alignment_value(head)) {
                    // A heading with no value of its own is written; one whose value already
                    // equals the wanted one is not.
                    if (raw != *want) changed = set_para_align(head, *alignment) || changed;
                }
            } catch (const std::exception&) {
                // alignment skipped; bold and italic still apply
            }
        }

    if (!bold && !italic) return changed;
    // The font values are optionals: a run without direct bold differs from false as well as from
    // true, so asking for false writes it out explicitly. A property passed as none never asks for
    // a change.
    const auto needs = [&](const docx::Run& r) {
        return (bold && r.font().bold() != bold) || (italic && r.font().italic() != italic);
    };
    std::vector<docx::Run> runs;
    try {
        runs = heading_runs(head, structure::abstract_is_run_in(loc), needs);
    } catch (const std::exception&) {
        // The alignment may already have been written, so its result is returned rather than
        // false.
        return changed;
    }
    for (docx::Run r : runs) {
        try {
            // Each property is tested again on its own, because needs is true when either differs.
            // changed is set after each write, so bold still counts when italic throws.
            if (bold && r.font().bold() != bold) {
                r.set_bold(*bold);
                changed = true;
            }
            if (italic && r.font().italic() != italic) {
                r.set_italic(*italic);
                changed = true;
            }
        } catch (const std::exception&) {
            // the rest of this run is skipped
        }
    }
    return changed;
}

}  // namespace mq::engine::fixer

// Equation sampling over the paragraph walk.
#include "engine/samplers/equations.h"

#include <exception>
#include <optional>
#include <string>

#include "core/regex.h"
#include "core/text.h"
#include "engine/formatting/line_spacing.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/units_align.h"
#include "engine/samplers/equation_probes.h"
#include "engine/samplers/paragraph_walk.h"

namespace mq::engine::samplers {

using docx::m;
using docx::w;

namespace {

const LazyRegex eq_number_only_re{EQ_NUMBER_ONLY_RE};

// Word may split a number over several runs, so the pieces are joined before matching: "(", "1"
// and ")" give "(1)". The pattern is anchored at both ends, so "see (1)" gives nullopt, as does a
// paragraph without ordinary text.
std::optional<std::string> number_text(const docx::Element& p_el) {
    std::string joined;
    try {
        for (const docx::Element& t : p_el.descendants(w("t"))) joined += t.text().value_or("");
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::string t = text::strip(joined);
    if (t.empty() || !eq_number_only_re->match(t)) return std::nullopt;
    return t;
}

// The explicit math size, else the first non-zero of the style chain size,
// the size hint and the document default, else the last of them.
std::optional<double> equation_size(const docx::Paragraph& para, const docx::Element& p_el,
                                    docx::Document& doc) {
    // An explicit math size is taken as it is, even 0; the test for zero applies only to the two
    // fallbacks after it.
    if (auto s = eq_math_size_pt(p_el)) return s;
    std::optional<double> size = formatting::style_chain_size_pt(para);
    if (size && *size != 0.0) return size;
    size = formatting::font_size_hint(para);
    if (size && *size != 0.0) return size;
    return formatting::doc_default_size_pt(doc);
}

bool has_tab(const docx::Element& p_el) {
    try {
        return !p_el.descendants(w("tab")).empty();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::vector<EquationSample> sample_equations(docx::Document& doc) {
    std::vector<EquationSample> out;
    iter_all_paragraphs(doc, [&](const docx::Paragraph& para, bool in_table) {
        docx::Element p_el;
        int display_count = 0;
        int inline_count = 0;
        try {
            p_el = para.element();
            if (!p_el) return true;
            // Only direct children are counted, so an m:oMath wrapped in an m:oMathPara adds to
            // the display count and not to the inline one.
            display_count = static_cast<int>(p_el.children(m("oMathPara")).size());
            inline_count = static_cast<int>(p_el.children(m("oMath")).size());
        } catch (const std::exception&) {
            return true;
        }
        if (display_count == 0 && inline_count == 0) return true;

        EquationSample s;
        // Taken after the paragraphs without equations have returned, so the numbering has no
        // gaps: the first record sees an empty list and gets 1.
        s.index = static_cast<int>(out.size()) + 1;
        // A paragraph with both kinds counts as display; inline_count still records the others.
        s.display = display_count > 0;
        s.display_count = display_count;
        s.inline_count = inline_count;
        s.number_text = number_text(p_el);
        s.size_pt = equation_size(para, p_el, doc);
        // Spacing, line spacing and alignment each have their own try block, so a failure in one
        // leaves the other readings of the record intact.
        try {
            formatting::SpacingPair sp = formatting::spacing_pair_of_para(para);
            s.space_before_pt = sp.before;
            s.space_after_pt = sp.after;
        } catch (const std::exception&) {
            s.space_before_pt = s.space_after_pt = std::nullopt;
        }
        try {
            s.line_spacing = formatting::line_spacing_of_para(para);
        } catch (const std::exception&) {
            s.line_spacing = std::nullopt;
        }
        try {
            s.align_para = formatting::effective_para_alignment(para);
        } catch (const std::exception&) {
            // With this fallback the alignment test for number_at_right below fails, leaving the
            // decision to the tab and the right stop.
            s.align_para = "left";
        }
        s.number_by_tab = has_tab(p_el);
        bool right_stop = eq_has_right_tab_stop(p_el);
        // Needs align_para and number_by_tab, so it must follow both. A right-aligned paragraph is
        // enough alone; otherwise the tab and the right stop are both required. number_text is not
        // consulted, so the flag can be true in a record without a recognised number.
        s.number_at_right = s.align_para == "right" || (s.number_by_tab && right_stop);
        // A record with inline equations only keeps the default alignment of EquationSample.
        if (s.display) s.alignment = eq_display_alignment(p_el);
        s.in_table = in_table;
        out.push_back(std::move(s));
        return true;
    });
    return out;
}

}  // namespace mq::engine::samplers

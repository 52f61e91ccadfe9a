// Equation probes: display alignment, right tab stop, math run size.
#include "engine/samplers/equation_probes.h"

#include <cmath>
#include <exception>

#include "core/numbers.h"
#include "core/text.h"
#include "core/value.h"

namespace mq::engine::samplers {

using docx::m;
using docx::w;

namespace {

// An absent attribute becomes an empty string, so callers can compare with their words without a
// separate test for absence.
std::string trimmed_lower(const std::optional<std::string>& v) {
    return v ? text::lower(text::strip(*v)) : "";
}

}  // namespace

std::string eq_display_alignment(const docx::Element& p_el) {
    std::string raw;
    try {
        for (const docx::Element& omp : p_el.children(m("oMathPara"))) {
            docx::Element jc = omp.child(m("oMathParaPr")).child(m("jc"));
            // An equation without m:jc does not settle the matter; the next m:oMathPara is tried.
            if (!jc) continue;
            auto val = jc.attr(m("val"));
            if (val && !val->empty()) {
                // A value of blanks alone also ends the loop, but it strips to an empty string and
                // so leads to the paragraph's w:jc below.
                raw = text::lower(text::strip(*val));
                break;
            }
        }
    } catch (const std::exception&) {
        raw.clear();
    }
    if (!raw.empty()) {
        // raw is already lower-cased, which is why the table holds "centergroup": "centerGroup" in
        // the document matches it and gives "center".
        for (const auto& alias : MATH_JC_ALIASES)
            if (alias.value == raw) return std::string(alias.alignment);
        return raw;
    }
    docx::Element jc = p_el.child(w("pPr")).child(w("jc"));
    if (!jc) return "center";
    std::string v = trimmed_lower(jc.attr(w("val")));
    if (v == "left" || v == "start") return "left";
    if (v == "right" || v == "end") return "right";
    // Justified text ends here too: a w:jc of "both" gives "center".
    return "center";
}

bool eq_has_right_tab_stop(const docx::Element& p_el) {
    docx::Element tabs = p_el.child(w("pPr")).child(w("tabs"));
    if (!tabs) return false;
    for (const docx::Element& tab : tabs.children(w("tab"))) {
        std::string v = trimmed_lower(tab.attr(w("val")));
        if (v == "right" || v == "end") return true;
    }
    return false;
}

std::optional<double> eq_math_size_pt(const docx::Element& p_el) {
    Tally<double> sizes;
    std::vector<docx::Element> runs;
    try {
        runs = p_el.descendants(m("r"));
    } catch (const std::exception&) {
        // Unreadable runs look the same to the caller as runs without a size, so equation_size
        // goes on to its fallbacks.
        return std::nullopt;
    }
    for (const docx::Element& r : runs) {
        docx::Element sz = r.child(w("rPr")).child(w("sz"));
        if (!sz) continue;
        auto val = sz.attr(w("val"));
        if (!val) continue;
        auto half_points = parse_float(*val);
        // Not a number, or one beyond the range of a double: passed over.
        if (!half_points || !std::isfinite(*half_points)) continue;
        // w:sz counts half-points: 21 gives 10.5 and 24 gives 12.0. Rounding comes before the
        // tally so that sizes equal to one decimal are counted together.
        sizes.add(round_to(*half_points / 2.0, 1));
    }
    return sizes.most_common();
}

}  // namespace mq::engine::samplers

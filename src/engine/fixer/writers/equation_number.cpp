/*
 * Sets the font size of math runs and adds the right tab stop that places equation numbers, over
 * the paragraphs given by eq_display_paras. Both functions compare with what is stored before
 * writing and count paragraphs, not runs or stops, so a second pass with the same input reports 0
 * once the first has succeeded.
 */
#include "engine/fixer/writers/equation_number.h"

#include <cmath>
#include <exception>
#include <string>

#include "docx/schema_order.h"
#include "docx/units.h"
#include "engine/fixer/writers/equation_paragraphs.h"
#include "engine/fixer/writers/stored_values.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::m;
using docx::w;

// Finds or makes the run's w:rPr. A new one has to follow m:rPr and precede the run's text, the
// order the schema sets for a math run.
Element own_rpr(Element run) {
    if (Element rpr = run.child(w("rPr"))) return rpr;
    Element rpr = run.make(w("rPr"));
    if (Element mrpr = run.child(m("rPr"))) return mrpr.insert_after(rpr);
    return run.insert(0, rpr);
}

}  // namespace

int apply_equation_size(const docx::Document& doc, const Value& size_pt) {
    const std::optional<double> pt = to_float(size_pt);
    if (!pt || !std::isfinite(*pt)) return 0;
    // Ties go to the even half-point: 10.25 pt doubles to 20.5 and becomes 20, while 10.75 pt
    // doubles to 21.5 and becomes 22.
    const double half = std::nearbyint(*pt * 2.0);  // the default rounding mode: half to even
    if (half <= 0) return 0;
    const std::string want = std::to_string(static_cast<long long>(half));

    int changed = 0;
    for (const auto& [para, p] : eq_display_paras(doc)) {
        std::vector<Element> runs;
        try {
            // Descendants, not children, so that runs inside fractions, scripts and radicals are
            // sized too.
            runs = p.descendants(m("r"));
        } catch (const std::exception&) {
            continue;
        }
        bool hit = false;
        for (Element r : runs) {
            Element rpr = own_rpr(r);
            for (const char* name : {"sz", "szCs"}) {
                Element e = rpr.get_or_add(w(name), docx::order::rpr());
                // A w:sz or w:szCs just added has no value yet, so it differs and is written.
                if (e.attr(w("val")) != want) {
                    e.set_attr(w("val"), want);
                    hit = true;
                }
            }
        }
        if (hit) ++changed;
    }
    return changed;
}

int apply_equation_number_right(const docx::Document& doc) {
    const std::optional<int> width = eq_text_width_twips(doc);
    if (!width || *width <= 0) return 0;
    // For a width of 9360 twips this is 8424: a right stop at 9000 is accepted as it is, while one
    // at 8000 does not count and a new stop goes in at 9360.
    const long long threshold = static_cast<long long>(*width * 0.9);
    int changed = 0;
    for (auto [para, p] : eq_display_paras(doc)) {
        try {
            if (p.descendants(w("tab")).empty()) continue;
            bool has_stop = false;
            try {
                for (const docx::TabStop& stop : para.format().tab_stops()) {
                    if (stop.alignment != "right" || !stop.position) continue;
                    if (*stop.position / docx::EMU_PER_TWIP >= threshold) {
                        has_stop = true;
                        break;
                    }
                }
            } catch (const std::exception&) {
                // Stops that cannot be read count as none, so the paragraph still goes on to get
                // one.
                has_stop = false;
            }
            if (has_stop) continue;
            para.format().add_tab_stop(static_cast<docx::Emu>(*width) * docx::EMU_PER_TWIP, "right");
            ++changed;
        } catch (const std::exception&) {
            // this paragraph is passed over
        }
    }
    return changed;
}

}  // namespace mq::engine::fixer

/*
 * Writes justification, paragraph spacing and line spacing to the display equations that
 * eq_display_paras lists afresh for each call. Each function checks the requested value before
 * touching the document, then goes paragraph by paragraph, so one that cannot be written does not
 * undo or stop the others. The three can run in any order, since they set different attributes.
 */
#include "engine/fixer/writers/equation_format.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/qname.h"
#include "docx/schema_order.h"
#include "engine/fixer/writers/equation_paragraphs.h"
#include "engine/fixer/writers/para_spacing.h"
#include "engine/fixer/writers/readings.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::m;
using docx::w;

// Numbers stored as text are accepted too, so "12" and 12 act alike.
std::optional<double> number_of(const Value& v) {
    if (auto n = v.as_number()) return n;
    if (const std::string* s = v.as_text()) return parse_float(*s);
    return std::nullopt;
}

}  // namespace

int apply_equation_alignment(const docx::Document& doc, std::string_view want) {
    if (want != "center" && want != "left") return 0;
    int count = 0;
    for (auto& [para, p] : eq_display_paras(doc)) {
        std::vector<Element> maths;
        try {
            maths = p.children(m("oMathPara"));
        } catch (const std::exception&) {
            continue;
        }
        bool changed = false;
        // One paragraph may hold several m:oMathPara, each with its own m:jc, yet it adds at most
        // 1 to the count.
        for (Element math : maths) {
            Element pr = math.child(m("oMathParaPr"));
            if (!pr) pr = math.get_or_add_first(m("oMathParaPr"));
            Element jc = pr.get_or_add_first(m("jc"));
            std::string current = text::ascii_lower(text::strip(jc.attr(m("val")).value_or("")));
            // The value was lowercased above, hence this spelling. An equation already
            // group-centred is left alone when "center" is wanted but rewritten for "left".
            if (current == "centergroup") current = "center";
            if (current == want) continue;
            jc.set_attr(m("val"), want);
            changed = true;
        }
        if (changed) ++count;
    }
    return count;
}

int apply_equation_spacing(const docx::Document& doc, const Value& before_pt, const Value& after_pt) {
    if (before_pt.is_none() && after_pt.is_none()) return 0;
    int count = 0;
    for (auto& [para, p] : eq_display_paras(doc)) {
        bool changed = false;
        // The sides are tried separately, so a failure on one still lets the other be written and
        // counted.
        for (auto [value, side] : {std::pair{&before_pt, "space_before"}, std::pair{&after_pt, "space_after"}}) {
            if (value->is_none()) continue;
            try {
                const auto points = number_of(*value);
                if (points && write_one_spacing(para, side, Value(*points))) changed = true;
            } catch (const std::exception&) {
            }
        }
        if (changed) ++count;
    }
    return count;
}

int apply_equation_line_spacing(const docx::Document& doc, const Value& sp) {
    const auto wanted = number_of(sp);
    // Written as a negated comparison so that NaN is turned away along with 0 and negatives.
    if (!wanted || !(*wanted > 0)) return 0;
    // A multiple of 1.5 gives 360 twips, or 228600 EMU, and comes back as "360" below. The cast
    // drops any fraction of an EMU, which is far less than a twip, so the rounding on the next
    // line restores the whole twip.
    const auto emu = static_cast<docx::Emu>(*wanted * 240 * docx::EMU_PER_TWIP);
    const std::string line = std::to_string(std::llround(static_cast<double>(emu) / docx::EMU_PER_TWIP));
    int count = 0;
    for (auto& [para, p] : eq_display_paras(doc)) {
        const auto current = own_line_spacing(para);
        // Exact and at-least spacing is rewritten whatever its size. The tolerance keeps a
        // multiple read back from the file from being counted as a change.
        if (current && current->is_multiple() && std::abs(std::get<double>(current->value) - *wanted) <= 1e-6)
            continue;
        try {
            Element spacing = para.get_or_add_ppr().get_or_add(w("spacing"), docx::order::ppr());
            spacing.set_attr(w("line"), line);
            // Needed even when w:line is right: under a leftover "exact" rule, 360 would mean a
            // fixed 18 points, not 1.5 lines.
            spacing.set_attr(w("lineRule"), "auto");
            ++count;
        } catch (const std::exception&) {
        }
    }
    return count;
}

}  // namespace mq::engine::fixer

#include "engine/formatting/spacing.h"

#include <exception>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/style_chain.h"

namespace mq::engine::formatting {

namespace {

// One side of a w:spacing: the *Lines attribute when it parses, else the
// plain attribute ("120" twips, "6pt", "0.25in"), else nullopt.
std::optional<double> side_value(const docx::Element& spacing, std::string_view plain, std::string_view lines,
                                 double size) {
    if (auto text = spacing.attr(docx::w(lines))) {
        if (auto hundredths = parse_float(*text)) return round_to(*hundredths / 100.0 * LINE_TO_PT * size, 1);
    }
    auto text = spacing.attr(docx::w(plain));
    if (!text) return std::nullopt;
    const std::string value = text::strip(*text);
    const std::string folded = text::lower(value);
    std::optional<double> points;
    if (text::endswith(folded, "pt")) {
        points = parse_float(std::string_view(value).substr(0, value.size() - 2));
    } else if (text::endswith(folded, "in")) {
        if (auto inches = parse_float(std::string_view(value).substr(0, value.size() - 2))) points = *inches * 72.0;
    } else if (auto twips = parse_float(value)) {
        points = *twips / 20.0;
    }
    if (!points) return std::nullopt;
    return round_to(*points, 1);
}

// Whether the w:spacing of `ppr` writes a side in lines, the only values
// the base size matters to.
bool writes_lines(const docx::Element& ppr) {
    const docx::Element spacing = ppr.child(docx::w("spacing"));
    return spacing && (spacing.attr(docx::w("beforeLines")) || spacing.attr(docx::w("afterLines")));
}

}  // namespace

OptionalSpacingPair ppr_spacing_pair(const docx::Element& ppr, std::optional<double> base_size_pt) {
    docx::Element spacing = ppr.child(docx::w("spacing"));
    if (!spacing) return {};
    const double size = base_size_pt && *base_size_pt != 0.0 ? *base_size_pt : DEFAULT_BASE_SIZE_PT;
    return {side_value(spacing, "before", "beforeLines", size), side_value(spacing, "after", "afterLines", size)};
}

namespace {

// The w:pPr of the style chain, then that of the document defaults.
std::vector<docx::Element> styled_pprs(const docx::Paragraph& para) {
    std::vector<docx::Element> pprs;
    try {
        for (const docx::Style& style : detail::style_chain(para))
            if (docx::Element ppr = style.ppr()) pprs.push_back(ppr);
    } catch (const std::exception&) {
    }
    // Word renders the document defaults under every style.
    if (docx::Element defaults = detail::ppr_default_owner(para).child(docx::w("pPr"))) pprs.push_back(defaults);
    return pprs;
}

// Each side as the first of the chain and defaults that writes it, when no
// value there is written in lines (those depend on the paragraph's runs);
// `known` is false otherwise.
struct StyledSpacing {
    bool known = false;
    OptionalSpacingPair pair;
};

StyledSpacing styled_spacing(const docx::Paragraph& para) {
    StyledSpacing out;
    for (const docx::Element& ppr : styled_pprs(para)) {
        OptionalSpacingPair pair;
        try {
            if (writes_lines(ppr)) return {};
            pair = ppr_spacing_pair(ppr, std::nullopt);
        } catch (const std::exception&) {
            return {};
        }
        if (!out.pair.before) out.pair.before = pair.before;
        if (!out.pair.after) out.pair.after = pair.after;
    }
    out.known = true;
    return out;
}

}  // namespace

SpacingPair spacing_pair_of_para(const docx::Paragraph& para, std::optional<double> base_size_pt) {
    // The run sizes are read only when a *Lines value needs them.
    bool base_known = base_size_pt.has_value();
    std::optional<double> before;
    std::optional<double> after;
    // Takes what `ppr` writes; true once both sides are known.
    auto take = [&](const docx::Element& ppr) {
        OptionalSpacingPair pair;
        try {
            if (!base_known && writes_lines(ppr)) {
                base_size_pt = max_run_size_pt(para);
                base_known = true;
            }
            pair = ppr_spacing_pair(ppr, base_size_pt);
        } catch (const std::exception&) {
            return false;
        }
        if (!before) before = pair.before;
        if (!after) after = pair.after;
        return before && after;
    };

    docx::Element own;
    try {
        own = para.ppr();
    } catch (const std::exception&) {
    }
    if (!own || !take(own)) {
        // The chain and the defaults without values in lines read the same
        // for every paragraph of the style: remembered per style.
        thread_local docx::NodeMemo<StyledSpacing> memo;
        const StyledSpacing styled = detail::recall_for_chain(memo, para, [&] { return styled_spacing(para); });
        if (styled.known) {
            if (!before) before = styled.pair.before;
            if (!after) after = styled.pair.after;
        } else {
            for (const docx::Element& ppr : styled_pprs(para))
                if (take(ppr)) break;
        }
    }
    return {before.value_or(0.0), after.value_or(0.0)};
}

}  // namespace mq::engine::formatting

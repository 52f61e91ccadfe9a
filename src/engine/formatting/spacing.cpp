#include "engine/formatting/spacing.h"

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/values.h"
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

// The flags one w:pPr writes, each nullopt where it writes none ("0",
// "false" and "off" switch a side off).
struct WrittenAuto {
    std::optional<bool> before;
    std::optional<bool> after;
};

WrittenAuto written_auto(const docx::Element& ppr) {
    const docx::Element spacing = ppr.child(docx::w("spacing"));
    auto flag = [&](std::string_view name) -> std::optional<bool> {
        const std::optional<std::string> v = spacing.attr(docx::w(name));
        if (!v) return std::nullopt;
        return docx::parse_on_off_lenient(*v);
    };
    if (!spacing) return {};
    return {flag("beforeAutospacing"), flag("afterAutospacing")};
}

// The flags the style chain and the defaults give, each side nullopt where
// none of them writes it.
WrittenAuto styled_auto(const docx::Paragraph& para) {
    WrittenAuto out;
    for (const docx::Element& ppr : styled_pprs(para)) {
        WrittenAuto written;
        try {
            written = written_auto(ppr);
        } catch (const std::exception&) {
            continue;
        }
        if (!out.before) out.before = written.before;
        if (!out.after) out.after = written.after;
    }
    return out;
}

}  // namespace

AutoSpacing auto_spacing_of_para(const docx::Paragraph& para) {
    WrittenAuto own;
    try {
        if (docx::Element ppr = para.ppr()) own = written_auto(ppr);
    } catch (const std::exception&) {
    }
    if (!own.before || !own.after) {
        thread_local docx::NodeMemo<WrittenAuto> memo;
        const WrittenAuto styled = detail::recall_for_chain(memo, para, [&] { return styled_auto(para); });
        if (!own.before) own.before = styled.before;
        if (!own.after) own.after = styled.after;
    }
    return {own.before.value_or(false), own.after.value_or(false)};
}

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
    const AutoSpacing automatic = auto_spacing_of_para(para);
    return {automatic.before ? AUTO_SPACING_PT : before.value_or(0.0),
            automatic.after ? AUTO_SPACING_PT : after.value_or(0.0)};
}

}  // namespace mq::engine::formatting

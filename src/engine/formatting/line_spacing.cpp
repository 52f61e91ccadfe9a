#include "engine/formatting/line_spacing.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "core/numbers.h"
#include "core/text.h"
#include "docx/units.h"
#include "engine/formatting/sizes.h"
#include "engine/formatting/style_chain.h"

namespace mq::engine::formatting {

namespace {

enum class Rule { None, Multiple, Exact, AtLeast, Unreadable };

// Word's own size for text that writes none anywhere, points.
constexpr double DEFAULT_SIZE_PT = 10.0;

// The rule of one w:spacing: w:lineRule "auto", "exact", "atLeast" (compared
// case-sensitively); without w:lineRule a multiple when w:line is present.
Rule rule_of(const docx::Element& spacing) {
    auto rule = spacing.attr(docx::w("lineRule"));
    if (!rule) return spacing.has_attr(docx::w("line")) ? Rule::Multiple : Rule::None;
    if (*rule == "auto") return Rule::Multiple;
    if (*rule == "exact") return Rule::Exact;
    if (*rule == "atLeast") return Rule::AtLeast;
    return Rule::Unreadable;
}

// w:line as a multiple of 12 points: a measure with a unit (a text holding
// i, m or p: the last two characters are the unit) or a decimal number of
// twentieths of a point, each rounded half to even to a whole EMU or twip.
std::optional<double> line_multiple(std::string_view line) {
    if (line.find_first_of("imp") != std::string_view::npos) {
        if (line.size() < 2) return std::nullopt;
        const std::string_view unit = line.substr(line.size() - 2);
        double factor = 0;
        if (unit == "pt") factor = docx::EMU_PER_PT;
        else if (unit == "in") factor = docx::EMU_PER_INCH;
        else if (unit == "mm") factor = docx::EMU_PER_MM;
        else if (unit == "cm") factor = docx::EMU_PER_CM;
        else if (unit == "pc" || unit == "pi") factor = docx::EMU_PER_PICA;
        else return std::nullopt;
        auto number = parse_float(line.substr(0, line.size() - 2));
        if (!number) return std::nullopt;
        const double emu = round_half_even(*number * factor);
        if (!std::isfinite(emu)) return std::nullopt;
        return round_to(emu / static_cast<double>(12 * docx::EMU_PER_PT), 3);
    }
    auto number = parse_float(line);
    if (!number) return std::nullopt;
    const double twips = round_half_even(*number);
    if (!std::isfinite(twips)) return std::nullopt;
    return round_to(twips / 240.0, 3);
}

// w:line of an exact or at-least rule in points, from the same forms.
std::optional<double> line_points(std::string_view line) {
    if (line.find_first_of("imp") != std::string_view::npos) {
        auto multiple = line_multiple(line);
        return multiple ? std::optional<double>(*multiple * 12.0) : std::nullopt;
    }
    auto number = parse_float(line);
    if (!number) return std::nullopt;
    const double twips = round_half_even(*number);
    if (!std::isfinite(twips)) return std::nullopt;
    return twips / 20.0;
}

// What one w:spacing writes of the line: a multiple, a height in points
// (exact or at least), or nothing readable.
struct WrittenLine {
    Rule rule = Rule::None;
    double value = 0;  // the multiple, or the height in points
};

std::optional<WrittenLine> written_line(const docx::Element& spacing) {
    if (!spacing) return std::nullopt;
    const Rule rule = rule_of(spacing);
    if (rule == Rule::None || rule == Rule::Unreadable) return std::nullopt;
    auto line = spacing.attr(docx::w("line"));
    if (!line) return std::nullopt;
    const std::optional<double> value = rule == Rule::Multiple ? line_multiple(*line) : line_points(*line);
    if (!value) return std::nullopt;
    return WrittenLine{rule, *value};
}

std::optional<double> half_points(const docx::Element& rpr) {
    if (auto v = rpr.child(docx::w("sz")).attr(docx::w("val")))
        if (auto n = parse_float(*v); n && *n > 0) return *n / 2.0;
    return std::nullopt;
}

// The size the paragraph's lines are drawn at: its text's, else the style
// chain's, else the document default's, else Word's own 10 pt.
double drawn_size_pt(const docx::Paragraph& para) {
    try {
        if (auto size = font_size_hint(para)) return *size;
        const docx::Element defaults = detail::styles_of(para).root().child(docx::w("docDefaults"));
        if (auto size = half_points(defaults.child(docx::w("rPrDefault")).child(docx::w("rPr")))) return *size;
    } catch (const std::exception&) {
    }
    return DEFAULT_SIZE_PT;
}

// The multiple a written line stands for in `para`: a multiple as written;
// an exact height over the single line of the paragraph's size; an
// at-least height the same, never below single.
double drawn_multiple(const WrittenLine& written, const docx::Paragraph& para) {
    if (written.rule == Rule::Multiple) return written.value;
    const double single = drawn_size_pt(para) * SINGLE_LINE_EM;
    const double multiple = written.value / single;
    return round_to(written.rule == Rule::AtLeast ? std::max(multiple, 1.0) : multiple, 2);
}

std::optional<RawLine> from_ppr(const docx::Element& ppr) {
    docx::Element spacing = ppr.child(docx::w("spacing"));
    if (!spacing) return std::nullopt;
    auto line = spacing.attr(docx::w("line"));
    if (!line) return std::nullopt;
    return RawLine{*line, spacing.attr(docx::w("lineRule"))};
}

}  // namespace

std::optional<double> line_spacing_of(const docx::ParagraphFormat& pf) {
    try {
        docx::Element spacing = pf.ppr().child(docx::w("spacing"));
        if (!spacing) return std::nullopt;
        if (rule_of(spacing) != Rule::Multiple) return std::nullopt;
        auto line = spacing.attr(docx::w("line"));
        if (!line) return std::nullopt;
        return line_multiple(*line);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<RawLine> raw_line_pt(const docx::Paragraph& para) {
    try {
        if (auto raw = from_ppr(para.ppr())) return raw;
    } catch (const std::exception&) {
    }
    // The chain and the document defaults, remembered per style.
    thread_local docx::NodeMemo<std::optional<RawLine>> from_styles;
    return detail::recall_for_chain(from_styles, para, [&]() -> std::optional<RawLine> {
        try {
            for (const docx::Style& style : detail::style_chain(para))
                if (auto raw = from_ppr(style.ppr())) return raw;
        } catch (const std::exception&) {
        }
        return from_ppr(detail::ppr_default_owner(para).child(docx::w("pPr")));
    });
}

std::optional<double> line_pt_multiple(const docx::Paragraph& para) {
    auto raw = raw_line_pt(para);
    if (!raw) return std::nullopt;
    const std::string line = text::strip(raw->line);
    if (!text::endswith(text::lower(line), "pt")) return std::nullopt;
    if (raw->rule && !raw->rule->empty() && *raw->rule != "auto") return std::nullopt;
    // "pt" in any letter case is two ASCII bytes.
    auto number = parse_float(std::string_view(line).substr(0, line.size() - 2));
    if (!number) return std::nullopt;
    // Word draws an "auto" line height in 240ths of a line whatever unit it
    // is written in: "11.4pt" is 228 twentieths of a point, 0.95 of a line.
    const double twips = round_half_even(*number * 20.0);
    if (!std::isfinite(twips)) return std::nullopt;
    return round_to(twips / 240.0, 2);
}

std::optional<double> line_spacing_of_para(const docx::Paragraph& para, const docx::ParagraphFormat& doc_pf) {
    try {
        if (auto converted = line_pt_multiple(para)) return converted;
    } catch (const std::exception&) {
    }

    // The first place that writes a readable line decides: the paragraph,
    // its style chain, the caller's format, the document defaults.
    try {
        if (auto own = written_line(para.format().ppr().child(docx::w("spacing")))) return drawn_multiple(*own, para);
    } catch (const std::exception&) {
    }
    // The style chain's, remembered per style.
    thread_local docx::NodeMemo<std::optional<WrittenLine>> from_chain;
    const std::optional<WrittenLine> styled =
        detail::recall_for_chain(from_chain, para, [&]() -> std::optional<WrittenLine> {
            try {
                for (const docx::Style& style : detail::style_chain(para))
                    if (auto written = written_line(style.format().ppr().child(docx::w("spacing")))) return written;
            } catch (const std::exception&) {
            }
            return std::nullopt;
        });
    if (styled) return drawn_multiple(*styled, para);
    if (doc_pf.owner())
        if (auto written = written_line(doc_pf.ppr().child(docx::w("spacing")))) return drawn_multiple(*written, para);
    // Word renders the document defaults under every style.
    if (docx::Element defaults = detail::ppr_default_owner(para))
        if (auto written = written_line(docx::ParagraphFormat(defaults).ppr().child(docx::w("spacing"))))
            return drawn_multiple(*written, para);
    return 1.0;
}

}  // namespace mq::engine::formatting

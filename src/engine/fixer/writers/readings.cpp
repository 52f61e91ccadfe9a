/*
 * Reads single formatting values of a paragraph, run or section and turns a failed read into an
 * empty optional, so no exception from a document's XML reaches the caller. The own_ readers
 * report what the paragraph or run itself carries, while the rendered_ readers ask the formatting
 * helpers for the value in effect. Where the paragraph writes a value that cannot be read, the
 * rendered_ readers of alignment, spacing and line spacing give none instead of an inherited
 * value. Nothing is written and no state is kept, so calls may come in any order.
 */
#include "engine/fixer/writers/readings.h"

#include <array>
#include <string_view>

#include <cmath>

#include "engine/formatting/line_spacing.h"
#include "engine/formatting/spacing.h"
#include "engine/formatting/style_chain.h"

namespace mq::engine::fixer {

namespace {

constexpr std::array<std::string_view, 9> READABLE_JC = {
    "left", "center", "right", "both", "distribute", "lowKashida", "mediumKashida", "highKashida", "thaiDistribute"};

// Runs `read` and gives its result, or none if it throws anything. The result type is taken from
// `read`, so each lambda passed in must return a type that std::nullopt converts to. Since this is
// noexcept, the catch-all is what keeps a throw inside `read` from ending the program.
template <class F>
auto read_or_none(F&& read) noexcept -> decltype(read()) {
    try {
        return read();
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

// Gives the written word itself, matched exactly. A word outside READABLE_JC, such as "start",
// gives none, just as a missing one does.
std::optional<std::string> own_alignment_value(const docx::Paragraph& para) {
    return read_or_none([&]() -> std::optional<std::string> {
        auto v = para.ppr().child(docx::w("jc")).attr(docx::w("val"));
        if (!v) return std::nullopt;
        for (std::string_view word : READABLE_JC)
            if (*v == word) return v;
        return std::nullopt;
    });
}

std::optional<docx::Align> rendered_alignment(const docx::Paragraph& para) {
    return read_or_none([&]() -> std::optional<docx::Align> {
        const docx::Element jc = para.ppr().child(docx::w("jc"));
        // Without this test an unreadable w:jc could be reported as the alignment that
        // effective_alignment settles on.
        if (jc && !docx::read_jc(jc)) return std::nullopt;
        return formatting::effective_alignment(para);
    });
}

// An indent set nowhere counts as 0, so none here means that the read failed.
std::optional<Emu> rendered_left_indent(const docx::Paragraph& para) {
    return read_or_none([&] { return std::optional<Emu>(formatting::effective_left_indent(para).value_or(0)); });
}

std::optional<Emu> rendered_first_line_indent(const docx::Paragraph& para) {
    return read_or_none(
        [&] { return std::optional<Emu>(formatting::effective_first_line_indent(para).value_or(0)); });
}

std::optional<Emu> own_left_indent(const docx::Paragraph& para) {
    return read_or_none([&] { return para.format().left_indent(); });
}

std::optional<Emu> own_first_line_indent(const docx::Paragraph& para) {
    return read_or_none([&] { return para.format().first_line_indent(); });
}

std::optional<Emu> own_space(const docx::Paragraph& para, SpacingSide side) {
    return read_or_none([&] {
        return side == SpacingSide::Before ? para.format().space_before() : para.format().space_after();
    });
}

std::optional<Emu> rendered_space(const docx::Paragraph& para, SpacingSide side) {
    const bool before = side == SpacingSide::Before;
    return read_or_none([&]() -> std::optional<Emu> {
        const formatting::AutoSpacing automatic = formatting::auto_spacing_of_para(para);
        // Automatic spacing goes first and so wins over a length written on the same side.
        if (before ? automatic.before : automatic.after)
            return static_cast<Emu>(std::llround(formatting::AUTO_SPACING_PT * 12700.0));
        const docx::Element spacing = para.ppr().child(docx::w("spacing"));
        // A distance counted in lines gives none, even where a plain length stands beside it.
        if (spacing.has_attr(docx::w(before ? "beforeLines" : "afterLines"))) return std::nullopt;
        if (spacing.has_attr(docx::w(before ? "before" : "after"))) return own_space(para, side);
        const formatting::SpacingPair pair = formatting::spacing_pair_of_para(para);
        // Points to EMU, rounded to the nearest: 6 pt gives 6 * 12700 = 76200.
        return static_cast<Emu>(std::llround((before ? pair.before : pair.after) * 12700.0));
    });
}

std::optional<docx::LineSpacing> own_line_spacing(const docx::Paragraph& para) {
    return read_or_none([&] { return para.format().line_spacing(); });
}

std::optional<double> rendered_line_spacing(const docx::Paragraph& para) {
    return read_or_none([&]() -> std::optional<double> {
        // own_line_spacing gives none for an absent value and for a failed read alike; testing for
        // w:line tells the two apart, and only the failed read stops here.
        if (para.ppr().child(docx::w("spacing")).has_attr(docx::w("line")) && !own_line_spacing(para))
            return std::nullopt;
        return formatting::line_spacing_of_para(para);
    });
}

std::optional<std::string> own_run_font(const docx::Run& run) {
    return read_or_none([&] { return run.font().name(); });
}

std::optional<Emu> own_run_size(const docx::Run& run) {
    return read_or_none([&] { return run.font().size(); });
}

std::optional<std::string> rendered_run_font(const docx::Paragraph& para, const docx::Run& run,
                                             const formatting::DocumentFonts& fonts) {
    return read_or_none([&] { return formatting::effective_font_name(para, run, fonts); });
}

std::optional<Emu> section_length(const docx::Section& section, SectionLength which) {
    return read_or_none([&] {
        switch (which) {
            case SectionLength::PageWidth: return section.page_width();
            case SectionLength::PageHeight: return section.page_height();
            case SectionLength::Top: return section.top_margin();
            case SectionLength::Bottom: return section.bottom_margin();
            case SectionLength::Left: return section.left_margin();
            case SectionLength::Right: return section.right_margin();
            case SectionLength::Header: return section.header_distance();
        }
        // Reached for a value outside the cases above. The type is spelled out because the
        // lambda's return type is deduced, and a bare std::nullopt would not match the other
        // returns.
        return std::optional<Emu>{};
    });
}

}  // namespace mq::engine::fixer

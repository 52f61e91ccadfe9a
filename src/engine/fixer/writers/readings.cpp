#include "engine/fixer/writers/readings.h"

#include <array>
#include <string_view>

#include "engine/formatting/style_chain.h"

namespace mq::engine::fixer {

namespace {

constexpr std::array<std::string_view, 9> READABLE_JC = {
    "left", "center", "right", "both", "distribute", "lowKashida", "mediumKashida", "highKashida", "thaiDistribute"};

template <class F>
auto read_or_none(F&& read) noexcept -> decltype(read()) {
    try {
        return read();
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> own_alignment_value(const docx::Paragraph& para) {
    return read_or_none([&]() -> std::optional<std::string> {
        auto v = para.ppr().child(docx::w("jc")).attr(docx::w("val"));
        if (!v) return std::nullopt;
        for (std::string_view word : READABLE_JC)
            if (*v == word) return v;
        return std::nullopt;
    });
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

std::optional<docx::LineSpacing> own_line_spacing(const docx::Paragraph& para) {
    return read_or_none([&] { return para.format().line_spacing(); });
}

std::optional<docx::LineSpacing> effective_line_spacing(const docx::Paragraph& para) {
    if (auto own = own_line_spacing(para)) return own;
    return read_or_none([&]() -> std::optional<docx::LineSpacing> {
        for (const docx::Style& s : formatting::detail::style_chain(para)) {
            auto line = read_or_none([&] { return s.format().line_spacing(); });
            if (line) return line;
        }
        return std::nullopt;
    });
}

std::optional<std::string> own_run_font(const docx::Run& run) {
    return read_or_none([&] { return run.font().name(); });
}

std::optional<Emu> own_run_size(const docx::Run& run) {
    return read_or_none([&] { return run.font().size(); });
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
        return std::optional<Emu>{};
    });
}

}  // namespace mq::engine::fixer

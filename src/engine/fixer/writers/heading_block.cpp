/*
 * Collects the short text lines above a paper's title, then writes the wanted line spacing on
 * those that show another. Collecting is all or nothing: one line that does not fit, or a failed
 * read, gives an empty list, and then nothing is spaced. Spacing goes line by line, so a failure
 * on one does not stop the rest.
 */
#include "engine/fixer/writers/heading_block.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "core/text.h"
#include "engine/fixer/writers/body_paragraph.h"
#include "engine/fixer/writers/line_writes.h"
#include "engine/fixer/writers/readings.h"
#include "engine/fixer/writers/stored_values.h"
#include "engine/formatting/heading_levels.h"
#include "engine/locators/page_breaks.h"

namespace mq::engine::fixer {

namespace {

constexpr std::size_t HEADING_BLOCK_LINE_CHARS = 100;
constexpr std::size_t HEADING_BLOCK_MOST_LINES = 8;

}  // namespace

std::vector<docx::Paragraph> heading_block_lines(const std::vector<docx::Paragraph>& paras, long long title_index) {
    std::vector<docx::Paragraph> out;
    if (title_index <= 0 || title_index > static_cast<long long>(paras.size())) return out;
    try {
        for (std::size_t i = 0; i < static_cast<std::size_t>(title_index); ++i) {
            const std::string t = text::strip(paras[i].text());
            if (t.empty()) continue;
            // The count is tested before the line is added, so a ninth text line empties the
            // result instead of being cut off.
            if (text::length(t) >= HEADING_BLOCK_LINE_CHARS || formatting::heading_level(paras[i]) ||
                (!out.empty() && locators::page_break_written_at(paras, i)) || out.size() == HEADING_BLOCK_MOST_LINES)
                return {};
            out.push_back(paras[i]);
        }
        if (locators::page_break_written_at(paras, static_cast<std::size_t>(title_index)) && !out.empty()) return {};
    } catch (const std::exception&) {
        return {};
    }
    return out;
}

std::vector<docx::Paragraph> space_heading_block(const std::vector<docx::Paragraph>& lines, double multiple) {
    std::vector<docx::Paragraph> written;
    const std::int64_t line = line_240ths(multiple);
    // Compared in whole 240ths, as the value is written: a multiple of 2.0 gives 480, which reads
    // back as 2.0.
    const double stored = static_cast<double>(line) / 240.0;
    for (const docx::Paragraph& para : lines) {
        try {
            const std::optional<double> now = rendered_line_spacing(para);
            if (now && std::abs(*now - stored) <= LINE_SPACING_TOL) continue;
            write_auto_line(para, line);
            written.push_back(para);
        } catch (const std::exception&) {
        }
    }
    return written;
}

}  // namespace mq::engine::fixer

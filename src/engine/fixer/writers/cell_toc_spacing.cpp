/*
 * Sets space before and after on table cell paragraphs that hold text and on the contents heading.
 * Each writer gets its targets from a finder, then hands them with both sides to
 * write_para_spacing and returns its result. Without a side to set or a target, it returns false
 * before any write.
 */
#include "engine/fixer/writers/cell_toc_spacing.h"

#include <vector>

#include "core/text.h"
#include "engine/fixer/writers/para_spacing.h"
#include "engine/locators/toc.h"
#include "engine/samplers/table_cells.h"

namespace mq::engine::fixer {

std::vector<docx::Paragraph> table_spacing_paragraphs(const docx::Document& doc) {
    std::vector<docx::Paragraph> cells;
    for (const docx::Paragraph& para : samplers::table_paragraphs(doc))
        if (!text::strip(para.text()).empty()) cells.push_back(para);
    return cells;
}

bool apply_table_spacing_pt(const docx::Document& doc, std::optional<double> before_pt,
                            std::optional<double> after_pt) {
    if (!before_pt && !after_pt) return false;
    const std::vector<docx::Paragraph> cells = table_spacing_paragraphs(doc);
    if (cells.empty()) return false;
    return write_para_spacing(cells, side_value(before_pt), side_value(after_pt));
}

std::optional<docx::Paragraph> toc_heading_paragraph(const docx::Document& doc) {
    const auto location = locators::detect_toc(doc);
    if (!location || !location->heading) return std::nullopt;
    const std::vector<docx::Paragraph> paras = doc.paragraphs();
    const int heading = *location->heading;
    // The locator gives an index into the body paragraphs, checked before use: with 40 paragraphs,
    // 0 to 39 pass.
    if (heading < 0 || heading >= static_cast<int>(paras.size())) return std::nullopt;
    return paras[heading];
}

bool apply_toc_heading_spacing_pt(const docx::Document& doc, std::optional<double> before_pt,
                                  std::optional<double> after_pt) {
    // Tested before the search, so a locator error cannot reach the caller when there is nothing
    // to write.
    if (!before_pt && !after_pt) return false;
    const auto heading = toc_heading_paragraph(doc);
    if (!heading) return false;
    return write_para_spacing({*heading}, side_value(before_pt), side_value(after_pt));
}

}  // namespace mq::engine::fixer

/*
 * Supplies the equation writers with their target paragraphs and the column width to align numbers
 * to. Neither function throws on a paragraph or section it cannot read: the first leaves that
 * paragraph out, the second gives nullopt.
 */
#include "engine/fixer/writers/equation_paragraphs.h"

#include <exception>

#include "docx/qname.h"
#include "engine/docx_reader/section_geometry.h"
#include "engine/fixer/writers/running_head.h"
#include "engine/samplers/paragraph_walk.h"

namespace mq::engine::fixer {

std::vector<std::pair<docx::Paragraph, docx::Element>> eq_display_paras(const docx::Document& doc) {
    std::vector<std::pair<docx::Paragraph, docx::Element>> out;
    samplers::iter_all_paragraphs(doc, [&](const docx::Paragraph& para, bool) {
        try {
            const docx::Element p = para.element();
            if (p && p.child(docx::m("oMathPara"))) out.emplace_back(para, p);
        } catch (const std::exception&) {
        }
        // Returning true keeps the walk going, after a failed paragraph as well.
        return true;
    });
    return out;
}

std::optional<int> eq_text_width_twips(const docx::Document& doc) {
    try {
        const docx::Section section = doc.last_section();
        if (!section) return std::nullopt;
        const std::optional<std::int64_t> text_width = text_width_twips(section, gutter_at_top(doc));
        if (!text_width) return std::nullopt;
        std::int64_t twips = *text_width;
        const int columns = detail::section_columns(section);
        // A text width of 9360 twips in two columns gives 4680, so a stop set from it falls within
        // one column.
        if (columns > 1) twips /= columns;
        if (twips <= 0) return std::nullopt;
        return static_cast<int>(twips);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace mq::engine::fixer

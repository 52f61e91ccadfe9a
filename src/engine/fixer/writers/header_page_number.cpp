#include "engine/fixer/writers/header_page_number.h"

#include <exception>
#include <optional>

#include "core/soft_errors.h"
#include "core/text.h"
#include "docx/qname.h"
#include "docx/units.h"
#include "engine/fixer/writers/body_paragraph.h"
#include "engine/fixer/writers/header_paragraphs.h"
#include "engine/fixer/writers/page_field.h"
#include "engine/locators/header_footer_parts.h"
#include "engine/locators/page_fields.h"

namespace mq::engine::fixer {

std::pair<std::string, bool> ensure_page_number_in_part(const docx::HeaderFooter& part, std::string_view align,
                                                        std::optional<std::int64_t> line_end_twips) {
    std::vector<docx::Paragraph> paras;
    try {
        paras = locators::part_paragraphs(part);
    } catch (const std::exception& e) {
        soft_fail(READ_HEADER_PARAGRAPHS, e);
        return {"", false};
    }

    // A field in a layout table's cell is kept as it is laid out.
    for (const docx::Paragraph& p : locators::header_cell_paragraphs(part))
        if (locators::para_has_page_field(p)) return {"kept", false};

    for (docx::Paragraph& p : paras) {
        if (!locators::para_has_page_field(p)) continue;
        std::string other;
        try {
            other = locators::para_text_excl_fields(p);
        } catch (const std::exception&) {
            other.clear();
        }
        // A field sharing its line (a running head) keeps that line's
        // alignment, and so does one beside a picture, which would move.
        if (!text::strip(other).empty() || holds_picture(p)) return {"kept", false};
        return {"kept", set_para_align(p, align)};
    }

    for (docx::Paragraph& p : paras) {
        if (!locators::detect_static_page_number(p.text())) continue;
        if (replace_static_page_number(p)) {
            if (!holds_picture(p)) set_para_align(p, align);
            return {"replaced", true};
        }
    }

    // A header holding one line of text (a running head typed at the left)
    // takes the number at the right end of that line: a paragraph of its
    // own under it would push the number down the header's room.
    if (align == "right" && line_end_twips && *line_end_twips > 0) {
        std::optional<docx::Paragraph> line;
        int lines = 0;
        for (const docx::Paragraph& p : paras)
            if (!text::strip(p.text()).empty()) {
                ++lines;
                line = p;
            }
        const std::optional<std::string> jc =
            line ? line->element().child(docx::w("pPr")).child(docx::w("jc")).attr(docx::w("val")) : std::nullopt;
        if (lines == 1 && is_free_paragraph(*line) && (!jc || *jc == "left" || *jc == "start" || *jc == "both")) {
            try {
                docx::Paragraph head = *line;
                head.format().add_tab_stop(*line_end_twips * docx::EMU_PER_TWIP, "right");
                docx::Run tab = head.add_run();
                tab.element().append_new(docx::w("tab"));
                write_page_field(head);
                return {"added", true};
            } catch (const std::exception&) {
                // the number goes on a line of its own below
            }
        }
    }
    // A new number goes into an empty paragraph of its own: not one holding
    // a picture or a text box (aligning it would push the picture aside),
    // nor one in a frame.
    std::optional<docx::Paragraph> target;
    for (const docx::Paragraph& p : paras)
        if (text::strip(p.text()).empty() && is_free_paragraph(p)) {
            target = p;
            break;
        }
    if (!target) {
        try {
            docx::HeaderFooter owner = part;
            target = owner.add_paragraph();
        } catch (const std::exception&) {
            return {"", false};
        }
        if (!*target) return {"", false};
    }
    write_page_field(*target);
    set_para_align(*target, align);
    return {"added", true};
}

bool even_pages_on(const docx::Document& doc) {
    try {
        return doc.even_and_odd_headers().value_or(false);
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<docx::HeaderFooter> parts_of(docx::Section& section, docx::HeaderFooterKind kind, int index,
                                         bool even_pages, bool first_page) {
    using docx::HeaderFooterType;
    std::vector<docx::HeaderFooter> out;
    bool own = true;
    if (index > 0) {
        try {
            own = !section.is_linked_to_previous(kind, HeaderFooterType::Default);
        } catch (const std::exception&) {
            own = true;
        }
    }
    if (own) out.push_back(section.get_or_add_header_footer(kind, HeaderFooterType::Default));
    if (first_page && section.different_first_page())
        out.push_back(section.get_or_add_header_footer(kind, HeaderFooterType::First));
    if (even_pages) out.push_back(section.get_or_add_header_footer(kind, HeaderFooterType::Even));
    return out;
}

}  // namespace mq::engine::fixer

#include "engine/fixer/writers/keep_with_next.h"

#include <exception>
#include <optional>
#include <string>
#include <unordered_set>

#include "core/text.h"
#include "docx/qname.h"
#include "docx/schema_order.h"
#include "docx/values.h"
#include "engine/formatting/heading_levels.h"
#include "engine/formatting/style_chain.h"
#include "engine/locators/captions.h"
#include "engine/structure/abstract_section.h"
#include "engine/structure/cover.h"

namespace mq::engine::fixer {

namespace {

using docx::Element;
using docx::w;

// The longest title line between a caption label and its figure or table,
// and the longest label that stands over such a title ("Figure 4").
constexpr std::size_t CAPTION_TITLE_MAX_CHARS = 200;
constexpr std::size_t LABEL_ALONE_MAX_CHARS = 30;

std::string trimmed(const docx::Paragraph& para) {
    try {
        return text::strip(para.text());
    } catch (const std::exception&) {
        return {};
    }
}

bool holds_picture(const Element& p) {
    return !p.descendants(w("drawing")).empty() || !p.descendants(w("pict")).empty() ||
           !p.descendants(w("object")).empty();
}

bool picture_only(const docx::Paragraph& para) { return holds_picture(para.element()) && trimmed(para).empty(); }

// A figure or a table: what a caption label heads.
bool is_figure_or_table(const Element& e, docx::Part* part) {
    return e.is(w("tbl")) || (e.is(w("p")) && picture_only(docx::Paragraph(e, part)));
}

bool is_caption(const docx::Paragraph& para) {
    try {
        return !trimmed(para).empty() && locators::is_caption_paragraph(para);
    } catch (const std::exception&) {
        return false;
    }
}

bool is_heading_line(const docx::Paragraph& para) {
    try {
        return !trimmed(para).empty() && formatting::is_heading(para) && !formatting::is_text_in_heading_style(para) &&
               !is_caption(para);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

bool keeps_with_next(const docx::Paragraph& para) {
    try {
        if (Element own = para.element().child(w("pPr")).child(w("keepNext")))
            return docx::read_on_off(own).value_or(false);
        for (const docx::Style& style : formatting::detail::style_chain(para))
            if (Element e = style.ppr().child(w("keepNext"))) return docx::read_on_off(e).value_or(false);
    } catch (const std::exception&) {
    }
    return false;
}

bool keep_with_next(const docx::Paragraph& para) {
    if (keeps_with_next(para)) return false;
    try {
        docx::Paragraph target = para;
        target.get_or_add_ppr().get_or_add(w("keepNext"), docx::order::ppr()).remove_attr(w("val"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool heads_what_follows(const docx::Paragraph& para) {
    try {
        Element next = para.element().next_sibling();
        while (next && !next.is(w("p")) && !next.is(w("tbl"))) next = next.next_sibling();
        if (!next) return false;
        if (next.is(w("tbl"))) return true;
        const docx::Paragraph after(next, para.part());
        return !trimmed(after).empty() || picture_only(after);
    } catch (const std::exception&) {
        return false;
    }
}

std::vector<docx::Paragraph> labels_heading_what_follows(const docx::Document& doc) {
    std::vector<docx::Paragraph> out;
    std::vector<Element> seq;
    try {
        for (const Element& e : doc.body_children())
            if (e.is(w("p")) || e.is(w("tbl"))) seq.push_back(e);
    } catch (const std::exception&) {
        return out;
    }
    docx::Part* part = &doc.main_part();
    auto para_at = [&](std::size_t k) { return docx::Paragraph(seq[k], part); };
    // The abstract's heading heads its text in whatever style it stands
    // ("摘要" in a body style); a run-in abstract's heading is its text.
    Element abstract_heading;
    try {
        const std::vector<docx::Paragraph> paras = doc.paragraphs();
        const structure::AbstractSection loc = structure::find_abstract_section(paras);
        if (loc.heading && *loc.heading >= 0 && static_cast<std::size_t>(*loc.heading) < paras.size() &&
            !structure::abstract_is_run_in(loc))
            abstract_heading = paras[static_cast<std::size_t>(*loc.heading)].element();
    } catch (const std::exception&) {
    }
    // A cover is left as its author laid it out: its lines keep no new
    // bond to the next.
    std::unordered_set<Element> cover;
    if (const std::optional<structure::Cover> found = structure::read_cover(doc)) {
        const std::vector<docx::Paragraph> paras = doc.paragraphs();
        for (int i = 0; i <= found->last && static_cast<std::size_t>(i) < paras.size(); ++i)
            cover.insert(paras[static_cast<std::size_t>(i)].element());
    }
    for (std::size_t k = 0; k + 1 < seq.size(); ++k) {
        if (!seq[k].is(w("p")) || cover.contains(seq[k])) continue;
        const docx::Paragraph para = para_at(k);
        const Element& next = seq[k + 1];
        const bool next_is_text = next.is(w("p")) && !trimmed(para_at(k + 1)).empty();
        if (is_caption(para)) {
            // A caption under its figure or table heads nothing below it.
            if (k > 0 && is_figure_or_table(seq[k - 1], part)) continue;
            if (is_figure_or_table(next, part)) {
                out.push_back(para);
            } else if (next_is_text && text::length(trimmed(para)) <= LABEL_ALONE_MAX_CHARS && k + 2 < seq.size() && is_figure_or_table(seq[k + 2], part) &&
                       !is_caption(para_at(k + 1)) &&
                       text::length(trimmed(para_at(k + 1))) <= CAPTION_TITLE_MAX_CHARS) {
                // The label, then the figure's title on a line of its own.
                out.push_back(para);
                out.push_back(para_at(k + 1));
                ++k;
            }
        } else if (picture_only(para)) {
            if (next.is(w("p")) && is_caption(para_at(k + 1))) out.push_back(para);
        } else if ((is_heading_line(para) || (abstract_heading && seq[k] == abstract_heading)) &&
                   (next_is_text || is_figure_or_table(next, part))) {
            out.push_back(para);
        }
    }
    return out;
}

std::vector<docx::Paragraph> keep_labels_with_what_they_head(docx::Document& doc) {
    std::vector<docx::Paragraph> written;
    for (const docx::Paragraph& para : labels_heading_what_follows(doc))
        if (keep_with_next(para)) written.push_back(para);
    return written;
}

}  // namespace mq::engine::fixer
